/*
 * Shows the second sign-in step and runs it against AuthService. The first show event schedules
 * prepareMfa, which looks for a verified factor or enrols a new one; the user then enters a code
 * and confirm sends it together with the factor id. Both coroutines change the member state, and
 * refresh carries that state over to the widgets, so each change of state has to be followed by a
 * refresh. m_busy marks a request under way and keeps input and sign-out disabled until it ends.
 */
#include "account/AccountMfaScreen.h"

#include "account/AccountScreenParts.h"
#include "account/AuthService.h"
#include "account/SignInFailure.h"
#include "account/SignInRules.h"
#include "account/SignInTexts.h"
#include "core/async/DetachedTask.h"
#include "kit/kiosk/QuarnScale.h"
#include "kit/paint/QrCodeView.h"
#include "kit/theme/ThemeContext.h"
#include "kit/theme/ZelmorColors.h"
#include "kit/venue/KitTextField.h"
#include "kit/widgets/DiscardWidget.h"
#include "l10n/LocalizationScope.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int qrSide = 200;
constexpr int qrMargin = 16;

// Splits the text into blocks of four joined by blanks; the last block may be shorter. ABCDEFGHIJ
// becomes ABCD EFGH IJ, and an empty text stays empty.
QString inGroupsOfFour(const QString& text)
{
    QStringList groups;
    for (qsizetype i = 0; i < text.size(); i += 4)
        groups.append(text.mid(i, 4));
    return groups.join(u' ');
}

} // namespace

AccountMfaScreen::AccountMfaScreen(std::shared_ptr<AuthService> service, std::function<void()> signOutAction,
    QString keyPrefix, QString introText, QWidget* parent)
    : QWidget(parent)
    , m_service(std::move(service))
    , m_signOut(std::move(signOutAction))
    , m_prefix(std::move(keyPrefix))
    , m_intro(std::move(introText))
{
    setObjectName(u"AccountMfaScreen"_s);
    const QObject* context = parent ? static_cast<QObject*>(parent) : this;
    const AccountLocalizations& texts = accountLocalizationsOf(context);
    const qreal scale = kit::quarnScaleOf(parent ? parent : this);
    QVBoxLayout* column = buildAccountColumn(this, scale);
    // The widget that carries the column's layout, not this screen: the rows below are created as
    // its children, inside the scroll area.
    QWidget* host = column->parentWidget();

    m_title = new QLabel(host);
    m_title->setObjectName(key("_mfa_title"));
    m_title->setWordWrap(true);
    m_title->setAlignment(Qt::AlignCenter);
    QFont bold = m_title->font();
    bold.setBold(true);
    bold.setPixelSize(qRound(22 * scale));
    m_title->setFont(bold);
    QPalette titlePalette = m_title->palette();
    titlePalette.setColor(QPalette::WindowText, kit::zelmorColorsOf(host).text);
    m_title->setPalette(titlePalette);
    column->addWidget(m_title);

    m_request = accountMutedLabel(texts.enterThe6DigitCodeFrom(), host, key("_mfa_request"));
    column->addWidget(m_request);

    m_setup = new QWidget(host);
    m_setup->setObjectName(key("_mfa_setup"));
    auto* setup = new QVBoxLayout(m_setup);
    setup->setContentsMargins(0, 0, 0, 0);
    setup->setSpacing(qRound(10 * scale));
    m_introLabel = accountMutedLabel(m_intro, m_setup, key("_mfa_intro"));
    setup->addWidget(m_introLabel);
    setup->addWidget(
        accountMutedLabel(texts.installAnAuthenticatorAppOnYour(), m_setup, key("_mfa_install")));
    setup->addWidget(accountMutedLabel(texts.scanThisQrCodeInThe(), m_setup, key("_mfa_scan")));
    m_qrHolder = new QWidget(m_setup);
    auto* qrRow = new QHBoxLayout(m_qrHolder);
    qrRow->setContentsMargins(0, 0, 0, 0);
    setup->addWidget(m_qrHolder);
    m_secretLabel = accountMutedLabel(texts.orTypeThisKeyIntoThe(), m_setup, key("_mfa_secret_label"));
    setup->addWidget(m_secretLabel);
    m_secretText = new QLabel(m_setup);
    m_secretText->setObjectName(key("_mfa_secret"));
    m_secretText->setTextFormat(Qt::PlainText);
    m_secretText->setAlignment(Qt::AlignCenter);
    m_secretText->setWordWrap(true);
    m_secretText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(18);
    mono.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    m_secretText->setFont(mono);
    QPalette secretPalette = m_secretText->palette();
    for (auto group : { QPalette::Active, QPalette::Inactive })
        secretPalette.setColor(group, QPalette::WindowText, kit::zelmorColorsOf(host).text);
    m_secretText->setPalette(secretPalette);
    setup->addWidget(m_secretText);
    setup->addWidget(accountMutedLabel(texts.enterThe6DigitCodeShown(), m_setup, key("_mfa_enter_shown")));
    column->addWidget(m_setup);

    m_code = accountCodeField(texts.codeFromTheApp(), key("_mfa_code"), host);
    // Enter and the button lead to the same coroutine. It sets m_busy before its first wait, so a
    // second trigger while a code is being verified returns without sending anything.
    connect(m_code->lineEdit(), &QLineEdit::returnPressed, this,
        [this] { runDetached(confirm(), u"account_mfa.confirm"_s); });
    column->addWidget(m_code);
    m_confirm = accountButton(texts.confirm(), u"primary"_s, qRound(52 * scale), key("_mfa_confirm"), host);
    connect(
        m_confirm, &QPushButton::clicked, this, [this] { runDetached(confirm(), u"account_mfa.confirm"_s); });
    column->addWidget(m_confirm);
    m_errorHolder = accountErrorHolder(host);
    column->addWidget(m_errorHolder);
    m_restart = accountButton(texts.startOverWithANewQr(), u"flat"_s, 44, key("_mfa_restart"), host);
    connect(m_restart, &QPushButton::clicked, this,
        [this] { runDetached(prepareMfa(), u"account_mfa.prepare"_s); });
    column->addWidget(m_restart);
    m_logout = accountButton(appLocalizationsOf(context).logOut2(), u"flat"_s, 44, key("_mfa_logout"), host);
    connect(m_logout, &QPushButton::clicked, this, [this] {
        if (m_signOut)
            m_signOut();
    });
    column->addWidget(m_logout);
    // m_busy starts as true, so this first pass leaves the code field, the confirm button and the
    // sign-out button disabled until prepareMfa has finished.
    refresh();
}

