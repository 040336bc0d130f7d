/*
 * Maps a theme's colours onto Qt's palette roles, filling the active, inactive and disabled groups
 * in one loop. The groups differ only in the main text roles, which are faded for disabled
 * widgets.
 */
#include "kit/theme/ThemePalette.h"

#include "kit/theme/ColorMath.h"

namespace kit {

QPalette paletteFor(const ThemeData& t)
{
    const ColorScheme& s = t.colorScheme;
    // Window text follows the body style's own colour and falls back to onSurface when that style
    // sets none.
    const QColor text = t.text(TextRole::bodyLarge).color.value_or(s.onSurface);
    QPalette p;
    for (auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        const bool off = group == QPalette::Disabled;
        // Applied to WindowText, Text and ButtonText only; the other roles, placeholder and
        // highlighted text among them, look the same in all three groups.
        const auto fg = [off](const QColor& c) { return off ? withOpacity(c, kDisabledTextOpacity) : c; };
        p.setColor(group, QPalette::Window, t.scaffoldBackground);
        p.setColor(group, QPalette::WindowText, fg(text));
        p.setColor(group, QPalette::Base, t.field.fill);
        p.setColor(group, QPalette::AlternateBase, s.surfaceContainer);
        p.setColor(group, QPalette::Text, fg(s.onSurface));
        p.setColor(group, QPalette::PlaceholderText, t.field.hint.color.value_or(s.onSurfaceVariant));
        p.setColor(group, QPalette::Button, s.surfaceContainerHigh);
        p.setColor(group, QPalette::ButtonText, fg(s.onSurface));
        p.setColor(group, QPalette::BrightText, s.error);
        p.setColor(group, QPalette::Highlight, s.primary);
        p.setColor(group, QPalette::HighlightedText, s.onPrimary);
        p.setColor(group, QPalette::Link, s.primary);
        p.setColor(group, QPalette::LinkVisited, s.primary);
        // Background and text switch together, so a theme without a tooltip style gets the
        // matching inverse pair rather than a mix of both sources.
        p.setColor(group, QPalette::ToolTipBase, t.tooltip ? t.tooltip->background : s.inverseSurface);
        p.setColor(group, QPalette::ToolTipText,
            t.tooltip ? t.tooltip->text.color.value_or(s.onSurface) : s.onInverseSurface);
        p.setColor(group, QPalette::Light, s.surfaceContainerHighest);
        p.setColor(group, QPalette::Midlight, s.surfaceContainerHigh);
        p.setColor(group, QPalette::Mid, s.outline);
        p.setColor(group, QPalette::Dark, s.outline);
        p.setColor(group, QPalette::Shadow, s.shadow);
    }
    return p;
}

} // namespace kit
