/*
 * Shows one visit's bill from the state held by a BillPanelController and sends the user's choices
 * back to it. The constructor puts its own dialog coroutines into the empty dialog slots, creates
 * the controller, builds the widgets and then starts it. After that, a state change that alters
 * something shown runs rebuild(), which notes the focused control, remakes the header and footer,
 * and gives the focus back. The detail and labels views are made once and refilled, so they
 * outlive these rebuilds. Callbacks of the remade parts hold the controller weakly and run its
 * tasks detached.
 */
#include "cashier/BillPanelView.h"

#include "book/SmallDialogs.h"
#include "book/VisitLabelsPanel.h"
#include "cashier/BillDetail.h"
#include "cashier/BillFooter.h"
#include "cashier/BillHeader.h"
#include "cashier/CashierHandOvers.h"
#include "cashier/PaymentDialog.h"
#include "core/async/DetachedTask.h"
#include "kit/dialogs/ConfirmDialogs.h"
#include "kit/dialogs/KitStandardTexts.h"
#include "kit/format/MoneyFormat.h"
#include "kit/format/NameNormalization.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/BillViewParts.h"
#include "kit/venue/LodanActionNote.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/widgets/CallOut.h"
#include "l10n/LocalizationScope.h"
#include "l10n/VenueErrorText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Asks whether the stay may end and answers false when the panel is already gone. The amount is in
// cents: a due of 0 or less gives the "nothing remains" message, while 1250 gives the message with
// the formatted amount and passes true as the last argument of the confirmation.
QCoro::Task<bool> askToLeave(QPointer<QWidget> view, qint64 due)
{
    // The QPointer turns null when the panel is destroyed, and qobject_cast of null is null, so
    // this one test covers a vanished view as well as a view of another type.
    auto* panel = qobject_cast<VenueBillPanel*>(view.data());
    if (!panel)
        co_return false;
    // The name as the pool shows it now.
    const VenuePoolVisit visit = panel->controller()->visit();
    const VenueLocalizations& t = venueLocalizationsOf(view);
    const QString message = due < 1 ? t.nothingRemainsToPay() : t.theBillStillHasToPay(formatCents(due));
    const bool confirmed = co_await kit::showLodanConfirm(view, kit::kitCancelText(view), t.endStay(),
        message, t.endTheStayOf(lastFirstName(visit.firstName, visit.lastName)), due > 0);
    co_return confirmed;
}

// The line is taken by value, so the coroutine's frame owns it even if the bill it came from is
// replaced. A view that is gone yields nullopt, without opening a dialog.
QCoro::Task<std::optional<QString>> askStornoReasonOver(
    QPointer<QWidget> view, VenueBillLine line, bool visitLeft)
{
    if (!view)
        co_return std::nullopt;
    // The task is held in a named local, so it lives in this coroutine's frame for the whole wait.
    QCoro::Task<std::optional<QString>> asking = askStornoReason(view, std::move(line), visitLeft);
    const std::optional<QString> reason = co_await std::move(asking);
    co_return reason;
}

// Takes the method before the bill, as the controller's payment slot does, and swaps them for
// showPaymentDialog. The dialog's answer is dropped here, so a caller learns only that the dialog
// has ended, not whether a payment was made.
QCoro::Task<void> openPayment(
    QPointer<QWidget> view, QString org, QString visitId, QString method, VenueBill bill)
{
    if (!view)
        co_return;
    QCoro::Task<bool> dialog
        = showPaymentDialog(view, std::move(org), std::move(visitId), std::move(bill), std::move(method));
    const bool paid = co_await std::move(dialog);
    Q_UNUSED(paid);
}

// Returns nullopt when the view is gone before the picker can open; otherwise the picker's own
// answer is handed on unchanged.
QCoro::Task<std::optional<VenueInstructorChoice>> pickInstructorOver(
    QPointer<QWidget> view, QList<VenuePersonRef> options, std::optional<QString> current)
{
    if (!view)
        co_return std::nullopt;
    QCoro::Task<std::optional<VenueInstructorChoice>> picking
        = pickInstructor(view, std::move(options), std::move(current));
    const std::optional<VenueInstructorChoice> choice = co_await std::move(picking);
    co_return choice;
}

