#pragma once

#include "schedule/ScheduleCalls.h"
#include "schedule/ScheduleRecords.h"

#include <QDate>
#include <QObject>

#include <exception>
#include <functional>
#include <optional>

// The booking detail panel's logic: the load of one booking, its reload when the schedule brings a
// new version of it, the cancel with its confirmation or scope question, and the accepted overload.
class BookingDetailController : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        QString org;
        QString venue;
        std::function<ScheduleRpc()> rpc;
        // True only when the user confirms the cancel of a single booking.
        std::function<QCoro::Task<bool>(QString title, QString message)> confirmCancel;
        std::function<QCoro::Task<std::optional<QString>>(QString title)> askSeriesScope;
        std::function<void(std::optional<QString> text)> onChanged;
    };

    BookingDetailController(
        QString bookingId, ScheduleDay day, Dependencies dependencies, QObject* parent = nullptr);

    const QString& bookingId() const { return m_bookingId; }
    const ScheduleDay& day() const { return m_day; }
    const std::optional<BookingDetail>& detail() const { return m_detail; }
    const std::exception_ptr& loadError() const { return m_loadError; }
    const std::optional<QString>& actionError() const { return m_actionError; }
    // The outcome of an action the panel's parts ran themselves (a problem's fix): a failure's text
    // becomes the action error, a success (none) clears it.
    void setFixOutcome(const std::exception_ptr& failure);
    bool isBusy() const { return m_busy; }

    QCoro::Task<void> load();
    // New inputs of the host: another booking loads afresh; the same one again only when the
    // schedule holds another version of it.
    void setInputs(const QString& bookingId, const ScheduleDay& day);
    QCoro::Task<void> cancel();
    QCoro::Task<void> acceptCapacity();
    void dispose() { m_disposed = true; }

Q_SIGNALS:
    void changed();

private:
    QString m_bookingId;
    ScheduleDay m_day;
    Dependencies m_deps;
    std::optional<BookingDetail> m_detail;
    std::exception_ptr m_loadError;
    std::optional<QString> m_actionError;
    bool m_busy = false;
    bool m_disposed = false;
    quint64 m_loads = 0;
};

// The version of a booking in a day's data; none when the day does not hold it.
std::optional<qint64> bookingVersionIn(const ScheduleDay& day, const QString& bookingId);

// The first day a copy is proposed for: a week after the booking, and further weeks on until it is
// not before today.
QDate initialCopyTarget(const BookingDetail& detail, QDate today);

// Applies one server-offered fix of a problem: the booking's lanes or instructor, or the accepted
// overload, with the version the day holds.
QCoro::Task<BookingSaveResult> applyProblemFix(ScheduleRpc rpc, QString org, QString venue, ScheduleDay day,
    ScheduleProblem problem, ScheduleProblemFix fix);
