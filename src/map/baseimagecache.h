#pragma once

#include "mapview.h"

#include <QImage>
#include <QSize>

#include <functional>

class QPainter;

// Everything the map's base picture (relief, vector layers, shapefiles,
// navigation data, labels, graticule) depends on besides the data files:
// a base drawn for one state is valid for any later paint with an equal
// state.
struct MapBaseState
{
    MapViewState view;
    QSize size;                 // device pixels
    QSize viewSize;             // the view's drawing area, pixels
    qreal devicePixelRatio = 1;
    quint64 switches = 0;       // layer and drawing switches, packed by the map
    qint64 generation = 0;      // data and settings loads, explicit invalidations
    quint64 labelKey = 0;       // the overlay texts the base's labels keep clear of
    bool cacheable = true;      // false: the base changes by itself (radar), never kept

    bool operator==(const MapBaseState &o) const;
    bool operator!=(const MapBaseState &o) const { return !(*this == o); }
};

// The map's base picture kept with the state it was drawn for, so that a
// repaint for the same state (a route edit, a hover highlight, an expose)
// draws only the overlays over it.
class BaseImageCache
{
public:
    // The base for `state` on a device that starts as `blank` (its size,
    // ratio and content): the kept picture when its state equals `state`,
    // otherwise `blank` with `drawBase` painted over it, kept unless the
    // state is not cacheable.
    const QImage &base(const MapBaseState &state, const QImage &blank,
                       const std::function<void(QPainter &)> &drawBase);
    // Forgets the kept picture: the next base is drawn anew.
    void clear();

    // How many times a base was drawn (for tests and benchmarks).
    int renders() const { return m_renders; }

private:
    QImage m_image;
    MapBaseState m_state;
    bool m_valid = false;
    int m_renders = 0;
};
