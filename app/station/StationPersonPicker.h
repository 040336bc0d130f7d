#pragma once

#include "station/StationHomeActions.h"
#include "station/StationSessionState.h"

#include <QAbstractButton>

class QLabel;
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>

class StationSessionController;

// One person who may work at the station: name, role and a note (PIN paused, no PIN yet, try again
// at a time). A tap is taken only when the person may enter now.
class StationPersonTile : public QAbstractButton {
    Q_OBJECT

public:
    StationPersonTile(const StationPerson& person, const StationInfo& station, bool narrow,
        std::chrono::system_clock::time_point now, QWidget* parent = nullptr);

    const StationPerson& person() const { return m_person; }
    const std::optional<QString>& note() const { return m_note; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Each text cut to its lines at the present width, the whole in the tooltip when one was cut,
    // and the tile as high as its texts need (at least its own height).
    void fitTexts();

    StationPerson m_person;
    std::optional<QString> m_note;
    // The labels with their full texts and how many lines each may take.
    struct FittedText {
        QLabel* label;
        QString text;
        int lines;
    };
    QList<FittedText> m_texts;
    int m_fittedWidth = -1;
};

// Who takes the station: the header with the station's name and the way to an account or a code,
// the after-hours and trust warnings, and one tile per person. A person with a PIN gets the PIN
// dialog; a person without one is sent through the account sign-in to set it; a helper without one
// gets the activation. Arrow keys move between tiles.
class StationPersonPicker : public QWidget {
    Q_OBJECT

public:
    StationPersonPicker(StationPickPerson state, std::shared_ptr<StationSessionController> station,
        StationHomeActions actions, QWidget* parent = nullptr);

    // Opens the PIN dialog of the person the controller has pending, when that person now has a
    // PIN and no other dialog is open.
    void checkPendingPerson();
    // Takes a new state of the same list: true when it shows nothing new (no PIN lock whose time
    // runs), so the tiles stay and a tap under way is not lost; the pending person is looked for.
    bool keepFor(const StationPickPerson& state);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void tapped(const StationPerson& person);
    void schedulePendingCheck();

    StationPickPerson m_state;
    std::shared_ptr<StationSessionController> m_station;
    StationHomeActions m_actions;
    std::optional<bool> m_narrow;
    QList<StationPersonTile*> m_tiles;
};

// The PIN dialog for a person of the picker; true after an unlock.
QCoro::Task<bool> openStationPersonPinDialog(
    QWidget* context, std::shared_ptr<StationSessionController> station, StationPerson person);
