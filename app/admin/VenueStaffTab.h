#pragma once

#include "admin/VenueStaffTabState.h"

#include <QWidget>

class QVBoxLayout;

// The club's helpers, who come in with one-time codes on the days they are authorised, and the
// members with permissions at the venue, with their PIN menus. Loads once and after every save.
class VenueStaffTab : public QWidget {
    Q_OBJECT
public:
    VenueStaffTab(QString orgId, QString venueId, QWidget* parent = nullptr);
    ~VenueStaffTab() override;
    const std::shared_ptr<VenueStaffTabController>& controller() const { return m_controller; }

    // none adds a helper; a saved dialog reloads both lists.
    QCoro::Task<void> openVenueHelperDialog(std::optional<VenueHelper> helper);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    QWidget* buildHelperCard(const VenueHelper& helper, QWidget* parent);
    QWidget* buildStaffCard(const VenueStaffMember& member, QWidget* parent);

    std::shared_ptr<VenueStaffTabController> m_controller;
    QVBoxLayout* m_body;
    bool m_narrow = false; // the helper's pill goes under the dates
};
