#pragma once

#include "schedule/BookingDetailPanel.h"
#include "schedule/BookingFormPanel.h"
#include "schedule/DayGridGeometry.h"
#include "schedule/ScheduleDayGrid.h"
#include "schedule/ScheduleTabController.h"
#include "schedule/ScheduleWeekGrid.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QMenu;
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
    ScheduleDayGrid* dayGrid() const { return m_grid; }
    ScheduleWeekGrid* weekGrid() const { return m_weekGrid; }
    // Display names by person key: the venue's plannable people, then the day's staff rows.
    SchedulePersonNames personNames() const;

    static constexpr int kSidePanelWidth = 380;
    static constexpr int kSheetBelow = 1100;
    // The page's own margins: left and right, and above the toolbar.
    static constexpr int kPageSide = 16;
    static constexpr int kPageTop = 12;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ScheduleTabDialogs dialogs();
    void rebuild();
    QMenu* openToolbarMenu() const;
    void restoreFocus(QPointer<QWidget> focused);
    void orderTabFocus();
    QWidget* buildToolbar();
    QWidget* buildContent(QWidget* parent);
    QWidget* buildScheduleDayBody(const ScheduleDay& day, QWidget* parent);
    QWidget* buildWeekBody(const ScheduleWeek& week, QWidget* parent);
    QWidget* buildSidePanel(QWidget* parent);
    QWidget* bookingForm(QWidget* parent);
    QWidget* bookingDetail(QWidget* parent);
    QWidget* problemsPanel(QWidget* parent);
    void watchPeople();
    void placeToast();
    void placeSheet();
    int screenWidth() const;

    ScheduleTabContext m_context;
    ScheduleTabController* m_controller = nullptr;
    QVBoxLayout* m_column = nullptr;
    QPointer<QWidget> m_toolbar;
    QPointer<QWidget> m_note;
    QPointer<QWidget> m_body;
    QPointer<QWidget> m_content; // the day or week in the body
    QPointer<QWidget> m_panel; // the side panel, beside the content or in the sheet
    QPointer<QWidget> m_sheet;
    QPointer<QWidget> m_toast;
    QPointer<ScheduleDayGrid> m_grid; // kept across rebuilds, so its scroll position stays
    QPointer<BookingFormPanel> m_form; // kept while its key stays, so what is typed stays
    QString m_formKey;
    QPointer<BookingDetailPanel> m_detail;
    QPointer<ScheduleWeekGrid> m_weekGrid;
    QPointer<QWidget> m_problems; // kept while the day and the names it was built from stay
    ScheduleDay m_problemsDay;
    SchedulePersonNames m_problemsNames;
    int m_screenBucket = -1;
    bool m_rebuildAfterMenu = false;
    std::shared_ptr<SchedulePeopleLoads::Entry> m_people;
    QMetaObject::Connection m_peopleConnection;
};
