#pragma once

#include "core/scope/AppScope.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>

class QScrollArea;
class QuarnAxisController;

// One visit's page: lane, pending and stuck entries, the undo offer, a row per ammunition type and
// the leave action. It keeps no state of its own and follows the state of the present controller.
class QuarnAxisVisitPage : public QWidget {
    Q_OBJECT
public:
    QuarnAxisVisitPage(QString visitId, std::shared_ptr<QuarnAxisController> controller, QWidget* parent);

Q_SIGNALS:
    void backRequested();
    // A successful leave: the page closes.
    void visitLeft();

private:
    void follow(std::shared_ptr<QuarnAxisController> controller);
    void rebuild();
    QCoro::Task<void> pickLane();
    QCoro::Task<void> confirmLeave();
    QCoro::Task<void> confirmDiscardStuck();

    QString m_visitId;
    std::shared_ptr<QuarnAxisController> m_controller;
    QMetaObject::Connection m_stateConnection;
    // The controller of the moment: a pass of another person brings a new one.
    std::unique_ptr<AppScope::Subscription> m_controllerSubscription;
    QWidget* m_titleBar;
    QScrollArea* m_scroll;
    bool m_busy = false;
};

// Opens the page over the window and completes when it closes.
QCoro::Task<void> openAxisVisitPage(QWidget* context, QString visitId);
