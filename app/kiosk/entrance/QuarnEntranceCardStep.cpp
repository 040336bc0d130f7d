/*
 * Turns card text from the field or the camera into a server lookup and passes the answer to
 * m_onResult. Both inputs end in lookupEntranceCard, which checks the text, takes the present
 * pass, marks the step busy and waits for callQuarnCardLookup. A refusal comes back through
 * showFailure, which empties the field for the next try. m_busy and m_error are the shared state,
 * and rebuild() has to follow a change to them, as it brings the notice and the buttons up to
 * date. The step can be destroyed during a wait, so the coroutines work on copies and a QPointer.
 */
#include "kiosk/entrance/QuarnEntranceCardStep.h"

#include "core/async/DetachedTask.h"
#include "core/errors/ErrorReporter.h"
#include "core/rpc/KioskErrors.h"
#include "kiosk/QuarnPassController.h"
#include "kiosk/entrance/EntranceCalls.h"
#include "kiosk/entrance/EntranceWidgets.h"
#include "kiosk/entrance/KioskFailure.h"
#include "kiosk/entrance/PassNoticeText.h"
#include "kit/kiosk/KioskStyles.h"
#include "kit/kiosk/QuarnScale.h"
#include "kit/kiosk/ZelmorIcon.h"
#include "kit/kiosk/ZelmorNotice.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/KitTextField.h"
#include "l10n/LocalizationScope.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kCardFieldMaxLength = 300;

QString cardFailureText(const AppLocalizations& texts, const KioskFailure& failure)
{
    // Only a refusal is reworded here; the other kinds keep the shared text. lookupEntranceCard
    // has already dealt with passRefused and other, so they do not arrive here.
    if (failure.kind != KioskFailure::Kind::refused)
        return kioskFailureText(texts, failure);
    // Any refusal of the card itself reads as "not a card", but for the program switched off.
    return failure.codeKind() == QStringLiteral("feature_off") ? kioskProgramOffText(texts)
                                                               : texts.thisIsNotAZorarCard();
}

} // namespace

QuarnEntranceCardStep::QuarnEntranceCardStep(EntranceServices services, EntranceStepActions actions,
    std::function<void(const QuarnCardLookup&)> onResult, QWidget* parent)
    : QWidget(parent)
    , m_services(std::move(services))
    , m_actions(std::move(actions))
    , m_onResult(std::move(onResult))
{
    setObjectName(QStringLiteral("quarn_entrance_card_step"));
    const AppLocalizations& texts = appLocalizationsOf(parent);
    const kit::ZelmorColors c = kit::zelmorColorsOf(parent);
    const qreal s = kit::quarnScaleOf(parent);
    m_column = entranceColumn(this, 640);

    auto* icon = new kit::ZelmorIcon(kit::LodanIconName::identificationCard, 96 * s, c.accentText, this);
    m_column->addWidget(icon, 0, Qt::AlignHCenter);
    QLabel* title = kit::kioskLabel(texts.holdTheCardToTheReader(),
        kit::kioskTextStyle(this, kit::TextRole::headlineSmall).withSize(26 * s).withWeight(800), c.text,
        this);
    title->setObjectName(QStringLiteral("quarn_entrance_card_title"));
    title->setAlignment(Qt::AlignCenter);
    m_column->addWidget(title);

    m_scan = entranceButton(
        texts.scanWithCamera(), QStringLiteral("quarn_entrance_scan"), true, int(64 * s), this);
    connect(m_scan, &QPushButton::clicked, this,
        [this] { runDetached(scanEntranceCard(), QStringLiteral("entrance_card.scan")); });
    m_column->addWidget(m_scan);

    kit::KitTextFieldOptions options;
    options.key = QStringLiteral("quarn_entrance_card_field");
    options.autofocus = true;
    options.onChanged = [this](const QString&) {
        if (m_actions.restartIdle)
            m_actions.restartIdle();
    };
    // The coroutine takes the text by value, so it owns a copy after this callback's reference has
    // ended.
    options.onSubmitted = [this](const QString& text) {
        runDetached(lookupEntranceCard(text), QStringLiteral("entrance_card.lookup"));
    };
    m_field = kit::buildKitTextField(texts.cardCode(), kCardFieldMaxLength, options, this);
    kit::styleKioskLineEdit(m_field->lineEdit(), 20 * s);
    m_field->lineEdit()->installEventFilter(this);
    m_column->addWidget(m_field);

    m_back = entranceBackButton(texts.backPart(), s, m_actions.back, this);
    m_column->addWidget(m_back);
    // The field keeps the keyboard for the card reader: a button that took the focus on a press
    // would lose it to the field before the release, and the tap would do nothing.
    for (QPushButton* button : { m_scan, m_back })
        button->setFocusPolicy(Qt::NoFocus);

    // A tap anywhere, also on empty space, gives the field the focus back; the tap still reaches
    // the control under it.
    installEventFilter(this);
    // Placed after the last addWidget, since a filter covers just the children that exist at this
    // point. Qt hands a press to the child under the finger first, so a filter on the step alone
    // would miss the presses a child accepts.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    rebuild();
    // Delayed to the next turn of the event loop because the step is not on screen while its
    // constructor runs; with this as context the timer is dropped if the step goes first.
    QTimer::singleShot(0, this, [this] { m_field->lineEdit()->setFocus(Qt::OtherFocusReason); });
}

