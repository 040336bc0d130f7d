/*
 * Shows a helper's new activation code with its expiry time and notes on its use, and offers a
 * single close button. The constructor builds everything from the grant and keeps no copy of it in
 * a member, so the labels do not change while the dialog is open. runHelperPinCodeDialog creates
 * the dialog and waits until its modal run has ended.
 */
#include "admin/VenueHelperPinCodeDialog.h"

#include "admin/AdminViewParts.h"
#include "kit/dialogs/CloseDialog.h"
#include "kit/dialogs/KitStandardTexts.h"
#include "kit/dialogs/ModalRun.h"
#include "kit/format/DateTimeFormat.h"
#include "kit/theme/LodanColors.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanStyle.h"
#include "kit/venue/LodanText.h"
#include "l10n/LocalizationScope.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Narrower than the 440 given to the base dialog, which leaves room around the content.
constexpr int kContentWidth = 400;

} // namespace

VenueHelperPinCodeDialog::VenueHelperPinCodeDialog(
    QWidget* context, const QString& name, const HelperPinCodeGrant& grant)
    : KitFittedAlertDialog(context, venueLocalizationsOf(context).activationCode2(name), QString(), 440)
{
    setObjectName(u"venue-hpin-code-dialog"_s);
    messageLabel()->hide();
    const VenueLocalizations& texts = venueLocalizationsOf(context);
    const kit::LodanColors& colors = kit::lodanColorsOf(context);
    auto* content = new QWidget;
    content->setMinimumWidth(kContentWidth);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(adminview::mutedText(texts.theHelperEntersThisCodeAt(), 14, content));
    column->addWidget(adminview::mutedText(texts.theManagerDoesNotKnowThe(), 13, content));

    auto* code = new QLabel(grant.code, content);
    code->setObjectName(u"venue-hpin-code"_s);
    // By default a label guesses whether its text is rich text; plain text shows each character of
    // the code as it is.
    code->setTextFormat(Qt::PlainText);
    // Lets the code be selected for copying, by mouse or from the keyboard.
    code->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    code->setAccessibleName(grant.code);
    // Only the font is taken from the text style, so its colour has to be set separately through
    // the palette below. The wide spacing keeps the characters apart for reading aloud or typing
    // over.
    QFont font = kit::lodanTextStyle(content, 34, 700, colors.textPrimary, true).font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 5);
    code->setFont(font);
    QPalette palette = code->palette();
    palette.setColor(QPalette::WindowText, colors.textPrimary);
    code->setPalette(palette);
    column->addWidget(code);

    // States both the clock time of expiry and the lifetime in minutes, each taken from the grant.
    auto* valid = adminview::mutedText(
        texts.validUntilMinWorksOnce(formatTimeHm(grant.expiresAt), grant.ttlMin), 14, content);
    valid->setObjectName(u"venue-hpin-code-valid"_s);
    column->addWidget(valid);
    auto* note = adminview::mutedText(texts.theCodeWorksOnceAndIs(), 13, content);
    note->setObjectName(u"venue-hpin-code-note"_s);
    column->addWidget(note);
    column->addWidget(adminview::mutedText(texts.ifTheCodeExpiresIssueA(), 13, content));
    addContent(content);

    auto* close = adminview::button(kit::kitCloseText(context), u"venue-hpin-code-close"_s, u"flat"_s,
        [this] { kit::closeDialog(surface()); });
    close->setDefault(true);
    actionRow()->addWidget(close);
    // The code label can hold the focus too; placing it on this button lets the keyboard close the
    // dialog straight away.
    close->setFocus();
}

// Name and grant are taken by value, so the coroutine owns them for as long as it runs, whatever
// the caller does with its own.
QCoro::Task<void> runHelperPinCodeDialog(QWidget* context, QString name, HelperPinCodeGrant grant)
{
    co_await kit::runModalDialog(new VenueHelperPinCodeDialog(context, name, grant));
}
