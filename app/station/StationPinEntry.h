#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class StationServerError;

inline constexpr int kStationPinLength = 6;

// What a PIN pad does with six entered digits: resolves, or fails with StationServerError.
using StationPinSubmit = std::function<QCoro::Task<void>(const QList<int>& digits)>;
// The text a refusal shows under the dots, in the texts of the pad that shows it (`context`).
using StationPinErrorText = std::function<QString(const QObject* context, const StationServerError&)>;

// The digits of one PIN entry and its running check. The digits never outlive a submission or the
// entry itself: they are overwritten with zeros, in every copy this entry makes, before they are
// dropped. UI thread only.
class StationPinEntry : public QObject {
    Q_OBJECT
public:
    StationPinEntry(StationPinSubmit submit, StationPinErrorText errorText, QObject* parent = nullptr);
    ~StationPinEntry() override;

    int digitCount() const { return int(m_digits.size()); }
    bool busy() const { return m_busy; }
    const std::optional<QString>& error() const { return m_error; }

    // Appends a digit; the sixth one submits. Ignored while a check runs or with six digits held.
    void addDigit(int digit);
    // Removes the last digit, when not busy.
    void back();
    // The entry is going away: wipes the digits; a check still running changes nothing afterwards.
    void close();

Q_SIGNALS:
    void changed();
    // The check passed and the entry is still open.
    void submitted();

private:
    QCoro::Task<void> submit();
    void wipe();

    StationPinSubmit m_submit;
    StationPinErrorText m_errorText;
    QList<int> m_digits;
    bool m_busy = false;
    std::optional<QString> m_error;
    // A running check that ends after this changes nothing.
    bool m_closed = false;
};

// Overwrites every element with zero; the list must not share its data.
void wipeDigits(QList<int>& digits);
// The digits as the PIN text the station's checks take.
QString joinedPin(const QList<int>& digits);
