/*
 * Draws a tile of a label line, a value line and an optional wrapped note, and turns a click, a
 * key or an assistive press into one callback. Measuring and painting are separate passes over the
 * same style helpers, padding and gap, so heightForWidth and paintEvent must change together to
 * keep the text inside its box. The event handlers set hover and focus flags, which the fill and
 * border getters turn into colours for painting. The enclosing row, looked up again on a parent
 * change, can switch the tile to its compact sizes.
 */
#include "kit/venue/VenueKpiTile.h"

#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanRows.h"
#include "kit/venue/LodanStyle.h"
#include "kit/widgets/CallOut.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kit {

namespace {

constexpr qreal kPad = 16;
constexpr qreal kShadowRoom = 0;

TextStyle labelStyle(const QWidget* w)
{
    return lodanTextStyle(w, 13, 600, lodanColorsOf(w).textSecondary);
}

TextStyle noteStyle(const QWidget* w, bool dense)
{
    return lodanTextStyle(
        w, dense ? 12 : 13, 400, lodanColorsOf(w).textSecondary, false, dense ? 1.25 : 1.35);
}

// The letter spacing is minus two hundredths of the font size in both cases: 22 gives -0.44 and 28
// gives -0.56. A new size needs its spacing changed with it.
TextStyle valueStyle(const QWidget* w, bool compact, const QColor& color)
{
    TextStyle s = lodanTextStyle(w, compact ? 22 : 28, 700, color, true, 1.15);
    s.letterSpacing = compact ? -0.44 : -0.56;
    return s;
}

} // namespace

// Whether there is a callback settles the focus policy and cursor here, once. The accessible name
// joins label and value, so "Sales" and "42" read as "Sales 42"; the note is not in it.
VenueKpiTile::VenueKpiTile(Params params, QWidget* parent)
    : QWidget(parent)
    , m_params(std::move(params))
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    if (m_params.onTap) {
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(m_params.label + QLatin1Char(' ') + m_params.value);
    } else {
        setFocusPolicy(Qt::NoFocus);
        setAccessibleName(m_params.label + QLatin1Char(' ') + m_params.value);
    }
    watchRow();
}

void VenueKpiTile::accessiblePress()
{
    if (m_params.onTap && isEnabled())
        callOut(m_params.onTap);
}

bool VenueKpiTile::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange) {
        watchRow();
        // Under a new parent the theme, and so the text metrics, may differ.
        updateGeometry();
    }
    return QWidget::event(event);
}

// Keeps at most one row connected. The old row is disconnected first, or it would go on triggering
// layouts of a tile that has moved elsewhere. A deleted row has already become null in the guarded
// pointer.
void VenueKpiTile::watchRow()
{
    LodanTileRow* row = LodanTileRow::enclosing(this);
    if (row == m_row)
        return;
    if (m_row)
        disconnect(m_row, nullptr, this, nullptr);
    m_row = row;
    if (m_row)
        connect(m_row, &LodanTileRow::narrowChanged, this, [this] {
            // Compact mode changes the value's font and the gaps, so the layout must ask for the
            // height again; a repaint alone would keep the old one.
            updateGeometry();
            update();
        });
}

bool VenueKpiTile::isCompact() const
{
    if (m_params.dense)
        return true;
    return m_row && m_row->isNarrow();
}

// Used between label and value and again above the note: 2 when dense, 4 in a narrow row when not
// dense, 6 otherwise.
qreal VenueKpiTile::gap() const
{
    if (m_params.dense)
        return 2;
    return isCompact() ? 4 : 6;
}

int VenueKpiTile::heightForWidth(int width) const
{
    const qreal inner = width - 2 * kPad;
    qreal h
        = 2 * kPad + labelStyle(this).lineHeight() + gap() + valueStyle(this, isCompact(), {}).lineHeight();
    if (m_params.note) {
        const QFontMetricsF fm(noteStyle(this, m_params.dense).font());
        const qreal lineBox = noteStyle(this, m_params.dense).lineHeight();
        // The note's unwrapped length is divided by the inner width and rounded up: at width 200
        // the inner width is 168, so a 400 pixel note counts as 3 lines. The inner qMax avoids
        // dividing by zero or less on a very narrow tile, and the outer one keeps one line for an
        // empty note.
        const qreal lines
            = qMax<qreal>(1, std::ceil(fm.horizontalAdvance(*m_params.note) / qMax<qreal>(1, inner)));
        h += gap() + lines * lineBox;
    }
    return int(std::ceil(h + kShadowRoom));
}

QSize VenueKpiTile::sizeHint() const
{
    return { 200, heightForWidth(200) };
}

QColor VenueKpiTile::currentFill() const
{
    const LodanColors c = lodanColorsOf(this);
    const bool tappable = bool(m_params.onTap);
    if (tappable && m_params.selected)
        return c.surfaceSelected;
    if (tappable && m_hovered)
        return c.surfaceRaised;
    return c.surface;
}

