#pragma once

#include "admin/MonotonicClock.h"
#include "admin/PassRecords.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;
class VenueCodeQr;
namespace kit {
class LodanText;
}

// An issued pass code with its QR, for whom it is and how long it stays valid, counted down on the
// monotonic clock from the reply's arrival. Expired, it stays until closed or replaced.
class VenuePassCodeCard : public QWidget {
    Q_OBJECT
public:
    VenuePassCodeCard(VenuePassCode code, std::optional<QString> holder, std::chrono::microseconds issuedAt,
        MonotonicReader clock, std::function<void()> onClose, QWidget* parent = nullptr);
    // Shows the time left; an expired code loses its QR and its text.
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    VenuePassCode m_code;
    std::optional<QString> m_holder;
    std::chrono::microseconds m_issuedAt;
    MonotonicReader m_clock;
    std::function<void()> m_onClose;
    QTimer m_timer;
    VenueCodeQr* m_qr;
    QLabel* m_text;
    kit::LodanText* m_countdown;
};
