#include "logsheets.h"

#include "worksheet.h"

int logRouteRows(const Worksheet &result)
{
    return result.totalsRow() >= 1 ? result.totalsRow() - 1 : 0;
}

QString logFuelUnit(int units)
{
    return units != 0 ? QStringLiteral("usg") : QStringLiteral("lit");
}
