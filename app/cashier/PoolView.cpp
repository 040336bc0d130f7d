#include "cashier/PoolView.h"

#include "book/VisitLabelsPanel.h"
#include "cashier/BillPanelView.h"
#include "cashier/BillViewParts.h"
#include "cashier/PendingViews.h"
#include "cashier/PoolTable.h"
#include "core/async/DetachedTask.h"
#include "core/json/JsonReaders.h"
#include "core/records/RecordReading.h"
#include "core/rpc/RpcClient.h"
#include "kiosk/desk/VenueAddGuestDialog.h"
#include "kit/format/DateTimeFormat.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanCards.h"
#include "kit/venue/LodanFlowLayout.h"
#include "kit/venue/LodanSearchField.h"
#include "kit/venue/LodanSectionHeader.h"
#include "l10n/LocalizationScope.h"
#include "l10n/VenueErrorText.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int kSideBySide = 1000;
constexpr int kPanelWidth = 520;

QCoro::Task<void> reloadFigures(std::shared_ptr<PoolController> pool)
{
    co_await pool->refreshPoolFigures();
}

QCoro::Task<void> reloadPool(std::shared_ptr<PoolController> pool)
{
    co_await pool->loadPool();
}

} // namespace

VenuePoolView::VenuePoolView(Inputs inputs, QWidget* parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
{
    setObjectName(u"venue-pool-view"_s);
    m_pool = PoolController::create(this,
        { .orgId = m_inputs.orgId,
            .venueId = m_inputs.venueId,
            .labelsOnly = m_inputs.labelsOnly,
            .ownerReload = m_inputs.ownerReload,
            .poolPeriod = m_inputs.poolPeriod,
            .ownerPeriod = m_inputs.ownerPeriod,
            .figuresPeriod = m_inputs.figuresPeriod,
            .clock = {} });
    const VenueLocalizations& t = venueLocalizationsOf(parent);
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    m_scroll = billview::scrollArea(this);
    m_scroll->setObjectName(u"venue-pool-scroll"_s);
    m_row->addWidget(m_scroll, 1);

    m_search = new kit::LodanSearchField({ .hintText = t.searchByNameOrLane(),
        .clearTooltip = t.clearSearch(),
        .onChanged = [this] { m_pool->setSearch(m_search->text()); },
        .onClear = [this] { m_search->setText({}); },
        .maxLength = 100,
        .height = kit::controlHeightOf(parent) });
    m_search->setObjectName(u"venue-pool-search"_s);
    m_search->setFixedWidth(320);

    connect(m_pool.get(), &PoolController::stateChanged, this, &VenuePoolView::rebuild);
    rebuild();
    m_pool->start();
}

VenuePoolView::~VenuePoolView()
{
    m_pool->dispose();
}

void VenuePoolView::setCatalog(VenueCatalog catalog)
{
    m_inputs.catalog = std::move(catalog);
    if (m_panel)
        m_panel->setCatalog(m_inputs.catalog);
}

void VenuePoolView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placePanel();
}

void VenuePoolView::placePanel()
{
    const bool selected = m_panel != nullptr;
    const bool sideBySide = width() >= kSideBySide;
    m_scroll->setVisible(!selected || sideBySide);
    if (m_panel) {
        if (sideBySide)
            m_panel->setFixedWidth(kPanelWidth);
        else {
            m_panel->setMinimumWidth(0);
            m_panel->setMaximumWidth(QWIDGETSIZE_MAX);
        }
    }
}

