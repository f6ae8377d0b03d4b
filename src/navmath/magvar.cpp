#include "magvar.h"

#include "geodesy.h"
#include "igrfcoefficients.h"
#include "julianday.h"
#include "rounding.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace {

// Arrays hold degree and order 0..13; each model states how far its
// synthesis runs.
constexpr int kMaxDegree = 13;
constexpr int kSize = kMaxDegree + 1;
using Table = double[kSize][kSize];

// Reference ellipsoid (km, flattening 1/298.25) and geomagnetic reference radius.
constexpr double kSemiMajor = 6378.16;
constexpr double kSemiMinor = 6356.774719195306;
constexpr double kReferenceRadius = 6371.2;
constexpr double kYearsPerDay = 0.0027378507871321013; // 1/365.25
constexpr double kRotationHalfPi = 1.570796326794895;
constexpr double kPoleGuard = 1e-08;

struct ModelData {
    Table g = {};
    Table h = {};
    Table gdot = {};
    Table hdot = {};
    int synthesisDegree = 0;
    int epochJulianDay = 0;
};

ModelData BuildModel(const IgrfCoefficient *rows, int count, int synthesisDegree, int epochJulianDay)
{
    ModelData model;
    for (int i = 0; i < count; ++i) {
        const IgrfCoefficient &row = rows[i];
        model.g[row.n][row.m] = row.g;
        model.h[row.n][row.m] = row.h;
        model.gdot[row.n][row.m] = row.gdot;
        model.hdot[row.n][row.m] = row.hdot;
    }
    model.synthesisDegree = synthesisDegree;
    model.epochJulianDay = epochJulianDay;
    return model;
}

const ModelData &Igrf2000()
{
    static const ModelData model =
        BuildModel(kIgrf2000Coefficients, kIgrf2000CoefficientCount, 12, JulianDayNumber(0, 1, 1));
    return model;
}

const ModelData &Igrf14()
{
    static const ModelData model =
        BuildModel(kIgrf14Coefficients, kIgrf14CoefficientCount, 13, JulianDayFromCalendar(2025, 1, 1));
    return model;
}

struct Selection {
    const ModelData *model = nullptr; // nullptr: IGRF 2000
    int julianDay = JulianDayNumber(2, 1, 1);
};

Selection selection;

const ModelData &SelectedModel()
{
    return selection.model ? *selection.model : Igrf2000();
}

// Recursion factors of the Schmidt semi-normalised Legendre functions.
struct RecursionFactors {
    double root[kSize] = {};  // sqrt((2n - 1) / (2n))
    Table k1 = {};            // [m][n]: sqrt((n - 1)^2 - m^2)
    Table k2 = {};            // [m][n]: 1 / sqrt(n^2 - m^2)
};

RecursionFactors ComputeRecursionFactors()
{
    RecursionFactors f;
    for (int n = 2; n <= kMaxDegree; ++n)
        f.root[n] = std::sqrt((2.0 * n - 1.0) / (2.0 * n));
    for (int m = 0; m <= kMaxDegree; ++m) {
        for (int n = std::max(m + 1, 2); n <= kMaxDegree; ++n) {
            f.k1[m][n] = std::sqrt(static_cast<double>((n - 1) * (n - 1) - m * m));
            f.k2[m][n] = 1.0 / std::sqrt(static_cast<double>(n * n - m * m));
        }
    }
    return f;
}

const RecursionFactors &Factors()
{
    static const RecursionFactors factors = ComputeRecursionFactors();
    return factors;
}

std::string Normalised(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    std::string word(text.substr(first, last - first + 1));
    for (char &c : word)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return word;
}

} // namespace

MagneticModel ParseMagneticModel(std::string_view text)
{
    return Normalised(text) == "IGRF14" ? MagneticModel::Igrf14 : MagneticModel::Igrf2000;
}

void SelectMagneticModel(MagneticModel model, int julianDay)
{
    if (model == MagneticModel::Igrf14) {
        selection.model = &Igrf14();
        selection.julianDay = julianDay;
    } else {
        selection = Selection();
    }
}

int MagneticVariation(double lat, double lon)
{
    if (!std::isfinite(lat) || !std::isfinite(lon))
        return 0;
    std::array<double, 6> field;
    const double declination = GeomagneticField(DegToRad(lat), DegToRad(lon), 0.0, selection.julianDay, field);
    return -Trunc(RadToDeg(declination));
}

