#pragma once

#include "navpaintcontext.h"

#include <QFont>
#include <QFontMetricsF>
#include <QRect>
#include <QString>

#include <functional>

class LabelPlacer;
class LabelTextCache;
class SymbolSprites;
class UnitVectorCache;
class QPainter;
struct WaypointRecord;

// Font of waypoint symbols and their labels at magnification `mag`: Arial
// of Trunc(mag * 1.2) points, 1 point when that is 6 or less, at most 14.
// The symbols are sized by the height of this font.
QFont WaypointFont(double mag);

// Selects the pen of a waypoint kind (kind bits): 1 dark green, 32 black,
// 16 blue, 2 dark cyan, 4 dark cyan dotted; when several bits are set the
// later one in that list wins. A kind with none of these bits keeps the
// painter's pen.
void SetKindPen(QPainter &painter, int kind);

// True when the map draws a waypoint of this kind (kind bits) as an airport
// while the airport layer is on: its airport bits (0x31) are 1, 16, 32, 33,
// 48 or 49.
bool DrawnAsAirport(int kind);

// Draws waypoint symbols and their labels during one paint pass, with the
// painter's pen and font as they are when a symbol is drawn (the font's
// height, taken once at construction, sizes the symbols). What is drawn
// depends on the kind ANDed with the context's waypoint mask: airports
// (1, 16, 32, 33, 48, 49) a ticked circle, VOR (2) a ticked compass
// circle, NDB (4) two circles, other waypoints (8) a dark-magenta square
// (that one sets its pen); any other value nothing. Labels follow the
// context's labelsOn and the magnification. Records outside the view draw
// nothing, except when printing the flat view; records whose symbol and
// labels would fall wholly outside the painter's device are passed over
// before any text work.
//
// With a decluttering label placer in the context, a waypoint's labels are
// one block (an airport's code above its name) tried right of its symbol
// (where it is drawn without placement), then left, above and below, and
// left out when no side is free; no label is drawn in a font whose line is
// too small to read (LabelPlacer::Legible).
class WaypointSymbols
{
public:
    // Label lineSlots per record in a LabelTextCache given to the constructor.
    static constexpr int kLabelSlots = 2;

    // `labels`, when given, keeps the laid-out label texts of a table's
    // records (WaypointSymbols::kLabelSlots per record) between paints.
    // `units`, when given, keeps the globe's unit vectors of the same table;
    // `sprites`, when given, the symbols drawn once for copying.
    explicit WaypointSymbols(const NavPaintContext &ctx, LabelTextCache *labels = nullptr,
                             UnitVectorCache *units = nullptr, SymbolSprites *sprites = nullptr);

    // Symbol and labels of one waypoint; `index` is its position in the
    // table whose labels the cache keeps (-1: not cached).
    void Draw(const WaypointRecord &wpt, int index = -1);
    // Places the labels Draw would draw for `wpt` with the context's placer
    // and draws nothing (the route's labels, reserved before the map's
    // other texts are placed).
    void PlaceLabels(const WaypointRecord &wpt);
    // On: a label with no free side takes its first side anyway (the
    // route's labels are never left out). Off at construction.
    void SetNeverLeftOut(bool on) { m_neverLeftOut = on; }
    // Off: the next Draw calls draw symbols without labels (a waypoint
    // whose labels another layer draws). On at construction.
    void SetLabelsShown(bool on) { m_labelsShown = on; }

private:
    void DrawAirport(const WaypointRecord &wpt, int x, int y);
    void DrawVor(const WaypointRecord &wpt, int x, int y);
    void DrawNdb(const WaypointRecord &wpt, int x, int y);
    void DrawOther(const WaypointRecord &wpt, int x, int y);
    // What draw(painter, cx, cy) draws about (cx, cy), at (x, y): through
    // the sprites when there are some (see SymbolSprites::Draw).
    void DrawSymbol(int shape, int size, int reach, int x, int y,
                    const std::function<void(QPainter &, int, int)> &draw);
    // "icao info", cut to 255 characters, in a buffer reused between calls.
    const QString &CodeAndName(const WaypointRecord &wpt);
    void DrawLabel(int slot, const QString &text, int x, int y);
    bool LabelsWanted() const { return m_ctx.labelsOn && m_labelsShown; }
    // One label line whose unplaced baseline starts at (x, y), about the
    // waypoint at (px, py) whose symbol reaches `reach` pixels.
    void DrawSingleLabel(const QString &text, int px, int py, int x, int y, int reach);
    // The placed form: `count` lines (label lineSlots `lineSlots`) as one block
    // whose first baseline starts at (x, y) on its first side, about the
    // waypoint at (px, py) whose symbol reaches `reach` pixels from it.
    void DrawLabelBlock(const QString *const *texts, const int *lineSlots, int count, int px, int py, int x,
                        int y, int reach);
    qreal Width(int slot, const QString &text);
    // Nothing of the waypoint at pixel (x, y) can reach the device.
    bool OutOfSight(const WaypointRecord &wpt, int x, int y) const;

    const NavPaintContext &m_ctx;
    QPainter &m_painter;
    LabelTextCache *m_labels;
    UnitVectorCache *m_units;
    SymbolSprites *m_sprites;
    int m_q = 0;       // 0.6 of the font height: the symbol unit in pixels
    qreal m_ascent = 0;
    QRect m_area;          // what the painter can reach
    int m_reach = 0;       // pixels round a position that a symbol and its labels' height span
    int m_maxCharWidth = 0;
    double m_mag = 1;
    int m_magPixels = 1;  // Trunc(mag), the NDB's outer radius
    int m_index = -1;  // the record being drawn, for the label cache
    QString m_text;
    LabelPlacer *m_placer = nullptr;  // decluttering placer, or none
    bool m_legible = true;            // the font is large enough for labels
    bool m_neverLeftOut = false;
    bool m_labelsShown = true;
    bool m_measureOnly = false;       // PlaceLabels: place, draw nothing
    QFontMetricsF m_metrics;
    qint64 m_fontKey = 0;
    int m_textAscent = 0;   // whole pixels, for label boxes
    int m_textDescent = 0;
    int m_lineSpacing = 0;
};

// One waypoint's symbol and labels with the painter's current pen and font
// (for callers that draw a few symbols, such as the route and the
// highlighted waypoint).
void DrawWaypointSymbol(const NavPaintContext &ctx, const WaypointRecord &wpt);
