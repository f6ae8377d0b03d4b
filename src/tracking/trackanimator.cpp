/*
 * Shows tracks on the map's screen image in three modes, playback, following a device and a live
 * trail, and starting one mode ends the others. Drawing is undone by copying the rectangles kept
 * in m_strokes from the back buffer, so whatever makes the map redraw must also empty that list.
 * In playback, tick() runs step() in one phase of four and mark() in the others. step() draws the
 * label and track, feeds the panel and ends with handleRequests(), which moves m_index and the
 * cursor for the next round.
 */
#include "trackanimator.h"

#include "drawprimitives.h"
#include "geodesy.h"
#include "labelplacer.h"
#include "mapview.h"
#include "trackcanvas.h"
#include "trackingtime.h"
#include "trackpaths.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

// Course value that stands for no course: drawAircraft() then draws a square and feedPanel() tells
// the rates there is none.
constexpr int kNoCourse = 999;
// A marked fix must lie this many pixels inside every edge of the map.
constexpr int kKeepInViewMargin = 40;
constexpr qint64 kFollowPeriodMs = 1000;

// Copies the pixels of `r` (logical pixels) from `image` onto the painter.
void copyRegion(QPainter &painter, const QImage &image, const QRect &r)
{
    // The painter counts logical pixels but the source rectangle counts the image's own: at a
    // ratio of 2, a 20 by 20 area at (10, 10) is read from (20, 20), 40 by 40.
    const qreal d = image.devicePixelRatio();
    painter.drawImage(QRectF(r), image, QRectF(r.x() * d, r.y() * d, r.width() * d, r.height() * d));
}

// The live aircraft marker: an arrow this many pixels from nose to tail.
constexpr double kArrowLength = 14.0;
constexpr int kLabelOffset = 8;

// Draws the live marker at `at` pointing along `course` (degrees true on
// the screen's north-up picture); a square when there is no course.
// Returns the pixels it may have touched.
QRect drawAircraft(QPainter &painter, const QPoint &at, int course)
{
    painter.setPen(QPen(Qt::darkMagenta, 2, Qt::SolidLine));
    if (course == kNoCourse) {
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(at.x() - 4, at.y() - 4, 8, 8);
        return QRect(at.x() - 6, at.y() - 6, 13, 13);
    }
    const double a = course * M_PI / 180.0;
    // Screen y grows downwards, hence the minus: course 0 gives (0, -1), up, and course 90 gives
    // (1, 0), right.
    const QPointF ahead(std::sin(a), -std::cos(a));
    const QPointF side(-ahead.y(), ahead.x());
    const QPointF centre(at);
    const QPointF nose = centre + ahead * (kArrowLength * 0.6);
    const QPointF tail = centre - ahead * (kArrowLength * 0.4);
    const QPolygonF arrow({nose, tail + side * 5.0, centre - ahead * (kArrowLength * 0.15), tail - side * 5.0});
    painter.setBrush(QColor(Qt::darkMagenta).lighter(150));
    painter.drawPolygon(arrow);
    return arrow.boundingRect().toAlignedRect().adjusted(-3, -3, 3, 3);
}

} // namespace

TrackAnimator::TrackAnimator(PlaybackPanel &panel, TrackCanvas &canvas, DestinationLookup destination,
                             RegistrationLookup registration)
    : m_panel(panel)
    , m_canvas(canvas)
    , m_destination(std::move(destination))
    , m_registration(std::move(registration))
{
}

void TrackAnimator::select(std::vector<MovementFix> fixes)
{
    // Prepared before the move below gives `fixes` away. m_points and the cursor's fixes must keep
    // matching indices, since step() uses one row number for both.
    m_points = PreparePoints(fixes);
    m_cursor = FixCursor(std::move(fixes));
    m_cursor.first();
    forgetDrawing();
}

void TrackAnimator::stop()
{
    m_animate = false;
    m_follow = false;
}

void TrackAnimator::startLive()
{
    m_animate = false;
    m_follow = false;
    m_live = true;
    m_trail.clear();
    m_trailPoints.clear();
    m_strokes.clear();
}

void TrackAnimator::stopLive()
{
    m_live = false;
    m_trail.clear();
    m_trailPoints.clear();
    m_strokes.clear();
}

