/*
 * Builds a card that takes one code and passes it on. The text field, its confirm button and the
 * scanner all end in submitStartCode, which opens the station registration or awaits the pass
 * controller. refresh is the single place that turns state into notices, visible buttons and
 * enabled controls, so whatever changes m_busy, m_failure, m_unsent or a controller's state has to
 * be followed by it. The coroutines can outlive the screen and check a QPointer after each wait
 * before they touch a member.
 */
#include "station/QuarnStartScreen.h"

#include "core/async/DetachedTask.h"
#include "core/errors/ErrorReporter.h"
#include "core/scope/AppScope.h"
#include "kiosk/QuarnPassController.h"
#include "kiosk/entrance/PassNoticeText.h"
#include "kit/kiosk/IconCache.h"
#include "kit/kiosk/QuarnScale.h"
#include "kit/kiosk/ZelmorIcon.h"
#include "kit/theme/ThemeContext.h"
#include "kit/theme/ZelmorColors.h"
#include "kit/venue/KitTextField.h"
#include "l10n/LocalizationScope.h"
#include "scanner/CameraScannerPage.h"
#include "station/StationCodeInput.h"
#include "station/StationProviders.h"
#include "station/StationRegisterDialog.h"
#include "station/StationSessionController.h"
#include "station/StationWidgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int kCodeMax = 64;
constexpr int kColumnMax = 480;

QIcon checkIcon(const QColor& color, qreal ratio)
{
    QPixmap pixmap = QPixmap::fromImage(kit::renderIcon(kit::LodanIconName::check, 24, color, ratio));
    // Tells Qt which ratio the pixels were rendered for: 48 pixels at ratio 2 count as 24 logical
    // ones.
    pixmap.setDevicePixelRatio(ratio);
    return QIcon(pixmap);
}

} // namespace

QuarnStartScreen::QuarnStartScreen(QuarnStartActions actions, QWidget* parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
{
    setObjectName(u"QuarnStartScreen"_s);
    setAutoFillBackground(true);
    AppScope& scope = AppScope::of(parent);
    m_pass = scope.read(quarnPassProvider);
    m_station = scope.read(stationSessionProvider);
    m_stationMode = scope.read(stationModeProvider);
    // Both modes are read once, here. They decide which buttons get built, and a button that is
    // not built stays null for the life of the screen.
    const bool computerMode = scope.read(computerModeProvider);
    const AppLocalizations& texts = appLocalizationsOf(parent);
    const kit::ZelmorColors colors = kit::zelmorColorsOf(parent);
    const qreal s = kit::quarnScaleOf(parent);

    auto* card = new QWidget(this);
    card->setObjectName(u"quarn_start_card"_s);
    card->setMaximumWidth(kColumnMax);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(int(16 * s));
    column->addWidget(
        new kit::ZelmorIcon(kit::LodanIconName::qrCode, 64 * s, colors.accent, card), 0, Qt::AlignHCenter);
    auto* title = stationLabel(texts.scanTheCodeToStartWork(), 24 * s, 800, colors.text, card);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    m_noticeHolder = stationNoticeHolder(card);
    column->addWidget(m_noticeHolder);
    m_pendingHolder = stationNoticeHolder(card);
    column->addWidget(m_pendingHolder);

    if (!computerMode) {
        m_scan = stationButton(texts.scanCode(), u"primary"_s, int(56 * s), u"quarn_start_scan"_s, card);
        connect(m_scan, &QPushButton::clicked, this, [this] { runDetached(scan(), u"quarn_start.scan"_s); });
        column->addWidget(m_scan);
    }

    kit::KitTextFieldOptions options;
    options.key = u"quarn_start_code"_s;
    options.capitalization = kit::KitTextCapitalization::characters;
    options.autofocus = true;
    // The submitted text is ignored: Enter and the confirm button both read the field in
    // submitField, so they behave alike.
    options.onSubmitted = [this](const QString&) { submitField(); };
    m_code = kit::buildKitTextField(texts.orTypeTheCode(), kCodeMax, options, card);
    m_code->lineEdit()->setAccessibleName(texts.orTypeTheCode());
    styleStationField(m_code);
    m_confirm = new QToolButton(card);
    m_confirm->setObjectName(u"quarn_start_confirm"_s);
    m_confirm->setIcon(checkIcon(colors.accent, devicePixelRatioF()));
    m_confirm->setIconSize({ 24, 24 });
    // As high as the styled field beside it.
    m_confirm->setFixedSize(56, 56);
    m_confirm->setAutoRaise(true);
    const QString confirmText = venueLocalizationsOf(parent).confirm();
    m_confirm->setToolTip(confirmText);
    m_confirm->setAccessibleName(confirmText);
    connect(m_confirm, &QToolButton::clicked, this, &QuarnStartScreen::submitField);
    auto* codeRow = new QHBoxLayout;
    codeRow->setSpacing(8);
    codeRow->addWidget(m_code, 1);
    codeRow->addWidget(m_confirm, 0, Qt::AlignBottom);
    column->addLayout(codeRow);

    m_account = stationButton(texts.signInWithAnAccount(), QString(), 48, u"quarn_start_account"_s, card);
    connect(m_account, &QPushButton::clicked, this, [this] {
        if (m_actions.showAccountSignIn)
            m_actions.showAccountSignIn();
    });
    column->addWidget(m_account);
    // Outside station mode neither button exists; in it, refresh shows one of the two at a time.
    if (m_stationMode) {
        m_stationCode
            = stationButton(texts.iHaveAStationCode(), u"flat"_s, 44, u"quarn_start_station_code"_s, card);
        connect(m_stationCode, &QPushButton::clicked, this, [this] { showStationRegisterDialog(this); });
        column->addWidget(m_stationCode);
        m_backToStation = stationButton(
            texts.backToChoosingAPerson(), u"flat"_s, 44, u"quarn_start_back_to_station"_s, card);
        connect(m_backToStation, &QPushButton::clicked, this, [this] {
            if (m_actions.backToStation)
                m_actions.backToStation();
        });
        column->addWidget(m_backToStation);
    }

    centreStationCard(this, card);

    // A refused code changes the pass state's notice; a station that appears or goes changes the
    // station button.
    connect(m_pass.get(), &QuarnPassController::stateChanged, this, [this] {
        // Cleared before refresh because notice() prefers m_failure: an old generic error would
        // otherwise hide what the new pass state has to say.
        m_failure.reset();
        refresh();
    });
    connect(m_station.get(), &StationSessionController::stateChanged, this, &QuarnStartScreen::refresh);
    // No signal has fired yet, so the first notices and button states are set by hand.
    refresh();
}

QuarnStartScreen::~QuarnStartScreen() = default;

std::optional<PassEndNotice> QuarnStartScreen::notice() const
{
    if (m_failure)
        return m_failure;
    // Of the pass states only QuarnPassGone is asked for a notice; in the others there is nothing
    // to show.
    if (const auto* gone = std::get_if<QuarnPassGone>(&m_pass->state()))
        return gone->notice;
    return std::nullopt;
}

void QuarnStartScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    AppScope& scope = AppScope::of(this);
    // Invalidated first, so that the read below counts again and does not hand back the number
    // from an earlier showing.
    scope.invalidate(unsentShotCountProvider);
    m_unsent = scope.read(unsentShotCountProvider);
    refresh();
}

