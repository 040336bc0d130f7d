/*
 * Shows one venue's visit book as a tab: date fields, search, chain check and print controls above
 * a table that grows page by page. Control and data go in a circle: a changed date or a search
 * calls the controller, whose stateChanged signal brings rebuild() to read the state again and
 * update the widgets. rebuild() refreshes the toolbar on each call but goes on to rebuildBody()
 * only when the values collected by bodyInputsOf() differ from those last shown. Controller steps
 * are coroutines started through runStep() and not awaited, so a handler must not rely on their
 * being finished when it returns.
 */
#include "book/VenueBookTab.h"

#include "book/BookCellPainter.h"
#include "book/BookTabParts.h"
#include "book/BookTableModel.h"
#include "book/BookTexts.h"
#include "book/VenueBookEntryDialog.h"
#include "core/async/DetachedTask.h"
#include "kit/dialogs/KitAlertDialog.h"
#include "kit/dialogs/KitStandardTexts.h"
#include "kit/dialogs/ModalRun.h"
#include "kit/kiosk/QuarnBrand.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanActionNote.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanCards.h"
#include "kit/venue/LodanDataTable.h"
#include "kit/venue/LodanDateField.h"
#include "kit/venue/LodanGlyph.h"
#include "kit/venue/LodanRows.h"
#include "kit/venue/LodanSearchField.h"
#include "kit/venue/LodanSectionHeader.h"
#include "kit/venue/LodanStyle.h"
#include "kit/venue/LodanText.h"
#include "kit/venue/LodanToolbarButton.h"
#include "l10n/LocalizationScope.h"
#include "l10n/VenueErrorText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace kit;

namespace {

// The row height and column gap the book's two-line cells need.
constexpr qreal kRowHeight = 60;
constexpr qreal kColumnSpacing = 20;

// Empties the layout: the kept widgets are hidden, every other one goes.
void clearLayout(QVBoxLayout* layout, const QList<QWidget*>& keep)
{
    // takeAt() hands over the layout item, so it is deleted here; that does not delete its widget.
    // Widgets go by deleteLater() because the retry button can be in this layout while its own
    // click handler leads to the rebuild that clears it.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            if (!keep.contains(widget))
                widget->deleteLater();
        }
        delete item;
    }
}

QPushButton* toolbarButton(const QString& key, const QString& label, QWidget* parent)
{
    auto* button = new QPushButton(label, parent);
    button->setObjectName(key);
    button->setMinimumHeight(int(controlHeightOf(parent)));
    return button;
}

} // namespace

