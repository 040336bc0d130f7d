/*
 * Collects a visitor's sign-in, checks it and sends it as a visit. Widgets write into m_form and
 * then call refresh(), which works out from m_form and config() what is shown, enabled and marked
 * as wrong. submitEntranceForm checks the form, builds a draft, waits for callQuarnVisitCreate and
 * either reports through m_onDone or puts the reasons into m_form and refreshes. The section list,
 * the rules, the birth date and the section choice come from further coroutines of the same
 * pattern. The form can be destroyed during a wait, so code after one goes through a QPointer and
 * copies made before it.
 */
#include "kiosk/entrance/QuarnEntranceForm.h"

#include "core/async/DetachedTask.h"
#include "core/rpc/ClientEntryId.h"
#include "core/rpc/KioskErrors.h"
#include "kiosk/QuarnPassController.h"
#include "kiosk/entrance/EntranceLoad.h"
#include "kiosk/entrance/EntranceWidgets.h"
#include "kiosk/entrance/KioskFailure.h"
#include "kiosk/entrance/PassNoticeText.h"
#include "kiosk/entrance/QuarnChoiceGroup.h"
#include "kiosk/entrance/QuarnRegulationsPage.h"
#include "kiosk/entrance/QuarnSignaturePad.h"
#include "kiosk/entrance/SignaturePadController.h"
#include "kit/dialogs/DatePick.h"
#include "kit/format/DateTimeFormat.h"
#include "kit/kiosk/IconCache.h"
#include "kit/kiosk/KioskStyles.h"
#include "kit/kiosk/QuarnScale.h"
#include "kit/kiosk/ZelmorCheckRow.h"
#include "kit/kiosk/ZelmorIcon.h"
#include "kit/kiosk/ZelmorNotice.h"
#include "kit/kiosk/ZelmorSelectField.h"
#include "kit/picker/QuarnPickerSheet.h"
#include "kit/theme/ThemeContext.h"
#include "kit/theme/ThemeStyleSheet.h"
#include "kit/venue/KitTextField.h"
#include "l10n/LocalizationScope.h"

#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kSignatureHeight = 200;
// With up to six sections each gets a tile, next to one for no section; seven or more are offered
// through a select field and a picker sheet.
constexpr int kSectionTilesUpTo = 6;

// The form's own paint: the signature box's rounded border, red once save found it empty.
class SignatureBox : public QWidget {
public:
    explicit SignatureBox(QWidget* parent)
        : QWidget(parent)
    {
    }
    void setAlarm(bool alarm)
    {
        m_alarm = alarm;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const kit::ZelmorColors c = kit::zelmorColorsOf(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(m_alarm ? c.danger : c.border, 1.5));
        p.setBrush(c.surface);
        // Inset by half the 1.5 pen width, so the stroke stays inside: on a box 200 wide the
        // line's centre runs from 0.75 to 199.25 and its outer edge from 0 to 200.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 14, 14);
    }

private:
    bool m_alarm = false;
};

// Empties the holder and puts in the new content; null leaves it empty. The holder must come from
// holderIn, as the cast relies on its QVBoxLayout.
void replaceContent(QWidget* holder, QWidget* content)
{
    auto* layout = static_cast<QVBoxLayout*>(holder->layout());
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // The widget is not deleted at once because it may be the one whose callback is
            // running: a tap on a basis tile leads through refresh() and rebuildBasis() to this
            // line. hide() takes it off the screen until the event loop deletes it.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    if (content)
        layout->addWidget(content);
}

QWidget* holderIn(QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return holder;
}

QString basisLabel(const AppLocalizations& texts, const QString& code)
{
    if (code == QStringLiteral("permit"))
        return texts.iHoldAFirearmPermit();
    if (code == QStringLiteral("supervised"))
        return texts.iShootUnderSupervision();
    return texts.iAmAClubMember();
}

} // namespace

