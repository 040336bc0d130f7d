#include "cashier/PoolTable.h"

#include "book/ReportRecords.h"
#include "cashier/BillHeader.h"
#include "kit/format/DateTimeFormat.h"
#include "kit/format/MoneyFormat.h"
#include "kit/format/NameNormalization.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanRows.h"
#include "kit/venue/LodanStyle.h"
#include "kit/venue/LodanText.h"
#include "kit/venue/VenueKpiTile.h"
#include "l10n/LocalizationScope.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int kMarker = 3;
constexpr int kGap = 12;
constexpr int kTimeWidth = 96;
constexpr int kLaneWidth = 110;
constexpr int kShotsWidth = 64;

struct RowGeometry {
    QRect name, time, lane, shots, trailing;
};

RowGeometry rowGeometry(int width, int height, const PoolTableColumns& columns, int trailingWidth)
{
    RowGeometry g;
    int right = width - 16;
    g.trailing = QRect(right - trailingWidth, 0, trailingWidth, height);
    right = g.trailing.left() - kGap;
    const auto take = [&](bool shown, int columnWidth) {
        if (!shown)
            return QRect();
        const QRect r(right - columnWidth, 0, columnWidth, height);
        right = r.left() - kGap;
        return r;
    };
    g.shots = take(columns.shots, kShotsWidth);
    g.lane = take(columns.lane, kLaneWidth);
    g.time = take(columns.time, kTimeWidth);
    const int left = kMarker + 13;
    g.name = QRect(left, 0, qMax(0, right + kGap - left), height);
    return g;
}

// One row of a section table (or its header): texts painted, the name cell and trailing cell as children.
class PoolTableRow : public QWidget {
public:
    PoolTableRow(PoolRowTexts texts, bool header, bool selected, QSet<int> rightAligned, int trailingWidth,
        QWidget* nameCell, QWidget* trailing, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent)
        , m_texts(std::move(texts))
        , m_header(header)
        , m_selected(selected)
        , m_rightAligned(std::move(rightAligned))
        , m_trailingWidth(trailingWidth)
        , m_nameCell(nameCell)
        , m_trailing(trailing)
        , m_onTap(std::move(onTap))
    {
        setFixedHeight(header ? 32 : 48);
        if (m_nameCell)
            m_nameCell->setParent(this);
        if (m_trailing)
            m_trailing->setParent(this);
        if (m_onTap) {
            setCursor(Qt::PointingHandCursor);
            setFocusPolicy(Qt::StrongFocus);
            setAttribute(Qt::WA_Hover);
            setAccessibleName(m_texts.name);
        }
    }

    void setColumns(const PoolTableColumns& columns)
    {
        m_columns = columns;
        place();
        update();
    }

protected:
    void resizeEvent(QResizeEvent*) override { place(); }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const kit::LodanColors c = kit::lodanColorsOf(this);
        if (m_header)
            painter.fillRect(rect(), c.backgroundRaised);
        else if (m_selected)
            painter.fillRect(rect(), c.surfaceSelected);
        else if (underMouse())
            painter.fillRect(rect(), c.surfaceHover);
        if (m_selected)
            painter.fillRect(QRect(0, 0, kMarker, height()), c.info);
        painter.fillRect(QRect(0, height() - 1, width(), 1), c.divider);

        // The cell and header styles of the venue tables: 14 with tabular figures, headers 13 semibold.
        const kit::TextStyle style = m_header ? kit::lodanTextStyle(this, 13, 600, c.textSecondary)
                                              : kit::lodanTextStyle(this, 14, 400, c.textPrimary, true);
        painter.setFont(style.font());
        painter.setPen(m_header ? c.textSecondary : c.textPrimary);
        const RowGeometry g = rowGeometry(width(), height(), m_columns, m_trailingWidth);
        const auto draw = [&](int column, const QRect& box, const QString& text) {
            if (box.isEmpty())
                return;
            const Qt::Alignment align
                = (m_rightAligned.contains(column) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
            painter.drawText(box, align, painter.fontMetrics().elidedText(text, Qt::ElideRight, box.width()));
        };
        if (!m_nameCell)
            draw(0, g.name, m_texts.name);
        draw(1, g.time, m_texts.timeOrDate);
        draw(2, g.lane, m_texts.lane);
        draw(3, g.shots, m_texts.shots);
        if (m_header && !m_trailing)
            draw(4, g.trailing, m_trailingHeader);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (m_onTap && event->button() == Qt::LeftButton)
            m_onTap();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (m_onTap
            && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
                || event->key() == Qt::Key_Space))
            m_onTap();
        else
            QWidget::keyPressEvent(event);
    }

public:
    QString m_trailingHeader;

