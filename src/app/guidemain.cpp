// velmora-guide: renders the user guide into help/main1.1.pdf of a working
// folder, with pictures of the program made offscreen from that folder.

#include "guidepdf.h"
#include "guidescreenshots.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char **argv)
{
    // The pictures are drawn without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-guide"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes help/main1.1.pdf of a Velmora working folder from the guide's HTML source,\n"
        "with pictures of the program in help/images/."));
    parser.addHelpOption();
    const QCommandLineOption work(QStringLiteral("work"), QStringLiteral("The working folder (default work-folder)."),
                                  QStringLiteral("folder"), QStringLiteral("work-folder"));
    const QCommandLineOption source(QStringLiteral("source"),
                                    QStringLiteral("The guide's HTML (default docs/guide/guide.html)."),
                                    QStringLiteral("file"), QStringLiteral("docs/guide/guide.html"));
    parser.addOption(work);
    parser.addOption(source);
    parser.process(app);

    QTextStream err(stderr);
    const QString html = QFileInfo(parser.value(source)).absoluteFilePath();
    if (!QDir::setCurrent(parser.value(work))) {
        err << "velmora-guide: no working folder " << parser.value(work) << Qt::endl;
        return 1;
    }
    const QString images = QStringLiteral("help/images");
    if (!QDir().mkpath(images)) {
        err << "velmora-guide: cannot create " << images << Qt::endl;
        return 1;
    }
    QStringList failures;
    makeGuideScreenshots(images, &failures);
    for (const QString &name : failures)
        err << "velmora-guide: picture not written: " << name << Qt::endl;
    QString error;
    if (!writeGuidePdf(html, images, QStringLiteral("help/main1.1.pdf"), &error)) {
        err << "velmora-guide: " << error << Qt::endl;
        return 1;
    }
    QTextStream(stdout) << "velmora-guide: help/main1.1.pdf written" << Qt::endl;
    return 0;
}
