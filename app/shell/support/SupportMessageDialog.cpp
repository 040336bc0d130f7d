/*
 * Shows the contact form, sends what was typed and then swaps the form for a note that the message
 * went out. The constructor builds both states at once; refresh shows the one that m_sending,
 * m_sent and m_failure call for, so code that changes one of these calls refresh afterwards.
 * submit moves through the states around its two awaits. The dialog reaches the backend only
 * through the Sender it is given, which openSupportMessageDialog fills from the scope of the
 * context widget.
 */
#include "shell/support/SupportMessageDialog.h"

#include "core/async/DetachedTask.h"
#include "core/backend/AuthClient.h"
#include "core/backend/BackendClient.h"
#include "core/config/ConfigProviders.h"
#include "core/scope/AppScope.h"
#include "kit/dialogs/KitStandardTexts.h"
#include "kit/dialogs/ModalRun.h"
#include "kit/theme/ThemeContext.h"
#include "kit/theme/ThemeData.h"
#include "kit/theme/ThemeStyleSheet.h"
#include "kit/theme/ZelmorColors.h"
#include "kit/venue/LodanChoiceChips.h"
#include "l10n/LocalizationScope.h"
#include "l10n/SupportAddress.h"
#include "shell/LabelColor.h"
#include "shell/startup/AppEnvironment.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Plain text keeps markup in a text, such as an e-mail address or a translation with angle
// brackets, from being read as rich text.
QLabel* plainLabel(const QString& text, QWidget* parent, const char* key = nullptr)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    if (key)
        label->setObjectName(QString::fromLatin1(key));
    return label;
}

// The version this program already knows, as the step the sender awaits.
QCoro::Task<std::optional<QString>> knownVersion(std::optional<QString> version)
{
    co_return version;
}

} // namespace

