/*
 * Puts a modal question with two answers and a cancel button, and turns the dialog's result code
 * into the answer text. The answer buttons close the dialog with their own codes, which are read
 * once the awaited run ends. The second function is the entry for callers whose widget may have
 * died in the meantime: it checks the widget, then hands over to the first.
 */
#include "schedule/SeriesScopeDialog.h"

#include "kit/dialogs/ModalRun.h"
#include "l10n/LocalizationScope.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

QCoro::Task<std::optional<QString>> askSeriesScope(QWidget* context, QString title)
{
    const VenueLocalizations& texts = venueLocalizationsOf(context);
    auto* dialog = new QDialog(kit::dialogParentFor(context));
    kit::applyContextTheme(dialog, context);
    dialog->setObjectName(QStringLiteral("sch-scope-dialog"));
    dialog->setWindowTitle(title);
    auto* column = new QVBoxLayout(dialog);
    auto* heading = new QLabel(title, dialog);
    heading->setTextFormat(Qt::PlainText);
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    column->addWidget(heading);
    auto* text = new QLabel(texts.thisBookingIsPartOfA(), dialog);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    column->addWidget(text);
    // 1: this booking, 2: this and the following.
    auto* one = new QPushButton(texts.onlyThisBooking(), dialog);
    one->setObjectName(QStringLiteral("sch-scope-one"));
    // Enter picks the narrower scope unless another button has the focus.
    one->setDefault(true);
    QObject::connect(one, &QPushButton::clicked, dialog, [dialog] { dialog->done(1); });
    column->addWidget(one);
    auto* following = new QPushButton(texts.thisAndTheFollowing(), dialog);
    following->setObjectName(QStringLiteral("sch-scope-following"));
    QObject::connect(following, &QPushButton::clicked, dialog, [dialog] { dialog->done(2); });
    column->addWidget(following);
    auto* cancel = new QPushButton(appLocalizationsOf(context).cancel(), dialog);
    cancel->setObjectName(QStringLiteral("sch-scope-cancel"));
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    column->addWidget(cancel);
    const int result = co_await kit::runModalDialog(dialog);
    // Cancel goes through reject(), whose code is 0, so it falls past both tests and ends as no
    // answer.
    if (result == 1)
        co_return QStringLiteral("one");
    if (result == 2)
        co_return QStringLiteral("following");
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> askSeriesScopeOver(QPointer<QWidget> context, QString title)
{
    // A QPointer turns null once its widget is destroyed, so a dead context ends here, before
    // askSeriesScope() looks up texts and a parent through it.
    if (!context)
        co_return std::nullopt;
    QCoro::Task<std::optional<QString>> asking = askSeriesScope(context, std::move(title));
    const std::optional<QString> scope = co_await std::move(asking);
    co_return scope;
}
