/*
 * Builds a plain page or a modal dialog that shows nothing but the name it is given, and uses that
 * name as object name and window title too.
 */
#include "schedule/SchedulePlaceholders.h"

#include "kit/dialogs/ModalRun.h"
#include "kit/theme/ThemeContext.h"
#include "l10n/LocalizationScope.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QWidget* schedulePlaceholderPage(const QString& name, QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(name);
    page->setWindowTitle(name);
    auto* layout = new QVBoxLayout(page);
    auto* label = new QLabel(name, page);
    // Without this QLabel guesses the format, and a name that looks like markup would be rendered
    // instead of shown literally.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(kit::lodanColorsOf(parent).textPrimary.name()));
    layout->addWidget(label);
    return page;
}

// The name is taken by value, so the coroutine holds its own copy and does not depend on the
// caller's string.
QCoro::Task<void> showSchedulePlaceholderDialog(QWidget* context, QString name)
{
    auto* dialog = new QDialog(kit::dialogParentFor(context));
    kit::applyContextTheme(dialog, context);
    dialog->setObjectName(name);
    dialog->setWindowTitle(name);
    auto* layout = new QVBoxLayout(dialog);
    auto* label = new QLabel(name, dialog);
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label);
    auto* close = new QPushButton(appLocalizationsOf(context).close(), dialog);
    close->setObjectName(name + QStringLiteral("-close"));
    // The button rejects the dialog, so closing it never counts as accepting.
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    layout->addWidget(close);
    co_await kit::runModalDialog(dialog);
}
