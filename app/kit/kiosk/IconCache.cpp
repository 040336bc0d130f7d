/*
 * Turns icon names into tinted images through two layers of memory. renderIcon looks for a
 * finished image first; on a miss drawIcon takes the parsed drawing from SvgIconCache, paints and
 * recolours it, and the result is kept. Parsed drawings stay for the life of the process, while
 * images are evicted once their total cost passes the limit. Both tables are shared static state
 * without a lock, so calls belong on one thread.
 */
#include "kit/kiosk/IconCache.h"

#include <QCache>
#include <QPainter>
#include <QSvgRenderer>

namespace kit {

SvgIconCache& SvgIconCache::instance()
{
    static SvgIconCache cache;
    return cache;
}

std::shared_ptr<QSvgRenderer> SvgIconCache::drawing(
    const QString& assetPath, const QString& package, const SvgTheme& theme)
{
    const QString key = assetPath + QLatin1Char('|') + package + QLatin1Char('|') + theme.currentColor.name()
        + QLatin1Char('|') + QString::number(theme.fontSize) + QLatin1Char('|')
        + QString::number(theme.xHeight);
    if (auto it = m_drawings.constFind(key); it != m_drawings.constEnd())
        return it.value();
    const QString resource = QStringLiteral(":/packages/") + package + QLatin1Char('/') + assetPath;
    auto renderer = std::make_shared<QSvgRenderer>(resource);
    // Failed loads count too, but once per key, because the null result is stored as well.
    ++m_decodes;
    if (!renderer->isValid())
        renderer.reset();
    // A missing asset is remembered too, so it is not looked for on every paint.
    m_drawings.insert(key, renderer);
    return renderer;
}

namespace {

struct IconKey {
    LodanIconName icon;
    int pixels;
    QRgb color;
    qreal devicePixelRatio;
    bool operator==(const IconKey&) const = default;
};

size_t qHash(const IconKey& key, size_t seed = 0)
{
    return qHashMulti(seed, int(key.icon), key.pixels, key.color, key.devicePixelRatio);
}

// Cost in kilobytes of image data: 8 MB hold thousands of list-sized icons.
QCache<IconKey, QImage>& keptIcons()
{
    static QCache<IconKey, QImage> cache(8 * 1024);
    return cache;
}

int g_iconRenders = 0;

QImage drawIcon(LodanIconName icon, int px, const QColor& color, qreal dpr)
{
    ++g_iconRenders;
    QImage image(px, px, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const auto drawing = SvgIconCache::instance().drawing(iconAssetPath(icon), QLatin1String(kIconPackage));
    if (!drawing)
        return image;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QSizeF box = drawing->viewBoxF().size();
    if (box.isEmpty())
        box = QSizeF(drawing->defaultSize());
    box.scale(px, px, Qt::KeepAspectRatio);
    const QRectF target((px - box.width()) / 2, (px - box.height()) / 2, box.width(), box.height());
    drawing->render(&p, target);
    // SourceIn keeps the alpha already painted and replaces the colour, so the SVG's own colours
    // do not show.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(image.rect(), color);
    p.end();
    // Set only after painting: with the ratio in place earlier, the painter would work in logical
    // units and `target`, which is in device pixels, would come out `dpr` times too large.
    image.setDevicePixelRatio(dpr);
    return image;
}

} // namespace

QImage renderIcon(LodanIconName icon, qreal size, const QColor& color, qreal dpr)
{
    const int px = qMax(1, qRound(size * dpr));
    // The ratio is part of the key because size 20 at ratio 2 and size 40 at ratio 1 both give 40
    // pixels, yet the images differ in logical size.
    const IconKey key { icon, px, color.rgba(), dpr };
    if (const QImage* kept = keptIcons().object(key))
        return *kept;
    QImage image = drawIcon(icon, px, color, dpr);
    // The cache owns the copy and may delete it at once if it costs more than the whole limit, so
    // the local image is returned. A 33-pixel icon takes 4356 bytes and costs 4; the minimum of 1
    // keeps tiny icons from counting as free.
    keptIcons().insert(key, new QImage(image), qMax<qsizetype>(1, image.sizeInBytes() / 1024));
    return image;
}

int iconRenderCount()
{
    return g_iconRenders;
}

} // namespace kit
