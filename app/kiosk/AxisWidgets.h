#pragma once

#include "kiosk/AxisState.h"
#include "kit/kiosk/KioskTapWidget.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QuarnAxisController;

// Small pieces of the firing-line screens, built from the controller's state.

// The controller of the present pass, from the scope the widget sits in.
std::shared_ptr<QuarnAxisController> axisControllerOf(const QWidget* widget);

// "Waiting to be sent: n" with a clock, in the warning orange.
class QuarnPendingMark : public QWidget {
    Q_OBJECT
public:
    QuarnPendingMark(int count, bool compact, QWidget* parent);
};

// The visit's section in a pill; null when the visit names none.
QWidget* buildSectionPill(const QuarnAxisVisit& visit, QWidget* parent);

// The notice of unsent entries and of a lost connection; null while there is nothing to say.
QWidget* buildAxisStatusLine(const QuarnAxisState& state, QWidget* parent);

// One visit in the list: name, lane, section, pending mark and the total; a tap opens it.
class QuarnAxisVisitTile : public kit::KioskTapWidget {
    Q_OBJECT
public:
    QuarnAxisVisitTile(const QuarnAxisVisit& visit, const QuarnAxisState& state, std::function<void()> onTap,
        QWidget* parent);
    // What the tile shows; a tile with the same signature needs no rebuild.
    static QString signatureOf(const QuarnAxisVisit& visit, const QuarnAxisState& state);
    QString signature() const { return m_signature; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void tapped() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_signature;
    std::function<void()> m_onTap;
};

// The lane choice: the chosen lane's id, "" for the no-lane item, none when dismissed.
QCoro::Task<std::optional<QString>> showAxisLanePicker(QWidget* context,
    std::optional<QuarnAxisCatalog> catalog, std::optional<QString> currentLaneId, bool withNoLane = false);

// The destructive confirmation asked before entries are thrown away.
QCoro::Task<bool> confirmEntriesDiscard(QWidget* context);
