#include "staticvectorsets.h"

#include "cinifile.h"
#include "mappaintcontext.h"
#include "mapview.h"
#include "pairrenderer.h"
#include "polylinerenderer.h"
#include "vertexbuffer.h"

#include <QColor>
#include <QFile>
#include <QPainter>
#include <QPen>
#include <QtEndian>

#include <algorithm>
#include <climits>
#include <cstdio>

bool LoadVectorFile(const QString &path, VertexBuffer &buffer, qint64 &size)
{
    buffer = VertexBuffer();
    size = 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    size = file.size();
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    // Whole pairs only: 16 bytes each.
    const qint64 pairs = std::min<qint64>(bytes.size() / 16, INT_MAX / 2);
    buffer = VertexBuffer(int(pairs * 2));
    const char *p = bytes.constData();
    for (qint64 i = 0; i < pairs; ++i, p += 16)
        buffer.AddPair(qFromLittleEndian<double>(p), qFromLittleEndian<double>(p + 8));
    return true;
}

void StaticVectorSets::Load(const QString &settingsFile, const QString &vectorDataPath,
                            VertexBuffer *sets)
{
    for (int n = 1; n <= kSetCount; ++n)
        sets[n - 1] = VertexBuffer();
    const auto index = [&] {
        for (int n = 1; n <= kSetCount; ++n)
            m_parts[std::size_t(n - 1)].Build(sets[n - 1].Data(), sets[n - 1].Count());
    };
    if (settingsFile.isEmpty()) {
        index();
        return;
    }
    CIniFile ini(settingsFile);
    ini.Load();
    for (int n = 1; n <= kSetCount; ++n) {
        const QString section = QStringLiteral("StaticVector_%1").arg(n);
        StaticLayerRecord &r = m_records[std::size_t(n - 1)];
        r.magTH = ini.GetInt(section, QStringLiteral("magTH"), 0);
        if (!ini.GetBool(section, QStringLiteral("Active"), false))
            continue;
        r.magMax = ini.GetInt(section, QStringLiteral("magMax"), 0);
        r.nWidth = ini.GetInt(section, QStringLiteral("nWidth"), 0);
        r.crColor = QRgb(ini.GetInt(section, QStringLiteral("crColor"), 0)) & 0xFFFFFFu;
        r.crFill = QRgb(ini.GetInt(section, QStringLiteral("crFill"), 0)) & 0xFFFFFFu;
        r.isPolygon = ini.GetBool(section, QStringLiteral("IsPolygon"), false);
        r.fileName = ini.GetString(section, QStringLiteral("FileName"), QStringLiteral(" "));
        const QString path = vectorDataPath + r.fileName;
        const QByteArray path8 = path.toLatin1();
        std::printf("n=%d, section=%s\n", n, section.toLatin1().constData());
        qint64 size = 0;
        if (LoadVectorFile(path, sets[n - 1], size))
            std::printf("CGenMapWnd::LoadData - %s [%lld bytes]\n", path8.constData(),
                        static_cast<long long>(size));
        else
            std::printf("CGenMapWnd::LoadData - file bad - %s\n", path8.constData());
    }
    index();
}

PartIndex &StaticVectorSets::IndexOf(int n, const VertexBuffer &set)
{
    PartIndex &index = m_parts[std::size_t(n - 1)];
    if (!index.IsFor(set.Data(), set.Count()))
        index.Build(set.Data(), set.Count());
    return index;
}

template <class Fn>
void StaticVectorSets::ForEachVisiblePart(const MapPaintContext &ctx, int n,
                                          const VertexBuffer &set, Fn drawPart)
{
    const double *pairs = set.Data();
    const MapView &view = ctx.view;
    PartIndex &index = IndexOf(n, set);
    if (!view.FlatWorld()) {
        index.PrepareGlobe();
        double axis[3];
        view.ViewAxis(axis);
        const double *units = index.Units();
        index.ForEachPartFacing(axis, [&](int start, int count) {
            drawPart(pairs + start, count, units + start / 2 * 3);
        });
        return;
    }
    // Anything within the pen's width (and a pixel of rounding) of the
    // drawing area may touch it. Decimation counts every vertex, so runs
    // are left out only where there is none.
    const double margin = std::max(0, m_records[std::size_t(n - 1)].nWidth) + 2;
    std::vector<double> *scratch = DecimationStep(view.Mag()) == 1 ? &m_scratch : nullptr;
    index.ForEachPartIn(PartIndex::ViewBox(view, margin), scratch,
                        [&](const double *partPairs, int count) { drawPart(partPairs, count, nullptr); });
}

long long StaticVectorSets::VerticesToDraw(const MapView &view, const VertexBuffer *sets)
{
    long long doubles = 0;
    for (int n = 1; n <= kSetCount; ++n) {
        if (!m_records[std::size_t(n - 1)].ShownAt(view.Mag()))
            continue;
        const PartIndex &index = IndexOf(n, sets[n - 1]);
        doubles += view.FlatWorld() ? index.CountIn(PartIndex::ViewBox(view, 0)) : index.Count();
    }
    return doubles / 2;
}

void StaticVectorSets::Draw(const MapPaintContext &ctx, const VertexBuffer *sets,
                            bool fillPolygons, bool shadeActive)
{
    QPainter &painter = ctx.painter;
    for (int n = 1; n <= kSetCount; ++n) {
        const StaticLayerRecord &r = m_records[std::size_t(n - 1)];
        painter.setPen(QPen(QColor(r.crColor), std::max(0, r.nWidth), Qt::SolidLine));
        if (!r.ShownAt(ctx.view.Mag()))
            continue;
        const VertexBuffer &set = sets[n - 1];
        if (!r.isPolygon || !fillPolygons) {
            ForEachVisiblePart(ctx, n, set, [&](const double *pairs, int count, const double *units) {
                DrawPolylinePairs(painter, ctx.view, pairs, count, units);
            });
        } else if (!shadeActive) {
            painter.setBrush(QColor(r.crFill));
            ForEachVisiblePart(ctx, n, set, [&](const double *pairs, int count, const double *units) {
                FillPolygonPairs(painter, ctx.view, pairs, count, units);
            });
            painter.setBrush(Qt::NoBrush);
        }
    }
}
