/*
 * Makes a booking from a time and lanes already picked, either saving it at once or handing the
 * entries on as a prefill for the full form. The free functions turn the request and the typed
 * fields into a default kind, a payload or a prefill. Within the dialog m_fields is the shared
 * state: the inputs write to it, while refresh, the save and the prefill read from it. Both ways
 * out set m_result before calling accept, because showQuickBookingDialog copies it when the
 * accepted signal arrives. A cancelled dialog leaves the result as it was built.
 */
#include "schedule/QuickBooking.h"

#include "kit/dialogs/ModalRun.h"
#include "kit/format/DateTimeFormat.h"
#include "kit/forms/FormSave.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/KitTextField.h"
#include "kit/venue/LodanFlowLayout.h"
#include "kit/venue/LodanSelect.h"
#include "kit/widgets/DiscardWidget.h"
#include "l10n/LocalizationScope.h"
#include "schedule/ScheduleDates.h"
#include "schedule/ScheduleKindChip.h"
#include "schedule/ScheduleLabels.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

// Only the first lane of the request counts. If it is of kind "a" and the active kinds are X for
// "b" and then Y for any lane, Y is chosen. When no active kind suits the lane the first active
// one is taken, and with no active kind the result is empty, which quickSaveBooking refuses.
QString defaultQuickBookingKind(const ScheduleDay& day, const NewBookingRequest& request)
{
    std::optional<QString> laneKind;
    if (!request.laneIds.isEmpty()) {
        for (const ScheduleLane& lane : day.lanes) {
            if (lane.id == request.laneIds.first())
                laneKind = lane.kind;
        }
    }
    const ScheduleBookingKind* first = nullptr;
    for (const ScheduleBookingKind& kind : day.kinds) {
        if (!kind.active)
            continue;
        if (!first)
            first = &kind;
        // An empty laneKinds list suits any lane. With no lanes asked for, or a first lane the day
        // does not hold, laneKind is unset and the first active kind is taken.
        if (kind.laneKinds.isEmpty() || !laneKind || kind.laneKinds.contains(*laneKind))
            return kind.id;
    }
    return first ? first->id : QString();
}

// Accepts whole numbers from 1 to 99 with spaces around them: " 12 " gives 12, while "", "2a", "0"
// and "100" give nothing.
std::optional<qint64> quickBookingPersons(const QString& text)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok || n < 1 || n > 99)
        return std::nullopt;
    return n;
}

// The caller must have checked persons already. The start comes from the request, as the dialog
// cannot change it, and guest_name is left out altogether when the trimmed name is empty.
QJsonObject quickBookingPayload(
    const NewBookingRequest& request, const QuickBookingFields& fields, qint64 persons)
{
    QJsonObject map {
        { QStringLiteral("day"), request.day },
        { QStringLiteral("starts"), minutesToTimeText(request.startMinute) },
        { QStringLiteral("ends"), fields.ends },
        { QStringLiteral("kind_id"), fields.kindId },
        { QStringLiteral("lane_ids"), QJsonArray::fromStringList(request.laneIds) },
        { QStringLiteral("persons"), persons },
    };
    if (const QString guest = fields.guest.trimmed(); !guest.isEmpty())
        map.insert(QStringLiteral("guest_name"), guest);
    return map;
}

// Milder than the save, since the full form can still correct the values: "abc" and "0" become 1
// person, while "120" stays 120. A day that cannot be read becomes today.
BookingFormPrefill quickBookingPrefill(const NewBookingRequest& request, const QuickBookingFields& fields)
{
    BookingFormPrefill prefill;
    prefill.day = parseDayText(request.day).value_or(todayDate());
    prefill.starts = minutesToTimeText(request.startMinute);
    prefill.ends = fields.ends;
    prefill.laneIds = request.laneIds;
    prefill.kindId = fields.kindId;
    prefill.guestName = fields.guest.trimmed();
    bool ok = false;
    const qint64 persons = fields.persons.trimmed().toLongLong(&ok);
    prefill.persons = ok && persons > 0 ? persons : 1;
    return prefill;
}

