/*
 * Shows the page for a missing key store and runs its retry. KeyStoreErrorApp supplies the
 * localization scope and holds one KeyStoreErrorScreen, which builds a centred column of texts and
 * a button. A click starts retryKeyStoreCheck, which awaits the given check and then either calls
 * the success callback or shows that the store is still missing. The two flags hold the state, and
 * showState carries them over to the widgets after each change.
 */
#include "shell/startup/KeyStoreErrorApp.h"

#include "core/async/DetachedTask.h"
#include "l10n/LanguageCodes.h"
#include "l10n/LocalizationScope.h"
#include "shell/startup/ProgramLanguage.h"

#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The widest the column gets, its own 24-pixel margins included.
constexpr int kColumnWidth = 560;

QLabel* selectableText(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

} // namespace

KeyStoreErrorApp::KeyStoreErrorApp(Check check, OnSuccess onSuccess, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"keyStoreErrorApp"_s);
    // The locale is fixed for the life of this application, and its views use only the app texts.
    new LocalizationScope(programLocale(), LocalizationScope::Catalogue::App, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Created after the scope, because the screen's constructor looks up its texts through this
    // parent.
    layout->addWidget(new KeyStoreErrorScreen(std::move(check), std::move(onSuccess), this));
}

KeyStoreErrorScreen::KeyStoreErrorScreen(
    KeyStoreErrorApp::Check check, KeyStoreErrorApp::OnSuccess onSuccess, QWidget* parent)
    : QWidget(parent)
    , m_check(std::move(check))
    , m_onSuccess(std::move(onSuccess))
{
    setObjectName(u"quarn_keyring_missing"_s);
    // The lookup starts at the parent, where KeyStoreErrorApp has already put its scope.
    const AppLocalizations& texts = appLocalizationsOf(parent ? parent : this);

    auto* column = new QWidget(this);
    m_column = column;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(0);

    auto* title = new QLabel(texts.noKeyStoreFound(), column);
    QFont headline = title->font();
    headline.setPointSizeF(headline.pointSizeF() * 1.6);
    title->setFont(headline);
    title->setWordWrap(true);
    layout->addWidget(title);
    layout->addSpacing(12);
    layout->addWidget(selectableText(texts.quarnKeepsYourSignInAnd(), column));
    layout->addSpacing(12);
    QLabel* command = selectableText(u"sudo apt install gnome-keyring libsecret-1-0"_s, column);
    command->setObjectName(u"quarn_keyring_command"_s);
    command->setFont(QFont(u"monospace"_s));
    // A narrow window breaks the command at its spaces rather than cutting it.
    command->setWordWrap(true);
    layout->addWidget(command);
    m_still = new QLabel(texts.stillNoKeyStoreCheckThat(), column);
    m_still->setObjectName(u"quarn_keyring_still"_s);
    m_still->setWordWrap(true);
    m_still->setContentsMargins(0, 12, 0, 0);
    layout->addWidget(m_still);
    layout->addSpacing(20);
    m_retry = new QPushButton(texts.checkAgain(), column);
    m_retry->setObjectName(u"quarn_keyring_retry"_s);
    m_retry->setDefault(true);
    layout->addWidget(m_retry, 0, Qt::AlignLeft);
    // The click cannot await the coroutine, so it runs detached under a name of its own.
    connect(m_retry, &QPushButton::clicked, this,
        [this] { runDetached(retryKeyStoreCheck(), u"key_store_check.retry"_s); });

    auto* page = new QVBoxLayout(this);
    page->addStretch();
    page->addWidget(column, 0, Qt::AlignHCenter);
    page->addStretch();
    // Brings the widgets in line with the initial flags: the "still missing" text hidden, the
    // button enabled.
    showState();
}

void KeyStoreErrorScreen::showState()
{
    m_still->setVisible(m_stillFailing);
    m_retry->setEnabled(!m_checking);
    // Showing or hiding the "still missing" text changes the height the column needs, even when
    // the page keeps its size.
    placeColumn();
}

void KeyStoreErrorScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeColumn();
}

void KeyStoreErrorScreen::placeColumn()
{
    // A centred column is laid out at its own width, not the page's: its wrapped texts get the
    // height they need there, so no line of the explanation or the command is cut.
    const QMargins page = layout()->contentsMargins();
    // With 1000 pixels between the page margins the column is 560 wide, and with 400 it is 400.
    const int width = std::min(kColumnWidth, this->width() - page.left() - page.right());
    // Before the page has a usable size there is nothing to lay out; the next resize places the
    // column.
    if (width <= 0)
        return;
    // The size is fixed in both directions, so this has to run again whenever the width or the
    // visible texts change.
    m_column->setFixedSize(width, m_column->layout()->totalHeightForWidth(width));
}

QCoro::Task<void> KeyStoreErrorScreen::retryKeyStoreCheck()
{
    // A second call during a running check returns at once, so there is one check at a time even
    // when the call does not come from the button.
    if (m_checking)
        co_return;
    m_checking = true;
    m_stillFailing = false;
    showState();
    // The screen can be destroyed while the check is awaited, so no member may be touched
    // afterwards until this pointer has been tested.
    QPointer<KeyStoreErrorScreen> self(this);
    const bool ok = co_await m_check();
    if (!self)
        co_return;
    if (ok) {
        // Start-up runs again and replaces this application.
        auto onSuccess = m_onSuccess;
        // Called through a local copy, because the callback may delete this screen and m_onSuccess
        // with it. Nothing after the call uses a member.
        onSuccess();
        co_return;
    }
    // Only a failed check enables the button again; after a success it stays disabled.
    m_checking = false;
    m_stillFailing = true;
    showState();
}
