#include "vertexbuffer.h"

#include <algorithm>

VertexBuffer::VertexBuffer(int capacity)
    : m_capacity(std::max(capacity, 0))
{
    m_data.reserve(std::size_t(m_capacity));
}

bool VertexBuffer::AddPair(double x, double y)
{
    if (Count() + 2 > m_capacity)
        return false;
    m_data.push_back(x);
    m_data.push_back(y);
    return true;
}
