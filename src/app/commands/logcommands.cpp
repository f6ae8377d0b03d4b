#include "logcommands.h"

#include "cinifile.h"
#include "cmapwnd.h"
#include "flightlog.h"
#include "logfiles.h"
#include "planninglog.h"
#include "prompts.h"
#include "webopener.h"

#include <QDir>
#include <QWidget>

#include <cstdio>
#include <utility>

namespace {

void say(const char *line)
{
    std::fputs(line, stdout);
    std::fflush(stdout);
}

} // namespace

LogCommands::LogCommands(const CMapWnd &map, Prompts &prompts, QWidget *window, const QString &settingsFile,
                         Clock clock, QObject *parent)
    : QObject(parent)
    , m_map(map)
    , m_prompts(prompts)
    , m_window(window)
    , m_settingsFile(settingsFile)
    , m_clock(std::move(clock))
{
}

QString LogCommands::write(Form form, const QString &path) const
{
    const Worksheet &trueSheet = m_map.trueWorksheet();
    const Worksheet &result = m_map.magneticResult();
    const int units = m_map.performance().units;
    QString text;
    switch (form) {
    case Form::FlightText:
        say("ApplicationWindow::flightlogTxt\n");
        text = flightLogText(trueSheet, result, units);
        break;
    case Form::PlanningText:
        say("ApplicationWindow::planninglogTxt\n");
        text = planningLogText(result);
        break;
    case Form::FlightHtml:
        text = flightLogHtml(trueSheet, result, units);
        break;
    case Form::PlanningHtml:
        text = planningLogHtml(trueSheet, result, units);
        break;
    }
    if (form == Form::FlightText || form == Form::PlanningText)
        say(text.toLatin1().constData());
    const QString error = writeLogFile(path, text);
    return error.isEmpty() ? QString() : QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), error);
}

void LogCommands::report(const QStringList &failures)
{
    if (failures.isEmpty())
        return;
    m_prompts.message(Prompts::Kind::Warning, m_window, QStringLiteral("Velmora"),
                      tr("The log could not be written:\n%1").arg(failures.join(QLatin1Char('\n'))),
                      {tr("OK")});
}

void LogCommands::flightlog()
{
    say("ApplicationWindow::flightlog\n");
    CIniFile ini(m_settingsFile);
    ini.Load();
    const QString root = ini.GetString(QStringLiteral("Initze"), QStringLiteral("szAppRootPath"), QStringLiteral("."));
    const QString n = logFileNumberText(logFileNumber(m_clock()));
    QDir(root).mkpath(QStringLiteral("html"));

    QStringList failures;
    say("calling the text function\n");
    failures << write(Form::FlightText, QDir::cleanPath(QStringLiteral("%1/html/flightlog~%2.txt").arg(root, n)));
    say("calling the html function\n");
    const QString html = QDir::cleanPath(QStringLiteral("%1/html/flightlog~%2.html").arg(root, n));
    const QString htmlFailure = write(Form::FlightHtml, html);
    failures << htmlFailure;
    failures.removeAll(QString());
    report(failures);
    if (htmlFailure.isEmpty())
        openWebBrowser(html);
}

void LogCommands::planninglog()
{
    say("ApplicationWindow::planninglog\n");
    const QString temp = temporaryFolder();
    QStringList failures;
    say("calling the text function\n");
    failures << write(Form::PlanningText, QDir::cleanPath(temp + QStringLiteral("/planninglog~0.html")));
    say("calling the html function\n");
    const QString n = logFileNumberText(logFileNumber(m_clock()));
    const QString html = QDir::cleanPath(QStringLiteral("%1/planninglog~%2.html").arg(temp, n));
    const QString htmlFailure = write(Form::PlanningHtml, html);
    failures << htmlFailure;
    failures.removeAll(QString());
    report(failures);
    if (htmlFailure.isEmpty())
        openWebBrowser(html);
}

bool LogCommands::writeOne(Form form, const QString &path)
{
    const QString failure = write(form, path);
    if (failure.isEmpty())
        return true;
    report({failure});
    return false;
}

bool LogCommands::flightlogTxt(const QString &path)
{
    return writeOne(Form::FlightText, path);
}

bool LogCommands::planninglogTxt(const QString &path)
{
    return writeOne(Form::PlanningText, path);
}

bool LogCommands::flightlogHtml(const QString &path)
{
    return writeOne(Form::FlightHtml, path);
}

bool LogCommands::planninglogHtml(const QString &path)
{
    return writeOne(Form::PlanningHtml, path);
}
