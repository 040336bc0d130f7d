/*
 * Builds the rail's column of entries from the venue model, the station's state, the sign-in and
 * the sources supplied through the scope. A change signalled by one of these replaces the whole
 * column instead of patching entries, so the entries carry no state worth keeping except the
 * focus, which is restored by name. Entry actions outlive neither assumption nor rail: they hold a
 * guarded pointer and test it before use, since an action may lead to the rail's removal. In
 * drawer mode the actions also close the drawer.
 */
#include "shell/nav/ShellNavRail.h"

#include "account/AuthProviders.h"
#include "account/AuthStateController.h"
#include "core/async/DetachedTask.h"
#include "core/venue/VenueListStore.h"
#include "kit/dialogs/ConfirmDialogs.h"
#include "kit/format/OutsideText.h"
#include "kit/theme/ColorTransition.h"
#include "kit/theme/LodanColors.h"
#include "kit/theme/TextStyle.h"
#include "kit/theme/ThemeContext.h"
#include "kit/widgets/DiscardWidget.h"
#include "l10n/LocalizationScope.h"
#include "shell/LabelColor.h"
#include "shell/nav/RailEntry.h"
#include "shell/nav/RailParts.h"
#include "shell/nav/ShellPage.h"
#include "shell/nav/ShellRailSources.h"
#include "shell/rootapp/RootRequests.h"
#include "shell/support/SupportMessageDialog.h"
#include "shell/venue/VenueTabPages.h"
#include "station/StationProviders.h"
#include "station/StationSessionController.h"

#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The station and its shift while someone is on shift at this computer.
struct OnShift {
    StationInfo station;
    StationShift shift;
};

// A locked station still has its shift, so locking keeps the shift's person and entries in the
// rail. In the remaining states there is no shift and the result is none.
std::optional<OnShift> onShift(const StationSessionState& state)
{
    if (const auto* unlocked = std::get_if<StationUnlocked>(&state))
        return OnShift { unlocked->station, unlocked->shift };
    if (const auto* locked = std::get_if<StationLocked>(&state))
        return OnShift { locked->station, locked->shift };
    return std::nullopt;
}

} // namespace

ShellNavRail::ShellNavRail(NavRailMode mode, std::optional<VenueShellModel> model,
    std::function<void()> closeDrawer, QWidget* parent)
    : QScrollArea(parent)
    , m_mode(mode)
    , m_model(std::move(model))
    , m_closeDrawer(std::move(closeDrawer))
{
    // The style sheet below selects by this name; changing one without the other loses the
    // transparent background and the border's pixel.
    setObjectName(u"quarn_nav_rail"_s);
    setAccessibleName(u"Zelmor Quarn"_s);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Its entries take the keyboard; the scrolling frame around them is no stop of its own.
    setFocusPolicy(Qt::NoFocus);
    // The rail paints its background and its right border itself, so that their colours can move
    // to a new theme's; the sheet keeps the border's pixel.
    setStyleSheet(u"QScrollArea#quarn_nav_rail { background: transparent; border: none;"
                  " border-right: 1px solid transparent; }"
                  "QScrollArea#quarn_nav_rail > QWidget, QScrollArea#quarn_nav_rail > QWidget > QWidget"
                  " { background: transparent; }"_s);
    m_background = new kit::ColorTransition(
        this, [](const QWidget* w) { return kit::lodanColorsOf(w).backgroundRail; });
    m_border = new kit::ColorTransition(this, [](const QWidget* w) { return kit::lodanColorsOf(w).border; });

    AppScope& scope = AppScope::of(parent ? parent : this);
    const auto station = scope.read(stationSessionProvider);
    // With the rail as receiver, Qt drops these connections when the rail is destroyed. The
    // controllers are shared through the scope and can live longer.
    connect(station.get(), &StationSessionController::stateChanged, this, &ShellNavRail::rebuild);
    const auto auth = scope.read(authStateControllerProvider);
    connect(auth.get(), &AuthStateController::stateChanged, this, &ShellNavRail::rebuild);
    const auto venues = scope.read(venueListProvider);
    connect(venues.get(), &VenueListStore::changed, this, &ShellNavRail::rebuild);
    if (const ShellRailSources sources = scope.read(shellRailSourcesProvider); sources.watch)
        sources.watch(this, [this] { rebuild(); });
    // The signals report later changes only, so the first column is built here.
    rebuild();
}

ShellNavRail::~ShellNavRail() = default;

void ShellNavRail::paintEvent(QPaintEvent* event)
{
    // A scroll area receives its viewport's paint events in this handler, so the painter must be
    // opened on the viewport and not on the rail.
    QPainter(viewport()).fillRect(event->rect(), m_background->color());
}

