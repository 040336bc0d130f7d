#pragma once

#include "kit/theme/ThemeExtension.h"

#include <QColor>
#include <QList>
#include <QPointF>

#include <array>
#include <utility>

namespace kit {

// A linear gradient in box-relative coordinates ((0, 0) top-left, (1, 1) bottom-right), clamped.
struct KitGradient {
    QPointF begin { 0, 0 };
    QPointF end { 1, 1 };
    QList<QColor> stops;
    bool operator==(const KitGradient&) const = default;
};

// The colour tokens of the kiosk and station screens: dark, light and the venue set.
class ZelmorColors final : public ThemeExtension {
public:
    QColor background, surface, text, textSecondary, accent, onAccent, accentText, alert, caution, danger,
        border, borderSubtle, field;
    KitGradient backgroundGradient;
    QColor accentAlt, hueBlue, hueGreen, hueTeal, hueGrey, hueRed, hueAmber, hueViolet, hueAmberAlt,
        hueBlueAlt;
    QList<std::pair<QColor, QColor>> surfaceGradients;
    QList<QColor> palette;
    QColor statusGreen, statusAmber, statusRed, statusGrey, statusBlue, statusViolet, statusDone, white;

    static const ZelmorColors& dark();
    static const ZelmorColors& light();
    // The venue palette in the first thirteen fields, the dark set for the rest.
    static const ZelmorColors& venue();

    // The first thirteen fields, the ones a copy with a new palette replaces.
    struct Palette {
        QColor background, surface, text, textSecondary, accent, onAccent, accentText, alert, caution, danger,
            border, borderSubtle, field;
    };
    ZelmorColors withPalette(const Palette& palette) const;

    std::unique_ptr<ThemeExtension> clone() const override;
    // Kiosk colours do not blend: they switch to the target at the midpoint.
    std::unique_ptr<ThemeExtension> lerp(const ThemeExtension* other, double t) const override;

    bool operator==(const ZelmorColors& other) const;
};

} // namespace kit
