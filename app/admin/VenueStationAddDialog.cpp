/*
 * Asks for a station's name, has the server make a one-time code and then shows that code in the
 * same dialog. The create button and submitting the name field both go through runCreate() to
 * createStationCode(), which checks the name, sends the request through m_form and, on success,
 * sets m_code and calls showCode(). m_code is the switch between the two stages: once it is set,
 * rebuild() and further create calls return at once, and there is no way back to the name field.
 */
#include "admin/VenueStationAddDialog.h"

#include "admin/AdminCalls.h"
#include "admin/AdminViewParts.h"
#include "admin/VenueCodeQr.h"
#include "core/async/DetachedTask.h"
#include "core/errors/ServerErrorCode.h"
#include "core/scope/AppScope.h"
#include "kit/dialogs/CloseDialog.h"
#include "kit/dialogs/KitStandardTexts.h"
#include "kit/format/DateTimeFormat.h"
#include "kit/forms/FormSave.h"
#include "kit/theme/LodanColors.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/KitTextField.h"
#include "kit/venue/LodanStyle.h"
#include "kit/venue/LodanText.h"
#include "l10n/LocalizationScope.h"
#include "l10n/VenueErrorText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Bounds both what the field is built for and the trimmed name checked before sending.
constexpr int kNameMax = 40;
constexpr int kContentWidth = 380;

// A free function taking the texts, because the title is passed to the base class before the
// dialog's own members exist.
QString titleFor(const VenueLocalizations& texts, StationKind kind)
{
    return kind == StationKind::axis ? texts.newPhoneWithTheUlvoApp() : texts.newCashDeskStation();
}

} // namespace

VenueStationAddDialog::VenueStationAddDialog(
    QWidget* context, QString orgId, QString venueId, StationKind kind)
    : KitFittedAlertDialog(context, titleFor(venueLocalizationsOf(context), kind), QString(), 440)
    , m_orgId(std::move(orgId))
    , m_venueId(std::move(venueId))
    , m_kind(kind)
    , m_form(new kit::FormSave(this, u"venue-station-add-error"_s, kit::SaveWaitEnds::byUser))
{
    setObjectName(u"venue-station-add-dialog"_s);
    messageLabel()->hide();
    const VenueLocalizations& texts = venueLocalizationsOf(context);
    const bool phone = kind == StationKind::axis;
    m_fields = new QWidget;
    m_fields->setMinimumWidth(kContentWidth);
    auto* column = new QVBoxLayout(m_fields);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    kit::KitTextFieldOptions options;
    options.key = u"venue-station-name"_s;
    options.onChanged = [this](const QString&) {
        // Typing after a refused name takes the error away.
        if (m_showNameError) {
            m_showNameError = false;
            rebuild();
        }
    };
    options.onSubmitted = [this](const QString&) { runCreate(); };
    options.hintText = phone ? texts.eGPhone1() : texts.eGTill1();
    options.autofocus = true;
    m_name = kit::buildKitTextField(phone ? texts.phoneName() : texts.stationName(), kNameMax, options);
    column->addWidget(m_name);
    column->addWidget(m_form->errorLine());
    addContent(m_fields);

    m_cancel = new QPushButton(kit::kitCancelText(context));
    m_cancel->setObjectName(u"venue-station-add-cancel"_s);
    m_cancel->setProperty(kit::kKindProperty, u"flat"_s);
    // Cancel goes through the form, not straight to closing, because a save may still be waiting
    // for its answer.
    connect(m_cancel, &QPushButton::clicked, m_form, &kit::FormSave::cancelOrEndWait);
    actionRow()->addWidget(m_cancel);
    m_create = adminview::button(
        texts.createCode(), u"venue-station-create"_s, u"primary"_s, [this] { runCreate(); });
    m_create->setDefault(true);
    actionRow()->addWidget(m_create);
    // The form reports its changes here, so the create button follows isBusy() and the dialog is
    // fitted again around the error line.
    connect(m_form, &kit::FormSave::changed, this, &VenueStationAddDialog::rebuild);
    rebuild();
}

bool VenueStationAddDialog::isBusy() const
{
    return m_form->busy();
}

void VenueStationAddDialog::runCreate()
{
    // Detached, since a click handler cannot wait; the coroutine itself checks whether the dialog
    // closed meanwhile.
    runDetached(createStationCode(), u"venue_station.code"_s);
}

void VenueStationAddDialog::rebuild()
{
    // The name field and the create button give way to the code card, and showCode() does its own
    // fitting.
    if (m_code)
        return;
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    m_name->setErrorText(m_showNameError ? std::optional<QString>(texts.enterAName()) : std::nullopt);
    m_create->setEnabled(!isBusy());
    fitSurface();
}

// Run after a change of content. The layout is activated first so that placeSurface() works with
// sizes that already include the change.
void VenueStationAddDialog::fitSurface()
{
    // The surface follows its content: an error line or the code makes it taller.
    surface()->layout()->activate();
    placeSurface();
}

