#pragma once

#include "gadget.h"

// Altimeter: three hands from the top, clockwise: the long one turns once
// per 1,000 ft, the medium one per 10,000 ft, the short one per 100,000 ft;
// digits 0 to 9 round the dial. Heights outside -2,000..99,999 ft are shown
// as the nearer limit.
class AltGadget : public Gadget
{
    Q_OBJECT

public:
    explicit AltGadget(QWidget *parent = nullptr);

    // Height, feet; initially 1234.
    int value() const { return m_altitude; }

    void drawFace(QPainter &painter, int radius) const override;
    void drawValue(QPainter &painter, int radius) const override;

public slots:
    // Sets the height (feet) and repaints when it changed.
    void setValue(int feet);

private:
    int m_altitude = 1234;
};
