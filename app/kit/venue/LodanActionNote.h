#pragma once

#include "kit/venue/LodanActionNoteController.h"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace kit {

class LodanAlertBox;

// Shows its controller's message as an emphasised alert box and scrolls it into view whenever a
// message arrives. It never hides by itself.
class LodanActionNote : public QWidget {
    Q_OBJECT
public:
    LodanActionNote(LodanActionNoteControllerPtr controller, int spaceBelow = 0, QWidget* parent = nullptr);
    ~LodanActionNote() override;

    void setController(LodanActionNoteControllerPtr controller);
    const LodanActionNoteControllerPtr& controller() const { return m_controller; }
    // The shown box, null while there is no message.
    LodanAlertBox* box() const { return m_box; }

private:
    void take();
    void scrollIntoView();

    LodanActionNoteControllerPtr m_controller;
    QMetaObject::Connection m_connection;
    int m_spaceBelow;
    QVBoxLayout* m_layout;
    QPointer<LodanAlertBox> m_box;
};

} // namespace kit
