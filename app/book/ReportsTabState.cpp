/*
 * Loads the money report, the labels report and the open invoices of a date range into one state
 * value, and runs the cashier's actions on them. State changes go through update(), which swaps in
 * a finished copy and emits stateChanged(). A load takes a number from m_requests, and its answers
 * are dropped once a newer load has taken the next one. Marking, copying and printing report their
 * outcome through the note. The object may be gone or disposed after an await, so the coroutines
 * test that before touching members again.
 */
#include "book/ReportsTabState.h"

#include "book/DocumentOutput.h"
#include "book/ReportPdf.h"
#include "core/json/JsonReaders.h"
#include "core/rpc/RpcClient.h"
#include "core/scope/AppScope.h"
#include "kit/format/MoneyFormat.h"
#include "l10n/LocalizationScope.h"
#include "l10n/VenueErrorText.h"

using namespace Qt::StringLiterals;

namespace {

// Measured as the distance between the two ends, so a period may cover 366 calendar days: 1
// January to 31 December 2024 is 365 days apart and still allowed.
constexpr int kMaxDays = 365;

// Turns a failure of the labels report into an empty result, so the money report and the invoices
// still get shown; loadReportData() records the gap as labelsFailed.
QCoro::Task<std::optional<VenueLabelsReport>> labelsOrNone(
    AppScope* scope, QString orgId, QString venueId, QDate from, QDate to)
{
    try {
        const VenueLabelsReport report = co_await fetchLabelsReport(*scope, orgId, venueId, from, to);
        co_return report;
    } catch (...) {
        co_return std::nullopt;
    }
}

// The request carries no dates, so the list does not depend on the period. Unlike the labels, a
// failure here reaches the caller and fails the whole load.
QCoro::Task<QJsonValue> openInvoices(QObject* screen, QString orgId, QString venueId)
{
    const QJsonObject parameters { { u"p_org"_s, orgId }, { u"p_venue"_s, venueId },
        { u"p_only_open"_s, true } };
    const QJsonValue reply = co_await callOrgRpc(screen, orgId, u"lodan_venue_invoice_list"_s, parameters);
    co_return reply;
}

} // namespace

// With 1 to 10 March, a new first day of 15 March gives 15 to 15 March. With an end of 10 March
// 2024, a first day of 1 January 2023 is 434 days away, so the end becomes 1 January 2024.
ReportPeriod withReportFrom(const ReportPeriod& period, QDate from)
{
    ReportPeriod next { from, period.to };
    if (from > period.to)
        next.to = from;
    else if (from.daysTo(period.to) > kMaxDays)
        next.to = from.addDays(kMaxDays);
    return next;
}

// The mirror case: with a start of 1 January 2023, a last day of 31 December 2024 is 730 days
// away, so the start moves to 1 January 2024.
ReportPeriod withReportTo(const ReportPeriod& period, QDate to)
{
    ReportPeriod next { period.from, to };
    if (to < period.from)
        next.from = to;
    else if (period.from.daysTo(to) > kMaxDays)
        next.from = to.addDays(-kMaxDays);
    return next;
}

QString invoiceCopyText(const VenueLocalizations& texts, const VenueInvoice& invoice)
{
    // The tax id and receipt get their label only when they have a value; a bare label would not
    // be blank and would survive the filter below.
    QStringList lines { invoice.buyerName,
        invoice.taxId.isEmpty() ? QString() : texts.taxId() + u": "_s + invoice.taxId, invoice.address,
        invoice.email, invoice.receiptNo.isEmpty() ? QString() : texts.receipt(invoice.receiptNo),
        formatCents(invoice.amountCents) };
    lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
    return lines.join(u'\n');
}

std::shared_ptr<VenueReportsTabState> VenueReportsTabState::create(
    QObject* screen, QString orgId, QString venueId, QDate today, PrintOrigin origin, DocumentPrinter print)
{
    return std::shared_ptr<VenueReportsTabState>(new VenueReportsTabState(
        screen, std::move(orgId), std::move(venueId), today, std::move(origin), std::move(print)));
}

