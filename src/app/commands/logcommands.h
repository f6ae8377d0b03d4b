#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class CMapWnd;
class Prompts;
class QWidget;

// The planning and flight logs of the Tools menu: each written as
// fixed-width text and as HTML from the map's worksheets as they stand,
// the HTML then shown in a new web browser window. A log that cannot be
// written is reported in one warning box naming each file and the reason;
// no browser window then opens on the HTML file (which may be missing or
// left from before). Owned by the main window; the map object and the
// prompts outlive it.
class LogCommands : public QObject
{
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;

    // `settingsFile` holds [Initze] szAppRootPath (velm.ini in the
    // program); `window` parents the warning box (none once destroyed);
    // `clock` gives the local date and time the file numbers come from.
    LogCommands(const CMapWnd &map, Prompts &prompts, QWidget *window, const QString &settingsFile,
                Clock clock = &QDateTime::currentDateTime, QObject *parent = nullptr);

    // Writes "<root>/html/flightlog~<n>.txt" and "<root>/html/flightlog~<n>.html"
    // (root: [Initze] szAppRootPath, default "."; its html folder is
    // created when missing; n: logFileNumber of now) and opens the HTML.
    void flightlog();
    // Writes the text form to "<temp>/planninglog~0.html", a fixed scratch
    // name, and the HTML form to "<temp>/planninglog~<n>.html", which it
    // opens (temp: temporaryFolder()).
    void planninglog();
    // Each writes one form of one log to `path`, replacing any earlier
    // file; the text forms also print every line to standard output. True
    // when written; otherwise the failure is reported and false returned.
    bool flightlogTxt(const QString &path);
    bool planninglogTxt(const QString &path);
    bool flightlogHtml(const QString &path);
    bool planninglogHtml(const QString &path);

private:
    enum class Form { FlightText, FlightHtml, PlanningText, PlanningHtml };

    // Builds and writes one form; returns "path: reason" when it could not
    // be written, else an empty text.
    QString write(Form form, const QString &path) const;
    // One warning box listing the failures; nothing when there are none.
    void report(const QStringList &failures);
    // Writes one form, reporting a failure; true when written.
    bool writeOne(Form form, const QString &path);

    const CMapWnd &m_map;
    Prompts &m_prompts;
    QPointer<QWidget> m_window;
    QString m_settingsFile;
    Clock m_clock;
};
