/*
 * Shows the waiting shot entries to the cash desk: a button with the number waiting opens a dialog
 * with one tile per received entry. The dialog owns a controller and redraws its whole body from
 * the controller's state on each change signal, so the widgets in it hold no state worth keeping.
 * Approve and reject taps go to that controller, and their outcome comes back through the same
 * signal. The button does not share the controller; it fetches the count itself on its own timer
 * and again once the dialog has closed. Work that outlives a tap runs as a detached coroutine,
 * which is why the widgets are held through QPointer across waits.
 */
#include "cashier/PendingViews.h"

#include "core/async/DetachedTask.h"
#include "kit/dialogs/CloseDialog.h"
#include "kit/dialogs/ConfirmDialogs.h"
#include "kit/dialogs/KitStandardTexts.h"
#include "kit/dialogs/ModalRun.h"
#include "kit/format/DateTimeFormat.h"
#include "kit/theme/ThemeContext.h"
#include "kit/theme/ThemeStyleSheet.h"
#include "kit/theme/Themes.h"
#include "kit/venue/BillViewParts.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanCards.h"
#include "kit/venue/LodanFlowLayout.h"
#include "kit/venue/LodanGlyph.h"
#include "kit/venue/LodanText.h"
#include "l10n/LocalizationScope.h"
#include "l10n/VenueErrorText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Builds a fixed picture of one entry; nothing in it updates later, so a change of the entry or of
// busy needs a new tile. Texts and colours are looked up through the parent, and the entry's id
// ends the object names to keep those of different tiles apart.
VenuePendingTile::VenuePendingTile(const VenuePendingShot& entry, bool busy, std::function<void()> approve,
    std::function<void()> reject, QWidget* parent)
    : QWidget(parent)
{
    const VenueLocalizations& t = venueLocalizationsOf(parent);
    const kit::LodanColors c = kit::lodanColorsOf(parent);
    // Only a paid or voided bill counts as closed; none, which also stands for an unrecognised
    // state, does not.
    const bool closed
        = entry.billState == PendingShotBillState::paid || entry.billState == PendingShotBillState::voided;
    auto* inner = new QWidget(this);
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(4);
    const QString id = entry.id;
    const auto line
        = [&](const QString& text, qreal size, int weight, const QColor& color, const QString& key) {
              auto* label = billview::text(this, text, size, weight, color);
              if (!key.isEmpty())
                  label->setObjectName(key + id);
              column->addWidget(label);
              return label;
          };

    auto* first = new QWidget(inner);
    auto* flow = new kit::LodanFlowLayout(10, 4, first);
    flow->setContentsMargins(0, 0, 0, 0);
    // A plus sign is added by hand because QString::number writes only the minus: 3 shows as "+3",
    // 0 as "0", and -2 as "-2" in the danger colour.
    auto* delta = billview::text(this,
        entry.delta >= 1 ? u"+"_s + QString::number(entry.delta) : QString::number(entry.delta), 18, 700,
        entry.delta < 0 ? c.dangerText : c.textPrimary, kit::LodanText::Mode::singleLineClipped, true);
    delta->setObjectName(u"venue-pending-delta-"_s + id);
    flow->addWidget(delta);
    flow->addWidget(billview::text(this, entry.ammoName.isEmpty() ? u"-"_s : entry.ammoName, 15, 600,
        c.textPrimary, kit::LodanText::Mode::singleLineClipped));
    if (!entry.laneName.isEmpty())
        flow->addWidget(billview::text(this, t.lane2(entry.laneName), 13, 400, c.textSecondary,
            kit::LodanText::Mode::singleLineClipped));
    column->addWidget(first);
    line(t.client2(entry.visitName.isEmpty() ? u"-"_s : entry.visitName), 14, 400, c.textPrimary,
        u"venue-pending-client-"_s);
    line(entry.helper ? t.fromHelper(entry.actorName) : t.from(entry.actorName), 13, 400, c.textSecondary,
        u"venue-pending-from-"_s);
    if (!entry.stationLabel.isEmpty())
        line(t.phone(entry.stationLabel), 13, 400, c.textSecondary, u"venue-pending-phone-"_s);
    if (entry.receivedAt)
        line(t.reachedTheTill(formatDateTimeDmyHm(entry.receivedAt)), 13, 400, c.textSecondary,
            u"venue-pending-received-"_s);
    // This time comes from the phone and is worded as unreliable, so it gets a line separate from
    // the time of arrival. Either line is left out when its time is absent.
    if (entry.clientAt) {
        line(t.timeFromThePhoneUnreliableThe(formatDateTimeDmyHm(entry.clientAt)), 13, 400, c.textSecondary,
            u"venue-pending-client-time-"_s);
    }
    // A closed bill adds this warning and changes the tile's tone below, but does not disable the
    // buttons; they depend on busy alone.
    if (closed)
        line(t.thisVisitSBillIsPaid2(), 13, 500, c.warningText, u"venue-pending-bill-closed-"_s);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    QPushButton* approveButton
        = billview::button(t.approve(), u"venue-pending-approve-"_s + id, u"success"_s, approve);
    QPushButton* rejectButton = billview::button(t.reject(), u"venue-pending-reject-"_s + id, {}, reject);
    // The button is made without a named style, and the danger look is applied as a style sheet.
    rejectButton->setStyleSheet(kit::buttonStyleSheet(kit::lodanDangerButtonStyle(parent)));
    approveButton->setEnabled(!busy);
    rejectButton->setEnabled(!busy);
    actions->addWidget(approveButton);
    actions->addWidget(rejectButton);
    actions->addStretch(1);
    column->addLayout(actions);

    auto* tile = new kit::LodanStatusTile(
        closed ? kit::LodanPillTone::warn : kit::LodanPillTone::inactive, inner, this);
    tile->setObjectName(u"venue-pending-tile-"_s + id);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tile);
}