double GeomagneticField(double latRad, double lonRad, double heightKm, int julianDay,
                        std::array<double, 6> &field)
{
    const ModelData &model = SelectedModel();
    const RecursionFactors &f = Factors();
    const int nMax = model.synthesisDegree;
    const double a2 = kSemiMajor * kSemiMajor;
    const double b2 = kSemiMinor * kSemiMinor;
    const double a4 = a2 * a2;
    const double b4 = b2 * b2;
    const double h = heightKm;

    // Geodetic to geocentric colatitude theta and distance r (km).
    const double s = std::sin(latRad);
    const double c = std::cos(latRad);
    const double q = std::sqrt(a2 * c * c + b2 * s * s);
    const double theta = std::atan2(c * (h * q + a2), s * (h * q + b2));
    const double r = std::sqrt(h * h + 2.0 * h * q + (a4 - (a4 - b4) * s * s) / (a2 - (a2 - b2) * s * s));

    const double ct = std::cos(theta);
    const double st = std::sin(theta);
    const double inverseSine = 1.0 / (st + (st == 0.0 ? kPoleGuard : 0.0));

    // Legendre functions P[n][m] and their theta-derivatives dP[n][m].
    Table P = {};
    Table dP = {};
    P[0][0] = 1.0;
    P[1][0] = ct;
    dP[1][0] = -st;
    P[1][1] = st;
    dP[1][1] = ct;
    for (int m = 2; m <= nMax; ++m) {
        P[m][m] = P[m - 1][m - 1] * st * f.root[m];
        dP[m][m] = (dP[m - 1][m - 1] * st + P[m - 1][m - 1] * ct) * f.root[m];
    }
    for (int m = 0; m <= nMax; ++m) {
        for (int n = std::max(m + 1, 2); n <= nMax; ++n) {
            const double k1 = f.k1[m][n];
            const double k2 = f.k2[m][n];
            P[n][m] = ((2 * n - 1) * ct * P[n - 1][m] - k1 * P[n - 2][m]) * k2;
            dP[n][m] = ((2 * n - 1) * (ct * dP[n - 1][m] - st * P[n - 1][m]) - k1 * dP[n - 2][m]) * k2;
        }
    }

    // Coefficients at the requested date (whole days since the model epoch).
    const double t = static_cast<double>(julianDay - model.epochJulianDay) * kYearsPerDay;
    Table g = {};
    Table hh = {};
    for (int n = 1; n <= nMax; ++n) {
        for (int m = 0; m <= nMax; ++m) {
            g[n][m] = model.g[n][m] + t * model.gdot[n][m];
            hh[n][m] = model.h[n][m] + t * model.hdot[n][m];
        }
    }

    double sinM[kSize];
    double cosM[kSize];
    for (int m = 0; m <= nMax; ++m) {
        sinM[m] = std::sin(m * lonRad);
        cosM[m] = std::cos(m * lonRad);
    }

    const double rho = kReferenceRadius / r;
    double p = rho * rho;
    double br = 0.0;
    double bTheta = 0.0;
    double bPhi = 0.0;
    for (int n = 1; n <= nMax; ++n) {
        p *= rho;
        double s1 = 0.0;
        double s2 = 0.0;
        double s3 = 0.0;
        for (int m = 0; m <= n; ++m) {
            const double cosTerm = g[n][m] * cosM[m] + hh[n][m] * sinM[m];
            s1 += cosTerm * P[n][m];
            s2 += cosTerm * dP[n][m];
            s3 += m * (g[n][m] * sinM[m] - hh[n][m] * cosM[m]) * P[n][m];
        }
        br += (n + 1) * s1 * p;
        bTheta -= s2 * p;
        bPhi += s3 * p * inverseSine;
    }

    // Rotate back from the geocentric to the geodetic frame.
    const double psi = theta - (kRotationHalfPi - latRad);
    const double x = -bTheta * std::cos(psi) - br * std::sin(psi);
    const double y = bPhi;
    const double z = bTheta * std::sin(psi) - br * std::cos(psi);
    field = {br, bTheta, bPhi, x, y, z};
    return (x != 0.0 || y != 0.0) ? std::atan2(y, x) : 0.0;
}
