#pragma once

#include "book/VenueBookTabState.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class BookTableModel;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kit {
class LodanDataTable;
class LodanDateField;
class LodanSearchField;
} // namespace kit

// The visit book tab of a venue: the zorar and search toolbar, the chain check and the print
// menu, then the warning, the error, a spinner or the book with its sums. The table is one
// model/view table however many pages were loaded.
class VenueBookTab : public QWidget {
    Q_OBJECT
public:
    // The organisation the book belongs to; its names head the printouts.
    struct Organisation {
        QString orgId;
        QString name;
        std::optional<QString> shortName;
    };

    // Must be created under the provider and localisation scopes (a parent among them).
    VenueBookTab(Organisation organisation, QString venueId, QString venueName, QWidget* parent);
    ~VenueBookTab() override;

    const std::shared_ptr<VenueBookTabController>& controller() const { return m_controller; }
    kit::LodanDataTable* table() const { return m_table; }
    BookTableModel* tableModel() const { return m_model; }

private:
    // What the body shows besides the search field's text: unchanged, a keystroke leaves the body be.
    struct BodyInputs {
        bool zorarValid = false;
        std::exception_ptr error;
        bool hasPage = false;
        int pageSerial = 0;
        qsizetype rows = 0;
        qint64 total = 0;
        std::optional<VenueBookSums> sums;
        std::optional<VenueChainStatus> chainStatus;
        friend bool operator==(const BodyInputs&, const BodyInputs&) = default;
    };
    static BodyInputs bodyInputsOf(const VenueBookTabState& state);

    void rebuild();
    void rebuildBody(const VenueBookTabState& state);
    void showRows(const VenueBookTabState& state);
    void runStep(QCoro::Task<void> step, const char* tag);
    void openEntry(int row);
    void openPrintMenu();

    std::shared_ptr<VenueBookTabController> m_controller;
    QVBoxLayout* m_column;
    QWidget* m_alertSlot;
    QVBoxLayout* m_alertLayout;
    kit::LodanDateField* m_from;
    kit::LodanDateField* m_to;
    kit::LodanSearchField* m_search;
    QPushButton* m_searchButton;
    QPushButton* m_chainButton;
    QWidget* m_printButton;
    QWidget* m_printProgress;
    QLabel* m_printProgressText;
    QWidget* m_body;
    QVBoxLayout* m_bodyLayout;
    kit::LodanDataTable* m_table;
    BookTableModel* m_model;
    QPushButton* m_more;
    std::optional<BodyInputs> m_shownBody;
    std::optional<std::optional<VenueChainStatus>> m_shownAlert;
    int m_shownSerial = -1;
};
