/*
 * Turns one day's record into a clickable head cell whose texts are prepared once and elided anew
 * at each paint. The constructor builds the label, the lines, the optional badge and the
 * accessible name, and none of them changes afterwards, so a changed day needs a new cell. The
 * badge is a child widget placed on resize, while everything else is painted by the cell itself.
 * placeBadge and paintEvent share the same padding and the same 4-pixel gap, and must agree or the
 * label would run under the badge.
 */
#include "schedule/ScheduleWeekDayCell.h"

#include "kit/theme/KitFonts.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanGlyph.h"
#include "l10n/LocalizationScope.h"
#include "schedule/ScheduleBoxPaint.h"
#include "schedule/ScheduleColors.h"
#include "schedule/ScheduleDates.h"
#include "schedule/WeekGridGeometry.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {

constexpr qreal kPadX = 6;
constexpr qreal kPadY = 4;
constexpr qreal kLabelHeight = 18;
constexpr qreal kLineHeight = 14;
// Also the index of the "+n" line: five staff give three shift lines and "+2" at index 3, which
// paintEvent recognises by that position.
constexpr int kShownShifts = 3;

QFont cellFont(int pixels, int weight = QFont::Normal)
{
    QFont f;
    f.setFamilies(kit::venueFontFamilies());
    f.setPixelSize(pixels);
    f.setWeight(QFont::Weight(weight));
    return f;
}

QFont labelFont()
{
    return cellFont(13, QFont::Bold);
} // 12.5 rounded to whole pixels
QFont lineFont()
{
    return cellFont(11);
} // 10.5 likewise
QFont countFont()
{
    return cellFont(11, QFont::Bold);
}

// The number of problems: a warning sign and the count on a danger-tinted pill.
class ProblemBadge : public QWidget {
public:
    // Mouse events pass through to the cell below, so a press on the badge still counts as a press
    // on the day.
    ProblemBadge(qint64 count, QWidget* parent)
        : QWidget(parent)
        , m_count(QString::number(count))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    QSize sizeHint() const override
    {
        const qreal text = QFontMetricsF(countFont()).horizontalAdvance(m_count);
        // Adds up what paintEvent lays out: padding, an 11-pixel icon, a gap, the text and
        // padding. A text 6.4 wide gives 29.4, rounded up to 30, plus 2 is 32; the text rectangle
        // then has 32 - 24 = 8 pixels.
        return QSize(int(std::ceil(5 + 11 + 2 + text + 5)) + 2, 16);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const kit::LodanColors colors = kit::lodanColorsOf(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(colors.danger, 1));
        p.setBrush(withOpacity(colors.danger, 0.14));
        // Half a pixel inwards, so that the one-pixel outline falls inside the widget and is not
        // clipped at its edges.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        const qreal mid = height() / 2.0;
        kit::paintLodanIcon(p, kit::LodanIconName::warning, QRectF(6, mid - 5.5, 11, 11), colors.dangerText);
        p.setFont(countFont());
        p.setPen(colors.dangerText);
        p.drawText(QRectF(19, 0, width() - 19 - 5, height()), Qt::AlignVCenter | Qt::AlignLeft, m_count);
    }

private:
    QString m_count;
};

// Up to two lines of the text in the width, the second one elided.
QStringList twoLines(const QString& text, const QFont& font, qreal width)
{
    // The layout breaks the lines; each is cut from the text by its start and length. If text
    // remains after the second line, that line is made again from everything left, so the ellipsis
    // stands for the real remainder. Empty text may give fewer than two lines.
    QTextLayout layout(text, font);
    layout.beginLayout();
    QStringList lines;
    while (lines.size() < 2) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
        if (lines.size() == 2 && line.textStart() + line.textLength() < text.size())
            lines.last()
                = QFontMetricsF(font).elidedText(text.mid(line.textStart()).trimmed(), Qt::ElideRight, width);
    }
    layout.endLayout();
    return lines;
}

} // namespace