VenueBookTab::VenueBookTab(Organisation organisation, QString venueId, QString venueName, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"venue-book-tab-"_s + venueId);
    VenueBookTabController::Inputs inputs;
    inputs.orgId = organisation.orgId;
    inputs.venueId = venueId;
    inputs.venueName = venueName;
    inputs.organisationName = organisation.name;
    inputs.organisationShortName = organisation.shortName;
    inputs.print = documentPrinterOver(this);
    m_controller = VenueBookTabController::create(this, std::move(inputs));
    const VenueLocalizations& texts = venueLocalizationsOf(this);

    // The table scrolls its own rows (thousands after many pages), so the column around it does not
    // scroll: the table takes the height the other items leave.
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(16, 16, 16, 16);
    m_column->setSpacing(12);

    m_column->addWidget(new LodanActionNote(m_controller->note()));
    m_alertSlot = new QWidget;
    m_alertLayout = new QVBoxLayout(m_alertSlot);
    m_alertLayout->setContentsMargins(0, 0, 0, 0);
    m_column->addWidget(m_alertSlot);

    const VenueBookTabState& start = m_controller->state();
    m_from = new LodanDateField({ .label = texts.visitDay(),
        .value = start.from,
        .onChanged
        = [this](const QDateTime& d) { runStep(m_controller->pickFrom(d.date()), "venue_book.from"); },
        .firstDate = std::nullopt,
        .lastDate = start.to,
        // Both fields show the same label; a screen reader tells them apart.
        .accessibleLabel = texts.visitDay() + u", "_s + texts.from2(),
        .compact = true,
        .height = controlHeightOf(this) });
    m_from->setObjectName(u"venue-book-from"_s);
    m_from->setFixedWidth(170);
    m_to = new LodanDateField({ .label = texts.visitDay(),
        .value = start.to,
        .onChanged = [this](const QDateTime& d) { runStep(m_controller->pickTo(d.date()), "venue_book.to"); },
        .firstDate = start.from,
        .lastDate = std::nullopt,
        .accessibleLabel = texts.visitDay() + u", "_s + texts.to2(),
        .compact = true,
        .height = controlHeightOf(this) });
    m_to->setObjectName(u"venue-book-to"_s);
    m_to->setFixedWidth(170);
    // Typing only records the text in the controller. The book is reloaded on Return, on the
    // search button, or on clearing, which empties the recorded text first so that the reload no
    // longer uses it.
    m_search = new LodanSearchField({ .hintText = texts.searchTheBook(),
        .clearTooltip = texts.clearSearch(),
        .onChanged = [this] { m_controller->setSearchText(m_search->text()); },
        .onClear =
            [this] {
                m_controller->setSearchText(QString());
                runStep(m_controller->reloadBook(true), "venue_book.search");
            },
        .maxLength = 80 });
    m_search->setObjectName(u"venue-book-search-field"_s);
    m_search->setFixedWidth(220);
    connect(m_search->lineEdit(), &QLineEdit::returnPressed, this,
        [this] { runStep(m_controller->reloadBook(true), "venue_book.search"); });
    m_searchButton = toolbarButton(u"venue-book-search"_s, kitSearchText(this), this);
    connect(m_searchButton, &QPushButton::clicked, this,
        [this] { runStep(m_controller->reloadBook(true), "venue_book.search"); });
    m_chainButton = toolbarButton(u"venue-chain"_s, texts.checkTheBook(), this);
    connect(m_chainButton, &QPushButton::clicked, this,
        [this] { runStep(m_controller->verifyBookChain(), "venue_book.verify"); });
    m_printButton = new LodanToolbarButton(texts.print(), [this] { openPrintMenu(); });
    m_printButton->setObjectName(u"venue-book-print"_s);
    m_column->addWidget(new LodanToolbarRow(
        { m_from, m_to, m_search, m_searchButton }, { m_chainButton, m_printButton }, 1000));

    // A long print shows how far it is and can be cancelled.
    m_printProgress = new QWidget;
    // Hidden until rebuild() finds a print running. Cancel only tells the controller; the row goes
    // away when the state stops printing.
    m_printProgress->setObjectName(u"venue-book-print-progress"_s);
    auto* progressRow = new QHBoxLayout(m_printProgress);
    progressRow->setContentsMargins(0, 0, 0, 0);
    m_printProgressText = new QLabel;
    m_printProgressText->setTextFormat(Qt::PlainText);
    m_printProgressText->setObjectName(u"venue-book-print-progress-text"_s);
    auto* cancel = new QPushButton(kitCancelText(this));
    cancel->setObjectName(u"venue-book-print-cancel"_s);
    connect(cancel, &QPushButton::clicked, this, [this] { m_controller->cancelPrint(); });
    progressRow->addWidget(new QuarnSpinner(nullptr, 20, 3));
    progressRow->addWidget(m_printProgressText, 1);
    progressRow->addWidget(cancel);
    m_printProgress->hide();
    m_column->addWidget(m_printProgress);

    m_body = new QWidget;
    m_bodyLayout = new QVBoxLayout(m_body);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_bodyLayout->setSpacing(12);
    m_column->addWidget(m_body, 1);

    // The table starts without a parent and without rows: rebuildBody() puts it in the body and
    // m_model supplies the rows. m_more below is likewise parentless until then.
    m_table = new LodanDataTable({ .headers = bookColumnHeaders(texts),
        .rows = {},
        .onRowTap = [this](int row) { openEntry(row); },
        .cellOverrides = {},
        .rightAligned = { BookTableModel::kBillColumn },
        .columnSpacing = kColumnSpacing,
        .rowHeight = kRowHeight });
    m_model = new BookTableModel(texts, this);
    m_table->setCellPainter(std::make_shared<BookCellPainter>(texts, m_table->tableView()));
    // Ten columns in a window 1366 wide: the long texts give way (cut with an ellipsis) before the
    // table scrolls.
    m_table->setColumnLimits({
        { BookTableModel::kNameColumn, { .maxContent = 240, .minContent = 120 } },
        { BookTableModel::kBasisColumn,
            { .maxContent = BookCellPainter::kBasisMaxWidth, .minContent = 130 } },
        { BookTableModel::kLabelsColumn, { .maxContent = 200, .minContent = 90 } },
        { BookTableModel::kPaymentColumn, { .maxContent = 200, .minContent = 110 } },
    });
    m_table->setSourceModel(m_model);
    m_table->setObjectName(u"venue-book-table"_s);
    m_more = new QPushButton(texts.showMore());
    m_more->setObjectName(u"venue-book-more"_s);
    connect(m_more, &QPushButton::clicked, this,
        [this] { runStep(m_controller->loadMoreBookRows(), "venue_book.more"); });

    // Connected before init() starts, so that changes it makes reach rebuild(). The direct
    // rebuild() call shows the starting state and also gives m_table and m_more their first
    // parent.
    connect(m_controller.get(), &VenueBookTabController::stateChanged, this, &VenueBookTab::rebuild);
    rebuild();
    runStep(m_controller->init(), "venue_book.init");
}