AccountMfaScreen::~AccountMfaScreen() = default;

QString AccountMfaScreen::key(const char* suffix) const
{
    return m_prefix + QLatin1StringView(suffix);
}

// A widget gets a show event each time it is shown again. m_prepared keeps later ones from
// starting a second enrolment, which would replace the key the user may already have scanned.
void AccountMfaScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_prepared)
        return;
    m_prepared = true;
    // After the first frame, as the screen is on view.
    QTimer::singleShot(0, this, [this] { runDetached(prepareMfa(), u"account_mfa.prepare"_s); });
}

// Derives the widgets' texts, visibility and enabled state from the members alone, so it can be
// called at any point and as often as needed.
void AccountMfaScreen::refresh()
{
    const AccountLocalizations& texts = accountLocalizationsOf(this);
    m_title->setText(m_enrolling ? texts.setUpTheCodeFromThe() : texts.secondStepOfTheSignIn());
    m_request->setVisible(!m_enrolling && !m_busy);
    m_setup->setVisible(m_enrolling);
    m_introLabel->setVisible(!m_intro.isEmpty());
    // The address a QR widget was built from is kept in its "payload" property. While it matches,
    // the widget stays, so a refresh for a busy flag or an error does not rebuild the picture.
    const bool sameQr = m_qr && m_qrAddress && m_qr->property("payload").toString() == *m_qrAddress;
    if (!sameQr) {
        if (m_qr)
            discardWidget(m_qr);
        if (m_qrAddress) {
            m_qr = new kit::QrCodeView(*m_qrAddress, qrSide, qrMargin, m_qrHolder);
            m_qr->setObjectName(key("_mfa_qr"));
            m_qr->setProperty("payload", *m_qrAddress);
            m_qr->setAccessibleName(texts.qrCodeForTheAuthenticatorApp());
            static_cast<QHBoxLayout*>(m_qrHolder->layout())->addWidget(m_qr, 0, Qt::AlignHCenter);
            // A child added to a parent that is already on screen stays hidden until it is shown
            // explicitly.
            m_qr->show();
        }
    }
    m_qrHolder->setVisible(m_qrAddress.has_value());
    m_secretLabel->setVisible(m_secret.has_value());
    m_secretText->setVisible(m_secret.has_value());
    // In groups of four, so that a long key wraps on a narrow screen and is easier to type; the
    // apps take the key with or without the blanks.
    m_secretText->setText(inGroupsOfFour(m_secret.value_or(QString())));
    // The accessible name holds the key without the blanks that the visible text has.
    m_secretText->setAccessibleName(m_secret.value_or(QString()));
    // Without a factor id there is nothing to verify a code against, so a failed preparation
    // leaves the input disabled.
    const bool canConfirm = !m_busy && m_factorId.has_value();
    m_code->setEnabled(canConfirm);
    m_confirm->setEnabled(canConfirm);
    showAccountError(m_errorHolder, m_error, key("_mfa_error"));
    // During an enrolment, one refused code is taken as a slip and offers no restart; from the
    // second refusal on, the user can ask for a new key.
    m_restart->setVisible(
        m_enrolling && !m_busy && (m_failedAttempts >= 2 || (!m_factorId && m_error.has_value())));
    m_logout->setEnabled(!m_busy);
}