// The order at the end matters: the controller must exist before rebuild reads its state, and the
// signal is connected before start, because the first load changes the state at once, before its
// request is answered.
VenuePendingDialog::VenuePendingDialog(QWidget* context, QString orgId, QString venueId,
    std::function<void()> onDecided, std::chrono::milliseconds refreshPeriod)
    : CashDeskAlertDialog(context, venueLocalizationsOf(context).shiftManagerApproval(),
        venueLocalizationsOf(context).roundCountsFromPhonesThatArrived(), 640)
{
    setObjectName(u"venue-pending-dialog"_s);
    auto* scroll = billview::scrollArea(this);
    scroll->setMinimumWidth(560);
    scroll->setMaximumWidth(720);
    scroll->setMinimumHeight(360);
    auto* host = new QWidget(scroll);
    // This column holds one body widget at a time; rebuild replaces that widget while the scroll
    // area around it stays.
    m_column = new QVBoxLayout(host);
    m_column->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(host);
    addContent(scroll);
    auto* close = billview::button(appLocalizationsOf(context).close(), u"venue-pending-close"_s, u"flat"_s,
        [this] { kit::closeDialog(surface()); });
    actionRow()->addWidget(close);
    m_pending = PendingShotsController::create(this,
        { .orgId = std::move(orgId),
            .venueId = std::move(venueId),
            .onDecided = std::move(onDecided),
            .refreshPeriod = refreshPeriod });
    connect(m_pending.get(), &PendingShotsController::stateChanged, this, &VenuePendingDialog::rebuild);
    // Draws the initial state, with neither list nor error, so the progress bar is there from the
    // beginning.
    rebuild();
    m_pending->start();
}

VenuePendingDialog::~VenuePendingDialog()
{
    // Silences the controller before the dialog's members are destroyed, so a late reply cannot
    // call rebuild on a dialog being taken down.
    m_pending->dispose();
}

// Asks for a reason before anything is sent, so the controller is not marked as deciding while the
// question is open.
void VenuePendingDialog::reject(const VenuePendingShot& entry)
{
    QPointer<VenuePendingDialog> self(this);
    // The dialog and entry are passed as parameters, not captured: a coroutine's frame keeps its
    // parameters, whereas captures live in the lambda object, which is gone once this statement
    // ends.
    runDetached(
        [](QPointer<VenuePendingDialog> self, VenuePendingShot entry) -> QCoro::Task<void> {
            if (!self)
                co_return;
            const std::optional<VenueRejectReason> reason = co_await askRejectReason(self);
            // No value means the question ended without a rejection, and nothing is sent. The
            // dialog may also have gone while the question was open.
            if (!reason || !self)
                co_return;
            co_await self->m_pending->decidePendingShot(entry, false, reason->reason);
        }(self, entry),
        u"venue_pending.reject"_s);
}

