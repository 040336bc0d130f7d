/*
 * Shows the live list of visits, with search, toolbar, figures and sections, beside or in place of
 * the bill panel of the chosen visit. A controller owns the state; each of its change signals
 * leads to rebuild(), which first settles the panel and then redraws the column only if what it
 * shows has changed. Tables, the toolbar and keyed pieces survive a redraw by being registered as
 * kept, while the rest is made anew. User actions go back to the controller, mostly through weak
 * pointers, as callbacks and tasks can outlast the view. The enclosing tab loads the catalogue
 * first, except in labels-only mode, and passes later reloads on to the view.
 */
#include "cashier/PoolView.h"

#include "book/BookTabParts.h"
#include "book/VisitLabelsPanel.h"
#include "cashier/BillPanelView.h"
#include "cashier/PendingViews.h"
#include "cashier/PoolTable.h"
#include "cashier/VenueAddGuestDialog.h"
#include "core/async/DetachedTask.h"
#include "core/json/JsonReaders.h"
#include "core/records/RecordReading.h"
#include "core/rpc/RpcClient.h"
#include "kit/format/DateTimeFormat.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/BillViewParts.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanCards.h"
#include "kit/venue/LodanFlowLayout.h"
#include "kit/venue/LodanSearchField.h"
#include "kit/venue/LodanSectionHeader.h"
#include "kit/widgets/DiscardWidget.h"
#include "kit/widgets/TabOrder.h"
#include "l10n/LocalizationScope.h"
#include "l10n/VenueErrorText.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// From this width the list and the panel stand side by side. At exactly 1000 the fixed panel
// leaves the list 480 px, or at most 448 inside the column's margins, which is below the limit of
// every optional table column.
constexpr int kSideBySide = 1000;
constexpr int kPanelWidth = 520;

// Holds the tab as a QPointer taken by value, so the coroutine has its own copy and ends without
// doing anything when the tab is already gone.
QCoro::Task<void> reloadTabCatalog(QPointer<VenuePoolTab> tab)
{
    if (tab)
        co_await tab->reloadCatalog();
}

} // namespace

