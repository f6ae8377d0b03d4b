#include "blankform.h"

#include "formlayout.h"

#include <QDir>
#include <QFont>
#include <QPainter>
#include <QSaveFile>

#include <functional>

namespace {

const QColor kInk(0x1d, 0x3a, 0x6e);
const QColor kGround(0xee, 0xf3, 0xfa);
const QColor kGuide(0xb4, 0xc4, 0xdc);
const QString kEnd = QStringLiteral("<<\u2261");

class FormPen
{
public:
    FormPen(QPainter &painter, bool antiAlias) : m_p(painter), m_antiAlias(antiAlias) {}

    // Text in the form's lettering, `pixels` high, in `box` with `flags`.
    void text(const QRect &box, const QString &s, int pixels = 13, bool bold = false,
              int flags = Qt::AlignLeft | Qt::AlignTop)
    {
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(pixels);
        font.setBold(bold);
        font.setStyleStrategy(m_antiAlias ? QFont::PreferAntialias : QFont::NoAntialias);
        m_p.setFont(font);
        m_p.setPen(kInk);
        m_p.drawText(box, flags | Qt::TextDontClip, s);
    }
    // A label whose top left corner is (x, y).
    void label(int x, int y, const QString &s, bool bold = false) { text(QRect(x, y, 400, 20), s, 13, bold); }
    // A label centred above the box `box`.
    void labelAbove(const QRect &box, const QString &s)
    {
        text(QRect(box.center().x() - 100, box.top() - 20, 200, 18), s, 12, false, Qt::AlignHCenter | Qt::AlignBottom);
    }
    // Printed characters (item separators, indicators) vertically centred
    // on the row of `box`, right-aligned to end at `right`.
    void printed(int right, const QRect &row, const QString &s)
    {
        text(QRect(right - 200, row.top(), 200, row.height()), s, 22, true, Qt::AlignRight | Qt::AlignVCenter);
    }
    // A white box around the text rectangle `field`, `margin` pixels wide.
    void box(const QRect &field, int margin = 4)
    {
        const QRect frame = field.adjusted(-margin, -margin, margin, margin);
        m_p.fillRect(frame, Qt::white);
        m_p.setPen(QPen(kInk, 2));
        m_p.setBrush(Qt::NoBrush);
        m_p.drawRect(frame);
    }
    // A white area with dotted guides between its lines at `guides`.
    void lined(const QRect &area, std::initializer_list<int> guides)
    {
        m_p.fillRect(area, Qt::white);
        // Hard one-pixel guides: smoothed, they would spread onto the lines' text.
        const bool smooth = m_p.testRenderHint(QPainter::Antialiasing);
        m_p.setRenderHint(QPainter::Antialiasing, false);
        m_p.setPen(QPen(kGuide, 1, Qt::DotLine));
        for (int y : guides)
            m_p.drawLine(area.left() + 2, y, area.right() - 2, y);
        m_p.setRenderHint(QPainter::Antialiasing, smooth);
        m_p.setPen(QPen(kInk, 2));
        m_p.setBrush(Qt::NoBrush);
        m_p.drawRect(area);
    }
    void rule(int y, int width = 3)
    {
        m_p.setPen(QPen(kInk, width));
        m_p.drawLine(40, y, FormLayout::kPictureSize.width() - 40, y);
    }

private:
    QPainter &m_p;
    bool m_antiAlias;
};

void drawHeader(FormPen &f)
{
    f.text(QRect(40, 36, 1160, 50), QStringLiteral("FLIGHT PLAN"), 36, true, Qt::AlignHCenter | Qt::AlignTop);
    f.text(QRect(40, 84, 1160, 20), QStringLiteral("ICAO model flight plan form"), 13, false,
           Qt::AlignHCenter | Qt::AlignTop);
    f.label(80, 120, QStringLiteral("PRIORITY"));
    f.label(230, 120, QStringLiteral("ADDRESSEE(S)"));
    f.printed(110, QRect(0, 142, 0, 38), kEnd);
    f.printed(160, QRect(0, 142, 0, 38), QStringLiteral("FF"));
    f.box(QRect(170, 146, 40, 30));
    for (int row = 0; row < 2; ++row)
        f.box(QRect(230, 146 + row * 44, 900, 30));
    f.printed(1180, QRect(0, 186, 0, 38), kEnd);
    f.label(80, 236, QStringLiteral("FILING TIME"));
    f.label(330, 236, QStringLiteral("ORIGINATOR"));
    f.box(QRect(84, 260, 180, 30));
    f.box(QRect(334, 260, 240, 30));
    f.printed(640, QRect(0, 256, 0, 38), kEnd);
    f.label(80, 300, QStringLiteral("SPECIFIC IDENTIFICATION OF ADDRESSEE(S) AND/OR ORIGINATOR"));
    f.rule(330);
}

// Items 3, 7, 8, 9, 10 and 13.
void drawAircraftItems(FormPen &f)
{
    using namespace FormLayout;
    const QRect rowA(0, 380, 0, 41);
    f.label(80, 352, QStringLiteral("9 NUMBER"), true);
    f.box(QRect(kNumberOfAircraft.left(), rowA.top() + 4, kNumberOfAircraft.width(), 33));
    f.label(170, 352, QStringLiteral("3 MESSAGE TYPE"), true);
    f.printed(330, rowA, kEnd + QStringLiteral(" (FPL"));
    f.label(350, 352, QStringLiteral("7 AIRCRAFT IDENTIFICATION"), true);
    f.box(QRect(kAircraftId.left(), rowA.top() + 4, kAircraftId.width(), 33));
    f.printed(750, rowA, QStringLiteral("\u2013"));
    f.text(QRect(700, 340, 160, 36), QStringLiteral("8 FLIGHT\nRULES"), 12, true, Qt::AlignHCenter | Qt::AlignBottom);
    f.box(QRect(kFlightRules.left(), rowA.top() + 4, kFlightRules.width(), 33));
    f.printed(850, rowA, QStringLiteral("\u2013"));
    f.text(QRect(862, 340, 130, 36), QStringLiteral("10 EQUIPMENT\nCOM / NAV"), 12, true, Qt::AlignLeft | Qt::AlignBottom);
    // The letters' box ends where the type of flight's begins.
    f.box(QRect(kNavCom.left(), rowA.top() + 4, kTypeOfFlight.left() - 6 - kNavCom.left(), 33));
    f.text(QRect(960, 340, 120, 36), QStringLiteral("TYPE OF\nFLIGHT"), 12, true, Qt::AlignHCenter | Qt::AlignBottom);
    f.box(QRect(kTypeOfFlight.left() + 1, rowA.top() + 4, kTypeOfFlight.width() + 2, 33));
    f.printed(1110, rowA, kEnd);

    const QRect rowB(0, kWakeTurbulence.top() - 4, 0, 38);
    f.printed(280, rowB, QStringLiteral("\u2013"));
    f.labelAbove(kAircraftType.adjusted(0, -4, 0, 0), QStringLiteral("TYPE OF AIRCRAFT"));
    f.box(kAircraftType);
    f.printed(630, rowB, QStringLiteral("/"));
    f.labelAbove(kWakeTurbulence.adjusted(0, -4, 0, 0), QStringLiteral("WAKE TURBULENCE CAT."));
    f.box(kWakeTurbulence);
    f.printed(990, rowB, QStringLiteral("/"));
    f.labelAbove(kSsrEquip.adjusted(0, -4, 0, 0), QStringLiteral("SSR"));
    f.box(kSsrEquip);
    f.printed(1110, rowB, kEnd);

    const QRect rowC(0, kDeparture.top() - 4, 0, 38);
    f.label(80, rowC.top() - 20, QStringLiteral("13 DEPARTURE AERODROME"), true);
    f.printed(160, rowC, QStringLiteral("\u2013"));
    f.box(kDeparture);
    f.labelAbove(kEtd.adjusted(0, -4, 0, 0), QStringLiteral("TIME"));
    f.box(kEtd);
    f.printed(660, rowC, kEnd);
}

// Items 15, 16 and 18.
void drawRouteItems(FormPen &f)
{
    using namespace FormLayout;
    const QRect rowD(0, kInitCruiseSpeed.top() - 4, 0, 38);
    f.label(80, rowD.top() - 20, QStringLiteral("15 CRUISING SPEED"), true);
    f.printed(76, rowD, QStringLiteral("\u2013"));
    f.box(kInitCruiseSpeed);
    f.label(262, rowD.top() - 20, QStringLiteral("LEVEL"), true);
    f.box(kInitCruiseLevel);
    f.label(440, rowD.top() - 20, QStringLiteral("ROUTE"), true);
    const QRect &first = kRouteLines[0];
    const QRect &last = kRouteLines[4];
    f.lined(QRect(kRouteLines[1].left() - 6, first.bottom() + 1, last.width() + 12, last.bottom() - first.bottom() + 2),
            {kRouteLines[2].top(), kRouteLines[3].top(), kRouteLines[4].top()});
    f.box(QRect(first.left(), first.top(), first.width(), first.height() - 3));
    f.printed(1180, QRect(0, last.bottom() + 3, 0, 26), kEnd);

    const QRect rowE(0, kDestination.top() - 4, 0, 38);
    f.text(QRect(80, rowE.top() - 44, 260, 40), QStringLiteral("16 DESTINATION\nAERODROME"), 13, true,
           Qt::AlignLeft | Qt::AlignBottom);
    f.printed(160, rowE, QStringLiteral("\u2013"));
    f.box(kDestination);
    f.text(QRect(kTotalEet.left(), rowE.top() - 44, 200, 40), QStringLiteral("TOTAL EET\nHR  MIN"), 13, true,
           Qt::AlignLeft | Qt::AlignBottom);
    f.box(kTotalEet);
    f.text(QRect(kAlternate.left(), rowE.top() - 44, 200, 40), QStringLiteral("ALTN\nAERODROME"), 13, true,
           Qt::AlignLeft | Qt::AlignBottom);
    f.box(kAlternate);
    const QRect second(880, kAlternate.top(), 120, 30);
    f.text(QRect(second.left(), rowE.top() - 44, 200, 40), QStringLiteral("2ND ALTN\nAERODROME"), 13, true,
           Qt::AlignLeft | Qt::AlignBottom);
    f.box(second);
    f.printed(1110, rowE, kEnd);

    const QRect &top = kOtherLines[0];
    const QRect &bottom = kOtherLines[3];
    f.label(80, top.top() - 22, QStringLiteral("18 OTHER INFORMATION"), true);
    f.lined(QRect(bottom.left() - 6, top.top() - 3, bottom.width() + 12, bottom.bottom() - top.top() + 6),
            {kOtherLines[1].top(), kOtherLines[2].top() + 1, kOtherLines[3].top() + 1});
    f.printed(top.left() - 2, top, QStringLiteral("\u2013"));
}

// A row of crossed boxes, each with its name above.
void crossBoxes(FormPen &f, std::initializer_list<std::pair<QRect, const char *>> boxes)
{
    for (const auto &[box, name] : boxes) {
        f.labelAbove(box.adjusted(0, -4, 0, 0), QString::fromLatin1(name));
        f.box(box);
    }
}

// Item 19, the supplementary information.
void drawSupplementary(FormPen &f)
{
    using namespace FormLayout;
    f.rule(968, 2);
    f.text(QRect(40, 974, 1160, 22), QStringLiteral("SUPPLEMENTARY INFORMATION (NOT TO BE TRANSMITTED IN FPL MESSAGES)"),
           15, true, Qt::AlignHCenter | Qt::AlignTop);
    f.text(QRect(80, 1000, 200, 32), QStringLiteral("19 ENDURANCE\n       HR  MIN"), 12, true,
           Qt::AlignLeft | Qt::AlignBottom);
    f.printed(140, kEndurance, QStringLiteral("\u2013E/"));
    f.box(kEndurance);
    f.text(QRect(330, 1000, 200, 32), QStringLiteral("PERSONS ON BOARD"), 12, true, Qt::AlignLeft | Qt::AlignBottom);
    f.printed(404, kPersonsOnBoard, QStringLiteral("P/"));
    f.box(kPersonsOnBoard);
    f.text(QRect(760, 996, 300, 18), QStringLiteral("EMERGENCY RADIO"), 12, true, Qt::AlignHCenter | Qt::AlignTop);
    f.printed(824, kEmerRadioUhf, QStringLiteral("R/"));
    crossBoxes(f, {{kEmerRadioUhf, "UHF"}, {kEmerRadioVhf, "VHF"}, {kEmerRadioElba, "ELBA"}});

    f.label(80, 1086, QStringLiteral("SURVIVAL EQUIPMENT"), true);
    f.printed(120, kJacketsCarried, QStringLiteral("S/"));
    crossBoxes(f, {{QRect(134, 1128, 30, 30), "POLAR"}, {QRect(236, 1128, 30, 30), "DESERT"},
                   {QRect(338, 1128, 30, 30), "MARITIME"}, {QRect(440, 1128, 30, 30), "JUNGLE"}});
    f.text(QRect(640, 1086, 420, 18), QStringLiteral("LIFE JACKETS"), 12, true, Qt::AlignHCenter | Qt::AlignTop);
    f.printed(638, kJacketsCarried, QStringLiteral("J/"));
    crossBoxes(f, {{kJacketsCarried, "JACKETS"}, {kJacketsLight, "LIGHT"}, {kJacketsFluore, "FLUORES"},
                   {kJacketsUhf, "UHF"}, {kJacketsVhf, "VHF"}});

    f.label(80, 1170, QStringLiteral("DINGHIES"), true);
    f.printed(kDinghies.left() - 4, kDinghies, QStringLiteral("D/"));
    f.box(kDinghies);
    crossBoxes(f, {{kDinghiesNumber, "NUMBER"}, {kDinghiesCapacity, "CAPACITY"}});
    f.labelAbove(QRect(kDinghiesCovered.left(), kDinghiesCovered.top() - 4, 50, 30), QStringLiteral("COVER"));
    f.box(QRect(kDinghiesCovered.left(), kDinghiesCovered.top(), 50, kDinghiesCovered.height()));
    f.labelAbove(kDinghiesColor.adjusted(0, -6, 0, 0), QStringLiteral("COLOUR"));
    f.box(kDinghiesColor);

    f.label(kColorAndMarkings.left(), kColorAndMarkings.top() - 21, QStringLiteral("AIRCRAFT COLOUR AND MARKINGS"), true);
    f.printed(kColorAndMarkings.left() - 6, kColorAndMarkings, QStringLiteral("A/"));
    f.box(kColorAndMarkings);
    f.label(kRemarks.left(), kRemarks.top() - 21, QStringLiteral("REMARKS"), true);
    f.printed(kRemarks.left() - 6, kRemarks, QStringLiteral("N/"));
    f.box(kRemarks);
    f.label(kPilotInCommand.left(), kPilotInCommand.top() - 21, QStringLiteral("PILOT-IN-COMMAND"), true);
    f.printed(kPilotInCommand.left() - 6, kPilotInCommand, QStringLiteral("C/"));
    f.box(kPilotInCommand);
    f.printed(780, kPilotInCommand, QStringLiteral(")") + kEnd);

    f.label(80, 1448, QStringLiteral("FILED BY"), true);
    f.box(QRect(84, 1472, 600, 36));
    f.label(80, 1528, QStringLiteral("ACCEPTED BY"), true);
    f.box(QRect(84, 1552, 600, 36));
    f.label(740, 1448, QStringLiteral("SPACE RESERVED FOR ADDITIONAL REQUIREMENTS"), true);
    f.box(QRect(744, 1472, 432, 116));
    f.text(QRect(40, 1690, 1160, 20), QStringLiteral("Flight notification form drawn by Velmora"), 11, false,
           Qt::AlignHCenter | Qt::AlignTop);
}

bool writeWhole(const QString &path, const std::function<bool(QIODevice &)> &write, QString *error)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && write(file) && file.commit())
        return true;
    *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
    return false;
}

} // namespace