// Draws the outcome of the last decision first, then exactly one of four bodies: load error,
// progress, empty state or tiles.
void VenuePendingDialog::rebuild()
{
    delete m_body;
    m_body = new QWidget(this);
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    const VenueLocalizations& t = venueLocalizationsOf(this);
    const PendingShotsController::State& state = m_pending->state();
    const auto alert = [&](kit::LodanMessageLevel level, const QString& text, const QString& key,
                           QWidget* action) {
        auto* box = new kit::LodanAlertBox(
            { .level = level, .title = {}, .message = text, .lines = {}, .action = action, .emphasis = {} },
            m_body);
        box->setObjectName(key);
        column->addWidget(box);
    };
    // A new decision clears both texts before its request, so the message shown belongs to the
    // latest finished decision.
    if (state.decisionError)
        alert(kit::LodanMessageLevel::error, *state.decisionError, u"venue-pending-error"_s, nullptr);
    else if (state.doneText)
        alert(kit::LodanMessageLevel::info, *state.doneText, u"venue-pending-done"_s, nullptr);

    // The callbacks hold the controller weakly, so a button does not prolong its life and a tap
    // after its end does nothing.
    std::weak_ptr<PendingShotsController> weak = m_pending;
    if (!state.list) {
        // The load error appears only while no list has ever arrived; when a later refresh fails,
        // the last list stays on screen without this message.
        if (state.loadError) {
            const QString text = readVenueErrorText(this, state.loadError);
            alert(kit::LodanMessageLevel::error, text, u"venue-pending-load-error"_s,
                billview::button(t.retryPart(), u"venue-pending-retry"_s, u"flat"_s, [weak] {
                    if (auto p = weak.lock())
                        runDetached(p->loadPendingList(), u"venue_pending.list"_s);
                }));
        } else {
            auto* progress = new QProgressBar(m_body);
            // An equal minimum and maximum of 0 makes Qt show a moving busy bar instead of a
            // percentage.
            progress->setRange(0, 0);
            progress->setTextVisible(false);
            progress->setMaximumHeight(4);
            column->addWidget(progress);
        }
    } else if (state.list->items.isEmpty()) {
        auto* empty = new kit::LodanEmptyState(kit::LodanGlyph::checkCircleOutline,
            t.nothingIsWaitingForConfirmation(), t.entriesFromPhonesAfterTheEnd(), nullptr, m_body);
        empty->setObjectName(u"venue-pending-empty"_s);
        column->addWidget(empty);
    } else {
        // One running decision disables the buttons of every tile, matching the controller, which
        // would ignore a second one.
        const bool busy = state.decidingId.has_value();
        for (const VenuePendingShot& entry : state.list->items) {
            auto* tile = new VenuePendingTile(
                entry, busy,
                [weak, entry] {
                    if (auto p = weak.lock())
                        runDetached(p->decidePendingShot(entry, true), u"venue_pending.approve"_s);
                },
                [this, entry] { reject(entry); }, m_body);
            tile->setObjectName(u"venue-pending-row-"_s + entry.id);
            column->addWidget(tile);
        }
        // The server may report more entries than it sent: with a count of 120 and 50 items, the
        // line speaks of 70 more.
        if (state.list->count > state.list->items.size()) {
            auto* more = billview::text(m_body,
                t.moreEntriesAreWaitingBeyondThis(state.list->count - state.list->items.size()), 13, 400,
                kit::lodanColorsOf(this).textSecondary);
            more->setObjectName(u"venue-pending-more"_s);
            column->addWidget(more);
        }
    }
    // Takes up the spare height so that a short list stays at the top.
    column->addStretch(1);
    m_column->addWidget(m_body);
}

