#pragma once

#include "kit/theme/BoxShadow.h"
#include "kit/theme/KitEnums.h"
#include "kit/theme/ThemeExtension.h"

#include <QColor>
#include <QList>

#include <array>

namespace kit {

// The colour tokens of the venue screens. One set exists, the dark one.
class LodanColors final : public ThemeExtension {
public:
    QColor background, backgroundRaised, backgroundRail, backgroundDeep;
    QColor surface, surfaceRaised, surfaceHover, surfaceSunken, surfaceSelected;
    QColor borderActive, border, borderStrong, divider;
    QColor textPrimary, textSecondary, textMuted;
    QColor accent, accentHover, onAccent, accentText, accentTint, accentBorder;
    QColor success, successText, successTint, successBorder;
    QColor warning, warningText, warningTint, warningBorder;
    QColor danger, dangerText, dangerTint, dangerBorder;
    QColor info, infoText, infoTint, infoBorder;
    QColor neutralTint, neutralText;
    QColor accentFaint, blueTint;
    QList<BoxShadow> shadowSmall, shadowLarge, shadowAccent;

    static const LodanColors& dark();

    // The 42 colour tokens in declaration order, for blending and comparing whole sets.
    static const std::array<QColor LodanColors::*, 42>& colorFields();

    std::unique_ptr<ThemeExtension> clone() const override;
    std::unique_ptr<ThemeExtension> lerp(const ThemeExtension* other, double t) const override;
    LodanColors lerpTo(const LodanColors& other, double t) const;

    bool operator==(const LodanColors& other) const;
};

// Colours a tone or message level picks from a set.
struct ToneColors {
    QColor text; // text and icon
    QColor background;
    QColor border;
    QColor strong;
};

ToneColors toneColors(const LodanColors& colors, LodanPillTone tone);
ToneColors toneColors(const LodanColors& colors, LodanMessageLevel level);

} // namespace kit
