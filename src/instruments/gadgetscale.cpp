#include "gadgetscale.h"

#include "rounding.h"

#include <algorithm>

GadgetScale::GadgetScale(int r)
    : radius(std::max(r, 0)), s(radius * 0.013333333333333334)
{
}

GadgetScale GadgetScale::forArea(int width, int height)
{
    return GadgetScale(std::min(width, height) / 2);
}

int GadgetScale::px(double u) const
{
    return Trunc(u * s);
}

int GadgetScale::fontSize(double units) const
{
    return std::max(1, Trunc(units * s));
}
