#pragma once

#include "gadget.h"

// Airspeed indicator: 0 to 160 knots clockwise from the top, 2 degrees per
// knot, ticks every 5 kt and labels every 20; white arc 0-160 kt, green arc
// 30-85 kt, light gray arc 25-120 kt. Speeds outside 0..160 kt put the
// needle at the nearer end of the scale.
class AsiGadget : public Gadget
{
    Q_OBJECT

public:
    explicit AsiGadget(QWidget *parent = nullptr);

    // Speed, knots; initially 0.
    int value() const { return m_speed; }

    void drawFace(QPainter &painter, int radius) const override;
    void drawValue(QPainter &painter, int radius) const override;

public slots:
    // Sets the speed (knots) and repaints when it changed.
    void setValue(int knots);

private:
    int m_speed = 0;
};