void drawBlankForm(QPainter &painter, bool antiAlias)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, antiAlias);
    painter.setRenderHint(QPainter::TextAntialiasing, antiAlias);
    painter.fillRect(QRect(QPoint(0, 0), FormLayout::kPictureSize), Qt::white);
    painter.fillRect(QRect(40, 20, FormLayout::kPictureSize.width() - 80, 1620), kGround);
    FormPen pen(painter, antiAlias);
    drawHeader(pen);
    drawAircraftItems(pen);
    drawRouteItems(pen);
    drawSupplementary(pen);
    painter.restore();
}

QImage blankFormImage(bool antiAlias)
{
    QImage image(FormLayout::kPictureSize, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    QPainter painter(&image);
    drawBlankForm(painter, antiAlias);
    return image;
}

QByteArray formPageHtml()
{
    // On paper the picture is 170 mm wide (240 mm high), which fits an A4
    // page inside margins of up to 2 cm.
    return "<!DOCTYPE html>\n"
           "<html>\n<head>\n<meta charset=\"utf-8\">\n"
           "<title>ICAO Flight Notification</title>\n"
           "<style>\n"
           "@page { size: A4 portrait; }\n"
           "html, body { margin: 0; padding: 0; background: white; }\n"
           "img { display: block; width: 100%; height: auto; }\n"
           "@media print { img { width: 170mm; margin: 0 auto; page-break-inside: avoid; } }\n"
           "</style>\n</head>\n<body>\n"
           "<img src=\"7233-4_out.png\" alt=\"ICAO flight notification\">\n"
           "</body>\n</html>\n";
}

bool writeBlankFormFiles(const QString &htmlFolder, QString *error)
{
    const QDir folder(htmlFolder);
    if (!folder.mkpath(QStringLiteral("."))) {
        *error = QStringLiteral("cannot create %1").arg(QDir::toNativeSeparators(htmlFolder));
        return false;
    }
    for (const bool antiAlias : {false, true}) {
        const QImage image = blankFormImage(antiAlias);
        const QString name = antiAlias ? QStringLiteral("7233-4_1.png") : QStringLiteral("7233-4_0.png");
        if (!writeWhole(folder.filePath(name), [&image](QIODevice &d) { return image.save(&d, "PNG"); }, error))
            return false;
    }
    return writeWhole(folder.filePath(QStringLiteral("7233-4.html")),
                      [](QIODevice &d) { return d.write(formPageHtml()) >= 0; }, error);
}
