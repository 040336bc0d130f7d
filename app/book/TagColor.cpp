/*
 * Maps a tag's colour name to a colour by case-sensitive comparison, so "Blue" falls through to
 * the muted text colour; the widget overload looks up that widget's theme colours and delegates.
 */
#include "book/TagColor.h"

#include "kit/theme/ThemeContext.h"

QColor tagColor(const kit::LodanColors& colors, const QString& name)
{
    if (name == u"blue")
        return colors.info;
    if (name == u"green")
        return colors.success;
    if (name == u"amber")
        return colors.warning;
    if (name == u"red")
        return colors.danger;
    if (name == u"violet")
        return QColor(0x8B, 0x5C, 0xF6);
    if (name == u"teal")
        return QColor(0x14, 0xB8, 0xA6);
    if (name == u"pink")
        return QColor(0xEC, 0x48, 0x99);
    return colors.textMuted;
}

QColor tagColor(const QWidget* context, const QString& name)
{
    return tagColor(kit::lodanColorsOf(context), name);
}
