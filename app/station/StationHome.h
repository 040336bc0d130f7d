#pragma once

#include "station/StationHomeActions.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class StationSessionController;

// What a station computer shows while nobody is signed in with an account: one screen per station
// state — waiting, offline, blocked, the person picker, the wait of a firing-line station, or the
// cash desk of the person on shift (kept while that person stays on shift, made anew for the
// next one).
class StationHome : public QWidget {
    Q_OBJECT

public:
    StationHome(std::shared_ptr<StationSessionController> station, StationHomeActions actions,
        QWidget* parent = nullptr);

    QWidget* current() const { return m_current; }

protected:
    bool event(QEvent* event) override;

private:
    void rebuild();

    std::shared_ptr<StationSessionController> m_station;
    StationHomeActions m_actions;
    QPointer<QWidget> m_current;
    QString m_identity;
};