QCoro::Task<bool> editVenueTags(QPointer<QWidget> view, QString org, QString venue)
{
    if (!view)
        co_return false;
    // The provider's default value is an empty function. Unless the scope supplies an editor, this
    // ends with false, the same answer as for an editor that changed nothing.
    const VenueTagsEditor editor = AppScope::of(view).read(venueTagsEditorProvider);
    if (!editor)
        co_return false;
    QCoro::Task<bool> dialog = editor(view, std::move(org), std::move(venue));
    const bool changed = co_await std::move(dialog);
    co_return changed;
}

// What the views show; the periodic flag and a reply that changed nothing leave the screen alone.
bool sameShownState(const BillPanelState& a, const BillPanelState& b)
{
    // A field of BillPanelState that the widgets display has to be compared here, otherwise a
    // change in that field alone would never reach the screen.
    return a.bill == b.bill && a.billLoadError == b.billLoadError && a.visitLabels == b.visitLabels
        && a.labelsFailed == b.labelsFailed && a.busy == b.busy && a.catalogStale == b.catalogStale
        && a.selectedPriceGroup == b.selectedPriceGroup;
}

} // namespace

// The inputs are completed before they are moved into the controller, because the controller keeps
// the dialog slots and they can't be filled from here afterwards.
VenueBillPanel::VenueBillPanel(BillPanelController::Inputs inputs, VenueCatalog catalog, QWidget* parent)
    : QWidget(parent)
    , m_catalog(std::move(catalog))
{
    setObjectName(u"venue-bill-"_s + inputs.visit.visitId);
    // The default dialogs capture this guarded pointer instead of the raw panel, since the
    // controller may call them at a time when the panel no longer exists.
    QPointer<QWidget> self(this);
    if (!inputs.dialogs.confirmLeave)
        inputs.dialogs.confirmLeave = [self](qint64 due) { return askToLeave(self, due); };
    if (!inputs.dialogs.stornoReason)
        inputs.dialogs.stornoReason = [self](VenueBillLine line, bool visitLeft) {
            return askStornoReasonOver(self, std::move(line), visitLeft);
        };
    if (!inputs.dialogs.payment) {
        // The ids are copied into the closure because `inputs` is moved away below; a reference to
        // it would dangle once the constructor returns.
        const QString org = inputs.orgId;
        const QString visitId = inputs.visit.visitId;
        inputs.dialogs.payment = [self, org, visitId](QString method, VenueBill bill) {
            return openPayment(self, org, visitId, std::move(method), std::move(bill));
        };
    }
    if (!inputs.dialogs.tagsEditor) {
        const QString org = inputs.orgId;
        const QString venue = inputs.venueId;
        inputs.dialogs.tagsEditor = [self, org, venue] { return editVenueTags(self, org, venue); };
    }
    if (!inputs.dialogs.instructorPicker)
        inputs.dialogs.instructorPicker
            = [self](QList<VenuePersonRef> options, std::optional<QString> current) {
                  return pickInstructorOver(self, std::move(options), std::move(current));
              };
    m_controller = BillPanelController::create(this, std::move(inputs));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // Lives in the closure and starts empty, so the first stateChanged passes the comparison and
    // rebuilds whatever the state holds.
    auto lastShown = std::make_shared<std::optional<BillPanelState>>();
    connect(m_controller.get(), &BillPanelController::stateChanged, this, [this, lastShown] {
        if (*lastShown && sameShownState(**lastShown, m_controller->state()))
            return;
        *lastShown = m_controller->state();
        rebuild();
    });
    // The widgets are built and the signal is connected before start(), so even a change reported
    // during start() finds parts to replace.
    rebuild();
    m_controller->start();
}

VenueBillPanel::~VenueBillPanel()
{
    // The controller is shared and also handed to the detail view, so dropping this panel's
    // pointer need not end it; it is told explicitly. Child widgets still exist at this point, as
    // QWidget's destructor deletes them only after this body.
    m_controller->dispose();
}

void VenueBillPanel::setCatalog(VenueCatalog catalog)
{
    // An equal catalogue from a periodic reload stops here, so the header and footer are not
    // remade for nothing.
    if (catalog == m_catalog)
        return;
    m_catalog = std::move(catalog);
    rebuild();
}

