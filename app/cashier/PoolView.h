#pragma once

#include "admin/CatalogCalls.h"
#include "cashier/BillPanelView.h"
#include "cashier/PoolController.h"
#include "core/records/VenueCatalog.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <memory>

class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

namespace kit {
class LodanSearchField;
}

// The cashier's live list of the venue's visits with the day's figures, the search and the chosen
// visit's bill beside it (from 1000 px) or in its place.
class VenuePoolView : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        QString orgId;
        QString venueId;
        VenueCatalog catalog;
        bool labelsOnly = false;
        std::function<void()> ownerReload;
        std::chrono::milliseconds poolPeriod = std::chrono::seconds(5);
        std::chrono::milliseconds figuresPeriod = std::chrono::seconds(30);
        std::chrono::milliseconds ownerPeriod = std::chrono::seconds(60);
        std::chrono::milliseconds billPeriod = std::chrono::seconds(5);
    };
    VenuePoolView(Inputs inputs, QWidget* parent);
    ~VenuePoolView() override;

    const std::shared_ptr<PoolController>& controller() const { return m_pool; }
    VenueBillPanel* billPanel() const { return m_panel; }
    // A reloaded catalogue keeps the state, the selection and the search.
    void setCatalog(VenueCatalog catalog);
    // Registers a guest at the desk; a guest already present opens that visit.
    void addGuestFromPool();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void placePanel();
    QWidget* buildContent();

    Inputs m_inputs;
    std::shared_ptr<PoolController> m_pool;
    QHBoxLayout* m_row;
    QScrollArea* m_scroll;
    QWidget* m_content = nullptr;
    kit::LodanSearchField* m_search;
    QPointer<VenueBillPanel> m_panel;
    QPointer<class VenuePendingButton> m_pending;
    QHash<QString, QPointer<class VenuePoolTable>> m_tables;
};

// The pool tab of the venue shell: the catalogue first (with a spinner, or an error and a retry), then
// the pool; labels-only users get the pool of labels without a catalogue.
class VenuePoolTab : public QWidget {
    Q_OBJECT
public:
    VenuePoolTab(QString orgId, QString venueId, bool labelsOnly, QWidget* parent);

    VenuePoolView* poolView() const { return m_view; }
    bool labelsOnly() const { return m_labelsOnly; }

private:
    void loadCatalog();

    bool m_labelsOnly;
    QString m_orgId;
    QString m_venueId;
    QVBoxLayout* m_layout;
    QWidget* m_status = nullptr;
    QPointer<VenuePoolView> m_view;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    int m_catalogRequest = 0;
};
