#include "loadingsheet.h"

#include <QLocale>

LoadingResult computeLoading(const QVector<StationLoad> &stations, int fuelStation)
{
    LoadingResult r;
    for (int i = 0; i < stations.size(); ++i) {
        const StationLoad &s = stations[i];
        r.totalWeight += s.weight;
        r.moment += s.weight * s.arm;
        if (i != fuelStation) {
            r.zeroFuelWeight += s.weight;
            r.zeroFuelMoment += s.weight * s.arm;
        }
    }
    return r;
}

double sheetNumber(const QString &text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? value : 0.0;
}

bool unitHeadings(int units, QString *arm, QString *weight)
{
    switch (units) {
    case 0:
        *arm = QStringLiteral("ARM mm");
        *weight = QStringLiteral("WEIGHT kg");
        return true;
    case 1:
        *arm = QStringLiteral("ARM inch");
        *weight = QStringLiteral("WEIGHT lbs");
        return true;
    default:
        return false;
    }
}
