#include "pagedprint.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>

#include <memory>

namespace {

constexpr double kTwoCentimetresInInches = 0.7874015748031495;

} // namespace

int printDocumentPages(const QTextDocument &document, QPrinter &printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return 0;

    const int margin = int(printer.logicalDpiY() * kTwoCentimetresInInches);
    // From (margin, margin) to one pixel before the far margins.
    const QRect body(QPoint(margin, margin), QPoint(printer.width() - margin - 1, printer.height() - margin - 1));

    std::unique_ptr<QTextDocument> pages(document.clone(document.parent()));
    pages->documentLayout()->setPaintDevice(&printer);
    pages->setDefaultFont(QFont());
    pages->setPageSize(QSizeF(body.width(), body.height()));

    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    context.palette.setColor(QPalette::Link, Qt::blue);

    const int count = qMax(1, pages->pageCount());
    for (int page = 0; page < count; ++page) {
        if (page > 0)
            printer.newPage();
        const qreal top = qreal(page) * body.height();
        painter.save();
        painter.translate(body.left(), body.top() - top);
        context.clip = QRectF(0, top, body.width(), body.height());
        painter.setClipRect(context.clip);
        pages->documentLayout()->draw(&painter, context);
        painter.restore();

        const QString number = QString::number(page + 1);
        const QFontMetrics metrics = painter.fontMetrics();
        painter.drawText(body.right() - metrics.horizontalAdvance(number), body.bottom() + metrics.ascent() + 5,
                         number);
    }
    painter.end();
    return count;
}
