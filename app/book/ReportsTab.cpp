/*
 * Shows the reports of a period and the invoices still to be issued, drawn anew from a shared
 * state object on each of its changes. A rebuild makes the date fields and the print button, then
 * one of three things: an error with a retry button, a busy bar, or the report's blocks. The
 * controls do not touch the page; they call the state through weak pointers, and its change signal
 * leads to the next rebuild. Because a rebuild replaces the whole page, handlers hold copies of
 * what they need, and only the scroll offset is carried over.
 */
#include "book/ReportsTab.h"

#include "book/ReportCardGrid.h"
#include "book/SmallDialogs.h"
#include "book/TagColor.h"
#include "core/async/DetachedTask.h"
#include "kit/format/DateTimeFormat.h"
#include "kit/format/MoneyFormat.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/BillViewParts.h"
#include "kit/venue/LodanActionNote.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanCards.h"
#include "kit/venue/LodanDateField.h"
#include "kit/venue/LodanFlowLayout.h"
#include "kit/venue/LodanRows.h"
#include "kit/venue/LodanSectionHeader.h"
#include "kit/venue/LodanToolbarButton.h"
#include "kit/venue/LodanValueText.h"
#include "kit/venue/VenueKpiTile.h"
#include "kit/widgets/ColorDot.h"
#include "l10n/LocalizationScope.h"
#include "l10n/VenueErrorText.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The invoice number asked over the page while it is there; a plain coroutine of copies, as the
// closure that starts it may be gone before the dialog closes.
QCoro::Task<std::optional<QString>> askInvoiceNumberOver(QPointer<QWidget> view)
{
    // The page may be destroyed before the question is put. There is then nothing to open a dialog
    // over, and the answer is "no number".
    if (!view)
        co_return std::nullopt;
    QCoro::Task<std::optional<QString>> asking = askInvoiceNumber(view);
    const std::optional<QString> number = co_await std::move(asking);
    co_return number;
}

} // namespace

VenueReportsTab::VenueReportsTab(
    QString orgId, QString venueId, VenueReportsTabState::PrintOrigin origin, QWidget* parent)
    : QWidget(parent)
{
    // Made before anything else, as the connections, the first rebuild and the load below all go
    // through it.
    m_state = VenueReportsTabState::create(this, std::move(orgId), std::move(venueId), QDate::currentDate(),
        std::move(origin), documentPrinterOver(this));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll = billview::scrollArea(this);
    m_scroll->setObjectName(u"venue-report-scroll"_s);
    layout->addWidget(m_scroll);
    // Only leaves a mark for the next rebuild, which decides whether to jump to the top; it does
    // not redraw by itself.
    connect(m_state->note().get(), &kit::LodanActionNoteController::changed, this,
        [this] { m_noteArrived = true; });
    // Connected before the load starts, so that no change made by the load is missed. The direct
    // call after it draws the initial state, for which no signal has come.
    connect(m_state.get(), &VenueReportsTabState::stateChanged, this, &VenueReportsTab::rebuild);
    rebuild();
    runDetached(m_state->loadReportData(false), u"venue_reports.load"_s);
}

VenueReportsTab::~VenueReportsTab()
{
    // The state is held by a shared pointer, and a handler or task that has locked it can keep it
    // alive past the tab. It is therefore told outright that the tab is gone.
    m_state->dispose();
}