void QuarnEntranceCardStep::rebuild()
{
    if (m_notice) {
        m_notice->deleteLater();
        m_notice = nullptr;
    }
    if (m_error) {
        auto* notice = new kit::ZelmorNotice(kit::LodanBannerStyle::warning, *m_error, {}, this);
        notice->setObjectName(QStringLiteral("quarn_entrance_card_error"));
        m_column->insertWidget(m_column->indexOf(m_scan), notice);
        m_notice = notice;
    }
    m_scan->setEnabled(!m_busy);
    m_back->setEnabled(!m_busy);
}

bool QuarnEntranceCardStep::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field->lineEdit() && event->type() == QEvent::FocusOut)
        keepCardFieldFocus();
    else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin)
        refocusCardField();
    return QWidget::eventFilter(watched, event);
}

void QuarnEntranceCardStep::keepCardFieldFocus()
{
    // The check waits for the event loop, when the focus change under way has finished and
    // hasFocus() and activeModalWidget() tell the new state.
    QTimer::singleShot(0, this, [self = QPointer(this)] {
        if (!self || !self->isVisible() || self->m_field->lineEdit()->hasFocus())
            return;
        // While a page or dialog covers the step, the focus is left to it.
        if (QApplication::activeModalWidget())
            return;
        self->m_field->lineEdit()->setFocus(Qt::OtherFocusReason);
    });
}

void QuarnEntranceCardStep::refocusCardField()
{
    QTimer::singleShot(0, this, [self = QPointer(this)] {
        if (self && self->isVisible() && !self->m_field->lineEdit()->hasFocus())
            self->m_field->lineEdit()->setFocus(Qt::OtherFocusReason);
    });
}

void QuarnEntranceCardStep::showFailure(const QString& text)
{
    m_error = text;
    m_busy = false;
    // Emptied so that the next card's characters do not join the refused ones.
    m_field->setText(QString());
    rebuild();
    m_field->lineEdit()->setFocus(Qt::OtherFocusReason);
}

QCoro::Task<void> QuarnEntranceCardStep::lookupEntranceCard(QString text)
{
    // A reader may send a second code while the first is looked up; it is dropped, not queued.
    if (m_busy)
        co_return;
    // Held by its own pointer across the waits below, not by a reference into its scope.
    const std::shared_ptr<const AppLocalizations> textsHeld = sharedAppLocalizationsOf(this);
    const AppLocalizations& texts = *textsHeld;
    // Text that cannot be a card number is answered here, without a call to the server.
    const std::optional<QString> number = normalizeCardInput(text);
    if (!number) {
        showFailure(texts.thisIsNotAZorarCard());
        co_return;
    }
    const std::optional<QuarnPass> pass = m_services.presentPass();
    if (!pass)
        co_return;
    m_busy = true;
    m_error.reset();
    rebuild();
    const EntranceStepActions actions = m_actions;
    const EntranceServices services = m_services;
    if (actions.setBusy)
        actions.setBusy(true);
    QPointer<QuarnEntranceCardStep> self(this);
    std::optional<QuarnCardLookup> lookup;
    std::exception_ptr error;
    try {
        QuarnCardLookup answer = co_await callQuarnCardLookup(services.kiosk, *pass, *number);
        lookup = std::move(answer);
    } catch (...) {
        // C++ allows no co_await inside a catch block, so the error is kept and dealt with below,
        // where onPassRejected is awaited.
        error = std::current_exception();
    }
    // Called through the copy whether or not the step still exists, so the busy mark set above
    // does not outlive the lookup.
    if (actions.setBusy)
        actions.setBusy(false);
    if (lookup) {
        // m_busy stays true on this path, so the step takes no second card after it has handed
        // over an answer.
        if (self && self->m_onResult)
            self->m_onResult(*lookup);
        co_return;
    }
    const KioskFailure failure = classifyKioskFailure(error);
    if (failure.kind == KioskFailure::Kind::passRefused) {
        // The pass ends and the entrance with it; the step shows nothing itself.
        if (services.pass)
            co_await services.pass->onPassRejected(*failure.reason);
        co_return;
    }
    if (failure.kind == KioskFailure::Kind::other) {
        if (self) {
            self->m_busy = false;
            self->rebuild();
        }
        // The step is usable again before the error goes on to the awaiting task: the detached
        // one, or scanEntranceCard for a camera code.
        std::rethrow_exception(error);
    }
    if (self)
        self->showFailure(cardFailureText(texts, failure));
}

QCoro::Task<void> QuarnEntranceCardStep::scanEntranceCard()
{
    if (m_busy || !m_services.scanner)
        co_return;
    QPointer<QuarnEntranceCardStep> self(this);
    const EntranceStepActions actions = m_actions;
    const std::optional<QString> scanned = co_await m_services.scanner(this);
    if (actions.restartIdle)
        actions.restartIdle();
    if (!self)
        co_return;
    self->refocusCardField();
    // A code typed while the camera was open may have started a lookup; lookupEntranceCard checks
    // m_busy again and then drops the scanned one.
    if (scanned)
        co_await self->lookupEntranceCard(*scanned);
}
