#pragma once

#include "gadget.h"

// Direction indicator: a compass card that turns so the heading is at the
// top under the lubber line, labelled every 30 degrees (N, 33, 30, W, ...)
// with a tick every 10 degrees except at north; a fixed aircraft outline in
// the middle. Headings outside 0..359 are wrapped (-90 shows 270).
class DiGadget : public Gadget
{
    Q_OBJECT

public:
    explicit DiGadget(QWidget *parent = nullptr);

    // Heading, degrees; initially 0.
    int value() const { return m_heading; }

    void drawFace(QPainter &painter, int radius) const override;
    void drawValue(QPainter &painter, int radius) const override;

public slots:
    // Sets the heading (degrees) and repaints when it changed.
    void setValue(int degrees);

private:
    int m_heading = 0;
};