// Builds a complete new page beside the old one and swaps it in at the end. Nothing is updated in
// place, so whatever must survive has to live in the state or be read here before the swap.
void VenueReportsTab::rebuild()
{
    // The exchange stands first so that the mark is cleared in every rebuild. With the operands
    // swapped, a note that was only taken away would leave the mark set, and a later rebuild would
    // jump to the top without reason. When there is no new note, the current scroll offset is
    // kept.
    const bool showNote = std::exchange(m_noteArrived, false) && m_state->note()->value().has_value();
    // The note stands at the page's top.
    const int scrolled = showNote ? 0 : m_scroll->verticalScrollBar()->value();
    const VenueLocalizations& t = venueLocalizationsOf(this);
    const VenueReportsTabState::State& s = m_state->state();
    // Handlers hold this weak pointer, so the page's widgets do not keep the state alive, and a
    // handler that finds it gone does nothing.
    std::weak_ptr<VenueReportsTabState> weak = m_state;
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(14);
    auto* note = new kit::LodanActionNote(m_state->note());
    note->setObjectName(u"lodan-action-note"_s);
    column->addWidget(note);

    const QDateTime now = QDateTime::currentDateTime();
    const qreal height = kit::controlHeightOf(this);
    // The start can go back at most 365 days from the chosen end, and no further forward than now:
    // with an end of 31 December 2023 the first day offered is 31 December 2022.
    auto* from = new kit::LodanDateField(
        { .label = t.from2(),
            .value = s.dates.from.startOfDay(),
            .onChanged =
                [weak](const QDateTime& d) {
                    if (auto st = weak.lock())
                        runDetached(st->setReportFrom(d.date()), u"venue_reports.from"_s);
                },
            .firstDate = s.dates.to.addDays(-365).startOfDay(),
            .lastDate = now,
            .accessibleLabel = t.from2(),
            .compact = false,
            .height = height },
        body);
    from->setObjectName(u"venue-report-from"_s);
    from->setFixedWidth(170);
    // The mirror of the limit above: the end stops at 365 days after the start or at now,
    // whichever is earlier. A start of 1 January 2023 allows up to 1 January 2024. The lower limit
    // of 1900 is just a far day.
    auto* to = new kit::LodanDateField({ .label = t.to2(),
                                           .value = s.dates.to.startOfDay(),
                                           .onChanged =
                                               [weak](const QDateTime& d) {
                                                   if (auto st = weak.lock())
                                                       runDetached(
                                                           st->setReportTo(d.date()), u"venue_reports.to"_s);
                                               },
                                           .firstDate = QDate(1900, 1, 1).startOfDay(),
                                           .lastDate = std::min(now, s.dates.from.addDays(365).startOfDay()),
                                           .accessibleLabel = t.to2(),
                                           .compact = false,
                                           .height = height },
        body);
    to->setObjectName(u"venue-report-to"_s);
    to->setFixedWidth(170);
    // Stays empty until there is a report and while the state is busy, so the button then has no
    // print to start.
    std::function<void()> onPrint;
    if (s.zorarReport && !s.busy)
        onPrint = [weak] {
            // Started after the tap: the print rebuilds the screen, this button with it.
            if (auto st = weak.lock())
                QMetaObject::invokeMethod(
                    st.get(),
                    [weak] {
                        // The state is also the context object of the queued call, so Qt drops the
                        // call if the state is destroyed first. The lock holds it for the time of
                        // the call.
                        if (auto current = weak.lock())
                            runDetached(current->printMoneyReport(), u"venue_reports.print"_s);
                    },
                    Qt::QueuedConnection);
        };
    auto* print = new kit::LodanToolbarButton(t.printTheReport(), onPrint, kit::LodanGlyph::pdfOutline, body);
    print->setObjectName(u"venue-report-print"_s);
    column->addWidget(new kit::LodanToolbarRow({ from, to }, { print }, 700, body));

    // Tested before the missing report, because a failed first load has both: the other order
    // would show the busy bar and no way to retry. It also means that an error takes the place of
    // a report that is still held.
    if (s.error) {
        const QString text = readVenueErrorText(this, s.error);
        auto* retry = billview::button(t.retryPart(), u"venue-report-retry"_s, u"flat"_s, [weak] {
            if (auto st = weak.lock())
                runDetached(st->loadReportData(true), u"venue_reports.load"_s);
        });
        auto* box = new kit::LodanAlertBox({ .level = kit::LodanMessageLevel::error,
                                               .title = {},
                                               .message = text,
                                               .lines = {},
                                               .action = retry,
                                               .emphasis = {} },
            body);
        box->setObjectName(u"venue-report-error"_s);
        column->addWidget(box);
    } else if (!s.zorarReport) {
        auto* progress = new QProgressBar(body);
        progress->setObjectName(u"venue-report-loading"_s);
        // A range of 0 to 0 puts the bar into Qt's busy mode, as no share of the work is known.
        progress->setRange(0, 0);
        progress->setTextVisible(false);
        progress->setMaximumHeight(4);
        column->addSpacing(32);
        column->addWidget(progress);
    } else {
        // Reached only with a report present, which buildBlocks relies on when it dereferences the
        // optional.
        column->addWidget(buildBlocks(body));
    }
    // Takes up the spare height, so a short page stays at the top instead of being spread out.
    column->addStretch(1);
    // The scroll area takes ownership of the new page and deletes the old one, so no pointer to a
    // widget of an earlier page may be used after this.
    m_scroll->setWidget(body);
    // Set after the swap, since the offset belongs to the new page. The scroll bar keeps the value
    // within its range, so an offset too large for the new page is cut down.
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

// Requires a loaded money report. That report fills the tiles, the section visits and the
// ammunition, while labels and invoices have their own fields in the state and can be absent or
// empty without affecting the rest.
QWidget* VenueReportsTab::buildBlocks(QWidget* parent)
{
    const VenueLocalizations& t = venueLocalizationsOf(this);
    const kit::LodanColors c = kit::lodanColorsOf(this);
    const VenueReportsTabState::State& s = m_state->state();
    // A reference into the state, good for the length of this build only; handlers that run later
    // must not capture it.
    const VenueReportZorar& z = *s.zorarReport;
    std::weak_ptr<VenueReportsTabState> weak = m_state;
    auto* blocks = new QWidget(parent);
    auto* column = new QVBoxLayout(blocks);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    QList<QWidget*> tiles;
    // Collects the tiles for the row made below, so their order on the page is the order of these
    // calls. Only a tile given a key gets an object name.
    const auto tile = [&](kit::VenueKpiTile::Params p, const QString& key = {}) {
        auto* w = new kit::VenueKpiTile(std::move(p), blocks);
        if (!key.isEmpty())
            w->setObjectName(key);
        tiles << w;
    };
    tile({ .label = t.visits(), .value = QString::number(z.visits) });
    tile({ .label = t.takings(), .value = formatCents(z.totalCents), .note = t.bills(z.paymentCount) });
    tile({ .label = t.cash(), .value = formatCents(z.cashCents) });
    tile({ .label = t.card(), .value = formatCents(z.cardCents) });
    // Shown whenever the reply had the figure, even at 0. The amount decides the emphasis: 1 cent
    // is enough for a warning and 0 stays normal, whatever the number of bills.
    if (z.unpaidAtClose)
        tile({ .label = t.unpaidBills(),
                 .value = formatCents(z.unpaidAtClose->totalCents),
                 .note = t.bills(z.unpaidAtClose->count),
                 .emphasis = z.unpaidAtClose->totalCents >= 1 ? kit::LodanKpiEmphasis::warning
                                                              : kit::LodanKpiEmphasis::normal },
            u"venue-report-unpaid"_s);
    column->addWidget(new kit::LodanTileRow(tiles, 960, blocks));

    // Not reported and a count of 0 are treated alike here: neither the header nor the tiles are
    // made.
    if (z.sectionVisits && z.sectionVisits->count > 0) {
        auto* section = new QWidget(blocks);
        section->setObjectName(u"venue-report-section"_s);
        auto* sc = new QVBoxLayout(section);
        sc->setContentsMargins(0, 0, 0, 0);
        sc->setSpacing(10);
        sc->addWidget(new kit::LodanSectionHeader(
            t.atSectionSessions(), QVariant(z.sectionVisits->count), {}, section));
        // The flow layout needs a widget of its own, because the section's column holds the header
        // as well. The fixed tile width lets the tiles wrap as equal blocks.
        auto* wrap = new QWidget(section);
        auto* flow = new kit::LodanFlowLayout(12, 12, wrap);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const VenueSectionVisitCount& entry : z.sectionVisits->bySection) {
            auto* tile = new kit::VenueKpiTile(
                { .label = entry.name, .value = QString::number(entry.count), .dense = true }, wrap);
            tile->setFixedWidth(200);
            flow->addWidget(tile);
        }
        sc->addWidget(wrap);
        column->addWidget(section);
    }

    column->addWidget(new kit::LodanSectionHeader(t.ammunitionFired(), {}, t.byTypeAndByPerson(), blocks));
    // The header above stays in either case, so an empty period says that nothing was fired
    // instead of dropping the topic.
    if (z.ammo.isEmpty()) {
        column->addWidget(new kit::LodanEmptyState(
            kit::LodanGlyph::inbox, t.nothingInTheChosenDates(), {}, nullptr, blocks));
    } else {
        QList<QWidget*> cards;
        for (const VenueReportAmmo& ammo : z.ammo) {
            auto* inner = new QWidget(blocks);
            auto* lines = new QVBoxLayout(inner);
            lines->setContentsMargins(0, 0, 0, 0);
            lines->setSpacing(2);
            // The first line of a card is the type with its total, and the people follow below.
            // The calibre goes in brackets after the name, and without one the brackets are left
            // out too.
            lines->addWidget(new kit::LodanValueText(
                ammo.caliber.isEmpty() ? ammo.name : ammo.name + u" ("_s + ammo.caliber + u')',
                QString::number(ammo.total), true));
            for (const VenueReportAmmoPerson& person : ammo.persons) {
                // The pattern keeps only parts with a visible character, so a name of blanks is
                // dropped like an empty one: " " and "A" give "A" without a leading space.
                const QString name = QStringList { person.lastName, person.firstName }
                                         .filter(QRegularExpression(u"\\S"_s))
                                         .join(u' ');
                lines->addWidget(new kit::LodanValueText(name, QString::number(person.total)));
            }
            // Named by the type's id and not its name, so the name of the card does not change
            // with the text shown on it.
            cards << billview::card(inner, u"venue-ammo-"_s + ammo.ammoTypeId, blocks);
        }
        column->addWidget(new VenueReportCardGrid(cards, blocks));
    }

    // The labels report may be missing while the money report is there. A failed load then gives a
    // warning in this place only, and the other blocks stay readable; with neither a report nor a
    // failure nothing is drawn.
    if (s.labelsReport) {
        column->addWidget(buildLabelsReportView(*s.labelsReport, blocks));
    } else if (s.labelsFailed) {
        auto* retry = billview::button(t.retryPart(), u"venue-report-labels-retry"_s, u"flat"_s, [weak] {
            if (auto st = weak.lock())
                runDetached(st->loadReportData(false), u"venue_reports.load"_s);
        });
        auto* box = new kit::LodanAlertBox({ .level = kit::LodanMessageLevel::warn,
                                               .title = {},
                                               .message = t.couldNotLoadTheInstructorAnd(),
                                               .lines = {},
                                               .action = retry,
                                               .emphasis = {} },
            blocks);
        box->setObjectName(u"venue-report-labels-error"_s);
        column->addWidget(box);
    }

    // The count is cast to qint64 so that the variant has the same type on every platform and
    // matches the section count above, which is a qint64 already.
    auto* invoicesHead = new kit::LodanSectionHeader(
        t.invoicesToIssue(), QVariant(qint64(s.invoices.size())), t.issueTheInvoiceInYourInvoicing(), blocks);
    invoicesHead->setObjectName(u"venue-invoices-head"_s);
    column->addWidget(invoicesHead);
    if (s.invoices.isEmpty()) {
        column->addWidget(
            new kit::LodanEmptyState(kit::LodanGlyph::inbox, t.noInvoicesWaiting(), {}, nullptr, blocks));
    } else {
        QList<QWidget*> cards;
        for (const VenueInvoice& invoice : s.invoices) {
            auto* inner = new QWidget(blocks);
            auto* v = new QVBoxLayout(inner);
            v->setContentsMargins(0, 0, 0, 0);
            v->setSpacing(2);
            auto* top = new QHBoxLayout;
            // A buyer without a name shows "-", so the line keeps its height and the card a
            // heading. The stretch of 1 gives the name the free width and pushes the copy button
            // to the right edge.
            top->addWidget(billview::text(blocks, invoice.buyerName.isEmpty() ? u"-"_s : invoice.buyerName,
                               14, 700, c.textPrimary),
                1);
            // The invoice is captured by value, because the state's list may have changed by the
            // time of the click. The state makes the text; the page supplies only the writing to
            // the clipboard.
            top->addWidget(billview::symbolButton(
                u"⧉"_s, u"venue-invoice-copy-"_s + invoice.paymentId, t.copyDetails(), [weak, invoice] {
                    if (auto st = weak.lock())
                        st->copyInvoiceData(
                            invoice, [](const QString& text) { QApplication::clipboard()->setText(text); });
                }));
            v->addLayout(top);
            // Each detail has a line only when it is filled in. A buyer that came as bare text has
            // just a name, so its card shows none of these three.
            if (!invoice.taxId.isEmpty())
                v->addWidget(new kit::LodanValueText(t.taxId(), invoice.taxId, false, true));
            if (!invoice.address.isEmpty())
                v->addWidget(new kit::LodanValueText(t.buyerAddress(), invoice.address, false, true));
            if (!invoice.email.isEmpty())
                v->addWidget(new kit::LodanValueText(t.buyerEmail(), invoice.email, false, true));
            v->addSpacing(4);
            v->addWidget(billview::text(blocks,
                formatDateTimeDmyHm(invoice.paidAt) + u" · "_s + t.receipt(invoice.receiptNo) + u" · "_s
                    + formatCents(invoice.amountCents),
                13, 400, c.textSecondary, kit::LodanText::Mode::wrap, true));
            v->addSpacing(6);
            // The handler may use `this`, as its button lives inside the tab. The question is
            // asked later, when the tab may be gone, so it gets a guarded pointer that turns null
            // with the tab.
            auto* mark = billview::button(
                t.markAsIssued(), u"venue-invoice-mark-"_s + invoice.paymentId, {}, [this, weak, invoice] {
                    const QPointer<QWidget> self(this);
                    if (auto st = weak.lock())
                        runDetached(
                            st->markInvoiceIssued(invoice, [self] { return askInvoiceNumberOver(self); }),
                            u"venue_reports.mark"_s);
                });
            v->addWidget(mark, 0, Qt::AlignRight);
            cards << billview::card(inner, u"venue-invoice-"_s + invoice.paymentId, blocks);
        }
        column->addWidget(new VenueReportCardGrid(cards, blocks));
    }
    return blocks;
}

