#pragma once

#include "core/records/VenueBill.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

// The payment can start: a bill with an id and money due, and no write running.
bool canPayBill(const std::optional<VenueBill>& bill, bool busy);
// The names of the others who have the bill open.
QStringList otherBillViewers(const VenueBill& bill);
// A stale device's label, "?" when it has none.
QString staleDeviceLabel(const VenueStaleDevice& device);

// Who else has the bill open, silent devices, paid and due amounts, the leave and pay buttons.
class VenueBillFooter : public QWidget {
    Q_OBJECT
public:
    VenueBillFooter(const std::optional<VenueBill>& bill, bool busy, std::function<void(QString)> pay,
        std::function<void()> leave, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
