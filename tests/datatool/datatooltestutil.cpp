#include "datatooltestutil.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <cmath>
#include <cstring>

namespace TestUtil {

QString fixture(const QString &name)
{
    return QDir(QStringLiteral(VELM_DATATOOL_FIXTURES)).filePath(name);
}

QList<QStringList> records(const QString &path)
{
    QList<QStringList> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        out.append(QString::fromLatin1(line).split(QLatin1Char(','), Qt::SkipEmptyParts));
    }
    return out;
}

QVector<double> doubles(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    QVector<double> out(bytes.size() / 8);
    for (int i = 0; i < out.size(); ++i) {
        const quint64 bits = qFromLittleEndian<quint64>(bytes.constData() + 8 * i);
        std::memcpy(&out[i], &bits, 8);
    }
    return out;
}

QVector<QVector<QPair<double, double>>> vectorParts(const QString &path, bool *markerFirst)
{
    const QVector<double> d = doubles(path);
    QVector<QVector<QPair<double, double>>> parts;
    if (markerFirst)
        *markerFirst = d.size() >= 2 && d[0] == 9999 && d[1] == 9999;
    for (int i = 0; i + 1 < d.size(); i += 2) {
        if (d[i] == 9999 && d[i + 1] == 9999) {
            parts.append(QVector<QPair<double, double>>());
            continue;
        }
        if (parts.isEmpty())
            parts.append(QVector<QPair<double, double>>());
        parts.last().append({d[i], -d[i + 1]});
    }
    return parts;
}

void PbfWriter::varint(quint64 v)
{
    while (v >= 0x80) {
        data.append(char((v & 0x7F) | 0x80));
        v >>= 7;
    }
    data.append(char(v));
}

void PbfWriter::svarint(qint64 v)
{
    varint((quint64(v) << 1) ^ quint64(v >> 63));
}

void PbfWriter::stringField(int tag, const QByteArray &utf8)
{
    key(tag, 2);
    varint(quint64(utf8.size()));
    data.append(utf8);
}

void PbfWriter::svarintField(int tag, qint64 v)
{
    key(tag, 0);
    svarint(v);
}

void PbfWriter::varintField(int tag, quint64 v)
{
    key(tag, 0);
    varint(v);
}

QByteArray cityStream(const QVector<TestCity> &cities)
{
    PbfWriter stream;
    qint64 lastLat = 0, lastLon = 0;
    for (const TestCity &c : cities) {
        PbfWriter m;
        m.svarintField(1, c.id);
        m.stringField(2, c.name.toUtf8());
        m.stringField(3, c.country.toUtf8());
        m.stringField(4, "ZZ");
        m.key(12, 5); // fixed32, unknown to the reader
        m.data.append("\x01\x02\x03\x04", 4);
        m.stringField(7, "PPL");
        m.key(13, 1); // fixed64, unknown to the reader
        m.data.append("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
        m.stringField(8, "01");
        if (c.population >= 0)
            m.varintField(9, quint64(c.population));
        const qint64 lat = std::llround(c.lat * 1e5), lon = std::llround(c.lon * 1e5);
        m.svarintField(10, lon - lastLon);
        m.svarintField(11, lat - lastLat);
        lastLat = lat;
        lastLon = lon;
        stream.varint(quint64(m.data.size()));
        stream.data.append(m.data);
    }
    return stream.data;
}

} // namespace TestUtil
