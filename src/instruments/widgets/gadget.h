#pragma once

#include "facecache.h"

#include <QPoint>
#include <QWidget>

class QFont;
struct GadgetScale;

// Base of the six flight instruments of the playback panel. Each is designed
// on a 150 by 150 unit square (see GadgetScale) drawn at the widget's
// top-left, min(width, height) pixels wide; the rest of the widget is gray.
// The fixed face is drawn once per size and device pixel ratio and kept;
// each paint copies it and draws the moving indication (needle, hands,
// card, ladder) over the copy. Angles are whole degrees anticlockwise from
// east (3 o'clock). Setters of the subclasses ask for a repaint only when
// the value changes; the requests of one pass of the event loop make one
// paint, so the five inputs of the head-up display set on one animation
// step draw it once.
class Gadget : public QWidget
{
    Q_OBJECT

public:
    explicit Gadget(QWidget *parent = nullptr);

    // 150 by 150 pixels, the design size; at least 100 by 100, below which
    // the labels run together.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Draws the fixed face of an instrument of `radius` pixels with its
    // square at the painter's origin; the painter's coordinates are pixels.
    virtual void drawFace(QPainter &painter, int radius) const = 0;
    // Draws the moving indication for the current values over the face.
    virtual void drawValue(QPainter &painter, int radius) const = 0;

    // The picture shown for a widget of `pixels` device pixels at device
    // pixel ratio `ratio`: the kept face with the value drawn over a copy.
    // Valid until the next call; null for an empty size.
    const QImage &frame(const QSize &pixels, qreal ratio);
    // The same picture drawn whole (face and value on one painter) without
    // the kept face.
    QImage wholeFrame(const QSize &pixels, qreal ratio) const;

protected:
    void paintEvent(QPaintEvent *event) override;

    // Stores `value` in `member` and asks for a repaint when it differs.
    void store(int &member, int value);

    // The round dials' background: a gray square of side Trunc(150s) and a
    // black disc in it.
    static void drawDial(QPainter &painter, const GadgetScale &g);
    // A circle `diameter` pixels across (outline included) with its square
    // at (x, y), in the painter's pen and brush.
    static void drawCircle(QPainter &painter, int x, int y, int diameter);
    // Font "Arial" of Trunc(units * s) points.
    static QFont labelFont(const GadgetScale &g, double units);
    // The pixel of the point `radius` design units from the centre at
    // `angle`: (Trunc((75 + RoundHalfUp(radius cos a)) s),
    // Trunc((75 - RoundHalfUp(radius sin a)) s)).
    static QPoint onCircle(const GadgetScale &g, int radius, int angle);
    // A yellow needle of `length` design units from the centre at `angle`,
    // Trunc(3s) pixels wide.
    static void drawNeedle(QPainter &painter, const GadgetScale &g, double length, int angle);

private:
    FaceCache m_faces;
};
