/*
 * Shows a date as a compact icon box or as a wide labelled field, and runs the date picker when
 * tapped. All state sits in m_params: the setters change it, and the size, accessibility and paint
 * code read the date back through dateText(). A tap starts a detached coroutine that waits for the
 * picker and hands the chosen day to onChanged. The field doesn't store that day itself, so the
 * owner has to call setValue for it to show.
 */
#include "kit/venue/LodanDateField.h"

#include "core/async/DetachedTask.h"
#include "kit/dialogs/DatePick.h"
#include "kit/format/DateTimeFormat.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanGlyph.h"
#include "kit/venue/LodanStyle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>

#include <cmath>

namespace kit {

namespace {

constexpr qint64 kLastDateSeconds = 366LL * 24 * 3600; // 31 622 400
constexpr qreal kCompactMin = 34;
constexpr qreal kIconStandard = 18;
constexpr qreal kIconCompact = 15;

// Shared by sizeHint() and paintCompact(), so the width that is reserved matches the text that is
// drawn.
TextStyle compactTextStyle(const QWidget* w)
{
    return lodanTextStyle(w, 13, 600, lodanColorsOf(w).textPrimary, true);
}

// Without a theme this yields a default decoration, so callers can read its fields without a null
// test.
FieldDecoration decorationOf(const QWidget* w)
{
    const ThemePtr theme = themeOf(w);
    return theme ? theme->field : FieldDecoration {};
}

} // namespace

// The caller passes now in, so the initial and last fallbacks rest on the same instant. With
// nothing set on a Monday, the range ends on the Wednesday 52 weeks and two days later.
DateFieldBounds dateFieldBounds(const std::optional<QDateTime>& value, const std::optional<QDateTime>& first,
    const std::optional<QDateTime>& last, const QDateTime& now)
{
    return { first.value_or(QDateTime(QDate(1900, 1, 1), QTime(0, 0))), value.value_or(now),
        last.value_or(now.addSecs(kLastDateSeconds)) };
}

LodanDateField::LodanDateField(Params params, QWidget* parent)
    : KioskTapWidget(parent)
    , m_params(std::move(params))
{
    // Reads m_params because params has already been moved from.
    setActionEnabled(this, bool(m_params.onChanged));
    setSizePolicy(m_params.compact ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Fixed);
    updateAccessibility();
}

void LodanDateField::setValue(const std::optional<QDateTime>& value)
{
    m_params.value = value;
    updateAccessibility();
    // The compact width depends on the date text, so the parent layout must ask for the size
    // again.
    updateGeometry();
    update();
}

QString LodanDateField::dateText() const
{
    return m_params.value ? formatDateDmy(*m_params.value) : QString();
}

void LodanDateField::updateAccessibility()
{
    // With an accessible label the field is one node: the label, the date as its value, the tap.
    setAccessibleName(m_params.accessibleLabel.value_or(m_params.label));
    setAccessibleDescription(dateText());
}

QSize LodanDateField::sizeHint() const
{
    if (m_params.compact) {
        const QFontMetricsF fm(compactTextStyle(this).font());
        const QString text = dateText();
        // Padding, icon, gap, text, padding: a date 70 wide gives 10 + 15 + 6 + 70 + 10 = 111.
        // Without a date the gap goes too, which leaves 35.
        const qreal w = 10 + kIconCompact + (text.isEmpty() ? 0 : 6 + fm.horizontalAdvance(text)) + 10;
        return { int(std::ceil(qMax(kCompactMin, w))), int(kCompactMin) };
    }
    const FieldDecoration f = decorationOf(this);
    // A given height wins even when it is below 48; only the theme's minimum is raised to 48.
    const qreal h = m_params.height.value_or(qMax<qreal>(f.minHeight, 48));
    return { 160, int(std::ceil(h)) };
}

QSize LodanDateField::minimumSizeHint() const
{
    // The compact text is never elided, so the box can't shrink below its hint. The standard field
    // elides and may narrow to 40.
    if (m_params.compact)
        return sizeHint();
    return { 40, sizeHint().height() };
}

// Nothing drawn depends on the bounds, so no repaint is needed. They are read when a picker opens;
// one already open keeps its old range.
void LodanDateField::setBounds(const std::optional<QDateTime>& first, const std::optional<QDateTime>& last)
{
    m_params.firstDate = first;
    m_params.lastDate = last;
}

void LodanDateField::tapped()
{
    if (m_params.onChanged)
        runDetached(openDateFieldPicker(this, this), QStringLiteral("date_field.pick"));
}

QCoro::Task<> openDateFieldPicker(LodanDateField* field, QWidget* context)
{
    // The field can be destroyed while the picker is open, so after the wait it is reached only
    // through this guard.
    QPointer<LodanDateField> guard(field);
    const DateFieldBounds b = dateFieldBounds(field->m_params.value, field->m_params.firstDate,
        field->m_params.lastDate, QDateTime::currentDateTime());
    const std::optional<QDateTime> picked = co_await pickDate(context, b.first, b.initial, b.last);
    // No value means no day was chosen, and then onChanged isn't called.
    if (picked && guard && guard->m_params.onChanged)
        guard->m_params.onChanged(*picked);
}

void LodanDateField::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!isEnabled())
        p.setOpacity(kLodanDisabledOpacity);
    if (m_params.compact)
        paintCompact(p);
    else
        paintStandard(p);
}

