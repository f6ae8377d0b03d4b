/*
 * Prints the form's values onto an open painter, box by box from FormLayout. drawNotificationForm
 * sets font, pen and smoothing once; drawField then draws one clipped line, drawCross is drawField
 * with an X, and drawLines spreads the two long texts over several boxes. What drawLines could not
 * print is gathered in a list and returned, while text clipped in a single-line field is not
 * reported.
 */
#include "formdrawing.h"

#include "formlayout.h"
#include "notificationtext.h"

#include <QFont>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

namespace {

const QString kCross = QStringLiteral("X");

// The point size is scaled by the device's resolution because the boxes are in pixels: 25 point at
// 96 dots per inch and 12.5 point at 192 are both about 33 pixels high. Without a usable
// resolution 96 is assumed.
QFont fieldFont(const QPainter &painter, bool antiAlias)
{
    QFont font(QStringLiteral("Comic Sans MS"));
    const QPaintDevice *device = painter.device();
    const int dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96;
    font.setPointSizeF(25.0 * 96.0 / dpi);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setStretch(125);
    font.setFixedPitch(true);
    font.setStyleStrategy(antiAlias ? QFont::PreferAntialias : QFont::NoAntialias);
    return font;
}

void drawField(QPainter &painter, const QRect &box, const QString &text)
{
    if (text.isEmpty())
        return;
    QString line = text;
    // CR LF is replaced as a pair first, so it leaves one blank and not two.
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    // Saving and restoring confines the clip rectangle to this call; it would otherwise stay set
    // for whatever is drawn next.
    painter.save();
    painter.setClipRect(box);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, line);
    painter.restore();
}

void drawCross(QPainter &painter, const QRect &box, bool checked)
{
    if (checked)
        drawField(painter, box, kCross);
}

// The narrowest the wrapped lines are condensed to, in per cent.
constexpr int kNarrowest = 50;

// Draws a wrapped text onto its lines; returns what did not fit. The lines
// are cut by character counts, so a line wider than its box in the font at
// hand is condensed to fit; what does not fit even then is clipped.
QStringList drawLines(QPainter &painter, const QRect *boxes, const QVector<int> &limits, const QString &text,
                      const QString &what)
{
    // There is one line per limit, so `boxes` must hold at least as many rectangles as `limits`
    // has entries: five for the route, four for the other information.
    const WrappedText wrapped = wrapText(text, limits);
    const QFont font = painter.font();
    QStringList lost;
    for (int i = 0; i < wrapped.lines.size(); ++i) {
        const QString line = wrapped.lines[i];
        const QRect &box = boxes[i];
        const int width = painter.fontMetrics().horizontalAdvance(line);
        if (width > box.width()) {
            QFont narrow = font;
            narrow.setStretch(qMax(kNarrowest, font.stretch() * box.width() / width));
            painter.setFont(narrow);
        }
        drawField(painter, box, line);
        // Measured again in the font the line was drawn with. The count shrinks until the
        // beginning fits, and the text behind it is reported unless it is only blanks.
        const QFontMetrics metrics = painter.fontMetrics();
        int fits = int(line.size());
        while (fits > 0 && metrics.horizontalAdvance(line.left(fits)) > box.width())
            --fits;
        const QString cut = line.mid(fits).trimmed();
        if (!cut.isEmpty())
            lost << QStringLiteral("%1, line %2: %3").arg(what).arg(i + 1).arg(cut);
        // The next line starts from the full font again, not from a condensed one.
        painter.setFont(font);
    }
    if (!wrapped.rest.isEmpty())
        lost << QStringLiteral("%1, after line %2: %3").arg(what).arg(limits.size()).arg(wrapped.rest);
    return lost;
}

} // namespace

QStringList drawNotificationForm(QPainter &painter, const NotificationForm &form)
{
    using namespace FormLayout;
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, form.antiAlias);
    painter.setRenderHint(QPainter::Antialiasing, form.antiAlias);
    painter.setFont(fieldFont(painter, form.antiAlias));
    painter.setPen(Qt::black);

    drawField(painter, kAircraftId, form.aircraftId);
    drawField(painter, kNumberOfAircraft, form.numberOfAircraft);
    drawField(painter, kAircraftType, form.aircraftType);
    // A combo box gives its whole text, such as "V - VFR"; this box is 30 pixels wide, so the clip
    // leaves little more than the leading letter.
    drawField(painter, kFlightRules, form.flightRules);
    drawField(painter, kNavCom, navComLetters(form.navComChecked));
    drawField(painter, kTypeOfFlight, form.typeOfFlight);
    drawField(painter, kSsrEquip, form.ssrEquip);
    drawField(painter, kWakeTurbulence, form.wakeTurbulenceCategory);
    drawField(painter, kDeparture, form.departure);
    drawField(painter, kEtd, form.etd);
    drawField(painter, kInitCruiseSpeed, form.initCruiseSpeed);
    drawField(painter, kInitCruiseLevel, form.initCruiseLevel);
    QStringList lost = drawLines(painter, kRouteLines, routeLineLimits(), routeText(form), QStringLiteral("Route"));
    drawField(painter, kDestination, form.destination);
    drawField(painter, kTotalEet, form.totalEet);
    drawField(painter, kAlternate, form.alternate);
    lost += drawLines(painter, kOtherLines, otherInformationLineLimits(), otherInformationText(form),
                      QStringLiteral("Other information"));
    drawField(painter, kEndurance, form.endurance);
    drawField(painter, kPersonsOnBoard, form.personsOnBoard);
    drawCross(painter, kEmerRadioUhf, form.emerRadioUhf);
    drawCross(painter, kEmerRadioVhf, form.emerRadioVhf);
    drawCross(painter, kEmerRadioElba, form.emerRadioElba);
    drawCross(painter, kJacketsCarried, form.lifeJacketsLight);
    drawCross(painter, kJacketsLight, form.lifeJacketsLight);
    drawCross(painter, kJacketsFluore, form.lifeJacketsFluore);
    drawCross(painter, kJacketsUhf, form.lifeJacketsUhf);
    drawCross(painter, kJacketsVhf, form.lifeJacketsVhf);
    bool isNumber = false;
    const int dinghies = form.dinghiesNumber.toInt(&isNumber, 10);
    // The dinghy boxes are printed as a group: a number of "0", "-1", "two" or nothing leaves them
    // all blank, whatever the other dinghy fields hold.
    if (isNumber && dinghies > 0) {
        drawField(painter, kDinghies, kCross);
        drawField(painter, kDinghiesNumber, form.dinghiesNumber);
        drawField(painter, kDinghiesCapacity, form.dinghiesCapacity);
        drawCross(painter, kDinghiesCovered, form.dinghiesCovered.contains(QLatin1String("YES")));
        drawField(painter, kDinghiesColor, form.dinghiesColor);
    }
    drawField(painter, kColorAndMarkings, form.aircraftColorAndMarkings);
    drawField(painter, kRemarks, form.suppRemarks);
    drawField(painter, kPilotInCommand, form.pilotInCommand);
    painter.restore();
    return lost;
}
