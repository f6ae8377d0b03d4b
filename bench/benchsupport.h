#pragma once

// Helpers shared by the benchmark programs.

#include <random>
#include <utility>
#include <vector>

// 1024 pointer positions (latitude, longitude in degrees) spread evenly
// over the given box, the same on every run; index them with `i & 1023`.
inline std::vector<std::pair<double, double>> RandomPositions(double latMin, double latMax,
                                                              double lonMin, double lonMax)
{
    std::mt19937 rng(99);
    std::uniform_real_distribution<double> lat(latMin, latMax);
    std::uniform_real_distribution<double> lon(lonMin, lonMax);
    std::vector<std::pair<double, double>> points(1024);
    for (auto &p : points)
        p = {lat(rng), lon(rng)};
    return points;
}
