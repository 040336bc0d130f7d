#pragma once

#include "book/ReportsTabState.h"

#include <QWidget>

#include <memory>

class QScrollArea;

// The reports tab of a venue: the period's money and labels reports and the open invoices, and the
// print of the period's report.
class VenueReportsTab : public QWidget {
    Q_OBJECT
public:
    // `origin` names the organisation and the venue on the printed report.
    VenueReportsTab(
        QString orgId, QString venueId, VenueReportsTabState::PrintOrigin origin, QWidget* parent);
    ~VenueReportsTab() override;
    const std::shared_ptr<VenueReportsTabState>& state() const { return m_state; }

private:
    void rebuild();
    QWidget* buildBlocks(QWidget* parent);
    QWidget* buildLabelsReportView(const VenueLabelsReport& report, QWidget* parent);

    std::shared_ptr<VenueReportsTabState> m_state;
    QScrollArea* m_scroll;
    // A message came to the page's note since the last rebuild: the rebuild shows the note instead
    // of the scroll position it keeps otherwise.
    bool m_noteArrived = false;
};
