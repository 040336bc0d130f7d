#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kit {

struct FontFeature {
    QString tag;
    int value = 1;
    bool operator==(const FontFeature&) const = default;
};

// A text style in logical pixels. Unset fields inherit from the style it is merged onto.
struct TextStyle {
    QStringList families;
    std::optional<qreal> size;
    std::optional<int> weight; // 100 .. 900
    std::optional<qreal> height; // line height as a multiple of the size
    std::optional<qreal> letterSpacing;
    std::optional<QColor> color;
    QList<FontFeature> features;

    // This style with every field that `over` sets taken from `over`.
    TextStyle merged(const TextStyle& over) const;
    TextStyle withColor(const QColor& c) const;
    TextStyle withWeight(int w) const;
    TextStyle withSize(qreal s) const;
    TextStyle withHeight(qreal h) const;

    QFont font() const;
    // Distance between baselines of consecutive lines; the font's own line spacing without a height.
    qreal lineHeight() const;

    bool operator==(const TextStyle&) const = default;
};

// Money, counts and times: the features become exactly "tnum" = 1. The bundled families already
// draw their digits at one advance width, so the font itself needs no switch.
TextStyle withTabularFigures(TextStyle style);

// The fifteen text roles of a theme, largest display role first.
enum class TextRole {
    displayLarge,
    displayMedium,
    displaySmall,
    headlineLarge,
    headlineMedium,
    headlineSmall,
    titleLarge,
    titleMedium,
    titleSmall,
    bodyLarge,
    bodyMedium,
    bodySmall,
    labelLarge,
    labelMedium,
    labelSmall,
};
inline constexpr int kTextRoleCount = 15;

// Qt 6.4 sizes fonts in whole pixels or in points; points at the logical 96 dpi keep half pixels.
qreal pointsForPixels(qreal px);

} // namespace kit
