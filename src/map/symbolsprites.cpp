#include "symbolsprites.h"

#include "paintablearea.h"

#include <QPainter>
#include <QPen>

namespace {

// More sprites than this means the pens or sizes keep changing: start again.
constexpr std::size_t kMaxSprites = 256;

} // namespace

bool SymbolSprites::Suits(const QPainter &painter)
{
    return PaintsOntoImage(painter) && !painter.testRenderHint(QPainter::Antialiasing)
           && painter.brush().style() == Qt::NoBrush;
}

void SymbolSprites::Draw(QPainter &painter, int shape, int size, int reach, int x, int y,
                         const std::function<void(QPainter &, int, int)> &draw)
{
    if (reach < 0 || reach > kMaxReach || !Suits(painter) || painter.pen().color().alpha() != 255) {
        draw(painter, x, y);
        return;
    }
    const QPen &pen = painter.pen();
    const Key key{shape, size, reach, pen.color().rgba(), pen.width(), int(pen.style())};
    auto found = m_sprites.find(key);
    if (found == m_sprites.end()) {
        if (m_sprites.size() >= kMaxSprites)
            m_sprites.clear();
        QImage sprite(2 * reach + 1, 2 * reach + 1, QImage::Format_ARGB32_Premultiplied);
        sprite.fill(Qt::transparent);
        {
            QPainter p(&sprite);
            p.setPen(pen);
            draw(p, reach, reach);
        }
        found = m_sprites.emplace(key, std::move(sprite)).first;
    }
    painter.drawImage(x - reach, y - reach, found->second);
}