// Two cards, tags and instructors, built with two local helpers: one makes a row, the other a
// titled card that a callback fills. Both capture by reference, which holds because they are
// called only before this method returns.
QWidget* VenueReportsTab::buildLabelsReportView(const VenueLabelsReport& report, QWidget* parent)
{
    const VenueLocalizations& t = venueLocalizationsOf(this);
    const kit::LodanColors c = kit::lodanColorsOf(this);
    auto* labels = new QWidget(parent);
    labels->setObjectName(u"venue-report-labels"_s);
    auto* lc = new QVBoxLayout(labels);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setSpacing(10);
    lc->addWidget(
        new kit::LodanSectionHeader(t.byTagAndInstructor(), {}, t.takingsAndNumberOfBillsPaid(), labels));
    // Each row gets a widget of its own so that it can carry the row's key as its object name. The
    // dot appears only when the row has a colour, which total, untagged and instructor rows do
    // not.
    const auto row
        = [&](const VenueLabelsReportRow& r, QWidget* host, QVBoxLayout* into, bool emphasised = false) {
              auto* w = new QWidget(host);
              w->setObjectName(r.key);
              auto* h = new QHBoxLayout(w);
              h->setContentsMargins(0, 0, 0, 0);
              h->setSpacing(8);
              if (r.color)
                  h->addWidget(new kit::ColorDot(tagColor(this, *r.color), 10, w));
              h->addWidget(new kit::LodanValueText(r.label, r.value, emphasised, false, w), 1);
              into->addWidget(w);
          };
    const auto labelsCard
        = [&](const QString& title, const std::function<void(QWidget*, QVBoxLayout*)>& fill) {
              auto* inner = new QWidget(labels);
              auto* v = new QVBoxLayout(inner);
              v->setContentsMargins(0, 0, 0, 0);
              v->setSpacing(2);
              v->addWidget(billview::text(labels, title, 14, 700, c.textPrimary));
              v->addSpacing(2); // 4 px under the title, 2 px between rows
              // The title and the spacing are layout items too, so this is 2. A fill that adds
              // three rows makes it 5; one that adds nothing leaves it at 2, and the card then
              // shows "-" instead of a bare title.
              const int before = v->count();
              fill(inner, v);
              if (v->count() == before)
                  v->addWidget(billview::text(inner, u"-"_s, 13, 400, c.textSecondary));
              return billview::card(inner, QString(), labels);
          };
    // The same condition on which the printed report leaves out its labels tables, so page and
    // print agree on when there is something to show.
    if (report.totals.count <= 0) {
        // No bill of the period carries a tag: the header and this text only.
        auto* empty = billview::text(labels, t.noTaggedBillsInTheChosenDays(), 13, 400, c.textSecondary);
        empty->setObjectName(u"venue-report-labels-empty"_s);
        lc->addWidget(empty);
        return labels;
    }
    QList<QWidget*> cards;
    cards << labelsCard(t.tags(), [&](QWidget* host, QVBoxLayout* v) {
        // Tells the first group from later ones, for the gap above a key. A group without a key
        // has no heading, but it still clears the flag, so a key that follows it is set apart from
        // its rows.
        bool first = true;
        for (const VenueLabelsReportGroup& group : labelsReportTagGroups(t, report)) {
            if (group.groupKey) {
                if (!first)
                    v->addSpacing(6); // 8 px above a later group's key
                auto* key = billview::text(host, *group.groupKey, 12, 400, c.textSecondary);
                key->setObjectName(u"venue-report-group-"_s + *group.groupKey);
                v->addWidget(key);
            }
            for (const VenueLabelsReportRow& r : group.rows)
                row(r, host, v);
            // The total closes its group and is the only kind of row drawn emphasised here.
            if (group.total)
                row(*group.total, host, v, true);
            first = false;
        }
    });
    // The rows come ready and in order, the one for bills without an instructor last. If there are
    // none, the card falls back to its "-".
    cards << labelsCard(t.instructors(), [&](QWidget* host, QVBoxLayout* v) {
        const QList<VenueLabelsReportRow> rows = labelsReportInstructorRows(t, report);
        for (const VenueLabelsReportRow& r : rows)
            row(r, host, v);
    });
    // Passes its own column rule, since there are just these two cards: side by side from 720 px
    // and stacked below that, where the default rule could also give three columns.
    lc->addWidget(new VenueReportCardGrid(cards, labelsCardColumns, labels));
    return labels;
}