VenueBookTab::~VenueBookTab()
{
    // The controller is disposed of while the tab's widgets and members still exist. A table or
    // button that has a parent is deleted with it; one without would be leaked, hence the explicit
    // deletes.
    m_controller->dispose();
    // The kept controls are not in the body's layout while hidden.
    if (!m_table->parent())
        delete m_table;
    if (!m_more->parent())
        delete m_more;
}

void VenueBookTab::runStep(QCoro::Task<void> step, const char* tag)
{
    runDetached(std::move(step), QString::fromLatin1(tag));
}

// Collects what the body depends on, for comparison with what is shown. Anything new that
// rebuildBody() or showRows() reads from the state must be added here, or a change to it alone
// will leave the old body on screen. The serial and the row count are both needed: a further page
// keeps the serial and raises the count, while a fresh page can have the same count as the old
// one.
VenueBookTab::BodyInputs VenueBookTab::bodyInputsOf(const VenueBookTabState& state)
{
    BodyInputs inputs;
    inputs.zorarValid = isBookZorarValid(state.from, state.to);
    // Two set exception pointers compare equal only when they refer to the same exception object,
    // so a second failure with the same text still counts as a change.
    inputs.error = state.error;
    inputs.hasPage = bool(state.page);
    if (state.page) {
        inputs.pageSerial = state.pageSerial;
        inputs.rows = state.page->rows.size();
        inputs.total = state.page->total;
        inputs.sums = state.page->sums;
    }
    inputs.chainStatus = state.chainStatus;
    return inputs;
}

void VenueBookTab::rebuild()
{
    const VenueBookTabState& state = m_controller->state();
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    // m_shownAlert is unset on the first call, which forces the first banner in; after that a
    // banner is replaced only when the chain status differs.
    if (!m_shownAlert || *m_shownAlert != state.chainStatus) {
        m_shownAlert = state.chainStatus;
        while (QLayoutItem* item = m_alertLayout->takeAt(0)) {
            if (item->widget())
                item->widget()->deleteLater();
            delete item;
        }
        m_alertLayout->addWidget(chainAlertBanner(texts, state.chainStatus, u"venue-book-chain-alert"_s));
    }
    m_from->setValue(state.from);
    m_to->setValue(state.to);
    // Each date bounds the other: the start can be no later than the end, and the other way round.
    m_from->setBounds(std::nullopt, state.to);
    m_to->setBounds(state.from, std::nullopt);
    // While the user types, the state already holds the field's text, so the field is not written
    // and the cursor stays where it is. Only a text that differs in the controller is copied in.
    if (m_search->text() != state.searchText)
        m_search->setText(state.searchText);
    m_searchButton->setEnabled(!state.loading);
    m_chainButton->setEnabled(!state.verifying);
    m_printButton->setEnabled(!state.printing);
    m_more->setEnabled(!state.loading);
    m_printProgress->setVisible(state.printing);
    // A print passes through three texts: say 200 of 1200 entries while printBuilding is false,
    // then the preparing text while printPageCount is still 0, then 3 of 40 pages. Testing the
    // count keeps "0 of 0 pages" from appearing.
    m_printProgressText->setText(!state.printBuilding
            ? texts.printCollectingEntries(state.printCollected, state.printTotal)
            : state.printPageCount > 0 ? texts.printDrawingPages(state.printPagesDone, state.printPageCount)
                                       : texts.printPreparingDocument());
    // Typing in the search field, a print's progress or a check under way leave the body as it is.
    BodyInputs body = bodyInputsOf(state);
    if (m_shownBody && *m_shownBody == body)
        return;
    m_shownBody = std::move(body);
    rebuildBody(state);
}

