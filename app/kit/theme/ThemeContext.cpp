#include "kit/theme/ThemeContext.h"

#include "kit/theme/KitStyle.h"
#include "kit/theme/ThemePalette.h"
#include "kit/theme/ThemeStyleSheet.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace kit {

namespace {

constexpr const char* kThemeProperty = "kitTheme";
constexpr const char* kKeptPaletteProperty = "kitKeptPalette";

ThemePtr& appTheme()
{
    static ThemePtr theme;
    return theme;
}

// A widget polished under a style sheet gets the application palette as its own, so it no longer
// inherits the palette of the themed widget above it. After each polish the widget is given the
// palette of the theme that holds at its place; the sheet's own colours still win where it sets any.
class ThemePaletteKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Polish && event->type() != QEvent::StyleChange)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || w->property(kThemeProperty).isValid())
            return false;
        const ThemePtr theme = themeOf(w);
        if (!theme)
            return false;
        // A palette that a screen set on purpose is neither the application's nor one set here.
        const bool ours = w->property(kKeptPaletteProperty).toBool();
        if (!ours && w->palette() != QApplication::palette(w))
            return false;
        const QPalette p = paletteFor(*theme);
        if (w->palette() != p) {
            w->setPalette(p);
            w->setProperty(kKeptPaletteProperty, true);
        }
        return false;
    }
};

void ensureKitStyle()
{
    if (!qobject_cast<KitStyle*>(QApplication::style()))
        QApplication::setStyle(new KitStyle);
    static ThemePaletteKeeper* keeper = [] {
        auto* k = new ThemePaletteKeeper(qApp);
        qApp->installEventFilter(k);
        return k;
    }();
    Q_UNUSED(keeper)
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
    // The sheet first: polishing under a new sheet resets the palette and font set before it.
    widget->setStyleSheet(styleSheetFor(*theme));
    widget->setPalette(paletteFor(*theme));
    widget->setFont(defaultFont(*theme));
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
    qApp->setStyleSheet(styleSheetFor(*theme));
    QApplication::setPalette(paletteFor(*theme));
    QApplication::setFont(defaultFont(*theme));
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
