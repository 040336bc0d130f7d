/*
 * Shows the venue's rules, loading them first when the caller has none. The constructor builds a
 * stack of three pages, loadRegulationsPage changes the loading, error and text fields, and
 * rebuild alone picks the page that matches them. Code that changes those fields therefore has to
 * call rebuild afterwards. A loaded text is also handed to the caller through a callback, and
 * openRegulationsPage wraps the page in a modal full-screen dialog.
 */
#include "kiosk/entrance/QuarnRegulationsPage.h"

#include "core/async/DetachedTask.h"
#include "core/rpc/KioskErrors.h"
#include "kiosk/QuarnPassController.h"
#include "kiosk/entrance/EntranceLoad.h"
#include "kiosk/entrance/EntranceWidgets.h"
#include "kiosk/entrance/PassNoticeText.h"
#include "kit/dialogs/KitFullScreenPage.h"
#include "kit/dialogs/ModalRun.h"
#include "kit/format/OutsideText.h"
#include "kit/kiosk/KioskStyles.h"
#include "kit/kiosk/QuarnBrand.h"
#include "kit/kiosk/QuarnScale.h"
#include "kit/theme/ThemeContext.h"
#include "kit/theme/ThemeStyleSheet.h"
#include "l10n/LocalizationScope.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Far more than any venue's rules; a text past it is cut.
constexpr qsizetype kRegulationsLimit = 200000;

} // namespace

