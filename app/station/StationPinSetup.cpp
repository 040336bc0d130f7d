/*
 * Lets a person choose a six-digit PIN on one of two surfaces: a screen that hashes the PIN and
 * passes the hash to the save function, and a modal dialog that takes an activation code first and
 * then gives code and PIN to the session controller. Both submits check the two entries with
 * checkedNewPin, set m_busy, await the work in a coroutine and redraw through refresh, which reads
 * m_busy, m_error and, in the dialog, m_step. Those members must therefore be set before refresh
 * is called. The widget can be destroyed during an await, so a QPointer is tested before members
 * are touched again.
 */
#include "station/StationPinSetup.h"

#include "core/async/DetachedTask.h"
#include "core/errors/ErrorReporter.h"
#include "core/rpc/StationServerError.h"
#include "core/scope/AppScope.h"
#include "kit/dialogs/KitStandardTexts.h"
#include "kit/dialogs/ModalRun.h"
#include "kit/theme/ThemeContext.h"
#include "kit/theme/ZelmorColors.h"
#include "kit/venue/KitTextField.h"
#include "l10n/LocalizationScope.h"
#include "station/PinCrypto.h"
#include "station/PinHashing.h"
#include "station/StationCodeInput.h"
#include "station/StationProviders.h"
#include "station/StationSessionController.h"
#include "station/StationTexts.h"
#include "station/StationWidgets.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QString pinProblemText(const AppLocalizations& texts, NewPinProblem problem)
{
    // There is no default label, so compilers that check enum switches can point out a new problem
    // kind. A mismatch leaves the switch for the last return, which also gives every path a value.
    switch (problem) {
    case NewPinProblem::notSixDigits:
        return texts.thePinMustHaveExactly6();
    case NewPinProblem::tooSimple:
        return texts.thisPinIsTooSimpleAll();
    case NewPinProblem::mismatch:
        break;
    }
    return texts.thePinsDoNotMatch();
}

kit::KitTextField* pinField(const QString& label, const QString& key, QWidget* parent)
{
    kit::KitTextFieldOptions options;
    options.key = key;
    options.keyboard = kit::KitKeyboardKind::number;
    options.obscure = true;
    auto* field = kit::buildKitTextField(label, 6, options, parent);
    // The label doubles as the accessible name, so a screen reader can announce which of the two
    // obscured fields has the focus.
    field->lineEdit()->setAccessibleName(label);
    return field;
}

// Empties a field and overwrites the copy read out of it.
void wipeField(kit::KitTextField* field)
{
    // The order matters: after the clear there would be no text left to read. The clear also comes
    // before the overwrite because QString shares its buffer, and a write while another string
    // still holds the same buffer would go to a detached copy.
    QString text = field->text();
    field->lineEdit()->clear();
    wipeText(text);
}

// The PIN typed twice when it is usable; otherwise none, with the problem's text in `error`.
// Every copy read out of the fields but the returned one is overwritten.
std::optional<QString> checkedNewPin(const kit::KitTextField* pinField, const kit::KitTextField* againField,
    const AppLocalizations& texts, std::optional<QString>& error)
{
    // Both entries are trimmed before they are compared, so "482913 " and "482913" count as the
    // same PIN.
    QString pin = pinField->text().trimmed();
    QString again = againField->text().trimmed();
    const std::optional<NewPinProblem> problem = checkNewPin(pin, again);
    // The second entry is needed only for the comparison, so it is overwritten before the outcomes
    // part.
    wipeText(again);
    if (problem) {
        wipeText(pin);
        error = pinProblemText(texts, *problem);
        return std::nullopt;
    }
    // On success `error` is left as it was; the callers reset m_error themselves before they go
    // on.
    return pin;
}

} // namespace

