/*
 * Keeps one optional message and signals each assignment until it is disposed; after that the
 * value stays as it was and assignments are dropped. The two free functions also accept a null
 * controller, so callers need no check of their own.
 */
#include "kit/venue/LodanActionNoteController.h"

namespace kit {

std::shared_ptr<LodanActionNoteController> LodanActionNoteController::create()
{
    // std::make_shared cannot reach the private constructor.
    return std::shared_ptr<LodanActionNoteController>(new LodanActionNoteController);
}

void LodanActionNoteController::setValue(std::optional<LodanActionNoteMessage> value)
{
    if (m_disposed)
        return;
    m_value = std::move(value);
    Q_EMIT changed();
}

void LodanActionNoteController::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    // Drops all connections to this object's signals.
    disconnect();
}

void showActionNote(
    const LodanActionNoteControllerPtr& controller, LodanMessageLevel level, const QString& text)
{
    if (controller && !controller->isDisposed())
        controller->setValue(LodanActionNoteMessage { level, text });
}

void clearActionNote(const LodanActionNoteControllerPtr& controller)
{
    if (controller && !controller->isDisposed())
        controller->setValue(std::nullopt);
}

} // namespace kit
