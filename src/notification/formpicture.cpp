/*
 * Makes the filled-in form picture in the html folder: it loads the blank picture, has
 * drawNotificationForm draw the entries and saves the result. produceFormPicture takes its input
 * and output names from the path functions.
 */
#include "formpicture.h"

#include "formdrawing.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>

namespace {

// 96 dots per inch, which the form's point sizes are measured at.
constexpr int kDotsPerMeter = 3780;

} // namespace

QString blankFormPath(const QString &htmlFolder, bool antiAlias)
{
    return QDir(htmlFolder).filePath(antiAlias ? QStringLiteral("7233-4_1.png") : QStringLiteral("7233-4_0.png"));
}

QString filledFormPath(const QString &htmlFolder)
{
    return QDir(htmlFolder).filePath(QStringLiteral("7233-4_out.png"));
}

QString formPagePath(const QString &htmlFolder)
{
    return QDir(htmlFolder).filePath(QStringLiteral("7233-4.html"));
}

FormPictureResult produceFormPicture(const QString &htmlFolder, const NotificationForm &form)
{
    FormPictureResult result;
    const QString blank = blankFormPath(htmlFolder, form.antiAlias);
    QImageReader reader(blank, "png");
    QImage picture = reader.read();
    if (picture.isNull()) {
        result.error = QStringLiteral("The blank form picture %1 could not be read: %2")
                           .arg(QDir::toNativeSeparators(blank), reader.errorString());
        return result;
    }
    // Gives the painter a true-colour image whatever the PNG held, since QPainter cannot draw on
    // an indexed one.
    picture = picture.convertToFormat(QImage::Format_RGB32);
    // fieldFont derives its point size from this resolution: 3780 * 0.0254 gives 96 dots per inch.
    picture.setDotsPerMeterX(kDotsPerMeter);
    picture.setDotsPerMeterY(kDotsPerMeter);
    {
        // The block ends the painter before the picture is encoded.
        QPainter painter(&picture);
        result.lost = drawNotificationForm(painter, form);
    }
    const QString out = filledFormPath(htmlFolder);
    QSaveFile file(out);
    // commit() is reached only when the encoding succeeded, so a failure keeps the earlier
    // picture.
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") || !file.commit()) {
        result.error = QStringLiteral("The form picture %1 could not be written: %2")
                           .arg(QDir::toNativeSeparators(out), file.errorString());
        result.lost.clear();
    }
    return result;
}
