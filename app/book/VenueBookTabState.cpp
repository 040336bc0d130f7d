#include "book/VenueBookTabState.h"

#include "book/BookCalls.h"
#include "core/async/DetachedTask.h"
#include "core/scope/AppScope.h"
#include "l10n/LocalizationScope.h"
#include "l10n/VenueErrorText.h"

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<void> chainStatusLoad(std::shared_ptr<VenueBookTabController> tab)
{
    co_await tab->loadChainStatus();
}

} // namespace

QDateTime initialBookFrom(const QDateTime& now)
{
    return now.addSecs(-6 * 24 * 3600);
}

std::shared_ptr<VenueBookTabController> VenueBookTabController::create(QObject* screen, Inputs inputs)
{
    return std::shared_ptr<VenueBookTabController>(new VenueBookTabController(screen, std::move(inputs)));
}

VenueBookTabController::VenueBookTabController(QObject* screen, Inputs inputs)
    : m_screen(screen)
    , m_scope(&AppScope::of(screen))
    , m_inputs(std::move(inputs))
{
    m_state.from = initialBookFrom(m_inputs.now);
    m_state.to = m_inputs.now;
}

VenueBookTabController::~VenueBookTabController()
{
    dispose();
}

void VenueBookTabController::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_note->dispose();
}

template<typename Change> void VenueBookTabController::update(Change change)
{
    if (m_disposed)
        return;
    VenueBookTabState next = m_state;
    change(next);
    m_state = std::move(next);
    Q_EMIT stateChanged();
}

std::optional<QJsonObject> VenueBookTabController::labelsFor(const QString& search) const
{
    if (search.isEmpty() || !m_screen)
        return std::nullopt;
    return bookSearchLabels(venueLocalizationsOf(m_screen));
}

QCoro::Task<std::optional<QJsonObject>> VenueBookTabController::fetchCurrentPage(
    int request, BookPageRequest page)
{
    auto self = shared_from_this();
    std::optional<QJsonObject> reply;
    std::exception_ptr failure;
    try {
        reply = co_await fetchBookPage(*m_scope, std::move(page));
    } catch (...) {
        failure = std::current_exception();
    }
    // A later request or a closed tab drops the answer, success or failure.
    if (m_disposed || request != m_state.requestNo)
        co_return std::nullopt;
    if (failure) {
        update([&](VenueBookTabState& s) {
            s.error = failure;
            s.loading = false;
        });
        co_return std::nullopt;
    }
    co_return reply;
}

QCoro::Task<void> VenueBookTabController::init()
{
    auto self = shared_from_this();
    co_await reloadBook(false);
    co_await loadChainStatus();
}

QCoro::Task<void> VenueBookTabController::reloadBook(bool clear)
{
    auto self = shared_from_this();
    int request = 0;
    update([&](VenueBookTabState& s) { request = ++s.requestNo; });
    // The number grows also for an invalid zorar, so an answer still on its way is dropped.
    if (!isBookZorarValid(m_state.from, m_state.to)) {
        update([](VenueBookTabState& s) {
            s.page.reset();
            s.error = nullptr;
            s.loading = false;
        });
        co_return;
    }
    const QString search = m_state.searchText.trimmed();
    BookPageRequest page { .orgId = m_inputs.orgId,
        .venueId = m_inputs.venueId,
        .from = m_state.from,
        .to = m_state.to,
        .pageSize = 100,
        .newestFirst = true,
        .offset = 0,
        .search = search,
        .labels = labelsFor(search),
        .withMoney = true };
    update([&](VenueBookTabState& s) {
        s.loading = true;
        if (clear) {
            s.page.reset();
            s.error = nullptr;
        }
    });
    const std::optional<QJsonObject> reply = co_await fetchCurrentPage(request, std::move(page));
    if (!reply)
        co_return;
    VenueBookPage read = readBookPage(*reply);
    update([&](VenueBookTabState& s) {
        s.page = std::move(read);
        s.appliedSearch = search;
        s.error = nullptr;
        s.loading = false;
    });
}

QCoro::Task<void> VenueBookTabController::loadMoreBookRows()
{
    auto self = shared_from_this();
    if (!m_state.page || m_state.loading || !isBookZorarValid(m_state.from, m_state.to))
        co_return;
    int request = 0;
    update([&](VenueBookTabState& s) {
        request = ++s.requestNo;
        s.loading = true;
    });
    const VenueBookPage loaded = *m_state.page;
    const QString search = m_state.appliedSearch;
    BookPageRequest page { .orgId = m_inputs.orgId,
        .venueId = m_inputs.venueId,
        .from = m_state.from,
        .to = m_state.to,
        .pageSize = 100,
        .newestFirst = true,
        .offset = loaded.rows.size(),
        .search = search,
        .labels = labelsFor(search),
        .withMoney = true };
    const std::optional<QJsonObject> reply = co_await fetchCurrentPage(request, std::move(page));
    if (!reply)
        co_return;
    VenueBookPage merged = mergeBookPages(loaded, readBookPage(*reply));
    update([&](VenueBookTabState& s) {
        s.page = std::move(merged);
        s.error = nullptr;
        s.loading = false;
    });
}

QCoro::Task<void> VenueBookTabController::loadChainStatus()
{
    auto self = shared_from_this();
    std::optional<VenueChainStatus> status
        = co_await fetchChainStatus(*m_scope, m_inputs.orgId, m_inputs.venueId);
    update([&](VenueBookTabState& s) { s.chainStatus = std::move(status); });
}

QCoro::Task<void> VenueBookTabController::verifyBookChain()
{
    auto self = shared_from_this();
    if (m_state.verifying)
        co_return;
    update([](VenueBookTabState& s) { s.verifying = true; });
    kit::clearActionNote(m_note);
    std::optional<VenueChainVerifyResult> result;
    std::exception_ptr failure;
    try {
        result = co_await verifyChainNow(*m_scope, m_inputs.orgId, m_inputs.venueId);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!m_disposed && m_screen) {
        const VenueLocalizations& texts = venueLocalizationsOf(m_screen);
        if (result) {
            runDetached(chainStatusLoad(self), u"venue_book.chain_status"_s);
            if (result->ok)
                kit::showActionNote(m_note, kit::LodanMessageLevel::info,
                    texts.theBookIsIntactEntriesChecked(result->checked));
            else
                kit::showActionNote(m_note, kit::LodanMessageLevel::error,
                    texts.theBookWasAlteredFirstBroken(result->firstBadChainNo.value_or(0)));
        } else {
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& e) {
                kit::showActionNote(
                    m_note, kit::LodanMessageLevel::error, readVenueErrorText(m_screen, texts, e));
            }
        }
    }
    update([](VenueBookTabState& s) { s.verifying = false; });
}

void VenueBookTabController::setSearchText(const QString& text)
{
    update([&](VenueBookTabState& s) { s.searchText = text; });
}

QCoro::Task<void> VenueBookTabController::pickFrom(QDate day)
{
    auto self = shared_from_this();
    update([&](VenueBookTabState& s) { s.from = day.startOfDay(); });
    co_await reloadBook(true);
}

QCoro::Task<void> VenueBookTabController::pickTo(QDate day)
{
    auto self = shared_from_this();
    update([&](VenueBookTabState& s) { s.to = day.startOfDay(); });
    co_await reloadBook(true);
}

void VenueBookTabController::setPrinting(bool printing)
{
    update([&](VenueBookTabState& s) { s.printing = printing; });
}
