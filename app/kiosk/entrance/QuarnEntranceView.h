#pragma once

#include "kiosk/entrance/EntranceFlow.h"
#include "kiosk/entrance/EntranceServices.h"

#include <QPointer>
#include <QWidget>

// The entrance kiosk: shows the view of the flow's stage, each visitor's steps freshly made, and
// restarts the idle wait on pointer activity anywhere on the screen.
class QuarnEntranceView : public QWidget {
    Q_OBJECT
public:
    explicit QuarnEntranceView(QWidget* parent);
    ~QuarnEntranceView() override;

    QuarnEntranceFlow* flow() const { return m_flow; }
    QWidget* stageView() const { return m_stage; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showStage();
    QWidget* buildStage();
    void closePagesAbove();

    EntranceServices m_services;
    QuarnEntranceFlow* m_flow;
    QPointer<QWidget> m_stage;
    int m_shownVisit = -1;
    QuarnEntranceStage m_shownStage = QuarnEntranceStage::welcome;
};