// The record is moved into m_day first, so the body must read m_day and not the emptied parameter.
ScheduleWeekDayCell::ScheduleWeekDayCell(ScheduleWeekDay day, QLocale locale, bool selected,
    std::function<void(const QString& day)> onTap, QWidget* parent)
    : QAbstractButton(parent)
    , m_day(std::move(day))
    , m_selected(selected)
{
    setObjectName(QStringLiteral("sch-week-day-") + m_day.day);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    const std::optional<QDate> date = parseDayText(m_day.day);
    // A day text that does not parse is shown as it stands, so the cell still has a label.
    m_label = date ? weekDayLabel(locale, *date) : m_day.day;
    const VenueLocalizations& texts = venueLocalizationsOf(parent ? parent : this);
    // A closed day gets exactly one line, its reason or the general text, and its staff are not
    // listed.
    if (m_day.closed) {
        m_lines.append(m_day.reason ? texts.closed(*m_day.reason) : texts.closed2());
    } else {
        for (int s = 0; s < m_day.staff.size() && s < kShownShifts; ++s) {
            const ScheduleWeekShift& shift = m_day.staff[s];
            m_lines.append(shift.firstName + u' ' + shift.starts + u'-' + shift.ends);
        }
        if (m_day.staff.size() > kShownShifts)
            m_lines.append(u'+' + QString::number(m_day.staff.size() - kShownShifts));
    }
    if (m_day.problemCount > 0) {
        m_badge = new ProblemBadge(m_day.problemCount, this);
        m_badge->setObjectName(QStringLiteral("sch-week-problems-") + m_day.day);
        m_badge->setAccessibleName(QString::number(m_day.problemCount));
    }
    // The badge and the painted lines are not text a screen reader can find, so the label, the
    // problem count and the lines are joined into one name.
    QStringList spoken { m_label };
    if (m_day.problemCount > 0)
        spoken.append(texts.toCheck2(m_day.problemCount));
    spoken.append(m_lines);
    setAccessibleName(spoken.join(QStringLiteral(", ")));
    connect(this, &QAbstractButton::clicked, this, [this, onTap = std::move(onTap)] {
        if (onTap)
            onTap(m_day.day);
    });
}

QSize ScheduleWeekDayCell::sizeHint() const
{
    return QSize(96, int(weekgrid::kHeadHeight) - 4);
}

void ScheduleWeekDayCell::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    placeBadge();
}

// The badge follows the label, which gives up width to it when the cell is narrow.
void ScheduleWeekDayCell::placeBadge()
{
    if (!m_badge)
        return;
    const QSize size = m_badge->sizeHint();
    const qreal room = width() - 2 * kPadX;
    // In a cell 96 wide the room is 84; a badge of 32 leaves the label at most 48. A label of 40
    // puts the badge at 6 + 40 + 4 = 50, a longer one at 58, ending at the right padding. The
    // later minimum matters when the cell is too narrow even for the badge.
    const qreal labelWidth = std::min(
        QFontMetricsF(labelFont()).horizontalAdvance(m_label), std::max(0.0, room - size.width() - 4));
    const int x = int(std::min(kPadX + labelWidth + 4, width() - kPadX - size.width()));
    m_badge->setGeometry(x, int(kPadY + (kLabelHeight - size.height()) / 2), size.width(), size.height());
}

void ScheduleWeekDayCell::paintEvent(QPaintEvent*)
{
    const kit::LodanColors colors = kit::lodanColorsOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal borderWidth = m_selected ? 1.6 : 1;
    // Half the border's width inwards on each side keeps the whole stroke inside the cell, for the
    // thin and the thick border alike.
    const QRectF box
        = QRectF(rect()).adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2);
    QColor fill = m_day.closed ? colors.surfaceRaised : colors.surface;
    // Pressed is tested before hovered because a pressed cell is usually under the mouse too, and
    // the stronger tint must win.
    if (isDown())
        fill = blendOver(colors.textPrimary, fill, 0.10);
    else if (underMouse())
        fill = blendOver(colors.textPrimary, fill, 0.05);
    paintScheduleBox(p, box, fill, QPen(m_selected ? colors.accent : colors.border, borderWidth), hasFocus(),
        colors.accent);

    const qreal room = width() - 2 * kPadX;
    // The same room as in placeBadge, so the elided label ends 4 pixels before the badge.
    const qreal labelRoom = m_badge ? std::max(0.0, room - m_badge->width() - 4) : room;
    p.setFont(labelFont());
    p.setPen(colors.textPrimary);
    p.drawText(QRectF(kPadX, kPadY, labelRoom, kLabelHeight), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(labelFont()).elidedText(m_label, Qt::ElideRight, labelRoom));

    const QFont font = lineFont();
    const QFontMetricsF metrics(font);
    p.setFont(font);
    // The closed text may wrap to two lines; shift lines are never wrapped, each is elided on its
    // own row.
    QStringList shown;
    if (m_day.closed)
        shown = twoLines(m_lines.value(0), font, room);
    else
        shown = m_lines;
    // Rows start at 4 + 18 + 2 = 24 and step by 14, so the fourth one, "+n", starts at 66.
    qreal y = kPadY + kLabelHeight + 2;
    for (int i = 0; i < shown.size(); ++i) {
        const bool more = !m_day.closed && i == kShownShifts;
        p.setPen(more ? colors.textMuted : colors.textSecondary);
        p.drawText(QRectF(kPadX, y, room, kLineHeight), Qt::AlignLeft | Qt::AlignVCenter,
            metrics.elidedText(shown[i], Qt::ElideRight, room));
        y += kLineHeight;
    }
}
