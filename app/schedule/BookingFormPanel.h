#pragma once

#include "schedule/BookingFormController.h"
#include "schedule/ScheduleProviders.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;
class ScheduleSidePanelFrame;
namespace kit {
class KitTextField;
}
class QPlainTextEdit;

// The booking form in the schedule's side panel. Its text fields are built once, so typing is never
// interrupted; the choices around them follow the controller's state.
class BookingFormPanel : public QWidget {
    Q_OBJECT
public:
    BookingFormPanel(
        BookingFormInputs inputs, BookingFormController::Dependencies dependencies, QWidget* parent);
    ~BookingFormPanel() override;

    BookingFormController* controller() const { return m_controller; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuild();
    void save();
    void close();
    void clear(QVBoxLayout* layout);
    QString rebuiltFocusKey() const;

    BookingFormController* m_controller;
    ScheduleSidePanelFrame* m_frame;
    QVBoxLayout* m_choices; // day, repeat, kind, times
    QVBoxLayout* m_people; // instructor, price item
    QVBoxLayout* m_lanes;
    QVBoxLayout* m_footer; // error and buttons
    kit::KitTextField* m_persons;
    kit::KitTextField* m_guest;
    kit::KitTextField* m_phone;
    QPlainTextEdit* m_note;
    std::shared_ptr<BookablePriceItemLoads::Entry> m_priceItems;
    std::function<void()> m_closeAction;
    std::optional<QString> m_shownError;
};
