/*
 * Shows a compact box with the current option and opens a menu of all options when pressed. Taps,
 * the accessible action and accessiblePress all end in open(), the latter two through a deferred
 * call. A choice in the menu is reported by index to the callback and does not change the shown
 * value here; that takes a call to setCurrentIndex. The text shown, its measured size and the
 * accessible name all come from the same function, so a new index refreshes all of them.
 */
#include "kit/venue/LodanSelect.h"

#include "kit/format/OutsideText.h"
#include "kit/theme/ThemeContext.h"
#include "kit/theme/ThemeStyleSheet.h"
#include "kit/venue/LodanGlyph.h"
#include "kit/venue/LodanStyle.h"
#include "kit/widgets/CallOut.h"

#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QMenu>
#include <QPainter>

#include <cmath>

namespace kit {

namespace {

constexpr qreal kPadH = 10;
constexpr qreal kGap = 4;

TextStyle selectTextStyle(const QWidget* w, bool compact, const QColor& color)
{
    return lodanTextStyle(w, compact ? 12.5 : 13.5, 600, color, true);
}

// Options are names from the server: shown as outsideLine gives them.
QStringList shownLabels(QStringList labels)
{
    // The list is taken by value, so the caller's strings stay as they were; order and count are
    // kept because callbacks use the index.
    for (QString& label : labels)
        label = outsideLine(label);
    return labels;
}

// For assistive technology the select is a button that opens its list of options; pressing it
// does what a tap does.
class SelectAccessible : public QAccessibleWidget {
public:
    explicit SelectAccessible(LodanSelectBase* select)
        : QAccessibleWidget(select, QAccessible::Button)
    {
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.hasPopup = true;
        // An existing menu is what counts as open; expanded and collapsed are kept exact
        // opposites.
        s.expanded = static_cast<LodanSelectBase*>(widget())->menu() != nullptr;
        s.collapsed = !s.expanded;
        return s;
    }
    QStringList actionNames() const override { return { pressAction() }; }
    void doAction(const QString& name) override
    {
        // Other action names are ignored, and a disabled select does nothing, as with a tap.
        if (name != pressAction() || !widget()->isEnabled())
            return;
        // Once the reader's call has returned, as a tap comes from the event loop.
        callOutLater(widget(), [select = QPointer<LodanSelectBase>(static_cast<LodanSelectBase*>(widget()))] {
            if (select)
                select->open();
        });
    }
};

QAccessibleInterface* selectAccessible(const QString&, QObject* object)
{
    if (auto* select = qobject_cast<LodanSelectBase*>(object))
        return new SelectAccessible(select);
    // Null for other objects lets Qt go on to its other accessibility factories.
    return nullptr;
}

} // namespace

LodanSelectBase::LodanSelectBase(QStringList labels, std::optional<int> current,
    std::function<void(int)> onSelected, Config config, QWidget* parent)
    : KioskTapWidget(parent)
    , m_labels(shownLabels(std::move(labels)))
    , m_current(current)
    , m_onSelected(std::move(onSelected))
    , m_config(std::move(config))
{
    // The static runs the installation once per process, with the first select made, however many
    // follow.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(selectAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    // A select without a callback is treated as disabled, since a choice would have nowhere to go.
    setActionEnabled(this, m_config.enabled && bool(m_onSelected));
    setSizePolicy(m_config.expand ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    updateAccessibility();
}

void LodanSelectBase::accessiblePress()
{
    if (!isEnabled())
        return;
    // The select may be deleted before the deferred call runs; the QPointer is then null and
    // nothing opens.
    callOutLater(this, [select = QPointer<LodanSelectBase>(this)] {
        if (select)
            select->open();
    });
}

QString LodanSelectBase::shownText() const
{
    if (m_current)
        return m_labels.value(*m_current);
    return m_config.placeholder.value_or(QString());
}

void LodanSelectBase::setCurrentIndex(std::optional<int> index)
{
    // Only the display changes; onSelected is not called, so a callback may set the index without
    // causing a loop.
    m_current = index;
    updateAccessibility();
    updateGeometry();
    update();
}

void LodanSelectBase::updateAccessibility()
{
    // An option that names its field already ("Source: none") is read once, not after the label again.
    const QString shown = shownText();
    // With the label "Source", the option "none" is read as "Source: none", "Source: none" stays
    // as it is, and an empty text leaves just "Source".
    const QString prefix = m_config.label + QStringLiteral(": ");
    if (m_config.label.isEmpty())
        setAccessibleName(shown);
    else if (shown.startsWith(prefix) || shown.isEmpty())
        setAccessibleName(shown.isEmpty() ? m_config.label : shown);
    else
        setAccessibleName(prefix + shown);
}

QSize LodanSelectBase::sizeHint() const
{
    const QFontMetricsF fm(selectTextStyle(this, m_config.compact, {}).font());
    const qreal icon = m_config.compact ? 16 : 18;
    const qreal minSide = m_config.compact ? 28 : 34;
    const QString text = shownText();
    // A text 60 wide in the normal size gives 10 + 60 + 4 + 18 + 10 - 2 = 100. In paintEvent the
    // icon then starts at 74 and leaves 74 - 4 - 10 = 60 for the text, so it fits without an
    // ellipsis. Keep both formulas in step.
    const qreal w = kPadH + (text.isEmpty() ? 0 : fm.horizontalAdvance(text) + kGap) + icon + kPadH - 2;
    return { int(std::ceil(qMax(minSide, w))), int(minSide) };
}

QSize LodanSelectBase::minimumSizeHint() const
{
    const qreal minSide = m_config.compact ? 28 : 34;
    // An expanding select may shrink to a square and elide its text; a fixed one asks for its full
    // natural width.
    return m_config.expand ? QSize(int(minSide), int(minSide)) : sizeHint();
}

void LodanSelectBase::tapped()
{
    open();
}

void LodanSelectBase::open()
{
    // While m_menu is set, another press does not open a second list.
    if (!isEnabled() || !m_onSelected || m_menu)
        return;
    const LodanColors c = lodanColorsOf(this);
    auto* menu = new QMenu(this);
    m_menu = menu;
    menu->setObjectName(QStringLiteral("lodan-select-menu"));
    // The menu deletes itself when it closes, so each opening builds a new one from the current
    // labels and index.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setFont(selectTextStyle(this, m_config.compact, c.textPrimary).font());
    menu->setStyleSheet(QStringLiteral("QMenu::item { min-height: 36px; padding: 0px 12px; }"));
    QAction* initial = nullptr;
    for (int i = 0; i < m_labels.size(); ++i) {
        // An "&" in a name is a character, not a shortcut.
        QAction* action = menu->addAction(QString(m_labels[i]).replace(u'&', QStringLiteral("&&")));
        action->setCheckable(true);
        // An empty m_current equals no index: no option is checked and initial stays null.
        action->setChecked(m_current == i);
        if (m_current == i)
            initial = action;
        // The choice goes out once the menu is done with its own click: the callback may rebuild
        // the view and delete this select with its menu.
        connect(
            action, &QAction::triggered, this, [this, i] { callOut(m_onSelected, i); }, Qt::QueuedConnection);
    }
    // Anchored at the box, with the current value over it.
    menu->popup(mapToGlobal(QPoint(0, 0)), initial);
    if (initial)
        menu->setActiveAction(initial);
}

void LodanSelectBase::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!isEnabled())
        p.setOpacity(kLodanDisabledOpacity);
    const LodanColors c = lodanColorsOf(this);
    paintLodanBox(p, rect(), c.surfaceRaised, { 1, c.border }, 8);
    const qreal icon = m_config.compact ? 16 : 18;
    const QRectF iconRect(width() - kPadH + 2 - icon, (height() - icon) / 2, icon, icon);
    paintLodanIcon(p, LodanGlyph::expandMore, iconRect, c.textSecondary);
    const QString text = shownText();
    if (text.isEmpty())
        return;
    // A placeholder is drawn muted, a real choice in the primary colour.
    const TextStyle style = selectTextStyle(this, m_config.compact, m_current ? c.textPrimary : c.textMuted);
    p.setFont(style.font());
    p.setPen(*style.color);
    const QRectF textRect(kPadH, 0, iconRect.left() - kGap - kPadH, height());
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
        QFontMetricsF(style.font()).elidedText(text, Qt::ElideRight, textRect.width()));
}

} // namespace kit
