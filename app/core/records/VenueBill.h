#pragma once

#include "core/records/VenuePriceComponent.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// A visit's bill as the server sends it. All amounts are integer cents.

struct VenueBillLine {
    QString id;
    std::optional<QString> ammoTypeId;
    QString source;
    QString kind;
    QString description;
    qint64 qty = 0;
    qint64 unitPriceCents = 0;
    QString vatRate;
    qint64 amountCents = 0;
    QList<VenuePriceComponent> components;
    std::optional<QString> stornoOf; // id of the line this line reverses
    bool stornoDone = false;
    bool loadAmmo = false;
    QString reason;
    QString laneName;
    QString author;
    QString authorKind;
    std::optional<QDateTime> createdAt;

    friend bool operator==(const VenueBillLine&, const VenueBillLine&) = default;
};

struct VenueReceiptLine {
    QString description;
    QString kind; // the kind of the bill line with the same description, else "other"
    QString vatRate;
    qint64 qty = 0;
    qint64 unitPriceCents = 0;
    qint64 amountCents = 0;

    friend bool operator==(const VenueReceiptLine&, const VenueReceiptLine&) = default;
};

struct VenuePayment {
    QString id;
    qint64 amountCents = 0;
    QString method;
    qint64 cashCents = 0;
    qint64 cardCents = 0;
    QString receiptNo;
    std::optional<QDateTime> createdAt;

    friend bool operator==(const VenuePayment&, const VenuePayment&) = default;
};

struct VenueBillAmmoTotal {
    QString ammoTypeId;
    QString name;
    QString caliber;
    qint64 total = 0; // rounds

    friend bool operator==(const VenueBillAmmoTotal&, const VenueBillAmmoTotal&) = default;
};

// Another device or user that has the same bill open.
struct VenueBillViewer {
    QString name;
    bool isMe = false;

    friend bool operator==(const VenueBillViewer&, const VenueBillViewer&) = default;
};

// A staff device whose view of the bill has gone stale.
struct VenueStaleDevice {
    QString label;

    friend bool operator==(const VenueStaleDevice&, const VenueStaleDevice&) = default;
};

struct VenueMemberClub {
    QString name;
    QString shortName; // the name when the server sends none

    friend bool operator==(const VenueMemberClub&, const VenueMemberClub&) = default;
};

struct VenueBill {
    qint64 version = 0; // sent back by writes as p_expected_version
    std::optional<QString> billId;
    QString state;
    qint64 totalCents = 0;
    qint64 paidCents = 0;
    qint64 dueCents = 0;
    QString visitId;
    QString firstName;
    QString lastName;
    QString visitState;
    std::optional<QString> laneId;
    QString laneName;
    std::optional<QString> customerKindId;
    QList<VenueBillLine> lines;
    QList<VenueReceiptLine> receiptLines;
    QList<VenuePayment> payments;
    QList<VenueBillAmmoTotal> shots;
    QList<VenueBillAmmoTotal> unpriced;
    QList<VenueBillViewer> viewers;
    QList<VenueStaleDevice> staleDevices;
    std::optional<VenueMemberClub> memberClub;

    friend bool operator==(const VenueBill&, const VenueBill&) = default;
};

VenueBill readVenueBill(const QJsonObject& reply);
// The bill with viewers and stale devices taken from a presence reply; everything else is kept.
VenueBill mergeBillViewers(const VenueBill& bill, const QJsonObject& presence);

VenueBillLine readBillLine(const QJsonObject& map);
VenuePayment readVenuePayment(const QJsonObject& map);
VenueBillAmmoTotal readBillAmmoTotal(const QJsonObject& map);
VenueBillViewer readVenueBillViewer(const QJsonObject& map);
VenueStaleDevice readVenueStaleDevice(const QJsonObject& map);
VenueMemberClub readMemberClub(const QJsonObject& map);
