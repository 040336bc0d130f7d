#pragma once

#include "admin/StaffRecords.h"
#include "kit/venue/LodanActionNoteController.h"

#include <QCoroTask>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

#include <functional>

// One entry of a PIN menu; an entry without an action is shown disabled, its text saying why.
struct PinMenuEntry {
    QString key;
    QString text;
    std::function<void()> action;
};

// The three-dots button of a PIN menu: pressing it opens the entries, pressing it again closes them.
class VenuePinMenuButton : public QPushButton {
    Q_OBJECT
public:
    VenuePinMenuButton(
        const QString& key, const QString& label, QList<PinMenuEntry> entries, QWidget* parent = nullptr);

    // The open menu, or null.
    QMenu* openMenu() const { return m_menu; }
    const QList<PinMenuEntry>& entries() const { return m_entries; }
    void setEntries(QList<PinMenuEntry> entries) { m_entries = std::move(entries); }

private:
    void toggleMenu();

    QList<PinMenuEntry> m_entries;
    QPointer<QMenu> m_menu;
};

// A staff member's PIN menu: unblock and invalidate, each after a question. Reloads nothing.
VenuePinMenuButton* buildStaffPinMenu(const QString& orgId, const QString& personId, const QString& name,
    const kit::LodanActionNoteControllerPtr& note, QWidget* parent);
QCoro::Task<void> runStaffPinAction(QWidget* context, QString orgId, QString personId, QString name,
    kit::LodanActionNoteControllerPtr note, bool invalidate);

struct HelperPinMenuInputs {
    QString orgId;
    QString venueId;
    QString helperId;
    QString name;
    bool canManage = false;
    bool held = false;
    kit::LodanActionNoteControllerPtr note;
    // Reloads the panel's helper PIN list.
    std::function<void()> reload;
};

// A helper's PIN menu: an activation code, a pause or its lifting, and invalidation.
VenuePinMenuButton* buildHelperPinMenu(const HelperPinMenuInputs& inputs, QWidget* parent);
// `menu` is the button the action came from: the code is shown only while it still exists.
QCoro::Task<void> issueHelperPinCode(QPointer<QWidget> menu, HelperPinMenuInputs inputs);
QCoro::Task<void> toggleHelperPinHold(QWidget* context, HelperPinMenuInputs inputs);
QCoro::Task<void> resetHelperPin(QWidget* context, HelperPinMenuInputs inputs);

// The pill of a helper's PIN state, as it is at `now`; it keeps its text until it is built again.
QWidget* buildHelperPinPill(const VenueHelperPinState& state, const QDateTime& now, QWidget* parent);