// Starts hidden and shows itself once a count of at least one arrives. The given refresh period
// drives only this button's count; the dialog it opens is created with its own default period.
VenuePendingButton::VenuePendingButton(QString orgId, QString venueId, std::function<void()> onDecided,
    QWidget* parent, std::chrono::milliseconds refreshPeriod)
    : QWidget(parent)
    , m_orgId(std::move(orgId))
    , m_venueId(std::move(venueId))
    , m_onDecided(std::move(onDecided))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_button = billview::button(QString(), u"venue-pending-button"_s, {}, [this] {
        QPointer<VenuePendingButton> self(this);
        auto* dialog = new VenuePendingDialog(this, m_orgId, m_venueId, m_onDecided);
        // As with the rejection, self and dialog are parameters so that they survive in the
        // coroutine's frame during the wait.
        runDetached(
            [](QPointer<VenuePendingButton> self, VenuePendingDialog* dialog) -> QCoro::Task<void> {
                co_await kit::runModalDialog(dialog);
                // Recounts after the dialog ends whether or not anything was decided, provided the
                // button still exists.
                if (self)
                    co_await self->loadPendingCount();
            }(self, dialog),
            u"venue_pending.open"_s);
    });
    // The pending-actions icon and the count's own label inside the button.
    auto* inside = new QHBoxLayout(m_button);
    inside->setContentsMargins(12, 0, 14, 0);
    inside->setSpacing(6);
    const kit::ThemePtr theme = kit::themeOf(parent);
    // Icon and label are separate widgets that do not take the button's text colour, so the
    // theme's secondary button colour is fetched for both, with the primary text colour as
    // fallback.
    const QColor ink = theme && theme->secondaryButton ? theme->secondaryButton->foreground.base
                                                       : kit::lodanColorsOf(parent).textPrimary;
    auto* icon = new kit::LodanIconWidget(kit::LodanIconName::clock, 18, ink, m_button);
    // Icon and label lie on top of the button; letting mouse events through makes a click on them
    // reach it.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_countLabel = new QLabel(m_button);
    m_countLabel->setObjectName(u"venue-pending-count"_s);
    m_countLabel->setTextFormat(Qt::PlainText);
    m_countLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_countLabel->setStyleSheet(u"QLabel { color: %1; }"_s.arg(kit::cssColor(ink)));
    inside->addWidget(icon);
    inside->addWidget(m_countLabel);
    layout->addWidget(m_button);
    // Brings label, width and visibility into line with a count of 0, because later loads call
    // showCount only when the number differs.
    showCount(0);
    m_timer.setInterval(refreshPeriod);
    connect(&m_timer, &QTimer::timeout, this,
        [this] { runDetached(loadPendingCount(), u"venue_pending.count"_s); });
    runDetached(loadPendingCount(), u"venue_pending.count"_s);
    m_timer.start();
}

VenuePendingButton::~VenuePendingButton() = default;

void VenuePendingButton::showCount(qint64 count)
{
    m_count = count;
    m_countLabel->setText(venueLocalizationsOf(this).toConfirm2(count));
    // The button's own text is empty, so the label's text is given to screen readers as its name.
    m_button->setAccessibleName(m_countLabel->text());
    // QPushButton sizes itself by its own text and icon and ignores a layout placed inside it, so
    // the width is taken from that layout and must follow each new text.
    m_button->setMinimumWidth(m_button->layout()->sizeHint().width());
    setVisible(count >= 1);
}

QCoro::Task<void> VenuePendingButton::loadPendingCount()
{
    // A timer tick during a running count is dropped.
    if (m_loading)
        co_return;
    m_loading = true;
    const QPointer<VenuePendingButton> alive(this);
    std::optional<qint64> count;
    try {
        const VenuePendingList list = co_await fetchPendingList(this, m_orgId, m_venueId);
        count = list.count;
    } catch (...) {
        // A failed count is treated as 0, which hides the button until a later load brings a
        // number again.
        count.reset();
    }
    if (!alive)
        co_return;
    // This is a member, so it may be written only after the check that the widget still exists.
    m_loading = false;
    const qint64 next = count.value_or(0);
    if (next != m_count)
        showCount(next);
}
