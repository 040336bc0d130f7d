/*
 * Writes a theme out as one Qt style sheet, appending a block of rules per kind of control. Small
 * helpers turn lengths, fonts and borders into declarations, each ending in a semicolon and a
 * space so that they can be strung together. buttonRules uses them to give every button kind a
 * base rule plus one rule per state that looks different. The order of the blocks matters: where
 * two selectors are equally specific, the later rule wins.
 */
#include "kit/theme/ThemeStyleSheet.h"

#include "kit/theme/ColorMath.h"
#include "kit/theme/Themes.h"

#include <cmath>

namespace kit {

// A style sheet rule has a single background colour, so the tint for a state has to be merged with
// the background here. An opaque background is blended with the overlay, a see-through one gives
// way to it, and a fully transparent overlay leaves the background as it is. Disabled buttons take
// no tint.
QColor buttonBackground(const ButtonStyle& b, WidgetStates s)
{
    const QColor bg = b.background.resolve(s);
    const QColor overlay = s.testFlag(WidgetState::disabled) ? QColor(Qt::transparent) : b.overlay.resolve(s);
    if (overlay.alpha() == 0)
        return bg;
    if (bg.alpha() == 255)
        return blendOver(bg, overlay);
    return overlay;
}

namespace {

// Writes up to six significant digits without trailing zeros: 12.0 becomes 12px and 7.5 becomes
// 7.5px. From a million up the format turns to exponents, so kInfinite must be filtered out before
// this.
QString px(qreal v)
{
    return QString::number(v, 'g', 6) + QStringLiteral("px");
}

// Writes only what the style sets, so an unset size or weight comes from elsewhere. The family is
// left to the rule for all widgets in styleSheetFor.
QString font(const TextStyle& s)
{
    QString out;
    if (s.size)
        out += QStringLiteral("font-size: %1pt; ").arg(pointsForPixels(*s.size), 0, 'g', 6);
    if (s.weight)
        out += QStringLiteral("font-weight: %1; ").arg(*s.weight);
    return out;
}

// A positive width never rounds away: 0.4 is drawn as 1px, and 1.5 as 2px. Zero or less writes an
// explicit none.
QString border(const BorderSide& b)
{
    if (b.width <= 0)
        return QStringLiteral("border: none; ");
    // Style sheet borders are whole pixels.
    return QStringLiteral("border: %1px solid %2; ")
        .arg(qMax(1, int(std::lround(b.width))))
        .arg(cssColor(b.color));
}

int borderWidth(const BorderSide& b)
{
    return b.width <= 0 ? 0 : qMax(1, int(std::lround(b.width)));
}

QString rule(const QString& selector, const QString& body)
{
    return selector + QStringLiteral(" { ") + body + "}\n";
}

// The selector must be a single one, not a comma-separated list, since the state suffix is
// appended at its end and would reach only the last entry.
QString buttonRules(const QString& sel, const ButtonStyle& b)
{
    QString out;
    const BorderSide base = b.border.base;
    const int bw = borderWidth(base);
    QString body = QStringLiteral("background-color: %1; color: %2; ")
                       .arg(cssColor(buttonBackground(b, {})))
                       .arg(cssColor(b.foreground.base));
    body += border(base);
    body += QStringLiteral("border-radius: %1; ").arg(px(b.radius));
    body += QStringLiteral("padding: 0px %1 0px %2; ").arg(px(b.padding.right()), px(b.padding.left()));
    body += font(b.label);
    if (b.fixedSize) {
        // Style sheet sizes leave out the border, so both edges come off first: 40 wide with a 1px
        // border is written as 38px. Equal minimum and maximum then pin the size.
        const qreal w = b.fixedSize->width() - 2 * bw;
        const qreal h = b.fixedSize->height() - 2 * bw;
        body += QStringLiteral("min-width: %1; max-width: %1; min-height: %2; max-height: %2; ")
                    .arg(px(w), px(h));
    } else if (b.minimumSize) {
        const qreal h = b.minimumSize->height() - 2 * bw - b.padding.top() - b.padding.bottom();
        body += QStringLiteral("min-height: %1; ").arg(px(h));
        // An infinite width writes no min-width, leaving the stretching to the layout. Otherwise
        // the border and side padding come off: 64 with a 1px border and 16 on each side gives 64
        // - 2 - 32 = 30px.
        if (b.minimumSize->width() < kInfinite)
            body += QStringLiteral("min-width: %1; ")
                        .arg(px(b.minimumSize->width() - 2 * bw - b.padding.left() - b.padding.right()));
    }
    out += rule(sel, body);

    // Resolves one state at a time and leaves combinations to the cascade, so the calls below must
    // run in the reverse of the order in StateColor::resolve.
    const auto stateRule = [&](const QString& pseudo, WidgetStates s) {
        QString sb = QStringLiteral("background-color: %1; color: %2; ")
                         .arg(cssColor(buttonBackground(b, s)))
                         .arg(cssColor(b.foreground.resolve(s)));
        // A state that looks like the base gets no rule, which lets a weaker state show through:
        // with no hover values set, a focused button keeps its focus colours under the pointer.
        if (buttonBackground(b, s) == buttonBackground(b, {}) && b.foreground.resolve(s) == b.foreground.base
            && b.border.resolve(s) == base)
            return;
        // Only the border's colour changes with the state. Its width stays that of the base rule,
        // on which the size sums above rely.
        const BorderSide side = b.border.resolve(s);
        if (side.width > 0)
            sb += QStringLiteral("border-color: %1; ").arg(cssColor(side.color));
        out += rule(sel + pseudo, sb);
    };
    // Later rules win: focus under hover under press under selection under disabled.
    stateRule(QStringLiteral(":focus"), WidgetState::focused);
    stateRule(QStringLiteral(":hover"), WidgetState::hovered);
    stateRule(QStringLiteral(":pressed"), WidgetState::pressed);
    stateRule(QStringLiteral(":checked"), WidgetState::selected);
    stateRule(QStringLiteral(":disabled"), WidgetState::disabled);
    return out;
}

} // namespace

// Alpha is written on the scale 0 to 255, which Qt style sheets accept, so half-transparent black
// is rgba(0, 0, 0, 128). A default-constructed QColor comes out as opaque black, not as
// transparent.
QString cssColor(const QColor& c)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

QString styleSheetFor(const ThemeData& t)
{
    QString css;
    // Every widget of the subtree takes the theme's family, also where an outer sheet set another.
    if (!t.fontFamilies.isEmpty()) {
        // Family names may contain spaces, so each one is quoted before they are joined into a
        // fallback list.
        QStringList quoted;
        for (const QString& f : t.fontFamilies)
            quoted.append(QLatin1Char('"') + f + QLatin1Char('"'));
        css += rule(
            QStringLiteral("*"), QStringLiteral("font-family: %1; ").arg(quoted.join(QStringLiteral(", "))));
    }
    // The attribute must match kKindProperty. Qt evaluates such selectors when it polishes a
    // widget, so changing the property later takes effect only after the widget is polished again.
    const QString kind = QStringLiteral("QPushButton[kitKind=\"%1\"]");
    // The look of every push button without a kind. It has to come before the kinds: its
    // QPushButton:hover is as specific as QPushButton[kitKind="flat"], and only the later position
    // lets the kind win.
    if (t.secondaryButton)
        css += buttonRules(QStringLiteral("QPushButton"), *t.secondaryButton);
    if (t.filledButton)
        css += buttonRules(kind.arg(QStringLiteral("primary")), *t.filledButton);
    // Without venue colours of its own a theme answers with the dark venue set, as the accessor does.
    if (t.filledButton)
        css += buttonRules(kind.arg(QStringLiteral("success")),
            withButtonColors(*t.filledButton, lodanSuccessButtonStyle(lodanColorsOf(&t))));
    if (t.flatButton)
        css += buttonRules(kind.arg(QStringLiteral("flat")), *t.flatButton);
    // An icon button may be either widget class. The rules are generated twice because buttonRules
    // cannot take a selector list.
    if (t.iconButton) {
        css += buttonRules(kind.arg(QStringLiteral("icon")), *t.iconButton);
        css += buttonRules(QStringLiteral("QToolButton[kitKind=\"icon\"]"), *t.iconButton);
    }
    if (const auto& s = t.segmented) {
        const QString sel = kind.arg(QStringLiteral("segment"));
        QString body = QStringLiteral("background-color: %1; color: %2; ")
                           .arg(cssColor(s->background.base), cssColor(s->foreground.base));
        body += border(s->border.base);
        body += QStringLiteral("border-radius: %1; padding: 0px 12px; ").arg(px(s->radius));
        body += font(s->label);
        // The 24 is the 12px padding on both sides. A minimum of 80 by 36 with a 1px border gives
        // a min-width of 80 - 24 - 2 = 54px and a min-height of 34px.
        body += QStringLiteral("min-height: %1; min-width: %2; ")
                    .arg(px(s->minimumSize.height() - 2 * borderWidth(s->border.base)),
                        px(s->minimumSize.width() - 24 - 2 * borderWidth(s->border.base)));
        css += rule(sel, body);
        // Segments distinguish only checked and unchecked here; the other state overrides of the
        // style are not written.
        const WidgetStates on = WidgetState::selected;
        css += rule(sel + QStringLiteral(":checked"),
            QStringLiteral("background-color: %1; color: %2; border-color: %3; ")
                .arg(cssColor(s->background.resolve(on)), cssColor(s->foreground.resolve(on)),
                    cssColor(s->border.resolve(on).color)));
    }

    // Cards and other framed surfaces.
    {
        // Colour, border and radius are all the sheet takes from the card style; elevation, shadow
        // colour and margin are not written.
        QString body = QStringLiteral("background-color: %1; ").arg(cssColor(t.card.color));
        body += border(t.card.border);
        body += QStringLiteral("border-radius: %1; ").arg(px(t.card.radius));
        css += rule(QStringLiteral("QFrame[kitKind=\"card\"]"), body);
    }
    // Equal minimum and maximum height hold the line at the theme's thickness whatever the layout
    // offers.
    css += rule(QStringLiteral("QFrame[kitKind=\"divider\"]"),
        QStringLiteral("background-color: %1; border: none; min-height: %2; max-height: %2; ")
            .arg(cssColor(t.dividerColor), px(t.dividerThickness)));
    {
        QString body = QStringLiteral("background-color: %1; color: %2; border: none; ")
                           .arg(cssColor(t.topBar.background), cssColor(t.topBar.foreground));
        // Must follow the border: none above, which would otherwise clear the bottom line again.
        if (t.topBar.bottomRule.width > 0)
            body += QStringLiteral("border-bottom: %1px solid %2; ")
                        .arg(borderWidth(t.topBar.bottomRule))
                        .arg(cssColor(t.topBar.bottomRule.color));
        css += rule(QStringLiteral("QFrame[kitKind=\"topBar\"], QToolBar"), body);
    }

    if (const auto& d = t.dialog) {
        // The dialog window gets only the background; border and rounded corners go to the framed
        // surface below.
        css += rule(
            QStringLiteral("QDialog"), QStringLiteral("background-color: %1; ").arg(cssColor(d->background)));
        QString frame = QStringLiteral("background-color: %1; ").arg(cssColor(d->background));
        frame += border(d->border) + QStringLiteral("border-radius: %1; ").arg(px(d->radius));
        css += rule(QStringLiteral("QFrame[kitKind=\"dialog\"]"), frame);
    }
    if (const auto& m = t.popupMenu) {
        // A text style without a colour falls back to white here and in the blocks below, whatever
        // the theme's brightness, so a theme with light surfaces has to set these colours.
        QString body = QStringLiteral("background-color: %1; color: %2; ")
                           .arg(cssColor(m->background), cssColor(m->text.color.value_or(Qt::white)));
        body += border(m->border) + QStringLiteral("border-radius: %1; ").arg(px(m->radius));
        // The top padding serves for all four sides.
        body += QStringLiteral("padding: %1; ").arg(px(m->padding.top()));
        body += font(m->text);
        css += rule(QStringLiteral("QMenu"), body);
        css += rule(QStringLiteral("QMenu::item"), QStringLiteral("padding: 8px 12px; border-radius: 7px; "));
        // In a QMenu the selected item is the one under the pointer or the keyboard cursor, hence
        // the hover colour.
        css += rule(QStringLiteral("QMenu::item:selected"),
            QStringLiteral("background-color: %1; ").arg(cssColor(t.hoverColor)));
        css += rule(QStringLiteral("QMenu::separator"),
            QStringLiteral("height: 1px; background: %1; margin: 4px 0px; ").arg(cssColor(t.dividerColor)));
    }
    if (const auto& m = t.dropdownMenu) {
        css += rule(QStringLiteral("QMenuBar"),
            QStringLiteral("background-color: %1; border: none; ").arg(cssColor(m->background)));
        QString body = QStringLiteral("background-color: %1; ").arg(cssColor(m->background));
        body += border(m->border) + QStringLiteral("border-radius: %1; ").arg(px(m->radius));
        body += QStringLiteral("padding: %1; ").arg(px(m->padding.top()));
        // Two type names make this selector more specific than the QListView rule further down, so
        // the popup list of a combo box keeps its background although item views are made
        // transparent.
        css += rule(QStringLiteral("QComboBox QAbstractItemView"), body);
    }
    if (const auto& tip = t.tooltip) {
        QString body = QStringLiteral("background-color: %1; color: %2; ")
                           .arg(cssColor(tip->background), cssColor(tip->text.color.value_or(Qt::white)));
        body += border(tip->border)
            + QStringLiteral("border-radius: %1; padding: 4px 8px; ").arg(px(tip->radius));
        body += font(tip->text);
        css += rule(QStringLiteral("QToolTip"), body);
    }
    if (const auto& tabs = t.tabs) {
        css += rule(QStringLiteral("QTabWidget::pane"),
            QStringLiteral("border: none; border-top: 1px solid %1; ").arg(cssColor(tabs->divider)));
        // The transparent 2px bottom border reserves the room of the indicator, so selecting a tab
        // only recolours it and the label does not shift.
        css += rule(QStringLiteral("QTabBar::tab"),
            QStringLiteral("background: transparent; color: %1; padding: 10px 16px; border: none; "
                           "border-bottom: 2px solid transparent; %2")
                .arg(cssColor(tabs->unselectedLabel), font(tabs->label)));
        css += rule(QStringLiteral("QTabBar::tab:selected"),
            QStringLiteral("color: %1; border-bottom: 2px solid %2; ")
                .arg(cssColor(tabs->selectedLabel), cssColor(tabs->indicator)));
    }
    if (const auto& table = t.table) {
        // Each arg call fills the lowest place markers still open, so the chain has to supply its
        // values in the order %1 to %5.
        css += rule(QStringLiteral("QHeaderView::section"),
            QStringLiteral("background-color: %1; color: %2; border: none; border-bottom: %3px solid %4; "
                           "padding: 6px 10px; %5")
                .arg(cssColor(table->headingBackground),
                    cssColor(table->headingText.color.value_or(Qt::white)))
                .arg(int(table->dividerThickness))
                .arg(cssColor(t.dividerColor), font(table->headingText)));
        // Transparent views let the surface behind them show through.
        css += rule(QStringLiteral("QTableView, QTreeView, QListView"),
            QStringLiteral("background-color: transparent; color: %1; gridline-color: %2; border: none; %3")
                .arg(cssColor(table->dataText.color.value_or(Qt::white)), cssColor(t.dividerColor),
                    font(table->dataText)));
        css += rule(QStringLiteral("QTableView::item:hover, QTreeView::item:hover, QListView::item:hover"),
            QStringLiteral("background-color: %1; ").arg(cssColor(table->hoveredRow)));
        // Comes after the hover rule, which is equally specific, so a selected row keeps its
        // highlight under the pointer.
        css += rule(
            QStringLiteral("QTableView::item:selected, QTreeView::item:selected, QListView::item:selected"),
            QStringLiteral("background-color: %1; color: %2; ")
                .arg(cssColor(t.highlightColor), cssColor(table->dataText.color.value_or(Qt::white))));
    }
    if (const auto& thumb = t.scrollbarThumb) {
        css += rule(QStringLiteral("QScrollBar:vertical"),
            QStringLiteral("background: transparent; width: 10px; margin: 0px; border: none; "));
        css += rule(QStringLiteral("QScrollBar:horizontal"),
            QStringLiteral("background: transparent; height: 10px; margin: 0px; border: none; "));
        // The 2px margins leave a 6px handle in the 10px bar. The minimum length keeps the handle
        // large enough to grab when the content is very long.
        css += rule(QStringLiteral("QScrollBar::handle"),
            QStringLiteral(
                "background: %1; border-radius: 4px; min-height: 24px; min-width: 24px; margin: 2px; ")
                .arg(cssColor(*thumb)));
        // Zero sizes remove the arrow buttons, and the empty background leaves the track beside
        // the handle blank.
        css += rule(QStringLiteral("QScrollBar::add-line, QScrollBar::sub-line, QScrollBar::add-page, "
                                   "QScrollBar::sub-page"),
            QStringLiteral("background: none; border: none; width: 0px; height: 0px; "));
    }
    {
        // Half the height as radius gives round ends: the default height of 4 yields 2px.
        // Transparent text hides the percentage, which would not fit a bar this thin.
        const qreal h = t.linearProgressHeight;
        css += rule(QStringLiteral("QProgressBar"),
            QStringLiteral(
                "background-color: %1; border: none; border-radius: %2; min-height: %3; max-height: %3; "
                "color: transparent; ")
                .arg(cssColor(t.progressTrack), px(h / 2), px(h)));
        css += rule(QStringLiteral("QProgressBar::chunk"),
            QStringLiteral("background-color: %1; border-radius: %2; ")
                .arg(cssColor(t.progressColor), px(h / 2)));
    }
    if (const auto& sb = t.snackBar) {
        QString body = QStringLiteral("background-color: %1; color: %2; ")
                           .arg(cssColor(sb->background), cssColor(sb->content.color.value_or(Qt::white)));
        body += border(sb->border) + QStringLiteral("border-radius: %1; ").arg(px(sb->radius));
        body += font(sb->content);
        css += rule(QStringLiteral("QFrame[kitKind=\"snackBar\"]"), body);
        // Being inside the frame makes this selector stronger than the base rule of any button
        // kind, so an action button loses its fill and border here whatever its kind.
        css += rule(QStringLiteral("QFrame[kitKind=\"snackBar\"] QPushButton"),
            QStringLiteral("color: %1; background: transparent; border: none; ")
                .arg(cssColor(sb->actionText)));
    }
    if (const auto& chip = t.chip) {
        const QString sel = kind.arg(QStringLiteral("chip"));
        QString body = QStringLiteral("background-color: %1; color: %2; ")
                           .arg(cssColor(chip->background), cssColor(chip->label.color.value_or(Qt::white)));
        // The side padding is the style's own plus a fixed 8, so a labelPadding of 4 gives 12px.
        body += border(chip->border)
            + QStringLiteral("border-radius: 8px; padding: 4px %1; ").arg(px(chip->labelPadding + 8));
        body += font(chip->label);
        // Ties with the state rules of the plain push button and comes later, so an unchecked chip
        // does not pick up their hover or pressed colours.
        css += rule(sel, body);
        // A checked chip takes its text colour from the secondary label style, not from the one
        // used above.
        css += rule(sel + QStringLiteral(":checked"),
            QStringLiteral("background-color: %1; color: %2; ")
                .arg(cssColor(chip->selected), cssColor(chip->secondaryLabel.color.value_or(Qt::white))));
    }
    return css;
}

} // namespace kit
