#pragma once

#include "mapview.h"

// Keeps a map view as it is now (extent, scale factors, magnification,
// centre, projection, drawing area size and the changed flag) and puts it
// back exactly when destroyed, whatever was zoomed or resized meanwhile.
// The view must outlive this object.
class SavedMapView
{
public:
    explicit SavedMapView(MapView &view);
    ~SavedMapView();
    SavedMapView(const SavedMapView &) = delete;
    SavedMapView &operator=(const SavedMapView &) = delete;

private:
    MapView &m_view;
    MapViewState m_state;
    int m_width;
    int m_height;
    bool m_changed;
};
