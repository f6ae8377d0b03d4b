#include "labelfilebuilder.h"

#include "latin1text.h"

#include <QSaveFile>
#include <algorithm>

LabelFileBuilder::LabelFileBuilder(int capacity)
    : m_capacity(capacity)
{
}

bool LabelFileBuilder::write(const QVector<CityRecord> &cities, const QString &path, QString *error)
{
    m_written = m_dropped = m_unnamed = 0;

    struct Label
    {
        const CityRecord *city;
        QString text;
    };
    QVector<Label> labels;
    labels.reserve(cities.size());
    for (const CityRecord &c : cities) {
        const QString text = Latin1Text::field(c.name, 100);
        if (text.isEmpty())
            ++m_unnamed;
        else
            labels.append({&c, text});
    }
    if (labels.isEmpty()) {
        *error = QStringLiteral("no place with a usable name");
        return false;
    }
    std::stable_sort(labels.begin(), labels.end(), [](const Label &a, const Label &b) {
        if (a.city->population != b.city->population)
            return a.city->population > b.city->population;
        return a.city->id < b.city->id;
    });
    if (labels.size() > m_capacity) {
        m_dropped = int(labels.size()) - m_capacity;
        labels.resize(m_capacity);
    }

    QByteArray out;
    out.reserve(labels.size() * 40);
    out += "# name,country,lat,lon,population - places: GeoNames (CC BY 4.0)\n";
    for (const Label &l : labels) {
        QString country = Latin1Text::field(l.city->country, 8).remove(QLatin1Char(' '));
        if (country.isEmpty())
            country = QStringLiteral("-");
        const QStringList fields = {l.text, country, QString::number(l.city->lat, 'f', 5),
                                    QString::number(l.city->lon, 'f', 5),
                                    QString::number(l.city->population)};
        out += Latin1Text::bytes(fields.join(QLatin1Char(',')));
        out += '\n';
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    m_written = int(labels.size());
    return true;
}
