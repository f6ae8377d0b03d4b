#include "citystream.h"

#include "parsefile.h"

namespace {

// Sequential reader over a byte range; every read checks the bounds.
class PbfReader
{
public:
    PbfReader(const QByteArray &data)
        : m_data(reinterpret_cast<const unsigned char *>(data.constData())), m_end(data.size())
    {
    }

    qsizetype pos() const { return m_pos; }
    bool atEnd() const { return m_pos >= m_end; }
    void setEnd(qsizetype end) { m_end = end; }
    qsizetype end() const { return m_end; }

    bool varint(quint64 *value)
    {
        quint64 v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (m_pos >= m_end)
                return false;
            const unsigned char b = m_data[m_pos++];
            v |= quint64(b & 0x7F) << shift;
            if (!(b & 0x80)) {
                *value = v;
                return true;
            }
        }
        return false;
    }

    bool svarint(qint64 *value)
    {
        quint64 v;
        if (!varint(&v))
            return false;
        *value = qint64(v >> 1) ^ -qint64(v & 1);
        return true;
    }

    bool bytes(QByteArray *out)
    {
        quint64 n;
        if (!varint(&n) || n > quint64(m_end - m_pos))
            return false;
        *out = QByteArray(reinterpret_cast<const char *>(m_data + m_pos), qsizetype(n));
        m_pos += qsizetype(n);
        return true;
    }

    bool skip(int wireType)
    {
        quint64 v;
        switch (wireType) {
        case 0: return varint(&v);
        case 1: return advance(8);
        case 2: return varint(&v) && v <= quint64(m_end - m_pos) && advance(qsizetype(v));
        case 5: return advance(4);
        default: return false;
        }
    }

private:
    bool advance(qsizetype n)
    {
        if (n > m_end - m_pos)
            return false;
        m_pos += n;
        return true;
    }

    const unsigned char *m_data;
    qsizetype m_end;
    qsizetype m_pos = 0;
};

} // namespace

bool CityStream::load(const QString &path, QString *error)
{
    return parseFile(path, error,
                     [this](const QByteArray &data, QString *why) { return parse(data, why); });
}

bool CityStream::parse(const QByteArray &data, QString *error)
{
    m_cities.clear();
    m_skipped = 0;
    if (data.isEmpty()) {
        *error = QStringLiteral("it is empty");
        return false;
    }
    PbfReader in(data);
    const qsizetype total = in.end();
    qint64 lastLat = 0, lastLon = 0;
    while (!in.atEnd()) {
        const qsizetype start = in.pos();
        quint64 length;
        if (!in.varint(&length) || length > quint64(total - in.pos())) {
            *error = QStringLiteral("place %1 at byte %2 runs past the end of the file")
                         .arg(m_cities.size() + m_skipped + 1)
                         .arg(start);
            return false;
        }
        in.setEnd(in.pos() + qsizetype(length));
        CityRecord city;
        bool hasLat = false, hasLon = false;
        while (!in.atEnd()) {
            quint64 key;
            if (!in.varint(&key)) {
                *error = QStringLiteral("bad field key at byte %1").arg(in.pos());
                return false;
            }
            const int tag = int(key >> 3);
            const int wire = int(key & 7);
            bool ok = true;
            QByteArray text;
            qint64 s = 0;
            quint64 u = 0;
            if (tag == 1 && wire == 0) {
                ok = in.svarint(&s);
                city.id = s;
            } else if ((tag == 2 || tag == 3) && wire == 2) {
                ok = in.bytes(&text);
                (tag == 2 ? city.name : city.country) = QString::fromUtf8(text);
            } else if (tag == 9 && wire == 0) {
                ok = in.varint(&u);
                city.population = qint64(u);
            } else if (tag == 10 && wire == 0) {
                ok = in.svarint(&s);
                lastLon += s;
                hasLon = true;
            } else if (tag == 11 && wire == 0) {
                ok = in.svarint(&s);
                lastLat += s;
                hasLat = true;
            } else {
                ok = in.skip(wire);
            }
            if (!ok) {
                *error = QStringLiteral("field %1 (wire type %2) of place %3 is damaged")
                             .arg(tag)
                             .arg(wire)
                             .arg(m_cities.size() + m_skipped + 1);
                return false;
            }
        }
        in.setEnd(total);
        city.lat = double(lastLat) / 1e5;
        city.lon = double(lastLon) / 1e5;
        if (!hasLat || !hasLon || city.name.trimmed().isEmpty() || city.lat < -90 || city.lat > 90
            || city.lon < -180 || city.lon > 180)
            ++m_skipped;
        else
            m_cities.append(city);
    }
    if (m_cities.isEmpty()) {
        *error = QStringLiteral("it holds no place");
        return false;
    }
    return true;
}