void TrackAnimator::showLive(const MovementFix &fix, const InstrumentReadings &readings)
{
    if (!m_live)
        return;
    m_trail.push_back(fix);
    if (static_cast<int>(m_trail.size()) > kTrailLength)
        m_trail.erase(m_trail.begin());
    m_trailPoints = PreparePoints(m_trail);
    QPoint p;
    if (bringToNearSide(fix, &p)) {
        if (nearEdge(p)) {
            m_canvas.recentreAndRedraw(p.x(), p.y());
            m_strokes.clear();
            pixelOf(fix, &p);
        }
        // Taken after any turn or recentring, so that the erasing below copies from the map now on
        // the screen.
        const QImage back = m_canvas.backBuffer();
        const int last = static_cast<int>(m_trailPoints.size()) - 1;
        QVector<QRect> drawn;
        m_canvas.paintScreen([&](QPainter &painter) {
            // What the previous fix drew goes, then the trail, the label
            // and the marker are drawn afresh.
            for (const QRect &r : qAsConst(m_strokes))
                copyRegion(painter, back, r);
            SetTrackPen(painter);
            const QRect trail = DrawTrackPath(painter, m_canvas.view(), m_trailPoints, 0, last);
            if (!trail.isEmpty())
                drawn.append(trail.adjusted(-1, -1, 1, 1));
            painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
            // The label starts beside the arrow, not on it.
            drawn.append(drawLabel(painter, fix, p + QPoint(kLabelOffset, 0)));
            drawn.append(drawAircraft(painter, p, fix.course));
        });
        m_strokes = drawn;
    }
    // Bypasses feedPanel(): the caller supplies the readings, and m_rates is left untouched.
    showOnPanel(fix, readings);
}

void TrackAnimator::startAnimation()
{
    m_follow = false;
    m_live = false;
    m_animate = true;
    // Carried out at the end of the first step(), where it also overrides a Play that moved the
    // index just before.
    m_panel.setRequested(PlaybackRequest::Rewind, true);
    m_cursor.first();
    m_index = 0;
    forgetDrawing();
}

void TrackAnimator::startFollowing()
{
    m_animate = false;
    m_follow = true;
    m_live = false;
    m_lastRead.reset();
    forgetDrawing();
}

void TrackAnimator::forgetDrawing()
{
    m_trackLayer = QImage();
    m_drawnTo = -1;
}

bool TrackAnimator::pixelOf(const MovementFix &fix, QPoint *pixel) const
{
    const MapView &view = m_canvas.view();
    double lon = fix.lon;
    // The flat map shows the fix at its longitude nearest the middle of the
    // view, where the track is drawn too (see DrawSelectedTrack).
    if (view.FlatWorld()) {
        const double middle = (view.Left() + view.Right()) / 2;
        // Whole turns that bring the longitude next to the middle of the view. With the middle at
        // 190 and a fix at -175, the nearest equal longitude is 185, and (185 + 175) / 360 gives 1
        // turn.
        const double turns = std::round((middle + LongitudeDifference(middle, fix.lon) - fix.lon) / 360.0);
        if (std::isfinite(turns))
            lon += turns * 360.0;
    }
    int x = 0;
    int y = 0;
    const bool inView = view.GeoToScreen(lon, fix.lat, x, y);
    *pixel = QPoint(x, y);
    // A flat map gives a pixel even outside the view, which nearEdge() then catches; only on the
    // globe can a fix have none.
    return inView || view.FlatWorld();
}

bool TrackAnimator::bringToNearSide(const MovementFix &fix, QPoint *pixel)
{
    if (pixelOf(fix, pixel))
        return true;
    // On the far side of the globe the fix has no pixel of its own: the
    // globe turns to it first.
    m_canvas.turnToAndRedraw(fix.lon, fix.lat);
    m_strokes.clear();
    return pixelOf(fix, pixel);
}

bool TrackAnimator::nearEdge(const QPoint &p) const
{
    const int right = m_canvas.view().Width() - 1;
    const int bottom = m_canvas.view().Height() - 1;
    // On a map 800 pixels wide, x from 40 to 759 is inside; 39 and 760 already count as near the
    // edge.
    return p.x() - kKeepInViewMargin < 0 || p.x() + kKeepInViewMargin > right || p.y() - kKeepInViewMargin < 0
           || p.y() + kKeepInViewMargin > bottom;
}

