#pragma once

#include "tripkitchoices.h"

#include <QColor>
#include <QDateTime>
#include <QString>

#include <functional>

class CMapWnd;
class QPagedPaintDevice;
class QPainter;

// The documents of the trip kit that are not map charts; an empty function
// leaves its document out.
struct TripKitDocuments
{
    // Draws the loading sheet onto the page the painter is open on.
    std::function<void(QPainter &)> loadingSheet;
    // Write the HTML flight log and planning log to a path; true when
    // written (a failure is reported by the writer).
    std::function<bool(const QString &)> flightLogHtml;
    std::function<bool(const QString &)> planningLogHtml;
};

// Prints the trip kit: the map as on screen, a chart of the whole route,
// one chart per route waypoint (1 degree either way of it) and the loading
// sheet, each on its own page of one page job, then the flight and
// planning logs, each written as HTML to the scratch folder and printed
// as a job of its own (printHtmlFile, which asks for its printer).
// A new page is started only before a page is drawn, so no page is blank;
// when nothing is drawn the page device is never opened and prints
// nothing. The map's view is put back exactly afterwards, and its printing
// flag, polygon filling and relief switch are as before.
class TripKitPrinter
{
public:
    using Clock = std::function<QDateTime()>;

    // Sea on a page printed with background fill.
    static QColor seaColour() { return QColor(0xB8, 0xD4, 0xEA); }

    // `clock` gives the local date and time the logs' file numbers come
    // from. The map must outlive the printer.
    TripKitPrinter(CMapWnd &map, TripKitDocuments documents, Clock clock = &QDateTime::currentDateTime);

    // Prints what `choices` asks for, the pages on `device` at its size in
    // device units. Returns the number of pages drawn (0: the device was
    // not opened), or -1 when the device could not be painted on (the
    // logs are printed all the same).
    int print(QPagedPaintDevice &device, const TripKitChoices &choices);

    // Draws the map as the kit prints it onto the painter's page, which is
    // the view's present size in the painter's units, without relief: with
    // `background` the sea and the land and lakes filled, otherwise
    // outlines on white.
    void drawChart(QPainter &painter, bool background);

private:
    // Writes one log with `write` to "<scratch folder>/<name>~<n>.html"
    // and prints it.
    void printLog(const std::function<bool(const QString &)> &write, const QString &name);

    CMapWnd &m_map;
    TripKitDocuments m_documents;
    Clock m_clock;
};
