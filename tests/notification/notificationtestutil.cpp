#include "notificationtestutil.h"

#include "formlayout.h"

Worksheet resultOf(const QStringList &icaos, const QString &totalTime)
{
    Worksheet sheet;
    const int n = int(icaos.size());
    for (int r = 0; r < n; ++r)
        sheet.setText(r, 0, icaos[r]);
    if (n > 0) {
        sheet.setText(n, 0, QStringLiteral("----"));
        sheet.setText(n + 1, 3, QStringLiteral("412"));
        sheet.setText(n + 1, 8, totalTime);
        sheet.setTotalsRow(n + 1);
    }
    return sheet;
}

QRect inkBounds(const QImage &image, QRgb background)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int left = rgb.width(), top = rgb.height(), right = -1, bottom = -1;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            if ((line[x] & 0xFFFFFF) != (background & 0xFFFFFF)) {
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

QImage whiteForm()
{
    QImage image(FormLayout::kPictureSize, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    return image;
}
