/*
 * Runs a two-step sign-in form whose controls for both steps are built once and stay in one
 * column. Three flags (code step, password mode, busy) and an optional error text hold the whole
 * state, and refresh() turns them into what is visible and enabled. sendCode() leads from the
 * address to the second step, verify() submits the code or password, and changeEmail() leads back.
 * Buttons and Enter start the two coroutines detached, and the busy flag turns away a second start
 * while a call is awaited.
 */
#include "account/AccountSignInScreen.h"

#include "account/AccountScreenParts.h"
#include "account/AuthProviders.h"
#include "account/AuthService.h"
#include "account/SignInFailure.h"
#include "account/SignInRules.h"
#include "account/SignInTexts.h"
#include "core/async/DetachedTask.h"
#include "core/errors/AppError.h"
#include "core/scope/AppScope.h"
#include "kit/kiosk/QuarnScale.h"
#include "kit/venue/KitTextField.h"
#include "kit/widgets/DiscardWidget.h"
#include "l10n/LocalizationScope.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The review account of the scope the screen sits in; the build's when it sits in none.
std::optional<QString> reviewAccountOf(const QObject* screen)
{
    // A StateError from the scope lookup or from the read leads to the fallback, so the screen
    // also works outside a scope.
    try {
        return AppScope::of(screen).read(signInConfigProvider).reviewAccountEmail;
    } catch (const StateError&) {
        return signInConfig().reviewAccountEmail;
    }
}

} // namespace

AccountSignInScreen::AccountSignInScreen(
    std::shared_ptr<AuthService> service, QString keyPrefix, Actions actions, QWidget* parent)
    : QWidget(parent)
    , m_service(std::move(service))
    , m_prefix(std::move(keyPrefix))
    , m_actions(std::move(actions))
{
    setObjectName(u"AccountSignInScreen"_s);
    const QObject* context = parent ? static_cast<QObject*>(parent) : this;
    const AccountLocalizations& texts = accountLocalizationsOf(context);
    const qreal scale = kit::quarnScaleOf(parent ? parent : this);
    QVBoxLayout* column = buildAccountColumn(this, scale);
    QWidget* host = column->parentWidget();

    kit::KitTextFieldOptions email;
    email.key = key("_login_email");
    email.keyboard = kit::KitKeyboardKind::email;
    // Once on view, so typing starts at once: a focus given while the screen is being built does not
    // survive its placing in the window.
    email.autofocus = true;
    email.onSubmitted = [this](const QString&) {
        // Enter sends a code in the address step only; in the second step a new code is asked for
        // with the resend button.
        if (!m_codeStep)
            runDetached(sendCode(), u"account_sign_in.send_code"_s);
    };
    m_email = kit::buildKitTextField(texts.emailAddress(), 254, email, host);
    m_email->lineEdit()->setAccessibleName(texts.emailAddress());
    styleAccountField(m_email, host);
    column->addWidget(m_email);

    // The size follows the kiosk scale and is rounded to a whole number: a scale of 1.1 gives
    // 57.2, hence 57. The two flat buttons below pass a fixed 44.
    m_send = accountButton(texts.sendCode(), u"primary"_s, qRound(52 * scale), key("_login_send"), host);
    connect(m_send, &QPushButton::clicked, this,
        [this] { runDetached(sendCode(), u"account_sign_in.send_code"_s); });
    column->addWidget(m_send);

    m_sentTo = accountMutedLabel(QString(), host, key("_login_sent_to"));
    column->addWidget(m_sentTo);

    // Shared by Enter in either second field and by the verify button; verify() reads the fields
    // itself, so the submitted text is ignored.
    const auto submit = [this](const QString&) { runDetached(verify(), u"account_sign_in.verify"_s); };
    m_code = accountCodeField(texts.codeFromTheEmail(), key("_login_code"), host);
    connect(m_code->lineEdit(), &QLineEdit::returnPressed, this, [submit] { submit({}); });
    column->addWidget(m_code);

    kit::KitTextFieldOptions password;
    password.key = key("_login_password");
    password.obscure = true;
    password.onSubmitted = submit;
    m_password = kit::buildKitTextField(texts.password(), 128, password, host);
    m_password->lineEdit()->setAccessibleName(texts.password());
    styleAccountField(m_password, host);
    column->addWidget(m_password);

    m_verify = accountButton(texts.logIn(), u"primary"_s, qRound(52 * scale), key("_login_verify"), host);
    connect(m_verify, &QPushButton::clicked, this, [submit] { submit({}); });
    column->addWidget(m_verify);
    m_resend = accountButton(texts.sendTheCodeAgain(), u"flat"_s, 44, key("_login_resend"), host);
    connect(m_resend, &QPushButton::clicked, this,
        [this] { runDetached(sendCode(), u"account_sign_in.send_code"_s); });
    column->addWidget(m_resend);
    m_changeEmail
        = accountButton(texts.changeTheEmailAddress(), u"flat"_s, 44, key("_login_change_email"), host);
    connect(m_changeEmail, &QPushButton::clicked, this, [this] { changeEmail(); });
    column->addWidget(m_changeEmail);

    m_errorHolder = accountErrorHolder(host);
    column->addWidget(m_errorHolder);

    // refresh() casts this holder's layout to QHBoxLayout, so the layout type here and the cast
    // there must change together.
    m_actionsHolder = new QWidget(host);
    m_actionsHolder->setObjectName(key("_login_actions"));
    auto* actionsLayout = new QHBoxLayout(m_actionsHolder);
    actionsLayout->setContentsMargins(0, qRound(12 * scale), 0, 0);
    column->addWidget(m_actionsHolder);

    // Must stay last: refresh() touches every control created above, and the member pointers have
    // no value before that. It also builds the caller's controls for the first time.
    refresh();
}

