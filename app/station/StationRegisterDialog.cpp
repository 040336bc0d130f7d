/*
 * Builds the form that registers this computer and runs its one asynchronous step. The dialog
 * serves two openers, which differ in the action they pass and in whether a code field exists: one
 * claims a typed code, the other lets its action make the code. Enter in the name field or the
 * register button starts submit(), which blocks the form through m_busy, awaits the action, and
 * then either closes with 1 or shows the error and unblocks. The show functions wrap the openers
 * for callers that do not await a result.
 */
#include "station/StationRegisterDialog.h"

#include "account/AuthProviders.h"
#include "core/async/DetachedTask.h"
#include "core/errors/ErrorReporter.h"
#include "core/rpc/StationServerError.h"
#include "core/scope/AppScope.h"
#include "kit/dialogs/KitStandardTexts.h"
#include "kit/dialogs/ModalRun.h"
#include "kit/venue/KitTextField.h"
#include "l10n/LocalizationScope.h"
#include "station/StationProviders.h"
#include "station/StationTexts.h"
#include "station/StationWidgets.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int kContentWidth = 380;
constexpr int kCodeMax = 16;
constexpr int kLabelMax = 40;

QString titleFor(const AppLocalizations& texts, bool codeMode)
{
    return codeMode ? texts.iHaveAStationCode() : texts.setThisComputerUpAsA();
}

} // namespace

StationRegisterDialog::StationRegisterDialog(
    QWidget* context, std::optional<QString> prefilledCode, bool codeMode, StationRegisterAction action)
    : KitFittedAlertDialog(context, titleFor(appLocalizationsOf(context), codeMode), QString())
    , m_action(std::move(action))
{
    setObjectName(u"station_register_dialog"_s);
    // The dialog is built with an empty message; its content is the form added below.
    messageLabel()->hide();
    const AppLocalizations& texts = appLocalizationsOf(context);
    const VenueLocalizations& venueTexts = venueLocalizationsOf(context);
    auto* form = new QWidget;
    form->setFixedWidth(kContentWidth);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // An empty prefilled code counts as none, so the code field keeps the focus and waits for
    // typing.
    const bool prefilled = prefilledCode && !prefilledCode->isEmpty();
    if (codeMode) {
        // The Enter handler set here reads m_label when it runs, not when it is made: the name
        // field is created only after this block.
        kit::KitTextFieldOptions options;
        options.key = u"station_register_code"_s;
        options.autofocus = !prefilled;
        options.capitalization = kit::KitTextCapitalization::characters;
        // Enter moves on to the name.
        options.onSubmitted = [this](const QString&) { m_label->lineEdit()->setFocus(Qt::TabFocusReason); };
        m_code = kit::buildKitTextField(texts.stationCode(), kCodeMax, options, form);
        m_code->lineEdit()->setAccessibleName(texts.stationCode());
        if (prefilledCode)
            m_code->setText(*prefilledCode);
        column->addWidget(m_code);
    }
    kit::KitTextFieldOptions labelOptions;
    labelOptions.key = u"station_register_label"_s;
    // The name takes the focus when there is no code to type first.
    labelOptions.autofocus = !codeMode || prefilled;
    labelOptions.hintText = venueTexts.eGTill1();
    labelOptions.onSubmitted
        = [this](const QString&) { runDetached(submit(), u"station_register.submit"_s); };
    m_label = kit::buildKitTextField(venueTexts.stationName(), kLabelMax, labelOptions, form);
    m_label->lineEdit()->setAccessibleName(venueTexts.stationName());
    column->addWidget(m_label);
    m_errorHolder = stationNoticeHolder(form);
    column->addWidget(m_errorHolder);
    addContent(form);
    // m_code is null without code mode, hence the check.
    for (kit::KitTextField* field : { m_code, m_label })
        if (field)
            styleStationField(field);

    // Buttons are made without a parent; adding them to the action row's layout gives them one.
    m_cancel
        = stationButton(kit::kitCancelText(context), u"flat"_s, 44, u"station_register_cancel"_s, nullptr);
    connect(m_cancel, &QPushButton::clicked, this, [this] { done(0); });
    actionRow()->addWidget(m_cancel);
    m_go = stationButton(texts.registerStationAction(), u"primary"_s, 44, u"station_register_go"_s, nullptr);
    connect(
        m_go, &QPushButton::clicked, this, [this] { runDetached(submit(), u"station_register.submit"_s); });
    actionRow()->addWidget(m_go);
    // Tab goes from the name to the register button and then to cancel, although cancel was added
    // to the row first.
    setTabOrder(m_label->lineEdit(), m_go);
    setTabOrder(m_go, m_cancel);
    refresh();
}

StationRegisterDialog::~StationRegisterDialog() = default;

// Brings the widgets in line with m_busy and m_error, so it has to be called after either changes.
// While busy, cancel is disabled as well. With m_error empty the notice holder is updated too,
// which is how a new attempt clears the old text.
void StationRegisterDialog::refresh()
{
    for (QWidget* w : std::initializer_list<QWidget*> { m_code, m_label, m_cancel, m_go })
        if (w)
            w->setEnabled(!m_busy);
    showStationNotice(m_errorHolder, m_error, u"station_register_error"_s);
    // The surface follows its content: a notice makes it taller.
    surface()->layout()->activate();
    placeSurface();
}

