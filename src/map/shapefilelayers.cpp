#include "shapefilelayers.h"

#include "cinifile.h"
#include "drawprimitives.h"
#include "labelplacer.h"
#include "mappaintcontext.h"
#include "mapview.h"
#include "pairrenderer.h"
#include "polylinerenderer.h"
#include "rounding.h"

#include <QColor>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cstdio>

namespace {

// Shapes and the view are compared with this margin, in degrees.
constexpr double kBoxMargin = 0.1;

} // namespace

ShapefileLayerSettings ShapefileLayerSettings::Read(const CIniFile &ini, int n)
{
    const QString section = QStringLiteral("Esri_%1").arg(n);
    ShapefileLayerSettings s;
    s.magTH = ini.GetInt(section, QStringLiteral("magTH"), 0);
    s.nWidth = ini.GetInt(section, QStringLiteral("nWidth"), 0);
    s.nTxtField = ini.GetInt(section, QStringLiteral("nTxtField"), -1);
    s.rFontScale = ini.GetDouble(section, QStringLiteral("rFontScale"), 1.0);
    s.crColor = QRgb(ini.GetInt(section, QStringLiteral("crColor"), 0)) & 0xFFFFFFu;
    s.crFill = QRgb(ini.GetInt(section, QStringLiteral("crFill"), 0)) & 0xFFFFFFu;
    s.isPolygon = ini.GetBool(section, QStringLiteral("IsPolygon"), false);
    s.active = ini.GetBool(section, QStringLiteral("Active"), false);
    s.fileName = ini.GetString(section, QStringLiteral("FileName"), QStringLiteral("~~~"));
    return s;
}

void ShapefileLayers::Draw(const MapPaintContext &ctx, const QString &settingsFile,
                           bool fillPolygons, bool shadeActive)
{
    m_lastLabel.clear();
    m_pending.clear();
    if (settingsFile.isEmpty())
        return;
    CIniFile ini(settingsFile);
    ini.Load();
    QPainter &painter = ctx.painter;
    for (int n = 1; n <= kLayerCount; ++n) {
        const ShapefileLayerSettings layer = ShapefileLayerSettings::Read(ini, n);
        painter.setPen(QPen(QColor(layer.crColor), std::max(0, layer.nWidth), Qt::SolidLine));
        if (!layer.active) {
            m_slots[std::size_t(n - 1)] = Slot();  // frees what it held
            continue;
        }
        if (layer.magTH > ctx.view.Mag())
            continue;
        if (!layer.isPolygon || !fillPolygons) {
            DrawShapefile(ctx, n, layer, shadeActive);
        } else if (!shadeActive) {
            painter.setBrush(QColor(layer.crFill));
            DrawShapefile(ctx, n, layer, shadeActive);
            painter.setBrush(Qt::NoBrush);
        }
    }
}

void ShapefileLayers::DrawShapefile(const MapPaintContext &ctx, int n,
                                    const ShapefileLayerSettings &layer, bool shadeActive)
{
    const QByteArray name = layer.fileName.toLatin1();
    const ShapefileContents *contents = Contents(n, layer.fileName, layer.nTxtField);
    if (!contents) {
        std::printf("Unable to open:%s.shp\n", name.constData());
        return;
    }
    if (!contents->attributesOpen)
        std::printf("Unable to open:%s.dbf\n", name.constData());
    std::printf("Shapefile Type: %s   # of Shapes: %d\n\n",
                contents->typeName.toLatin1().constData(), contents->shapeCount);
    const auto &lo = contents->minBound;
    const auto &hi = contents->maxBound;
    std::printf("File Bounds: (%12.3f,%12.3f,%g,%g)\n         to  (%12.3f,%12.3f,%g,%g)\n", lo[0],
                lo[1], lo[2], lo[3], hi[0], hi[1], hi[2], hi[3]);
    if (contents->unreadable > 0)
        std::printf("CGenMapWnd::DrawShapefile - %d unreadable shapes in %s.shp\n",
                    contents->unreadable, name.constData());

    const MapView &view = ctx.view;
    QPainter &painter = ctx.painter;
    LabelStyle style;
    if (contents->attributesOpen && layer.nTxtField >= 0)
        style = LabelStyleFor(painter, view.Mag(), layer, shadeActive);
    const double viewWest = view.Left() - kBoxMargin;
    const double viewEast = view.Right() + kBoxMargin;
    const double viewSouth = view.Bottom() - kBoxMargin;
    const double viewNorth = view.Top() + kBoxMargin;
    PartIndex &parts = m_slots[std::size_t(n - 1)].parts;
    const int pairCount = int(contents->pairs.size());
    if (!parts.IsFor(contents->pairs.data(), pairCount))
        parts.Build(contents->pairs.data(), pairCount);
    double axis[3] = {0, 0, 0};
    if (!view.FlatWorld()) {
        parts.PrepareGlobe();
        view.ViewAxis(axis);
    }
    // Parts, and runs of their vertices, further than the pen's width from
    // the view are left out, as for the static sets.
    const PartIndex::Box box = PartIndex::ViewBox(view, std::max(0, layer.nWidth) + 2);
    std::vector<double> *scratch = DecimationStep(view.Mag()) == 1 ? &m_scratch : nullptr;
    for (const ShapeEntry &shape : contents->shapes) {
        // The globe shows more than the flat extent says; its far side is
        // left out by the projection instead.
        if (view.FlatWorld()
            && !(shape.minX - kBoxMargin < viewEast && viewWest < shape.maxX + kBoxMargin
                 && shape.minY - kBoxMargin < viewNorth && viewSouth < shape.maxY + kBoxMargin))
            continue;
        const auto drawPart = [&](const double *partPairs, int count, const double *units) {
            if (shape.type == kPolygonShapeType)
                FillPolygonPairs(painter, view, partPairs, count, units);
            else
                DrawPolylinePairs(painter, view, partPairs, count, units);
        };
        // Every part starts at its pen-up marker, so part by part draws
        // what the whole shape draws.
        const int begin = int(shape.begin);
        if (view.FlatWorld()) {
            parts.ForEachPartInRange(begin, begin + shape.count, box, scratch,
                                     [&](const double *partPairs, int count) {
                                         drawPart(partPairs, count, nullptr);
                                     });
        } else {
            parts.ForEachPartFacingIn(begin, begin + shape.count, axis, [&](int start, int count) {
                drawPart(contents->pairs.data() + start, count, parts.Units() + start / 2 * 3);
            });
        }
        if (style.on && !shape.label.isNull())
            DrawLabel(ctx, shape, style);
    }
}