namespace {

class QuickDialog : public QDialog {
public:
    QuickDialog(QWidget* context, QString org, QString venue, ScheduleDay day, NewBookingRequest request,
        int latestEnd, std::function<ScheduleRpc()> rpc)
        : QDialog(kit::dialogParentFor(context))
        , m_org(std::move(org))
        , m_venue(std::move(venue))
        , m_day(std::move(day))
        , m_request(std::move(request))
        , m_latestEnd(latestEnd)
        , m_rpc(std::move(rpc))
        , m_saving(new kit::FormSave(this, QStringLiteral("sch-quick-error"), kit::SaveWaitEnds::byAnswer))
    {
        kit::applyContextTheme(this, context);
        if (kit::ThemePtr theme = kit::themeOf(context))
            kit::setWidgetTheme(this, theme);
        setObjectName(QStringLiteral("sch-quick"));
        // These defaults must be set before the first refresh, which marks the chosen chip and
        // fills the end select from them.
        m_fields.kindId = defaultQuickBookingKind(m_day, m_request);
        m_fields.ends = minutesToTimeText(m_request.endMinute);
        const VenueLocalizations& texts = venueLocalizationsOf(context);
        setWindowTitle(texts.newBooking());
        auto* column = new QVBoxLayout(this);
        column->setSpacing(12);
        auto* title = new QLabel(texts.newBooking(), this);
        title->setTextFormat(Qt::PlainText);
        QFont bold = title->font();
        bold.setBold(true);
        bold.setPixelSize(16);
        title->setFont(bold);
        column->addWidget(title);
        m_summary = new QLabel(this);
        m_summary->setObjectName(QStringLiteral("sch-quick-summary"));
        m_summary->setTextFormat(Qt::PlainText);
        m_summary->setWordWrap(true);
        column->addWidget(m_summary);
        m_kinds = new QWidget(this);
        new kit::LodanFlowLayout(8, 6, m_kinds);
        column->addWidget(m_kinds);
        kit::KitTextFieldOptions guestOptions;
        guestOptions.key = QStringLiteral("sch-quick-guest");
        guestOptions.autofocus = true;
        guestOptions.onChanged = [this](const QString& t) {
            m_fields.guest = t;
            setError(std::nullopt);
        };
        guestOptions.onSubmitted = [this](const QString&) { quickSaveBooking(); };
        m_guest = kit::buildKitTextField(texts.customerOrGroup(), 80, guestOptions, this);
        column->addWidget(m_guest);
        m_more = new QPushButton(this);
        m_more->setObjectName(QStringLiteral("sch-quick-more"));
        m_more->setProperty(kit::kKindProperty, QStringLiteral("flat"));
        connect(m_more, &QPushButton::clicked, this, [this] {
            m_moreOpen = !m_moreOpen;
            refresh();
        });
        column->addWidget(m_more, 0, Qt::AlignLeft);
        m_options = new QWidget(this);
        auto* optionsRow = new QHBoxLayout(m_options);
        optionsRow->setContentsMargins(0, 0, 0, 0);
        optionsRow->setSpacing(8);
        m_endHolder = new QWidget(m_options);
        auto* endColumn = new QVBoxLayout(m_endHolder);
        endColumn->setContentsMargins(0, 0, 0, 0);
        auto* endLabel = new QLabel(texts.to2(), m_endHolder);
        endLabel->setTextFormat(Qt::PlainText);
        QPalette labelPalette = endLabel->palette();
        labelPalette.setColor(QPalette::WindowText, kit::lodanColorsOf(context).textSecondary);
        endLabel->setPalette(labelPalette);
        endColumn->addWidget(endLabel);
        optionsRow->addWidget(m_endHolder, 1, Qt::AlignBottom);
        kit::KitTextFieldOptions personsOptions;
        personsOptions.key = QStringLiteral("sch-quick-persons");
        personsOptions.keyboard = kit::KitKeyboardKind::number;
        // No refresh is needed, because nothing that refresh builds depends on the number of
        // persons; it is read when the booking is saved.
        personsOptions.onChanged = [this](const QString& t) { m_fields.persons = t; };
        personsOptions.onSubmitted = [this](const QString&) { quickSaveBooking(); };
        m_persons = kit::buildKitTextField(texts.people(), 2, personsOptions, m_options);
        m_persons->setText(m_fields.persons);
        // The dialog's own window does not hand its text colour down to fields built inside it.
        const QString textColour
            = QStringLiteral("QLineEdit { color: %1; }").arg(kit::lodanColorsOf(context).textPrimary.name());
        m_persons->lineEdit()->setStyleSheet(textColour);
        m_guest->lineEdit()->setStyleSheet(textColour);
        optionsRow->addWidget(m_persons, 1, Qt::AlignBottom);
        column->addWidget(m_options);
        column->addWidget(m_saving->errorLine());
        auto* buttons = new QWidget(this);
        auto* row = new QHBoxLayout(buttons);
        row->setContentsMargins(0, 0, 0, 0);
        m_full = new QPushButton(appLocalizationsOf(context).fullForm(), buttons);
        m_full->setObjectName(QStringLiteral("sch-quick-full"));
        m_full->setProperty(kit::kKindProperty, QStringLiteral("flat"));
        connect(m_full, &QPushButton::clicked, this, [this] {
            // The fields are not checked on this way out, so an entry that the save would refuse
            // can still be taken to the full form.
            m_result = quickBookingPrefill(m_request, m_fields);
            accept();
        });
        row->addWidget(m_full);
        row->addStretch(1);
        m_cancel = new QPushButton(appLocalizationsOf(context).cancel(), buttons);
        m_cancel->setObjectName(QStringLiteral("sch-quick-cancel"));
        connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
        row->addWidget(m_cancel);
        m_save = new QPushButton(texts.saveBookingLabel({}, {}), buttons);
        m_save->setObjectName(QStringLiteral("sch-quick-save"));
        m_save->setProperty(kit::kKindProperty, QStringLiteral("success"));
        connect(m_save, &QPushButton::clicked, this, [this] { quickSaveBooking(); });
        row->addWidget(m_save);
        column->addWidget(buttons);
        setMinimumWidth(400);
        // This covers the three buttons only. Enter in a text field also starts a save, so
        // quickSaveBooking asks refusesStart itself.
        m_saving->disableWhileBusy({ m_full, m_cancel, m_save });
        connect(m_saving, &kit::FormSave::changed, this, [this] { refresh(); });
        // The first call builds the chips and the end select, so it has to come after their
        // holders exist.
        refresh();
    }

