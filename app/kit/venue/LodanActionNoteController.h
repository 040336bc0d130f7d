#pragma once

#include "kit/theme/KitEnums.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace kit {

struct LodanActionNoteMessage {
    LodanMessageLevel level = LodanMessageLevel::info;
    QString text;
    bool operator==(const LodanActionNoteMessage&) const = default;
};

// The outcome of a venue panel's last action. The panel creates one and disposes it when it
// closes; a reply that arrives later holds a disposed controller, which ignores show and clear.
class LodanActionNoteController : public QObject {
    Q_OBJECT
public:
    static std::shared_ptr<LodanActionNoteController> create();

    const std::optional<LodanActionNoteMessage>& value() const { return m_value; }
    bool isDisposed() const { return m_disposed; }
    // Listeners hear of every assignment, also of the same message again.
    void setValue(std::optional<LodanActionNoteMessage> value);
    // Sets the disposed flag first, then lets go of every listener.
    void dispose();

Q_SIGNALS:
    void changed();

private:
    LodanActionNoteController() = default;

    std::optional<LodanActionNoteMessage> m_value;
    bool m_disposed = false;
};

using LodanActionNoteControllerPtr = std::shared_ptr<LodanActionNoteController>;

void showActionNote(
    const LodanActionNoteControllerPtr& controller, LodanMessageLevel level, const QString& text);
void clearActionNote(const LodanActionNoteControllerPtr& controller);

} // namespace kit