QuarnEntranceForm::QuarnEntranceForm(EntranceServices services, EntranceStepActions actions,
    std::optional<QuarnCardLookup> cardLookup, std::optional<QString> sectionId,
    std::function<void(bool)> onDone, QWidget* parent)
    : QWidget(parent)
    , m_services(std::move(services))
    , m_actions(std::move(actions))
    , m_lookup(std::move(cardLookup))
    , m_onDone(std::move(onDone))
    , m_pad(new QuarnSignaturePadController(this))
{
    setObjectName(QStringLiteral("quarn_entrance_form"));
    // Made once for the form and not per submit, since submitEntranceForm can run again after a
    // refusal.
    m_form.clientId = newClientEntryId();
    m_form.chosenSection = sectionId;
    const AppLocalizations& texts = appLocalizationsOf(parent);
    const kit::ZelmorColors c = kit::zelmorColorsOf(parent);
    const qreal s = kit::quarnScaleOf(parent);
    m_column = entranceColumn(this, 720);

    QLabel* title = kit::kioskLabel(
        cardFound() ? texts.hello(cardHolderShortName(*m_lookup)) : texts.signInToTheZorarBook(),
        kit::kioskTextStyle(this, kit::TextRole::headlineMedium).withSize(28 * s).withWeight(800), c.text,
        this);
    title->setObjectName(QStringLiteral("quarn_entrance_form_title"));
    m_column->addWidget(title);
    m_errorHolder = holderIn(this);
    m_column->addWidget(m_errorHolder);

    m_basisHolder = holderIn(this);
    m_column->addWidget(m_basisHolder);
    m_basisError = buildFieldErrorText(texts.fillInThisField(), this);
    m_column->addWidget(m_basisError);

    // Each field writes through the pointer into m_form, a member of the form that owns the field.
    // The order of these calls is also the order that Enter and Tab follow through m_textFields.
    m_first = addTextField(texts.firstName(), QStringLiteral("quarn_entrance_first"),
        entrance_field::firstName, 80, &m_form.firstName);
    m_last = addTextField(texts.lastName(), QStringLiteral("quarn_entrance_last"), entrance_field::lastName,
        80, &m_form.lastName);
    m_permitNumber
        = addTextField(texts.firearmsPermitNumber(), QStringLiteral("quarn_entrance_permit_number"),
            entrance_field::permitNumber, 40, &m_form.permitNumber);
    m_permitIssuer
        = addTextField(texts.authorityThatIssuedThePermit(), QStringLiteral("quarn_entrance_permit_issuer"),
            entrance_field::permitIssuer, 120, &m_form.permitIssuer);
    m_permitIssuer->lineEdit()->setPlaceholderText(texts.eGVoivodeshipPoliceCommanderIn());
    m_address = addTextField(texts.address(), QStringLiteral("quarn_entrance_address"),
        entrance_field::address, 200, &m_form.address);
    m_address->lineEdit()->setPlaceholderText(texts.fullAddressStreetNumberPostcodeCity());
    m_phone = addTextField(
        texts.phone2(), QStringLiteral("quarn_entrance_phone"), entrance_field::phone, 30, &m_form.phone);
    m_phone->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);

    m_birth = new kit::ZelmorSelectField(
        texts.dateOfBirth(), QString(),
        [this] { runDetached(pickBirthDate(), QStringLiteral("quarn_entrance.birth")); }, this);
    m_birth->setObjectName(QStringLiteral("quarn_entrance_birth"));
    m_column->addWidget(m_birth);
    m_birthError = buildFieldErrorText(texts.fillInThisField(), this);
    m_column->addWidget(m_birthError);

    m_sectionsHolder = holderIn(this);
    m_column->addWidget(m_sectionsHolder);

    m_consent = new kit::ZelmorCheckRow(
        texts.iDeclareThatIKnowThe(), false,
        [this](bool value) {
            restartIdle();
            m_form.consent = value;
            refresh();
        },
        this);
    m_consent->setObjectName(QStringLiteral("quarn_entrance_consent"));
    m_column->addWidget(m_consent);
    m_readRules = new QPushButton(texts.readTheRules(), this);
    m_readRules->setObjectName(QStringLiteral("quarn_entrance_read_regs"));
    m_readRules->setProperty(kit::kKindProperty, QStringLiteral("flat"));
    m_readRules->setAutoDefault(false);
    m_readRules->setIcon(
        QIcon(QPixmap::fromImage(kit::renderIcon(kit::LodanIconName::fileText, 20, c.accentText))));
    m_readRules->setIconSize(QSize(20, 20));
    connect(m_readRules, &QPushButton::clicked, this,
        [this] { runDetached(openRegulations(), QStringLiteral("quarn_entrance.regulations")); });
    m_column->addWidget(m_readRules, 0, Qt::AlignLeft);
    m_consentError = buildFieldErrorText(texts.acceptingTheRulesIsRequired(), this);
    m_column->addWidget(m_consentError);

    m_signatureBlock = new QWidget(this);
    auto* signature = new QVBoxLayout(m_signatureBlock);
    signature->setContentsMargins(0, 0, 0, 0);
    signature->setSpacing(8);
    signature->addWidget(kit::kioskLabel(texts.signature(),
        kit::kioskTextStyle(this, kit::TextRole::titleSmall).withSize(14).withWeight(700), c.textSecondary,
        m_signatureBlock));
    auto* box = new SignatureBox(m_signatureBlock);
    box->setFixedHeight(int(kSignatureHeight * s));
    m_signatureBox = box;
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(2, 2, 2, 2);
    m_signatureHint = kit::kioskLabel(texts.signHereWithYourFinger(),
        kit::kioskTextStyle(this, kit::TextRole::bodyLarge).withSize(16), c.textSecondary, box);
    m_signatureHint->setAlignment(Qt::AlignCenter);
    m_signatureHint->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_signature = new QuarnSignaturePad(m_pad, box);
    // The hint lies under the pad; the pad takes the whole box.
    auto* stack = new QGridLayout;
    // Both widgets share one grid cell. Siblings are stacked in the order they were created, so
    // the pad must be made after the hint to lie above it.
    stack->addWidget(m_signatureHint, 0, 0);
    stack->addWidget(m_signature, 0, 0);
    boxLayout->addLayout(stack);
    signature->addWidget(box);
    m_clearSignature = new QPushButton(texts.clear(), m_signatureBlock);
    m_clearSignature->setObjectName(QStringLiteral("quarn_entrance_signature_clear"));
    m_clearSignature->setProperty(kit::kKindProperty, QStringLiteral("flat"));
    m_clearSignature->setAutoDefault(false);
    m_clearSignature->setIcon(QIcon(
        QPixmap::fromImage(kit::renderIcon(kit::LodanIconName::arrowCounterClockwise, 18, c.accentText))));
    m_clearSignature->setIconSize(QSize(18, 18));
    connect(m_clearSignature, &QPushButton::clicked, this, [this] { clearSignaturePad(*m_pad); });
    signature->addWidget(m_clearSignature, 0, Qt::AlignLeft);
    m_signatureError = buildFieldErrorText(texts.aSignatureIsRequired(), m_signatureBlock);
    m_signatureError->setObjectName(QStringLiteral("quarn_entrance_signature_error"));
    QSizePolicy keepsItsLine = m_signatureError->sizePolicy();
    keepsItsLine.setRetainSizeWhenHidden(true);
    m_signatureError->setSizePolicy(keepsItsLine);
    signature->addWidget(m_signatureError);
    m_column->addWidget(m_signatureBlock);
    // The hint, the clear button and the missing-signature mark depend on whether the pad is
    // empty, so each change it signals is followed by a refresh.
    connect(m_pad, &QuarnSignaturePadController::changed, this, [this] {
        restartIdle();
        refresh();
    });

    m_save = entranceButton(texts.signMeIn(), QStringLiteral("quarn_entrance_save"), true, int(64 * s), this);
    connect(m_save, &QPushButton::clicked, this,
        [this] { runDetached(submitEntranceForm(), QStringLiteral("quarn_entrance.submit")); });
    m_column->addWidget(m_save);
    m_back = entranceBackButton(texts.backPart(), s, m_actions.back, this);
    m_column->addWidget(m_back);

    // The first refresh sets visibility and texts before the section list is there. With a card
    // the list is not loaded here; submitEntranceForm loads it when a refusal asks for it.
    refresh();
    if (!cardFound())
        runDetached(loadEntranceSections(), QStringLiteral("quarn_entrance.sections"));
}