    const QuickBookingResult& result() const { return m_result; }

    // Escape, the window's close button and Cancel all end up here in a QDialog, so this one test
    // can hold the dialog open during a save.
    void reject() override
    {
        if (!m_saving->keepsOpen())
            QDialog::reject();
    }

private:
    // The slot is both the shortest booking offered and the step between end times, so it must be
    // positive; a day without one gets 30 minutes.
    int slot() const { return m_day.slotMin > 0 ? int(m_day.slotMin) : 30; }

    // Refreshes the form when the refusal shown changes.
    void setError(std::optional<QString> error)
    {
        // Typing in the guest field comes through here on each change, so an unchanged refusal is
        // passed over instead of being shown again.
        if (error != m_saving->error())
            m_saving->showError(std::move(error));
    }

    // The parts that follow the choices: summary, kind chips and the end select.
    void refresh()
    {
        const VenueLocalizations& texts = venueLocalizationsOf(this);
        QStringList lanes;
        for (const QString& id : m_request.laneIds) {
            for (const ScheduleLane& lane : m_day.lanes) {
                if (lane.id == id && !lane.name.isEmpty())
                    lanes.append(lane.name);
            }
        }
        m_summary->setText(
            texts.commaTriple(formatDateTextDmy(m_request.day), lanes.join(QStringLiteral(", ")),
                timeZorarText(texts, minutesToTimeText(m_request.startMinute), m_fields.ends)));

        // The parts that go may be the chip or the select whose choice runs this: they are
        // discarded, not deleted at once.
        QLayout* flow = m_kinds->layout();
        // takeAt hands over the layout item but not the widget in it, so the two are disposed of
        // separately. It returns null once the layout is empty.
        while (QLayoutItem* item = flow->takeAt(0)) {
            discardWidget(item->widget());
            delete item;
        }
        for (const ScheduleBookingKind& kind : m_day.kinds) {
            if (!kind.active)
                continue;
            // The callback ignores the checked value it is given, so tapping the chosen chip again
            // keeps the kind: a choice can be changed but not cleared.
            auto* chip = new ScheduleKindChip(
                kind, bookingKindLabel(texts, &kind), kind.id == m_fields.kindId, false,
                [this, id = kind.id](bool) {
                    m_fields.kindId = id;
                    // Takes the refusal away and with it shows the choice.
                    m_saving->showError(std::nullopt);
                },
                m_kinds);
            chip->setObjectName(QStringLiteral("sch-quick-kind-") + kind.id);
            flow->addWidget(chip);
        }

        m_more->setText((m_moreOpen ? QStringLiteral("▴ ") : QStringLiteral("▾ ")) + texts.moreOptions());
        m_options->setVisible(m_moreOpen);
        discardWidget(m_end);
        QList<kit::LodanSelectOption<QString>> ends;
        // With a start at 18:00, minute 1080, and a slot of 30, the first end is minute 1110, or
        // 18:30. The current end is passed along as well, since it need not lie on a slot step.
        for (const QString& time :
            timeOptions(m_request.startMinute + slot(), m_latestEnd, slot(), { m_fields.ends }))
            ends.append({ time, time });
        m_end = new kit::LodanSelect<QString>(
            m_fields.ends, ends,
            [this](const QString& time) {
                // Stored before refresh, which reads it for the summary and for the new select.
                m_fields.ends = time;
                refresh();
            },
            kit::LodanSelectBase::Config {
                .label = texts.to2(), .expand = true, .placeholder = {}, .enabled = true, .compact = false },
            m_endHolder);
        m_end->setObjectName(QStringLiteral("sch-quick-to"));
        m_endHolder->layout()->addWidget(m_end);
    }