void VenueBillPanel::setVisit(const VenuePoolVisit& visit)
{
    if (visit == m_controller->visit())
        return;
    // The controller must have the new row first, because rebuildParts() takes the header's visit
    // from the controller's inputs.
    m_controller->setVisit(visit);
    rebuild();
}

void VenueBillPanel::keyPressEvent(QKeyEvent* event)
{
    // Only a plain Escape closes, and only when the owner gave an onClose; Shift+Escape or a panel
    // without onClose goes on to the default handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier
        && m_controller->inputs().onClose) {
        // Accepted before the callback runs, since the callback may destroy the panel.
        event->accept();
        // The panel goes with the selection; nothing of it is touched afterwards.
        kit::callOut(m_controller->inputs().onClose);
        return;
    }
    QWidget::keyPressEvent(event);
}

// Ends in one of three ways: the focus stays where it is, it goes to the one control bearing the
// remembered name, or the panel takes it and keeps the name for the next rebuild.
void VenueBillPanel::keepFocus(bool hadFocus)
{
    QWidget* now = QApplication::focusWidget();
    if (!hadFocus || m_focusKey.isEmpty())
        return;
    // A visible child that still has the focus survived the rebuild, for example a field in the
    // detail view. The panel itself doesn't count, because it only stands in for a control that
    // was disabled.
    if (now && now != this && isAncestorOf(now) && now->isVisible())
        return;
    QList<QWidget*> again;
    for (QWidget* w : findChildren<QWidget*>(m_focusKey))
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            again.append(w);
    // Only a control its key names alone; several of one key are not told apart.
    if (again.size() == 1) {
        again.first()->setFocus(Qt::OtherFocusReason);
        // The name is forgotten only after a successful return. For a pay button, the busy rebuild
        // finds it disabled and the panel takes the focus; the rebuild after the write finds it
        // enabled and ends here.
        m_focusKey.clear();
        return;
    }
    setFocus(Qt::OtherFocusReason);
}

void VenueBillPanel::rebuild()
{
    // Read before the parts are remade, because deleting the header or footer also deletes a
    // focused button inside it.
    QWidget* focused = QApplication::focusWidget();
    const bool hadFocus = focused && (focused == this || isAncestorOf(focused));
    // Three cases: a focused child stores its name, focus outside the panel clears the name, and
    // focus on the panel itself leaves the earlier name in place so that the waiting control can
    // still be found.
    if (hadFocus && focused != this)
        m_focusKey = focused->objectName();
    else if (!hadFocus)
        m_focusKey.clear();
    rebuildParts();
    keepFocus(hadFocus);
}