// The order matters: the controller exists before the callbacks that use it, the search field and
// the content widget before buildToolbar(), and the toolbar before the first rebuild(). That
// rebuild is called by hand so there is something to show before any signal, and start() comes
// last, when the signal is already connected.
VenuePoolView::VenuePoolView(Inputs inputs, QWidget* parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
{
    setObjectName(u"venue-pool-view"_s);
    m_pool = PoolController::create(this,
        { .orgId = m_inputs.orgId,
            .venueId = m_inputs.venueId,
            .labelsOnly = m_inputs.labelsOnly,
            .ownerReload = m_inputs.ownerReload ? std::function<void()>([reload = m_inputs.ownerReload] {
                runDetached(reload(), u"venue_pool.catalog"_s);
            })
                                                : std::function<void()> {},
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

    // Created without a parent; buildToolbar() moves it into the toolbar. Its callbacks read
    // m_search only when they run, by which time the assignment is done.
    m_search = new kit::LodanSearchField({ .hintText = t.searchByNameOrLane(),
        .clearTooltip = t.clearSearch(),
        .onChanged = [this] { m_pool->setSearch(m_search->text()); },
        .onClear = [this] { m_search->setText({}); },
        .maxLength = 100,
        .height = kit::controlHeightOf(parent) });
    m_search->setObjectName(u"venue-pool-search"_s);
    m_search->setFixedWidth(320);

    m_content = new QWidget(this);
    m_column = new QVBoxLayout(m_content);
    m_column->setContentsMargins(16, 16, 16, 16);
    m_column->setSpacing(14);
    m_scroll->setWidget(m_content);
    buildToolbar();

    connect(m_pool.get(), &PoolController::stateChanged, this, &VenuePoolView::rebuild);
    rebuild();
    m_pool->start();
}

// Called explicitly because the controller is under shared ownership: dropping m_pool here need
// not destroy it if another holder exists at that moment.
VenuePoolView::~VenuePoolView()
{
    m_pool->dispose();
}

// The copy in m_inputs serves panels opened later, and the direct call updates the one that is
// open now.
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

// Reacts to the first show only, so coming back to the page later does not pull the keyboard to
// the search again. The timer has this view as its context and does not fire once the view is
// destroyed.
bool VenuePoolView::event(QEvent* event)
{
    if (event->type() == QEvent::Show && !m_shownOnce) {
        m_shownOnce = true;
        // A page that opens takes the keyboard to its search, unless the user is already at work
        // in it; once the shown page has settled.
        QTimer::singleShot(0, this, [this] {
            // Asks the window for its focus widget, not the application, so the answer also holds
            // while the window is inactive.
            QWidget* focus = window()->focusWidget();
            if (isVisible() && !(focus && focus->isVisible() && isAncestorOf(focus)))
                m_search->lineEdit()->setFocus(Qt::OtherFocusReason);
        });
    }
    return QWidget::event(event);
}

bool VenuePoolView::focusNextPrevChild(bool next)
{
    // The bill panel and the column build parts again as the data changes.
    return kit::moveTabFocusAsShown(this, next) || QWidget::focusNextPrevChild(next);
}

// Looks through the tables that are visible now and falls back to the search field when the visit
// is not in any of them, for example because the search hides it.
void VenuePoolView::focusVisitRow(const QString& visitId)
{
    for (const QPointer<VenuePoolTable>& table : std::as_const(m_tables)) {
        if (!table || !table->isVisible())
            continue;
        const QList<PoolTableRow>& rows = table->rows();
        for (int i = 0; i < rows.size(); ++i) {
            if (rows[i].visitId != visitId)
                continue;
            QListView* list = table->rowsView();
            // Focus comes before the current row: the list scrolls the pool to its new row only
            // while it has the focus.
            list->setFocus(Qt::OtherFocusReason);
            list->setCurrentIndex(list->model()->index(i, 0));
            return;
        }
    }
    m_search->lineEdit()->setFocus(Qt::OtherFocusReason);
}

// With a panel open in a narrow view the list is hidden and the panel takes the full width;
// otherwise the list is visible. Called after each resize and from each rebuild(), so it must give
// the same result when repeated.
void VenuePoolView::placePanel()
{
    const bool selected = m_panel != nullptr;
    const bool sideBySide = width() >= kSideBySide;
    // Read before the list is hidden, because hiding a widget takes the focus away from it.
    const bool hadFocus = m_scroll->isAncestorOf(QApplication::focusWidget());
    m_scroll->setVisible(!selected || sideBySide);
    // The bill that takes the list's place takes its keyboard too, not the rail beside it.
    if (hadFocus && m_panel && !m_scroll->isVisible())
        m_panel->setFocus(Qt::OtherFocusReason);
    if (m_panel) {
        if (sideBySide)
            m_panel->setFixedWidth(kPanelWidth);
        else {
            // setFixedWidth() sets both the minimum and the maximum, so both have to be released
            // when the view becomes narrow.
            m_panel->setMinimumWidth(0);
            m_panel->setMaximumWidth(QWIDGETSIZE_MAX);
        }
    }
}

// Picks out the part of the state that the column draws. rebuild() stops early when two of these
// are equal, so anything new that buildContent() draws must be added here too, or its changes will
// not appear.
PoolViewShown PoolViewShown::of(const PoolViewState& state)
{
    PoolViewShown shown;
    shown.visits = state.visits;
    shown.loadError = state.loadError;
    shown.selectedVisitId = state.selectedVisitId;
    shown.search = state.search;
    shown.dayMoney = state.dayMoney;
    // The alert needs a check that has been made and has failed. An unknown chain number becomes
    // 0, so the alert is still set and stays distinct from none.
    if (state.chainStatus && state.chainStatus->checkedAt && !state.chainStatus->ok)
        shown.chainAlert = state.chainStatus->firstBadChainNo.value_or(0);
    shown.showArrears = state.showArrears;
    shown.shownDay = state.shownDay;
    shown.today = state.today;
    shown.labelsByVisit = state.labelsByVisit;
    return shown;
}

// Runs once from the constructor and then on each stateChanged. The panel is handled before the
// early return, since it must follow its visit even when the column stays as it is.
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
    // The panel goes when nothing is chosen, when the chosen visit is no longer listed, or when
    // another one is chosen. In the last case a new panel is made below in the same run.
    if (m_panel && (!chosen || m_panel->controller()->visit().visitId != chosen->visitId)) {
        // Later: the panel's own close button may be what emptied the selection.
        discardWidget(m_panel);
        m_panel = nullptr;
    }
    // The open panel follows the pool's newer row of its visit.
    if (m_panel && chosen)
        m_panel->setVisit(*chosen);
    if (chosen && !m_panel) {
        // The panel's callbacks hold the controller weakly, so an open panel does not keep it
        // alive and a late call finds nothing to do.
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
                runDetached(
                    labelsOnly ? pool->loadPool() : pool->refreshPoolFigures(), u"venue_pool.changed"_s);
        };
        in.onClose = [weak, self = QPointer<VenuePoolView>(this), visitId = chosen->visitId] {
            // Noted before the selection is cleared, as that can remove the panel and its focus
            // with it. The visit id was captured by value for the same reason: chosen is a local
            // of rebuild().
            const bool hadFocus
                = self && self->m_panel && self->m_panel->isAncestorOf(QApplication::focusWidget());
            if (auto pool = weak.lock()) {
                pool->selectVisit(std::nullopt);
                runDetached(pool->loadDayMoney(), u"venue_pool.money"_s);
            }
            // Comes after the deselection: in a narrow view the tables are hidden as long as the
            // panel is there, and focusVisitRow() skips hidden tables.
            if (hadFocus && self)
                self->focusVisitRow(visitId);
        };
        in.refreshCatalog = m_inputs.ownerReload;
        m_panel = new VenueBillPanel(std::move(in), m_inputs.catalog, this);
        m_row->addWidget(m_panel, 1);
    }
    placePanel();

    // What the list shows did not change (a load started, or an answer equal to the shown one):
    // nothing on screen is touched.
    PoolViewShown shown = PoolViewShown::of(state);
    if (m_shown && *m_shown == shown)
        return;
    m_shown = std::move(shown);

    // Read before the column is emptied, and put back at the very end when the new content is in
    // place.
    const int scrolled = m_scroll->verticalScrollBar()->value();
    // The section tables and the toolbar stay (with their rows, the search text and the focus);
    // everything else of the column is made again. Old parts leave later, as one of them may be the
    // control whose press caused this rebuild.
    const QSet<QWidget*> keptBefore = std::exchange(m_kept, {});
    // takeAt() hands over the layout item but not the widget in it, so the item is deleted here in
    // each case, while a kept widget only leaves the layout and is added again.
    while (QLayoutItem* item = m_column->takeAt(0)) {
        QWidget* w = item->widget();
        if (w && !keptBefore.contains(w)) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    buildContent();
    // Tables of sections that are not shown now go; the toolbar waits for the visits.
    for (auto it = m_tables.begin(); it != m_tables.end();) {
        if (*it && !m_kept.contains(it->data())) {
            it->data()->hide();
            it->data()->deleteLater();
            it = m_tables.erase(it);
        } else {
            ++it;
        }
    }
    // The same for headers, notices and figures: a piece that was not asked for this time is
    // removed together with its record of what it showed.
    for (auto it = m_pieces.begin(); it != m_pieces.end();) {
        if (it->widget && !m_kept.contains(it->widget.data())) {
            it->widget->hide();
            it->widget->deleteLater();
            it = m_pieces.erase(it);
        } else {
            ++it;
        }
    }
    if (!m_kept.contains(m_toolbar))
        m_toolbar->hide();
    // Widgets added to a parent that is already visible stay hidden until shown. This also brings
    // back the toolbar, which is hidden while there are no visits.
    for (int i = 0; i < m_column->count(); ++i) {
        if (QWidget* w = m_column->itemAt(i)->widget())
            w->show();
    }
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

// Runs once; the toolbar then lives as long as the view, which is how the search text and its
// focus outlast the rebuilds. It starts hidden and appears when buildContent() first keeps it.
// Adding guests and the pending button are left out in labels-only mode, so m_pending is not set
// there.
void VenuePoolView::buildToolbar()
{
    const VenueLocalizations& t = venueLocalizationsOf(this);
    std::weak_ptr<PoolController> weak = m_pool;
    m_toolbar = new QWidget(m_content);
    m_toolbar->setObjectName(u"venue-pool-toolbar"_s);
    m_toolbarFlow = new kit::LodanFlowLayout(8, 8, m_toolbar);
    m_toolbarFlow->setContentsMargins(0, 0, 0, 0);
    m_search->setParent(m_toolbar);
    m_toolbarFlow->addWidget(m_search);
    if (!m_inputs.labelsOnly) {
        m_toolbarFlow->addWidget(billview::button(
            u"+ "_s + t.addGuest(), u"venue-add-guest"_s, {}, [this] { addGuestFromPool(); }, m_toolbar));
        m_pending = new VenuePendingButton(
            m_inputs.orgId, m_inputs.venueId,
            [weak] {
                if (auto pool = weak.lock())
                    runDetached(pool->refreshPoolFigures(), u"venue_pool.pending"_s);
            },
            m_toolbar);
        m_toolbarFlow->addWidget(m_pending);
    }
    m_toolbar->hide();
}

// Used in two places: in the column while there are no visits, and in the toolbar once there are.
// The second argument tells the switcher whether the shown day is today.
QWidget* VenuePoolView::daySwitcher(QWidget* parent)
{
    const PoolViewState& state = m_pool->state();
    std::weak_ptr<PoolController> weak = m_pool;
    return new VenueLabelsDaySwitcher(
        state.shownDay, state.shownDay == state.today,
        [weak] {
            if (auto pool = weak.lock())
                pool->stepLabelsDay(-1);
        },
        [weak] {
            if (auto pool = weak.lock())
                pool->resetLabelsDay();
        },
        parent);
}

// Adding to the column and registering belong together: a widget that is only added would be
// deleted by the next rebuild, and one that is only registered would not be laid out.
void VenuePoolView::keep(QWidget* widget)
{
    m_column->addWidget(widget);
    m_kept.insert(widget);
}

// Reuses the widget stored under key as long as shows is the same list. shows must therefore name
// everything visible that can change: a header whose count goes from 4 to 5 is made again, and one
// with equal title, count and subtitle stays. make must not touch m_pieces, since kept refers into
// it.
void VenuePoolView::piece(const QString& key, const QStringList& shows, const std::function<QWidget*()>& make)
{
    Piece& kept = m_pieces[key];
    if (!kept.widget || kept.shows != shows) {
        if (kept.widget) {
            kept.widget->hide();
            kept.widget->deleteLater();
        }
        kept.widget = make();
        kept.widget->setObjectName(key);
        kept.shows = shows;
    }
    keep(kept.widget);
}

// Fills the empty column from top to bottom in the order of the calls. Parts that go through
// keep(), piece() or the table lambda can be reused next time; those added straight to the column
// are made again at each redraw.
void VenuePoolView::buildContent()
{
    const PoolViewState& state = m_pool->state();
    const VenueLocalizations& t = venueLocalizationsOf(this);
    QWidget* body = m_content;
    QVBoxLayout* column = m_column;
    std::weak_ptr<PoolController> weak = m_pool;

    // Visits not set means nothing has been loaded: a progress bar, or the error with a retry. An
    // empty list is a valid answer and is handled further down.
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
                    runDetached(pool->loadPool(), u"venue_pool.load"_s);
            });
            auto* box = new kit::LodanAlertBox({ .level = kit::LodanMessageLevel::error,
                .title = {},
                .message = readVenueErrorText(this, state.loadError),
                .lines = {},
                .action = retry,
                .emphasis = {} });
            box->setObjectName(u"venue-pool-error"_s);
            column->addWidget(box);
        }
        // The toolbar is not shown on this path, so the day switcher goes into the column and
        // another day can still be chosen while loading or after a failure.
        if (m_inputs.labelsOnly)
            column->addWidget(daySwitcher(body));
        column->addStretch(1);
        return;
    }

    // The section counts and figures come from all visits and the tables from the matching ones. A
    // search thus narrows the rows but leaves the numbers in the headers alone.
    const VenuePool all = m_pool->allVisits();
    const VenuePool matching = m_pool->matchingVisits();
    const bool noVisits = state.visits->isEmpty();
    const auto onSelect = [weak](QString id) {
        if (auto pool = weak.lock())
            pool->selectVisit(id);
    };
    const auto table
        = [&](const QList<VenuePoolVisit>& visits, bool overdue, const QString& key, const QString& title) {
              VenuePoolTable::Inputs inputs { .visits = visits,
                  .overdue = overdue,
                  .labelsOnly = m_inputs.labelsOnly,
                  .selectedVisitId = state.selectedVisitId,
                  .labelsByVisit = state.labelsByVisit,
                  .onSelect = onSelect };
              // A section's table lives on across rebuilds: unchanged rows are not painted again.
              QPointer<VenuePoolTable>& kept = m_tables[key];
              if (kept) {
                  kept->setInputs(std::move(inputs));
              } else {
                  kept = new VenuePoolTable(std::move(inputs), body);
                  kept->setObjectName(key);
                  // The rows are read out under their section's title.
                  kept->rowsView()->setAccessibleName(title);
              }
              keep(kept.data());
          };
    const auto header
        = [&](const QString& title, qint64 count, std::optional<QString> subtitle, const QString& key) {
              piece(key, QStringList { title, QString::number(count), subtitle.value_or(QString()) },
                  [&] { return new kit::LodanSectionHeader(title, QVariant(count), subtitle, body); });
          };
    const auto emptyNotice = [&](const QString& title, std::optional<QString> text, const QString& key) {
        piece(key, QStringList { title, text.value_or(QString()) },
            [&] { return new kit::LodanEmptyState(kit::LodanGlyph::inbox, title, text, nullptr, body); });
    };

    // Uses the reduced value in m_shown, which rebuild() has set just before this call, so the
    // banner follows the same condition that decided on the redraw.
    if (!m_inputs.labelsOnly && m_shown->chainAlert) {
        piece(u"venue-pool-chain-alert"_s, { QString::number(*m_shown->chainAlert) },
            [&] { return chainAlertBanner(t, state.chainStatus, u"venue-pool-chain-alert"_s); });
    }
    // A failed refresh keeps the last list on screen and only puts a warning above it.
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
        // The figures are made again only when one of them changes.
        QStringList figures { QString::number(all.active.size()), QString::number(all.todayCount),
            QString::number(all.arrears.size()), QString::number(arrearsDueCents(all)),
            state.showArrears ? u"open"_s : QString() };
        if (state.dayMoney)
            figures << QString::number(state.dayMoney->totalCents)
                    << QString::number(state.dayMoney->cashCents)
                    << QString::number(state.dayMoney->cardCents);
        piece(u"venue-kpi-row"_s, figures, [&] {
            return buildVenueKpiRow(
                all, state.dayMoney, state.showArrears,
                [weak] {
                    if (auto pool = weak.lock())
                        pool->toggleArrears();
                },
                body);
        });
        // The section needs both the toggle and at least one unpaid visit, so it disappears when
        // the last one is settled even if the toggle is still on. A search without a hit keeps the
        // header and shows a notice in place of the table.
        if (state.showArrears && !all.arrears.isEmpty()) {
            header(t.unpaidFromEarlierVisits(), all.arrears.size(), t.theVisitHasEndedButThe(),
                u"venue-overdue-head"_s);
            if (matching.arrears.isEmpty())
                emptyNotice(t.nobodyFound(), std::nullopt, u"venue-overdue-empty"_s);
            else
                table(matching.arrears, true, u"venue-overdue-table"_s, t.unpaidFromEarlierVisits());
        }
    }

    if (m_inputs.labelsOnly) {
        // The day switcher shows the day asked for: made again with the day.
        if (m_switcher)
            m_switcher->deleteLater();
        // Its parent is the toolbar and it lies in the toolbar's flow layout, not in the column.
        // It therefore does not go through keep(), and its predecessor has to be deleted here.
        m_switcher = daySwitcher(m_toolbar);
        m_toolbarFlow->addWidget(m_switcher);
    }
    keep(m_toolbar);

    header(t.onTheZorar(), all.active.size(),
        m_inputs.labelsOnly ? t.instructorAndTags() : t.theListRefreshesEveryFewSeconds(),
        u"venue-active-head"_s);
    // Counts hits in every section. When a search matches only visits that have left, the active
    // section shows just its header, and "nobody found" is kept for a search without any hit at
    // all.
    const bool anyMatch
        = !matching.active.isEmpty() || !matching.arrears.isEmpty() || !matching.done.isEmpty();
    if (!matching.active.isEmpty())
        table(matching.active, false, u"venue-active-table"_s, t.onTheZorar());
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
        emptyNotice(t.nobodyFound(), std::nullopt, u"venue-pool-no-match"_s);

    if (!matching.done.isEmpty()) {
        header(t.settledAndLeft(), all.done.size(), std::nullopt, u"venue-done-head"_s);
        table(matching.done, false, u"venue-done-table"_s, t.settledAndLeft());
    }
    column->addStretch(1);
}

