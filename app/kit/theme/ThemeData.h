/*
 * Describes a whole theme as plain values: general colours and text styles, one style struct per
 * kind of control, and a list of extension token sets. Values that vary with a control's state sit
 * in StateColor and StateBorder, whose resolve turns a set of state flags into one colour or
 * border. An optional style that is unset means the theme has nothing to say about that control,
 * and the generated style sheet then leaves its rules out. The theme shares ownership of its
 * extensions, and callers look them up by type.
 */
#pragma once

#include "kit/theme/TextStyle.h"
#include "kit/theme/ThemeExtension.h"

#include <QColor>
#include <QFlags>
#include <QMarginsF>
#include <QSizeF>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace kit {

enum class Brightness { light, dark };

// One bit per state, so states combine: hovered and focused together are 1 | 2 = 3. A new state
// needs the next free power of two and a place in the order of both resolve methods.
enum class WidgetState { none = 0, hovered = 1, focused = 2, pressed = 4, selected = 8, disabled = 16 };
Q_DECLARE_FLAGS(WidgetStates, WidgetState)
Q_DECLARE_OPERATORS_FOR_FLAGS(WidgetStates)

// A colour that depends on the control's state: disabled wins, then selected, pressed, hovered, focused.
struct StateColor {
    // Not explicit, so a plain QColor can be given wherever a StateColor is expected and then
    // holds in every state.
    StateColor(QColor base = {}, std::optional<QColor> disabled = {}, std::optional<QColor> selected = {},
        std::optional<QColor> pressed = {}, std::optional<QColor> hovered = {},
        std::optional<QColor> focused = {})
        : base(base)
        , disabled(disabled)
        , selected(selected)
        , pressed(pressed)
        , hovered(hovered)
        , focused(focused)
    {
    }
    // Needed beside the QColor constructor: going from Qt::GlobalColor to QColor to StateColor
    // would take two user-defined conversions, and C++ applies only one implicitly.
    StateColor(Qt::GlobalColor c)
        : base(c)
    {
    }
    QColor base;
    // Unset differs from transparent: an unset state falls through to the next weaker one, while a
    // transparent colour counts as set and is returned.
    std::optional<QColor> disabled, selected, pressed, hovered, focused;
    QColor resolve(WidgetStates states) const;
    bool operator==(const StateColor&) const = default;
};

struct BorderSide {
    qreal width = 0; // 0: no border
    QColor color;
    bool operator==(const BorderSide&) const = default;
};

// Works like StateColor but has no pressed entry. A control that is pressed and hovered therefore
// gets the hovered border, or the base one if hovered is unset too.
struct StateBorder {
    StateBorder(BorderSide base = {}, std::optional<BorderSide> disabled = {},
        std::optional<BorderSide> selected = {}, std::optional<BorderSide> hovered = {},
        std::optional<BorderSide> focused = {})
        : base(base)
        , disabled(disabled)
        , selected(selected)
        , hovered(hovered)
        , focused(focused)
    {
    }
    // Returned when no active state has an override. The style sheet also takes the border width
    // from here for the states of a button.
    BorderSide base;
    std::optional<BorderSide> disabled, selected, hovered, focused;
    BorderSide resolve(WidgetStates states) const;
    bool operator==(const StateBorder&) const = default;
};

struct ColorScheme {
    Brightness brightness = Brightness::dark;
    QColor primary, onPrimary, secondary, onSecondary, error, onError;
    QColor background, onBackground, surface, onSurface, surfaceVariant, onSurfaceVariant;
    QColor surfaceContainerLow, surfaceContainer, surfaceContainerHigh, surfaceContainerHighest;
    QColor outline, outlineVariant, surfaceTint, inverseSurface, onInverseSurface, shadow;
};

inline constexpr qreal kInfinite = 1e9;

struct ButtonStyle {
    TextStyle label;
    StateColor background;
    StateColor foreground;
    std::optional<StateColor> icon; // the foreground when unset
    // The transparent base means no tint at rest. buttonBackground mixes this into the background
    // and ignores it while the control is disabled.
    StateColor overlay = StateColor(Qt::transparent); // pressed / hovered / focused tints over the background
    StateBorder border;
    qreal radius = 0;
    qreal elevation = 0;
    QColor shadowColor = Qt::transparent;
    QMarginsF padding;
    std::optional<QSizeF> minimumSize; // width kInfinite: stretches to the available width
    // Takes precedence over minimumSize in the style sheet when both are set.
    std::optional<QSizeF> fixedSize;
    // Compares member by member, so a member added here needs an equality operator of its own
    // type, or this one is deleted.
    bool operator==(const ButtonStyle&) const = default;
};

struct SegmentStyle {
    TextStyle label;
    StateColor background, foreground;
    StateBorder border;
    QSizeF minimumSize;
    qreal radius = 0;
};