void VenueBillPanel::rebuildParts()
{
    const BillPanelState& state = m_controller->state();
    const BillPanelController::Inputs& inputs = m_controller->inputs();
    // Captured by the callbacks in place of the shared pointer, so a button can't keep the
    // controller alive, and a press after its end does nothing.
    std::weak_ptr<BillPanelController> weak = m_controller;

    // Deleting a widget also takes it out of the layout, so the new header can go in at index 0
    // with the body or detail following at index 1. On the first run the pointer is null, which
    // delete accepts.
    delete m_header;
    VenueBillHeaderChoices* choices = nullptr;
    // Without a loaded bill there is nothing to choose for, so the header gets a null pointer
    // here, as it does in labels-only mode.
    if (state.bill && !inputs.labelsOnly) {
        choices = new VenueBillHeaderChoices(
            { .visit = inputs.visit,
                .catalog = m_catalog,
                .bill = *state.bill,
                .busy = state.busy,
                .setCustomerKind =
                    [weak](QString id) {
                        if (auto panel = weak.lock())
                            runDetached(panel->setVisitCustomerKind(id), u"venue_bill.kind"_s);
                    },
                .setLane =
                    [weak](QString id) {
                        if (auto panel = weak.lock())
                            runDetached(panel->setVisitLane(id), u"venue_bill.lane"_s);
                    } },
            this);
    }
    m_header = new VenueBillHeader(inputs.visit, choices, inputs.onClose, this);
    m_column->insertWidget(0, m_header);

    if (inputs.labelsOnly) {
        // Made on the first pass only, with placeholder values; each pass, the first included,
        // then fills in the current labels through setInputs() below.
        if (!m_labelsOnly) {
            m_labelsOnly = new QWidget(this);
            auto* column = new QVBoxLayout(m_labelsOnly);
            column->setContentsMargins(12, 10, 12, 12);
            column->setSpacing(8);
            auto* note = new kit::LodanActionNote(m_controller->note());
            note->setObjectName(u"lodan-action-note"_s);
            column->addWidget(note);
            VenueLabelsPanel::Actions actions;
            actions.setInstructor = [weak](std::optional<QString> person) {
                if (auto panel = weak.lock())
                    runDetached(panel->setVisitInstructor(person), u"venue_labels.instructor"_s);
            };
            actions.setTag = [weak](VenueTag tag, bool on) {
                if (auto panel = weak.lock())
                    runDetached(panel->setVisitTag(tag, on), u"venue_labels.tag"_s);
            };
            actions.retry = [weak] {
                if (auto panel = weak.lock())
                    runDetached(panel->loadVisitLabels(), u"venue_labels.load"_s);
            };
            actions.editTags = [weak] {
                if (auto panel = weak.lock())
                    runDetached(panel->openTagsEditorThenReloadLabels(), u"venue_labels.tags"_s);
            };
            actions.pickInstructor = inputs.dialogs.instructorPicker;
            column->addWidget(
                new VenueLabelsPanel({ .compact = true, .labels = {}, .failed = false, .busy = false },
                    std::move(actions), m_labelsOnly));
            column->addStretch(1);
            m_column->addWidget(m_labelsOnly, 1);
        }
        m_labelsOnly->findChild<VenueLabelsPanel*>()->setInputs({ .compact = true,
            .labels = state.visitLabels,
            .failed = state.labelsFailed,
            .busy = state.busy });
        // Labels-only mode ends here, so it has neither a bill body nor a footer with payment
        // buttons.
        return;
    }

    if (state.bill) {
        if (m_body) {
            delete m_body;
            m_body = nullptr;
        }
        // Created for the first bill and updated afterwards; remaking it would lose what is being
        // typed in it.
        if (!m_detail) {
            m_detail = new VenueBillDetail(m_controller, m_catalog, this);
            m_detail->setObjectName(u"venue-bill-detail"_s);
            m_column->insertWidget(1, m_detail, 1);
        } else {
            m_detail->update(m_catalog);
        }
    } else {
        delete m_body;
        m_body = new QWidget(this);
        auto* column = new QVBoxLayout(m_body);
        column->setContentsMargins(12, 16, 12, 12);
        if (state.billLoadError) {
            auto* retry = billview::button(
                venueLocalizationsOf(this).retryPart(), u"venue-bill-retry"_s, u"flat"_s, [weak] {
                    if (auto panel = weak.lock())
                        runDetached(panel->loadBill(true), u"venue_bill.load"_s);
                });
            auto* box = new kit::LodanAlertBox({ .level = kit::LodanMessageLevel::error,
                .title = {},
                .message = readVenueErrorText(this, state.billLoadError),
                .lines = {},
                .action = retry,
                .emphasis = {} });
            box->setObjectName(u"venue-bill-error"_s);
            column->addWidget(box);
        } else {
            auto* progress = new QProgressBar;
            progress->setObjectName(u"venue-bill-loading"_s);
            // A range from 0 to 0 makes Qt show a moving bar without a percentage, as the length
            // of the load is unknown.
            progress->setRange(0, 0);
            progress->setTextVisible(false);
            progress->setMaximumHeight(4);
            column->addWidget(progress);
        }
        column->addStretch(1);
        m_column->insertWidget(1, m_body, 1);
    }

    // The footer is replaced last and appended, which keeps it below the part inserted at index 1.
    // It gets the optional bill as it is, so it is also present while loading.
    delete m_footer;
    m_footer = new VenueBillFooter(
        state.bill, state.busy,
        [weak](QString method) {
            if (auto panel = weak.lock())
                runDetached(panel->openPaymentDialog(method), u"venue_bill.pay"_s);
        },
        [weak] {
            if (auto panel = weak.lock())
                runDetached(panel->confirmLeaveVisit(), u"venue_bill.leave"_s);
        },
        this);
    m_column->addWidget(m_footer);
}
