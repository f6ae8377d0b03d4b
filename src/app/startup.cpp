#include "startup.h"

#include "applicationwindow.h"
#include "cinifile.h"
#include "magvar.h"
#include "movementdatabase.h"
#include "prompts.h"
#include "webopener.h"

#include <QApplication>
#include <QDate>
#include <QStyleFactory>
#include <QTextStream>
#include <QtDebug>

#include <cstdio>

namespace {

const char kDisclaimer[] =
    "This program is supplied for educational and entertainment puposes \n"
    "only, without representation or warranty of any kind. \n\n"
    "The author therefore assume no responsibility and shall have no \n"
    "liability, consequential or otherwise, of any kind arising from the \n"
    "use of this program or any part thereof.\n\n"
    "Click the Reject button if you DISAGREE.\n\n"
    "Click the Accept button if you UNDERSTAND and ACCEPT\n"
    "these conditions.\n\n";

} // namespace

bool openDatabaseOrReport(Prompts &prompts)
{
    CIniFile ini(QStringLiteral("velm.ini"));
    ini.Load();
    QString error;
    if (openMovementDatabase(DatabaseSettings::fromIni(ini), &error))
        return true;
    qDebug().noquote() << error;
    prompts.message(Prompts::Kind::Critical, nullptr, QStringLiteral("Error"), error,
                    {QStringLiteral("OK")});
    return false;
}

bool acceptDisclaimer(Prompts &prompts)
{
    CIniFile ini(QStringLiteral("velm.ini"));
    ini.Load();
    if (ini.GetInt(QStringLiteral("Prefs"), QStringLiteral("Disclaimer"), 1) == 0)
        return true;
    const int answer = prompts.message(Prompts::Kind::Information, nullptr, QStringLiteral("Velmora"),
                                       QString::fromLatin1(kDisclaimer),
                                       {QStringLiteral("Accept"), QStringLiteral("Reject")}, 1, -1);
    return answer == 0;
}

void selectMagneticModel(const CIniFile &ini)
{
    const QString name = ini.GetString(QStringLiteral("Spatial"), QStringLiteral("MagneticModel"),
                                       QStringLiteral("IGRF2000"));
    SelectMagneticModel(ParseMagneticModel(name.toStdString()),
                        int(QDate::currentDate().toJulianDay()));
}

void applyStyleNumber(int style)
{
    if (style < 0 || style > 4)
        return;
    const QString name = style == 2 ? QStringLiteral("Windows") : QStringLiteral("Fusion");
    if (QStyle *s = QStyleFactory::create(name))
        QApplication::setStyle(s);
}

CommandLine prepareStartup(const QStringList &arguments, QTextStream &out)
{
    out << bannerText();
    out.flush();
    int style = -1;
    {
        CIniFile ini(QStringLiteral("velm.ini"));
        ini.Load();
        style = ini.GetInt(QStringLiteral("Prefs"), QStringLiteral("LookAndFeel"), -1);
        selectMagneticModel(ini);
    }
    const CommandLine commandLine = CommandLine::parse(arguments, style, out);
    out.flush();
    return commandLine;
}

int runApplication(QApplication &app, const CommandLine &commandLine, CMapWnd &map, Prompts &prompts,
                   Runner &runner)
{
    // A browser window made and dropped at once: the browser engine starts
    // here rather than on the first page opened.
    openWebBrowser(QString());
    if (!openDatabaseOrReport(prompts))
        return -1;

    auto *window = new ApplicationWindow(map, prompts, runner);
    window->setWindowTitle(QStringLiteral("Velmora"));
    if (!commandLine.routeFile.isEmpty())
        window->loadRouteFile(commandLine.routeFile);

    applyStyleNumber(commandLine.style);

    if (!acceptDisclaimer(prompts)) {
        delete window;   // never shown: no layout is written
        return -1;
    }

    window->show();
    const QMetaObject::Connection quitOnLast =
        QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
    const int result = app.exec();
    QObject::disconnect(quitOnLast);
    return result;
}

int velmoraMain(int argc, char **argv, CMapWnd &map, Prompts &prompts, Runner &runner)
{
    QTextStream out(stdout);
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine commandLine = prepareStartup(arguments, out);
    if (commandLine.help) {
        out << usageText();
        out.flush();
        std::getchar();   // one character, or the end of input
        return 0;
    }
    QApplication app(argc, argv);
    return runApplication(app, commandLine, map, prompts, runner);
}
