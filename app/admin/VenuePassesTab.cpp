/*
 * Lays out the passes tab as one scrolling column and keeps it in step with its controller. Each
 * stateChanged signal runs rebuild(), which hands the station panel and the pass log their data
 * and replaces the board and the code card only where needed. User actions go the other way: the
 * callbacks start controller coroutines detached, and their results come back through the same
 * signal. The tab owns the controller for as long as it lives and disposes of it in its
 * destructor, so answers that come later change nothing on screen.
 */
#include "admin/VenuePassesTab.h"

#include "admin/AdminViewParts.h"
#include "admin/PassBoardTiles.h"
#include "admin/PassLogSection.h"
#include "admin/VenuePassCodeCard.h"
#include "admin/VenueStationLogPanel.h"
#include "admin/VenueStationsPanel.h"
#include "core/async/DetachedTask.h"
#include "kit/dialogs/ConfirmDialogs.h"
#include "kit/dialogs/KitStandardTexts.h"
#include "kit/venue/LodanActionNote.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanFlowLayout.h"
#include "kit/venue/LodanSectionHeader.h"
#include "kit/venue/LodanText.h"
#include "l10n/LocalizationScope.h"

#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int kHeaderMaxWidth = 640;

} // namespace

VenuePassesTab::VenuePassesTab(
    QString orgId, QString venueId, QWidget* parent, VenuePassesTabController::Inputs overrides)
    : QWidget(parent)
{
    setObjectName(u"venue-pass-tab-"_s + venueId);
    // The ids passed as arguments win over those in `overrides`; its other members, such as the
    // clock and the refresh interval, go through unchanged.
    overrides.orgId = orgId;
    overrides.venueId = venueId;
    m_controller = VenuePassesTabController::create(this, overrides);
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    // The callbacks below hold the controller weakly, so they do not prolong its life, and one
    // that runs after it is gone finds an empty pointer and does nothing.
    std::weak_ptr<VenuePassesTabController> weak = m_controller;

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(u"venue-pass-scroll"_s);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The tab's own background shows through.
    m_scroll->setStyleSheet(u"QScrollArea { background: transparent; }"_s);
    m_scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(m_scroll);
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    m_scroll->setWidget(page);
    // setWidget turns on the page's own fill; the tab's background shows through instead.
    page->setAutoFillBackground(false);

    column->addWidget(new kit::LodanActionNote(m_controller->note(), 0, page));
    m_stations = new VenueStationsPanel(
        orgId, venueId,
        [weak] {
            if (auto tab = weak.lock())
                runDetached(tab->loadStationList(), u"venue_pass.stations"_s);
        },
        page);
    column->addWidget(m_stations);

    auto* headerRow = new QWidget(page);
    auto* headerFlow = new kit::LodanFlowLayout(12, 8, headerRow);
    auto* header = new kit::LodanSectionHeader(
        texts.whoIsAtWork(), std::nullopt, texts.greenAtWorkAmberLetIn(), headerRow);
    header->setMaximumWidth(kHeaderMaxWidth);
    headerFlow->addWidget(header);
    m_kioskCode = adminview::button(
        texts.issueKioskCode(), u"venue-pass-issue-kiosk"_s, QString(),
        [weak] {
            if (auto tab = weak.lock())
                runDetached(tab->issuePassCode(u"kiosk"_s), u"venue_pass.code"_s);
        },
        headerRow);
    headerFlow->addWidget(m_kioskCode);
    column->addWidget(headerRow);

    auto* boardHolder = new QWidget(page);
    m_boardSlot = new QVBoxLayout(boardHolder);
    m_boardSlot->setContentsMargins(0, 0, 0, 0);
    column->addWidget(boardHolder);
    auto* cardHolder = new QWidget(page);
    m_cardSlot = new QVBoxLayout(cardHolder);
    m_cardSlot->setContentsMargins(0, 0, 0, 0);
    column->addWidget(cardHolder);

    m_passLog = new PassLogSection(
        m_controller->inputs().today(),
        [weak](QDate day) {
            if (auto tab = weak.lock())
                runDetached(tab->pickPassLogDay(day), u"venue_pass.log_day"_s);
        },
        [weak] {
            if (auto tab = weak.lock())
                runDetached(tab->loadPassLog(), u"venue_pass.log"_s);
        },
        page);
    column->addWidget(m_passLog);
    // Unlike the pass log, this panel gets its ids, interval and date source up front and is
    // handed nothing by rebuild().
    m_stationLog = new VenueStationLogPanel(
        orgId, venueId, m_controller->inputs().refresh, page, m_controller->inputs().today);
    column->addWidget(m_stationLog);
    column->addStretch(1);

    // All widgets that rebuild() touches must exist by now. The connection comes before init()
    // because taking the schedule there can already change the state; the direct rebuild() fills
    // the board slot with the progress display before any answer is in.
    connect(m_controller.get(), &VenuePassesTabController::stateChanged, this, &VenuePassesTab::rebuild);
    rebuild();
    m_controller->init();
}

VenuePassesTab::~VenuePassesTab()
{
    // controller() hands out the shared pointer and a callback may hold a lock on it, so the
    // controller can outlive the tab. Disposing of it stops the timer and turns later updates into
    // no-ops.
    m_controller->dispose();
}

void VenuePassesTab::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The 32 are the page's left and right margins, 16 each: a viewport 1000 wide gives a board
    // 968 wide. A resize that changes only the height leaves this value alone and builds nothing.
    const int width = m_scroll->viewport()->width() - 32;
    if (width != m_boardWidth)
        rebuildBoard();
}

