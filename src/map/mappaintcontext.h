#pragma once

class LabelPlacer;
class MapView;
class QPainter;
class VertexBuffer;

// What one map layer needs to paint itself during a paint pass: the painter
// (its pen, brush and font carry over from layer to layer), the view with
// its projection and magnification, the shared scratch vertex buffer that
// a layer may refill and draw through, and the placer its texts go
// through (none: every text is drawn where its layer puts it).
struct MapPaintContext
{
    QPainter &painter;
    const MapView &view;
    VertexBuffer &scratch;
    LabelPlacer *labels = nullptr;
};