StationPinSetupScreen::StationPinSetupScreen(
    std::function<void()> done, std::function<void()> cancel, QWidget* parent)
    : QWidget(parent)
    , m_done(std::move(done))
    , m_cancel(std::move(cancel))
{
    setObjectName(u"quarn_station_pin_setup"_s);
    setAutoFillBackground(true);
    const AppLocalizations& texts = appLocalizationsOf(parent ? parent : this);
    const kit::ZelmorColors colors = kit::zelmorColorsOf(parent ? parent : this);
    auto* card = new QFrame(this);
    card->setObjectName(u"station_setup_card"_s);
    card->setMaximumWidth(420);
    // The rule names the card's object name because QLabel is a QFrame too: a bare QFrame selector
    // would also draw the background and border around each label in the card.
    card->setStyleSheet(
        u"QFrame#station_setup_card { background: %1; border: 1px solid %2; border-radius: 16px; }"_s.arg(
            colors.surface.name(), colors.border.name()));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(12);
    auto* title = stationLabel(texts.setYourCashDeskPin(), 22, 800, colors.text, card);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    column->addWidget(stationLabel(texts.thePinHas6DigitsYou(), 14, 400, colors.textSecondary, card));
    m_pin = pinField(texts.pin6Digits(), u"station_setup_pin"_s, card);
    m_again = pinField(texts.repeatThePin(), u"station_setup_again"_s, card);
    styleStationField(m_pin);
    styleStationField(m_again);
    // Return in the second field starts the same coroutine as the save button; a second start
    // during a running save ends at its m_busy check.
    connect(m_again->lineEdit(), &QLineEdit::returnPressed, this,
        [this] { runDetached(submitPinSetup(), u"station_pin_setup.submit"_s); });
    column->addWidget(m_pin);
    column->addWidget(m_again);
    m_errorHolder = stationNoticeHolder(card);
    column->addWidget(m_errorHolder);
    m_save = stationButton(texts.savePin(), u"primary"_s, 52, u"station_setup_save"_s, card);
    connect(m_save, &QPushButton::clicked, this,
        [this] { runDetached(submitPinSetup(), u"station_pin_setup.submit"_s); });
    column->addWidget(m_save);
    m_cancelButton = stationButton(kit::kitCancelText(this), u"flat"_s, 44, u"station_setup_cancel"_s, card);
    // The cancel action may be empty, and calling an empty std::function throws, hence the test.
    connect(m_cancelButton, &QPushButton::clicked, this, [this] {
        if (m_cancel)
            m_cancel();
    });
    column->addWidget(m_cancelButton);
    centreStationCard(this, card);
    m_pin->lineEdit()->setFocus(Qt::OtherFocusReason);
}

StationPinSetupScreen::~StationPinSetupScreen() = default;

void StationPinSetupScreen::keyPressEvent(QKeyEvent* event)
{
    // Escape leaves as Cancel does, and not while a save is under way (Cancel is off then too).
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && m_cancel) {
        if (m_cancelButton->isEnabled())
            m_cancelButton->click();
        // The event counts as handled even while Cancel is disabled, so Escape pressed during a
        // save does not travel on to the parent widget.
        return;
    }
    // Other keys, Escape with a modifier and Escape without a cancel action take Qt's default
    // handling, which passes an unused key on to the parent.
    QWidget::keyPressEvent(event);
}

void StationPinSetupScreen::refresh()
{
    // The list type is spelled out because the members are pointers to different classes, from
    // which no common type could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*> { m_pin, m_again, m_save, m_cancelButton })
        w->setEnabled(!m_busy);
    showStationNotice(m_errorHolder, m_error, u"station_setup_error"_s);
}

// Checks the entries, hashes the PIN, saves the hash and then calls the done action. A problem
// with the entries ends it before anything is hashed; a failure while hashing or saving shows one
// common message and leaves both fields filled for another try.
QCoro::Task<void> StationPinSetupScreen::submitPinSetup()
{
    if (m_busy)
        co_return;
    const AppLocalizations& texts = appLocalizationsOf(this);
    std::optional<QString> checked = checkedNewPin(m_pin, m_again, texts, m_error);
    if (!checked) {
        refresh();
        co_return;
    }
    QString pin = std::move(*checked);
    const QPointer<StationPinSetupScreen> alive(this);
    // The save function and the failure text are fetched before the first await, so nothing has to
    // be looked up through this widget after it may have gone.
    const SaveStaffPin save = AppScope::of(this).read(saveStaffPinProvider);
    const QString failed = texts.thePinCouldNotBeSaved();
    // Set before the first suspension: from here on a second Return or click finds m_busy true and
    // ends at once.
    m_busy = true;
    m_error.reset();
    refresh();
    try {
        // Each step is made outside its await (GCC 12 destroys temporaries of an awaited expression
        // twice).
        QCoro::Task<StationPinHash> hashing = hashNewPin(std::move(pin));
        // The save starts only when the hash is complete, and it receives the hash record, not the
        // digits.
        const StationPinHash hash = co_await std::move(hashing);
        QCoro::Task<void> saving = save(hash);
        co_await std::move(saving);
    } catch (const std::exception& error) {
        wipeText(pin);
        // Reported before the check for a living widget, so a failed save is recorded even if the
        // screen was closed meanwhile.
        reportError(u"station_pin_setup.save"_s, error);
        if (!alive)
            co_return;
        m_busy = false;
        m_error = failed;
        refresh();
        co_return;
    }
    // If the screen is gone, the PIN is saved all the same but the done action is not called.
    if (!alive)
        co_return;
    // The fields are emptied before the done action runs, because that action replaces the screen
    // and its fields.
    wipeField(m_pin);
    wipeField(m_again);
    // Busy stays: the done action replaces this screen.
    if (m_done)
        m_done();
}

