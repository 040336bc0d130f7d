#pragma once

#include "admin/StaffRecords.h"
#include "kit/dialogs/KitAlertDialog.h"
#include "kit/venue/LodanActionNoteController.h"

#include <QCoroTask>

#include <exception>
#include <memory>
#include <optional>

class QPushButton;
class QVBoxLayout;

// The venue's tags with their colours, groups and use on bills; opens the editor to add or change
// one. Whether anything was saved is kept apart from the dialog, so it is known however the dialog
// was closed.
class VenueTagsDialog : public kit::KitFittedAlertDialog {
    Q_OBJECT
public:
    VenueTagsDialog(QWidget* context, QString orgId, QString venueId);
    ~VenueTagsDialog() override;

    QCoro::Task<void> loadTagsList();
    // Only while a list is loaded; none adds a new tag.
    QCoro::Task<void> openTagEditor(std::optional<VenueTag> tag);

    const std::optional<VenueTagsList>& list() const { return m_list; }
    const std::shared_ptr<bool>& changedFlag() const { return m_changed; }

private:
    void rebuild();
    QWidget* buildRow(const VenueTag& tag, QWidget* parent);

    QString m_orgId;
    QString m_venueId;
    std::optional<VenueTagsList> m_list;
    std::exception_ptr m_error;
    std::shared_ptr<bool> m_changed = std::make_shared<bool>(false);
    kit::LodanActionNoteControllerPtr m_note = kit::LodanActionNoteController::create();
    QVBoxLayout* m_body = nullptr;
};

// Opens the tags dialog over `context`; true once a tag was saved, whichever way it was closed.
QCoro::Task<bool> runVenueTagsDialog(QWidget* context, QString orgId, QString venueId);