SupportMessageDialog::SupportMessageDialog(
    QWidget* context, std::optional<QString> orgId, std::optional<QString> venueId, Sender sender)
    : kit::KitBarrierDialog(kit::dialogParentFor(context))
    , m_orgId(std::move(orgId))
    , m_venueId(std::move(venueId))
    , m_sender(std::move(sender))
    , m_card(new QFrame)
{
    setObjectName(u"quarn_contact_dialog"_s);
    kit::applyContextTheme(this, context);
    const AppLocalizations& texts = appLocalizationsOf(context);
    setWindowTitle(texts.contact());

    m_card->setObjectName(u"kit-dialog-card"_s);
    m_card->setProperty(kit::kKindProperty, u"dialog"_s);
    if (const kit::ThemePtr theme = kit::themeOf(context); !theme || !theme->dialog) {
        // The kiosk themes style no dialog of their own: their surface serves.
        const kit::ZelmorColors z = kit::zelmorColorsOf(context);
        m_card->setStyleSheet(
            u"QFrame#kit-dialog-card { background-color: %1; border: 1px solid %2; "
            "border-radius: 16px; }"_s.arg(kit::cssColor(z.surface), kit::cssColor(z.border)));
    }
    auto* cardLayout = new QVBoxLayout(m_card);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(m_card);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cardLayout->addWidget(m_scroll);

    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(12);
    auto* title = plainLabel(texts.contact(), body, "quarn_contact_title");
    QFont titleFont = title->font();
    titleFont.setPixelSize(20);
    titleFont.setWeight(QFont::Bold);
    title->setFont(titleFont);
    column->addWidget(title);

    m_form = new QWidget(body);
    auto* form = new QVBoxLayout(m_form);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(10);
    form->addWidget(plainLabel(texts.whatIsThisAbout(), m_form, "quarn_contact_intro"));
    // The chips stand in the order of SupportMessageKind, because the callback casts the index
    // straight to it: index 1 is problem. A new kind needs its chip at the same position as its
    // enumerator.
    m_kinds = new kit::LodanChoiceChipsBase(
        { texts.bugInTheApp(), texts.problema(), texts.somethingElse() },
        { u"quarn_contact_kind_bug"_s, u"quarn_contact_kind_problem"_s, u"quarn_contact_kind_other"_s }, 0,
        [this](std::optional<int> index) {
            // With no index the last kind stays, so a message always has one.
            if (index)
                m_kind = static_cast<SupportMessageKind>(*index);
            refresh();
        },
        {}, m_form);
    m_kinds->setObjectName(u"quarn_contact_kind"_s);
    form->addWidget(m_kinds);

    m_message = new QPlainTextEdit(m_form);
    m_message->setObjectName(u"quarn_contact_message"_s);
    m_message->setPlaceholderText(texts.description());
    m_message->setAccessibleName(texts.description());
    // Tab moves on to the next control instead of typing a tab character, so the form can be used
    // by keyboard alone.
    m_message->setTabChangesFocus(true);
    // The field's height follows the font: with a line spacing of 18 pixels it stays between 160
    // and 196 pixels, about eight to ten lines plus 16 pixels. Longer text scrolls inside the
    // field.
    const int line = m_message->fontMetrics().lineSpacing();
    m_message->setMinimumHeight(8 * line + 16);
    m_message->setMaximumHeight(10 * line + 16);
    connect(m_message, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_message->toPlainText();
        // The limit counts the untrimmed text in UTF-16 units, so a character outside the basic
        // plane, such as most emoji, takes two.
        if (text.size() > maxMessageLength) {
            // Cut at the limit and keep the caret at the end of what stays.
            const QSignalBlocker block(m_message);
            // Setting the text would emit textChanged and enter this handler again; the blocker
            // stops that, and the refresh after this block covers the shortened text.
            m_message->setPlainText(text.left(maxMessageLength));
            m_message->moveCursor(QTextCursor::End);
        }
        refresh();
    });
    form->addWidget(m_message);
    m_shortHint = plainLabel(
        texts.enterAtLeast10Characters(QString::number(minMessageLength)), m_form, "quarn_contact_short");
    form->addWidget(m_shortHint);
    m_note = plainLabel(
        m_sender.email ? texts.theReplyWillGoToYour2(*m_sender.email) : texts.theReplyWillGoToYour(), m_form,
        "quarn_contact_note");
    form->addWidget(m_note);
    m_error = plainLabel(QString(), m_form, "quarn_contact_error");
    form->addWidget(m_error);
    form->addWidget(plainLabel(texts.youCanAlsoWriteToThis(), m_form));
    auto* address = plainLabel(supportAddress(), m_form, "quarn_contact_address");
    address->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    form->addWidget(address);
    column->addWidget(m_form);

    // A child of body and not of m_form, since refresh hides the whole form once the message is
    // sent and this note has to stay visible then.
    m_sentNote = plainLabel(
        m_sender.email ? texts.messageSentWeWillReplyTo2(*m_sender.email) : texts.messageSentWeWillReplyTo(),
        body, "quarn_contact_sent");
    column->addWidget(m_sentNote);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch(1);
    m_cancel = new QPushButton(kit::kitCancelText(context), body);
    m_cancel->setObjectName(u"quarn_contact_cancel"_s);
    m_cancel->setProperty(kit::kKindProperty, u"flat"_s);
    // Push buttons in a QDialog are auto-default unless told otherwise, which lets Enter press one
    // from another control. Cancel and Send opt out; Close, shown only after sending, keeps it.
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_send = new QPushButton(texts.send(), body);
    m_send->setObjectName(u"quarn_contact_send"_s);
    m_send->setProperty(kit::kKindProperty, u"primary"_s);
    m_send->setAutoDefault(false);
    connect(m_send, &QPushButton::clicked, this, [this] { runDetached(submit(), u"quarn_contact.send"_s); });
    m_close = new QPushButton(kit::kitCloseText(context), body);
    m_close->setObjectName(u"quarn_contact_close"_s);
    m_close->setProperty(kit::kKindProperty, u"primary"_s);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    for (QPushButton* button : { m_cancel, m_send, m_close }) {
        button->setMinimumHeight(40);
        actions->addWidget(button);
    }
    column->addLayout(actions);
    const QColor text = dialogTextColor(context);
    // Runs after the labels have been made, since it colours just those that exist by now; a label
    // added to body further down would keep its own colour. The title is coloured again below, so
    // that step has to follow this loop.
    for (QLabel* label : body->findChildren<QLabel*>())
        setLabelColor(label, text);
    // The title in the theme's title colour, as the other dialogs of that theme have it.
    if (const kit::ThemePtr theme = kit::themeOf(context);
        theme && theme->dialog && theme->dialog->title.color)
        setLabelColor(title, *theme->dialog->title.color);
    m_scroll->setWidget(body);
    m_scroll->viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget switches auto-fill on for the widget it takes, so it is switched off
    // again here; otherwise body would paint its own background over the card's.
    body->setAutoFillBackground(false);
    setSurface(m_card);
    // Sets the first state, with the sent note, Close and the error hidden. It reads nearly all
    // the widgets made above, so it has to stay after them.
    refresh();
}

SupportMessageDialog::~SupportMessageDialog() = default;

QString SupportMessageDialog::trimmedMessage() const
{
    return m_message->toPlainText().trimmed();
}

