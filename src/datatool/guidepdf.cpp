#include "guidepdf.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QUrl>

namespace {

// The guide's text, whose pictures come from one folder.
class GuideDocument : public QTextDocument
{
public:
    explicit GuideDocument(const QString &imageFolder) : m_images(imageFolder) {}

protected:
    QVariant loadResource(int type, const QUrl &name) override
    {
        if (type != QTextDocument::ImageResource)
            return QTextDocument::loadResource(type, name);
        const QImage image(QDir(m_images).filePath(name.path()));
        if (!image.isNull())
            return image;
        // A picture that was not made takes no room on the page.
        QImage none(1, 1, QImage::Format_ARGB32);
        none.fill(Qt::transparent);
        return none;
    }

private:
    QString m_images;
};

} // namespace

bool writeGuidePdf(const QString &htmlFile, const QString &imageFolder, const QString &pdfFile, QString *error)
{
    QFile source(htmlFile);
    if (!source.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(htmlFile, source.errorString());
        return false;
    }
    GuideDocument document(imageFolder);
    document.setHtml(QString::fromUtf8(source.readAll()));

    QSaveFile out(pdfFile);
    if (!out.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("%1: %2").arg(pdfFile, out.errorString());
        return false;
    }
    {
        QPdfWriter writer(&out);
        writer.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
        writer.setCreator(QStringLiteral("Velmora"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
        document.print(&writer);
    }
    if (!out.commit()) {
        *error = QStringLiteral("%1: %2").arg(pdfFile, out.errorString());
        return false;
    }
    return true;
}
