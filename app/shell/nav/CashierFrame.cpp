/*
 * Lays out a page beside a navigation rail or, when narrow, under a top bar whose menu button
 * opens a drawer. There is no layout object for this: arrange sets the geometry by hand on every
 * resize, and has rebuildChrome make new parts when the mode changes or m_built was cleared. The
 * handle only saves the collapsed state to the shared controller, whose stateChanged signal brings
 * the frame back to arrange. The drawer and its scrim exist from openDrawer to closeDrawer, and
 * new chrome closes them as well.
 */
#include "shell/nav/CashierFrame.h"

#include "core/scope/AppScope.h"
#include "kit/theme/ColorTransition.h"
#include "kit/theme/LodanColors.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanGlyph.h"
#include "kit/widgets/CallOut.h"
#include "kit/widgets/DiscardWidget.h"
#include "l10n/LocalizationScope.h"
#include "shell/LabelColor.h"
#include "shell/nav/NavCollapsedController.h"
#include "shell/nav/NavHandle.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Dims the page beside the open drawer; a tap on it closes the drawer.
class DrawerScrim : public QWidget {
public:
    DrawerScrim(QWidget* parent, std::function<void()> tapped)
        : QWidget(parent)
        , m_tapped(std::move(tapped))
    {
        setObjectName(u"quarn_nav_scrim"_s);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 0, 0, 110));
    }
    // The base class is not called, as it would ignore the press and pass it on to the frame. The
    // callback discards this scrim while the handler is still running, so nothing may follow the
    // call.
    void mousePressEvent(QMouseEvent*) override { kit::callOut(m_tapped); }

private:
    std::function<void()> m_tapped;
};

// The top bar of the drawer mode, in the rail's colour, which moves to a new theme's over 200 ms.
class NavBar : public QWidget {
public:
    explicit NavBar(QWidget* parent)
        : QWidget(parent)
        , m_fill(new kit::ColorTransition(
              this, [](const QWidget* w) { return kit::lodanColorsOf(w).backgroundRail; }))
    {
        setObjectName(u"quarn_nav_bar"_s);
    }

protected:
    void paintEvent(QPaintEvent* event) override { QPainter(this).fillRect(event->rect(), m_fill->color()); }

private:
    kit::ColorTransition* m_fill;
};

QIcon menuIcon(const QColor& color)
{
    QPixmap pixmap(48, 48);
    // 48 pixels at ratio 2 make 24 logical units, which is why the glyph is painted into a 24 by
    // 24 box.
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    kit::paintLodanIcon(p, kit::LodanGlyph::menu, QRectF(0, 0, 24, 24), color);
    return QIcon(pixmap);
}

} // namespace

CashierFrame::CashierFrame(std::optional<VenueShellModel> model, QWidget* content, QWidget* parent)
    : QWidget(parent)
    , m_model(std::move(model))
    , m_content(content)
{
    setObjectName(u"quarn_cashier_frame"_s);
    // Built for a page that already sits in the shell: the frame starts out where its page is, so
    // it finds the scope and the theme from the first moment.
    if (!parent && content && content->parentWidget())
        setParent(content->parentWidget());
    // Comes after the frame has found its own parent: from here on, content->parentWidget() is the
    // frame itself.
    if (content)
        content->setParent(this);
    m_collapse = AppScope::of(this).read(navCollapsedProvider);
    connect(m_collapse.get(), &NavCollapsedController::stateChanged, this, [this] {
        // Clearing the flag makes arrange build new chrome even when the mode comes out the same.
        m_built = false;
        arrange();
    });
}

// Below drawerBreakpoint the saved choice is not consulted. From there on it wins, and
// collapseBelow decides only while nothing is saved: a saved false keeps the rail expanded even
// under collapseBelow.
NavRailMode CashierFrame::modeFor(int width) const
{
    if (width < drawerBreakpoint)
        return NavRailMode::drawer;
    const bool collapsed = m_collapse->state().collapsed.value_or(width < collapseBelow);
    return collapsed ? NavRailMode::collapsed : NavRailMode::expanded;
}