ShapefileLayers::LabelStyle ShapefileLayers::LabelStyleFor(QPainter &painter, double mag,
                                                           const ShapefileLayerSettings &layer,
                                                           bool shadeActive)
{
    LabelStyle style;
    const int size = Trunc(mag * layer.rFontScale * 1.2);
    if (size * 1.1 < 6)
        return style;
    style.on = true;
    style.font = QFont(QStringLiteral("Arial"), size);
    style.offset = Trunc(0.5 * QFontMetrics(style.font, painter.device()).height());
    style.grayPen = layer.isPolygon;
    style.gray = shadeActive ? QColor(Qt::lightGray) : QColor(Qt::gray);
    return style;
}

void ShapefileLayers::DrawLabel(const MapPaintContext &ctx, const ShapeEntry &shape,
                                const LabelStyle &style)
{
    if (shape.label == m_lastLabel)
        return;
    int x, y;
    if (!ctx.view.GeoToScreen((shape.minX + shape.maxX) / 2, (shape.minY + shape.maxY) / 2, x, y))
        return;
    QPainter &painter = ctx.painter;
    if (ctx.labels && ctx.labels->Declutters()) {
        m_pending.push_back({shape.label, style.font, style.grayPen ? style.gray : painter.pen().color(),
                             x + style.offset, y + style.offset});
        m_lastLabel = shape.label;
        return;
    }
    const QPen pen = painter.pen();
    const QFont font = painter.font();
    if (style.grayPen)
        painter.setPen(style.gray);
    painter.setFont(style.font);
    DrawText(painter, shape.label, x + style.offset, y + style.offset);
    m_lastLabel = shape.label;
    painter.setPen(pen);
    painter.setFont(font);
}

void ShapefileLayers::DrawPendingLabels(QPainter &painter, LabelPlacer &placer)
{
    const QPen pen = painter.pen();
    const QFont font = painter.font();
    for (const PendingLabel &label : m_pending) {
        const QFontMetrics metrics(label.font, painter.device());
        if (!placer.Legible(metrics.height(), painter))
            continue;
        const QRect box(label.x, label.y - metrics.ascent(), metrics.horizontalAdvance(label.text),
                        metrics.ascent() + metrics.descent());
        if (!placer.TryPlace(box))
            continue;
        painter.setPen(label.colour);
        painter.setFont(label.font);
        DrawText(painter, label.text, label.x, label.y);
    }
    m_pending.clear();
    painter.setPen(pen);
    painter.setFont(font);
}

ShapefileLayers::Stamps ShapefileLayers::StampsOf(const QString &path)
{
    static const char *const kExtensions[6] = {".shp", ".SHP", ".shx", ".SHX", ".dbf", ".DBF"};
    Stamps stamps;
    for (std::size_t i = 0; i < stamps.size(); ++i) {
        const QFileInfo info(path + QLatin1String(kExtensions[i]));
        FileStamp &st = stamps[i];
        st.exists = info.exists();
        if (st.exists) {
            st.size = info.size();
            st.modified = info.lastModified();
        }
    }
    return stamps;
}

const ShapefileContents *ShapefileLayers::Contents(int n, const QString &path, int labelField)
{
    Slot &slot = m_slots[std::size_t(n - 1)];
    const QString absolutePath = QFileInfo(path).absoluteFilePath();
    const Stamps stamps = StampsOf(path);
    if (slot.valid && slot.absolutePath == absolutePath && slot.labelField == labelField
        && slot.stamps == stamps)
        return &slot.contents;
    slot = Slot();
    if (!ReadShapefile(path, labelField, slot.contents)) {
        slot = Slot();
        return nullptr;
    }
    slot.valid = true;
    slot.absolutePath = absolutePath;
    slot.labelField = labelField;
    slot.stamps = stamps;
    return &slot.contents;
}
