/*
 * Loads, pages, checks and prints the visit book of one venue and publishes every change as a
 * whole new state. After construction the state changes only through `update()`, which emits
 * `stateChanged()`. First and further pages share one request counter, so `fetchCurrentPage()`
 * lets just the newest answer through, while printing runs its own fetch loop and leaves the shown
 * rows alone. A coroutine that goes on working after an await checks a QPointer to the controller
 * before it touches members. Failed page loads land in the state; a failed chain check or print
 * becomes an action note.
 */
#include "book/VenueBookTabState.h"

#include "book/BookCalls.h"
#include "book/BookPdfs.h"
#include "book/DocumentOutput.h"
#include "core/async/DetachedTask.h"
#include "core/scope/AppScope.h"
#include "l10n/LocalizationScope.h"
#include "l10n/VenueErrorText.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSet>

using namespace Qt::StringLiterals;

// Steps back 6 × 86,400 = 518,400 seconds, so the time of day is kept: 10 March 15:00 gives 4
// March 15:00. As these are elapsed seconds, a clock change in between moves the local hour.
QDateTime initialBookFrom(const QDateTime& now)
{
    return now.addSecs(-6 * 24 * 3600);
}

// The private constructor rules out std::make_shared. No QObject parent is set, so the shared
// pointer alone owns the controller; a parent would delete it a second time.
std::shared_ptr<VenueBookTabController> VenueBookTabController::create(QObject* screen, Inputs inputs)
{
    return std::shared_ptr<VenueBookTabController>(new VenueBookTabController(screen, std::move(inputs)));
}

// `m_screen` turns null by itself when the view is destroyed, but `m_scope` is a plain pointer
// that does not. That is why the methods test `m_disposed` before they use the scope.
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

// May run twice, since the destructor calls it again. From here on `update()` does nothing, so
// `stateChanged()` is not emitted any more.
void VenueBookTabController::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_note->dispose();
}

// The change works on a copy, so a slot of `stateChanged()` sees all fields changed together, and
// a change that throws leaves the old state in place. Once disposed, `change` is not run at all,
// and a variable it was to fill keeps its initial value.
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

