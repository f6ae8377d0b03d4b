#include "printloadingsheet.h"

#include "drawprimitives.h"
#include "envelopepanel.h"
#include "massbalancegadget.h"
#include "rounding.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

void printLoadingSheet(QPainter &painter, MassBalanceGadget &sheet)
{
    const int w = painter.window().width();
    sheet.envelopePanel()->drawEnvelope(painter);

    painter.save();
    QFont courier(QStringLiteral("Courier"), 9);
    courier.setStyleHint(QFont::TypeWriter);
    painter.setFont(courier);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    const int lineSpacing = painter.fontMetrics().lineSpacing();
    const int x[3] = {Trunc(w * 0.25), Trunc(w * 0.5), Trunc(w * 0.75)};

    int y = 0;
    const std::optional<int> units = sheet.units();
    if (units && (*units == 0 || *units == 1)) {
        y = lineSpacing;
        DrawText(painter, QStringLiteral("ITEM"), x[0], y);
        DrawText(painter, *units == 0 ? QStringLiteral("ARM mm") : QStringLiteral("ARM inches"), x[1], y);
        DrawText(painter, *units == 0 ? QStringLiteral("WEIGHT kg") : QStringLiteral("WEIGHT lbs"), x[2], y);
    }
    for (int i = 0; i < sheet.stationCount(); ++i) {
        y += lineSpacing;
        DrawText(painter, sheet.stationName(i), x[0], y);
        DrawText(painter, sheet.stationArm(i), x[1], y);
        if (sheet.weightOverMaximum(i))
            painter.setPen(QPen(Qt::red, 1, Qt::SolidLine));
        DrawText(painter, sheet.stationWeight(i), x[2], y);
        painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    }
    painter.restore();
}