// Runs one registration attempt. The busy check makes a second Enter or click during an attempt do
// nothing, so the action is never started twice in parallel from here.
QCoro::Task<void> StationRegisterDialog::submit()
{
    if (m_busy)
        co_return;
    // Texts are trimmed before they are checked: a name of three blanks becomes "" and the attempt
    // ends without a notice. In the staff form request.code stays nullopt, which passes the check,
    // whereas an empty code field does not.
    StationRegisterRequest request;
    request.label = m_label->text().trimmed();
    if (m_code)
        request.code = m_code->text().trimmed();
    if (request.label.isEmpty() || (request.code && request.code->isEmpty()))
        co_return;
    // Everything the step needs after its await is held here, taken before the dialog goes busy
    // (a failed lookup leaves it usable): the dialog may be closed meanwhile.
    const QPointer<StationRegisterDialog> alive(this);
    const StationRegisterAction action = m_action;
    const QString failed = appLocalizationsOf(this).stationRegistrationFailed();
    m_busy = true;
    m_error.reset();
    refresh();
    // The handlers only note the outcome. What to do with it is decided after them, once it is
    // known that the dialog still exists.
    std::optional<StationServerError> refusal;
    bool unexpected = false;
    try {
        QCoro::Task<void> step = action(std::move(request));
        co_await std::move(step);
    } catch (const StationServerError& error) {
        refusal = error;
    } catch (const std::exception& error) {
        // Reported before the check on the dialog, so an unexpected failure is not lost when the
        // dialog has been closed meanwhile. A refusal by the server is an expected answer and is
        // only shown.
        reportError(u"station_register"_s, error);
        unexpected = true;
    }
    // Nothing of this object may be touched past this point if it is gone. The action itself has
    // already run to its end, whether or not anybody still sees the result.
    if (!alive)
        co_return;
    if (!refusal && !unexpected) {
        // m_busy stays set, so the closing dialog accepts no further attempt.
        done(1);
        co_return;
    }
    m_busy = false;
    // A refusal gets a text that fits its kind; for an unexpected error the general text fetched
    // before the await is used.
    m_error = refusal ? stationRegisterErrorText(this, *refusal) : failed;
    refresh();
}

// Gives the registration its own wording for a few kinds and leaves the rest to stationErrorText.
// The insecure connection is tested first because it is a property beside the kind: an offline
// error that is also not secure would otherwise read as plain offline.
QString stationRegisterErrorText(const QObject* context, const StationServerError& error)
{
    const AppLocalizations& texts = appLocalizationsOf(context);
    if (error.notSecure())
        return texts.theConnectionToTheServerIsNot();
    switch (error.kind()) {
    case StationErrorKind::offline:
        return texts.stationRegistrationOffline();
    case StationErrorKind::badLabel:
    case StationErrorKind::other:
        return texts.stationRegistrationFailed();
    default:
        break;
    }
    return stationErrorText(context, error);
}

namespace {

// Only done(1) from submit() counts as registered; cancel closes with 0 and gives false.
QCoro::Task<bool> runRegisterDialog(StationRegisterDialog* dialog)
{
    const int result = co_await kit::runModalDialog(dialog);
    co_return result == 1;
}

QCoro::Task<void> untilClosed(QCoro::Task<bool> dialog)
{
    // Held in a local: a discarded awaited result is destroyed twice by GCC 12.
    const bool registered = co_await std::move(dialog);
    Q_UNUSED(registered);
}

} // namespace

// The session controller is read from the scope when the dialog opens, and the shared pointer in
// the action keeps it alive until the claim is over, even if the dialog closes first.
QCoro::Task<bool> openStationRegisterDialog(QWidget* context, std::optional<QString> prefilledCode)
{
    // The action is made here, outside any coroutine, and forwards to one: its captures are copies.
    const std::shared_ptr<StationSessionController> station
        = AppScope::of(context).read(stationSessionProvider);
    StationRegisterAction action = [station](StationRegisterRequest request) {
        return registerStationWithCode(station, std::move(request));
    };
    return runRegisterDialog(
        new StationRegisterDialog(context, std::move(prefilledCode), true, std::move(action)));
}

// Without code mode the request arrives with no code, and registerStationAsStaff fills it in. The
// ids are copied into the action because this function returns before the form is submitted.
QCoro::Task<bool> openStaffStationRegisterDialog(QWidget* context, QString orgId, QString venueId)
{
    AppScope& scope = AppScope::of(context);
    StationRegisterAction action =
        [create = scope.read(stationCodeCreatorProvider), station = scope.read(stationSessionProvider),
            auth = scope.read(authStateControllerProvider), orgId, venueId](StationRegisterRequest request) {
            return registerStationAsStaff(create, station, auth, orgId, venueId, std::move(request));
        };
    return runRegisterDialog(new StationRegisterDialog(context, std::nullopt, false, std::move(action)));
}

// Returns at once. The answer is dropped by untilClosed, so callers that must know whether the
// computer was registered use the open variant.
void showStationRegisterDialog(QWidget* context, std::optional<QString> prefilledCode)
{
    runDetached(
        untilClosed(openStationRegisterDialog(context, std::move(prefilledCode))), u"station_register"_s);
}

void showStaffStationRegisterDialog(QWidget* context, QString orgId, QString venueId)
{
    runDetached(untilClosed(openStaffStationRegisterDialog(context, std::move(orgId), std::move(venueId))),
        u"station_register"_s);
}
