#pragma once

#include "shell/nav/ShellNavRail.h"
#include "shell/venue/VenueShellModel.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class NavCollapsedController;
class NavHandle;
class QLabel;
class QPushButton;

// A page of the venue side with the navigation rail: from 700 px a rail at the left (collapsed to
// icons below 1200 px unless the user chose otherwise, with a handle to toggle it); narrower, a
// top bar whose menu button opens the rail as a drawer. Escape or a tap beside the drawer closes it.
class CashierFrame : public QWidget {
    Q_OBJECT

public:
    static constexpr int drawerBreakpoint = 700;
    static constexpr int collapseBelow = 1200;
    static constexpr int collapsedWidth = 64;
    static constexpr int expandedWidth = 232;
    static constexpr int drawerWidth = 256;
    static constexpr int topBarHeight = 48;

    CashierFrame(std::optional<VenueShellModel> model, QWidget* content, QWidget* parent = nullptr);

    NavRailMode mode() const { return m_mode; }
    bool isDrawerOpen() const { return m_drawer != nullptr; }
    void openDrawer();
    void closeDrawer();
    QWidget* content() const { return m_content; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NavRailMode modeFor(int width) const;
    void arrange();
    void rebuildChrome();
    QString title() const;

    std::optional<VenueShellModel> m_model;
    QPointer<QWidget> m_content;
    std::shared_ptr<NavCollapsedController> m_collapse;
    NavRailMode m_mode = NavRailMode::expanded;
    bool m_built = false;
    QPointer<ShellNavRail> m_rail;
    QPointer<NavHandle> m_handle;
    QPointer<QWidget> m_topBar;
    QPointer<QPushButton> m_menu;
    QPointer<QWidget> m_scrim;
    QPointer<ShellNavRail> m_drawer;
};

// The venue shell's page frame with the rail.
QWidget* buildCashierFrame(const VenueShellModel& model, QWidget* content);
