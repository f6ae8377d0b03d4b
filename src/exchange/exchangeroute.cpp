#include "exchangeroute.h"

ExchangeKind exchangeKindOfBits(int kindBits)
{
    if (kindBits & (1 | 16 | 32))
        return ExchangeKind::Airport;
    if (kindBits & 2)
        return ExchangeKind::Vor;
    if (kindBits & 4)
        return ExchangeKind::Ndb;
    return ExchangeKind::User;
}

int kindBitsOf(ExchangeKind kind)
{
    switch (kind) {
    case ExchangeKind::Airport:
        return 1;
    case ExchangeKind::Vor:
        return 2;
    case ExchangeKind::Ndb:
        return 4;
    case ExchangeKind::User:
        break;
    }
    return 8;
}

QString garminTypeName(ExchangeKind kind)
{
    switch (kind) {
    case ExchangeKind::Airport:
        return QStringLiteral("AIRPORT");
    case ExchangeKind::Vor:
        return QStringLiteral("VOR");
    case ExchangeKind::Ndb:
        return QStringLiteral("NDB");
    case ExchangeKind::User:
        break;
    }
    return QStringLiteral("USER WAYPOINT");
}

ExchangeKind kindOfGarminType(const QString &type)
{
    const QString t = type.trimmed().toUpper();
    if (t == QLatin1String("AIRPORT"))
        return ExchangeKind::Airport;
    if (t == QLatin1String("VOR"))
        return ExchangeKind::Vor;
    if (t == QLatin1String("NDB"))
        return ExchangeKind::Ndb;
    return ExchangeKind::User;
}