AccountSignInScreen::~AccountSignInScreen() = default;

QString AccountSignInScreen::key(const char* suffix) const
{
    return m_prefix + QLatin1StringView(suffix);
}

void AccountSignInScreen::refresh()
{
    const AccountLocalizations& texts = accountLocalizationsOf(this);
    const QString address = m_email->text().trimmed();
    // The address is locked during the second step because verify() reads it from this field
    // again: it has to be the one the code was sent to.
    m_email->setEnabled(!m_codeStep && !m_busy);
    m_send->setVisible(!m_codeStep);
    m_send->setEnabled(!m_busy);
    m_sentTo->setVisible(m_codeStep && !m_passwordMode);
    m_sentTo->setText(texts.weSentACodeTo(address));
    m_code->setVisible(m_codeStep && !m_passwordMode);
    m_code->setEnabled(!m_busy);
    m_password->setVisible(m_codeStep && m_passwordMode);
    m_password->setEnabled(!m_busy);
    m_verify->setVisible(m_codeStep);
    m_verify->setEnabled(!m_busy);
    m_resend->setVisible(m_codeStep && !m_passwordMode);
    m_resend->setEnabled(!m_busy);
    m_changeEmail->setVisible(m_codeStep);
    m_changeEmail->setEnabled(!m_busy);
    showAccountError(m_errorHolder, m_error, key("_login_error"));

    // m_actionsBusy starts empty, and an empty optional differs from false as well as true, so the
    // first refresh builds the view. Later ones rebuild it only when the busy flag has flipped.
    if (m_actions && m_actionsBusy != m_busy) {
        m_actionsBusy = m_busy;
        if (m_actionsView)
            discardWidget(m_actionsView);
        m_actionsView = m_actions(m_busy);
        if (m_actionsView) {
            // The holder takes ownership here. setParent() hides a widget, hence the explicit
            // show() after it is in the layout.
            m_actionsView->setParent(m_actionsHolder);
            static_cast<QHBoxLayout*>(m_actionsHolder->layout())->addWidget(m_actionsView, 1);
            m_actionsView->show();
        }
    }
    // Without a view the holder is hidden, so that its top margin takes no room under the form.
    m_actionsHolder->setVisible(m_actionsView != nullptr);
}

void AccountSignInScreen::setBusy(bool busy)
{
    m_busy = busy;
    refresh();
}