QCoro::Task<void> VenueStationAddDialog::createStationCode()
{
    if (m_code || m_form->refusesStart())
        co_return;
    // Spaces at the ends do not count: a name of only spaces is refused as empty, and " Till 1 "
    // is sent as "Till 1".
    const QString name = m_name->text().trimmed();
    if (name.isEmpty() || name.size() > kNameMax) {
        m_showNameError = true;
        rebuild();
        co_return;
    }
    // Taken before the wait, as the dialog may be gone when the coroutine resumes.
    QPointer<VenueStationAddDialog> self(this);
    m_showNameError = false;
    // Named, not braced in the call: GCC destroys an aggregate's members twice there.
    const AdminVenue venue { m_orgId, m_venueId };
    QCoro::Task<VenueStationCode> call = createStationCodeCall(AppScope::of(this), venue, name, m_kind);
    kit::SaveOutcomeOf<VenueStationCode> outcome = co_await m_form->run(std::move(call), true);
    // The dialog may have been closed while the server answered, or a newer request have begun.
    if (!self || !outcome.counts)
        co_return;
    if (outcome.value) {
        // Set before showCode(), which reads the label, the code and its expiry from it.
        m_code = std::move(outcome.value);
        showCode();
        co_return;
    }
    // Rethrown only to look at its type and code. The too_many code gets a text of its own; any
    // other failure, including one that is not a std::exception, goes on to showFailure() below.
    try {
        std::rethrow_exception(outcome.failure);
    } catch (const std::exception& error) {
        if (hasServerErrorCode(error, u"too_many")) {
            m_form->showError(venueLocalizationsOf(this).tooManyCodesInTheLast());
            co_return;
        }
    } catch (...) {
    }
    m_form->showFailure(outcome.failure);
}

void VenueStationAddDialog::showCode()
{
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    const kit::LodanColors& colors = kit::lodanColorsOf(this);
    const bool phone = m_kind == StationKind::axis;
    // Hidden, not deleted: m_name and the form's error line sit inside and are still pointed to.
    m_fields->hide();
    auto* card = new QWidget;
    card->setObjectName(u"venue-station-code-card"_s);
    card->setMinimumWidth(kContentWidth);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* forLine
        = adminview::text(phone ? texts.codeForPhone(m_code->label) : texts.codeForStation(m_code->label), 14,
            600, colors.textPrimary, card);
    forLine->setObjectName(u"venue-station-code-for"_s);
    column->addWidget(forLine);
    // Only a phone gets the QR code, and only when the answer carries one; the code to type is
    // shown in either case.
    if (phone && !m_code->qr.isEmpty())
        column->addWidget(
            new VenueCodeQr(m_code->qr, u"venue-station-code-qr"_s, 160, card), 0, Qt::AlignLeading);
    column->addWidget(adminview::mutedText(texts.oneTimeCodeCaption(), 13, card));
    auto* code = new QLabel(m_code->code, card);
    code->setObjectName(u"venue-station-code"_s);
    // The code is shown character for character, without being tried as rich text.
    code->setTextFormat(Qt::PlainText);
    code->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont font = kit::lodanTextStyle(card, 34, 700, colors.textPrimary, true).font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 5);
    code->setFont(font);
    column->addWidget(code);
    auto* valid = adminview::mutedText(
        texts.validUntilMinWorksOnce(formatTimeHm(m_code->expiresAt), m_code->ttlMin), 14, card);
    valid->setObjectName(u"venue-station-code-valid"_s);
    column->addWidget(valid);
    column->addWidget(
        adminview::mutedText(phone ? texts.scanTheQrCodeInThe() : texts.enterThisCodeInTheQuarn(), 13, card));
    addContent(card);
    // Shown only after addContent(), since a widget shown without a parent opens as a window of
    // its own.
    card->show();

    m_cancel->hide();
    m_create->hide();
    auto* close = adminview::button(kit::kitCloseText(this), u"venue-station-code-close"_s, u"primary"_s,
        [this] { kit::closeDialog(surface()); });
    // Enter now closes the dialog, as the create button that was the default is hidden.
    close->setDefault(true);
    actionRow()->addWidget(close);
    close->show();
    close->setFocus();
    fitSurface();
}

// Waits until the dialog's run is over and drops its result, so the caller cannot tell from this
// whether a code was made.
QCoro::Task<void> runStationAddDialog(QWidget* context, QString orgId, QString venueId, StationKind kind)
{
    auto* dialog = new VenueStationAddDialog(context, std::move(orgId), std::move(venueId), kind);
    // It closes only as dismissed; a code still being made by then: the stations load again once it
    // is.
    QCoro::Task<bool> run = kit::runSaveDialog(dialog, dialog->formSave(), kit::kDialogConfirmed);
    co_await std::move(run);
}