bool ShellNavRail::event(QEvent* event)
{
    const bool handled = QScrollArea::event(event);
    // The frame's own paint event comes through here, not through paintEvent(). Painting after the
    // base class covers what it drew: in a rail 232 px wide the background fills columns 0 to 230
    // and the border takes column 231.
    if (event->type() == QEvent::Paint) {
        QPainter p(this);
        p.fillRect(QRect(0, 0, width() - 1, height()).intersected(static_cast<QPaintEvent*>(event)->rect()),
            m_background->color());
        p.fillRect(QRect(width() - 1, 0, 1, height()), m_border->color());
    }
    return handled;
}

// The organisation an action applies to: the station's during a shift, else the selected club,
// else the only club. Two clubs with none selected give none, because there is no ground to prefer
// one.
std::optional<QString> ShellNavRail::actionOrgId() const
{
    AppScope& scope = AppScope::of(this);
    if (const auto shift = onShift(scope.read(stationSessionProvider)->state()))
        return shift->station.orgId;
    const ShellRailSources sources = scope.read(shellRailSourcesProvider);
    const ShellClubs clubs = sources.clubs ? sources.clubs() : ShellClubs {};
    if (clubs.selectedClubId)
        return clubs.selectedClubId;
    if (clubs.clubs.size() == 1)
        return clubs.clubs.first().id;
    return std::nullopt;
}

// The venue on show comes before the station's own. Unlike the organisation, the station counts
// here even when nobody is on shift.
std::optional<QString> ShellNavRail::actionVenueId() const
{
    if (m_model && m_model->selectedVenueId)
        return m_model->selectedVenueId;
    if (const auto station = stationOfState(AppScope::of(this).read(stationSessionProvider)->state()))
        return station->venueId;
    return std::nullopt;
}

void ShellNavRail::rebuild()
{
    // The entries are about to be replaced, so the focus is remembered by object name, which the
    // new entry with the same key carries too. It must be read before the old column is taken out.
    // Focus outside the rail gives an empty name and is left alone.
    const QString focused = [this] {
        QWidget* focus = QApplication::focusWidget();
        return focus && widget() && widget()->isAncestorOf(focus) ? focus->objectName() : QString();
    }();
    // Built inside the rail, so that its entries find the rail's texts and theme at once.
    auto* column = new QWidget(this);
    column->setObjectName(u"quarn_nav_column"_s);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    addEntries(layout);
    // setWidget() deletes the widget it replaces at once. Taking the old column out first avoids
    // that, which matters when a click in one of its entries led to this rebuild and is still
    // being handled.
    discardWidget(takeWidget());
    setWidget(column);
    if (!focused.isEmpty())
        if (auto* again = column->findChild<QWidget*>(focused))
            again->setFocus(Qt::OtherFocusReason);
}

// Does nothing outside drawer mode, so entries call it without asking which mode they are in.
void ShellNavRail::runCloseDrawer()
{
    if (m_mode == NavRailMode::drawer && m_closeDrawer)
        m_closeDrawer();
}

