#include "guidescreenshots.h"

#include "applicationwindow.h"
#include "cmapwnd.h"
#include "flightlog.h"
#include "mapwidget.h"
#include "playcontrol.h"
#include "prompts.h"
#include "runner.h"
#include "savedmapview.h"
#include "tripkit.h"
#include "tripkitprinter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSaveFile>
#include <QScrollArea>
#include <QTabWidget>

#include <algorithm>

namespace {

// velm.ini as it was, put back whole when this goes.
class KeptFile
{
public:
    explicit KeptFile(const QString &name) : m_name(name)
    {
        QFile f(name);
        m_existed = f.open(QIODevice::ReadOnly);
        if (m_existed)
            m_bytes = f.readAll();
    }
    ~KeptFile()
    {
        if (!m_existed) {
            QFile::remove(m_name);
            return;
        }
        QSaveFile f(m_name);
        if (f.open(QIODevice::WriteOnly) && f.write(m_bytes) == m_bytes.size())
            f.commit();
    }
    KeptFile(const KeptFile &) = delete;
    KeptFile &operator=(const KeptFile &) = delete;

private:
    QString m_name;
    QByteArray m_bytes;
    bool m_existed = false;
};

class Shots
{
public:
    Shots(const QString &folder, QStringList *failures) : m_folder(folder), m_failures(failures) {}

    void save(const QImage &image, const QString &name)
    {
        if (!image.isNull() && image.save(QDir(m_folder).filePath(name), "PNG"))
            m_written << name;
        else if (m_failures)
            *m_failures << name;
    }
    QStringList written() const { return m_written; }

private:
    QString m_folder;
    QStringList *m_failures;
    QStringList m_written;
};

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

bool planRoute(CMapWnd &map)
{
    WaypointTable &table = map.navData().waypoints();
    for (const char *icao : {"YSSY", "YSCB", "YMML"}) {
        const int index = table.findByICAO(QString::fromLatin1(icao));
        if (index <= 0) {
            map.clearRoute();
            return false;
        }
        map.route().add(index);
    }
    map.route().markSaved();
    return true;
}

// A chart of the route as the trip kit prints it, on a page of `size`
// device units; the view is put back afterwards.
QImage printedChart(CMapWnd &map, const QSize &size)
{
    QImage page(size, QImage::Format_RGB32);
    page.fill(Qt::white);
    const SavedMapView saved(map.View());
    map.Resize(size.width(), size.height());
    map.zoomToRoute();
    QPainter painter(&page);
    TripKitPrinter(map, {}).drawChart(painter, false);
    return page;
}

// The text form of the flight log, as written to html/flightlog~N.txt.
QImage flightLogPicture(const CMapWnd &map)
{
    const QStringList lines =
        flightLogText(map.trueWorksheet(), map.magneticResult(), map.performance().units).split(QLatin1Char('\n'));
    QFont font(QStringLiteral("Courier New"), 10);
    font.setStyleHint(QFont::TypeWriter);
    const QFontMetrics metrics(font);
    int width = 0;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    QImage image(width + 20, metrics.lineSpacing() * int(lines.size()) + 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(10, 10 + metrics.ascent() + i * metrics.lineSpacing(), lines[i]);
    return image;
}

} // namespace

QStringList makeGuideScreenshots(const QString &imageFolder, QStringList *failures)
{
    const KeptFile settings(QStringLiteral("velm.ini"));
    Shots shots(imageFolder, failures);
    DecliningPrompts prompts;
    Runner runner;
    CMapWnd map(QStringLiteral("velm.ini"));
    {
        QPointer<ApplicationWindow> window = new ApplicationWindow(map, prompts, runner);
        window->resize(1100, 760);
        window->show();
        settle();
        if (planRoute(map)) {
            map.rebuildWorksheets();
            map.zoomToRoute();
        }
        window->mapWidget()->Redraw();
        settle();
        shots.save(window->grab().toImage(), QStringLiteral("main-window.png"));
        shots.save(window->mapWidget()->grab().toImage(), QStringLiteral("map.png"));

        QTabWidget *tabs = window->tabWidget();
        for (int i = 0; i < tabs->count(); ++i) {
            const QString title = tabs->tabText(i);
            const QString name = title == QLatin1String("WorkSheet - True")      ? QStringLiteral("worksheet-true.png")
                               : title == QLatin1String("Result - Magnetic")   ? QStringLiteral("worksheet-magnetic.png")
                               : title == QLatin1String("Mass && Balance")      ? QStringLiteral("mass-balance.png")
                               : title == QLatin1String("Mimic Panel")         ? QStringLiteral("instruments.png")
                                                                               : QString();
            if (name.isEmpty())
                continue;
            tabs->setCurrentIndex(i);
            // The sheet and the panel scroll in their tabs: show them whole,
            // the instruments switched on.
            QWidget *page = tabs->widget(i);
            if (auto *scroll = qobject_cast<QScrollArea *>(page)) {
                page = scroll->widget();
                if (auto *panel = qobject_cast<PlayControl *>(page)) {
                    panel->showSixPack();
                    panel->showButtons();
                }
                scroll->setWidgetResizable(false);
                settle();
                page->resize(page->sizeHint().expandedTo(QSize(900, 0)));
                settle();
                shots.save(page->grab().toImage(), name);
                scroll->setWidgetResizable(true);
                continue;
            }
            settle();
            shots.save(page->grab().toImage(), name);
        }
        tabs->setCurrentIndex(0);

        {
            TripKit dialog(QStringLiteral("velm.ini"), window);
            dialog.setWindowTitle(QStringLiteral("Velmora - Trip Kit"));
            dialog.show();
            settle();
            shots.save(dialog.grab().toImage(), QStringLiteral("trip-kit.png"));
            dialog.hide();
        }
        shots.save(printedChart(map, QSize(420, 594)), QStringLiteral("printed-chart.png"));
        shots.save(flightLogPicture(map), QStringLiteral("flight-log.png"));
        delete window.data();
    }
    return shots.written();
}