private:
    void place()
    {
        const RowGeometry g = rowGeometry(width(), height(), m_columns, m_trailingWidth);
        if (m_nameCell) {
            const QSize hint = m_nameCell->sizeHint();
            m_nameCell->setGeometry(
                g.name.left(), (height() - hint.height()) / 2, g.name.width(), hint.height());
        }
        if (m_trailing) {
            const QSize hint = m_trailing->sizeHint();
            const int w = qMin(hint.width(), g.trailing.width());
            m_trailing->setGeometry(g.trailing.left(), (height() - hint.height()) / 2, w, hint.height());
        }
    }

    PoolRowTexts m_texts;
    bool m_header;
    bool m_selected;
    QSet<int> m_rightAligned;
    int m_trailingWidth;
    QWidget* m_nameCell;
    QWidget* m_trailing;
    std::function<void()> m_onTap;
    PoolTableColumns m_columns;
};

} // namespace

PoolTableColumns poolTableColumns(int width, bool shotsColumn)
{
    return PoolTableColumns {
        .time = width >= 680, .lane = width >= 790, .shots = shotsColumn && width >= 560
    };
}

PoolRowTexts poolRowTexts(const VenuePoolVisit& visit, bool overdue, bool labelsOnly)
{
    PoolRowTexts texts;
    texts.name = lastFirstName(visit.firstName, visit.lastName);
    if (overdue && !labelsOnly) {
        const QDate date = QDate::fromString(visit.visitDate, Qt::ISODate);
        texts.timeOrDate = date.isValid() ? formatDateDmy(date) : visit.visitDate;
    } else {
        texts.timeOrDate = formatTimeHm(visit.createdAt);
    }
    texts.lane = visit.laneName.isEmpty() ? u"-"_s : visit.laneName;
    if (!labelsOnly) {
        qint64 shots = 0;
        for (const VenueBillAmmoTotal& total : visit.shots)
            shots += total.total;
        texts.shots = QString::number(shots);
    }
    return texts;
}

QString labelsSummaryText(const std::optional<VenueDayLabelsVisit>& labels)
{
    if (!labels)
        return u"-"_s;
    QStringList parts;
    if (labels->instructor) {
        const QString name = personFullName(*labels->instructor);
        if (!name.isEmpty())
            parts.append(name);
    }
    for (const VenueTagName& tag : labels->tags)
        parts.append(tag.name);
    return parts.isEmpty() ? u"-"_s : parts.join(u" · "_s);
}

VenuePoolTable::VenuePoolTable(Inputs inputs, QWidget* parent)
    : QWidget(parent)
    , m_shotsColumn(!inputs.labelsOnly)
{
    m_rows = new QVBoxLayout(this);
    m_rows->setContentsMargins(1, 1, 1, 1);
    m_rows->setSpacing(0);
    const VenueLocalizations& t = venueLocalizationsOf(parent);
    const bool labelsOnly = inputs.labelsOnly;
    QSet<int> right;
    if (!labelsOnly)
        right = inputs.overdue ? QSet<int> { 1 } : QSet<int> { 3 };
    const PoolRowTexts headers { t.name(), labelsOnly || !inputs.overdue ? t.time() : t.date(), t.lanePart(),
        labelsOnly ? QString() : t.shots() };
    auto* header
        = new PoolTableRow(headers, true, false, right, labelsOnly ? 240 : 168, nullptr, nullptr, {}, this);
    header->m_trailingHeader = labelsOnly ? t.instructorAndTags() : t.bill();
    m_rows->addWidget(header);
    setInputs(std::move(inputs));
}

QWidget* VenuePoolTable::makeRow(
    const VenuePoolVisit& visit, bool selected, const std::optional<VenueDayLabelsVisit>& labels)
{
    const kit::LodanColors c = kit::lodanColorsOf(this);
    const bool labelsOnly = m_inputs.labelsOnly;
    QSet<int> right;
    if (!labelsOnly)
        right = m_inputs.overdue ? QSet<int> { 1 } : QSet<int> { 3 };
    PoolRowTexts texts = poolRowTexts(visit, m_inputs.overdue, labelsOnly);
    QWidget* nameCell = nullptr;
    if (visit.sectionName) {
        nameCell = new QWidget(this);
        auto* row = new QHBoxLayout(nameCell);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        auto* name = new kit::LodanText(
            texts.name, kit::lodanTextStyle(this, 14, 400, c.textPrimary), kit::LodanText::Mode::singleLine);
        row->addWidget(name);
        auto* pill = new VenueSectionPill(*visit.sectionName, visit.sectionVerified, false, nameCell);
        pill->setObjectName(u"venue-section-pill-"_s + visit.visitId);
        row->addWidget(pill);
        row->addStretch(1);
    }
    QWidget* trailing = nullptr;
    if (labelsOnly) {
        const QString summary = labelsSummaryText(labels);
        auto* cell = new kit::LodanText(summary,
            kit::lodanTextStyle(this, 13, 400, summary == u"-" ? c.textMuted : c.textPrimary),
            kit::LodanText::Mode::singleLine);
        cell->setMaximumWidth(230);
        cell->setObjectName(u"venue-labels-summary-"_s + visit.visitId);
        trailing = cell;
    } else {
        trailing = poolBillPill(visit, this);
    }
    const QString id = visit.visitId;
    const auto select = m_inputs.onSelect;
    auto* row = new PoolTableRow(
        texts, false, selected, right, labelsOnly ? 240 : 168, nameCell, trailing,
        [select, id] {
            if (select)
                select(id);
        },
        this);
    row->setObjectName(u"venue-pool-row-"_s + visit.visitId);
    row->setColumns(m_columns);
    return row;
}