void ShellNavRail::addEntries(QVBoxLayout* column)
{
    QWidget* parent = column->parentWidget();
    AppScope& scope = AppScope::of(this);
    const AppLocalizations& texts = appLocalizationsOf(this);
    const bool collapsed = m_mode == NavRailMode::collapsed;
    const auto station = scope.read(stationSessionProvider);
    const StationSessionState& stationState = station->state();
    const std::optional<OnShift> shift = onShift(stationState);
    const ShellRailSources sources = scope.read(shellRailSourcesProvider);
    // The entries' actions test this pointer, as selecting a page or ending a session can remove
    // the rail before the action is finished.
    QPointer<ShellNavRail> self(this);

    column->addWidget(buildRailLogoHeader(collapsed, parent));
    if (!collapsed && m_model) {
        auto* picker = new QWidget(parent);
        auto* box = new QVBoxLayout(picker);
        box->setContentsMargins(16, 4, 16, 12);
        QWidget* choice = buildRailVenuePicker(*m_model, picker);
        // The rail's width is fixed: a long venue name is cut, never widening the column.
        choice->setMinimumWidth(0);
        choice->setSizePolicy(QSizePolicy::Ignored, choice->sizePolicy().verticalPolicy());
        box->addWidget(choice);
        column->addWidget(picker);
    }
    if (m_model) {
        for (int i = 0; i < m_model->tabs.size(); ++i) {
            const VenueShellTab tab = m_model->tabs.at(i);
            const std::function<void(int)> select = m_model->selectTab;
            // The comparison fills the optional, which makes each tab a page entry even when it is
            // not the selected one. A position without a label gets an empty text.
            column->addWidget(new RailEntry(
                u"venue-tab-"_s + venueShellTabName(tab), venueTabPage(tab).icon, m_model->labels.value(i),
                collapsed, i == m_model->selectedIndex,
                [self, select, i] {
                    if (select)
                        select(i);
                    if (self)
                        self->runCloseDrawer();
                },
                parent));
        }
    }
    // Takes up the spare height, so the person and the actions below sit at the rail's bottom.
    // When the entries need more height than there is, it shrinks to nothing and the rail scrolls.
    column->addStretch(1);

    // During a shift the name is that of the person on shift, not of the signed-in account.
    const std::optional<QString> person
        = shift ? std::optional(shift->shift.name) : scope.read(authStateControllerProvider)->state().label;
    if (!collapsed && person && !person->isEmpty()) {
        auto* line = new QLabel(parent);
        line->setObjectName(u"quarn_cashier_person"_s);
        line->setTextFormat(Qt::PlainText);
        QFont f = line->font();
        f.setPointSizeF(kit::pointsForPixels(12.5));
        line->setFont(f);
        line->setContentsMargins(24, 8, 12, 4);
        // The margins of 24 and 12 px leave 232 - 36 = 196 px for the name; the tooltip keeps it
        // whole.
        line->setText(line->fontMetrics().elidedText(kit::outsideLine(*person), Qt::ElideRight, 232 - 36));
        kit::setPlainToolTip(line, *person);
        setLabelColor(line, kit::lodanColorsOf(this).textSecondary);
        column->addWidget(line);
    }

    // Captures by reference, so it may be used only during this call. The unset selection makes
    // these entries buttons, not page tabs.
    const auto entry
        = [&](const char* key, kit::LodanGlyph icon, const QString& label, std::function<void()> action) {
              column->addWidget(new RailEntry(
                  QString::fromLatin1(key), icon, label, collapsed, std::nullopt, std::move(action), parent));
          };
    entry("quarn_nav_contact", kit::LodanGlyph::envelope, texts.contact(), [self] {
        if (!self)
            return;
        // Read at the click, not when the entry was built, so the message goes with the club and
        // venue that are current then.
        const std::optional<QString> org = self->actionOrgId();
        const std::optional<QString> venue = self->actionVenueId();
        // Over the rail, so the dialog takes the venue's look; a closed drawer stays in the tree
        // until the event loop comes back.
        self->runCloseDrawer();
        openSupportMessageDialog(self, org, venue);
    });

    // During a shift the station's entries stand in place of the account's: signing out and
    // changing club are offered only when nobody is on shift.
    if (shift) {
        entry("station_nav_lock", kit::LodanGlyph::padlock, texts.lock(), [self, station] {
            // The action holds the station controller itself, so the lock does not depend on the
            // rail; only closing the drawer does.
            runDetached(station->lockStation(), u"quarn_station.lock"_s);
            if (self)
                self->runCloseDrawer();
        });
        // Makes the same call as the end of the shift, but without the question asked there.
        entry("station_nav_change", kit::LodanGlyph::switchAccount, texts.switchPerson(), [self, station] {
            runDetached(station->endStationSession(), u"quarn_station.end"_s);
            if (self)
                self->runCloseDrawer();
        });
        entry("station_nav_end", kit::LodanGlyph::logout, texts.endShift(), [self] {
            if (self)
                self->confirmEndShift();
        });
    } else {
        const std::optional<QString> org = actionOrgId();
        const std::optional<QString> venue = actionVenueId();
        bool registerOffered = false;
        // Offered only where this computer has no station yet, the platform supports one, and both
        // ids are known. While the venue list is not loaded the entry is left out; the store's
        // change signal rebuilds the rail later.
        if (std::holds_alternative<StationAbsent>(stationState) && stationModeSupported && org && venue) {
            const VenueListState& list = scope.read(venueListProvider)->state(*org);
            const auto* loaded = std::get_if<VenueList>(&list);
            registerOffered = loaded && loaded->rank == 3;
        }
        if (registerOffered) {
            // Without a source to open, the action stays empty and the entry appears disabled. The
            // PIN entry below works the same way.
            std::function<void()> action;
            if (sources.openStaffStationRegister)
                action = [self, open = sources.openStaffStationRegister, org, venue] {
                    if (!self)
                        return;
                    // The window is fetched while the rail is known to exist, because closing the
                    // drawer may end it. Both ids were checked before the entry was offered, so
                    // reading them here is valid.
                    QWidget* window = self->window();
                    self->runCloseDrawer();
                    open(window, *org, *venue);
                };
            entry(
                "quarn_nav_station_register", kit::LodanGlyph::monitor, texts.setThisComputerUpAsA(), action);
        }
        std::function<void()> pin;
        if (sources.buildStaffPinSetup)
            pin = [self] {
                if (self)
                    self->openPinSetup();
            };
        entry("quarn_nav_station_pin", kit::LodanGlyph::pinPad, texts.setCashDeskPin(), pin);
        const ShellClubs clubs = sources.clubs ? sources.clubs() : ShellClubs {};
        // Needs a second club to change to and a current choice to clear: two clubs with none
        // selected show no entry.
        if (clubs.clubs.size() > 1 && clubs.selectedClubId)
            entry("quarn_cashier_switch", kit::LodanGlyph::swapArrows, texts.changeClub(),
                [self, clear = sources.clearSelectedClub] {
                    if (clear)
                        clear();
                    if (self)
                        self->runCloseDrawer();
                });
        if (sources.cashierLockOffered && sources.cashierLockOffered())
            entry("quarn_cashier_lock", kit::LodanGlyph::padlock, texts.lock(),
                [self, lock = sources.lockCashier] {
                    if (lock)
                        lock();
                    if (self)
                        self->runCloseDrawer();
                });
        entry("quarn_cashier_logout", kit::LodanGlyph::logout, texts.logOut2(), [self] {
            if (self)
                self->confirmSignOut();
        });
    }
    column->addSpacing(4);
}