// Derives the whole visible state from the fields and the typed text, so it can be called at any
// time after construction and as often as needed.
void SupportMessageDialog::refresh()
{
    const AppLocalizations& texts = appLocalizationsOf(this);
    const QString trimmed = trimmedMessage();
    const bool longEnough = trimmed.size() >= minMessageLength;
    m_form->setVisible(!m_sent);
    m_cancel->setVisible(!m_sent);
    m_send->setVisible(!m_sent);
    m_sentNote->setVisible(m_sent);
    m_close->setVisible(m_sent);
    m_message->setEnabled(!m_sending);
    m_kinds->setEnabled(!m_sending);
    // The hint tests the raw text for emptiness but the trimmed text for length: an untouched
    // field shows no hint, while one holding only spaces does, and Send stays disabled in both
    // cases.
    m_shortHint->setVisible(!m_message->toPlainText().isEmpty() && !longEnough);
    m_cancel->setEnabled(!m_sending);
    m_send->setEnabled(!m_sending && longEnough);
    m_send->setText(m_sending ? texts.sending() : texts.send());
    // Without a failure the label keeps its old text and is only hidden below.
    if (m_failure) {
        switch (*m_failure) {
        case SupportSendFailureKind::tooMany:
            m_error->setText(texts.tooManyMessagesInAShort());
            break;
        case SupportSendFailureKind::offline:
            m_error->setText(texts.noConnectionTheMessageWasNot(supportAddress()));
            break;
        case SupportSendFailureKind::notSecure:
            m_error->setText(texts.theConnectionIsNotSecureTheMessage());
            break;
        case SupportSendFailureKind::other:
            m_error->setText(texts.couldNotSendTheMessageTry(supportAddress()));
            break;
        }
    }
    m_error->setVisible(m_failure.has_value());
    placeSurface();
}

QCoro::Task<void> SupportMessageDialog::submit()
{
    // Checked again here and not only through the button's state, so a second call during a send,
    // or one with too short a text, does nothing.
    if (m_sending || trimmedMessage().size() < minMessageLength)
        co_return;
    // The dialog can be destroyed while either await is pending; after each one this pointer is
    // checked before a member is touched.
    const QPointer<SupportMessageDialog> alive(this);
    m_sending = true;
    m_failure.reset();
    refresh();
    // A copy in the coroutine's frame, so the functions being awaited outlive the dialog if it
    // goes away first.
    const Sender sender = m_sender;
    std::optional<QString> version;
    if (sender.appVersion)
        version = co_await sender.appVersion();
    if (!alive)
        co_return;
    // Text and kind are read only now, after the version arrived. They are still what was checked
    // above, because refresh disabled both inputs when m_sending was set.
    SupportMessage message { m_kind, trimmedMessage(), version, sender.platform, m_orgId, m_venueId };
    try {
        co_await sender.send(std::move(message));
    } catch (const SupportSendFailure& failure) {
        if (!alive)
            co_return;
        // Back to an editable form with the typed text kept, so the user can send again; the next
        // submit clears the failure first.
        m_sending = false;
        m_failure = failure.kind();
        refresh();
        co_return;
    }
    if (!alive)
        co_return;
    m_sending = false;
    m_sent = true;
    refresh();
    // Send, which may have had the focus, is hidden by now; Close takes it, so the keyboard still
    // works in the dialog.
    m_close->setFocus(Qt::OtherFocusReason);
}

// Centres the card. In a 400x700 dialog it is 368 wide, or maxWidth if that is less; a content
// height of 500 gives 502 at y 99, while 900 is capped at 652 at y 24 and scrolls.
QRect SupportMessageDialog::surfaceGeometry() const
{
    const int w = qMin(maxWidth, qMax(240, width() - 32));
    QWidget* body = m_scroll->widget();
    // The labels wrap, so the height depends on the width chosen above; a plain size hint would
    // not know that width.
    const int content
        = body->layout()->hasHeightForWidth() ? body->layout()->heightForWidth(w) : body->sizeHint().height();
    const int h = qMin(content + 2, qMax(160, height() - 48));
    return { (width() - w) / 2, (height() - h) / 2, w, h };
}

// Version, e-mail and platform are read once, on opening; a session that changes while the dialog
// is open does not alter the address it shows.
void openSupportMessageDialog(QWidget* context, std::optional<QString> orgId, std::optional<QString> venueId)
{
    AppScope& scope = AppScope::of(context);
    const std::shared_ptr<BackendClient> client = scope.read(backendClientProvider);
    SupportMessageDialog::Sender sender;
    const std::optional<QString> version = scope.read(appVersionProvider);
    // Not a coroutine itself: it passes the version by value into knownVersion, whose frame then
    // owns it. A coroutine lambda would read its capture through the closure, which has to outlive
    // it.
    sender.appVersion = [version] { return knownVersion(version); };
    // Holds the client by shared pointer, so a send still running keeps it alive.
    sender.send = [client](SupportMessage message) { return sendSupportMessage(client, std::move(message)); };
    if (const auto& session = client->auth().currentSession())
        sender.email = session->user.email;
    sender.platform = platformName();
    auto* dialog = new SupportMessageDialog(context, std::move(orgId), std::move(venueId), std::move(sender));
    // The lambda captures nothing and takes the dialog as a parameter, which is copied into the
    // coroutine's frame; the lambda object itself is gone after this statement, while the
    // coroutine may still be waiting.
    runDetached(
        [](SupportMessageDialog* dialog) -> QCoro::Task<void> { co_await kit::runModalDialog(dialog); }(
                                             dialog),
        u"quarn_contact.open"_s);
}
