#pragma once

#include "admin/StaffRecords.h"
#include "kit/dialogs/KitAlertDialog.h"

#include <QAbstractButton>
#include <QCoroTask>

#include <optional>

class QPushButton;
class VenueLocalizations;
class QVBoxLayout;
namespace kit {
class FormSave;
class KitTextField;
class LodanSwitchRow;
} // namespace kit

// The catalogue's name of a tag colour; any unknown name reads as gray.
QString tagColorName(const VenueLocalizations& texts, const QString& color);

// One colour to pick: a filled circle, ringed and ticked while chosen.
class VenueTagSwatch : public QAbstractButton {
    Q_OBJECT
public:
    VenueTagSwatch(const QString& color, bool chosen, QWidget* parent = nullptr);
    QSize sizeHint() const override { return { 48, 48 }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_color;
};

// Adds a tag to the venue or changes one: name, colour, group, order and whether it is active.
// Closes with kit::kDialogConfirmed once saved; reloads nothing itself.
class VenueTagEditDialog : public kit::KitFittedAlertDialog {
    Q_OBJECT
public:
    VenueTagEditDialog(
        QWidget* context, QString orgId, QString venueId, std::optional<VenueTag> tag, VenueTagsList list);

    bool isBusy() const;
    kit::FormSave* formSave() const { return m_form; }
    QCoro::Task<void> saveVenueTag();
    const QString& color() const { return m_color; }

private:
    bool inUse() const { return m_tag && m_tag->uses > 0; }
    void rebuildRenameWarning();
    void rebuildSwatches();
    void refit();

    QString m_orgId;
    QString m_venueId;
    std::optional<VenueTag> m_tag;
    VenueTagsList m_list;
    QString m_color;
    bool m_active = true;
    kit::FormSave* m_form;
    kit::KitTextField* m_name = nullptr;
    kit::KitTextField* m_group = nullptr;
    kit::KitTextField* m_sort = nullptr;
    QVBoxLayout* m_warnSlot = nullptr;
    QWidget* m_swatches = nullptr;
    kit::LodanSwitchRow* m_activeRow = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_save = nullptr;
};

// The editor over `context`; true once the tag was saved.
QCoro::Task<bool> runVenueTagEditDialog(
    QWidget* context, QString orgId, QString venueId, std::optional<VenueTag> tag, VenueTagsList list);
