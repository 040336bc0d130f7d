#pragma once

#include "core/scope/AppScope.h"
#include "kiosk/AxisRecords.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTimer;
class QToolButton;
class QVBoxLayout;
class QuarnAxisController;
class QuarnAxisVisitTile;

// The firing line: the visits on the lanes as tiles, a search by name, the device's lane as a filter,
// the status of unsent entries, and each outcome of the controller as a short message.
class QuarnAxisView : public QWidget {
    Q_OBJECT
public:
    explicit QuarnAxisView(QWidget* parent);
    ~QuarnAxisView() override;

    // Pull to refresh and F5.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(std::shared_ptr<QuarnAxisController> controller);
    // While the server refuses the pass the list is out of use and the notice says why.
    void showRefusal();
    void rebuild();
    void rebuildList();
    void placeTiles();
    void buildMoreIfNear();
    void showMessage();
    void chooseMyLane();
    void openVisit(const QString& visitId);

    std::shared_ptr<QuarnAxisController> m_controller;
    QMetaObject::Connection m_stateConnection;
    // The controller of the moment: a pass of another person brings a new one.
    std::unique_ptr<AppScope::Subscription> m_controllerSubscription;
    QVBoxLayout* m_column;
    QWidget* m_status = nullptr;
    QString m_statusText;
    QWidget* m_notice = nullptr;
    QWidget* m_refusal = nullptr;
    QString m_refusalText;
    QLineEdit* m_search;
    QPushButton* m_myLane;
    QToolButton* m_changeLane;
    QScrollArea* m_list;
    QVBoxLayout* m_tiles;
    QLabel* m_empty;
    QWidget* m_spinner;
    QWidget* m_refreshing;
    QHash<QString, QuarnAxisVisitTile*> m_tileById;
    QList<QuarnAxisVisit> m_shown; // the visits the list shows, in order
    qsizetype m_built = 0; // how many of them have their tile

    bool m_myLaneOnly = false;
    int m_shownMessage = 0;
    QPointer<QWidget> m_snack;
    QTimer* m_snackTimer;
    qreal m_overscroll = 0; // how far the list was pulled past its top in this scroll
};