// The lambda captures nothing and takes self as a parameter. Parameters are copied into the
// coroutine's frame, while captures would live in the lambda object, which is gone before the
// dialog is answered.
void VenuePoolView::addGuestFromPool()
{
    QPointer<VenuePoolView> self(this);
    runDetached(
        [](QPointer<VenuePoolView> self) -> QCoro::Task<void> {
            if (!self)
                co_return;
            const VenueAddGuestDialog::Result result = co_await showAddGuestDialog(
                self, self->m_inputs.orgId, self->m_inputs.venueId, self->m_inputs.catalog.sections);
            // The view may have been closed while the dialog was open, so self is tested again
            // before anything of it is used.
            if (!self)
                co_return;
            // Only a bool of false means cancelled. A string is the id of an existing visit, which
            // is selected before the list is reloaded; other results just reload it.
            const bool cancelled = std::holds_alternative<bool>(result) && !std::get<bool>(result);
            if (cancelled)
                co_return;
            if (const auto* existing = std::get_if<QString>(&result))
                self->m_pool->selectVisit(*existing);
            co_await self->m_pool->loadPool();
        }(self),
        u"venue_pool.add_guest"_s);
}

// A labels-only tab needs no catalogue and gets its view at once, without a way to reload one.
// Otherwise the view is made when the first catalogue has arrived.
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
    runDetached(reloadCatalog(), u"venue_pool.catalog"_s);
}

