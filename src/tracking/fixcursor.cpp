#include "movementfix.h"

bool FixCursor::first()
{
    return seek(0);
}

bool FixCursor::next()
{
    return seek(m_index + 1);
}

bool FixCursor::previous()
{
    return seek(m_index - 1);
}

bool FixCursor::seek(int index)
{
    // Off the list on either side stays one step off, so that next() after
    // running off the front comes back to the first fix.
    m_index = index < 0 ? -1 : (index > size() ? size() : index);
    return valid();
}

const MovementFix &FixCursor::current() const
{
    static const MovementFix empty;
    return valid() ? m_fixes[static_cast<std::size_t>(m_index)] : empty;
}