// Picks one of four bodies in order of precedence: an invalid date range, an error, a spinner
// while there is no page, then the page itself. An error therefore hides a page still held in the
// state, while a reload that keeps the old page shows no spinner.
void VenueBookTab::rebuildBody(const VenueBookTabState& state)
{
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    // The table and the more button are kept across rebuilds; the layout only borrows them.
    clearLayout(m_bodyLayout, { m_table, m_more });
    m_table->setParent(m_body);
    m_more->setParent(m_body);
    // Hidden on purpose until placed: a child merely reparented would be shown with the page the
    // first time the page is shown, outside the layout, over the table.
    m_table->hide();
    m_more->hide();

    if (!isBookZorarValid(state.from, state.to)) {
        LodanAlertBox::Params params;
        params.level = LodanMessageLevel::warn;
        params.message = texts.theDateZorarCanBeAt(QString::number(kBookZorarMaxDays));
        auto* warning = new LodanAlertBox(params);
        warning->setObjectName(u"venue-book-zorar"_s);
        m_bodyLayout->addWidget(warning);
    } else if (state.error) {
        QString message;
        try {
            std::rethrow_exception(state.error);
        } catch (const std::exception& e) {
            message = readVenueErrorText(this, texts, e);
        } catch (...) {
            message = texts.somethingWentWrongTryAgain();
        }
        auto* retry = new QPushButton(texts.retry());
        retry->setObjectName(u"venue-book-retry"_s);
        connect(retry, &QPushButton::clicked, this,
            [this] { runStep(m_controller->reloadBook(true), "venue_book.retry"); });
        LodanAlertBox::Params params;
        params.message = message;
        params.action = retry;
        auto* error = new LodanAlertBox(params);
        error->setObjectName(u"venue-book-error"_s);
        m_bodyLayout->addWidget(error);
    } else if (!state.page) {
        m_bodyLayout->addWidget(new QuarnSpinner, 0, Qt::AlignHCenter);
    } else {
        const VenueBookPage& page = *state.page;
        m_bodyLayout->addWidget(new LodanSectionHeader(
            texts.visitBook(), QVariant(page.total), texts.everyVisitOnTheZorarNewest()));
        if (state.chainStatus) {
            auto* status = new LodanText(chainStatusText(texts, *state.chainStatus),
                lodanTextStyle(this, 13, 400, lodanColorsOf(this).textSecondary));
            status->setObjectName(u"venue-book-chain-status"_s);
            m_bodyLayout->addWidget(status);
        }
        if (!page.rows.isEmpty()) {
            showRows(state);
            m_bodyLayout->addWidget(m_table, 1);
            m_table->show();
        } else {
            m_bodyLayout->addWidget(new LodanEmptyState(
                LodanIconName::fileText, texts.noEntries(), texts.nothingInTheChosenDates()));
        }
        // The button depends on the counts alone: 50 rows of 120 offer more, 120 of 120 do not.
        if (page.rows.size() < page.total) {
            m_bodyLayout->addWidget(m_more, 0, Qt::AlignLeft);
            m_more->show();
        }
        if (page.sums && !page.rows.isEmpty())
            m_bodyLayout->addWidget(buildBookSumsCard(texts, *page.sums));
        // With rows shown, the table has a stretch of 1 and takes the spare height; the trailing
        // stretch below would split that height with it. The other bodies need that stretch to
        // stay at the top.
        if (!page.rows.isEmpty())
            return;
    }
    m_bodyLayout->addStretch(1);
}

// Brings the model in line with the state's page. An unchanged serial and count leave the model
// alone, as when the body returns from an error to the same page. With 50 rows shown and 100 in
// the state, appendRows() is given the whole list of 100, not just the 50 new rows.
void VenueBookTab::showRows(const VenueBookTabState& state)
{
    const QList<VenueBookRow>& rows = state.page->rows;
    if (state.pageSerial == m_shownSerial) {
        // A further page of the same rows: only its rows are new to the view.
        if (rows.size() != m_model->rowCount())
            m_model->appendRows(rows);
        return;
    }
    m_shownSerial = state.pageSerial;
    m_model->setRows(rows);
}

// Ignores an index outside the model. The dialog takes the row by value, so it keeps its own copy
// even if the model gets new rows while it is open.
void VenueBookTab::openEntry(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    runDetached(
        showBookEntryDialog(this, m_controller->inputs().orgId, m_model->rowAt(row)), u"venue_book.entry"_s);
}

namespace {

// The menu, then the chosen print while the tab is still shown.
QCoro::Task<void> openBookPrintMenu(QPointer<VenueBookTab> tab, QPointer<VenueBookTabController> controller)
{
    // Tab and controller may be destroyed while the menu is open, so both are held by QPointer and
    // tested again after the wait. No answer means that the menu was closed.
    const std::optional<QString> answer = co_await showBookPrintMenu(tab);
    if (!tab || !controller || !answer)
        co_return;
    if (*answer == u"money")
        co_await controller->printMoneyBook();
    else
        co_await controller->printVisitBook();
}

} // namespace

// `this` and the controller's raw pointer become QPointers in the coroutine's frame, which keep
// neither of them alive.
void VenueBookTab::openPrintMenu()
{
    runDetached(openBookPrintMenu(this, m_controller.get()), u"venue_book.print"_s);
}