struct FieldDecoration {
    bool floatingLabel = true;
    QColor fill;
    QMarginsF contentPadding;
    qreal minHeight = 0;
    qreal radius = 0;
    qreal gapPadding = 0;
    BorderSide enabledBorder, focusedBorder, errorBorder, focusedErrorBorder, disabledBorder;
    TextStyle label, floatingLabel13, hint, error;
};

struct CardStyle {
    QColor color;
    QColor shadowColor = Qt::transparent;
    qreal elevation = 0;
    qreal margin = 4;
    qreal radius = 12;
    BorderSide border;
};

struct DialogStyle {
    QColor background;
    qreal elevation = 0;
    QColor shadowColor;
    QColor surfaceTint = Qt::transparent;
    qreal radius = 0;
    BorderSide border;
    TextStyle title, content;
};

struct MenuStyle {
    QColor background;
    qreal radius = 0;
    BorderSide border;
    QMarginsF padding;
    qreal elevation = 0;
    QColor shadowColor;
    QColor surfaceTint = Qt::transparent;
    TextStyle text;
};

struct TopBarStyle {
    QColor background, foreground;
    qreal elevation = 0;
    QColor surfaceTint = Qt::transparent;
    BorderSide bottomRule;
    TextStyle title;
};

struct ChipStyle {
    QColor background, secondarySelected, selected, disabled, foreground;
    qreal labelPadding = 0;
    BorderSide border;
    TextStyle label, secondaryLabel;
};

struct TableStyle {
    QColor headingBackground;
    TextStyle headingText, dataText;
    QColor hoveredRow;
    qreal dividerThickness = 1;
};

struct TabStyle {
    QColor indicator, divider, selectedLabel, unselectedLabel;
    TextStyle label;
};

struct TooltipStyle {
    QColor background;
    BorderSide border;
    qreal radius = 0;
    TextStyle text;
    int waitMs = 0; // delay before the tip shows
};

struct SnackBarStyle {
    bool floating = false;
    QColor background, actionText;
    TextStyle content;
    qreal radius = 0;
    BorderSide border;
};

struct ToggleStyle {
    StateColor thumb, track, trackOutline; // switches
    StateColor checkFill;
    QColor checkMark;
    BorderSide checkBorder;
    StateColor radio;
};

struct ThemeData {
    QString name;
    Brightness brightness = Brightness::dark;
    QColor scaffoldBackground;
    ColorScheme colorScheme;
    QStringList fontFamilies;
    // Indexed by the numeric value of TextRole, so the order of the entries has to follow the
    // enum.
    std::array<TextStyle, kTextRoleCount> textTheme;
    std::array<TextStyle, kTextRoleCount> primaryTextTheme;

    TopBarStyle topBar;
    CardStyle card;
    // The four button kinds; the secondary style serves the bordered and the raised kind.
    std::optional<ButtonStyle> filledButton, secondaryButton, flatButton, iconButton;
    std::optional<SegmentStyle> segmented;
    FieldDecoration field;
    std::optional<DialogStyle> dialog;
    std::optional<MenuStyle> popupMenu, dropdownMenu;
    std::optional<ChipStyle> chip;
    std::optional<TableStyle> table;
    std::optional<TabStyle> tabs;
    std::optional<TooltipStyle> tooltip;
    std::optional<SnackBarStyle> snackBar;
    std::optional<ToggleStyle> toggles;
    QColor dividerColor;
    qreal dividerThickness = 1;
    std::optional<QColor> scrollbarThumb;
    QColor progressColor, progressTrack;
    qreal linearProgressHeight = 4;
    QColor listTileIcon, listTileText;
    std::optional<QColor> iconColor;
    // General colours the style sheet and palette draw from.
    QColor canvas, hoverColor, highlightColor, focusColor, splashColor, shadowColor;
    bool shrinkWrapTapTargets = false;

    // The extensions are const and shared: copying a theme copies the pointers, not the token
    // sets. Entries must not be null, because lerpExtensions dereferences each one.
    std::vector<std::shared_ptr<const ThemeExtension>> extensions;

    // Returns a reference into this theme, valid only as long as the theme lives. The index is not
    // checked, so the role must lie below kTextRoleCount.
    const TextStyle& text(TextRole role) const { return textTheme[size_t(role)]; }

    // Returns the first extension that is a T or derives from it, or null if there is none. The
    // theme keeps ownership, so the pointer must not outlive it. The match is looser than in
    // lerpExtensions, which wants the identical type.
    template<class T> const T* extension() const
    {
        for (const auto& e : extensions) {
            if (const auto* hit = dynamic_cast<const T*>(e.get()))
                return hit;
        }
        return nullptr;
    }

    // The extensions of this theme blended towards `target` (each towards the one of its kind).
    std::vector<std::shared_ptr<const ThemeExtension>> lerpExtensions(
        const ThemeData& target, double t) const;
};

} // namespace kit
