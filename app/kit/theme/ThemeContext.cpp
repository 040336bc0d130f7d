#include "kit/theme/ThemeContext.h"

#include "kit/theme/KitStyle.h"
#include "kit/theme/ThemePalette.h"
#include "kit/theme/ThemeStyleSheet.h"

#include <QApplication>
#include <QWidget>

namespace kit {

namespace {

constexpr const char* kThemeProperty = "kitTheme";

ThemePtr& appTheme()
{
    static ThemePtr theme;
    return theme;
}

void ensureKitStyle()
{
    if (!qobject_cast<KitStyle*>(QApplication::style()))
        QApplication::setStyle(new KitStyle);
}

QFont defaultFont(const ThemeData& theme)
{
    QFont f = theme.text(TextRole::bodyMedium).font();
    f.setFamilies(theme.fontFamilies);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    return f;
}

} // namespace

void setWidgetTheme(QWidget* widget, ThemePtr theme)
{
    if (!widget)
        return;
    ensureKitStyle();
    const bool same = widget->property(kThemeProperty).value<ThemePtr>() == theme;
    widget->setProperty(kThemeProperty, QVariant::fromValue(theme));
    if (same)
        return;
    if (!theme) {
        widget->setStyleSheet({});
        widget->setPalette({});
        widget->setFont({});
        return;
    }
    widget->setPalette(paletteFor(*theme));
    widget->setFont(defaultFont(*theme));
    widget->setStyleSheet(styleSheetFor(*theme));
    widget->update();
}

void setApplicationTheme(ThemePtr theme)
{
    appTheme() = theme;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    ensureKitStyle();
    if (!theme) {
        qApp->setStyleSheet({});
        QApplication::setPalette(QApplication::style()->standardPalette());
        QApplication::setFont(QFont());
        return;
    }
    QApplication::setPalette(paletteFor(*theme));
    QApplication::setFont(defaultFont(*theme));
    qApp->setStyleSheet(styleSheetFor(*theme));
}

ThemePtr applicationTheme()
{
    return appTheme();
}

ThemePtr themeOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant v = w->property(kThemeProperty);
        if (v.isValid()) {
            if (auto theme = v.value<ThemePtr>())
                return theme;
        }
    }
    return appTheme();
}

LodanColors lodanColorsOf(const QWidget* widget)
{
    return lodanColorsOf(themeOf(widget).get());
}

ZelmorColors zelmorColorsOf(const QWidget* widget)
{
    return zelmorColorsOf(themeOf(widget).get());
}

qreal controlHeightOf(const QWidget* widget)
{
    return controlHeightOf(themeOf(widget).get());
}

} // namespace kit
