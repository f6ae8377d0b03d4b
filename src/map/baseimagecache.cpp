/*
 * Keeps one rendered base picture with the state it was drawn for, and runs the drawing callback
 * again only when state, image size or format differ. The reference handed out is to the member
 * image, which the next redraw or clear() replaces.
 */
#include "baseimagecache.h"

#include <QPainter>

// A state that is not cacheable is unequal even to itself, so it can never match a kept picture.
bool MapBaseState::operator==(const MapBaseState &o) const
{
    const MapViewState &a = view;
    const MapViewState &b = o.view;
    return a.flatWorld == b.flatWorld && a.top == b.top && a.bottom == b.bottom && a.left == b.left
           && a.right == b.right && a.convX == b.convX && a.convY == b.convY && a.mag == b.mag && a.mag2 == b.mag2
           && a.centerLon == b.centerLon && a.centerLat == b.centerLat && size == o.size && viewSize == o.viewSize
           && devicePixelRatio == o.devicePixelRatio && switches == o.switches && generation == o.generation
           && labelKey == o.labelKey
           && cacheable && o.cacheable;
}

const QImage &BaseImageCache::base(const MapBaseState &state, const QImage &blank,
                                   const std::function<void(QPainter &)> &drawBase)
{
    if (m_valid && m_state == state && m_image.size() == blank.size() && m_image.format() == blank.format())
        return m_image;
    m_image = blank.copy();
    m_image.setDevicePixelRatio(blank.devicePixelRatio());
    {
        // The inner scope ends the painter before the image is handed out.
        QPainter painter(&m_image);
        drawBase(painter);
    }
    ++m_renders;
    m_state = state;
    m_valid = state.cacheable;
    return m_image;
}

void BaseImageCache::clear()
{
    m_valid = false;
    m_image = QImage();
}
