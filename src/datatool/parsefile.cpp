#include "parsefile.h"

#include <QFile>

bool parseFile(const QString &path, QString *error,
               const std::function<bool(const QByteArray &data, QString *error)> &parse)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    if (!parse(file.readAll(), error)) {
        *error = QStringLiteral("%1 is damaged: %2").arg(path, *error);
        return false;
    }
    return true;
}
