/*
 * Shows the lock screen of a station: the person on shift, a PIN pad, an optional fingerprint
 * unlock, and buttons to switch person or pause the station. The card is built from the
 * controller's state and a few flags of the pad, and is replaced whole by rebuild() when one of
 * them changes. Button presses and PIN entries start detached or returned tasks that hold the
 * controller themselves, so they do not depend on the pad. The pad does not unlock itself; it
 * follows the controller's stateChanged signal. The fingerprint prompt opens by itself at most
 * once per lock.
 */
#include "station/StationLockPad.h"

#include "account/lock/CashierLockProviders.h"
#include "account/lock/FingerprintService.h"
#include "core/async/DetachedTask.h"
#include "core/rpc/StationServerError.h"
#include "core/scope/AppScope.h"
#include "kit/dialogs/KitStandardTexts.h"
#include "kit/theme/LodanThemeScope.h"
#include "kit/theme/ThemeContext.h"
#include "kit/theme/ZelmorColors.h"
#include "kit/venue/LodanGlyph.h"
#include "kit/widgets/DiscardWidget.h"
#include "l10n/LocalizationScope.h"
#include "station/StationPinPad.h"
#include "station/StationProviders.h"
#include "station/StationSessionController.h"
#include "station/StationTexts.h"
#include "station/StationWidgets.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The check behind the pad: a plain function of copies, so the step owns what it works with
// while the pad is rebuilt or goes.
QCoro::Task<void> unlockShift(std::shared_ptr<StationSessionController> station, QString pin)
{
    QCoro::Task<void> unlocking = station->unlockShiftWithPin(std::move(pin));
    co_await std::move(unlocking);
}

} // namespace

StationLockPad::StationLockPad(std::shared_ptr<StationSessionController> station,
    std::shared_ptr<FingerprintService> fingerprint, QWidget* parent)
    : QWidget(parent)
    , m_station(std::move(station))
    , m_fingerprint(std::move(fingerprint))
{
    setObjectName(u"quarn_station_lock"_s);
    // The card covers only part of the pad, so the pad paints the rest of its area itself.
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    connect(m_station.get(), &StationSessionController::stateChanged, this, &StationLockPad::onStateChanged);
    // A return to the foreground starts the prompt when it has not run yet.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            maybeStartFingerprint();
    });
    // Builds nothing while the pad has no localization scope above it; showEvent then makes up for
    // it.
    rebuild();
    // Asked once for the life of the screen.
    runDetached(
        [](QPointer<StationLockPad> self,
            std::shared_ptr<FingerprintService> fingerprint) -> QCoro::Task<void> {
            // Awaited as a named task, not inside a conditional expression (GCC 12 mishandles those).
            bool available = false;
            // Without a fingerprint service this stays false and the pad offers the PIN only.
            if (fingerprint) {
                QCoro::Task<bool> asking = fingerprint->isFingerprintAvailable();
                available = co_await std::move(asking);
            }
            // The pad may be gone by the time the service answers; the QPointer is null then.
            if (!self)
                co_return;
            // The flag comes first, since both the new card and the prompt check it. Until this
            // point the card has no fingerprint button.
            self->m_fingerprintAvailable = available;
            self->rebuild();
            self->maybeStartFingerprint();
        }(this, m_fingerprint),
        u"quarn_fingerprint.available"_s);
}

StationLockPad::~StationLockPad() = default;

// The one condition for the button, the Enter key and the automatic prompt: the station is locked,
// this lock allows a biometric resume, and the device has answered that it can do it.
bool StationLockPad::fingerprintOffered() const
{
    const auto* locked = std::get_if<StationLocked>(&m_station->state());
    return locked && locked->biometricResume && m_fingerprintAvailable;
}

void StationLockPad::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Made before it had a place on screen: built now that it has one.
    if (!m_content)
        rebuild();
    maybeStartFingerprint();
}

// Called on show, on return to the foreground, after the availability answer and on a new lock,
// since these come in no fixed order. The first call that finds every condition met opens the
// prompt.
void StationLockPad::maybeStartFingerprint()
{
    if (m_fingerprintTried || !isVisible() || !fingerprintOffered())
        return;
    // Set only once the prompt really starts, so a call that came too early does not use up the
    // one attempt.
    m_fingerprintTried = true;
    resumeWithFingerprint();
}

