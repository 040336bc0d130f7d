/*
 * Asks the cashier small questions in modal dialogs: the reason for reversing a bill line, an
 * instructor, the reason for rejecting an entry, and an invoice number. A coroutine per dialog
 * creates it, copies the answer into a shared optional when the dialog finishes, and returns that
 * optional after the modal run. Confirming ends in done(kConfirmed), and an answer kept in a
 * member is stored before that call, because finished fires from it. An empty optional tells the
 * caller that the dialog was closed without an answer.
 */
#include "book/SmallDialogs.h"

#include "kit/dialogs/CloseDialog.h"
#include "kit/dialogs/ConfirmDialogs.h"
#include "kit/dialogs/KitStandardTexts.h"
#include "kit/dialogs/ModalRun.h"
#include "kit/format/SearchMatch.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/BillViewParts.h"
#include "kit/venue/KitTextArea.h"
#include "kit/venue/KitTextField.h"
#include "kit/venue/LodanSearchField.h"
#include "kit/venue/LodanStyle.h"
#include "kit/venue/LodanText.h"
#include "l10n/LocalizationScope.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int kConfirmed = kit::kDialogConfirmed;

// Closes through the dialog's surface and stores no answer, which is what makes the result empty.
// Without a key the button gets the shared object name.
QPushButton* cancelButton(kit::KitAlertDialog* dialog, QWidget* context, const QString& key = {})
{
    auto* cancel = new QPushButton(kit::kitCancelText(context));
    cancel->setProperty(kit::kKindProperty, u"flat"_s);
    cancel->setObjectName(key.isEmpty() ? u"venue-dialog-cancel"_s : key);
    QObject::connect(
        cancel, &QPushButton::clicked, dialog, [dialog] { kit::closeDialog(dialog->surface()); });
    dialog->actionRow()->addWidget(cancel);
    return cancel;
}

// Leaves the click unconnected, because some callers validate before closing. An empty `kind`
// leaves the style property unset, for a caller that applies its own style sheet.
QPushButton* confirmButton(
    kit::KitAlertDialog* dialog, const QString& label, const QString& key, const QString& kind)
{
    auto* confirm = new QPushButton(label);
    confirm->setObjectName(key);
    if (!kind.isEmpty())
        confirm->setProperty(kit::kKindProperty, kind);
    // The default button of a QDialog is pressed by Return when the focused widget does not use
    // the key itself.
    confirm->setDefault(true);
    dialog->actionRow()->addWidget(confirm);
    return confirm;
}

// The dialog card's text colour would reach a field's typed text; it takes the field colour.
void keepFieldTextColour(QWidget* field, QWidget* context)
{
    field->setStyleSheet(u"QLineEdit { color: %1; }"_s.arg(kit::lodanColorsOf(context).textPrimary.name()));
}

// The dialog's message label stays hidden when there is no message.
void hideEmptyMessage(kit::KitAlertDialog* dialog)
{
    if (dialog->messageLabel()->text().isEmpty())
        dialog->messageLabel()->hide();
}

} // namespace

VenueStornoDialog::VenueStornoDialog(QWidget* context, const VenueBillLine& line, bool visitLeft)
    : CashDeskAlertDialog(context, venueLocalizationsOf(context).reverse2(line.description),
        venueLocalizationsOf(context).theLineStaysOnTheBill(), 400)
{
    setObjectName(u"venue-storno-dialog"_s);
    const VenueLocalizations& t = venueLocalizationsOf(context);
    // The warning needs both conditions: the visit has ended and this line carries loadAmmo.
    if (visitLeft && line.loadAmmo) {
        auto* warning = new kit::LodanText(t.theVisitHasEndedTheRounds(),
            kit::lodanTextStyle(context, 13, 500, kit::lodanColorsOf(context).warningText));
        warning->setObjectName(u"venue-storno-left-ammo"_s);
        warning->setMaximumTextWidth(400);
        addContent(warning);
    }
    // A reason wraps onto up to three lines; Return reverses.
    m_field = new kit::KitTextArea(t.reason3To300Characters(), 300, 1, 3,
        { .key = u"venue-storno-reason"_s,
            .hintText = {},
            .counter = false,
            .onSubmitted = [this](const QString&) { confirm(); },
            .autofocus = true });
    m_field->setMinimumWidth(400);
    addContent(m_field);
    cancelButton(this, context);
    connect(confirmButton(this, t.reverse(), u"venue-storno-confirm"_s, u"primary"_s), &QPushButton::clicked,
        this, &VenueStornoDialog::confirm);
}

// Counts the characters after trimming, so "  ab " has 2 and is refused with the dialog left open,
// while "abc" passes. The upper limit of 300 is given to the field in the constructor.
void VenueStornoDialog::confirm()
{
    const QString reason = m_field->text().trimmed();
    if (reason.size() < 3) {
        m_field->setErrorText(venueLocalizationsOf(this).theReasonMustHave3To());
        return;
    }
    // Must precede done(): the finished handler in askStornoReason() reads the reason during that
    // call.
    m_reason = reason;
    done(kConfirmed);
}

