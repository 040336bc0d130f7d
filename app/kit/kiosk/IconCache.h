#pragma once

#include "kit/kiosk/IconName.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QString>

#include <memory>

class QSvgRenderer;

namespace kit {

// What an SVG may inherit from its surroundings; part of a drawing's key.
struct SvgTheme {
    QColor currentColor = Qt::black;
    qreal fontSize = 14;
    qreal xHeight = 7;
};

// Decoded SVG drawings, one per key however often and in whatever colour they are drawn.
class SvgIconCache {
public:
    static SvgIconCache& instance();

    // The drawing of an asset in a package; null when the asset is missing or not a valid SVG.
    std::shared_ptr<QSvgRenderer> drawing(
        const QString& assetPath, const QString& package, const SvgTheme& theme = {});
    int decodeCount() const { return m_decodes; }

private:
    QHash<QString, std::shared_ptr<QSvgRenderer>> m_drawings;
    int m_decodes = 0;
};

// The icon drawn as a square of `size` logical pixels, fitted and centred, every painted pixel in
// `color` (source-in), for a device pixel ratio. Drawn once per icon, pixel size, colour and ratio and
// kept (within a few megabytes), since icons are painted on every frame of a list.
QImage renderIcon(LodanIconName icon, qreal size, const QColor& color, qreal devicePixelRatio = 1);

// How often renderIcon has drawn from the SVG rather than from its kept images.
int iconRenderCount();

} // namespace kit
