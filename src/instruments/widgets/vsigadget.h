#pragma once

#include "gadget.h"

// Vertical speed indicator: level at 9 o'clock, climb upward and descent
// downward, 72 degrees per 1,000 ft/min; ticks every 100 ft/min to 1,000
// either way, labelled 0, 5 and 10 (hundreds). Rates beyond +-2,000 ft/min
// put the needle at +-2,000.
class VsiGadget : public Gadget
{
    Q_OBJECT

public:
    explicit VsiGadget(QWidget *parent = nullptr);

    // Vertical speed, feet per minute; initially 0.
    int value() const { return m_rate; }

    void drawFace(QPainter &painter, int radius) const override;
    void drawValue(QPainter &painter, int radius) const override;

public slots:
    // Sets the vertical speed (ft/min, climb positive) and repaints when it
    // changed.
    void setValue(int feetPerMinute);

private:
    int m_rate = 0;
};
