#include "savedmapview.h"

SavedMapView::SavedMapView(MapView &view)
    : m_view(view)
    , m_state(view.State())
    , m_width(view.Width())
    , m_height(view.Height())
    , m_changed(view.ViewChanged())
{
}

SavedMapView::~SavedMapView()
{
    // Resize first: it recomputes the extent from the page it was given,
    // which the saved state then replaces bit for bit.
    m_view.Resize(m_width, m_height);
    m_view.SetState(m_state);
    m_view.SetViewChanged(m_changed);
}