bool TrackAnimator::tick(bool &restart)
{
    if (!m_animate)
        return false;
    if (restart) {
        m_panel.attach();
        restart = false;
    }
    // Read before the phase runs, because step() clears Close when it handles it.
    const bool stopTicks = m_panel.isRequested(PlaybackRequest::Close);
    switch (m_phase) {
    case 0:
        step();
        break;
    case 1:
        mark(Qt::white);
        break;
    case 2:
        mark(Qt::black);
        break;
    default:
        mark(Qt::darkMagenta);
        break;
    }
    m_phase = (m_phase + 1) % 4;
    return stopTicks;
}

QRect TrackAnimator::drawLabel(QPainter &painter, const MovementFix &fix, const QPoint &at) const
{
    // The two-argument arg() substitutes both texts at once, so a percent sign in a registration
    // is not taken for a place marker.
    const QString name = QStringLiteral("%1 (%2)").arg(m_registration ? m_registration(fix.deviceId) : QString(),
                                                       QString::number(fix.deviceId));
    const QString motion =
        QStringLiteral("%1%2 %3kt %4ft").arg(fix.course).arg(QChar(0xB0)).arg(fix.speed).arg(fix.height);
    const QFontMetrics fm(painter.font());
    // The two lines as drawn right of the position: the first baseline 4
    // pixels above it, the second 6 below.
    const QRect right = fm.boundingRect(name).translated(at.x() + 2, at.y() - 4)
                        | fm.boundingRect(motion).translated(at.x() + 2, at.y() + 6);
    const std::vector<QRect> taken = m_canvas.textBoxes();
    QPoint shift;
    bool clear = false;
    // Takes the first side whose box, widened by 2 pixels, meets none of the map's texts; with no
    // texts that is the first side offered.
    for (const QRect &side : LabelSides(right, at.x(), at.y(), 7, 6)) {
        const QRect box = side.adjusted(-2, -2, 2, 2);
        if (std::none_of(taken.begin(), taken.end(), [&box](const QRect &t) { return t.intersects(box); })) {
            // Kept as an offset from the right-hand box, so both lines of text and the returned
            // area move together; zero leaves the label on the right.
            shift = side.topLeft() - right.topLeft();
            clear = true;
            break;
        }
    }
    // Over the map's names on every side, the label gets a light ground of
    // its own so that it still reads.
    if (!clear)
        painter.fillRect(right.adjusted(-1, -1, 1, 1), QColor(255, 255, 255, 210));
    DrawText(painter, name, at.x() + 2 + shift.x(), at.y() - 4 + shift.y());
    DrawText(painter, motion, at.x() + 2 + shift.x(), at.y() + 6 + shift.y());
    return right.translated(shift).adjusted(-3, -3, 3, 3);
}

