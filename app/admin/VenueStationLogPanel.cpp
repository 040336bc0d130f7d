/*
 * Shows the log of a venue's stations as a table under a title and two date fields, and keeps no
 * log data of its own. Picking a date goes to the controller, which answers through stateChanged,
 * and rebuild() then redraws the fields, title and body from the controller's state. The body
 * shows one of four things: an error with a retry, a progress mark, the table or an empty notice.
 * The constructor connects and draws once before it calls init(), so that whatever init() changes
 * is drawn too.
 */
#include "admin/VenueStationLogPanel.h"

#include "admin/AdminViewParts.h"
#include "core/async/DetachedTask.h"
#include "kit/format/DateTimeFormat.h"
#include "kit/theme/LodanColors.h"
#include "kit/venue/LodanCards.h"
#include "kit/venue/LodanDataTable.h"
#include "kit/venue/LodanDateField.h"
#include "kit/venue/LodanGlyph.h"
#include "kit/venue/LodanSectionHeader.h"
#include "kit/venue/LodanText.h"
#include "l10n/LocalizationScope.h"

#include <QBoxLayout>
#include <QResizeEvent>

using namespace Qt::StringLiterals;
using namespace kit;

namespace {

// At 640 the two fields of 170, with a gap of 16 between them and 16 before them, take 372, which
// leaves 268 for the title.
constexpr int kWideHeader = 640;

QString orDash(const QString& text)
{
    return text.isEmpty() ? u"-"_s : text;
}

// The date fields work with date and time while the controller keeps plain days, so a day goes in
// as its local midnight and only date() comes back.
QDateTime midnight(QDate day)
{
    return QDateTime(day, QTime(0, 0));
}

} // namespace

// Each row has five cells in the order of the table headers set in the constructor, so the two
// must change together.
QList<QStringList> stationLogRows(const VenueLocalizations& texts, const QList<VenueStationEvent>& events)
{
    QList<QStringList> rows;
    for (const VenueStationEvent& event : events) {
        QString person = u"-"_s;
        // A helper appears under the general word, not by name: person "Ola" with an empty
        // helperId gives "Ola", with any other helperId texts.helper(). Without a person the dash
        // stays, even if there is a helperId.
        if (!event.person.isEmpty())
            person = event.helperId.isEmpty() ? event.person : texts.helper();
        rows.append({ formatDateTimeDmyHm(event.createdAt), orDash(event.stationLabel),
            stationEventText(texts, event.kind), person, orDash(event.actor) });
    }
    return rows;
}

VenueStationLogPanel::VenueStationLogPanel(QString orgId, QString venueId, std::chrono::milliseconds refresh,
    QWidget* parent, std::function<QDate()> today)
    : QWidget(parent)
{
    setObjectName(u"venue-station-log"_s);
    StationLogController::Inputs inputs { .orgId = orgId, .venueId = venueId, .refresh = refresh };
    // An empty std::function throws when called, and today() is called just below, so the value in
    // Inputs is replaced only by a real function.
    if (today)
        inputs.today = today;
    m_controller = StationLogController::create(this, std::move(inputs));
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    const QDateTime lastDay = midnight(m_controller->inputs().today());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    m_header = new QBoxLayout(QBoxLayout::LeftToRight);
    m_header->setSpacing(16);
    column->addLayout(m_header);
    // The title is made anew on every rebuild, so it has a holder of its own and the date fields
    // beside it stay the same widgets.
    m_headerSlot = new QWidget(this);
    auto* slotLayout = new QVBoxLayout(m_headerSlot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    m_header->addWidget(m_headerSlot, 1);
    // The callbacks hold the controller weakly, so a field neither keeps it alive nor calls it
    // once it is gone.
    std::weak_ptr<StationLogController> weak = m_controller;
    m_from = new LodanDateField({ .label = texts.from2(),
        .value = midnight(m_controller->state().range.from),
        .onChanged =
            [weak](const QDateTime& d) {
                if (auto log = weak.lock())
                    runDetached(log->setStationLogFrom(d.date()), u"venue_station_log.from"_s);
            },
        .firstDate = std::nullopt,
        .lastDate = lastDay,
        .accessibleLabel = texts.from2(),
        .compact = false,
        .height = std::nullopt });
    m_from->setObjectName(u"venue-station-log-from"_s);
    m_to = new LodanDateField({ .label = texts.to2(),
        .value = midnight(m_controller->state().range.to),
        .onChanged =
            [weak](const QDateTime& d) {
                if (auto log = weak.lock())
                    runDetached(log->setStationLogTo(d.date()), u"venue_station_log.to"_s);
            },
        .firstDate = std::nullopt,
        .lastDate = lastDay,
        .accessibleLabel = texts.to2(),
        .compact = false,
        .height = std::nullopt });
    m_to->setObjectName(u"venue-station-log-to"_s);
    m_fields = new QBoxLayout(QBoxLayout::LeftToRight);
    m_fields->setSpacing(16);
    m_fields->addWidget(m_from);
    m_fields->addWidget(m_to);
    m_header->addLayout(m_fields);
    m_header->setAlignment(m_fields, Qt::AlignBottom);

    auto* bodyHolder = new QWidget(this);
    m_body = new QVBoxLayout(bodyHolder);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(8);
    column->addWidget(bodyHolder);
    m_table = new LodanDataTable(
        { .headers = { texts.time(), texts.station(), texts.event2(), texts.person(), texts.doneBy() },
            .rows = {},
            .onRowTap = {},
            .cellOverrides = {},
            .rightAligned = {},
            .columnSpacing = std::nullopt,
            .rowHeight = std::nullopt });
    m_table->setObjectName(u"venue-station-log-table"_s);
    // While the table is out of the layout, this parent still owns it.
    m_table->setParent(bodyHolder);

    connect(m_controller.get(), &StationLogController::stateChanged, this, &VenueStationLogPanel::rebuild);
    rebuild();
    layOutHeader();
    m_controller->init();
}

VenueStationLogPanel::~VenueStationLogPanel()
{
    // controller() hands out shared ownership, so the controller may outlive the panel and is
    // disposed of explicitly here.
    m_controller->dispose();
}

void VenueStationLogPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOutHeader();
}