void LodanDateField::paintCompact(QPainter& p)
{
    const LodanColors c = lodanColorsOf(this);
    paintLodanBox(p, rect(), c.surfaceRaised, { 1, c.border }, 8);
    const QString text = dateText();
    const TextStyle style = compactTextStyle(this);
    const QFontMetricsF fm(style.font());
    const qreal textWidth = text.isEmpty() ? 0 : 6 + fm.horizontalAdvance(text);
    const qreal rowWidth = kIconCompact + textWidth;
    // Centres icon and text as one row. At width 111 with text 70 wide the row is 91, so the icon
    // starts at 10 and the text at 31.
    const qreal x = (width() - rowWidth) / 2;
    paintLodanIcon(p, LodanGlyph::calendar,
        QRectF(x, (height() - kIconCompact) / 2, kIconCompact, kIconCompact), c.textSecondary);
    if (!text.isEmpty()) {
        p.setFont(style.font());
        p.setPen(c.textPrimary);
        p.drawText(
            QRectF(x + kIconCompact + 6, 0, textWidth, height()), Qt::AlignVCenter | Qt::AlignLeft, text);
    }
}

void LodanDateField::paintStandard(QPainter& p)
{
    const LodanColors c = lodanColorsOf(this);
    const FieldDecoration f = decorationOf(this);
    const BorderSide border = hasFocus() ? f.focusedBorder : f.enabledBorder;
    paintLodanBox(p, rect(), f.fill, border, f.radius);
    const QMarginsF pad = f.contentPadding;
    const QRectF inner = QRectF(rect()).marginsRemoved(pad);
    const QRectF icon(
        inner.right() - kIconStandard, (height() - kIconStandard) / 2, kIconStandard, kIconStandard);
    paintLodanIcon(p, LodanGlyph::calendar, icon, c.textSecondary);
    const QRectF textArea(inner.left(), 0, icon.left() - 8 - inner.left(), height());
    const QString text = dateText();
    // The label floats above the value; with a given height it always floats.
    const bool floating = m_params.height.has_value() || !text.isEmpty();
    TextStyle valueStyle = lodanTextStyle(this, 14, 400, c.textPrimary);
    const QFontMetricsF vfm(valueStyle.font());
    // With a fixed height and no date, the label still takes the upper line and the value line
    // stays blank, so the label doesn't jump once a date is set.
    if (floating) {
        TextStyle ls = f.floatingLabel13;
        if (ls.families.isEmpty())
            ls.families = valueStyle.families;
        const QFontMetricsF lfm(ls.font());
        const qreal block = lfm.height() + vfm.height();
        // Centres both lines as a block: at height 48 with lines of 16 and 18, the label starts at
        // 7 and the value at 23.
        const qreal top = (height() - block) / 2;
        p.setFont(ls.font());
        p.setPen(ls.color.value_or(c.textSecondary));
        p.drawText(QRectF(textArea.left(), top, textArea.width(), lfm.height()),
            Qt::AlignLeft | Qt::AlignVCenter,
            lfm.elidedText(m_params.label, Qt::ElideRight, textArea.width()));
        p.setFont(valueStyle.font());
        p.setPen(c.textPrimary);
        p.drawText(QRectF(textArea.left(), top + lfm.height(), textArea.width(), vfm.height()),
            Qt::AlignLeft | Qt::AlignVCenter, vfm.elidedText(text, Qt::ElideRight, textArea.width()));
        return;
    }
    // With no date and no fixed height, the label rests in the middle of the field, where a value
    // would stand.
    TextStyle ls = f.label;
    if (ls.families.isEmpty())
        ls.families = valueStyle.families;
    p.setFont(ls.font());
    p.setPen(ls.color.value_or(c.textSecondary));
    p.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(ls.font()).elidedText(m_params.label, Qt::ElideRight, textArea.width()));
}

} // namespace kit
