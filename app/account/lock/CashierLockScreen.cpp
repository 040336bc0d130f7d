/*
 * Shows the lock of the cash desk and leads the user to a fingerprint or to the sign-out.
 * UnlockTrigger holds the content and turns showing, resuming and the Enter key into unlock
 * requests, which CashierLockScreen::unlock passes to the controller. Signals and button presses
 * change a few members and then call refresh, which brings all parts in line with them and hands
 * the trigger its new inputs. placeContent then sizes and centres the result, since the screen
 * itself has no layout.
 */
#include "account/lock/CashierLockScreen.h"

#include "account/AuthStateController.h"
#include "account/lock/CashierLockController.h"
#include "core/async/DetachedTask.h"
#include "kit/kiosk/KioskStyles.h"
#include "kit/kiosk/QuarnConfirmPanel.h"
#include "kit/kiosk/ZelmorIcon.h"
#include "kit/kiosk/ZelmorNotice.h"
#include "kit/theme/ThemeContext.h"
#include "kit/theme/Themes.h"
#include "l10n/LocalizationScope.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using namespace Qt::StringLiterals;

constexpr int kMaxWidth = 420;
constexpr int kButtonHeight = 52;
constexpr int kMargin = 24;
constexpr int kTouchHeight = 44;

// Paints at twice the size for sharp edges on dense displays: size 20 gives 40 by 40 pixels that
// still measure 20 in layout units, so the painter works in 0 to 20. The transparent fill is
// needed because a new pixmap starts with undefined content.
QIcon iconPixmap(kit::LodanIconName icon, int size, const QColor& color)
{
    QPixmap pixmap(size * 2, size * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    kit::ZelmorIcon::paint(painter, QRectF(0, 0, size, size), icon, color);
    return QIcon(pixmap);
}

QLabel* centred(QLabel* label)
{
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setSizePolicy(kit::wrappingRowPolicy());
    return label;
}

} // namespace

UnlockTrigger::UnlockTrigger(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"quarn_unlock_trigger"_s);
    setFocusPolicy(Qt::StrongFocus);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            triggerUnlockOnResume();
    });
}

// Enabled means an authenticator is available; blocked means a verification or the log-out
// question is in the way.
void UnlockTrigger::setInputs(bool enabled, bool blocked)
{
    m_enabled = enabled;
    m_blocked = blocked;
    // After the frame that shows the new inputs.
    QTimer::singleShot(0, this, &UnlockTrigger::triggerUnlockOnResume);
}

// Takes the focus so that Enter reaches keyPressEvent without a click first. The request waits for
// the event loop, when the widget is on screen.
void UnlockTrigger::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    setFocus(Qt::OtherFocusReason);
    QTimer::singleShot(0, this, &UnlockTrigger::triggerUnlockOnResume);
}

// Called from several places, often more than once for one change, and asks when all conditions
// hold. The first one to arrive with an available authenticator, no block and a visible widget
// wins.
void UnlockTrigger::triggerUnlockOnResume()
{
    const Qt::ApplicationState state = QGuiApplication::applicationState();
    // Offscreen and some window systems never report a state: unknown counts as in the foreground.
    const bool resumed = state == Qt::ApplicationActive || state == Qt::ApplicationInactive;
    if (m_triggered || !m_enabled || m_blocked || !isVisible() || !resumed)
        return;
    // Set before the signal, and it stays set: after a failed attempt refresh calls setInputs with
    // the block lifted, which would otherwise start the next verification by itself, over and
    // over. Further attempts come from the button or Enter.
    m_triggered = true;
    Q_EMIT unlockRequested(true);
}

void UnlockTrigger::keyPressEvent(QKeyEvent* event)
{
    // Covers the main Enter key and the one on the number pad. While unlocking is not possible the
    // key goes on to the default handling.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_enabled && !m_blocked) {
        event->accept();
        Q_EMIT unlockRequested(false);
        return;
    }
    QWidget::keyPressEvent(event);
}