kit::KitTextField* QuarnEntranceForm::addTextField(const QString& label, const QString& key,
    const QString& serverKey, int maxLength, QString* value, const QList<QWidget*>&)
{
    kit::KitTextFieldOptions options;
    options.key = key;
    if (serverKey == entrance_field::firstName || serverKey == entrance_field::lastName)
        options.capitalization = kit::KitTextCapitalization::words;
    if (serverKey == entrance_field::lastName)
        options.inputFormatters = { kit::lastNameInputFormatter() };
    if (serverKey == entrance_field::address)
        options.capitalization = kit::KitTextCapitalization::sentences;
    if (serverKey == entrance_field::phone)
        options.keyboard = kit::KitKeyboardKind::phone;
    kit::KitTextField* field = nullptr;
    options.onChanged = [this, serverKey, value](const QString& text) {
        *value = text;
        restartIdle();
        // Read before onEntranceFieldEdited, which gets m_form and can change its errors. Both
        // name fields also answer to the shared name key: an error stored there makes typing in
        // either of them refresh the form. Before the first attempt, and with no error on the
        // field, a keystroke is just stored.
        const bool hadError = m_form.fieldErrors.contains(serverKey)
            || ((serverKey == entrance_field::firstName || serverKey == entrance_field::lastName)
                && m_form.fieldErrors.contains(entrance_field::name));
        onEntranceFieldEdited(m_form, serverKey);
        // Errors follow the typing, the field itself is not touched.
        if (hadError || m_form.attempted)
            refresh();
    };
    field = kit::buildKitTextField(label, maxLength, options, this);
    kit::styleKioskLineEdit(field->lineEdit(), 20 * kit::quarnScaleOf(this));
    options.onSubmitted = {};
    connect(field->lineEdit(), &QLineEdit::returnPressed, this, [this, field] { submitFromField(field); });
    m_textFields.append(field);
    m_column->addWidget(field);
    return field;
}