VenueReportsTabState::VenueReportsTabState(
    QObject* screen, QString orgId, QString venueId, QDate today, PrintOrigin origin, DocumentPrinter print)
    : m_screen(screen)
    , m_orgId(std::move(orgId))
    , m_venueId(std::move(venueId))
    , m_origin(std::move(origin))
    , m_print(std::move(print))
{
    m_state.dates = { today, today };
}

VenueReportsTabState::~VenueReportsTabState()
{
    dispose();
}

// Safe to repeat, as the destructor calls it too. Once the flag is set, update() changes nothing
// and emits nothing, even while a shared pointer keeps the object alive.
void VenueReportsTabState::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_note->dispose();
}

template<typename Change> void VenueReportsTabState::update(Change change)
{
    if (m_disposed)
        return;
    // The change works on a copy, so a listener sees all its fields changed together, and a change
    // that throws leaves the old state in place.
    State next = m_state;
    change(next);
    m_state = std::move(next);
    Q_EMIT stateChanged();
}

QCoro::Task<void> VenueReportsTabState::loadReportData(bool showLoading)
{
    const QPointer<VenueReportsTabState> alive(this);
    const int request = ++m_requests;
    // Copied before the first await, because the date fields may move while the calls run; the
    // answers are stored with the period they were asked for.
    const ReportPeriod period = m_state.dates;
    // Without showLoading the old data stays visible until the new answers arrive. Clearing the
    // period also keeps printMoneyReport() from starting until a load succeeds.
    if (showLoading)
        update([](State& s) {
            s.zorarReport.reset();
            s.labelsReport.reset();
            s.labelsFailed = false;
            s.invoices.clear();
            s.period.reset();
            s.error = nullptr;
        });
    std::exception_ptr failure;
    try {
        AppScope* scope = &AppScope::of(m_screen.data());
        // The three calls leave together; their answers are taken in this order.
        QCoro::Task<std::optional<VenueLabelsReport>> labels
            = labelsOrNone(scope, m_orgId, m_venueId, period.from, period.to);
        QCoro::Task<VenueReportZorar> zorar
            = fetchReportZorar(*scope, m_orgId, m_venueId, period.from, period.to);
        QCoro::Task<QJsonValue> invoices = openInvoices(m_screen.data(), m_orgId, m_venueId);
        const VenueReportZorar zorarReport = co_await std::move(zorar);
        const std::optional<VenueLabelsReport> labelsReport = co_await std::move(labels);
        const QJsonValue invoiceReply = co_await std::move(invoices);
        const QList<VenueInvoice> open = readVenueInvoices(invoiceReply);
        // `alive` comes first, since the other two tests read members of an object that may have
        // been destroyed during the awaits.
        if (!alive || m_disposed || request != m_requests)
            co_return;
        update([&](State& s) {
            s.zorarReport = zorarReport;
            s.labelsReport = labelsReport;
            s.labelsFailed = !labelsReport;
            s.period = period;
            s.invoices = open;
            s.error = nullptr;
        });
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    // A late failure of an older load is dropped as well. Only the error is set, so after a quiet
    // reload the earlier data remains beside it.
    if (alive && !m_disposed && request == m_requests)
        update([&](State& s) { s.error = failure; });
}

QCoro::Task<void> VenueReportsTabState::setReportFrom(QDate day)
{
    const QPointer<VenueReportsTabState> alive(this);
    // The dates must change before the load, which reads its period from m_state.dates.
    update([&](State& s) { s.dates = withReportFrom(s.dates, day); });
    co_await loadReportData(true);
}

QCoro::Task<void> VenueReportsTabState::setReportTo(QDate day)
{
    const QPointer<VenueReportsTabState> alive(this);
    update([&](State& s) { s.dates = withReportTo(s.dates, day); });
    co_await loadReportData(true);
}

QCoro::Task<void> VenueReportsTabState::markInvoiceIssued(
    VenueInvoice invoice, std::function<QCoro::Task<std::optional<QString>>()> askNumber)
{
    const QPointer<VenueReportsTabState> alive(this);
    const std::optional<QString> number = co_await askNumber();
    // Cancelling the dialog ends here, with no request sent and the current note untouched.
    if (!alive || !number || m_disposed || !m_screen)
        co_return;
    kit::clearActionNote(m_note);
    std::exception_ptr failure;
    try {
        const QJsonObject parameters { { u"p_org"_s, m_orgId }, { u"p_payment_id"_s, invoice.paymentId },
            { u"p_invoice_no"_s, *number } };
        const QJsonValue reply
            = co_await callOrgRpc(m_screen.data(), m_orgId, u"lodan_venue_invoice_mark"_s, parameters);
        Q_UNUSED(reply);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive || m_disposed || !m_screen)
        co_return;
    // A failed mark leaves the invoice list as it is, without a reload.
    if (failure) {
        showFailureNote(failure);
        co_return;
    }
    const VenueLocalizations& t = venueLocalizationsOf(m_screen);
    kit::showActionNote(m_note, kit::LodanMessageLevel::info, t.invoiceMarkedAsIssued());
    // Reloads quietly: openInvoices() asks for open invoices only, so the new list reflects the
    // mark while the old one stays on screen meanwhile.
    co_await loadReportData(false);
}

void VenueReportsTabState::copyInvoiceData(
    const VenueInvoice& invoice, const std::function<void(const QString&)>& putOnClipboard)
{
    if (!m_screen)
        return;
    const VenueLocalizations& t = venueLocalizationsOf(m_screen);
    putOnClipboard(invoiceCopyText(t, invoice));
    kit::clearActionNote(m_note);
    kit::showActionNote(m_note, kit::LodanMessageLevel::info, t.buyerDetailsCopied());
}

// Rethrows the stored exception to choose the text by its type; handlers are tried in order, so
// the specific one stands first. `failure` must not be null, and callers check m_screen beforehand
// because the texts are looked up through it.
void VenueReportsTabState::showFailureNote(const std::exception_ptr& failure)
{
    const VenueLocalizations& t = venueLocalizationsOf(m_screen);
    try {
        std::rethrow_exception(failure);
    } catch (const DocumentOutputError& e) {
        kit::showActionNote(m_note, kit::LodanMessageLevel::error, e.text(t));
    } catch (const std::exception& e) {
        kit::showActionNote(m_note, kit::LodanMessageLevel::error, readVenueErrorText(m_screen, t, e));
    } catch (...) {
        kit::showActionNote(m_note, kit::LodanMessageLevel::error, t.noConnectionTryAgain());
    }
}

QCoro::Task<void> VenueReportsTabState::printMoneyReport()
{
    const QPointer<VenueReportsTabState> alive(this);
    if (m_disposed || !m_screen || m_state.busy || !m_state.zorarReport || !m_state.period)
        co_return;
    // The data on screen, as it is now: a date change meanwhile clears the screen, not this print.
    const VenueReportZorar report = *m_state.zorarReport;
    const std::optional<VenueLabelsReport> labels = m_state.labelsReport;
    const ReportPeriod period = *m_state.period;
    // Set before the first await, so a second click during the build or the print returns at the
    // guard above.
    update([](State& s) { s.busy = true; });
    kit::clearActionNote(m_note);
    std::exception_ptr failure;
    try {
        // Held by its own pointer for the whole build, not by a reference into its scope.
        const std::shared_ptr<const VenueLocalizations> texts = sharedVenueLocalizationsOf(m_screen);
        const VenueDocHeader header
            = makeDocHeader(m_origin.organisationName, m_origin.organisationShortName, period.from);
        // Each step awaited as a named task: GCC destroys the temporaries of an awaited call's
        // arguments twice.
        QCoro::Task<VenueDocument> building
            = buildReportPdf(*texts, header, period.from, labels, report, period.to, m_origin.venueName);
        VenueDocument document = co_await std::move(building);
        if (!alive || m_disposed || !m_screen || !m_print)
            co_return;
        QCoro::Task<void> printing = m_print(std::move(document));
        co_await std::move(printing);
    } catch (...) {
        // Kept rather than passed on, so that a failed build or print still reaches the reset of
        // `busy` below.
        failure = std::current_exception();
    }
    if (!alive || m_disposed || !m_screen)
        co_return;
    if (failure)
        showFailureNote(failure);
    update([](State& s) { s.busy = false; });
}