void TrackAnimator::step()
{
    const std::vector<MovementFix> &fixes = m_cursor.fixes();
    if (fixes.empty()) {
        handleRequests();
        return;
    }
    // A copy, taken before seek() moves the cursor: right after a Rewind on a track of two or more
    // fixes, the label sits at fix 0 while the track already reaches fix 1.
    const MovementFix labelFix = m_cursor.current();
    QPoint labelAt;
    const bool labelShown = m_cursor.valid() ? bringToNearSide(labelFix, &labelAt) : pixelOf(labelFix, &labelAt);
    const int last = static_cast<int>(fixes.size()) - 1;
    // A newly selected track may be too short for the old index. For five fixes the range is -1 to
    // 3, giving rows 0 to 4; a single fix allows only -1.
    m_index = std::clamp(m_index, -1, last - 1);
    const int row = m_index + 1;
    m_cursor.seek(row);

    const QImage back = m_canvas.backBuffer();
    if (!back.isNull()) {
        const MapView &view = m_canvas.view();
        // The layer can be extended only forwards and over the same render of the map. A changed
        // cache key means another render, and going back would need segments taken off, so both
        // start again from fix 0.
        const bool full = m_trackLayer.isNull() || back.cacheKey() != m_backKey || row < m_drawnTo
                          || m_trackLayer.size() != back.size();
        QRect added;
        if (full) {
            m_trackLayer = QImage(back.size(), QImage::Format_ARGB32_Premultiplied);
            m_trackLayer.setDevicePixelRatio(back.devicePixelRatio());
            m_trackLayer.fill(Qt::transparent);
            QPainter layer(&m_trackLayer);
            SetTrackPen(layer);
            DrawTrackPath(layer, view, m_points, 0, row);
            m_backKey = back.cacheKey();
        } else if (row > m_drawnTo) {
            QPainter layer(&m_trackLayer);
            SetTrackPen(layer);
            // Starts at the last fix drawn, not the one after it, so that the joining segment is
            // included: going from 3 to 5 adds 3-4 and 4-5.
            added = DrawTrackPath(layer, view, m_points, m_drawnTo, row);
        }
        m_drawnTo = row;
        QRect label;
        m_canvas.paintScreen([&](QPainter &painter) {
            // The previous label and marker go, the label is drawn, and the
            // track goes over it as if drawn after it.
            if (full) {
                painter.drawImage(QPointF(0, 0), back);
            } else {
                for (const QRect &r : qAsConst(m_strokes))
                    copyRegion(painter, back, r);
            }
            if (labelShown)
                label = drawLabel(painter, labelFix, labelAt);
            if (full) {
                painter.drawImage(QPointF(0, 0), m_trackLayer);
            } else {
                // Restoring the map above also wiped the track inside these rectangles, so it is
                // put back from the layer, and then laid over the new label.
                for (const QRect &r : qAsConst(m_strokes))
                    copyRegion(painter, m_trackLayer, r);
                copyRegion(painter, m_trackLayer, label);
                if (!added.isEmpty())
                    copyRegion(painter, m_trackLayer, added);
            }
        });
        // Replaces the list, dropping the blink markers erased above; mark() appends to it in the
        // next three phases.
        m_strokes = {label};
    }
    feedPanel(m_cursor.current());
    handleRequests();
}

void TrackAnimator::mark(const QColor &colour)
{
    if (!m_cursor.valid())
        return;
    QPoint p;
    if (!bringToNearSide(m_cursor.current(), &p))
        return;
    m_canvas.paintScreen([&](QPainter &painter) {
        painter.setPen(QPen(colour, 1, Qt::SolidLine));
        painter.setBrush(Qt::NoBrush);
        DrawRect(painter, p.x() - 2, p.y() - 2, 4, 4);
    });
    m_strokes.append(QRect(p.x() - 3, p.y() - 3, 7, 7));
    if (nearEdge(p)) {
        m_canvas.recentreAndRedraw(p.x(), p.y());
        m_strokes.clear();
    }
}

void TrackAnimator::feedPanel(const MovementFix &fix)
{
    InstrumentReadings r = m_rates.next(static_cast<double>(fix.dtg), fix.height, fix.course != kNoCourse, fix.course);
    r.hasSpeed = fix.speed != 0;
    r.speed = fix.speed;
    showOnPanel(fix, r);
}

void TrackAnimator::showOnPanel(const MovementFix &fix, const InstrumentReadings &r)
{
    m_shown = fix;
    const QString identifier = m_panel.destination().toUpper();
    m_panel.setDestination(identifier);
    QString destinationLine;
    double lat = 0;
    double lon = 0;
    if (fix.speed != 0 && !identifier.isEmpty() && m_destination && m_destination(identifier, &lat, &lon)) {
        const double nm = GreatCircleDistance(fix.lat, fix.lon, lat, lon);
        // Arrival time: 120 nm at 240 kt is 1800 seconds, added to the time of the fix. The test
        // for speed 0 above keeps this division valid.
        const qint64 seconds = static_cast<qint64>(nm * 3600.0 / fix.speed) + fix.dtg;
        destinationLine = QString::asprintf("%s %5.1fnm ",
                                            qPrintable(trackingInstant(seconds).toString("yyyy-MM-dd hh:mm")), nm);
    }
    const QDateTime when = fix.datetime.isValid() ? fix.datetime : trackingInstant(fix.dtg);
    // The sign becomes a letter and the number is padded with zeros: latitude -7.5 reads S07.50,
    // longitude 7.5 reads E007.50.
    const QString position = QString::asprintf("%s %c%05.2f %c%06.2f ", qPrintable(when.toString("yyyy-MM-dd hh:mm")),
                                               fix.lat >= 0 ? 'N' : 'S', std::fabs(fix.lat),
                                               fix.lon >= 0 ? 'E' : 'W', std::fabs(fix.lon));
    const QString performance = QString::asprintf("%3dkt %03ddeg %dft ", fix.speed, fix.course, fix.height);
    m_panel.setLines(position, performance, destinationLine);
    m_panel.setInstruments(r);
}