void VenuePoolTable::setInputs(Inputs inputs)
{
    // Rows whose visit, selection and labels are unchanged stay the same widgets (and keep the focus);
    // only changed, new and gone visits touch the screen.
    m_inputs = std::move(inputs);
    QHash<QString, ShownRow> previous = std::move(m_shown);
    m_shown.clear();
    while (m_rows->count() > 1)
        delete m_rows->takeAt(1);
    for (const VenuePoolVisit& visit : m_inputs.visits) {
        const bool selected = m_inputs.selectedVisitId == visit.visitId;
        const auto found = m_inputs.labelsByVisit.constFind(visit.visitId);
        const std::optional<VenueDayLabelsVisit> labels
            = found == m_inputs.labelsByVisit.cend() ? std::nullopt : std::optional(*found);
        ShownRow shown { visit, selected, labels, nullptr };
        auto old = previous.find(visit.visitId);
        if (old != previous.end() && old->visit == visit && old->selected == selected
            && old->labels == labels) {
            shown.widget = old->widget;
            previous.erase(old);
        } else {
            shown.widget = makeRow(visit, selected, labels);
        }
        m_rows->addWidget(shown.widget);
        m_shown.insert(visit.visitId, shown);
    }
    for (const ShownRow& gone : previous)
        delete gone.widget;
}

void VenuePoolTable::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const PoolTableColumns columns = poolTableColumns(width(), m_shotsColumn);
    m_columns = columns;
    for (int i = 0; i < m_rows->count(); ++i) {
        if (auto* row = dynamic_cast<PoolTableRow*>(m_rows->itemAt(i)->widget()))
            row->setColumns(columns);
    }
}

void VenuePoolTable::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const kit::LodanColors c = kit::lodanColorsOf(this);
    painter.setPen(QPen(c.border, 1));
    painter.setBrush(c.surface);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

QWidget* buildVenueKpiRow(const VenuePool& pool, const std::optional<VenueReportZorar>& dayMoney,
    bool showArrears, std::function<void()> toggleArrears, QWidget* parent)
{
    const VenueLocalizations& t = venueLocalizationsOf(parent);
    const auto tile = [&](const QString& key, kit::VenueKpiTile::Params params) {
        auto* w = new kit::VenueKpiTile(std::move(params), parent);
        w->setObjectName(key);
        return w;
    };
    QList<QWidget*> tiles;
    tiles << tile(
        u"venue-kpi-present"_s, { .label = t.onTheZorarNow(), .value = QString::number(pool.active.size()) });
    tiles << tile(
        u"venue-kpi-today"_s, { .label = t.todayInTotal(), .value = QString::number(pool.todayCount) });
    kit::VenueKpiTile::Params cash { .label = t.takingsToday(), .value = u"-"_s };
    if (dayMoney) {
        cash.value = formatCents(dayMoney->totalCents);
        cash.note = t.cashCard(formatCents(dayMoney->cashCents), formatCents(dayMoney->cardCents));
    }
    tiles << tile(u"venue-kpi-cash"_s, cash);
    kit::VenueKpiTile::Params arrears { .label = t.arrears(), .value = t.allGood() };
    if (!pool.arrears.isEmpty()) {
        arrears.value = QString::number(pool.arrears.size());
        arrears.note = t.due(formatCents(arrearsDueCents(pool)));
        arrears.emphasis = kit::LodanKpiEmphasis::warning;
        arrears.onTap = std::move(toggleArrears);
        arrears.selected = showArrears;
    }
    tiles << tile(u"venue-kpi-arrears"_s, arrears);
    auto* row = new kit::LodanTileRow(tiles, 880, parent);
    row->setObjectName(u"venue-kpi-row"_s);
    return row;
}