// Focus comes first, then selection, then hover, so a focused tile that is also selected still
// shows the accent.
QColor VenueKpiTile::currentBorderColor() const
{
    const LodanColors c = lodanColorsOf(this);
    const bool tappable = bool(m_params.onTap);
    if (tappable && m_focused)
        return c.accent;
    if (tappable && m_params.selected)
        return c.borderActive;
    if (tappable && m_hovered)
        return c.borderStrong;
    return c.border;
}

qreal VenueKpiTile::currentBorderWidth() const
{
    return m_params.onTap && m_focused ? 2 : 1;
}

void VenueKpiTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const LodanColors c = lodanColorsOf(this);
    const QRectF box = QRectF(rect());
    // The small shadow: a soft edge just below the box.
    for (const BoxShadow& s : c.shadowSmall) {
        QPainterPath shadow;
        shadow.addRoundedRect(box.translated(s.offset).adjusted(
                                  -s.spreadRadius, -s.spreadRadius, s.spreadRadius, s.spreadRadius),
            14, 14);
        QColor col = s.color;
        col.setAlphaF(col.alphaF() * 0.5);
        p.fillPath(shadow, col);
    }
    paintLodanBox(p, box, currentFill(), { currentBorderWidth(), currentBorderColor() }, 14);

    const bool compact = isCompact();
    const qreal inner = width() - 2 * kPad;
    qreal y = kPad;
    const TextStyle ls = labelStyle(this);
    p.setFont(ls.font());
    p.setPen(*ls.color);
    const QFontMetricsF lfm(ls.font());
    p.drawText(QRectF(kPad, y, inner, ls.lineHeight()), Qt::AlignLeft | Qt::AlignVCenter,
        lfm.elidedText(m_params.label, Qt::ElideRight, inner));
    y += ls.lineHeight() + gap();

    const QColor valueColor = m_params.emphasis == LodanKpiEmphasis::warning ? c.warningText : c.textPrimary;
    const TextStyle vs = valueStyle(this, compact, valueColor);
    QFont vf = vs.font();
    const QFontMetricsF vfm(vf);
    const qreal natural = vfm.horizontalAdvance(m_params.value);
    p.save();
    // Scaled down to fit the width, start-aligned.
    if (natural > inner && natural > 0) {
        // A value 240 wide in a space of 168 gets k = 0.7. The scale pivots on the left padding
        // and the middle of the line, so the text keeps its start edge and stays centred in a line
        // of unchanged height.
        const qreal k = inner / natural;
        p.translate(kPad, y + vs.lineHeight() / 2);
        p.scale(k, k);
        p.translate(-kPad, -(y + vs.lineHeight() / 2));
    }
    p.setFont(vf);
    p.setPen(valueColor);
    p.drawText(QRectF(kPad, y, qMax(inner, natural), vs.lineHeight()), Qt::AlignLeft | Qt::AlignVCenter,
        m_params.value);
    p.restore();
    y += vs.lineHeight();

    if (m_params.note) {
        y += gap();
        const TextStyle ns = noteStyle(this, m_params.dense);
        p.setFont(ns.font());
        p.setPen(*ns.color);
        p.drawText(QRectF(kPad, y, inner, height() - y - kPad + 1),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, *m_params.note);
    }
}

void VenueKpiTile::enterEvent(QEnterEvent* event)
{
    if (m_params.onTap) {
        m_hovered = true;
        update();
    }
    QWidget::enterEvent(event);
}

void VenueKpiTile::leaveEvent(QEvent* event)
{
    m_hovered = false;
    m_pressed = false;
    update();
    QWidget::leaveEvent(event);
}

void VenueKpiTile::focusInEvent(QFocusEvent* event)
{
    m_focused = true;
    update();
    QWidget::focusInEvent(event);
}

void VenueKpiTile::focusOutEvent(QFocusEvent* event)
{
    m_focused = false;
    update();
    QWidget::focusOutEvent(event);
}

void VenueKpiTile::mousePressEvent(QMouseEvent* event)
{
    m_pressed = m_params.onTap && event->button() == Qt::LeftButton;
    // A press that is not a left click on a tappable tile is left unaccepted, so Qt passes it on
    // to the parent.
    event->setAccepted(m_pressed);
}

void VenueKpiTile::mouseReleaseEvent(QMouseEvent* event)
{
    const bool tap = m_pressed && rect().contains(event->position().toPoint());
    // Cleared before the callback, which may delete the tile; nothing of it is touched afterwards.
    m_pressed = false;
    if (tap)
        callOut(m_params.onTap);
}

void VenueKpiTile::keyPressEvent(QKeyEvent* event)
{
    // Auto-repeat is left out so that holding a key down calls back once.
    if (m_params.onTap && !event->isAutoRepeat()
        && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
            || event->key() == Qt::Key_Space)) {
        callOut(m_params.onTap);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace kit
