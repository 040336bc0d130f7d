/*
 * Shows one problem as a framed row that acts like a button around its own fix buttons. The
 * constructor copies nothing out of the inputs but moves them into the row, looks up the booking
 * concerned in the day they carry, and builds the labels from both. A left click or a confirming
 * key ends in open(), which hands the booking id to the callback. The frame and the focus mark are
 * painted by the row itself, beneath its children.
 */
#include "schedule/ScheduleProblemRow.h"

#include "kit/theme/KitFonts.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanGlyph.h"
#include "l10n/LocalizationScope.h"
#include "schedule/ScheduleBoxPaint.h"
#include "schedule/ScheduleColors.h"
#include "schedule/ScheduleLabels.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

QLabel* rowLabel(const QString& text, int pixels, int weight, const QColor& colour, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // The text may hold a guest's name, which must appear literally and not be read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setFamilies(kit::venueFontFamilies());
    font.setPixelSize(pixels);
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    QPalette palette = label->palette();
    // QLabel draws its text in the WindowText role, so this sets the text colour without a style
    // sheet.
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

} // namespace

ScheduleProblemRow::ScheduleProblemRow(Inputs inputs, QWidget* parent)
    : QWidget(parent)
    , m_in(std::move(inputs))
{
    // Refers to the member, because the parameter has already been moved from.
    const ScheduleProblem& problem = m_in.fixes.problem;
    setObjectName(QStringLiteral("sch-problem-row-") + problem.bookingId + u'-' + problem.type);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Texts and colours are looked up from the parent when there is one, otherwise from the row
    // itself.
    const VenueLocalizations& texts = venueLocalizationsOf(parent ? parent : this);
    const kit::LodanColors colors = kit::lodanColorsOf(parent ? parent : this);

    // Stays null when the day doesn't hold the booking; the row then has no booking line and
    // bookingLine() returns null. The pointer leads into the row's own inputs and is used only in
    // this constructor.
    const ScheduleBooking* booking = nullptr;
    for (const ScheduleBooking& b : m_in.fixes.day.bookings) {
        if (b.id == problem.bookingId)
            booking = &b;
    }
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(8);
    auto* icon = new kit::LodanIconWidget(kit::LodanIconName::warning, 18, colors.dangerText, this);
    // Lets clicks on the icon reach the row, so that they open the detail as well.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    row->addLayout(column, 1);

    const QString label = problemLabel(texts, problem.type);
    column->addWidget(rowLabel(label, 14, 600, colors.dangerText, this)); // 13.5 rounded up
    QStringList spoken { label };
    if (booking) {
        QStringList parts { timeZorarText(texts, booking->starts, booking->ends),
            booking->guestName.value_or(QString()) };
        // Drops the empty entry of a booking without a guest name, so no separator trails behind
        // the times. With a guest "Berg" the line reads "10:00–11:30  Berg".
        parts.removeAll(QString());
        const QString text = parts.join(QStringLiteral("  "));
        m_booking = rowLabel(text, 13, QFont::Normal, colors.textSecondary, this); // 12.5 likewise
        m_booking->setObjectName(QStringLiteral("sch-problem-booking-") + problem.bookingId);
        column->addWidget(m_booking);
        spoken.append(text);
    }
    column->addSpacing(6);
    column->addWidget(new ProblemFixButtons(m_in.fixes, this));
    // The row is one focus stop, so its accessible name joins the problem and, if known, the
    // booking line.
    setAccessibleName(spoken.join(QStringLiteral(", ")));
}

void ScheduleProblemRow::open()
{
    // The callback is optional; without one the row does nothing when activated.
    if (m_in.openDetail)
        m_in.openDetail(m_in.fixes.problem.bookingId);
}

void ScheduleProblemRow::mousePressEvent(QMouseEvent* event)
{
    // Accepting the left press makes the row receive the matching release. Other buttons are
    // ignored and pass on to the parent.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void ScheduleProblemRow::mouseReleaseEvent(QMouseEvent* event)
{
    // Opens on release and only inside the row, so dragging off before letting go cancels the
    // click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        open();
}

void ScheduleProblemRow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        open();
        return;
    }
    // Other keys go to the base class, which ignores them so that the parents can handle them.
    QWidget::keyPressEvent(event);
}

void ScheduleProblemRow::paintEvent(QPaintEvent*)
{
    const kit::LodanColors colors = kit::lodanColorsOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half pixel inset centres the 1 pixel border on whole pixels, which keeps it sharp and
    // inside the widget.
    paintScheduleBox(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), withOpacity(colors.danger, 0.14),
        QPen(colors.danger, 1), hasFocus(), colors.accent);
}