QCoro::Task<void> VenuePoolTab::reloadCatalog()
{
    // Numbers the requests so that only the newest may change the tab. If a second reload starts
    // while the first is running, the first comes back with 1 against a counter of 2 and is
    // dropped.
    const int request = ++m_catalogRequest;
    // Shows progress only when the tab is empty. During a retry the error box stays until the
    // outcome is known, and a reload behind an open view shows nothing.
    if (!m_view && !m_status) {
        auto* progress = new QProgressBar(this);
        progress->setObjectName(u"venue-catalog-"_s + m_venueId);
        progress->setRange(0, 0);
        progress->setTextVisible(false);
        progress->setMaximumHeight(4);
        m_status = progress;
        m_layout->addWidget(progress, 0, Qt::AlignTop);
    }
    return catalogLoad(this, request);
}

// Works through tab and not through this, as the tab can be destroyed while the load is running.
// The caller must pass a live tab, since it is used before the first suspension.
QCoro::Task<void> VenuePoolTab::catalogLoad(QPointer<VenuePoolTab> tab, int request)
{
    std::optional<VenueCatalog> catalog;
    std::exception_ptr failure;
    try {
        const VenueCatalog loaded = co_await loadCatalogWithSections(tab, tab->m_orgId, tab->m_venueId);
        catalog = loaded;
    } catch (...) {
        // The failure is only stored, so success and failure both pass the test for a closed tab
        // or a newer request before anything is shown.
        failure = std::current_exception();
    }
    if (!tab || request != tab->m_catalogRequest)
        co_return;
    if (catalog) {
        delete tab->m_status;
        tab->m_status = nullptr;
        // An existing view is updated in place, which keeps its list, search and open panel across
        // a reload.
        if (tab->m_view) {
            tab->m_view->setCatalog(*catalog);
        } else {
            // The view passes this callback on to its controller and its panels, so it holds the
            // tab as a guarded pointer.
            const QPointer<VenuePoolTab> guard = tab;
            tab->m_view = new VenuePoolView({ .orgId = tab->m_orgId,
                                                .venueId = tab->m_venueId,
                                                .catalog = *catalog,
                                                .labelsOnly = false,
                                                .ownerReload = [guard] { return reloadTabCatalog(guard); } },
                tab);
            tab->m_layout->addWidget(tab->m_view);
        }
        co_return;
    }
    // A failed reload keeps the pool as it is; before the first catalogue an error with a retry.
    if (tab->m_view)
        co_return;
    // Removes the progress bar or the previous error box, so that repeated failures do not pile up
    // boxes.
    delete tab->m_status;
    // A plain pointer is enough for the retry button: it sits in the box, which lies in this tab's
    // own layout and goes with it.
    VenuePoolTab* owner = tab.data();
    auto* retry = billview::button(venueLocalizationsOf(owner).retryPart(), u"venue-catalog-retry"_s,
        u"flat"_s, [owner] { owner->loadCatalog(); });
    auto* box = new kit::LodanAlertBox({ .level = kit::LodanMessageLevel::error,
        .title = {},
        .message = readVenueErrorText(owner, failure),
        .lines = {},
        .action = retry,
        .emphasis = {} });
    box->setObjectName(u"venue-catalog-"_s + owner->m_venueId);
    owner->m_status = box;
    owner->m_layout->addWidget(box, 0, Qt::AlignTop);
    owner->m_layout->addStretch(1);
}