QuarnEntranceConfig QuarnEntranceForm::config() const
{
    // Taken from the present pass on each call and not kept, so a refreshed pass changes the
    // requirements at the next refresh().
    return entranceConfigOf(m_services.presentPass());
}

void QuarnEntranceForm::restartIdle()
{
    if (m_actions.restartIdle)
        m_actions.restartIdle();
}

void QuarnEntranceForm::rebuildError()
{
    // Returns when the same error, or none, is already shown. Otherwise each refresh, such as one
    // after a keystroke, would build the notice again and scroll up to it. submitEntranceForm
    // clears the error and refreshes before it sends, so a repeated failure with the same text
    // still gets a new notice and is scrolled to.
    if (m_form.error == m_shownError && (m_errorHolder->layout()->count() > 0) == m_form.error.has_value())
        return;
    m_shownError = m_form.error;
    QWidget* notice = nullptr;
    if (m_form.error) {
        notice = new kit::ZelmorNotice(kit::LodanBannerStyle::warning, *m_form.error, {}, m_errorHolder);
        notice->setObjectName(QStringLiteral("quarn_entrance_error"));
    }
    replaceContent(m_errorHolder, notice);
    // The notice stands at the top of the form, the save button at its end: the visitor who pressed
    // it is brought up to the reason, once the notice has its place.
    if (!notice)
        return;
    QScrollArea* scroll = nullptr;
    // Climbs from the holder to the nearest scroll area; without one the notice is shown and
    // nothing scrolls.
    for (QWidget* up = m_errorHolder->parentWidget(); up && !scroll; up = up->parentWidget())
        scroll = qobject_cast<QScrollArea*>(up);
    if (scroll) {
        const QPointer<QWidget> shown = notice;
        // The delayed call has two guards: as context, scroll cancels it when the scroll area is
        // gone, and shown is null when the notice was deleted before it ran.
        QTimer::singleShot(0, scroll, [scroll, shown] {
            if (shown)
                scroll->ensureWidgetVisible(shown, 0, 24);
        });
    }
}

void QuarnEntranceForm::rebuildBasis()
{
    // The count matters on the first call: nothing is built yet, even if the two bases are equal.
    if (m_basisHolder->layout()->count() > 0 && m_shownBasis == m_form.basis)
        return;
    m_shownBasis = m_form.basis;
    const AppLocalizations& texts = appLocalizationsOf(this);
    QList<QuarnChoiceOption> options;
    for (const QString& code : config().bases)
        options.append({ QStringLiteral("quarn_entrance_basis_") + code, basisLabel(texts, code),
            m_form.basis == code, code });
    replaceContent(m_basisHolder,
        new QuarnChoiceGroup(
            texts.onWhatBasisAreYouShooting(), options,
            [this](const std::optional<QString>& value) {
                restartIdle();
                m_form.basis = value;
                refresh();
            },
            m_basisHolder));
}

