#include "windowplacement.h"

#include "cinifile.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

namespace {

const QString kSection = QStringLiteral("Initze");
const QString kWidth = QStringLiteral("BrowserWidth");
const QString kHeight = QStringLiteral("BrowserHeight");
constexpr int kSmallestSide = 200;

bool isCandidate(const QWidget *w, const QWidget *except)
{
    return w && w != except && w->isWindow() && w->isVisible()
           && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog);
}

} // namespace

QRect centredWindowGeometry(const QSize &size, const QRect &anchor, const QRect &available)
{
    const QSize fitted = size.boundedTo(available.size());
    QRect geometry(QPoint(0, 0), fitted);
    geometry.moveCenter(anchor.isEmpty() ? available.center() : anchor.center());
    geometry.moveLeft(std::clamp(geometry.left(), available.left(), available.right() - fitted.width() + 1));
    geometry.moveTop(std::clamp(geometry.top(), available.top(), available.bottom() - fitted.height() + 1));
    return geometry;
}

QSize rememberedBrowserSize(const QString &settingsFile)
{
    CIniFile ini(settingsFile);
    ini.Load();
    const QSize size(ini.GetInt(kSection, kWidth, 0), ini.GetInt(kSection, kHeight, 0));
    return size.width() >= kSmallestSide && size.height() >= kSmallestSide ? size : kDefaultBrowserSize;
}

bool rememberBrowserSize(const QString &settingsFile, const QSize &size)
{
    CIniFile ini(settingsFile);
    ini.Load();
    ini.SetInt(kSection, kWidth, size.width());
    ini.SetInt(kSection, kHeight, size.height());
    return ini.Save();
}

QWidget *mainWindowFor(const QWidget *except)
{
    QWidget *active = QApplication::activeWindow();
    if (isCandidate(active, except))
        return active;
    QWidget *largest = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!isCandidate(w, except))
            continue;
        const auto area = [](const QWidget *x) { return qint64(x->width()) * x->height(); };
        if (!largest || area(w) > area(largest))
            largest = w;
    }
    return largest;
}