QString CashierFrame::title() const
{
    // With three labels the indexes 0 to 2 give a label; -1, 3 or a missing model give the fixed
    // name.
    if (m_model && m_model->selectedIndex >= 0 && m_model->selectedIndex < m_model->labels.size())
        return m_model->labels.at(m_model->selectedIndex);
    return u"Zelmor Quarn"_s;
}

// Replaces the parts around the page with those for m_mode, so arrange sets the mode first. The
// new parts get their geometry when arrange goes on.
void CashierFrame::rebuildChrome()
{
    for (QWidget* old :
        { static_cast<QWidget*>(m_rail), static_cast<QWidget*>(m_handle), static_cast<QWidget*>(m_topBar) })
        discardWidget(old);
    // An open drawer would otherwise stay over the new chrome, for instance when the window is
    // widened into a rail mode.
    closeDrawer();
    const AppLocalizations& texts = appLocalizationsOf(this);
    const kit::LodanColors colors = kit::lodanColorsOf(this);
    if (m_mode == NavRailMode::drawer) {
        auto* bar = new NavBar(this);
        auto* row = new QHBoxLayout(bar);
        row->setContentsMargins(0, 0, 12, 0);
        row->setSpacing(4);
        m_menu = new QPushButton(bar);
        m_menu->setObjectName(u"quarn_nav_menu"_s);
        m_menu->setFlat(true);
        m_menu->setIcon(menuIcon(colors.textPrimary));
        m_menu->setIconSize(QSize(24, 24));
        m_menu->setMinimumSize(48, 48);
        m_menu->setToolTip(texts.menu());
        m_menu->setAccessibleName(texts.menu());
        connect(m_menu, &QPushButton::clicked, this, &CashierFrame::openDrawer);
        row->addWidget(m_menu);
        auto* heading = new QLabel(bar);
        heading->setObjectName(u"quarn_nav_title"_s);
        heading->setTextFormat(Qt::PlainText);
        QFont f = heading->font();
        f.setPixelSize(16);
        f.setBold(true);
        heading->setFont(f);
        heading->setText(title());
        setLabelColor(heading, colors.textPrimary);
        heading->setMinimumWidth(0);
        // Ignored takes the title's length out of the layout, so a long one is cut off instead of
        // claiming room.
        heading->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(heading, 1);
        m_topBar = bar;
        bar->show();
    } else {
        const bool collapsed = m_mode == NavRailMode::collapsed;
        m_rail = new ShellNavRail(m_mode, m_model, {}, this);
        m_rail->show();
        // The handle saves the opposite of the state it was built for. The captured value stays
        // right because a change of mode makes a new handle.
        m_handle = new NavHandle(
            collapsed, [this, collapsed] { m_collapse->save(!collapsed); },
            collapsed ? texts.expandMenu() : texts.collapseMenu(), this);
        m_handle->show();
    }
    // The page comes after the rail in the tab order, the handle after the rail's entries.
    if (m_rail && m_handle)
        setTabOrder(m_rail, m_handle);
}

