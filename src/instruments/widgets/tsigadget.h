#pragma once

#include "gadget.h"

// Turn indicator: a small aircraft seen from behind, banked 5 degrees per
// degree per second of course rate, with level marks at 3 and 9 o'clock and
// the standard-rate marks (3 degrees per second) 15 degrees below them.
// Rates beyond +-18 degrees per second show as +-18 (the symbol upright on
// a wing tip).
class TsiGadget : public Gadget
{
    Q_OBJECT

public:
    explicit TsiGadget(QWidget *parent = nullptr);

    // Bank of the symbol, degrees (5 times the last rate set); initially 0.
    int value() const { return m_bank; }

    void drawFace(QPainter &painter, int radius) const override;
    void drawValue(QPainter &painter, int radius) const override;

public slots:
    // Sets the course rate (degrees per second): the symbol's bank becomes 5
    // times the rate (held at +-18). It asks for a repaint whenever the bank
    // drawn changes.
    void setValue(int degreesPerSecond);

private:
    int m_bank = 0;
};
