/*
 * Declares the side panel for one booking and the two structs its owner fills in, the data to show
 * and the callbacks to run; the controller it owns tells it when to redraw.
 */
#pragma once

#include "schedule/BookingDetailController.h"
#include "schedule/CopyBookingDialog.h"
#include "schedule/DayGridGeometry.h"

#include <QDate>
#include <QWidget>

class QVBoxLayout;
class ScheduleSidePanelFrame;

struct BookingDetailPanelInputs {
    QString org;
    QString venue;
    QString bookingId;
    ScheduleDay day;
    // Compared with the booking's day to decide whether edit and cancel are offered.
    QDate today;
    SchedulePersonNames names;
};

// onEdit and onCopied may be left empty, since the panel tests them before calling.
struct BookingDetailPanelActions {
    std::function<ScheduleRpc()> rpc;
    std::function<void()> onClose;
    std::function<void(const BookingDetail&)> onEdit;
    std::function<void(std::optional<QString>)> onChanged;
    std::function<void(const CopyBookingResult&)> onCopied;
};

// One booking in the side panel: kind, cancelled notice, problems with their fixes, fields,
// series, the actions and the history.
class BookingDetailPanel : public QWidget {
    Q_OBJECT
public:
    BookingDetailPanel(BookingDetailPanelInputs inputs, BookingDetailPanelActions actions, QWidget* parent);
    ~BookingDetailPanel() override;

    void setInputs(BookingDetailPanelInputs inputs);
    BookingDetailController* controller() const { return m_controller; }

private:
    void rebuild();

    BookingDetailPanelInputs m_in;
    BookingDetailPanelActions m_actions;
    BookingDetailController* m_controller;
    ScheduleSidePanelFrame* m_frame;
    // Replaced by each rebuild, so no pointer into it may be kept.
    QWidget* m_content = nullptr;
};