// Asks first and runs the action only after a yes with the rail still there. The tag goes to
// runDetached() with the whole task, so question and action share it.
void ShellNavRail::confirmThen(const QString& label, const QString& message, const QString& title,
    std::function<QCoro::Task<void>()> action, const QString& tag)
{
    QPointer<ShellNavRail> self(this);
    // The lambda captures nothing and takes all it needs as parameters. A coroutine copies its
    // parameters into its own frame, whereas captures would stay in the lambda object, which is
    // gone after this statement while the question is still open.
    runDetached(
        [](QPointer<ShellNavRail> self, QString label, QString message, QString title,
            std::function<QCoro::Task<void>()> action) -> QCoro::Task<void> {
            const bool yes = co_await kit::showNavConfirm(self, label, message, title);
            // The rail may have gone while the question was open.
            if (!yes || !self)
                co_return;
            co_await action();
        }(self, label, message, title, std::move(action)),
        tag);
}

void ShellNavRail::confirmEndShift()
{
    const AppLocalizations& texts = appLocalizationsOf(this);
    const auto station = AppScope::of(this).read(stationSessionProvider);
    confirmThen(
        texts.endShift(), texts.youWillGoBackToChoosing(), texts.endTheShift(),
        [station] { return station->endStationSession(); }, u"quarn_station.end"_s);
}

void ShellNavRail::confirmSignOut()
{
    const AppLocalizations& texts = appLocalizationsOf(this);
    const auto auth = AppScope::of(this).read(authStateControllerProvider);
    confirmThen(
        texts.logOut2(), texts.toGetBackToTheCash(), texts.logOut(), [auth] { return auth->signOut(); },
        u"quarn_auth.sign_out"_s);
}

void ShellNavRail::openPinSetup()
{
    // Sources and window are taken before the drawer closes, and nothing after that point touches
    // the rail.
    const ShellRailSources sources = AppScope::of(this).read(shellRailSourcesProvider);
    QWidget* window = this->window();
    runCloseDrawer();
    if (!sources.buildStaffPinSetup)
        return;
    QPointer<ShellPage> page;
    // The page does not exist while its content is being built, so both callbacks look it up by
    // name when they run. The first closes it and shows the note; the second only closes it.
    QWidget* content = sources.buildStaffPinSetup([window] { showPinSavedNote(window); },
        [window] {
            if (ShellPage* open = ShellPage::openIn(window, u"quarn_nav_pin_page"_s))
                open->close();
        });
    ShellPage::push(window, u"quarn_nav_pin_page"_s, content);
}

// Without a context it does nothing. The PIN page is closed first if it is still open, and the
// note belongs to the window, so it stays up for its four seconds after the page has gone.
void showPinSavedNote(QWidget* context)
{
    QWidget* window = context ? context->window() : nullptr;
    if (!window)
        return;
    if (ShellPage* open = ShellPage::openIn(window, u"quarn_nav_pin_page"_s))
        open->close();
    showShellSnackBar(window, appLocalizationsOf(window).pinSaved(), std::chrono::seconds(4));
}