void QuarnEntranceForm::rebuildSections()
{
    // A visitor without a card sees the sections once there are any; a card holder also needs
    // showSections. Three loaded sections with a card and showSections false give a hidden holder.
    const bool shown = !m_form.sections.isEmpty() && (!cardFound() || m_form.showSections);
    // Skips the work when choice, list and visibility are as last built. m_sectionsShownOnce
    // forces the first pass, when these can already be equal. isVisibleTo is used because
    // isVisible would be false while the form itself is not on screen.
    if (m_sectionsShownOnce && m_shownSection == m_form.chosenSection && m_shownSections == m_form.sections
        && m_sectionsHolder->isVisibleTo(this) == shown)
        return;
    m_sectionsShownOnce = true;
    m_shownSection = m_form.chosenSection;
    m_shownSections = m_form.sections;
    m_sectionsHolder->setVisible(shown);
    if (!shown) {
        replaceContent(m_sectionsHolder, nullptr);
        return;
    }
    const AppLocalizations& texts = appLocalizationsOf(this);
    if (m_form.sections.size() <= kSectionTilesUpTo) {
        // The tile for no section carries nullopt and is selected when nothing is chosen, so the
        // callback can store its value as it is.
        QList<QuarnChoiceOption> options { { QStringLiteral("quarn_entrance_section_opt_none"),
            texts.noSection(), !m_form.chosenSection, std::nullopt } };
        for (const QuarnSection& section : m_form.sections)
            options.append({ QStringLiteral("quarn_entrance_section_opt_") + section.id, section.name,
                m_form.chosenSection == section.id, section.id });
        replaceContent(m_sectionsHolder,
            new QuarnChoiceGroup(
                texts.section(), options,
                [this](const std::optional<QString>& value) {
                    restartIdle();
                    m_form.chosenSection = value;
                    refresh();
                },
                m_sectionsHolder));
        return;
    }
    QString chosenName = texts.noSection();
    for (const QuarnSection& section : m_form.sections)
        if (m_form.chosenSection == section.id)
            chosenName = section.name;
    auto* select = new kit::ZelmorSelectField(
        texts.section(), chosenName,
        [this] { runDetached(pickEntranceSection(), QStringLiteral("quarn_entrance.section")); },
        m_sectionsHolder);
    select->setObjectName(QStringLiteral("quarn_entrance_section"));
    replaceContent(m_sectionsHolder, select);
}