// Both pointers must be set, as the connections and the first refresh use them at once.
CashierLockScreen::CashierLockScreen(std::shared_ptr<CashierLockController> controller,
    std::shared_ptr<AuthStateController> auth, QWidget* parent)
    : QWidget(parent)
    , m_controller(std::move(controller))
    , m_auth(std::move(auth))
{
    setObjectName(u"quarn_lock_screen"_s);
    setAutoFillBackground(true);
    const AppLocalizations& texts = appLocalizationsOf(parent ? parent : this);
    const kit::ZelmorColors c = kit::zelmorColorsOf(parent ? parent : this);

    m_trigger = new UnlockTrigger(this);
    m_trigger->setAccessibleName(texts.cashDeskLocked());
    m_trigger->setAccessibleDescription(texts.unlockTheCashDeskTheSame());

    auto* column = new QVBoxLayout(m_trigger);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* icon = new kit::ZelmorIcon(kit::LodanIconName::lock, 40, c.textSecondary, m_trigger);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* title = centred(kit::kioskLabel(texts.cashDeskLocked(),
        kit::kioskTextStyle(this, kit::TextRole::headlineSmall).withSize(24).withWeight(800), c.text,
        m_trigger));
    title->setObjectName(u"quarn_lock_title"_s);
    column->addWidget(title);
    m_person = centred(kit::kioskLabel(
        QString(), kit::kioskTextStyle(this, kit::TextRole::bodyLarge).withSize(16), c.text, m_trigger));
    m_person->setObjectName(u"quarn_lock_person"_s);
    column->addWidget(m_person);
    auto* hint = centred(kit::kioskLabel(texts.unlockTheCashDeskTheSame(),
        kit::kioskTextStyle(this, kit::TextRole::bodyMedium), c.textSecondary, m_trigger));
    column->addWidget(hint);

    m_unlockButton = new QPushButton(texts.unlockWithFingerprint(), m_trigger);
    m_unlockButton->setObjectName(u"quarn_lock_fingerprint"_s);
    m_unlockButton->setProperty(kit::kKindProperty, u"primary"_s);
    m_unlockButton->setIcon(iconPixmap(kit::LodanIconName::fingerprint, 20, c.onAccent));
    m_unlockButton->setMinimumHeight(kButtonHeight);
    connect(m_unlockButton, &QPushButton::clicked, this, [this] { unlock(false); });
    column->addWidget(m_unlockButton);

    // While the reader waits for a finger: what it waits for, and the way out.
    m_waiting = centred(kit::kioskLabel(texts.unlockTheZelmorQuarnCashDesk(),
        kit::kioskTextStyle(this, kit::TextRole::bodyMedium), c.text, m_trigger));
    m_waiting->setObjectName(u"quarn_lock_reason"_s);
    column->addWidget(m_waiting);
    m_cancel = new QPushButton(texts.cancel(), m_trigger);
    m_cancel->setObjectName(u"quarn_lock_cancel"_s);
    m_cancel->setProperty(kit::kKindProperty, u"flat"_s);
    m_cancel->setMinimumHeight(kTouchHeight);
    // Leaves m_busy alone: the waiting coroutine in unlock clears it when the verification
    // returns, and until then a new attempt is refused.
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_controller->cancelFingerprint(); });
    column->addWidget(m_cancel);

    m_logout = new QPushButton(texts.logOut2(), m_trigger);
    m_logout->setObjectName(u"quarn_lock_logout"_s);
    m_logout->setProperty(kit::kKindProperty, u"flat"_s);
    m_logout->setMinimumHeight(kTouchHeight);
    // Asks first; the sign-out itself hangs on the confirm panel that refresh creates.
    connect(m_logout, &QPushButton::clicked, this, [this] {
        m_confirmingLogout = true;
        refresh();
    });
    column->addWidget(m_logout);
    // Room left over goes below the content, never into it.
    column->addStretch();
    m_column = m_trigger;

    connect(m_trigger, &UnlockTrigger::unlockRequested, this, &CashierLockScreen::unlock);
    connect(m_controller.get(), &CashierLockController::stateChanged, this, &CashierLockScreen::refresh);
    connect(m_auth.get(), &AuthStateController::stateChanged, this, &CashierLockScreen::refresh);
    refresh();
}

// One attempt at a time, from the trigger or the button. The flag is set and the old error cleared
// before refresh, so the waiting text and the cancel button replace the unlock button right away.
void CashierLockScreen::unlock(bool automatic)
{
    if (m_busy)
        return;
    m_busy = true;
    m_error.clear();
    refresh();
    const QString reason = appLocalizationsOf(this).unlockTheZelmorQuarnCashDesk();
    // The lambda captures nothing on purpose: parameters are copied into the coroutine and live as
    // long as it does, while captures would go with the temporary lambda at the first wait. The
    // controller is shared to last through the verification; the screen is watched, as it may be
    // deleted before the finger comes.
    runDetached(
        [](QPointer<CashierLockScreen> self, std::shared_ptr<CashierLockController> controller,
            QString reason, bool automatic) -> QCoro::Task<void> {
            const bool unlocked = co_await controller->unlockCashierWithFingerprint(reason);
            if (!self)
                co_return;
            self->m_busy = false;
            // An attempt the user did not ask for fails silently; one started by button or key
            // says so.
            if (!unlocked && !automatic)
                self->m_error = appLocalizationsOf(self).couldNotUnlockTryAgain();
            self->refresh();
        }(this, m_controller, reason, automatic),
        u"cashier_lock.unlock"_s);
}

