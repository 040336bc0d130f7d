/*
 * Builds the page for a failed start-up: a general message, the reason passed in and an exit
 * button, in a centred column. The page makes its own LocalizationScope from the program's locale,
 * so it needs no scope from a parent widget.
 */
#include "shell/startup/StartupErrorView.h"

#include "l10n/LanguageCodes.h"
#include "l10n/LocalizationScope.h"
#include "shell/startup/ProgramLanguage.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

StartupErrorView::StartupErrorView(const QString& reason, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"quarn_startup_failed"_s);
    // The page is the scope's parent, so the scope lives as long as the page whose texts come from
    // it.
    auto* scope = new LocalizationScope(programLocale(), LocalizationScope::allCatalogues(), this);
    const VenueLocalizations& texts = *scope->venue();

    auto* column = new QWidget(this);
    column->setMaximumWidth(560);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);
    auto* message = new QLabel(texts.somethingWentWrongTryAgainAnd2(), column);
    message->setWordWrap(true);
    layout->addWidget(message);
    auto* detail = new QLabel(reason, column);
    // The reason is a failure's own text.
    detail->setTextFormat(Qt::PlainText);
    detail->setObjectName(u"quarn_startup_reason"_s);
    detail->setWordWrap(true);
    detail->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    layout->addWidget(detail);
    auto* quit = new QPushButton(texts.exit(), column);
    quit->setObjectName(u"quarn_startup_quit"_s);
    layout->addWidget(quit, 0, Qt::AlignLeft);
    // Queued, so quit runs from the event loop after the click has been fully handled, not inside
    // the button's own signal.
    connect(quit, &QPushButton::clicked, qApp, &QCoreApplication::quit, Qt::QueuedConnection);

    auto* page = new QVBoxLayout(this);
    page->addStretch();
    page->addWidget(column, 0, Qt::AlignHCenter);
    page->addStretch();
}
