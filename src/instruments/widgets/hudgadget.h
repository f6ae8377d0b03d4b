#pragma once

#include "gadget.h"

// Head-up display on a black square: a heading tape across the top with its
// pointer, the speed ("%03dkt") at the left and the height ("%04dft") at the
// right, a fixed aircraft symbol and a pitch ladder (rungs every 5 degrees
// to +-20, dotted below the horizon) that moves with the pitch input and
// turns with the bank. Out of range: the heading wraps into 0..359, the bank
// into -180..179, the pitch input is held within -40..40 (the last rung at
// the centre), the speed at 0 or more. Nothing is drawn outside the square.
class HudGadget : public Gadget
{
    Q_OBJECT

public:
    explicit HudGadget(QWidget *parent = nullptr);

    // Initially pitch 0, bank 20, speed 0, altitude 0, heading 0.
    int pitch() const { return m_pitch; }
    int bank() const { return m_bank; }
    int speed() const { return m_speed; }
    int altitude() const { return m_altitude; }
    int heading() const { return m_heading; }

    void drawFace(QPainter &painter, int radius) const override;
    void drawValue(QPainter &painter, int radius) const override;

public slots:
    // Each sets one input and repaints when it changed. Pitch input: the
    // ladder moves 2 design units per step (a rung is 20 units, 5 degrees
    // of label, apart); bank, heading: degrees; speed: knots; altitude:
    // feet.
    void setPitch(int pitch);
    void setBank(int degrees);
    void setSpeed(int knots);
    void setAltitude(int feet);
    void setHeading(int degrees);

private:
    void drawTape(QPainter &painter, const GadgetScale &g) const;
    void drawLadder(QPainter &painter, const GadgetScale &g) const;

    int m_pitch = 0;
    int m_bank = 20;
    int m_speed = 0;
    int m_altitude = 0;
    int m_heading = 0;
};
