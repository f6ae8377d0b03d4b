#pragma once

// Gauss coefficients of the geomagnetic reference field models, one row per
// (n, m) sorted by n then m. g, h in nT; gdot, hdot in nT per year.
// The tables are generated at build time from data/*.csv.

struct IgrfCoefficient {
    int n;
    int m;
    double g;
    double h;
    double gdot;
    double hdot;
};

// IGRF 2000 (8th generation): main field epoch 2000.0 to degree 10,
// secular variation 2000-2005.
extern const IgrfCoefficient kIgrf2000Coefficients[];
extern const int kIgrf2000CoefficientCount;

// IGRF 2025 (14th generation): main field epoch 2025.0 to degree 13,
// secular variation 2025-2030.
extern const IgrfCoefficient kIgrf14Coefficients[];
extern const int kIgrf14CoefficientCount;
