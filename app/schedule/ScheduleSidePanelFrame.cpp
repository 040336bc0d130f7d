/*
 * Builds a side panel with a fixed header, a divider and a scrolling body, and keeps the scroll
 * position right while the body changes. The header sits outside the scroll area, so the title and
 * close button stay in sight. Both scroll methods finish their work in a queued step, because the
 * scroll range is only correct after pending layout requests have run.
 */
#include "schedule/ScheduleSidePanelFrame.h"

#include "kit/theme/ThemeContext.h"
#include "l10n/LocalizationScope.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

ScheduleSidePanelFrame::ScheduleSidePanelFrame(
    QString title, std::optional<QColor> marker, std::function<void()> onClose, QWidget* parent)
    : QWidget(parent)
{
    const kit::LodanColors colors = kit::lodanColorsOf(parent ? parent : this);
    auto* column = new QVBoxLayout(this);
    // The one pixel on the left is left free for the line drawn in paintEvent, which child widgets
    // would otherwise cover.
    column->setContentsMargins(1, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(16, 10, 8, 6);
    row->setSpacing(8);
    m_marker = new QWidget(header);
    m_marker->setFixedSize(12, 12);
    row->addWidget(m_marker);
    m_title = new QLabel(header);
    m_title->setObjectName(QStringLiteral("sch-panel-title"));
    // Plain text keeps a title containing markup from being rendered as rich text.
    m_title->setTextFormat(Qt::PlainText);
    QFont font = m_title->font();
    font.setPixelSize(16);
    font.setBold(true);
    m_title->setFont(font);
    QPalette palette = m_title->palette();
    palette.setColor(QPalette::WindowText, colors.textPrimary);
    m_title->setPalette(palette);
    row->addWidget(m_title, 1);
    auto* close = new QToolButton(header);
    close->setObjectName(QStringLiteral("sch-panel-close"));
    close->setText(QStringLiteral("✕"));
    close->setAutoRaise(true);
    close->setStyleSheet(QStringLiteral("QToolButton { color: %1; }").arg(colors.textPrimary.name()));
    const QString closeText = appLocalizationsOf(parent ? parent : this).close();
    close->setToolTip(closeText);
    close->setAccessibleName(closeText);
    // The button only calls the callback, which may be empty; hiding or deleting the panel is left
    // to whoever supplied it.
    connect(close, &QToolButton::clicked, this, [onClose = std::move(onClose)] {
        if (onClose)
            onClose();
    });
    row->addWidget(close);
    column->addWidget(header);
    auto* divider = new QFrame(this);
    divider->setProperty(kit::kKindProperty, QStringLiteral("divider"));
    divider->setFixedHeight(1);
    column->addWidget(divider);

    auto* scroll = new QScrollArea(this);
    m_scroll = scroll;
    // Tab goes from the header straight to the panel's controls, which the scroll keeps in sight.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the viewport's width, which matters because the horizontal bar is
    // switched off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    m_body = new QVBoxLayout(content);
    m_body->setContentsMargins(16, 12, 16, 16);
    m_body->setSpacing(10);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
    // Has to come after the title label and marker are created, as it writes to both.
    setTitle(title, marker);
    setAutoFillBackground(true);
    QPalette own = this->palette();
    own.setColor(QPalette::Window, colors.surface);
    setPalette(own);
}

void ScheduleSidePanelFrame::setTitle(const QString& title, std::optional<QColor> marker)
{
    m_title->setText(title);
    m_marker->setVisible(marker.has_value());
    // A radius of 6 on the 12 pixel square makes the marker a circle.
    if (marker)
        m_marker->setStyleSheet(QStringLiteral("background: %1; border-radius: 6px;").arg(marker->name()));
}

void ScheduleSidePanelFrame::bringIntoView(QWidget* part)
{
    // The part may be deleted before the queued step runs, and the guarded pointer then reads as
    // null. Passing this as the timer's context drops the step if the panel itself goes first.
    const QPointer<QWidget> target(part);
    // Queued: the part was just added, and the body's size and the scroll range follow only once the
    // layout requests of this pass are handled.
    QTimer::singleShot(0, this, [this, target] {
        if (!target || !target->isVisibleTo(this))
            return;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        m_scroll->ensureWidgetVisible(target, 0, 16);
    });
}

// Sets the position twice because a scroll bar clamps to its current range. If a rebuilt body
// briefly allows only 250, asking for 400 gives 250 now and 400 once the layout has caught up.
void ScheduleSidePanelFrame::keepScrolledTo(int position)
{
    m_scroll->verticalScrollBar()->setValue(position);
    QTimer::singleShot(0, this, [this, position] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        m_scroll->verticalScrollBar()->setValue(position);
    });
}

void ScheduleSidePanelFrame::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter p(this);
    // The colour is looked up at each paint, unlike the colours the constructor sets once.
    p.fillRect(QRect(0, 0, 1, height()), kit::lodanColorsOf(this).borderStrong);
}
