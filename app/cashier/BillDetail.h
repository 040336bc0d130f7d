#pragma once

#include "cashier/BillEntries.h"
#include "cashier/BillPanelController.h"
#include "core/records/VenueCatalog.h"
#include "l10n/VenueLocalizations.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QScrollArea;
class QVBoxLayout;
class VenueAddLinePanel;
class VenueLabelsPanel;

namespace kit {
class LodanActionNote;
}

// The text of one component of a priced line: rounds of a type, instructor or lane minutes, or its label.
QString componentText(
    const VenueLocalizations& texts, const VenueCatalog& catalog, const VenuePriceComponent& component);
// The catalogue's name of an ammunition type, empty when it has none.
QString ammoTypeName(const VenueCatalog& catalog, const QString& ammoTypeId);
// The title of an ammunition row.
QString ammoRowTitle(const VenueBillAmmoGroup& group, const VenueCatalog& catalog);
// The price and not-yet-billed parts under an ammunition row's title.
QString ammoRowDetail(const VenueLocalizations& texts, const VenueBillAmmoGroup& group, bool unpriced);

// One bill line: its text, quantity and price, amount, and the storno button when it can be reversed.
class VenueBillLineTile : public QWidget {
    Q_OBJECT
public:
    VenueBillLineTile(const VenueBillLine& line, const VenueCatalog& catalog, bool busy,
        std::function<void(VenueBillLine)> storno, QWidget* parent = nullptr);
};

// The rounds of one ammunition type with their lines' amount and the ±1 buttons.
class VenueBillAmmoSection : public QWidget {
    Q_OBJECT
public:
    VenueBillAmmoSection(const VenueBillAmmoGroup& group, const VenueCatalog& catalog, bool unpriced,
        bool busy, std::function<void(VenueBillAmmoTotal, int)> addShot, QWidget* parent = nullptr);
};

// The scrolling body of a shown bill: the note, the stale-catalogue banner, lines and ammunition rows,
// payments, the add-line panel and the visit's labels. Kept across refreshes; `update` rebuilds the parts
// that depend on the bill, while the add-line panel and its typed text stay.
class VenueBillDetail : public QWidget {
    Q_OBJECT
public:
    VenueBillDetail(
        std::shared_ptr<BillPanelController> panel, VenueCatalog catalog, QWidget* parent = nullptr);

    void update(const VenueCatalog& catalog);
    VenueAddLinePanel* addLinePanel() const { return m_addLine; }

private:
    void rebuildEntries();
    // Brings the body back to where the cashier had scrolled it once the new parts are laid out.
    void keepScrollPosition();

    std::shared_ptr<BillPanelController> m_panel;
    VenueCatalog m_catalog;
    QScrollArea* m_scroll;
    QWidget* m_staleBanner = nullptr;
    QWidget* m_entries;
    QVBoxLayout* m_entriesLayout;
    VenueAddLinePanel* m_addLine;
    VenueLabelsPanel* m_labels;
    QVBoxLayout* m_column;
    std::optional<int> m_scrollWanted;
};
