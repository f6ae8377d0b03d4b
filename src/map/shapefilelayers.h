#pragma once

#include "partindex.h"
#include "shapefilereader.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QRgb>
#include <QString>

#include <array>
#include <vector>

class CIniFile;
class LabelPlacer;
class MapView;
class QPainter;
struct MapPaintContext;

// Drawing settings of one shapefile layer, section "Esri_<n>" of the
// settings file.
struct ShapefileLayerSettings
{
    int magTH = 0;                          // drawn only while mag >= magTH
    int nWidth = 0;                         // pen width in pixels
    int nTxtField = -1;                     // attribute column of the labels; < 0: none
    double rFontScale = 1.0;                // label size factor
    QRgb crColor = 0;                       // pen colour 0xRRGGBB
    QRgb crFill = 0;                        // fill colour 0xRRGGBB
    bool isPolygon = false;                 // IsPolygon: fill polygons
    bool active = false;                    // Active: draw the layer
    QString fileName = QStringLiteral("~~~");  // shapefile path without extension

    // The keys of "Esri_<n>" in `ini`; missing keys keep the defaults above.
    static ShapefileLayerSettings Read(const CIniFile &ini, int n);
};

// The shapefile layers "Esri_1".."Esri_23", drawn after the static vector
// sets. Their settings are read from the settings file at every paint, so
// edits show at the next repaint. What a shapefile holds is kept between
// paints while its settings (file name, label column) and its files (size
// and time of the .shp, .shx and .dbf) are unchanged; otherwise it is read
// again. The text of the last label drawn is remembered during one paint,
// so neighbouring shapes with the same label draw it once. With a label
// placer in the context the labels are kept back and drawn by
// DrawPendingLabels, after the texts that rank above them.
class ShapefileLayers
{
public:
    static constexpr int kLayerCount = 23;

    // Reads the sections from `settingsFile` (an empty name draws nothing)
    // and for n = 1..23 sets the pen (crColor, nWidth, solid); an active
    // layer with magTH <= mag is drawn with DrawShapefile: with the
    // painter's brush unless it is a polygon layer and `fillPolygons` is on,
    // in which case it is filled with crFill (and the brush cleared after)
    // only while `shadeActive` is off, and not drawn at all under relief.
    void Draw(const MapPaintContext &ctx, const QString &settingsFile, bool fillPolygons,
              bool shadeActive);

    // Text of the last shapefile label drawn (or kept back) in the current
    // paint.
    QString LastLabel() const { return m_lastLabel; }
    // Draws the labels the last Draw kept back, each where `placer` finds
    // room for it (left out otherwise, and when its font is too small to
    // read), and forgets them. Leaves the painter's pen and font as they
    // were.
    void DrawPendingLabels(QPainter &painter, LabelPlacer &placer);

private:
    // Draws the shapefile of layer n (1..23) with the painter's pen and
    // brush. Prints "Unable to open:<file>.shp" (and draws nothing) or
    // "Unable to open:<file>.dbf" (and draws no labels), then "Shapefile
    // Type: <type>   # of Shapes: <count>" and the "File Bounds" lines; and
    // "CGenMapWnd::DrawShapefile - <k> unreadable shapes in <file>.shp" when
    // some shapes are damaged. In the flat view only shapes whose box,
    // widened by 0.1 degree, overlaps the view widened likewise are drawn;
    // the globe view draws every part not wholly on its far side. Polygon
    // shapes (type 5) are filled per part, other types traced as polylines,
    // each followed by its label (font "Arial" of size Trunc(mag *
    // rFontScale * 1.2), drawn from size * 1.1 >= 6 on, gray or, under
    // relief, light gray on polygon layers).
    void DrawShapefile(const MapPaintContext &ctx, int n, const ShapefileLayerSettings &layer,
                       bool shadeActive);

    struct FileStamp
    {
        bool exists = false;
        qint64 size = 0;
        QDateTime modified;
        bool operator==(const FileStamp &o) const
        {
            return exists == o.exists && size == o.size && modified == o.modified;
        }
    };
    using Stamps = std::array<FileStamp, 6>;

    struct Slot
    {
        bool valid = false;
        QString absolutePath;
        int labelField = -1;
        Stamps stamps{};
        ShapefileContents contents;
        PartIndex parts;   // of contents.pairs: the globe's culling and unit vectors
    };

    // The label font and pen of one layer for this paint.
    struct LabelStyle
    {
        bool on = false;       // the size is large enough to be drawn
        QFont font;
        int offset = 0;        // Trunc(0.5 * font height), pixels right and down
        bool grayPen = false;  // polygon layer: gray (light gray under relief)
        QColor gray;
    };

    static Stamps StampsOf(const QString &path);
    // The contents of layer n's shapefile, read again when needed; nullptr
    // when it cannot be opened.
    const ShapefileContents *Contents(int n, const QString &path, int labelField);
    static LabelStyle LabelStyleFor(QPainter &painter, double mag,
                                    const ShapefileLayerSettings &layer, bool shadeActive);
    void DrawLabel(const MapPaintContext &ctx, const ShapeEntry &shape, const LabelStyle &style);
    // A label kept back for DrawPendingLabels: its text's baseline starts at
    // (x, y).
    struct PendingLabel
    {
        QString text;
        QFont font;
        QColor colour;
        int x = 0;
        int y = 0;
    };

    std::array<Slot, kLayerCount> m_slots;
    QString m_lastLabel;
    std::vector<PendingLabel> m_pending;
    std::vector<double> m_scratch;  // a part with the runs outside the view cut
};