QuarnRegulationsPage::QuarnRegulationsPage(EntranceServices services, std::optional<QuarnRegulations> known,
    std::function<void(const QuarnRegulations&)> onLoaded, QWidget* parent)
    : QWidget(parent)
    , m_services(std::move(services))
    , m_regulations(std::move(known))
    , m_onLoaded(std::move(onLoaded))
{
    setObjectName(QStringLiteral("quarn_regulations_page"));
    const AppLocalizations& texts = appLocalizationsOf(parent);
    const kit::ZelmorColors c = kit::zelmorColorsOf(parent);
    const qreal s = kit::quarnScaleOf(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QFrame(this);
    bar->setProperty(kit::kKindProperty, QStringLiteral("topBar"));
    auto* barLayout = new QVBoxLayout(bar);
    barLayout->setContentsMargins(24, 14, 24, 14);
    QLabel* title = kit::kioskLabel(texts.zorarRules(),
        kit::kioskTextStyle(this, kit::TextRole::titleLarge).withSize(22).withWeight(700), c.text, bar);
    title->setObjectName(QStringLiteral("quarn_regs_title"));
    barLayout->addWidget(title);
    column->addWidget(bar);

    // The order of the addWidget calls fixes the indexes rebuild uses: 0 is the spinner, 1 the
    // text, 2 the message with the retry button.
    m_content = new QStackedWidget(this);
    m_content->addWidget(kit::buildQuarnSpinner());
    m_text = new QTextEdit(m_content);
    m_text->setObjectName(QStringLiteral("quarn_regs_text"));
    m_text->setReadOnly(true);
    m_text->setAcceptRichText(false);
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->setFont(kit::kioskTextStyle(this, kit::TextRole::bodyLarge).withSize(22 * s).font());
    m_text->setStyleSheet(
        QStringLiteral("QTextEdit { background: transparent; color: %1; }").arg(kit::cssColor(c.text)));
    m_text->document()->setDocumentMargin(24);
    m_content->addWidget(m_text);
    auto* empty = new QWidget(m_content);
    auto* emptyLayout = new QVBoxLayout(empty);
    emptyLayout->addStretch(1);
    m_empty = kit::kioskLabel(QString(), kit::kioskTextStyle(this, kit::TextRole::bodyLarge).withSize(22 * s),
        c.textSecondary, empty);
    m_empty->setObjectName(QStringLiteral("quarn_regs_empty"));
    m_empty->setAlignment(Qt::AlignCenter);
    emptyLayout->addWidget(m_empty);
    emptyLayout->addSpacing(16);
    m_retry = entranceButton(texts.tryAgain(), QStringLiteral("quarn_regs_retry"), false, int(56 * s), empty);
    m_retry->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // A retry takes the same path as the first load; a second tap during a running load ends at
    // the m_loading check.
    connect(m_retry, &QPushButton::clicked, this,
        [this] { runDetached(loadRegulationsPage(), QStringLiteral("quarn_regulations.page")); });
    emptyLayout->addWidget(m_retry, 0, Qt::AlignHCenter);
    emptyLayout->addStretch(1);
    m_content->addWidget(empty);
    column->addWidget(m_content, 1);

    auto* bottom = new QVBoxLayout;
    bottom->setContentsMargins(24, 12, 24, 24);
    QPushButton* close
        = entranceButton(texts.close(), QStringLiteral("quarn_regs_close"), true, int(64 * s), this);
    connect(close, &QPushButton::clicked, this, &QuarnRegulationsPage::closeRequested);
    bottom->addWidget(close);
    column->addLayout(bottom);

    // A page is chosen before any load starts, because loadRegulationsPage returns without a
    // rebuild when there is no present pass. In that case the message that the rules are not
    // available stays, with no retry button.
    rebuild();
    if (!m_regulations)
        runDetached(loadRegulationsPage(), QStringLiteral("quarn_regulations.page"));
}

void QuarnRegulationsPage::rebuild()
{
    const AppLocalizations& texts = appLocalizationsOf(this);
    // Loading comes before everything else, so the spinner also covers an earlier error message
    // while a retry runs.
    if (m_loading) {
        m_content->setCurrentIndex(0);
        return;
    }
    // A text of nothing but white space counts as no text and falls through to the message page.
    if (m_regulations && !m_regulations->text.trimmed().isEmpty()) {
        // The venue's own text, long as it may be, without what would change how it reads.
        const QString shown = kit::shownText(m_regulations->text, kRegulationsLimit);
        // Setting the text again would discard the reader's scroll position and the line spacing,
        // so an unchanged text is left alone.
        if (m_text->toPlainText() != shown) {
            // Plain text as stored; lines 1.4 apart.
            m_text->setPlainText(shown);
            QTextCursor cursor(m_text->document());
            // Line height belongs to the paragraph format, and setPlainText builds new paragraphs,
            // so the spacing is merged into the whole document after each new text.
            cursor.select(QTextCursor::Document);
            QTextBlockFormat format;
            format.setLineHeight(140, QTextBlockFormat::ProportionalHeight);
            cursor.mergeBlockFormat(format);
        }
        m_content->setCurrentIndex(1);
        return;
    }
    // A failed load gives one of two error texts, by m_notSecure. An answer that came through but
    // holds no usable text gives the third.
    m_empty->setText(m_error ? (m_notSecure ? kioskNotSecureText(texts) : kioskOfflineText(texts))
                             : texts.theRulesAreNotAvailableNow());
    // Retry is offered only after a failed load, not when the venue's text is simply empty.
    m_retry->setVisible(m_error);
    m_content->setCurrentIndex(2);
}

QCoro::Task<void> QuarnRegulationsPage::loadRegulationsPage()
{
    const std::optional<QuarnPass> pass = m_services.presentPass();
    if (!pass || m_loading)
        co_return;
    // Set before the first suspension, so another call made during the wait returns at the check
    // above.
    m_loading = true;
    // m_notSecure may keep its old value here: rebuild reads it only when m_error is set, and the
    // end of the load assigns both together.
    m_error = false;
    rebuild();
    // The page can be closed and destroyed during the wait. The guarded pointer shows whether it
    // is still there, and the copied callback stays usable because it lives in the coroutine, not
    // in the page.
    QPointer<QuarnRegulationsPage> self(this);
    const auto onLoaded = m_onLoaded;
    EntranceLoad<QuarnRegulations> load;
    try {
        load = co_await runEntranceLoad<QuarnRegulations>(m_services, regulationsCall());
    } catch (...) {
        // If m_loading stayed set after an exception, the spinner would never leave and each later
        // call would return at once. The exception then goes on to whoever runs the task.
        if (self) {
            self->m_loading = false;
            self->rebuild();
        }
        throw;
    }
    // The form keeps what was loaded for the next opening, also when the page closed meanwhile.
    if (load.value && onLoaded)
        onLoaded(*load.value);
    if (!self)
        co_return;
    // A load without a value leaves m_regulations as it was.
    if (load.value)
        self->m_regulations = load.value;
    self->m_error = load.failed;
    self->m_notSecure = load.notSecure;
    // Cleared before rebuild, which would otherwise show the spinner again.
    self->m_loading = false;
    self->rebuild();
}

// The services, the known text and the callback are taken by value, so the coroutine owns them
// before moving them into the page.
QCoro::Task<void> openRegulationsPage(QWidget* context, EntranceServices services,
    std::optional<QuarnRegulations> known, std::function<void(const QuarnRegulations&)> onLoaded)
{
    auto* dialog = new kit::KitFullScreenPage(context);
    dialog->setObjectName(QStringLiteral("quarn_regulations"));
    auto* page = new QuarnRegulationsPage(std::move(services), std::move(known), std::move(onLoaded), dialog);
    dialog->setContent(page);
    // The page only asks to be closed; rejecting the dialog ends the modal run, and with it the
    // wait below.
    QObject::connect(page, &QuarnRegulationsPage::closeRequested, dialog, [dialog] { dialog->reject(); });
    co_await kit::runModalDialog(dialog);
}
