#pragma once

#include "schedule/DayGridGeometry.h"
#include "schedule/ScheduleCalls.h"

#include <QWidget>

#include <exception>
#include <functional>

class QLabel;
class VenueLocalizations;

// The buttons of the fixes the server offers for one problem; a fix saves the booking with the
// version the day holds. The overload fix can be left out where the host has its own button.
class ProblemFixButtons : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        QString org;
        QString venue;
        ScheduleDay day;
        SchedulePersonNames names;
        ScheduleProblem problem;
        bool offerOverloadFix = true;
        std::function<ScheduleRpc()> rpc;
        std::function<void()> afterFix;
        // A refusal that the host shows where it outlives these buttons: booking_changed (the host
        // also reloads, and the reload builds the buttons again), and any refusal that comes after
        // the buttons were built again meanwhile. Without it, after fix reloads on booking_changed.
        std::function<void(std::exception_ptr failure)> onRefused;
    };

    ProblemFixButtons(Inputs inputs, QWidget* parent = nullptr);

    QCoro::Task<void> apply(ScheduleProblemFix fix);
    bool isBusy() const { return m_busy; }

private:
    void setBusy(bool busy);

    Inputs m_in;
    bool m_busy = false;
    QList<QWidget*> m_buttons;
    QLabel* m_error;
};

// The label of a fix's button.
QString problemFixLabel(const VenueLocalizations& texts, const ScheduleDay& day,
    const SchedulePersonNames& names, const ScheduleProblemFix& fix);