void VenueStationLogPanel::layOutHeader()
{
    const bool wide = width() >= kWideHeader;
    // Only the outer row turns: below 640 the fields go under the title but still stand side by
    // side.
    m_header->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_fields->setSpacing(wide ? 16 : 12);
    const int fieldWidth = wide ? 170 : QWIDGETSIZE_MAX;
    for (LodanDateField* field : { m_from, m_to }) {
        // Equal minimum and maximum fix a field at 170 in the wide layout; 0 and QWIDGETSIZE_MAX
        // lift both limits in the narrow one.
        field->setMinimumWidth(wide ? 170 : 0);
        field->setMaximumWidth(fieldWidth);
    }
}

void VenueStationLogPanel::rebuild()
{
    const StationLogState& state = m_controller->state();
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    m_from->setValue(midnight(state.range.from));
    m_to->setValue(midnight(state.range.to));

    adminview::clearLayout(m_headerSlot->layout());
    std::optional<QVariant> count;
    // No count is passed until events are there; an empty list passes 0.
    if (state.events)
        count = QVariant(qint64(state.events->size()));
    m_title
        = new LodanSectionHeader(texts.stationLog(), count, texts.registrationsPinsLockScreensAndChanges());
    m_title->setObjectName(u"venue-station-log-header"_s);
    m_headerSlot->layout()->addWidget(m_title);

    // The table is kept across rebuilds so a refresh keeps its scroll position.
    m_body->removeWidget(m_table);
    // A widget taken out of its layout stays visible at its old place, so the table is hidden
    // until the branch below needs it.
    m_table->hide();
    adminview::clearLayout(m_body);
    std::weak_ptr<StationLogController> weak = m_controller;
    // The error is checked first, so it wins over any events in the state.
    if (state.error) {
        m_body->addWidget(adminview::errorBox(
            state.error, u"venue-station-log-error"_s,
            [weak] {
                if (auto log = weak.lock())
                    runDetached(log->loadStationLog(), u"venue_station_log.retry"_s);
            },
            this));
    } else if (!state.events) {
        m_body->addWidget(adminview::progress(u"venue-station-log-loading"_s, this));
    } else if (!state.events->isEmpty()) {
        m_table->setRows(m_table->model()->headers(), stationLogRows(texts, *state.events));
        m_body->addWidget(m_table);
        m_table->show();
        // A list exactly at the limit gets the note too, since its size alone cannot tell whether
        // more events exist.
        if (state.events->size() >= kStationLogEventLimit) {
            auto* note = adminview::mutedText(texts.showingTheNewest500EventsNarrow(), 13, this);
            note->setObjectName(u"venue-station-log-truncated"_s);
            m_body->addWidget(note);
        }
    } else {
        auto* empty = new LodanEmptyState(
            LodanGlyph::weekCalendar, texts.noEventsInThisPeriod(), texts.nothingHappenedAtTheStationsThen());
        empty->setObjectName(u"venue-station-log-empty"_s);
        m_body->addWidget(empty);
    }
}
