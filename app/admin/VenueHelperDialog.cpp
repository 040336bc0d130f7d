#include "admin/VenueHelperDialog.h"

#include "admin/AdminViewParts.h"
#include "admin/StaffCalls.h"
#include "core/async/DetachedTask.h"
#include "core/scope/AppScope.h"
#include "kit/dialogs/KitStandardTexts.h"
#include "kit/dialogs/ModalRun.h"
#include "kit/venue/KitTextField.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanDateField.h"
#include "kit/venue/LodanFlowLayout.h"
#include "kit/venue/LodanSwitchRow.h"
#include "l10n/LocalizationScope.h"
#include "l10n/VenueErrorText.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int kContentWidth = 420;
constexpr int kFirstNameMax = 60;
constexpr int kLastNameMax = 80;
constexpr int kDateFieldWidth = 200;

QVBoxLayout* slotIn(QVBoxLayout* column, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* slot = new QVBoxLayout(holder);
    slot->setContentsMargins(0, 0, 0, 0);
    slot->setSpacing(8);
    column->addWidget(holder);
    return slot;
}

} // namespace

VenueHelperDialog::VenueHelperDialog(
    QWidget* context, QString orgId, std::optional<VenueHelper> helper, QDateTime now)
    : AdminSaveDialog(context,
        helper ? venueLocalizationsOf(context).editPerson() : appLocalizationsOf(context).addAPerson(),
        QString(), kContentWidth)
    , m_orgId(std::move(orgId))
    , m_helper(std::move(helper))
    , m_validFrom(m_helper && m_helper->validFrom ? *m_helper->validFrom : now)
    , m_validTo(m_helper ? m_helper->validTo : std::nullopt)
    , m_active(m_helper ? m_helper->active : true)
{
    setObjectName(u"venue-helper-dialog"_s);
    messageLabel()->hide();
    const VenueLocalizations& texts = venueLocalizationsOf(context);
    const AppLocalizations& appTexts = appLocalizationsOf(context);
    auto* content = new QWidget;
    content->setMinimumWidth(kContentWidth);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    kit::KitTextFieldOptions first;
    first.key = u"venue-helper-first"_s;
    first.capitalization = kit::KitTextCapitalization::words;
    first.autofocus = true;
    m_first = kit::buildKitTextField(appTexts.firstName(), kFirstNameMax, first, content);
    m_first->setText(m_helper ? m_helper->firstName : QString());
    column->addWidget(m_first);
    kit::KitTextFieldOptions last;
    last.key = u"venue-helper-last"_s;
    last.capitalization = kit::KitTextCapitalization::characters;
    last.inputFormatters = { kit::lastNameInputFormatter() };
    last.onSubmitted
        = [this](const QString&) { runDetached(saveVenueHelper(), u"venue_staff.helper_save"_s); };
    m_last = kit::buildKitTextField(appTexts.lastName(), kLastNameMax, last, content);
    m_last->setText(m_helper ? m_helper->lastName : QString());
    column->addWidget(m_last);
    m_datesSlot = slotIn(column, content);

    m_activeRow = new kit::LodanSwitchRow(
        texts.active(), std::nullopt, m_active,
        [this](bool value) {
            if (isBusy())
                return;
            m_active = value;
            m_activeRow->setValue(value);
        },
        content);
    m_activeRow->setObjectName(u"venue-helper-active"_s);
    column->addWidget(m_activeRow);
    m_errorSlot = slotIn(column, content);
    addContent(content);

    m_cancel = adminview::button(
        kit::kitCancelText(context), u"venue-helper-cancel"_s, u"flat"_s, [this] { cancelOrEndWait(); });
    actionRow()->addWidget(m_cancel);
    m_save = adminview::button(texts.save(), u"venue-helper-save"_s, u"primary"_s,
        [this] { runDetached(saveVenueHelper(), u"venue_staff.helper_save"_s); });
    m_save->setDefault(true);
    actionRow()->addWidget(m_save);
    rebuildDates();
    rebuildError();
}

VenueHelperDialog::~VenueHelperDialog()
{
    *m_alive = false;
}