QCoro::Task<std::optional<QString>> askStornoReason(QWidget* context, VenueBillLine line, bool visitLeft)
{
    QPointer<VenueStornoDialog> dialog = new VenueStornoDialog(context, line, visitLeft);
    // The reason is read when the dialog closes, before it is deleted.
    auto reason = std::make_shared<std::optional<QString>>();
    // The optional is shared between this handler and the coroutine, so the answer outlives the
    // dialog. The dialog is also the connection's context, so the connection ends with it.
    QObject::connect(
        dialog, &QDialog::finished, dialog, [dialog, reason](int) { *reason = dialog->reason(); });
    co_await kit::runModalDialog(dialog);
    co_return *reason;
}

VenueInstructorPicker::VenueInstructorPicker(
    QWidget* context, QList<VenuePersonRef> instructors, std::optional<QString> currentId)
    : CashDeskAlertDialog(context, venueLocalizationsOf(context).instructor(), QString(), 360)
    , m_instructors(std::move(instructors))
    , m_currentId(std::move(currentId))
{
    setObjectName(u"venue-instructor-picker"_s);
    hideEmptyMessage(this);
    const VenueLocalizations& t = venueLocalizationsOf(context);
    // Shorter lists get no search field; rebuildList() tests m_search and then works with an empty
    // search text.
    if (m_instructors.size() >= 7) {
        m_search = new kit::LodanSearchField({ .hintText = t.searchInstructor(),
            .clearTooltip = t.clearSearch(),
            .onChanged = [this] { rebuildList(); },
            .onClear = [this] { m_search->setText({}); },
            .maxLength = 100,
            .height = 34 });
        m_search->setObjectName(u"venue-instructor-search"_s);
        addContent(m_search);
    }
    auto* scroll = billview::scrollArea(this);
    scroll->setMinimumWidth(360);
    m_list = new QWidget;
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setContentsMargins(0, 0, 0, 0);
    m_listLayout->setSpacing(0);
    scroll->setWidget(m_list);
    // Reserves 42 pixels a row, including the "no instructor" row, up to 360: three instructors
    // give 4 × 42 = 168, while eight would give 378 and are held to 360, leaving the rest to
    // scrolling.
    scroll->setMinimumHeight(qMin(int(m_instructors.size() + 1) * 42, 360));
    addContent(scroll);
    cancelButton(this, context);
    // Comes last because it needs the list layout, and reads the search field if there is one.
    rebuildList();
}

