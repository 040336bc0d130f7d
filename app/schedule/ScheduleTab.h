#pragma once

#include "schedule/ScheduleTabController.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QStackedLayout;
class QVBoxLayout;

// What the venue shell gives the schedule tab.
struct ScheduleTabContext {
    QString org;
    QString venueId;
    QString venueName;
    int rank = 0;
    // Present only when the user has the settings tab.
    std::function<void()> openSettings;
};

// The schedule page of the venue shell: the day or week of the selected day, the side panel, the
// note under the toolbar and the toast. It rebuilds from its controller's state; its keys reach the
// controller unless a text field has the focus.
class ScheduleTab : public QWidget {
    Q_OBJECT
public:
    // parent must sit below the provider scope.
    ScheduleTab(ScheduleTabContext context, QWidget* parent);
    ~ScheduleTab() override;

    ScheduleTabController* controller() const { return m_controller; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ScheduleTabDialogs dialogs();
    void rebuild();
    QWidget* buildContent();
    QWidget* buildSidePanel();
    void placeToast();

    ScheduleTabContext m_context;
    ScheduleTabController* m_controller = nullptr;
    QVBoxLayout* m_column = nullptr;
    QPointer<QWidget> m_note;
    QPointer<QWidget> m_body;
    QPointer<QWidget> m_toast;
};