HelperActivationDialog::HelperActivationDialog(
    QWidget* context, std::shared_ptr<StationSessionController> station, StationPerson helper)
    : kit::KitBarrierDialog(kit::dialogParentFor(context))
    , m_station(std::move(station))
    , m_helper(std::move(helper))
    , m_card(new QFrame)
{
    setObjectName(u"station_helper_dialog"_s);
    kit::applyContextTheme(this, context);
    const AppLocalizations& texts = appLocalizationsOf(context);
    const kit::ZelmorColors colors = kit::zelmorColorsOf(context);
    m_card->setObjectName(u"station_helper_card"_s);
    m_card->setStyleSheet(
        u"QFrame#station_helper_card { background: %1; border: 1px solid %2; border-radius: 16px; }"_s.arg(
            colors.surface.name(), colors.border.name()));
    auto* column = new QVBoxLayout(m_card);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(12);
    auto* title = stationLabel(
        texts.helperActivationTitle(stationPersonName(m_helper)), 20, 700, colors.text, m_card);
    // Limits a long name to two lines: with a line spacing of 24 pixels the title gets at most 24
    // * 2 + 4 = 52.
    title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 4);
    column->addWidget(title);
    auto* intro = stationLabel(texts.enterTheActivationCodeTheShift(), 14, 400, colors.textSecondary, m_card,
        u"station_helper_intro"_s);
    m_intro = intro;
    column->addWidget(intro);
    kit::KitTextFieldOptions codeOptions;
    codeOptions.key = u"station_helper_code"_s;
    codeOptions.capitalization = kit::KitTextCapitalization::characters;
    codeOptions.inputFormatters = { stationCodeInputFormatter() };
    codeOptions.onSubmitted = [this](const QString&) { checkCode(); };
    m_code = kit::buildKitTextField(texts.activationCode(), 8, codeOptions, m_card);
    column->addWidget(m_code);
    m_pin = pinField(texts.pin6Digits(), u"station_helper_pin"_s, m_card);
    m_again = pinField(texts.repeatThePin(), u"station_helper_again"_s, m_card);
    connect(m_again->lineEdit(), &QLineEdit::returnPressed, this,
        [this] { runDetached(submitHelperActivation(), u"station_helper_activation.submit"_s); });
    column->addWidget(m_pin);
    column->addWidget(m_again);
    m_errorHolder = stationNoticeHolder(m_card);
    column->addWidget(m_errorHolder);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    m_cancel = stationButton(kit::kitCancelText(context), u"flat"_s, 44, u"station_helper_cancel"_s, m_card);
    // The result 0 is what openHelperActivation turns into false.
    connect(m_cancel, &QPushButton::clicked, this, [this] { done(0); });
    m_next = stationButton(texts.next(), u"primary"_s, 44, u"station_helper_next"_s, m_card);
    connect(m_next, &QPushButton::clicked, this, &HelperActivationDialog::checkCode);
    m_save = stationButton(texts.savePin(), u"primary"_s, 44, u"station_helper_save"_s, m_card);
    connect(m_save, &QPushButton::clicked, this,
        [this] { runDetached(submitHelperActivation(), u"station_helper_activation.submit"_s); });
    for (QPushButton* button : { m_cancel, m_next, m_save })
        actions->addWidget(button);
    column->addLayout(actions);
    setSurface(m_card);
    for (kit::KitTextField* field : { m_code, m_pin, m_again })
        styleStationField(field);
    // Comes last because it touches all the widgets made above; it hides the PIN fields and the
    // save button for step 1 and places the card.
    refresh();
}

HelperActivationDialog::~HelperActivationDialog() = default;

QRect HelperActivationDialog::surfaceGeometry() const
{
    // The card is 408 wide where there is room and otherwise leaves 16 on either side, but never
    // goes below 240: a dialog 1000 wide gives 408, one 300 wide gives 268, one 250 wide gives
    // 240.
    const int w = qMin(360 + 48, qMax(240, width() - 32));
    // With the card's own frame, which the layout's height leaves out.
    const int h = qMin(m_card->layout()->hasHeightForWidth() ? m_card->layout()->totalHeightForWidth(w)
                                                             : m_card->sizeHint().height(),
        qMax(160, height() - 48));
    return { (width() - w) / 2, (height() - h) / 2, w, h };
}