    QCoro::Task<void> quickSaveBooking()
    {
        if (m_saving->refusesStart())
            co_return;
        const std::optional<qint64> persons = quickBookingPersons(m_fields.persons);
        // An empty kind means the day has no active one. Both checks come before the call, so
        // nothing is sent for entries known to be incomplete.
        if (m_fields.kindId.isEmpty() || !persons) {
            setError(venueLocalizationsOf(this).somethingIsWrongWithTheData());
            co_return;
        }
        QPointer<QuickDialog> self(this);
        // The options are named, not braced in the call, where GCC destroys an aggregate's members
        // twice.
        const SaveBookingOptions options;
        QCoro::Task<BookingSaveResult> call = saveBooking(
            m_rpc(), m_org, m_venue, quickBookingPayload(m_request, m_fields, *persons), options);
        const kit::SaveOutcomeOf<BookingSaveResult> outcome = co_await m_saving->run(std::move(call));
        // The dialog may be gone after the wait, so self is tested before any member is used.
        if (!self || !outcome.counts)
            co_return;
        if (outcome.failure) {
            // The dialog stays open with its entries, so the save can be tried again.
            m_saving->showFailure(outcome.failure);
            co_return;
        }
        m_result = *outcome.value;
        accept();
    }

    QString m_org;
    QString m_venue;
    ScheduleDay m_day;
    NewBookingRequest m_request;
    int m_latestEnd;
    std::function<ScheduleRpc()> m_rpc;
    kit::FormSave* m_saving;
    QuickBookingFields m_fields;
    bool m_moreOpen = false;
    // Takes a prefill from the full form button or the server's answer from a save.
    QuickBookingResult m_result;
    QLabel* m_summary;
    QWidget* m_kinds;
    kit::KitTextField* m_guest;
    QPushButton* m_more;
    QWidget* m_options;
    QWidget* m_endHolder;
    // Null until the first refresh has built a select, and again once a discarded one is deleted.
    QPointer<QWidget> m_end;
    kit::KitTextField* m_persons;
    QPushButton* m_full;
    QPushButton* m_cancel;
    QPushButton* m_save;
};

} // namespace

QCoro::Task<QuickBookingResult> showQuickBookingDialog(QWidget* context, QString org, QString venue,
    ScheduleDay day, NewBookingRequest request, int latestEnd, std::function<ScheduleRpc()> rpc)
{
    // The dialog takes over its own day and request, so a reload of the grid while it is open does
    // not change what the form shows.
    auto* dialog = new QuickDialog(context, std::move(org), std::move(venue), std::move(day),
        std::move(request), latestEnd, std::move(rpc));
    QuickBookingResult result;
    // Connected before the dialog runs, and the result is copied out at once, so the dialog is not
    // needed after the wait. The reference stays valid because result lives in the coroutine's
    // frame, and using the dialog as context ends the connection with it.
    QObject::connect(dialog, &QDialog::accepted, dialog, [dialog, &result] { result = dialog->result(); });
    co_await kit::runModalDialog(dialog);
    QuickBookingResult copy = result;
    co_return copy;
}
