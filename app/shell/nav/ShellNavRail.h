#pragma once

#include "shell/venue/VenueShellModel.h"

#include <QCoroTask>
#include <QPointer>
#include <QScrollArea>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace kit {
class ColorTransition;
}

enum class NavRailMode { collapsed, expanded, drawer };

// The rail's content: the logo, the venue choice, one entry per tab, the person on duty and the
// shell's actions (contact, the station's lock, change of person and end of shift; or
// registration of this computer, the staff PIN, the switch of club, the cash desk's lock and
// sign-out). Rebuilt whenever the station, the sign-in, the venue list or the rail's sources
// change; the entry that had the keyboard focus keeps it.
class ShellNavRail : public QScrollArea {
    Q_OBJECT

public:
    ShellNavRail(NavRailMode mode, std::optional<VenueShellModel> model, std::function<void()> closeDrawer,
        QWidget* parent = nullptr);

    NavRailMode mode() const { return m_mode; }
    // The organisation and venue the actions work on.
    std::optional<QString> actionOrgId() const;
    std::optional<QString> actionVenueId() const;

    void rebuild();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void addEntries(QVBoxLayout* column);
    void runCloseDrawer();
    // Asks with the rail's confirmation and, on yes while the rail is still shown, runs the action.
    void confirmThen(const QString& label, const QString& message, const QString& title,
        std::function<QCoro::Task<void>()> action, const QString& tag);
    void confirmEndShift();
    void confirmSignOut();
    void openPinSetup();

    NavRailMode m_mode;
    std::optional<VenueShellModel> m_model;
    std::function<void()> m_closeDrawer;
    // Background and border, moving to a new theme's colours over 200 ms.
    kit::ColorTransition* m_background = nullptr;
    kit::ColorTransition* m_border = nullptr;

public:
    ~ShellNavRail() override;
};

// Closes the PIN page when it is still open and shows that the PIN was saved, for 4 s.
void showPinSavedNote(QWidget* context);