// Builds the rows anew from m_instructors, at the start and on each change of the search text. The
// current instructor is marked by a tick and bold type.
void VenueInstructorPicker::rebuildList()
{
    // A layout item does not own its widget, so both are deleted. The stretch at the end has no
    // widget, and deleting its null pointer does nothing.
    while (QLayoutItem* item = m_listLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const VenueLocalizations& t = venueLocalizationsOf(this);
    const kit::LodanColors c = kit::lodanColorsOf(this);
    const auto addRow = [&](const QString& key, const QString& label, bool selected, bool secondary,
                            std::optional<QString> id) {
        auto* row = new QPushButton(selected ? label + u"  ✓"_s : label);
        row->setObjectName(key);
        row->setProperty(kit::kKindProperty, u"flat"_s);
        row->setMinimumHeight(40);
        QFont f = row->font();
        f.setWeight(selected ? QFont::Bold : QFont::Medium);
        row->setFont(f);
        row->setStyleSheet(u"QPushButton { text-align: left; padding-left: 12px; color: %1; }"_s.arg(
            (secondary ? c.textSecondary : c.textPrimary).name()));
        // `id` is captured by value, since the click comes long after addRow and its arguments are
        // gone.
        connect(row, &QPushButton::clicked, this, [this, id] {
            // A choice holding no id means "no instructor" was picked; that differs from an empty
            // m_choice, which means nothing was picked.
            m_choice = VenueInstructorChoice { id };
            done(kConfirmed);
        });
        m_listLayout->addWidget(row);
    };
    // Added outside the search loop, so clearing the instructor stays possible whatever is typed.
    addRow(u"venue-instructor-none"_s, t.noInstructor2(), !m_currentId, true, std::nullopt);
    const QString search = m_search ? m_search->text() : QString();
    for (const VenuePersonRef& person : m_instructors) {
        const QString name = personFullName(person);
        if (!matchesSearch(search, { name }))
            continue;
        // A person without a name is shown as "?", though the search above compares the empty
        // name. An empty m_currentId equals no id, so then only the first row is marked.
        addRow(u"venue-instructor-"_s + person.personId, name.isEmpty() ? u"?"_s : name,
            m_currentId == person.personId, false, person.personId);
    }
    // Takes the spare height, so a few rows stay together at the top instead of spreading out.
    m_listLayout->addStretch(1);
}

QCoro::Task<std::optional<VenueInstructorChoice>> pickInstructor(
    QWidget* context, QList<VenuePersonRef> instructors, std::optional<QString> currentId)
{
    QPointer<VenueInstructorPicker> dialog
        = new VenueInstructorPicker(context, std::move(instructors), currentId);
    auto choice = std::make_shared<std::optional<VenueInstructorChoice>>();
    // Reads the choice while the dialog still exists; a dialog closed without a click on a row
    // leaves it empty.
    QObject::connect(
        dialog, &QDialog::finished, dialog, [dialog, choice](int) { *choice = dialog->choice(); });
    co_await kit::runModalDialog(dialog);
    co_return *choice;
}

VenueRejectReasonDialog::VenueRejectReasonDialog(QWidget* context)
    : CashDeskAlertDialog(context, venueLocalizationsOf(context).rejectThisEntry(),
        venueLocalizationsOf(context).theEntryWillNotGoOnto(), 440)
{
    setObjectName(u"venue-pending-reject-dialog"_s);
    const VenueLocalizations& t = venueLocalizationsOf(context);
    m_field = new kit::KitTextArea(t.reasonOptional(), 200, 2, 4,
        { .key = u"venue-pending-reason"_s,
            .hintText = t.forExampleTheClientDidNot(),
            .counter = false,
            .onSubmitted = {},
            .autofocus = true });
    m_field->setMinimumWidth(400);
    addContent(m_field);
    cancelButton(this, context, u"venue-pending-reject-cancel"_s);
    // No kind is passed, as the danger style is applied on the next line.
    QPushButton* reject = confirmButton(this, t.reject(), u"venue-pending-reject-confirm"_s, {});
    reject->setStyleSheet(kit::buttonStyleSheet(kit::lodanDangerButtonStyle(context)));
    // The reason is optional, so nothing is validated and the click closes the dialog at once.
    connect(reject, &QPushButton::clicked, this, [this] { done(kConfirmed); });
}

// Reads the field at the time of the call instead of a stored answer. Blank text becomes a missing
// reason inside a present result, so "   " still means a rejection.
VenueRejectReason VenueRejectReasonDialog::reason() const
{
    const QString trimmed = m_field->text().trimmed();
    return VenueRejectReason { trimmed.isEmpty() ? std::nullopt : std::optional(trimmed) };
}

QCoro::Task<std::optional<VenueRejectReason>> askRejectReason(QWidget* context)
{
    QPointer<VenueRejectReasonDialog> dialog = new VenueRejectReasonDialog(context);
    auto reason = std::make_shared<std::optional<VenueRejectReason>>();
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, reason](int result) {
        // This check is needed because reason() returns a value even after a cancel; without it,
        // cancelling would look like a rejection without a reason.
        if (result == kConfirmed)
            *reason = dialog->reason();
    });
    co_await kit::runModalDialog(dialog);
    co_return *reason;
}

VenueInvoiceNumberDialog::VenueInvoiceNumberDialog(QWidget* context)
    : CashDeskAlertDialog(context, venueLocalizationsOf(context).markAsIssued(), QString(), 380)
{
    setObjectName(u"venue-invoice-dialog"_s);
    hideEmptyMessage(this);
    const VenueLocalizations& t = venueLocalizationsOf(context);
    m_field = kit::buildKitTextField(t.invoiceNumber(), 60,
        { .key = u"venue-invoice-no"_s,
            .keyboard = kit::KitKeyboardKind::text,
            .capitalization = kit::KitTextCapitalization::none,
            .inputFormatters = {},
            .onChanged = {},
            .onSubmitted = [this](const QString&) { confirm(); },
            .hintText = {},
            .errorText = {},
            .readOnly = false,
            .autofocus = true,
            .obscure = false });
    m_field->setMinimumWidth(380);
    // Done here because this dialog uses a single-line field, which the QLineEdit selector of that
    // style matches.
    keepFieldTextColour(m_field, context);
    addContent(m_field);
    cancelButton(this, context);
    connect(confirmButton(this, t.markAsIssued(), u"venue-invoice-confirm"_s, u"primary"_s),
        &QPushButton::clicked, this, &VenueInvoiceNumberDialog::confirm);
}

// Accepts a number that is not blank after trimming and stores the trimmed form; otherwise the
// field shows the error and the dialog stays open. Both Return in the field and the button lead
// here.
void VenueInvoiceNumberDialog::confirm()
{
    const QString number = m_field->text().trimmed();
    if (number.isEmpty()) {
        m_field->setErrorText(venueLocalizationsOf(this).enterTheInvoiceNumber());
        return;
    }
    m_number = number;
    done(kConfirmed);
}

// The empty result after a cancel is what VenueReportsTabState::markInvoiceIssued() takes as the
// signal to send nothing.
QCoro::Task<std::optional<QString>> askInvoiceNumber(QWidget* context)
{
    QPointer<VenueInvoiceNumberDialog> dialog = new VenueInvoiceNumberDialog(context);
    auto number = std::make_shared<std::optional<QString>>();
    QObject::connect(
        dialog, &QDialog::finished, dialog, [dialog, number](int) { *number = dialog->number(); });
    co_await kit::runModalDialog(dialog);
    co_return *number;
}