// Clears what the previous run left and refreshes before the first wait, so an old key or error is
// not on view while the service is asked. m_enrolling keeps its value until the service has
// answered. The service is held by a local pointer, because the screen may be destroyed during a
// wait; after each wait, members may be touched only if alive is still set.
QCoro::Task<void> AccountMfaScreen::prepareMfa()
{
    const AccountLocalizations& texts = accountLocalizationsOf(this);
    const QPointer<AccountMfaScreen> alive(this);
    const std::shared_ptr<AuthService> service = m_service;
    m_busy = true;
    m_error.reset();
    m_factorId.reset();
    m_qrAddress.reset();
    m_secret.reset();
    m_failedAttempts = 0;
    wipeAccountField(m_code);
    refresh();
    // An exception other than SignInFailure is kept until m_busy is cleared and the widgets are
    // refreshed, then thrown on to the caller. Thrown at once, it would leave the screen locked as
    // busy.
    std::exception_ptr escaped;
    try {
        QCoro::Task<std::optional<QString>> finding = service->findVerifiedTotpFactor();
        const std::optional<QString> verified = co_await std::move(finding);
        if (!alive)
            co_return;
        if (verified) {
            m_factorId = verified;
            m_enrolling = false;
        } else {
            QCoro::Task<TotpEnrolment> enrolling = service->enrolTotpFactor();
            const TotpEnrolment enrolment = co_await std::move(enrolling);
            if (!alive)
                co_return;
            m_factorId = enrolment.factorId;
            // An enrolment without an address shows no QR code; the key can still be typed in by
            // hand if there is one.
            if (enrolment.uri)
                m_qrAddress = authenticatorQrAddress(*enrolment.uri);
            m_secret = enrolment.secret;
            m_enrolling = true;
        }
    } catch (const SignInFailure& failure) {
        if (alive)
            m_error = signInFailureText(texts, failure.kind(), SignInStep::prepareSecondFactor);
    } catch (...) {
        escaped = std::current_exception();
    }
    if (alive) {
        m_busy = false;
        refresh();
        // This must come after refresh: a disabled field cannot take the focus, and refresh is
        // what enables it.
        if (m_factorId)
            m_code->lineEdit()->setFocus(Qt::OtherFocusReason);
    }
    if (escaped)
        std::rethrow_exception(escaped);
}

QCoro::Task<void> AccountMfaScreen::confirm()
{
    if (m_busy || !m_factorId)
        co_return;
    const AccountLocalizations& texts = accountLocalizationsOf(this);
    QString code = m_code->text().trimmed();
    // A code of the wrong form is turned down here without asking the service. It does not count
    // in m_failedAttempts, and the typed text stays in the field for correction.
    if (!isSixCharacterCode(code)) {
        m_error = texts.enterThe6DigitCode();
        refresh();
        co_return;
    }
    const QPointer<AccountMfaScreen> alive(this);
    const std::shared_ptr<AuthService> service = m_service;
    // A local copy, like the service pointer, so that both outlast a screen destroyed while the
    // code is being verified.
    const QString factorId = *m_factorId;
    m_busy = true;
    m_error.reset();
    refresh();
    std::exception_ptr escaped;
    bool failed = false;
    try {
        QCoro::Task<void> verifying = service->verifyTotpCode(code, factorId);
        co_await std::move(verifying);
    } catch (const SignInFailure& failure) {
        // Remembered for after the refresh, when the emptied field is enabled again and can take
        // the focus for the next try. Only refusals that arrive as SignInFailure raise
        // m_failedAttempts; other exceptions are passed on at the end.
        failed = true;
        if (alive) {
            m_error = signInFailureText(texts, failure.kind(), SignInStep::confirmSecondFactor);
            ++m_failedAttempts;
            wipeAccountField(m_code);
        }
    } catch (...) {
        escaped = std::current_exception();
    }
    code.fill(u'\0');
    if (alive) {
        m_busy = false;
        refresh();
        if (failed)
            m_code->lineEdit()->setFocus(Qt::OtherFocusReason);
    }
    if (escaped)
        std::rethrow_exception(escaped);
}