void StationLockPad::keyPressEvent(QKeyEvent* event)
{
    // Enter repeats the fingerprint prompt; while one is running, or none is offered, the key goes
    // on to the base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && fingerprintOffered()
        && !m_fingerprintBusy) {
        resumeWithFingerprint();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Does not look at m_fingerprintTried, so the button and Enter can ask again after a prompt that
// was cancelled or failed.
void StationLockPad::resumeWithFingerprint()
{
    if (m_fingerprintBusy || !m_fingerprint)
        return;
    m_fingerprintBusy = true;
    // Redraws the card with its fingerprint button disabled while the prompt is open.
    rebuild();
    // Read now, while the pad surely exists; the text then travels with the task.
    const QString reason = appLocalizationsOf(this).unlockTheZelmorQuarnCashDesk();
    // The lambda captures nothing and takes all it needs as parameters. Those are copied into the
    // coroutine and outlive the lambda object, which is gone after this statement.
    runDetached(
        [](QPointer<StationLockPad> self, std::shared_ptr<FingerprintService> fingerprint,
            std::shared_ptr<StationSessionController> station, QString reason) -> QCoro::Task<void> {
            QCoro::Task<bool> verifying = fingerprint->verifyFingerprint(std::move(reason));
            const bool verified = co_await std::move(verifying);
            // Only a confirmed fingerprint reaches the controller. The resume goes ahead even if
            // the pad has gone meanwhile, because the task shares ownership of the controller.
            if (verified) {
                QCoro::Task<bool> resuming = station->resumeStationWithToken();
                const bool resumed = co_await std::move(resuming);
                Q_UNUSED(resumed);
            }
            if (!self)
                co_return;
            self->m_fingerprintBusy = false;
            self->rebuild();
        }(this, m_fingerprint, m_station, reason),
        u"quarn_fingerprint.verify"_s);
}

namespace {

// What makes one lock differ from another: station s1, subject p7 and an allowed biometric resume
// give "s1|p7|1". A state that is not locked gives an empty text.
QString lockSignature(const StationSessionState& state)
{
    const auto* locked = std::get_if<StationLocked>(&state);
    if (!locked)
        return {};
    return locked->station.id + u'|' + locked->shift.subjectId() + u'|'
        + QString::number(locked->biometricResume);
}

} // namespace

void StationLockPad::onStateChanged()
{
    // Other changes of the state keep the card, and with it the PIN pad in use. Unlocking sets
    // m_shown to empty, so the same person locking again counts as a new lock.
    if (lockSignature(m_station->state()) == m_shown && m_content)
        return;
    // A new lock starts over: the prompt may run once again.
    m_fingerprintTried = false;
    // An open question about pausing must not carry over to the next lock.
    m_confirmingSuspension = false;
    rebuild();
    maybeStartFingerprint();
}

// Replaces the whole card from the state and the flags, so callers set their flag first and then
// call this.
void StationLockPad::rebuild()
{
    // Texts and theme come from where the pad sits; without a place yet it waits for its first show.
    if (!LocalizationScope::find(this))
        return;
    m_shown = lockSignature(m_station->state());
    discardWidget(m_content);
    const auto* locked = std::get_if<StationLocked>(&m_station->state());
    if (!locked) {
        // Nothing to show while the station is not locked; the empty m_content also makes the next
        // state change pass the check in onStateChanged.
        m_content = nullptr;
        return;
    }
    const AppLocalizations& texts = appLocalizationsOf(this);
    const kit::ZelmorColors colors = kit::zelmorColorsOf(this);
    const StationShift& shift = locked->shift;

    auto* card = new QFrame(this);
    card->setObjectName(u"station_lock_card"_s);
    card->setMaximumWidth(420);
    card->setStyleSheet(
        u"QFrame#station_lock_card { background: %1; border: 1px solid %2; border-radius: 16px; }"_s.arg(
            colors.surface.name(), colors.border.name()));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(8);
    column->addWidget(new kit::LodanIconWidget(kit::LodanGlyph::padlock, 36, colors.textSecondary, card), 0,
        Qt::AlignHCenter);
    // A firing-line station is no cash desk: its title speaks of the station.
    const bool firingLine = locked->station.isAxis;
    auto* title = stationLabel(firingLine ? texts.stationLocked() : texts.cashDeskLocked(), 22, 800,
        colors.text, card, u"station_lock_title"_s);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* person = stationLabel(shift.name, 16, 500, colors.text, card, u"station_lock_person"_s);
    person->setAlignment(Qt::AlignCenter);
    column->addWidget(person);
    auto* hint = stationLabel(
        texts.enterYourPinToReturnTo(), 14, 400, colors.textSecondary, card, u"station_lock_hint"_s);
    hint->setAlignment(Qt::AlignCenter);
    column->addWidget(hint);
    if (fingerprintOffered()) {
        auto* biometric
            = stationButton(texts.unlockWithFingerprint(), QString(), 48, u"station_lock_biometric"_s, card);
        // The button stays in view during a prompt but cannot start a second one.
        biometric->setEnabled(!m_fingerprintBusy);
        connect(biometric, &QPushButton::clicked, this, &StationLockPad::resumeWithFingerprint);
        column->addWidget(biometric);
    }
    StationPinPad::Inputs inputs;
    inputs.title = shift.name;
    // The handlers below copy this pointer, so the steps they start reach the controller without
    // going through the pad.
    const std::shared_ptr<StationSessionController> station = m_station;
    // Not a coroutine itself: the lambda only starts the step, which outlives it.
    inputs.onSubmit = [station](const QList<int>& digits) { return unlockShift(station, joinedPin(digits)); };
    inputs.errorText = [](const QObject* context, const StationServerError& error) {
        return stationErrorText(context, error);
    };
    // The key carries the subject, for example station_lock_pad_p7, and so differs from person to
    // person.
    inputs.key = u"station_lock_pad_"_s + shift.subjectId();
    auto* pad = new StationPinPad(inputs, card);
    column->addWidget(pad);
    auto* change = stationButton(texts.switchPerson(), u"flat"_s, 44, u"station_lock_change"_s, card);
    connect(change, &QPushButton::clicked, this,
        [station] { runDetached(station->endStationSession(), u"quarn_station.end"_s); });
    column->addWidget(change);
    // Pausing takes two steps: the first button only sets the flag and rebuilds, and the question
    // then takes that button's place in the card.
    if (!m_confirmingSuspension) {
        auto* suspend
            = stationButton(texts.pauseThisStation2(), u"flat"_s, 36, u"station_lock_suspend"_s, card);
        QFont small = suspend->font();
        small.setPixelSize(13);
        suspend->setFont(small);
        connect(suspend, &QPushButton::clicked, this, [this] {
            m_confirmingSuspension = true;
            rebuild();
        });
        column->addWidget(suspend, 0, Qt::AlignHCenter);
    } else {
        auto* box = new QFrame(card);
        box->setObjectName(u"station_suspend_dialog"_s);
        auto* boxColumn = new QVBoxLayout(box);
        boxColumn->setContentsMargins(12, 12, 12, 12);
        boxColumn->addWidget(stationLabel(texts.pauseThisStation(), 16, 700, colors.text, box));
        boxColumn->addWidget(
            stationLabel(texts.theCashDeskStopsWorkingUntil(), 13, 400, colors.textSecondary, box));
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        auto* cancel
            = stationButton(kit::kitCancelText(this), u"flat"_s, 40, u"station_suspend_cancel"_s, box);
        connect(cancel, &QPushButton::clicked, this, [this] {
            m_confirmingSuspension = false;
            rebuild();
        });
        auto* confirm = stationButton(texts.pause(), u"primary"_s, 40, u"station_suspend_confirm"_s, box);
        confirm->setStyleSheet(
            u"QPushButton { background: %1; color: %2; border-radius: 8px; padding: 0 16px; }"_s.arg(
                colors.danger.name(), colors.white.name()));
        // Only this second press calls the controller. The task runs detached, and its errors go
        // under the given name.
        connect(confirm, &QPushButton::clicked, this,
            [station] { runDetached(station->selfBlockStation(), u"quarn_station.self_block"_s); });
        row->addWidget(cancel);
        row->addWidget(confirm);
        boxColumn->addLayout(row);
        column->addWidget(box);
    }
    // A short window scrolls the card rather than squeezing the keys.
    auto* holder = new QScrollArea(this);
    holder->setFrameShape(QFrame::NoFrame);
    // The inner widget grows to the size of the view, which gives the stretches room to centre the
    // card; a card taller than the view scrolls.
    holder->setWidgetResizable(true);
    auto* inside = new QWidget(holder);
    auto* centre = new QVBoxLayout(inside);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // The card gets nearly all the width up to its maximum of 420. With 1020 pixels to share, 100
    // of 102 parts would be 1000, so the maximum applies and 300 remain on each side.
    row->addWidget(card, 100);
    row->addStretch(1);
    centre->addLayout(row);
    centre->addStretch(1);
    holder->setWidget(inside);
    layout()->addWidget(holder);
    holder->show();
    // The scroll area owns the card, so discarding it at the next rebuild takes everything along.
    // It is also the context of the timer below, whose call is dropped if the area is gone by
    // then.
    m_content = holder;
    // The question and its two buttons come into view once they are laid out, also on a window
    // too short for the whole card.
    if (QWidget* box = card->findChild<QWidget*>(u"station_suspend_dialog"_s))
        QTimer::singleShot(0, holder, [holder, box] { holder->ensureWidgetVisible(box, 0, 16); });
}

QWidget* buildStationLockPad(AppScope& scope)
{
    // Created without a parent, so the card is normally built at the first show and not in the
    // constructor.
    auto* pad
        = new StationLockPad(scope.read(stationSessionProvider), scope.read(fingerprintServiceProvider));
    // The wrapper sets the theme variant for the pad beneath it, independent of the theme of the
    // screens around.
    return new kit::LodanThemeScope(pad, kit::LodanThemeVariant::ciemny);
}
