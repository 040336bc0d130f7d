/*
 * Shows one day's pass log: a title with the entry count, a date field, and below them an error
 * box, a progress sign, the table or an empty state. The constructor builds the lasting parts and
 * leaves title and body blank until showLog is called. Each showLog call rebuilds title and body
 * for the state it is given but reuses the one table. Picking a day only calls onPickDay, so the
 * new day's rows appear once the owner calls showLog again.
 */
#include "admin/PassLogSection.h"

#include "admin/AdminViewParts.h"
#include "kit/format/DateTimeFormat.h"
#include "kit/theme/KitEnums.h"
#include "kit/venue/LodanCards.h"
#include "kit/venue/LodanDataTable.h"
#include "kit/venue/LodanDateField.h"
#include "kit/venue/LodanGlyph.h"
#include "kit/venue/LodanPills.h"
#include "kit/venue/LodanSectionHeader.h"
#include "l10n/LocalizationScope.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace kit;

namespace {

// Index of the state text in a row of passLogRows, counted from 0; it must follow when columns are
// added or moved.
constexpr int kStateColumn = 4;

// A widget in a table cell is stretched over the whole cell: the pill stands in a holder instead,
// at its own size where the column's text starts.
QWidget* pillCell(QWidget* pill, qreal columnSpacing)
{
    auto* cell = new QWidget;
    auto* line = new QHBoxLayout(cell);
    // Half the column spacing becomes the left inset, so a spacing of 24 gives 12 pixels.
    line->setContentsMargins(qRound(columnSpacing / 2), 0, 0, 0);
    line->addWidget(pill, 0, Qt::AlignVCenter);
    line->addStretch(1);
    return cell;
}

} // namespace

QString passLogStateText(const VenueLocalizations& texts, const VenuePassLogEntry& entry)
{
    if (entry.endKind == u"active"_s)
        return texts.atWork();
    if (entry.endKind == u"self"_s)
        return texts.finishedWork();
    // Who ended the pass may be unknown; a dash then stands in for the name.
    if (entry.endKind == u"revoked"_s)
        return texts.disconnectedBy(entry.endedByName.value_or(u"-"_s));
    if (entry.endKind == u"superseded"_s)
        return texts.passSuperseded();
    if (entry.endKind == u"expired"_s)
        return texts.passExpired();
    return u"-"_s;
}

QList<QStringList> passLogRows(const VenueLocalizations& texts, const QList<VenuePassLogEntry>& entries)
{
    QList<QStringList> rows;
    for (const VenuePassLogEntry& entry : entries) {
        QString holder = entry.kind == u"kiosk"_s ? texts.entranceTablet() : entry.label;
        if (holder.isEmpty())
            holder = u"-"_s;
        QString device = entry.deviceLabel;
        // Without a device name the last signal decides: a pass that was seen shows a dash, one
        // without any signal counts as not yet linked.
        if (device.isEmpty())
            device = entry.lastSeenAt ? u"-"_s : texts.deviceNotYetLinked();
        // These five texts must keep the order of the headers set in the constructor.
        rows.append({ holder, device, formatTimeHm(entry.issuedAt), formatTimeHm(entry.endedAt),
            passLogStateText(texts, entry) });
    }
    return rows;
}

PassLogSection::PassLogSection(
    QDate today, std::function<void(QDate)> onPickDay, std::function<void()> onRetry, QWidget* parent)
    : QWidget(parent)
    , m_onRetry(std::move(onRetry))
{
    setObjectName(u"venue-pass-log"_s);
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* header = new QHBoxLayout;
    header->setSpacing(16);
    m_headerSlot = new QVBoxLayout;
    header->addLayout(m_headerSlot, 1);
    // Today is passed as the last date, with no first date. onPickDay is called without a check,
    // so it must not be empty.
    m_day = new LodanDateField({ .label = texts.day(),
        .value = QDateTime(today, QTime(0, 0)),
        .onChanged = [onPickDay](const QDateTime& d) { onPickDay(d.date()); },
        .firstDate = std::nullopt,
        .lastDate = QDateTime(today, QTime(0, 0)),
        .accessibleLabel = texts.day(),
        .compact = false,
        .height = std::nullopt });
    m_day->setObjectName(u"venue-pass-log-day"_s);
    m_day->setFixedWidth(190);
    header->addWidget(m_day, 0, Qt::AlignBottom);
    column->addLayout(header);
    auto* bodyHolder = new QWidget(this);
    m_body = new QVBoxLayout(bodyHolder);
    m_body->setContentsMargins(0, 0, 0, 0);
    column->addWidget(bodyHolder);
    m_table = new LodanDataTable(
        { .headers = { texts.holder(), texts.device(), texts.issued(), texts.ended(), texts.status() },
            .rows = {},
            .onRowTap = {},
            .cellOverrides = {},
            .rightAligned = {},
            .columnSpacing = std::nullopt,
            .rowHeight = std::nullopt });
    m_table->setObjectName(u"venue-pass-log-table"_s);
    // Gives the table an owner from the start, as it joins the body layout only when there are
    // rows to show.
    m_table->setParent(bodyHolder);
    m_table->hide();
}

void PassLogSection::showLog(
    QDate day, const std::optional<QList<VenuePassLogEntry>>& rows, const std::exception_ptr& error)
{
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    m_day->setValue(QDateTime(day, QTime(0, 0)));
    adminview::clearLayout(m_headerSlot);
    std::optional<QVariant> count;
    if (rows)
        count = QVariant(qint64(rows->size()));
    m_headerSlot->addWidget(new LodanSectionHeader(texts.passLogTitle(), count));

    // The table is kept for later calls, so it has to leave the layout before clearLayout empties
    // it. It stays a child of the body holder and is hidden so that it does not show beside
    // another body.
    m_body->removeWidget(m_table);
    m_table->hide();
    adminview::clearLayout(m_body);
    // An error wins over rows passed along with it, and absent rows mean loading, which is
    // different from a loaded but empty day.
    if (error) {
        m_body->addWidget(adminview::errorBox(error, u"venue-pass-log-error"_s, m_onRetry, this));
    } else if (!rows) {
        m_body->addWidget(adminview::progress(u"venue-pass-log-loading"_s, this));
    } else if (!rows->isEmpty()) {
        // An active pass shows the green pill in place of its state text.
        QList<QWidget*> pills;
        // One item per row, in row order: the null of an ended pass keeps later pills on their own
        // rows, so active, revoked, active gives pill, null, pill.
        for (const VenuePassLogEntry& entry : *rows)
            pills.append(entry.endKind == u"active"_s ? pillCell(
                             new LodanStatusPill(texts.atWork(), LodanPillTone::ok), m_table->columnSpacing())
                                                      : nullptr);
        m_table->setRows(m_table->model()->headers(), passLogRows(texts, *rows), { { kStateColumn, pills } });
        m_body->addWidget(m_table);
        m_table->show();
    } else {
        auto* empty = new LodanEmptyState(
            LodanGlyph::nameBadge, texts.noEntriesThatDay(), texts.nobodyWasLetInOnThis());
        empty->setObjectName(u"venue-pass-log-empty"_s);
        m_body->addWidget(empty);
    }
}