// Brings the widgets in line with m_form, the pass's config and the pad. Callers change the state
// first and then call this; it runs often, so the three rebuild methods return early when the
// state they compare has not changed.
void QuarnEntranceForm::refresh()
{
    const AppLocalizations& texts = appLocalizationsOf(this);
    const QuarnEntranceConfig cfg = config();
    const bool found = cardFound();
    const bool permit = permitFieldsApply(m_form, cfg);
    const QString required = texts.fillInThisField();
    rebuildError();
    rebuildBasis();
    // Missing entries are marked from the first attempt to save onwards, so an untouched form
    // opens without errors.
    m_basisError->setVisible(m_form.attempted && !m_form.basis);

    m_first->setVisible(!found);
    m_last->setVisible(!found);
    m_first->setErrorText(entranceFieldError(
        m_form, isFieldBlank(m_form.firstName), entrance_field::firstName, entrance_field::name, required));
    m_last->setErrorText(entranceFieldError(
        m_form, isFieldBlank(m_form.lastName), entrance_field::lastName, entrance_field::name, required));
    m_permitNumber->setVisible(permit);
    m_permitIssuer->setVisible(permit);
    m_permitNumber->setErrorText(entranceFieldError(
        m_form, permitNumberTooShort(m_form), entrance_field::permitNumber, std::nullopt, required));
    m_permitIssuer->setErrorText(entranceFieldError(
        m_form, permitIssuerTooShort(m_form), entrance_field::permitIssuer, std::nullopt, required));
    // Needs a chosen basis for which the permit fields do not apply, and a config that asks for an
    // address. Before a basis is picked the field is hidden even if the config requires it.
    const bool address = !permit && m_form.basis && entranceConfigRequires(cfg, QStringLiteral("address"));
    m_address->setVisible(address);
    m_address->setErrorText(entranceFieldError(
        m_form, isFieldBlank(m_form.address), entrance_field::address, std::nullopt, required));
    const bool phone = entranceConfigRequires(cfg, QStringLiteral("phone"));
    m_phone->setVisible(phone);
    m_phone->setErrorText(entranceFieldError(
        m_form, isFieldBlank(m_form.phone), entrance_field::phone, std::nullopt, required));
    const bool birth = entranceConfigRequires(cfg, QStringLiteral("birth_date"));
    m_birth->setVisible(birth);
    const LocalizationScope* scope = LocalizationScope::find(this);
    const QLocale locale = scope ? scope->locale() : QLocale();
    m_birth->setValueText(m_form.birthDate ? formatIdentityDate(locale, *m_form.birthDate) : QString());
    m_birthError->setVisible(birth && m_form.attempted && !m_form.birthDate);

    rebuildSections();
    m_consent->setValue(m_form.consent);
    m_consentError->setVisible(m_form.attempted && !m_form.consent);

    const bool signature = entranceConfigRequires(cfg, QStringLiteral("signature"));
    m_signatureBlock->setVisible(signature);
    const bool empty = isSignaturePadEmpty(*m_pad);
    // The constructor stores a SignatureBox in this pointer, which the static_cast relies on
    // without a check.
    static_cast<SignatureBox*>(m_signatureBox)->setAlarm(m_form.attempted && empty);
    m_signatureHint->setVisible(empty);
    m_clearSignature->setEnabled(!empty);
    m_signature->setDrawingEnabled(!m_form.busy);
    std::optional<QString> signatureError;
    // An error kept for the signature comes first; the text for a missing one is used after an
    // attempt with an empty pad.
    if (const auto it = m_form.fieldErrors.constFind(entrance_field::signature);
        it != m_form.fieldErrors.constEnd())
        signatureError = *it;
    else if (m_form.attempted && empty)
        signatureError = texts.aSignatureIsRequired();
    // Hidden, it keeps its line: the pad must not move under the finger when the error goes.
    m_signatureError->setText(signatureError.value_or(texts.aSignatureIsRequired()));
    m_signatureError->setVisible(signatureError.has_value());

    m_save->setEnabled(!m_form.busy);
    m_back->setEnabled(!m_form.busy);
    // Comes last, as the rebuilds above may have made new tiles or a new select field.
    fixTabOrder();
}