// Redraws the dialog for the current step. Each call also asks for the focus in the step's first
// field, so after two different PINs the typing starts again at the first one.
void HelperActivationDialog::refresh()
{
    const AppLocalizations& texts = appLocalizationsOf(this);
    const bool codeStep = m_step == 1;
    // m_intro is declared as a plain QWidget; the cast holds because the constructor fills it with
    // a label.
    static_cast<QLabel*>(m_intro)->setText(
        codeStep ? texts.enterTheActivationCodeTheShift() : texts.setYourOwnPinItHas());
    m_code->setVisible(codeStep);
    m_pin->setVisible(!codeStep);
    m_again->setVisible(!codeStep);
    m_next->setVisible(codeStep);
    m_save->setVisible(!codeStep);
    // Enabling comes before the focus request below, since a disabled widget cannot take the
    // focus.
    for (QWidget* w : std::initializer_list<QWidget*> { m_code, m_pin, m_again, m_cancel, m_next, m_save })
        w->setEnabled(!m_busy);
    showStationNotice(m_errorHolder, m_error, u"station_helper_error"_s);
    (codeStep ? m_code : m_pin)->lineEdit()->setFocus(Qt::OtherFocusReason);
    // The surface follows its content: the step's fields and a notice change its height.
    m_card->ensurePolished();
    // Showing and hiding widgets only schedules a new layout. It is forced here so that
    // placeSurface works from the new content and not from the previous step's height.
    m_card->layout()->invalidate();
    m_card->layout()->activate();
    placeSurface();
}

void HelperActivationDialog::checkCode()
{
    static const QRegularExpression codePattern(u"^[A-Z0-9]{8}$"_s);
    if (m_busy)
        return;
    // Exactly eight capitals or digits pass: "AB12CD34" does, "ab12cd34" and "AB12CD3" do not.
    if (!codePattern.match(m_code->text()).hasMatch()) {
        m_error = appLocalizationsOf(this).theCodeHas8CharactersCapital();
        refresh();
        return;
    }
    // A message from an earlier attempt must not carry over to the PIN step. The code itself stays
    // in its hidden field, where submitHelperActivation reads it.
    m_error.reset();
    m_step = 2;
    refresh();
}

QCoro::Task<void> HelperActivationDialog::submitHelperActivation()
{
    // Sending is possible only from the PIN step, which is reached through checkCode, so the code
    // has passed the pattern by then.
    if (m_busy || m_step != 2)
        co_return;
    const AppLocalizations& texts = appLocalizationsOf(this);
    std::optional<QString> checked = checkedNewPin(m_pin, m_again, texts, m_error);
    if (!checked) {
        refresh();
        co_return;
    }
    QString pin = std::move(*checked);
    const QPointer<HelperActivationDialog> alive(this);
    const QString failed = texts.thePinCouldNotBeSaved();
    m_busy = true;
    m_error.reset();
    refresh();
    // The server's refusal is carried out of the handler so that it shares the liveness check and
    // the emptying of the fields with the successful path.
    std::optional<StationServerError> refusal;
    try {
        QCoro::Task<void> activating = m_station->activateHelper(m_helper, m_code->text(), std::move(pin));
        co_await std::move(activating);
    } catch (const StationServerError& error) {
        // A refusal is an answer to show to the person, so unlike other exceptions it does not go
        // to reportError.
        refusal = error;
    } catch (const std::exception& error) {
        reportError(u"station_helper_activation"_s, error);
        if (!alive)
            co_return;
        m_busy = false;
        m_error = failed;
        refresh();
        co_return;
    }
    if (!alive)
        co_return;
    // Emptied after a refusal as well, so the PIN has to be typed twice again for the next
    // attempt.
    wipeField(m_pin);
    wipeField(m_again);
    if (refusal) {
        m_busy = false;
        m_error = helperActivationErrorText(this, *refusal);
        // Only a bad code leads back to step 1, with the old code still there to correct; other
        // refusals stay on the PIN step. The step is set before refresh, which picks the visible
        // fields by it.
        if (refusal->kind() == StationErrorKind::badCode)
            m_step = 1;
        refresh();
        co_return;
    }
    done(1);
}

QString helperActivationErrorText(const QObject* context, const StationServerError& error)
{
    const AppLocalizations& texts = appLocalizationsOf(context);
    // Only the kinds that need wording of their own for an activation are handled here; the rest
    // get the general station text.
    switch (error.kind()) {
    case StationErrorKind::badCode:
        return texts.wrongOrExpiredCodeAskThe();
    case StationErrorKind::pinHeld:
        return texts.yourPinIsPausedByThe();
    default:
        break;
    }
    return stationErrorText(context, error);
}

QCoro::Task<bool> openHelperActivation(
    QWidget* context, std::shared_ptr<StationSessionController> station, StationPerson helper)
{
    auto* dialog = new HelperActivationDialog(context, std::move(station), std::move(helper));
    const int result = co_await kit::runModalDialog(dialog);
    // Only done(1), reached after an activation, gives true; any other way of closing counts as
    // not activated.
    co_return result == 1;
}