// Parts that do not exist in the current mode are null and are skipped.
void CashierFrame::arrange()
{
    const NavRailMode mode = modeFor(width());
    if (!m_built || mode != m_mode) {
        m_mode = mode;
        m_built = true;
        rebuildChrome();
    }
    if (m_mode == NavRailMode::drawer) {
        if (m_topBar)
            m_topBar->setGeometry(0, 0, width(), topBarHeight);
        if (m_content)
            m_content->setGeometry(0, topBarHeight + 8, width(), qMax(0, height() - topBarHeight - 8));
        // A drawer left open during a resize within drawer mode stays open and follows the new
        // size.
        if (m_scrim)
            m_scrim->setGeometry(rect());
        if (m_drawer)
            m_drawer->setGeometry(0, 0, drawerWidth, height());
    } else {
        const int railWidth = m_mode == NavRailMode::collapsed ? collapsedWidth : expandedWidth;
        if (m_rail)
            m_rail->setGeometry(0, 0, railWidth, height());
        // A negative size is held at zero: a frame 10 high would otherwise give the page a height
        // of -6.
        if (m_content)
            m_content->setGeometry(railWidth, 16, qMax(0, width() - railWidth), qMax(0, height() - 16));
        if (m_handle) {
            // The handle starts one pixel inside the rail and reaches over the page, so it is
            // raised above both.
            m_handle->move(railWidth - 1, (height() - m_handle->height()) / 2);
            m_handle->raise();
        }
    }
    // The constructor's setParent hides the page, so it is shown here, once it has its geometry.
    if (m_content)
        m_content->show();
}

void CashierFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The constructor places nothing; the first resize normally brings the chrome.
    arrange();
}

void CashierFrame::openDrawer()
{
    // A second call while the drawer is open does nothing, so there is one scrim and one drawer at
    // a time.
    if (m_mode != NavRailMode::drawer || m_drawer)
        return;
    // Made before the drawer, so it covers the page and the top bar but lies under the drawer.
    m_scrim = new DrawerScrim(this, [this] { closeDrawer(); });
    m_scrim->setGeometry(rect());
    m_scrim->show();
    m_drawer = new ShellNavRail(
        NavRailMode::drawer, m_model, [this] { closeDrawer(); }, this);
    m_drawer->setObjectName(u"quarn_nav_drawer"_s);
    m_drawer->setGeometry(0, 0, drawerWidth, height());
    // Keys that the drawer's entries leave unhandled travel up to the drawer, where eventFilter
    // sees them.
    m_drawer->installEventFilter(this);
    m_drawer->show();
    m_drawer->raise();
    // The keyboard moves into the drawer: its first entry that takes focus.
    if (QWidget* first = m_drawer->widget()) {
        for (QWidget* child : first->findChildren<QWidget*>())
            if (child->focusPolicy() & Qt::TabFocus && child->isEnabled()) {
                child->setFocus(Qt::PopupFocusReason);
                break;
            }
    }
}

void CashierFrame::closeDrawer()
{
    // Read before the pointers are cleared. rebuildChrome also calls this with no drawer open, and
    // the focus must then stay where it is instead of jumping to the menu button.
    const bool wasOpen = m_drawer != nullptr;
    for (QWidget* gone : { static_cast<QWidget*>(m_drawer), static_cast<QWidget*>(m_scrim) })
        discardWidget(gone);
    m_drawer = nullptr;
    m_scrim = nullptr;
    if (wasOpen && m_menu)
        m_menu->setFocus(Qt::OtherFocusReason);
}

bool CashierFrame::eventFilter(QObject* watched, QEvent* event)
{
    // Qt asks with ShortcutOverride before it runs a shortcut. Accepting it claims Escape as an
    // ordinary key, so a shortcut on Escape does not fire and the KeyPress handled below follows.
    if (watched == m_drawer && event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            event->accept();
            return false;
        }
    }
    if (watched == m_drawer && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        closeDrawer();
        // True ends the key here, so one Escape closes the drawer and does not go on to the
        // widgets around it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CashierFrame::keyPressEvent(QKeyEvent* event)
{
    // Covers Escape pressed while the focus is outside the drawer, say in the page, and left
    // unhandled there. With no drawer open the key goes on to the base class.
    if (event->key() == Qt::Key_Escape && m_drawer) {
        closeDrawer();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Passes no parent, so the frame first takes the content's place under its parent and then takes
// the content in.
QWidget* buildCashierFrame(const VenueShellModel& model, QWidget* content)
{
    return new CashierFrame(model, content);
}
