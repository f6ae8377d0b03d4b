#include "fuzzfile.h"

#include "fuzzcheck.h"

#include <QFile>
#include <QTemporaryDir>

namespace FuzzFile {

namespace {

const QTemporaryDir &folder()
{
    static const QTemporaryDir dir;
    FUZZ_CHECK(dir.isValid());
    return dir;
}

} // namespace

QString path(const QString &name)
{
    return folder().filePath(name);
}

QString write(const QString &name, const std::uint8_t *data, std::size_t size)
{
    const QString p = path(name);
    QFile file(p);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const qint64 n = static_cast<qint64>(size);
    FUZZ_CHECK(size == 0 || file.write(reinterpret_cast<const char *>(data), n) == n);
    return p;
}

QByteArray read(const QString &p)
{
    QFile file(p);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace FuzzFile
