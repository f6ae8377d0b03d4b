#pragma once

#include <array>

// The pilot's inputs per route position: true airspeed (knots), fuel flow
// (per hour, in the aircraft's fuel unit) and packed wind dddss (direction
// in degrees x 100 + speed in knots, 36000 = calm). Position k holds the
// inputs of the leg that ends at route entry k, so position 0 is never
// used. The inputs belong to positions, not waypoints: editing the route
// does not move them.
class RouteLegInputs
{
public:
    static constexpr int kPositions = 28;
    static constexpr int kDefaultTas = 999;
    static constexpr int kDefaultFuelFlow = 999;
    static constexpr int kCalmWind = 36000;

    // Every position gets TAS 999, fuel flow 999 and the calm wind.
    RouteLegInputs();

    // Inputs of position k; 0 for a position outside 0..27.
    int tas(int k) const { return valid(k) ? m_tas[k] : 0; }
    int fuelFlow(int k) const { return valid(k) ? m_fuelFlow[k] : 0; }
    int wind(int k) const { return valid(k) ? m_wind[k] : 0; }

    // Set one position; a position outside 0..27 is ignored.
    void setTas(int k, int knots);
    void setFuelFlow(int k, int perHour);
    void setWind(int k, int packed);

    // Gives every position this TAS and fuel flow; winds are kept.
    void setPerformance(int tas, int fuelFlow);

private:
    static bool valid(int k) { return k >= 0 && k < kPositions; }

    std::array<int, kPositions> m_tas;
    std::array<int, kPositions> m_fuelFlow;
    std::array<int, kPositions> m_wind;
};
