/*
 * Turns a filled-in notification into the bytes of the client's details file and saves them.
 * detailsFileBytes collects the lines in a Lines buffer in a fixed order, and writeDetailsFile
 * passes the finished bytes to a QSaveFile, so the target is replaced only by complete content.
 */
#include "detailsfile.h"

#include <QSaveFile>

namespace {

class Lines
{
public:
    void add(const char *key, const QString &value)
    {
        QString line = value;
        // Each CR and each LF becomes a blank of its own, so a CR LF pair gives two.
        line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        m_bytes += key;
        m_bytes += line.toLatin1();
        m_bytes += "\r\n";
    }
    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

} // namespace

QByteArray detailsFileBytes(const NotificationForm &form, int waypointRows)
{
    Lines lines;
    lines.add("Details Ver2 nfw_3.3.1", QString());
    lines.add("FNT=ICAO", QString());
    lines.add("STAGE=1", QString());
    lines.add("ACFTID=", form.aircraftId);
    lines.add("RULES=", form.flightRules);
    lines.add("FTYPE=", form.typeOfFlight);
    lines.add("NAC=", form.numberOfAircraft);
    lines.add("ACFTTYPE=", form.aircraftType);
    lines.add("WAKE=", form.wakeTurbulenceCategory);
    lines.add("SSR=", form.ssrEquip);
    lines.add("DEP=", form.departure);
    lines.add("ETD=", form.etd);
    lines.add("SPEED=", form.initCruiseSpeed);
    lines.add("LEVEL=", form.initCruiseLevel);
    lines.add("DEST=", form.destination);
    lines.add("EET=", form.totalEet);
    lines.add("ALT=", form.alternate);
    // With 5 waypoints k runs from 0 to 3 and gives segments 1 to 4; 0 or 1 waypoint gives none,
    // and 18 or more give all 17.
    for (int k = 0; k < NotificationForm::kRouteRows && waypointRows > k + 1; ++k) {
        const NotificationRouteRow &row = form.route[std::size_t(k)];
        lines.add("SEG=", QString::number(k + 1));
        lines.add("ATSCODE=", row.atsRoute);
        lines.add("SIGPT=", row.sigPoint);
        lines.add("NSPEED=", row.newSpeed);
        lines.add("NLEVEL=", row.newFlLev);
        lines.add("NRULES=", row.newRules);
    }
    lines.add("PIC=", form.pilotInCommand);
    lines.add("PHONE=", form.contactPhoneNumber);
    lines.add("END=", form.endurance);
    lines.add("POB=", form.personsOnBoard);
    return lines.bytes();
}

QString writeDetailsFile(const QString &path, const NotificationForm &form, int waypointRows)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const QByteArray bytes = detailsFileBytes(form, waypointRows);
    // A short write or a failed commit leaves the earlier file in place: QSaveFile writes to a
    // temporary file and replaces the target only in commit().
    if (file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return QString();
}
