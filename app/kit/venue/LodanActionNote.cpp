/*
 * Mirrors the controller's message as an alert box and rebuilds that box at each change signal.
 * setController() holds one subscription at a time and ends in take(), which reads the current
 * value, so a message set earlier shows at once. Only a message that arrives by signal is scrolled
 * to.
 */
#include "kit/venue/LodanActionNote.h"

#include "kit/venue/LodanAlertBox.h"

#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace kit {

namespace {
constexpr int kScrollMs = 180;
}

LodanActionNote::LodanActionNote(LodanActionNoteControllerPtr controller, int spaceBelow, QWidget* parent)
    : QWidget(parent)
    , m_spaceBelow(spaceBelow)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setController(std::move(controller));
}

LodanActionNote::~LodanActionNote()
{
    disconnect(m_connection);
}

void LodanActionNote::setController(LodanActionNoteControllerPtr controller)
{
    // The connection is part of the test: in the constructor a null controller equals the unset
    // member, and going on to take() is what hides the empty note.
    if (controller == m_controller && m_connection)
        return;
    disconnect(m_connection);
    m_controller = std::move(controller);
    if (m_controller)
        m_connection = connect(m_controller.get(), &LodanActionNoteController::changed, this, [this] {
            take();
            // The new box has its place only after the layout has run, so scrolling waits for the
            // event loop.
            if (m_controller && m_controller->value())
                QTimer::singleShot(0, this, &LodanActionNote::scrollIntoView);
        });
    take();
}

void LodanActionNote::take()
{
    // Deleting also empties the QPointer, so box() is null when there is no message.
    delete m_box;
    const auto message = m_controller ? m_controller->value() : std::nullopt;
    if (!message) {
        m_layout->setContentsMargins(0, 0, 0, 0);
        setVisible(false);
        return;
    }
    LodanAlertBox::Params params;
    params.level = message->level;
    params.message = message->text;
    params.emphasis = true;
    m_box = new LodanAlertBox(params, this);
    m_box->setObjectName(QStringLiteral("lodan-action-note"));
    m_layout->setContentsMargins(0, 0, 0, m_spaceBelow);
    m_layout->addWidget(m_box);
    setVisible(true);
}

void LodanActionNote::scrollIntoView()
{
    // The message may have been cleared between the signal and this call.
    if (!m_box || !isVisible())
        return;
    QScrollArea* area = nullptr;
    for (QWidget* w = parentWidget(); w && !area; w = w->parentWidget())
        area = qobject_cast<QScrollArea*>(w);
    if (!area || !area->widget())
        return;
    // Keep the note visible at the start edge: scroll only when its top is above the view.
    const int top = mapTo(area->widget(), QPoint(0, 0)).y();
    QScrollBar* bar = area->verticalScrollBar();
    // Positions are in the content's coordinates: with the bar at 300, a top of 120 scrolls up to
    // 120, while a top of 350 leaves the bar alone.
    if (top >= bar->value())
        return;
    auto* animation = new QPropertyAnimation(bar, "value", this);
    animation->setDuration(kScrollMs);
    animation->setStartValue(bar->value());
    animation->setEndValue(qMax(bar->minimum(), top));
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace kit