// Can be called at any time and as often as wanted, because it compares what is shown with the
// members and creates or removes parts only where they differ.
void CashierLockScreen::refresh()
{
    const AppLocalizations& texts = appLocalizationsOf(this);
    const bool available = m_controller->state().fingerprintAvailable;
    const std::optional<QString>& label = m_auth->state().label;
    m_person->setText(label.value_or(QString()));
    m_person->setVisible(label.has_value() && !label->isEmpty());
    m_unlockButton->setEnabled(!m_busy && available);
    m_unlockButton->setVisible(!m_busy);
    m_waiting->setVisible(m_busy);
    m_cancel->setVisible(m_busy);

    auto* column = static_cast<QVBoxLayout*>(m_column->layout());
    // The notice itself tells which error it shows. The same error keeps its notice, while an
    // emptied or different one removes it before a new one is made.
    const QString shownError = m_notice ? m_notice->texts().value(0) : QString();
    if (m_notice && shownError != m_error) {
        column->removeWidget(m_notice);
        m_notice->hide();
        m_notice->deleteLater();
        m_notice = nullptr;
    }
    if (!m_error.isEmpty() && !m_notice) {
        m_notice = new kit::ZelmorNotice(kit::LodanBannerStyle::warning, m_error, {}, m_column);
        m_notice->setObjectName(u"quarn_lock_error"_s);
        m_notice->setSizePolicy(kit::wrappingRowPolicy());
        // Directly below the cancel button's place, which keeps its index in the layout even while
        // the button is hidden.
        column->insertWidget(column->indexOf(m_cancel) + 1, m_notice);
    }
    m_logout->setVisible(!m_confirmingLogout);
    m_logout->setEnabled(!m_busy);
    if (m_confirmingLogout && !m_confirm) {
        m_confirm = new kit::QuarnConfirmPanel(
            texts.logOut(), texts.toGetBackToTheCash(), texts.logOut2(),
            [this] {
                m_confirmingLogout = false;
                refresh();
            },
            [this] { runDetached(m_auth->signOut(), u"cashier_lock.sign_out"_s); }, m_column);
        m_confirm->setObjectName(u"quarn_lock_logout_confirm"_s);
        column->addWidget(m_confirm);
    } else if (!m_confirmingLogout && m_confirm) {
        // The panel's own back callback leads here, so it must not be deleted on the spot while
        // its code is still running; hidden now, it goes once control is back in the event loop.
        column->removeWidget(m_confirm);
        m_confirm->hide();
        m_confirm->deleteLater();
        // The focus may have been in the panel; back on the trigger, Enter unlocks again.
        m_trigger->setFocus(Qt::OtherFocusReason);
    }
    // With the log-out question open, Enter must not start a verification behind it.
    m_trigger->setInputs(available, m_busy || m_confirmingLogout);
    placeContent();
    // Once the new parts are polished in place with their fonts.
    QTimer::singleShot(0, this, &CashierLockScreen::placeContent);
}

void CashierLockScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeContent();
}

void CashierLockScreen::placeContent()
{
    // Centred, at most 420 wide, as high as its wrapped texts need at that width.
    const int width = std::max(0, std::min(kMaxWidth, this->width() - 2 * kMargin));
    // The notice's height depends on the font it got once polished in place; the box layout keeps
    // an older answer, so the height it needs at this width is set as its minimum.
    if (m_notice)
        m_notice->setMinimumHeight(m_notice->heightForWidth(width));
    // Drops the panel's remembered size, and the layout's own cache goes next; the height asked
    // for below would otherwise be that of older content.
    if (m_confirm)
        m_confirm->updateGeometry();
    m_trigger->layout()->invalidate();
    QLayout* content = m_trigger->layout();
    const int wanted = std::max(content->totalHeightForWidth(width), content->totalMinimumSize().height());
    // In a window of 1000 by 700 the width is 420, and a wanted height of 380 fits the 652 between
    // the margins, giving position 290, 160. In one 300 high the content gets 252, less than it
    // wants.
    const int height = std::min(wanted, std::max(0, this->height() - 2 * kMargin));
    m_trigger->setGeometry((this->width() - width) / 2, (this->height() - height) / 2, width, height);
}
