#pragma once

#include "partindex.h"

#include <QRgb>
#include <QString>

#include <array>
#include <vector>

class MapView;
struct MapPaintContext;
class VertexBuffer;

// Drawing settings of one static vector set, section "StaticVector_<n>" of
// the settings file.
struct StaticLayerRecord
{
    QString fileName;        // FileName, appended to the vector data folder
    int magTH = 0;           // drawn only while mag >= magTH
    int magMax = 0;          // and, when above 0, only while mag <= magMax
    int nWidth = 0;          // pen width in pixels (0: one pixel)
    QRgb crColor = 0;        // pen colour 0xRRGGBB
    QRgb crFill = 0;         // fill colour 0xRRGGBB
    bool isPolygon = false;  // filled polygons instead of lines

    // Whether the set is drawn at magnification `mag`.
    bool ShownAt(double mag) const { return !(magTH > mag || (magMax > 0 && magMax < mag)); }
};

// Reads the raw vector file `path` (64-bit little-endian doubles taken in
// pairs of longitude and negated latitude, (9999, 9999) lifting the pen)
// into `buffer`, replacing its contents. A length that is not a whole
// number of pairs keeps the whole pairs only. `size` receives the file's
// length in bytes. False (buffer emptied) when the file cannot be read.
bool LoadVectorFile(const QString &path, VertexBuffer &buffer, qint64 &size);

// The static vector sets 1..23: raw coordinate files loaded whole into
// vertex buffers 1..23 and drawn in layer order, each with its own pen,
// fill and minimum magnification.
class StaticVectorSets
{
public:
    static constexpr int kSetCount = 23;

    // Buffers 1..23 are filled by Load only: Draw relies on the index of
    // their parts that Load builds (rebuilt when a buffer was replaced).

    // For n = 1..23 reads magTH and Active of "StaticVector_<n>" from
    // `settingsFile`; an active set also takes magMax, nWidth, crColor,
    // crFill, IsPolygon and FileName, prints "n=<n>, section=StaticVector_<n>" and
    // loads vectorDataPath + FileName into sets[n - 1], printing
    // "CGenMapWnd::LoadData - <path> [<size> bytes]", or "CGenMapWnd::LoadData
    // - file bad - <path>" (set left empty) when it cannot be read. Inactive
    // sets are emptied. An empty settings file name loads nothing.
    void Load(const QString &settingsFile, const QString &vectorDataPath, VertexBuffer *sets);

    // Draws sets[0..22] (buffers 1..23) in order: pen crColor, width nWidth,
    // solid; sets with magTH above the view's mag, or a magMax above 0 and
    // below it, are skipped (a coarse and a detailed outline of the same
    // coast take turns). Line sets,
    // and polygon sets while `fillPolygons` is off (printing), are traced
    // as polylines; polygon sets are filled with crFill and outlined only
    // while `shadeActive` is off, and not drawn at all under relief. The
    // painter keeps the last pen; a fill leaves no brush. In the flat view
    // the polylines and polygons wholly outside the view are not traced.
    void Draw(const MapPaintContext &ctx, const VertexBuffer *sets, bool fillPolygons,
              bool shadeActive);

    // Vertices a Draw of `view` would trace or fill (of the sets its mag
    // shows; the flat view's parts outside it not counted), as a measure of
    // its work.
    long long VerticesToDraw(const MapView &view, const VertexBuffer *sets);

private:
    // The part index of buffer n, built again when `set` was replaced.
    PartIndex &IndexOf(int n, const VertexBuffer &set);
    // Parts of `set` (buffer n) that may show in the view, drawn with
    // `drawPart(pairs, count, units)`: on the globe, the parts not wholly on
    // the far side, with their vertices' unit vectors; units is null when flat.
    template <class Fn>
    void ForEachVisiblePart(const MapPaintContext &ctx, int n, const VertexBuffer &set,
                            Fn drawPart);

    std::array<StaticLayerRecord, kSetCount> m_records{};
    std::array<PartIndex, kSetCount> m_parts;
    std::vector<double> m_scratch;  // a part with the runs outside the view cut
};