void VenuePassesTab::rebuild()
{
    const VenuePassesTabState& state = m_controller->state();
    m_stations->setList(state.stations, state.stationsError);
    // The controller ignores a second request while one runs; the disabled button shows that to
    // the user.
    m_kioskCode->setEnabled(!state.issuing);
    rebuildBoard();

    // While the same code stands, the card is kept and its countdown runs on through the periodic
    // refreshes. A different code replaces the card. With no code the block is entered on each
    // rebuild, but it only has work to do if a card is still there.
    if (state.issuedCode != m_cardCode || !state.issuedCode) {
        if (m_card) {
            // The change that removes the card can come from the card's own close button, whose
            // click handler may still be running, so deletion waits for the event loop. Hiding
            // makes it disappear at once.
            m_card->deleteLater();
            m_card->hide();
            m_card = nullptr;
        }
        m_cardCode = state.issuedCode;
        if (state.issuedCode) {
            std::weak_ptr<VenuePassesTabController> weak = m_controller;
            m_card = new VenuePassCodeCard(
                *state.issuedCode, state.issuedFor, state.issuedAt, m_controller->inputs().clock,
                [weak] {
                    if (auto tab = weak.lock())
                        tab->closeIssuedCode();
                },
                this);
            m_cardSlot->addWidget(m_card);
        }
    }
    m_passLog->showLog(state.passLogDay, state.passLogRows, state.passLogError);
}

void VenuePassesTab::rebuildBoard()
{
    const VenuePassesTabState& state = m_controller->state();
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    m_boardWidth = m_scroll->viewport()->width() - 32;
    // The error enters only as present or absent, so two different failures compare equal, which
    // is why the check below does not skip while an error stands. When the error clears, the flag
    // differs and the board is built once more.
    BoardInputs inputs { .passes = state.passes,
        .helpers = state.helpers,
        .listFailed = bool(state.listError),
        .issuing = state.issuing,
        .canManageStations = state.stations && state.stations->canManage,
        .helperPins = state.helperPins,
        .plan = state.plan,
        .width = m_boardWidth };
    // A new failure is shown even when the last one looked the same.
    if (m_builtBoard == inputs && !state.listError)
        return;
    // `inputs` is moved from here on; the code below reads `state` and m_boardWidth instead.
    m_builtBoard = std::move(inputs);
    adminview::clearLayout(m_boardSlot);
    std::weak_ptr<VenuePassesTabController> weak = m_controller;
    // Revoking goes through the tab, which asks the user first, so that callback guards the tab
    // itself. The others need only the controller.
    QPointer<VenuePassesTab> self(this);
    // A list that has arrived takes precedence over an error: a failed refresh leaves the earlier
    // passes in the state, so the board stays up. The error box is for a failure before any list
    // arrived, and the progress display for the time before the first answer.
    if (state.passes) {
        PassBoardActions actions {
            .revoke =
                [self](const VenuePass& pass) {
                    if (self)
                        runDetached(self->confirmAndRevokePass(pass), u"venue_pass.revoke"_s);
                },
            .admitKiosk =
                [weak] {
                    if (auto tab = weak.lock())
                        runDetached(tab->issuePassCode(u"kiosk"_s), u"venue_pass.code"_s);
                },
            .admitHelper =
                [weak](const QString& id, const QString& name) {
                    if (auto tab = weak.lock())
                        runDetached(tab->issuePassCode(u"helper"_s, id, name), u"venue_pass.code"_s);
                },
            .pins = { .orgId = m_controller->inputs().orgId,
                .venueId = m_controller->inputs().venueId,
                .canManageStations = state.stations && state.stations->canManage,
                .helperPins = state.helperPins,
                .note = m_controller->note(),
                .reloadHelperPins =
                    [weak] {
                        if (auto tab = weak.lock())
                            runDetached(tab->loadHelperPins(), u"venue_pass.helper_pins"_s);
                    } },
        };
        const VenueStatusList entries
            = addPlannedPeople(buildVenueStatusList(state.helpers, *state.passes), state.plan);
        m_boardSlot->addWidget(
            layoutPassesBoard(entries, state.plan, state.issuing, actions, m_boardWidth, this));
        if (state.helpers.isEmpty()) {
            auto* hint = adminview::mutedText(texts.thereAreNoActiveStaffMembers(), 13, this);
            hint->setObjectName(u"venue-pass-no-helpers"_s);
            m_boardSlot->addWidget(hint);
        }
    } else if (state.listError) {
        m_boardSlot->addWidget(adminview::errorBox(
            state.listError, u"venue-pass-error"_s,
            [weak] {
                if (auto tab = weak.lock())
                    runDetached(tab->loadPassesAndHelpers(), u"venue_pass.list"_s);
            },
            this));
    } else {
        m_boardSlot->addWidget(adminview::progress(u"venue-pass-loading"_s, this));
    }
}

// The pass is taken by value because the question stays open across event loop turns, while the
// tile that supplied it may be rebuilt and gone by the time the user answers.
QCoro::Task<void> VenuePassesTab::confirmAndRevokePass(VenuePass pass)
{
    QPointer<VenuePassesTab> self(this);
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    // The question names the entrance tablet for a kiosk pass and the label for other kinds; an
    // empty label falls back to the device label.
    QString holder = pass.kind == u"kiosk"_s ? texts.entranceTablet() : pass.label;
    if (holder.isEmpty())
        holder = pass.deviceLabel;
    const bool yes = co_await kit::showLodanConfirm(this, kit::kitCancelText(this), texts.revokeAccess2(),
        texts.willLoseAccessToTheZorar(holder), texts.revokeAccess(), true);
    // The tab may have been destroyed while the question was open, so `self` must be tested before
    // m_controller is read.
    if (!yes || !self)
        co_return;
    // Nothing of the tab is touched after this wait, so it may close while the call is running.
    QCoro::Task<void> revoking = m_controller->revokePass(pass);
    co_await std::move(revoking);
}
