#pragma once

#include "book/SectionPill.h"
#include "cashier/PoolRecords.h"
#include "core/records/VenueBill.h"
#include "core/records/VenueCatalog.h"
#include "kit/theme/KitEnums.h"

#include <QString>
#include <QWidget>

#include <functional>

class VenueLocalizations;

// The bill pill of a pool row: nothing billed, paid, or what is due.
struct PoolBillPill {
    QString text;
    kit::LodanPillTone tone = kit::LodanPillTone::inactive;
};
PoolBillPill poolBillPill(const VenueLocalizations& texts, const VenuePoolVisit& visit);

// The catalogue items a choice offers: the active ones, and the current one even when inactive.
QList<VenueCatalogItem> offeredChoices(const QList<VenueCatalogItem>& items, const QString& current);

// Customer kind and lane of the visit, and the member club when the visitor is a member.
class VenueBillHeaderChoices : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        VenuePoolVisit visit;
        VenueCatalog catalog;
        VenueBill bill;
        bool busy = false;
        std::function<void(QString)> setCustomerKind;
        std::function<void(QString)> setLane;
    };
    explicit VenueBillHeaderChoices(Inputs inputs, QWidget* parent = nullptr);
};

// The visitor's name, section pill, the choices (once a bill is shown) and the close button.
class VenueBillHeader : public QWidget {
    Q_OBJECT
public:
    VenueBillHeader(const VenuePoolVisit& visit, VenueBillHeaderChoices* choices,
        std::function<void()> onClose, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