void QuarnEntranceForm::fixTabOrder()
{
    // Tab follows the order on screen, also through the parts that were built again.
    QList<QWidget*> order;
    for (QWidget* tile : m_basisHolder->findChildren<QuarnChoiceTile*>())
        order << tile;
    for (kit::KitTextField* field : m_textFields)
        order << field->lineEdit();
    order << m_birth;
    for (QWidget* w : m_sectionsHolder->findChildren<QWidget*>())
        if (w->focusPolicy() & Qt::TabFocus)
            order << w;
    order << m_consent << m_readRules << m_clearSignature << m_save << m_back;
    // Qt links the tab order in pairs: for A, B, C the calls are A to B and then B to C, so each
    // widget's predecessor already has its place.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void QuarnEntranceForm::submitFromField(kit::KitTextField* field)
{
    // Enter moves on to the next shown field; on the last one it saves when everything is there.
    const qsizetype at = m_textFields.indexOf(field);
    // Hidden fields are passed over: with the permit fields hidden and the address shown, Enter in
    // the last name goes to the address.
    for (qsizetype i = at + 1; i < m_textFields.size(); ++i) {
        if (m_textFields[i]->isVisibleTo(this)) {
            m_textFields[i]->lineEdit()->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    // An incomplete form stays as it is here: nothing is sent, and attempted is not set, so no
    // errors appear as they do after a press on the save button.
    if (canSubmitEntranceForm(m_form, config(), cardFound(), isSignaturePadEmpty(*m_pad)))
        runDetached(submitEntranceForm(), QStringLiteral("quarn_entrance.submit"));
}

QCoro::Task<void> QuarnEntranceForm::submitEntranceForm()
{
    if (m_form.busy)
        co_return;
    // Set before the check, so that the refresh for an incomplete form marks what is missing.
    m_form.attempted = true;
    const QuarnEntranceConfig cfg = config();
    if (!canSubmitEntranceForm(m_form, cfg, cardFound(), isSignaturePadEmpty(*m_pad))) {
        refresh();
        co_return;
    }
    const std::optional<QuarnPass> pass = m_services.presentPass();
    if (!pass) {
        refresh();
        co_return;
    }
    m_form.busy = true;
    // Errors of the last answer are removed before the new call, and the refresh disables save and
    // back while it runs.
    m_form.error.reset();
    m_form.fieldErrors.clear();
    refresh();
    const EntranceStepActions actions = m_actions;
    const EntranceServices services = m_services;
    if (actions.setBusy)
        actions.setBusy(true);
    // Built before the wait because it reads m_form and the pad, which are gone if the form is
    // destroyed meanwhile.
    const QuarnVisitDraft draft = currentDraft(cfg);
    QPointer<QuarnEntranceForm> self(this);
    // Held by its own pointer across the waits below, not by a reference into its scope.
    const std::shared_ptr<const AppLocalizations> textsHeld = sharedAppLocalizationsOf(this);
    const AppLocalizations& texts = *textsHeld;
    bool created = false;
    std::exception_ptr error;
    try {
        co_await callQuarnVisitCreate(services.kiosk, *pass, draft);
        created = true;
    } catch (...) {
        // Kept for after the handler, since the paths below await and a catch block may not.
        error = std::current_exception();
    }
    const KioskFailure failure = classifyKioskFailure(error);
    // A refusal with already_present counts as an end and not as an error: m_onDone gets true for
    // it and false for a created visit.
    const bool alreadyPresent = failure.kind == KioskFailure::Kind::refused
        && failure.codeKind() == QStringLiteral("already_present");
    // The three endings leave m_form.busy set, so save stays disabled on a form that is finished.
    if (created || alreadyPresent || failure.kind == KioskFailure::Kind::passRefused) {
        if (actions.setBusy)
            actions.setBusy(false);
        if (failure.kind == KioskFailure::Kind::passRefused) {
            if (services.pass)
                co_await services.pass->onPassRejected(*failure.reason);
        } else if (self && self->m_onDone) {
            self->m_onDone(alreadyPresent);
        }
        co_return;
    }
    if (failure.kind == KioskFailure::Kind::other) {
        if (actions.setBusy)
            actions.setBusy(false);
        if (self) {
            self->m_form.busy = false;
            self->refresh();
        }
        // The form and the flow are released first, as nothing below the throw runs; the error
        // then goes to the task that runs this one.
        std::rethrow_exception(error);
    }
    if (failure.kind == KioskFailure::Kind::refused && self) {
        // handleEntranceRejection can change m_form itself; the returned effect names the steps
        // that need the pad, the pass or a load, which are taken here.
        const EntranceRejectionEffect effect = handleEntranceRejection(self->m_form, failure.code, texts);
        if (effect.clearSignature)
            clearSignaturePad(*self->m_pad);
        if (effect.refreshPassAndReloadRegulations) {
            // The pass comes before the rules, so their load starts after the refresh has ended.
            // The form is checked again because refreshPass is a wait too.
            if (services.pass)
                co_await services.pass->refreshPass();
            // Not awaited, so the form is released without waiting for the rules; the section list
            // below is awaited, which keeps the form busy until that load has ended.
            if (self)
                runDetached(self->loadEntranceRegulations(), QStringLiteral("quarn_entrance.regulations"));
        }
        if (effect.reloadSections && self)
            co_await self->loadEntranceSections();
    } else if (self) {
        self->m_form.error = kioskFailureText(texts, failure);
    }
    // Runs also when the form is gone, so the setBusy(true) from the start is taken back on this
    // path as on the others.
    if (actions.setBusy)
        actions.setBusy(false);
    if (!self)
        co_return;
    self->m_form.busy = false;
    self->refresh();
}

QuarnVisitDraft QuarnEntranceForm::currentDraft(const QuarnEntranceConfig& cfg) const
{
    // Stays unset for an empty pad, so the draft gets no signature rather than a blank one.
    std::optional<VenueSignature> signature;
    if (!isSignaturePadEmpty(*m_pad))
        signature = exportSignaturePad(*m_pad);
    return buildVisitDraft(m_form, cfg, m_lookup, signature);
}

QCoro::Task<void> QuarnEntranceForm::loadEntranceSections()
{
    QPointer<QuarnEntranceForm> self(this);
    const EntranceLoad<QList<QuarnSection>> load
        = co_await runEntranceLoad<QList<QuarnSection>>(m_services, sectionsCall());
    if (!self)
        co_return;
    // There are three outcomes: a list replaces the old one, a failure empties it, and a load with
    // neither leaves it. A chosen section that is missing from the new list is dropped: with a
    // chosen and just b and c loaded, the choice becomes none.
    if (load.value) {
        self->m_form.sections = *load.value;
        const std::optional<QString> chosen = self->m_form.chosenSection;
        if (chosen && std::none_of(load.value->begin(), load.value->end(), [&](const QuarnSection& s) {
                return s.id == *chosen;
            }))
            self->m_form.chosenSection.reset();
    } else if (load.failed) {
        // Without the list the visitor goes on without a section choice; the chosen one is kept.
        self->m_form.sections.clear();
    }
    self->refresh();
}

QCoro::Task<void> QuarnEntranceForm::loadEntranceRegulations()
{
    QPointer<QuarnEntranceForm> self(this);
    // Failures leave the form's rules as they were.
    const EntranceLoad<QuarnRegulations> load
        = co_await runEntranceLoad<QuarnRegulations>(m_services, regulationsCall());
    // No refresh follows, as refresh() draws nothing from the rules; openRegulations hands them to
    // the page.
    if (self && load.value)
        self->m_form.regulations = *load.value;
}

QCoro::Task<void> QuarnEntranceForm::openRegulations()
{
    restartIdle();
    QPointer<QuarnEntranceForm> self(this);
    const EntranceStepActions actions = m_actions;
    // A named callback: a lambda made inside a co_await operand is destroyed twice by GCC 12.
    std::function<void(const QuarnRegulations&)> onLoaded = [self](const QuarnRegulations& loaded) {
        if (self)
            self->m_form.regulations = loaded;
    };
    co_await openRegulationsPage(this, m_services, m_form.regulations, std::move(onLoaded));
    if (actions.restartIdle)
        actions.restartIdle();
}

QCoro::Task<void> QuarnEntranceForm::pickBirthDate()
{
    const QDateTime last = QDateTime::currentDateTime();
    // Without a date so far the picker opens on 1 January thirty years back; in 2030 that is 1
    // January 2000.
    const QDate initialDay = m_form.birthDate.value_or(QDate(last.date().year() - 30, 1, 1));
    const QDateTime initial(initialDay, QTime(0, 0));
    const QDateTime first(QDate(1900, 1, 1), QTime(0, 0));
    QPointer<QuarnEntranceForm> self(this);
    const EntranceStepActions actions = m_actions;
    // The last moment passed in is now, so the range holds no future day. No value means nothing
    // was picked, and the old date stays.
    const std::optional<QDateTime> picked = co_await kit::pickKioskDate(this, first, initial, last);
    if (actions.restartIdle)
        actions.restartIdle();
    if (picked && self) {
        self->m_form.birthDate = picked->date();
        self->refresh();
    }
}

QList<kit::PickerItem> QuarnEntranceForm::sectionPickerItems() const
{
    // The entry for no section has an empty id, and pickEntranceSection relies on that when it
    // reads the answer.
    QList<kit::PickerItem> items { { QString(), appLocalizationsOf(this).noSection() } };
    for (const QuarnSection& section : m_form.sections)
        items.append({ section.id, section.name });
    return items;
}

QCoro::Task<void> QuarnEntranceForm::pickEntranceSection()
{
    // Everything the sheet gets is made before the await (see KioskFailure.h on GCC 12).
    const QList<kit::PickerItem> items = sectionPickerItems();
    const QString current = m_form.chosenSection.value_or(QString());
    const QString title = appLocalizationsOf(this).section();
    QPointer<QuarnEntranceForm> self(this);
    const EntranceStepActions actions = m_actions;
    const std::optional<QString> picked = co_await kit::showQuarnPickerSheet(this, items, current, title);
    if (actions.restartIdle)
        actions.restartIdle();
    if (!picked || !self)
        co_return;
    // An empty id is the entry for no section and clears the choice; a sheet left without a pick
    // gave no value and ended the method above.
    if (picked->isEmpty())
        self->m_form.chosenSection.reset();
    else
        self->m_form.chosenSection = *picked;
    self->refresh();
}