// Requests are tried in a fixed order, and more than one may act in a call. Back, Forward, Rewind
// and Close are cleared once handled; Play stays set and moves on one fix per call until the end,
// where the panel is told to release it.
void TrackAnimator::handleRequests()
{
    // The step shows fix index + 1; the last fix is as far as it goes and
    // the first as far back.
    const int lastIndex = static_cast<int>(m_cursor.fixes().size()) - 2;
    if (m_panel.isRequested(PlaybackRequest::Back)) {
        if (m_index > -1) {
            m_cursor.previous();
            --m_index;
        }
        m_panel.setRequested(PlaybackRequest::Back, false);
    }
    if (m_panel.isRequested(PlaybackRequest::Play)) {
        if (m_index < lastIndex) {
            m_cursor.next();
            ++m_index;
        } else {
            m_panel.releasePlay();
        }
    }
    if (m_panel.isRequested(PlaybackRequest::Forward)) {
        if (m_index < lastIndex) {
            m_cursor.next();
            ++m_index;
        }
        m_panel.setRequested(PlaybackRequest::Forward, false);
    }
    if (m_panel.isRequested(PlaybackRequest::Rewind)) {
        m_cursor.first();
        // Gives 0 with two or more fixes and -1 with one or none: lastIndex is then -1 or -2, and
        // max() holds it at -1.
        m_index = std::min(0, std::max(lastIndex, -1));
        m_panel.setRequested(PlaybackRequest::Rewind, false);
    }
    if (m_panel.isRequested(PlaybackRequest::Close)) {
        m_panel.hidePanel();
        m_panel.setRequested(PlaybackRequest::Close, false);
    }
}

bool TrackAnimator::followTick(bool &restart, qint64 nowMs, const std::function<std::optional<MovementFix>()> &latest)
{
    if (!m_follow)
        return false;
    if (restart) {
        m_panel.attach();
        restart = false;
    }
    if (m_panel.isRequested(PlaybackRequest::Close)) {
        m_panel.hidePanel();
        m_panel.setRequested(PlaybackRequest::Close, false);
        m_follow = false;
        return true;
    }
    if (m_lastRead && nowMs - *m_lastRead < kFollowPeriodMs)
        return false;
    // Set before the read, so a source without a fix is also asked only once per period.
    m_lastRead = nowMs;
    const std::optional<MovementFix> fix = latest ? latest() : std::nullopt;
    if (!fix)
        return false;
    QPoint p;
    if (!bringToNearSide(*fix, &p))
        return false;
    if (nearEdge(p)) {
        m_canvas.recentreAndRedraw(p.x(), p.y());
        m_strokes.clear();
        pixelOf(*fix, &p);
    }
    const QImage back = m_canvas.backBuffer();
    QRect label;
    m_canvas.paintScreen([&](QPainter &painter) {
        for (const QRect &r : qAsConst(m_strokes))
            copyRegion(painter, back, r);
        label = drawLabel(painter, *fix, p);
        painter.setPen(QPen(Qt::darkMagenta, 1, Qt::SolidLine));
        painter.setBrush(Qt::NoBrush);
        DrawRect(painter, p.x() - 2, p.y() - 2, 4, 4);
    });
    // Both areas are erased from the back buffer at the next read, or forgotten if the map is
    // drawn anew first.
    m_strokes = {label, QRect(p.x() - 3, p.y() - 3, 7, 7)};
    feedPanel(*fix);
    return false;
}