void QuarnStartScreen::refresh()
{
    const AppLocalizations& texts = appLocalizationsOf(this);
    showStationNotice(m_noticeHolder, noticeText(texts, notice()), u"quarn_start_notice"_s);
    // A count of zero passes no text, which is how the holder is told that nothing is waiting.
    showStationNotice(m_pendingHolder,
        m_unsent > 0 ? std::optional<QString>(texts.unsentEntriesWaitingOnThisDevice(m_unsent))
                     : std::nullopt,
        u"quarn_start_pending"_s);
    if (m_stationMode) {
        // Only StationAbsent offers registration. Any other station state counts as a station to
        // go back to.
        const bool absent = std::holds_alternative<StationAbsent>(m_station->state());
        m_stationCode->setVisible(absent);
        m_backToStation->setVisible(!absent);
    }
    // The list type is spelled out because the elements are pointers to different widget classes.
    // The null test skips buttons this mode did not build.
    for (QWidget* w : std::initializer_list<QWidget*> {
             m_scan, m_code, m_confirm, m_account, m_stationCode, m_backToStation })
        if (w)
            w->setEnabled(!m_busy);
}

void QuarnStartScreen::submitField()
{
    runDetached(submitStartCode(m_code->text()), u"quarn_start.submit"_s);
}

// The text is taken by value: the coroutine suspends, and a reference to the caller's string could
// dangle by then.
QCoro::Task<void> QuarnStartScreen::submitStartCode(QString text)
{
    // A second submission while one is running is dropped, not queued. Trimming serves only this
    // test; the code goes on as typed.
    if (m_busy || text.trimmed().isEmpty())
        co_return;
    const std::optional<QString> stationCode = parseStationCodeQr(text);
    // Outside station mode a station code is not special and goes on to be redeemed like any other
    // text.
    if (stationCode && m_stationMode) {
        showStationRegisterDialog(this, stationCode);
        co_return;
    }
    // Set before the wait, with a refresh to disable the controls, so that no second code can
    // start from them meanwhile.
    m_busy = true;
    refresh();
    const QPointer<QuarnStartScreen> alive(this);
    // A copy of the shared pointer keeps the controller alive through the wait even if the screen
    // is destroyed.
    const std::shared_ptr<QuarnPassController> pass = m_pass;
    // A refusal becomes the pass state's notice. Anything else (a business code the pass does not
    // know among them) would reach no one: it is reported and shown as the generic error.
    bool failed = false;
    try {
        QCoro::Task<bool> entering = pass->enterPassWithCode(text);
        // The result is not needed: whether the code was taken or refused shows in the pass state,
        // whose change signal refreshes the screen.
        const bool entered = co_await std::move(entering);
        Q_UNUSED(entered);
    } catch (const std::exception& error) {
        // Reported before the check for a living screen, so a failure is not lost when the screen
        // has gone.
        reportError(u"quarn_start.code"_s, error);
        failed = true;
    }
    if (!alive)
        co_return;
    m_busy = false;
    // Set only after the wait: a state change during the attempt resets m_failure, and setting it
    // earlier could lose the error.
    if (failed)
        m_failure = PassEndNotice::error;
    refresh();
}

QCoro::Task<void> QuarnStartScreen::scan()
{
    if (m_busy)
        co_return;
    const QPointer<QuarnStartScreen> alive(this);
    // Held in a local so that the callable itself lives until the scan it started has finished.
    const ScannerPage openScanner = AppScope::of(this).read(scannerPageProvider);
    QCoro::Task<std::optional<QString>> scanning = openScanner(this);
    const std::optional<QString> scanned = co_await std::move(scanning);
    // alive is tested first. A scan that ended without a code, or with blank text, leaves the
    // screen as it was.
    if (!alive || !scanned || scanned->trimmed().isEmpty())
        co_return;
    // submitStartCode checks m_busy again, so a scan that returns while another code is being
    // redeemed is dropped.
    QCoro::Task<void> submitting = submitStartCode(*scanned);
    co_await std::move(submitting);
}
