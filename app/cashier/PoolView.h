#pragma once

#include "book/CatalogReads.h"
#include "cashier/BillPanelView.h"
#include "cashier/PoolController.h"
#include "core/records/VenueCatalog.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <memory>

class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

namespace kit {
class LodanFlowLayout;
class LodanSearchField;
} // namespace kit

// What the pool's column shows of the state: equal values show the same screen.
struct PoolViewShown {
    std::optional<QList<VenuePoolVisit>> visits;
    std::exception_ptr loadError;
    std::optional<QString> selectedVisitId;
    QString search;
    std::optional<VenueReportZorar> dayMoney;
    std::optional<qint64> chainAlert; // the first bad entry when the last check failed
    bool showArrears = false;
    std::optional<QString> shownDay;
    std::optional<QString> today;
    QHash<QString, VenueDayLabelsVisit> labelsByVisit;
    friend bool operator==(const PoolViewShown&, const PoolViewShown&) = default;
    static PoolViewShown of(const PoolViewState& state);
};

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
        // The owner's catalogue reload; its task ends with the reload.
        std::function<QCoro::Task<void>()> ownerReload;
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
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void rebuild();
    void placePanel();
    // After the bill panel closed from inside: the keyboard goes back to the visit's row.
    void focusVisitRow(const QString& visitId);
    void buildToolbar();
    void buildContent();
    QWidget* daySwitcher(QWidget* parent);
    void keep(QWidget* widget);
    // A part of the column kept while what it shows stays the same.
    void piece(const QString& key, const QStringList& shows, const std::function<QWidget*()>& make);

    Inputs m_inputs;
    std::shared_ptr<PoolController> m_pool;
    QHBoxLayout* m_row;
    QScrollArea* m_scroll;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_toolbar = nullptr;
    kit::LodanFlowLayout* m_toolbarFlow = nullptr;
    QPointer<QWidget> m_switcher;
    QSet<QWidget*> m_kept;
    struct Piece {
        QStringList shows;
        QPointer<QWidget> widget;
    };
    QHash<QString, Piece> m_pieces;
    std::optional<PoolViewShown> m_shown;
    kit::LodanSearchField* m_search;
    QPointer<VenueBillPanel> m_panel;
    QPointer<class VenuePendingButton> m_pending;
    QHash<QString, QPointer<class VenuePoolTable>> m_tables;
    bool m_shownOnce = false;
};

// The pool tab of the venue shell: the catalogue first (with a spinner, or an error and a retry), then
// the pool; labels-only users get the pool of labels without a catalogue.
class VenuePoolTab : public QWidget {
    Q_OBJECT
public:
    VenuePoolTab(QString orgId, QString venueId, bool labelsOnly, QWidget* parent);

    VenuePoolView* poolView() const { return m_view; }
    bool labelsOnly() const { return m_labelsOnly; }

    // Fetches the catalogue again; ends when the pool has it (or the reload failed).
    QCoro::Task<void> reloadCatalog();

private:
    void loadCatalog();
    static QCoro::Task<void> catalogLoad(QPointer<VenuePoolTab> tab, int request);

    bool m_labelsOnly;
    QString m_orgId;
    QString m_venueId;
    QVBoxLayout* m_layout;
    QWidget* m_status = nullptr;
    QPointer<VenuePoolView> m_view;
    int m_catalogRequest = 0;
};
