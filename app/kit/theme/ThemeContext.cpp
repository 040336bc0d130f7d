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

// Under a style sheet Qt stops palette inheritance: a widget's natural palette is the application
// palette, not its parent's. So only the themed widget itself holds the theme palette, and a widget
// below it ends up with the application's colours whenever Qt works its palette out again: when it
// is polished, when it joins the tree after the tree was shown, when an ancestor's palette or sheet
// changes. The keeper gives such a widget the palette of the theme that holds at its place again;
// a palette that a screen set on purpose, and the sheet's own colours, still win.
class ThemePaletteKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
        case QEvent::StyleChange:
            keep(qobject_cast<QWidget*>(watched), true);
            break;
        case QEvent::PaletteChange:
            // Only a fall back to the application palette: any other change is someone's choice.
            keep(qobject_cast<QWidget*>(watched), false);
            break;
        default:
            break;
        }
        return false;
    }

private:
    static void keep(QWidget* w, bool restyled)
    {
        if (!w || w->property(kThemeProperty).isValid())
            return;
        const bool fellBack = w->palette() == QApplication::palette(w);
        // After a restyle a palette set here earlier may hold another theme's colours.
        const bool ours = restyled && w->property(kKeptPaletteProperty).toBool();
        if (!fellBack && !ours)
            return;
        const ThemePtr theme = themeOf(w);
        if (!theme)
            return;
        const QPalette p = paletteFor(*theme);
        if (w->palette() != p) {
            w->setProperty(kKeptPaletteProperty, true);
            w->setPalette(p);
        }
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

void publishTheme(QWidget* host, ThemePtr theme)
{
    if (host)
        host->setProperty(kThemeProperty, QVariant::fromValue(std::move(theme)));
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