// The failure is kept until after the checks, so an outdated one cannot overwrite the error or the
// loading flag of its successor. Example: request 4 is awaited and a new search starts request 5;
// when 4 answers, 4 differs from 5, none is returned and `loading` stays true for 5. `alive` must
// be tested first, as the other two tests read members.
QCoro::Task<std::optional<QJsonObject>> VenueBookTabController::fetchCurrentPage(
    int request, BookPageRequest page)
{
    const QPointer<VenueBookTabController> alive(this);
    std::optional<QJsonObject> reply;
    std::exception_ptr failure;
    try {
        reply = co_await fetchBookPage(*m_scope, std::move(page));
    } catch (...) {
        failure = std::current_exception();
    }
    // A later request or a closed tab drops the answer, success or failure.
    if (!alive || m_disposed || request != m_state.requestNo)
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

// A failed page fetch is stored in the state instead of thrown, so the chain status is asked for
// even then.
QCoro::Task<void> VenueBookTabController::init()
{
    const QPointer<VenueBookTabController> alive(this);
    co_await reloadBook(false);
    if (!alive)
        co_return;
    co_await loadChainStatus();
}

QCoro::Task<void> VenueBookTabController::reloadBook(bool clear)
{
    const QPointer<VenueBookTabController> alive(this);
    // A closed tab asks the server nothing: its scope may be gone.
    if (m_disposed)
        co_return;
    int request = 0;
    update([&](VenueBookTabState& s) { request = ++s.requestNo; });
    // The number grows also for an invalid zorar, so an answer still on its way is dropped.
    if (!isBookZorarValid(m_state.from, m_state.to)) {
        // The request made outdated above will not reset `loading` itself, so it is done here.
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
    // Without `clear` the old rows and error stay while loading, and the rows outlast a failed
    // load too.
    update([&](VenueBookTabState& s) {
        s.loading = true;
        if (clear) {
            s.page.reset();
            s.error = nullptr;
        }
    });
    const std::optional<QJsonObject> reply = co_await fetchCurrentPage(request, std::move(page));
    if (!alive || !reply)
        co_return;
    VenueBookPage read = readBookPage(*reply);
    update([&](VenueBookTabState& s) {
        s.page = std::move(read);
        ++s.pageSerial;
        // Kept apart from the field: after loading with "ana" and typing "anab" without a reload,
        // the next page is still asked for with "ana".
        s.appliedSearch = search;
        s.error = nullptr;
        s.loading = false;
    });
}

// Needs a loaded page and no load under way, so a second click meanwhile does nothing. With 100
// rows loaded the request starts at offset 100.
QCoro::Task<void> VenueBookTabController::loadMoreBookRows()
{
    const QPointer<VenueBookTabController> alive(this);
    if (m_disposed)
        co_return;
    if (!m_state.page || m_state.loading || !isBookZorarValid(m_state.from, m_state.to))
        co_return;
    int request = 0;
    update([&](VenueBookTabState& s) {
        request = ++s.requestNo;
        s.loading = true;
    });
    // Copied before the await, so the answer is joined to the very rows its offset was counted
    // from.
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
    if (!alive || !reply)
        co_return;
    VenueBookPage merged = mergeBookPages(loaded, readBookPage(*reply));
    update([&](VenueBookTabState& s) {
        s.page = std::move(merged);
        s.error = nullptr;
        s.loading = false;
    });
}

// Takes no request number, so it can run beside a page load without outdating it. A failure is not
// caught here and goes to the awaiting caller.
QCoro::Task<void> VenueBookTabController::loadChainStatus()
{
    const QPointer<VenueBookTabController> alive(this);
    if (m_disposed)
        co_return;
    std::optional<VenueChainStatus> status
        = co_await fetchChainStatus(*m_scope, m_inputs.orgId, m_inputs.venueId);
    if (!alive)
        co_return;
    update([&](VenueBookTabState& s) { s.chainStatus = std::move(status); });
}

QCoro::Task<void> VenueBookTabController::verifyBookChain()
{
    const QPointer<VenueBookTabController> alive(this);
    if (m_disposed)
        co_return;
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
    if (!alive)
        co_return;
    if (!m_disposed && m_screen) {
        const VenueLocalizations& texts = venueLocalizationsOf(m_screen);
        if (result) {
            // Not awaited: the note does not wait for the new status, and a failure there does not
            // count as a failed check.
            runDetached(loadChainStatus(), u"venue_book.chain_status"_s);
            if (result->ok)
                kit::showActionNote(m_note, kit::LodanMessageLevel::info,
                    texts.theBookIsIntactEntriesChecked(result->checked));
            else
                kit::showActionNote(m_note, kit::LodanMessageLevel::error,
                    texts.theBookWasAlteredFirstBroken(result->firstBadChainNo.value_or(0)));
        } else {
            showFailureNote(failure);
        }
    }
    update([](VenueBookTabState& s) { s.verifying = false; });
}

void VenueBookTabController::setSearchText(const QString& text)
{
    update([&](VenueBookTabState& s) { s.searchText = text; });
}

// The state changes first because `reloadBook()` reads the zorar from it. The old rows belong to
// another zorar, so they are cleared at once.
QCoro::Task<void> VenueBookTabController::pickFrom(QDate day)
{
    const QPointer<VenueBookTabController> alive(this);
    update([&](VenueBookTabState& s) { s.from = day.startOfDay(); });
    co_await reloadBook(true);
}

QCoro::Task<void> VenueBookTabController::pickTo(QDate day)
{
    const QPointer<VenueBookTabController> alive(this);
    update([&](VenueBookTabState& s) { s.to = day.startOfDay(); });
    co_await reloadBook(true);
}

QCoro::Task<void> VenueBookTabController::printVisitBook()
{
    co_await printBook(false);
}

QCoro::Task<void> VenueBookTabController::printMoneyBook()
{
    co_await printBook(true);
}

// Two stages have to be told: `printBook()` reads `m_printCancelled` between fetches and before
// the printer, while the drawing gets the flag in the shared progress object, which is null until
// the drawing stage.
void VenueBookTabController::cancelPrint()
{
    if (!m_state.printing)
        return;
    m_printCancelled = true;
    if (m_printProgress)
        m_printProgress->cancelled = true;
}

// `failure` must not be null, as rethrowing a null pointer is undefined. Handlers are tried from
// the top, so the output error with its own text comes before the general ones.
void VenueBookTabController::showFailureNote(const std::exception_ptr& failure)
{
    if (m_disposed || !m_screen)
        return;
    const VenueLocalizations& texts = venueLocalizationsOf(m_screen);
    try {
        std::rethrow_exception(failure);
    } catch (const DocumentOutputError& e) {
        kit::showActionNote(m_note, kit::LodanMessageLevel::error, e.text(texts));
    } catch (const std::exception& e) {
        kit::showActionNote(m_note, kit::LodanMessageLevel::error, readVenueErrorText(m_screen, texts, e));
    } catch (...) {
        kit::showActionNote(m_note, kit::LodanMessageLevel::error, texts.somethingWentWrongTryAgain());
    }
}

QCoro::Task<void> VenueBookTabController::printBook(bool withMoney)
{
    const QPointer<VenueBookTabController> alive(this);
    if (m_disposed || m_state.printing || !m_screen)
        co_return;
    // Held: the pages are fetched and drawn over many awaits.
    const std::shared_ptr<const VenueLocalizations> catalogue = sharedVenueLocalizationsOf(m_screen);
    const VenueLocalizations& texts = *catalogue;
    if (!isBookZorarValid(m_state.from, m_state.to)) {
        kit::showActionNote(m_note, kit::LodanMessageLevel::error,
            texts.theDateZorarCanBeAt(QString::number(kBookZorarMaxDays)));
        co_return;
    }
    // Fixed for the whole print, so a day picked meanwhile cannot mix two zorars in one document.
    const QDateTime from = m_state.from;
    const QDateTime to = m_state.to;
    // The visit book ignores the search; the money document takes the field's current text, even
    // if the shown rows were loaded with another.
    const QString search = withMoney ? m_state.searchText.trimmed() : QString();
    m_printCancelled = false;
    update([](VenueBookTabState& s) {
        s.printing = true;
        s.printCollected = 0;
        s.printTotal = 0;
        s.printBuilding = false;
        s.printPagesDone = 0;
        s.printPageCount = 0;
    });
    kit::clearActionNote(m_note);
    // Captures `this`, so it may run only after `alive` has been checked.
    const auto finish = [this] {
        m_printProgress.reset();
        update([](VenueBookTabState& s) {
            s.printing = false;
            s.printBuilding = false;
            s.printPageCount = 0;
        });
    };

    std::exception_ptr failure;
    try {
        QList<VenueBookRow> rows;
        QSet<QString> seen;
        std::optional<VenueBookSums> sums;
        qint64 total = 0;
        while (true) {
            BookPageRequest request { .orgId = m_inputs.orgId,
                .venueId = m_inputs.venueId,
                .from = from,
                .to = to,
                .pageSize = kBookPrintPageSize,
                .newestFirst = false,
                .offset = rows.size(),
                .search = search,
                .labels = labelsFor(search),
                .withMoney = withMoney };
            const QJsonObject reply = co_await fetchBookPage(*m_scope, std::move(request));
            if (!alive || m_disposed)
                co_return;
            if (m_printCancelled) {
                finish();
                co_return;
            }
            VenueBookPage page = readBookPage(reply);
            total = page.total;
            // Known from the first answer, so an oversized book stops early. 20,000 entries still
            // pass, 20,001 do not.
            if (total > kBookPrintLimit) {
                kit::showActionNote(m_note, kit::LodanMessageLevel::warn,
                    texts.theZorarHasEntriesAndA(total, kBookPrintLimit));
                finish();
                co_return;
            }
            if (page.sums)
                sums = page.sums;
            // An empty page ends the loop even below the total, and the comparison after the loop
            // then decides. With a total of 0 that is 0 < 0, so a document without entries is
            // still made.
            if (page.rows.isEmpty())
                break;
            // An unstable order may repeat an entry on two pages and leave another out; counted
            // without repeats, such a book falls short of the total instead of printing one twice.
            for (VenueBookRow& row : page.rows) {
                if (!seen.contains(row.visitId)) {
                    seen.insert(row.visitId);
                    rows << std::move(row);
                }
            }
            update([&](VenueBookTabState& s) {
                s.printCollected = rows.size();
                s.printTotal = total;
            });
            if (rows.size() >= total)
                break;
        }
        if (rows.size() < total) {
            kit::showActionNote(m_note, kit::LodanMessageLevel::warn,
                texts.theServerReturnedOnlyOfEntries(rows.size(), total));
            finish();
            co_return;
        }
        update([](VenueBookTabState& s) { s.printBuilding = true; });
        // The pages drawn reach the tab through its thread, about fifty times a document at most.
        m_printProgress = std::make_shared<DocProgress>();
        // The tab may be gone before the drawing ends: the call goes through the application, and
        // a call for a tab that is gone or no longer printing is dropped.
        m_printProgress->onPage = [alive](int done, int count) {
            // With 200 pages the step is 4, so pages 4, 8, 12 and so on are reported. With 30
            // pages 30 / 50 gives 0, and max() turns it into 1, which also avoids a modulo by
            // zero. The last page passes whatever the step.
            if (done != count && done % std::max(1, count / 50) != 0)
                return;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [alive, done, count] {
                    if (alive && alive->m_state.printing)
                        alive->update([&](VenueBookTabState& s) {
                            s.printPagesDone = done;
                            s.printPageCount = count;
                        });
                },
                Qt::QueuedConnection);
        };
        const VenueDocHeader header
            = makeDocHeader(m_inputs.organisationName, m_inputs.organisationShortName, to.date());
        // Awaited as a named task: GCC destroys the temporaries of an awaited call's arguments twice.
        // The rows go with the document, so that the thread that draws it also frees them.
        QCoro::Task<VenueDocument> building = withMoney
            ? buildMoneyPdf(texts, header, from.date(), std::move(rows), search, sums, to.date(),
                m_inputs.venueName, m_printProgress)
            : buildBookPdf(
                texts, header, from.date(), std::move(rows), to.date(), m_inputs.venueName, m_printProgress);
        seen.clear();
        VenueDocument document = co_await std::move(building);
        if (!alive || m_disposed || !m_screen || !m_inputs.print)
            co_return;
        // A cancel may arrive after the last page was drawn; this is the last look at the flag
        // before the printer.
        if (m_printCancelled) {
            finish();
            co_return;
        }
        QCoro::Task<void> printing = m_inputs.print(std::move(document));
        co_await std::move(printing);
    } catch (const DocCancelled&) {
        // Stopped on request: nothing to tell.
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive)
        co_return;
    if (failure)
        showFailureNote(failure);
    finish();
}