void VenuePoolView::rebuild()
{
    const PoolViewState& state = m_pool->state();

    // The bill panel of the chosen visit: kept while that visit is listed.
    std::optional<VenuePoolVisit> chosen;
    if (state.selectedVisitId && state.visits) {
        for (const VenuePoolVisit& visit : *state.visits) {
            if (visit.visitId == *state.selectedVisitId)
                chosen = visit;
        }
    }
    if (m_panel && (!chosen || m_panel->controller()->visit().visitId != chosen->visitId)) {
        delete m_panel;
        m_panel = nullptr;
    }
    if (chosen && !m_panel) {
        std::weak_ptr<PoolController> weak = m_pool;
        BillPanelController::Inputs in;
        in.orgId = m_inputs.orgId;
        in.venueId = m_inputs.venueId;
        in.visit = *chosen;
        in.labelsOnly = m_inputs.labelsOnly;
        in.refreshPeriod = m_inputs.billPeriod;
        const bool labelsOnly = m_inputs.labelsOnly;
        in.onChanged = [weak, labelsOnly] {
            if (auto pool = weak.lock())
                runDetached(labelsOnly ? reloadPool(pool) : reloadFigures(pool), u"venue_pool.changed"_s);
        };
        in.onClose = [weak] {
            if (auto pool = weak.lock()) {
                pool->selectVisit(std::nullopt);
                runDetached(pool->loadDayMoney(), u"venue_pool.money"_s);
            }
        };
        const auto ownerReload = m_inputs.ownerReload;
        if (ownerReload)
            in.refreshCatalog = [ownerReload]() -> QCoro::Task<void> {
                ownerReload();
                co_return;
            };
        m_panel = new VenueBillPanel(std::move(in), m_inputs.catalog, this);
        m_row->addWidget(m_panel, 1);
    }
    placePanel();

    const int scrolled = m_scroll->verticalScrollBar()->value();
    for (const QPointer<VenuePoolTable>& kept : std::as_const(m_tables)) {
        if (kept) {
            kept->hide();
            kept->setParent(this);
        }
    }
    m_search->setParent(this);
    m_search->hide();
    if (m_pending) {
        m_pending->setParent(this);
        m_pending->hide();
    }
    QWidget* next = buildContent();
    // Tables of sections that are not shown now go.
    for (auto it = m_tables.begin(); it != m_tables.end();) {
        if (*it && (*it)->parent() == this) {
            delete it->data();
            it = m_tables.erase(it);
        } else {
            ++it;
        }
    }
    m_scroll->setWidget(next);
    m_content = next;
    // The search stands in the toolbar, which exists once visits are shown.
    m_search->setVisible(m_search->parent() != this);
    if (m_pending)
        m_pending->setVisible(m_pending->parent() != this && m_pending->shownCount() >= 1);
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

QWidget* VenuePoolView::buildContent()
{
    const PoolViewState& state = m_pool->state();
    const VenueLocalizations& t = venueLocalizationsOf(this);
    const kit::LodanColors c = kit::lodanColorsOf(this);
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(14);
    std::weak_ptr<PoolController> weak = m_pool;

    if (!state.visits) {
        if (!state.loadError) {
            auto* progress = new QProgressBar(body);
            progress->setObjectName(u"venue-pool-loading"_s);
            progress->setRange(0, 0);
            progress->setTextVisible(false);
            progress->setMaximumHeight(4);
            column->addWidget(progress);
        } else {
            auto* retry = billview::button(t.retryPart(), u"venue-pool-retry"_s, u"flat"_s, [weak] {
                if (auto pool = weak.lock())
                    runDetached(reloadPool(pool), u"venue_pool.load"_s);
            });
            auto* box = new kit::LodanAlertBox({ .level = kit::LodanMessageLevel::error,
                .title = {},
                .message = billview::errorText(this, state.loadError),
                .lines = {},
                .action = retry,
                .emphasis = {} });
            box->setObjectName(u"venue-pool-error"_s);
            column->addWidget(box);
        }
        if (m_inputs.labelsOnly) {
            auto* switcher = new VenueLabelsDaySwitcher(
                state.shownDay, state.shownDay == state.today,
                [weak] {
                    if (auto pool = weak.lock())
                        pool->stepLabelsDay(-1);
                },
                [weak] {
                    if (auto pool = weak.lock())
                        pool->resetLabelsDay();
                },
                body);
            column->addWidget(switcher);
        }
        column->addStretch(1);
        return body;
    }

    const VenuePool all = m_pool->allVisits();
    const VenuePool matching = m_pool->matchingVisits();
    const bool noVisits = state.visits->isEmpty();
    const auto onSelect = [weak](QString id) {
        if (auto pool = weak.lock())
            pool->selectVisit(id);
    };
    const auto table = [&](const QList<VenuePoolVisit>& visits, bool overdue, const QString& key) {
        VenuePoolTable::Inputs inputs { .visits = visits,
            .overdue = overdue,
            .labelsOnly = m_inputs.labelsOnly,
            .selectedVisitId = state.selectedVisitId,
            .labelsByVisit = state.labelsByVisit,
            .onSelect = onSelect };
        // A section's table lives on across rebuilds, so unchanged rows are not made again.
        QPointer<VenuePoolTable>& kept = m_tables[key];
        if (kept) {
            kept->setParent(body);
            kept->setInputs(std::move(inputs));
            kept->show();
            return kept.data();
        }
        auto* t = new VenuePoolTable(std::move(inputs), body);
        t->setObjectName(key);
        kept = t;
        return t;
    };
    const auto header
        = [&](const QString& title, qint64 count, std::optional<QString> subtitle, const QString& key) {
              auto* h = new kit::LodanSectionHeader(title, QVariant(count), std::move(subtitle), body);
              h->setObjectName(key);
              return h;
          };
    const auto emptyNotice = [&](const QString& title, std::optional<QString> text, const QString& key) {
        auto* notice
            = new kit::LodanEmptyState(kit::LodanGlyph::inbox, title, std::move(text), nullptr, body);
        notice->setObjectName(key);
        return notice;
    };

    if (!m_inputs.labelsOnly && state.chainStatus && state.chainStatus->checkedAt && !state.chainStatus->ok) {
        auto* alert = new kit::LodanAlertBox({ .level = kit::LodanMessageLevel::error,
            .title = {},
            .message = t.theNightlyCheckFoundThatSomeone(state.chainStatus->firstBadChainNo.value_or(0)),
            .lines = {},
            .action = nullptr,
            .emphasis = {} });
        alert->setObjectName(u"venue-pool-chain-alert"_s);
        column->addWidget(alert);
    }
    if (state.loadError) {
        auto* warning = new kit::LodanAlertBox({ .level = kit::LodanMessageLevel::warn,
            .title = {},
            .message = t.couldNotRefreshTheListShowing(),
            .lines = {},
            .action = nullptr,
            .emphasis = {} });
        warning->setObjectName(u"venue-pool-refresh-failed"_s);
        column->addWidget(warning);
    }
    if (!m_inputs.labelsOnly) {
        column->addWidget(buildVenueKpiRow(
            all, state.dayMoney, state.showArrears,
            [weak] {
                if (auto pool = weak.lock())
                    pool->toggleArrears();
            },
            body));
        if (state.showArrears && !all.arrears.isEmpty()) {
            column->addWidget(header(t.unpaidFromEarlierVisits(), all.arrears.size(),
                t.theVisitHasEndedButThe(), u"venue-overdue-head"_s));
            if (matching.arrears.isEmpty())
                column->addWidget(emptyNotice(t.nobodyFound(), std::nullopt, u"venue-overdue-empty"_s));
            else
                column->addWidget(table(matching.arrears, true, u"venue-overdue-table"_s));
        }
    }

    auto* toolbar = new QWidget(body);
    toolbar->setObjectName(u"venue-pool-toolbar"_s);
    auto* flow = new kit::LodanFlowLayout(8, 8, toolbar);
    flow->setContentsMargins(0, 0, 0, 0);
    m_search->setParent(toolbar);
    flow->addWidget(m_search);
    if (!m_inputs.labelsOnly) {
        flow->addWidget(billview::button(
            u"+ "_s + t.addGuest(), u"venue-add-guest"_s, {}, [this] { addGuestFromPool(); }, toolbar));
        if (!m_pending) {
            m_pending = new VenuePendingButton(
                m_inputs.orgId, m_inputs.venueId,
                [weak] {
                    if (auto pool = weak.lock())
                        runDetached(reloadFigures(pool), u"venue_pool.pending"_s);
                },
                this);
        }
        m_pending->setParent(toolbar);
        flow->addWidget(m_pending);
    }
    if (m_inputs.labelsOnly) {
        flow->addWidget(new VenueLabelsDaySwitcher(
            state.shownDay, state.shownDay == state.today,
            [weak] {
                if (auto pool = weak.lock())
                    pool->stepLabelsDay(-1);
            },
            [weak] {
                if (auto pool = weak.lock())
                    pool->resetLabelsDay();
            },
            toolbar));
    }
    column->addWidget(toolbar);

    column->addWidget(header(t.onTheZorar(), all.active.size(),
        m_inputs.labelsOnly ? t.instructorAndTags() : t.theListRefreshesEveryFewSeconds(),
        u"venue-active-head"_s));
    const bool anyMatch
        = !matching.active.isEmpty() || !matching.arrears.isEmpty() || !matching.done.isEmpty();
    if (!matching.active.isEmpty())
        column->addWidget(table(matching.active, false, u"venue-active-table"_s));
    else if (noVisits || state.search.trimmed().isEmpty()) {
        QWidget* action = nullptr;
        if (noVisits && !m_inputs.labelsOnly)
            action = billview::button(
                t.addGuest(), u"venue-add-guest-empty"_s, u"primary"_s, [this] { addGuestFromPool(); });
        auto* notice = new kit::LodanEmptyState(kit::LodanGlyph::inbox, t.nobodyOnTheZorar(),
            noVisits ? std::optional(t.clientsWhoCheckInAppearHere()) : std::nullopt, action, body);
        notice->setObjectName(u"venue-active-empty"_s);
        column->addWidget(notice);
    } else if (!anyMatch)
        column->addWidget(emptyNotice(t.nobodyFound(), std::nullopt, u"venue-pool-no-match"_s));

    if (!matching.done.isEmpty()) {
        column->addWidget(header(t.settledAndLeft(), all.done.size(), std::nullopt, u"venue-done-head"_s));
        column->addWidget(table(matching.done, false, u"venue-done-table"_s));
    }
    column->addStretch(1);
    Q_UNUSED(c);
    return body;
}

void VenuePoolView::addGuestFromPool()
{
    QPointer<VenuePoolView> self(this);
    runDetached(
        [](QPointer<VenuePoolView> self) -> QCoro::Task<void> {
            if (!self)
                co_return;
            const VenueAddGuestDialog::Result result = co_await showAddGuestDialog(
                self, self->m_inputs.orgId, self->m_inputs.venueId, self->m_inputs.catalog.sections);
            if (!self)
                co_return;
            const bool cancelled = std::holds_alternative<bool>(result) && !std::get<bool>(result);
            if (cancelled)
                co_return;
            if (const auto* existing = std::get_if<QString>(&result))
                self->m_pool->selectVisit(*existing);
            co_await self->m_pool->loadPool();
        }(self),
        u"venue_pool.add_guest"_s);
}

VenuePoolTab::VenuePoolTab(QString orgId, QString venueId, bool labelsOnly, QWidget* parent)
    : QWidget(parent)
    , m_orgId(std::move(orgId))
    , m_venueId(std::move(venueId))
    , m_labelsOnly(labelsOnly)
{
    setObjectName(u"venue-pool-"_s + m_venueId);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    if (labelsOnly) {
        m_view = new VenuePoolView(
            { .orgId = m_orgId, .venueId = m_venueId, .catalog = {}, .labelsOnly = true }, this);
        m_layout->addWidget(m_view);
        return;
    }
    loadCatalog();
}

void VenuePoolTab::loadCatalog()
{
    const int request = ++m_catalogRequest;
    if (!m_view && !m_status) {
        auto* progress = new QProgressBar(this);
        progress->setObjectName(u"venue-catalog-"_s + m_venueId);
        progress->setRange(0, 0);
        progress->setTextVisible(false);
        progress->setMaximumHeight(4);
        m_status = progress;
        m_layout->addWidget(progress, 0, Qt::AlignTop);
    }
    std::weak_ptr<bool> alive = m_alive;
    runDetached(
        [](VenuePoolTab* tab, std::weak_ptr<bool> alive, int request) -> QCoro::Task<void> {
            std::optional<VenueCatalog> catalog;
            std::exception_ptr failure;
            try {
                const VenueCatalog loaded
                    = co_await loadCatalogWithSections(tab, tab->m_orgId, tab->m_venueId);
                catalog = loaded;
            } catch (...) {
                failure = std::current_exception();
            }
            if (alive.expired() || request != tab->m_catalogRequest)
                co_return;
            if (catalog) {
                delete tab->m_status;
                tab->m_status = nullptr;
                if (tab->m_view) {
                    tab->m_view->setCatalog(*catalog);
                } else {
                    tab->m_view = new VenuePoolView({ .orgId = tab->m_orgId,
                                                        .venueId = tab->m_venueId,
                                                        .catalog = *catalog,
                                                        .labelsOnly = false,
                                                        .ownerReload = [tab] { tab->loadCatalog(); } },
                        tab);
                    tab->m_layout->addWidget(tab->m_view);
                }
                co_return;
            }
            // A failed reload keeps the pool as it is; before the first catalogue an error with a retry.
            if (tab->m_view)
                co_return;
            delete tab->m_status;
            auto* retry = billview::button(venueLocalizationsOf(tab).retryPart(), u"venue-catalog-retry"_s,
                u"flat"_s, [tab] { tab->loadCatalog(); });
            auto* box = new kit::LodanAlertBox({ .level = kit::LodanMessageLevel::error,
                .title = {},
                .message = billview::errorText(tab, failure),
                .lines = {},
                .action = retry,
                .emphasis = {} });
            box->setObjectName(u"venue-catalog-"_s + tab->m_venueId);
            tab->m_status = box;
            tab->m_layout->addWidget(box, 0, Qt::AlignTop);
            tab->m_layout->addStretch(1);
        }(this, alive, request),
        u"venue_pool.catalog"_s);
}