QCoro::Task<void> AccountSignInScreen::sendCode()
{
    if (m_busy)
        co_return;
    const AccountLocalizations& texts = accountLocalizationsOf(this);
    const QString address = m_email->text().trimmed();
    if (address.isEmpty()) {
        m_error = texts.enterYourEmailAddress();
        refresh();
        co_return;
    }
    // The review account goes straight to the password without any request. Password mode stays on
    // until changeEmail() clears it.
    if (isReviewAccount(address, reviewAccountOf(this))) {
        m_codeStep = true;
        m_passwordMode = true;
        m_error.reset();
        refresh();
        m_password->lineEdit()->setFocus(Qt::OtherFocusReason);
        co_return;
    }
    const LocalizationScope* localization = LocalizationScope::find(this);
    const QString language = emailLanguageFor(localization ? localization->locale() : QLocale());
    // The screen can be destroyed while the call is awaited, so members are touched after it only
    // if this pointer is still set. The local service pointer keeps the service alive until the
    // coroutine ends.
    const QPointer<AccountSignInScreen> alive(this);
    const std::shared_ptr<AuthService> service = m_service;
    m_error.reset();
    setBusy(true);
    std::exception_ptr escaped;
    try {
        QCoro::Task<void> sending = service->sendEmailCode(address, language);
        co_await std::move(sending);
        if (alive) {
            m_codeStep = true;
        }
    } catch (const SignInFailure& failure) {
        if (alive)
            m_error = signInFailureText(texts, failure.kind(), SignInStep::sendCode);
    } catch (...) {
        // Kept rather than thrown on at once, so that the busy flag is cleared first; otherwise
        // the form would stay disabled.
        escaped = std::current_exception();
    }
    if (alive) {
        // Comes before the focus call, since a disabled field takes no focus. After a failed
        // resend m_codeStep is still true from the earlier send, which is why the error is checked
        // as well.
        setBusy(false);
        if (m_codeStep && !escaped && !m_error)
            m_code->lineEdit()->setFocus(Qt::OtherFocusReason);
    }
    if (escaped)
        std::rethrow_exception(escaped);
}

QCoro::Task<void> AccountSignInScreen::verify()
{
    if (m_busy || !m_codeStep)
        co_return;
    const AccountLocalizations& texts = accountLocalizationsOf(this);
    const QString address = m_email->text().trimmed();
    // The mode and its field are fixed before the wait, so a failure is worded for, and wipes, the
    // field that was submitted.
    const bool password = m_passwordMode;
    kit::KitTextField* field = password ? m_password : m_code;
    // The password goes as typed; the code without blanks around it.
    QString secret = password ? m_password->text() : m_code->text().trimmed();
    if (password && secret.isEmpty()) {
        m_error = texts.enterThePassword();
        refresh();
        co_return;
    }
    // Checked before going busy, so an incomplete code costs no request and stays in the field to
    // be completed.
    if (!password && !isSixCharacterCode(secret)) {
        m_error = texts.enterThe6DigitCode();
        refresh();
        co_return;
    }
    const QPointer<AccountSignInScreen> alive(this);
    const std::shared_ptr<AuthService> service = m_service;
    m_error.reset();
    setBusy(true);
    std::exception_ptr escaped;
    try {
        QCoro::Task<void> step = password ? service->signInWithPassword(address, secret)
                                          : service->verifyEmailCode(secret, address);
        co_await std::move(step);
    } catch (const SignInFailure& failure) {
        if (alive) {
            m_error = signInFailureText(
                texts, failure.kind(), password ? SignInStep::password : SignInStep::confirmEmailCode);
            // A refused secret has to be typed again; after any other exception the field keeps
            // its text.
            wipeAccountField(field);
        }
    } catch (...) {
        escaped = std::current_exception();
    }
    secret.fill(u'\0');
    if (alive) {
        setBusy(false);
        if (m_error)
            field->lineEdit()->setFocus(Qt::OtherFocusReason);
    }
    if (escaped)
        std::rethrow_exception(escaped);
}

void AccountSignInScreen::changeEmail()
{
    // Ignored while a call is awaited: a send finishing later would set the code step again and
    // undo the return.
    if (m_busy)
        return;
    m_codeStep = false;
    m_passwordMode = false;
    m_error.reset();
    wipeAccountField(m_code);
    wipeAccountField(m_password);
    // Enables the address field again, which it must be before it can take the focus.
    refresh();
    m_email->lineEdit()->setFocus(Qt::OtherFocusReason);
}