void VenueHelperDialog::rebuildDates()
{
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    adminview::clearLayout(m_datesSlot);
    QWidget* holder = m_datesSlot->parentWidget();
    auto* dates = new QWidget(holder);
    auto* flow = new kit::LodanFlowLayout(12, 8, dates);
    auto* from = new kit::LodanDateField({ .label = texts.authorisedFrom(),
                                             .value = m_validFrom,
                                             .onChanged =
                                                 [this](const QDateTime& day) {
                                                     if (isBusy())
                                                         return;
                                                     m_validFrom = day;
                                                     rebuildDates();
                                                 },
                                             .firstDate = std::nullopt,
                                             .lastDate = std::nullopt,
                                             .accessibleLabel = std::nullopt,
                                             .compact = false,
                                             .height = std::nullopt },
        dates);
    from->setObjectName(u"venue-helper-from"_s);
    from->setMinimumWidth(kDateFieldWidth);
    flow->addWidget(from);
    auto* to = new kit::LodanDateField({ .label = texts.authorisedTo(),
                                           .value = m_validTo,
                                           .onChanged =
                                               [this](const QDateTime& day) {
                                                   if (isBusy())
                                                       return;
                                                   m_validTo = day;
                                                   rebuildDates();
                                               },
                                           .firstDate = m_validFrom,
                                           .lastDate = std::nullopt,
                                           .accessibleLabel = std::nullopt,
                                           .compact = false,
                                           .height = std::nullopt },
        dates);
    to->setObjectName(u"venue-helper-to"_s);
    to->setMinimumWidth(kDateFieldWidth);
    flow->addWidget(to);
    m_datesSlot->addWidget(dates);
    dates->show();
    if (m_validTo) {
        QPushButton* noEnd = adminview::button(
            texts.noEndDate(), u"venue-helper-no-end"_s, u"flat"_s,
            [this] {
                if (isBusy())
                    return;
                m_validTo.reset();
                rebuildDates();
            },
            holder);
        m_datesSlot->addWidget(noEnd, 0, Qt::AlignLeading);
        noEnd->show();
    }
    surface()->layout()->activate();
    placeSurface();
}

void VenueHelperDialog::rebuildError()
{
    adminview::showErrorIn(m_errorSlot, m_error, u"venue-helper-error"_s);
    surface()->layout()->activate();
    placeSurface();
}

void VenueHelperDialog::busyChanged()
{
    m_save->setEnabled(!isBusy());
}

QCoro::Task<void> VenueHelperDialog::saveVenueHelper()
{
    if (isBusy() || waitForPendingCreate())
        co_return;
    const VenueHelperInput input { .id = m_helper ? std::optional<QString>(m_helper->id) : std::nullopt,
        .firstName = m_first->text(),
        .lastName = m_last->text(),
        .validFrom = m_validFrom,
        .validTo = m_validTo,
        .active = m_active };
    if (const std::optional<HelperInputProblem> problem = helperInputProblem(input)) {
        m_error = *problem == HelperInputProblem::names ? appLocalizationsOf(this).enterTheFirstAndLastName()
                                                        : venueLocalizationsOf(this).theEndDateIsBeforeThe();
        rebuildError();
        co_return;
    }
    AppScope& scope = AppScope::of(this);
    std::weak_ptr<bool> alive = m_alive;
    // Kept by this step: the answer is told even when the dialog has gone by then.
    const std::shared_ptr<SaveWait> wait = m_wait;
    const quint64 ticket = wait->begin(!m_helper);
    busyChanged();
    m_error.reset();
    rebuildError();
    std::optional<QString> failure;
    try {
        co_await saveHelperCall(scope, m_orgId, input);
    } catch (...) {
        // Whatever failed, the wait gets its answer.
        failure = alive.lock() ? readVenueErrorText(this, std::current_exception()) : QString();
    }
    const bool counts = wait->answer(ticket, !failure);
    if (!alive.lock() || !counts)
        co_return;
    busyChanged();
    if (!failure) {
        done(kit::kDialogConfirmed);
        co_return;
    }
    m_error = failure;
    rebuildError();
}

QCoro::Task<bool> runVenueHelperDialog(QWidget* context, QString orgId, std::optional<VenueHelper> helper)
{
    auto* dialog = new VenueHelperDialog(context, std::move(orgId), std::move(helper));
    const std::shared_ptr<SaveWait> wait = dialog->saveWait();
    const int result = co_await kit::runModalDialog(dialog);
    if (result == kit::kDialogConfirmed)
        co_return true;
    QCoro::Task<bool> late = savedAfterClose(wait);
    const bool saved = co_await std::move(late);
    co_return saved;
}
