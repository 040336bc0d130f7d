#pragma once

#include "book/ReportsTabState.h"

#include <QWidget>

#include <memory>

class QScrollArea;

// The reports tab of a venue: the period's money and labels reports and the open invoices. Printing
// waits for the documents; its button stays disabled.
class VenueReportsTab : public QWidget {
    Q_OBJECT
public:
    VenueReportsTab(QString orgId, QString venueId, QWidget* parent);
    ~VenueReportsTab() override;
    const std::shared_ptr<VenueReportsTabState>& state() const { return m_state; }

private:
    void rebuild();
    QWidget* buildBlocks(QWidget* parent);

    std::shared_ptr<VenueReportsTabState> m_state;
    QScrollArea* m_scroll;
};
