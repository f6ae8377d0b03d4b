#include "vectorfilewriter.h"

#include <QSaveFile>
#include <QtEndian>
#include <cstring>

void VectorFileWriter::addPair(double x, double y)
{
    for (double d : {x, y}) {
        quint64 bits;
        std::memcpy(&bits, &d, sizeof bits);
        const quint64 le = qToLittleEndian(bits);
        m_data.append(reinterpret_cast<const char *>(&le), sizeof le);
    }
}

void VectorFileWriter::addPart(const GeoLine &line)
{
    if (line.size() < 2)
        return;
    addPair(PenUp, PenUp);
    for (const GeoPoint &p : line)
        addPair(p.lon, -p.lat);
    ++m_parts;
    m_positions += int(line.size());
}

bool VectorFileWriter::save(const QString &path, QString *error) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(m_data) != m_data.size() || !file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}
