#include "routeleginputs.h"

RouteLegInputs::RouteLegInputs()
{
    m_tas.fill(kDefaultTas);
    m_fuelFlow.fill(kDefaultFuelFlow);
    m_wind.fill(kCalmWind);
}

void RouteLegInputs::setTas(int k, int knots)
{
    if (valid(k))
        m_tas[k] = knots;
}

void RouteLegInputs::setFuelFlow(int k, int perHour)
{
    if (valid(k))
        m_fuelFlow[k] = perHour;
}

void RouteLegInputs::setWind(int k, int packed)
{
    if (valid(k))
        m_wind[k] = packed;
}

void RouteLegInputs::setPerformance(int tas, int fuelFlow)
{
    m_tas.fill(tas);
    m_fuelFlow.fill(fuelFlow);
}
