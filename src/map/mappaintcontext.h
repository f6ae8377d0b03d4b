#pragma once

class MapView;
class QPainter;
class VertexBuffer;

// What one map layer needs to paint itself during a paint pass: the painter
// (its pen, brush and font carry over from layer to layer), the view with
// its projection and magnification, and the shared scratch vertex buffer
// that a layer may refill and draw through.
struct MapPaintContext
{
    QPainter &painter;
    const MapView &view;
    VertexBuffer &scratch;
};
