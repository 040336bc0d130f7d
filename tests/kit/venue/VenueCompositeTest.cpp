// The venue controls with state: loader, action note, toolbar button, KPI tile, switch row, table.
#include "core/async/NextEmission.h"
#include "core/errors/ErrorReporter.h"
#include "kit/venue/LodanActionNote.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanAsyncLoader.h"
#include "kit/venue/LodanCardList.h"
#include "kit/venue/LodanDataTable.h"
#include "kit/venue/LodanPanel.h"
#include "kit/venue/LodanSwitch.h"
#include "kit/venue/LodanSwitchRow.h"
#include "kit/venue/LodanText.h"
#include "kit/venue/LodanToolbarButton.h"
#include "kit/venue/VenueKpiTile.h"
#include "l10n/VenueErrorText.h"
#include "support/KitTestHost.h"
#include "support/WaitUntil.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

using namespace kit;

namespace {

// A null point stands for the centre, so a tap at exactly 0, 0 cannot be asked for.
void tap(QWidget* w, QPoint at = {})
{
    QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
}

// Loads that answer when the test lets them, in any order.
struct PendingLoads {
    // One started load. The test sets value or fail, then starts the timer, and its timeout wakes
    // the waiting coroutine. The list and the coroutine share ownership, so either may go first.
    struct Gate {
        QTimer timer;
        int value = 0;
        bool fail = false;
    };
    // Index n is the n-th load started, counted from 0. Entries are not removed, so an index stays
    // valid after its load has answered.
    std::deque<std::shared_ptr<Gate>> gates;

    template<class T> std::function<QCoro::Task<T>()> load()
    {
        return [this]() -> QCoro::Task<T> {
            auto gate = std::make_shared<Gate>();
            gate->timer.setSingleShot(true);
            // This runs as soon as the load is called, because a QCoro::Task starts at once; tests
            // can rely on the gate being listed before they answer it.
            gates.push_back(gate);
            // Past this await only the local gate is used, not this or another capture. The loader
            // that holds the function may be deleted while the load waits, and the captures go
            // with it.
            co_await nextEmission(&gate->timer, &QTimer::timeout);
            if (gate->fail)
                throw std::runtime_error("boom");
            co_return T(gate->value);
        };
    }

    void answer(size_t index, int value)
    {
        // The value has to be in place before the timer starts, since the coroutine reads it on
        // waking. at() throws if that load was never started.
        gates.at(index)->value = value;
        gates.at(index)->timer.start(0);
        // A single-shot timer goes inactive when it fires, so this waits for the timeout; draining
        // the events then lets the loader act on the answer before the caller checks it.
        waitUntil([&] { return !gates.at(index)->timer.isActive(); });
        drainEvents();
    }
    void fail(size_t index)
    {
        gates.at(index)->fail = true;
        gates.at(index)->timer.start(0);
        waitUntil([&] { return !gates.at(index)->timer.isActive(); });
        drainEvents();
    }
};

template<class T> typename LodanAsyncLoader<T>::Builder labelBuilder()
{
    return [](QWidget* parent, const T& data, std::function<void()>) -> QWidget* {
        auto* label = new QLabel(parent);
        label->setObjectName("content");
        // An int is shown as it is; another type must offer value_or, and an empty optional reads
        // -1.
        if constexpr (std::is_same_v<T, int>)
            label->setText(QString::number(data));
        else
            label->setText(QString::number(data.value_or(-1)));
        return label;
    };
}

// A load that is answered before it is awaited: the next number each time.
QCoro::Task<int> nextNumber(int* next)
{
    // The old value is returned before counting up: from 1 the loads give 1, then 2. The number on
    // screen thereby tells which load it came from.
    co_return (*next)++;
}

QString shownContent(QWidget* loader)
{
    auto* label = loader->findChild<QLabel*>("content");
    // Empty means either no label or a hidden one, so a comparison with a number proves both that
    // the content exists and that it is not hidden.
    return label && !label->isHidden() ? label->text() : QString();
}

} // namespace

TEST(KitVenueLoader, FailureShowsTheErrorWithRetryAndRetryLoadsAgain)
{
    KitTestHost host;
    PendingLoads loads;
    auto* loader = host.add(new LodanAsyncLoader<int>(loads.load<int>(), labelBuilder<int>()));
    host.show();
    EXPECT_TRUE(loader->isLoading());
    EXPECT_NE(loader->findChild<QWidget*>("lodan-loader-spinner"), nullptr);

    loads.fail(0);
    EXPECT_FALSE(loader->isLoading());
    auto* box = loader->findChild<LodanAlertBox*>("lodan-loader-error");
    ASSERT_NE(box, nullptr);
    // The expected text comes from venueErrorText for an equal exception, so rewording the message
    // does not break the test.
    EXPECT_EQ(box->messageText()->text(),
        venueErrorText(venueLocalizationsOf(&host.root), std::runtime_error("boom")));
    auto* retry = loader->findChild<QPushButton*>("lodan-loader-retry");
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->text(), venueLocalizationsOf(&host.root).retry());

    tap(retry);
    QApplication::processEvents();
    EXPECT_TRUE(loader->isLoading());
    auto* spinner = loader->findChild<QWidget*>("lodan-loader-spinner");
    ASSERT_NE(spinner, nullptr);
    loads.answer(1, 7);
    EXPECT_EQ(shownContent(loader), "7");
    EXPECT_FALSE(loader->hasError());
}

TEST(KitVenueLoader, AFailedReloadKeepsTheContentWithoutAnError)
{
    KitTestHost host;
    PendingLoads loads;
    auto* loader = host.add(new LodanAsyncLoader<int>(loads.load<int>(), labelBuilder<int>()));
    host.show();
    loads.answer(0, 3);
    ASSERT_EQ(shownContent(loader), "3");
    loader->reload();
    // A reload over data shows no spinner.
    EXPECT_FALSE(loader->isLoading());
    EXPECT_EQ(shownContent(loader), "3");
    // This failure stays off the screen because 3 is still there to show; the error box is for a
    // load that fails with no content behind it.
    loads.fail(1);
    EXPECT_EQ(shownContent(loader), "3");
    EXPECT_EQ(loader->findChild<LodanAlertBox*>("lodan-loader-error"), nullptr);
}

TEST(KitVenueLoader, AReloadLeavesOnlyTheNewContentUnderItsKey)
{
    KitTestHost host;
    int next = 1;
    auto* loader
        = host.add(new LodanAsyncLoader<int>([&next] { return nextNumber(&next); }, labelBuilder<int>()));
    host.show();
    ASSERT_EQ(shownContent(loader), "1");
    // The load completes inside reload(), and no events are processed before the count, so old
    // content that merely waited for deleteLater would be found as a second label.
    loader->reload();
    // The content it replaced is deleted later, but it is out of the loader at once.
    EXPECT_EQ(loader->findChildren<QLabel*>("content").size(), 1);
    EXPECT_EQ(shownContent(loader), "2");
}

TEST(KitVenueLoader, NoDataMeansTheGenericErrorWithoutACode)
{
    KitTestHost host;
    PendingLoads loads;
    auto* loader = host.add(new LodanAsyncLoader<std::optional<int>>(
        [&]() -> QCoro::Task<std::optional<int>> {
            co_await loads.load<int>()();
            co_return std::nullopt;
        },
        labelBuilder<std::optional<int>>()));
    host.show();
    loads.answer(0, 1);
    auto* box = loader->findChild<LodanAlertBox*>("lodan-loader-error");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->messageText()->text(), venueLocalizationsOf(&host.root).somethingWentWrongTryAgainAnd2());
    // No data brings up the same box but does not count as an error, so hasError() alone does not
    // tell whether the box is up.
    EXPECT_FALSE(loader->hasError());
}

TEST(KitVenueLoader, AnOlderSlowerAnswerNeverReplacesANewerOne)
{
    KitTestHost host;
    PendingLoads loads;
    auto* loader = host.add(new LodanAsyncLoader<int>(loads.load<int>(), labelBuilder<int>()));
    host.show();
    // A reload does not wait for the load still running, so gates 0 and 1 are open together. Gate
    // 1 answers 20 first; the later 10 from gate 0 is then out of date and dropped.
    loader->reload();
    EXPECT_EQ(loader->requestCount(), 2u);
    loads.answer(1, 20);
    EXPECT_EQ(shownContent(loader), "20");
    loads.answer(0, 10);
    EXPECT_EQ(shownContent(loader), "20");
    // A late failure of the older load does not show either.
    loader->reload();
    // The two reloads open gates 2 and 3. The newest, 3, shows 40, after which the failure of 2
    // must leave both the content and hasError() alone.
    loader->reload();
    loads.answer(3, 40);
    loads.fail(2);
    EXPECT_EQ(shownContent(loader), "40");
    EXPECT_FALSE(loader->hasError());
}

// A view whose content cannot be built (a lookup that throws) shows the error and its retry, never
// a spinner for ever; the retry builds it once it can.
TEST(KitVenueLoader, ContentThatCannotBeBuiltShowsTheErrorWithRetry)
{
    KitTestHost host;
    int next = 1;
    bool buildable = false;
    const LodanAsyncLoader<int>::Builder builder
        = [&buildable](QWidget* parent, const int& data, std::function<void()> reload) -> QWidget* {
        // The exception comes from the builder, after the load has succeeded, so the loader has to
        // guard building as well as loading.
        if (!buildable)
            throw std::logic_error("no scope above the view");
        return labelBuilder<int>()(parent, data, std::move(reload));
    };
    auto* loader = host.add(new LodanAsyncLoader<int>([&next] { return nextNumber(&next); }, builder));
    host.show();
    ASSERT_TRUE(
        waitUntil([&] { return loader->findChild<LodanAlertBox*>("lodan-loader-error") != nullptr; }));
    EXPECT_EQ(loader->findChild<QWidget*>("lodan-loader-spinner"), nullptr);
    EXPECT_TRUE(loader->hasError());
    EXPECT_FALSE(loader->isLoading());

    buildable = true;
    auto* retry = loader->findChild<QPushButton*>("lodan-loader-retry");
    ASSERT_NE(retry, nullptr);
    tap(retry);
    // It is 2, not 1: the first load used up 1 though its content could not be built, and the
    // retry loads again instead of reusing that data.
    ASSERT_TRUE(waitUntil([&] { return shownContent(loader) == "2"; }));
    EXPECT_FALSE(loader->hasError());
    EXPECT_EQ(loader->findChild<LodanAlertBox*>("lodan-loader-error"), nullptr);
}

TEST(KitVenueLoader, AnAnswerAfterTheLoaderClosedIsDropped)
{
    KitTestHost host;
    PendingLoads loads;
    int built = 0;
    const LodanAsyncLoader<int>::Builder label = labelBuilder<int>();
    LodanAsyncLoader<int>::Builder counted
        = [&](QWidget* parent, const int& data, std::function<void()> retry) -> QWidget* {
        ++built;
        return label(parent, data, std::move(retry));
    };
    auto* loader = host.add(new LodanAsyncLoader<int>(loads.load<int>(), counted));
    host.show();
    ASSERT_EQ(loads.gates.size(), 1u);
    // The load is still waiting at its gate, which lives on through its shared pointer, so the
    // answer below reaches a coroutine whose loader is gone.
    delete loader;
    QStringList reports;
    appErrorReporter().setSink([&](const QString& line) { reports << line; });
    loads.answer(0, 1);
    // The sink refers to the local reports and the reporter outlives this test, so it has to be
    // taken off here.
    appErrorReporter().setSink({});
    // The answer came and the load went on; nothing was built, shown or reported.
    EXPECT_FALSE(loads.gates[0]->timer.isActive());
    EXPECT_EQ(built, 0);
    EXPECT_TRUE(host.root.findChildren<QLabel*>().isEmpty());
    EXPECT_TRUE(reports.isEmpty()) << reports.join(u'\n').toStdString();
}

TEST(KitVenueActionNote, ControllerIgnoresShowAndClearOnceDisposed)
{
    auto controller = LodanActionNoteController::create();
    int notified = 0;
    QObject::connect(controller.get(), &LodanActionNoteController::changed, [&] { ++notified; });
    showActionNote(controller, LodanMessageLevel::info, "Saved");
    // The same text counts as a new message and notifies again, which is what lets a note scroll
    // back into view for a repeated message.
    showActionNote(controller, LodanMessageLevel::info, "Saved");
    EXPECT_EQ(notified, 2);
    ASSERT_TRUE(controller->value());
    EXPECT_EQ(controller->value()->text, "Saved");
    clearActionNote(controller);
    EXPECT_FALSE(controller->value());
    EXPECT_EQ(notified, 3);

    showActionNote(controller, LodanMessageLevel::error, "Late");
    controller->dispose();
    showActionNote(controller, LodanMessageLevel::error, "After close");
    clearActionNote(controller);
    // After dispose the controller keeps its last value instead of clearing it: Late stays, and
    // the count stops at 4, made up of three shows and one clear.
    EXPECT_EQ(controller->value()->text, "Late");
    EXPECT_EQ(notified, 4);
    EXPECT_TRUE(controller->isDisposed());
}

TEST(KitVenueActionNote, ShowsTheMessageAndScrollsItIntoView)
{
    KitTestHost host;
    auto controller = LodanActionNoteController::create();
    auto* area = host.add(new QScrollArea);
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* note = new LodanActionNote(controller, 14);
    column->addWidget(note);
    auto* filler = new QWidget;
    filler->setFixedHeight(3000);
    column->addWidget(filler);
    area->setWidget(page);
    area->setWidgetResizable(true);
    host.show();
    EXPECT_EQ(note->box(), nullptr);
    EXPECT_TRUE(note->isHidden());

    area->verticalScrollBar()->setValue(1500);
    showActionNote(controller, LodanMessageLevel::warn, "Check the bill");
    ASSERT_NE(note->box(), nullptr);
    EXPECT_EQ(note->box()->objectName(), "lodan-action-note");
    EXPECT_TRUE(note->box()->isEmphasised());
    EXPECT_EQ(note->box()->level(), LodanMessageLevel::warn);
    // The scrolling need not be finished when the call returns, so the value is polled for up to a
    // second. note->y() is counted from the top of the page, so the two are equal when the note
    // sits at the top edge of the view.
    QTRY_COMPARE_WITH_TIMEOUT(area->verticalScrollBar()->value(), note->y(), 1000);

    // The same text again still scrolls it back.
    area->verticalScrollBar()->setValue(1500);
    showActionNote(controller, LodanMessageLevel::warn, "Check the bill");
    QTRY_COMPARE_WITH_TIMEOUT(area->verticalScrollBar()->value(), note->y(), 1000);

    clearActionNote(controller);
    EXPECT_EQ(note->box(), nullptr);
    // The box must have left the note at once, not just be forgotten by box(); otherwise findChild
    // would still see it.
    EXPECT_EQ(note->findChild<LodanAlertBox*>(), nullptr);
}

TEST(KitVenueActionNote, FollowsANewControllerAndSurvivesTheOldOne)
{
    KitTestHost host;
    auto first = LodanActionNoteController::create();
    auto second = LodanActionNoteController::create();
    showActionNote(second, LodanMessageLevel::info, "Second");
    auto* note = host.add(new LodanActionNote(first));
    // The second controller got its message before the note knew it, so setController has to read
    // the current value and not wait for the next changed signal.
    note->setController(second);
    ASSERT_NE(note->box(), nullptr);
    showActionNote(first, LodanMessageLevel::error, "First");
    EXPECT_EQ(note->box()->messageText()->text(), "Second");
    // Drops the test's hold on the old controller, which may then be destroyed; the note must go
    // on with second alone.
    first.reset();
    showActionNote(second, LodanMessageLevel::error, "Again");
    EXPECT_EQ(note->box()->messageText()->text(), "Again");
}

TEST(KitVenueToolbarButton, WithoutAnActionItIsDimmedAndInert)
{
    KitTestHost host;
    int pressed = 0;
    auto* print = host.add(new LodanToolbarButton("Print", [&] { ++pressed; }));
    print->setObjectName("venue-book-print");
    auto* inert = host.add(new LodanToolbarButton("Print", {}));
    host.show();
    tap(host.root.findChild<QWidget*>("venue-book-print"));
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(print->isEnabled());
    EXPECT_GE(print->height(), 34);

    EXPECT_FALSE(inert->isEnabled());
    tap(inert);
    QTest::mouseMove(inert);
    drainEvents();
    // An inert button starts no hover blend at all.
    EXPECT_EQ(inert->hoverProgress(), 0);
    EXPECT_EQ(pressed, 1);
    const QImage image = inert->grab().toImage();
    // Drawn at 0.42: the box's fill is far from its full colour.
    const QColor centre = image.pixelColor(2, image.height() / 2);
    EXPECT_NE(centre, lodanColorsOf(&host.root).surfaceRaised);
}

TEST(KitVenueKpiTile, StylesFollowTapSelectionHoverAndFocus)
{
    KitTestHost host;
    const LodanColors c = lodanColorsOf(&host.root);
    int taps = 0;
    auto* plain
        = host.add(new VenueKpiTile({ "Present", "12", {}, LodanKpiEmphasis::normal, {}, true, false }));
    auto* selected = host.add(new VenueKpiTile({ "Today", "30", QStringLiteral("since 8:00"),
        LodanKpiEmphasis::normal, [&] { ++taps; }, true, false }));
    selected->setObjectName("venue-kpi-today");
    host.show();

    // Without on-tap: no hover, no focus, no selection look.
    QTest::mouseMove(plain);
    EXPECT_EQ(plain->focusPolicy(), Qt::NoFocus);
    // setFocus can give focus whatever the focus policy is, so the border of 1 below shows that
    // the tile itself ignores focus without a callback.
    plain->setFocus();
    EXPECT_FALSE(plain->isHovered());
    EXPECT_EQ(plain->currentBorderWidth(), 1);
    EXPECT_EQ(plain->currentFill(), c.surface);
    EXPECT_EQ(plain->currentBorderColor(), c.border);
    EXPECT_EQ(plain->accessibleName(), "Present 12");

    EXPECT_EQ(selected->currentFill(), c.surfaceSelected);
    EXPECT_EQ(selected->currentBorderColor(), c.borderActive);
    selected->setFocus();
    EXPECT_TRUE(selected->hasFocus());
    // Focus outranks selection: the border goes from borderActive to accent and is drawn 2 wide.
    EXPECT_EQ(selected->currentBorderColor(), c.accent);
    EXPECT_EQ(selected->currentBorderWidth(), 2);
    QTest::keyClick(selected, Qt::Key_Return);
    QTest::keyClick(selected, Qt::Key_Space);
    tap(host.root.findChild<QWidget*>("venue-kpi-today"));
    EXPECT_EQ(taps, 3);
}

TEST(KitVenueSwitchRow, TogglesByTapAndKeysOnlyWithACallback)
{
    KitTestHost host;
    QList<bool> changes;
    auto* row = host.add(new LodanSwitchRow(
        "Active", QStringLiteral("Shown at the desk"), true, [&](bool v) { changes << v; }));
    row->setObjectName("venue-tag-active");
    auto* inert = host.add(new LodanSwitchRow("Members only", std::nullopt, false, {}));
    host.show();
    tap(host.root.findChild<QWidget*>("venue-tag-active"));
    row->setFocus();
    QTest::keyClick(row, Qt::Key_Return);
    QTest::keyClick(row, Qt::Key_Space);
    // The row starts at true and reports the opposite, false, each time. It does not flip its own
    // value, so keeping the new one is up to whoever handles the callback.
    EXPECT_EQ(changes, (QList<bool> { false, false, false }));
    EXPECT_EQ(row->accessibleName(), "Active");
    EXPECT_TRUE(row->accessibleDescription().contains("Shown at the desk"));

    tap(inert);
    inert->setFocus();
    // A disabled widget does not take focus. The key below is sent straight to the row all the
    // same, and must change nothing.
    EXPECT_FALSE(inert->hasFocus());
    QTest::keyClick(inert, Qt::Key_Space);
    EXPECT_EQ(changes.size(), 3);
    EXPECT_FALSE(inert->isEnabled());
    EXPECT_EQ(inert->cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(inert->switchControl()->value());
}

TEST(KitVenueDataTable, ChoosesDashCardsOrTableByRowsAndWindowWidth)
{
    struct Case {
        int width;
        int rows;
        LodanDataTable::Form form;
    };
    // Having no rows decides first, whatever the width: 900 would otherwise give a table. With
    // rows, 720 is the first width for a table, a different limit from the 768 of the compact
    // theme.
    for (const Case& c : { Case { 900, 0, LodanDataTable::Form::empty },
             Case { 719, 2, LodanDataTable::Form::cards }, Case { 720, 2, LodanDataTable::Form::table } }) {
        KitTestHost host(cachedLodanTheme(LodanThemeVariant::ciemny, false), { c.width, 500 });
        QList<QStringList> rows;
        for (int i = 0; i < c.rows; ++i)
            rows << QStringList { "Nowak", "Lane 2" };
        auto* table = host.add(new LodanDataTable({ { "Name", "Lane" }, rows, {}, {}, {}, {}, {} }));
        host.show();
        EXPECT_EQ(table->form(), c.form) << c.width;
        if (c.form == LodanDataTable::Form::empty) {
            auto* dash = table->findChild<QWidget*>("lodan-data-table-empty")->findChild<LodanText*>();
            ASSERT_NE(dash, nullptr);
            EXPECT_EQ(dash->text(), "-");
        }
    }
}

TEST(KitVenueDataTable, ALongBookMeasuresOnlyTheCardsInView)
{
    QList<QStringList> rows;
    for (int i = 0; i < 5000; ++i)
        rows << QStringList { QStringLiteral("Nowak %1").arg(i), "Lane 2", "Own permit, pistol and rifle" };
    for (const int width : { 1000, 400 }) {
        KitTestHost host(cachedLodanTheme(LodanThemeVariant::ciemny, false), { width, 600 });
        // Handed its rows before it knows its window's width.
        auto* table = host.add(new LodanDataTable({ { "Name", "Lane", "Basis" }, rows, {}, {}, {}, {}, {} }));
        host.show();
        LodanCardList* cards = table->cardList();
        if (width >= 720) {
            EXPECT_EQ(table->form(), LodanDataTable::Form::table);
            // The rows came before the width, so a table that laid out cards first and switched
            // later would show a count above 0 here.
            EXPECT_EQ(cards->measuredRowCount(), 0);
            continue;
        }
        EXPECT_EQ(table->form(), LodanDataTable::Form::cards);
        EXPECT_GT(cards->measuredRowCount(), 0);
        EXPECT_LT(cards->measuredRowCount(), 40);
        // Scrolled to the end, the last card is measured, drawn where the view says and tappable.
        const QModelIndex last = table->model()->index(4999, 0);
        cards->scrollTo(last);
        QApplication::processEvents();
        const QRect rect = cards->visualRect(last);
        EXPECT_TRUE(cards->viewport()->rect().contains(rect)) << rect.y();
        EXPECT_EQ(cards->indexAt(rect.center()), last);
        // Jumping to the end may measure about another screenful, but not the rows between: fewer
        // than 40 before, fewer than 80 after, out of 5000.
        EXPECT_LT(cards->measuredRowCount(), 80);
    }
}

TEST(KitVenueDataTable, CardsJoinTheRestOfTheRowAndLeaveADatalessColumnOut)
{
    LodanDataTableModel model;
    model.setTable({ "Name", "Lane", "Paid", "" },
        { { "Nowak", "2", "40,00 zł", "x" }, { "Single" }, {}, { "Lis", "", "12,00 zł", "x" },
            { "Kos", "", "", "x" } },
        { 2 });
    // Row 3 has an empty Lane, so only 12,00 zł is left, with no separator before it. Its x stays
    // out, since that column has no header.
    EXPECT_EQ(model.index(3, 0).data(LodanDataTableModel::CardSubtitleRole).toString(),
        QString::fromUtf8("12,00 zł"))
        << "an empty cell leaves no gap between separators";
    // With nothing to join, the role gives an invalid QVariant rather than an empty string, so a
    // card can tell that it has no second line.
    EXPECT_FALSE(model.index(4, 0).data(LodanDataTableModel::CardSubtitleRole).isValid());
    EXPECT_EQ(model.index(0, 3).data().toString(), "");
    EXPECT_EQ(model.index(0, 0).data(LodanDataTableModel::CardTitleRole).toString(), "Nowak");
    EXPECT_EQ(model.index(0, 0).data(LodanDataTableModel::CardSubtitleRole).toString(),
        QString::fromUtf8("2 · 40,00 zł"));
    EXPECT_FALSE(model.index(1, 0).data(LodanDataTableModel::CardSubtitleRole).isValid());
    EXPECT_EQ(model.index(2, 0).data(LodanDataTableModel::CardTitleRole).toString(), "");
    // Short rows are allowed: row 1 has one cell, and asking for its third gives empty text
    // instead of reading past the end.
    EXPECT_EQ(model.index(1, 2).data().toString(), "");
    EXPECT_TRUE(model.index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignTrailing);
    EXPECT_TRUE(model.headerData(2, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>()
        & Qt::AlignTrailing);
    EXPECT_TRUE(model.index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignLeading);
}

TEST(KitVenueDataTable, RowTapsReportTheIndexInBothFormsOnlyWithACallback)
{
    for (const int width : { 1000, 600 }) {
        KitTestHost host(cachedLodanTheme(LodanThemeVariant::ciemny, false), { width, 500 });
        QList<int> tapped;
        const QList<QStringList> rows { { "a", "1" }, { "b", "2" }, { "c", "3" } };
        auto* table = host.add(
            new LodanDataTable({ { "N", "V" }, rows, [&](int r) { tapped << r; }, {}, {}, 20, 60 }));
        auto* inert = host.add(new LodanDataTable({ { "N", "V" }, rows, {}, {}, {}, {}, {} }));
        host.show();
        // The cast gives both branches of the conditional one type; a table view pointer and a
        // card list pointer do not convert to each other.
        QAbstractItemView* view
            = width >= 720 ? static_cast<QAbstractItemView*>(table->tableView()) : table->cardList();
        QAbstractItemView* inertView
            = width >= 720 ? static_cast<QAbstractItemView*>(inert->tableView()) : inert->cardList();
        const QRect second = view->visualRect(view->model()->index(1, 0));
        // visualRect is in viewport coordinates, so the click has to go to the viewport, not to
        // the view.
        tap(view->viewport(), second.center());
        tap(inertView->viewport(), inertView->visualRect(inertView->model()->index(1, 0)).center());
        drainEvents();
        // Both tables were tapped on their second row, but a single 1 arrives: rows count from 0,
        // and the table without a callback reports nothing.
        EXPECT_EQ(tapped, QList<int> { 1 }) << width;
        if (width >= 720) {
            EXPECT_EQ(second.height(), 60);
        }
    }
}

TEST(KitVenueDataTable, CellOverridesReplaceTheirCellsOnly)
{
    KitTestHost host;
    auto* pill = new QLabel("Paid");
    pill->setObjectName("override");
    // Overrides are keyed by column and hold one entry per row. The null for row 0 leaves its own
    // text x in place, and pill takes the place of y in row 1.
    auto* table = host.add(new LodanDataTable({ { "Name", "State" }, { { "a", "x" }, { "b", "y" } }, {},
        { { 1, { nullptr, pill } } }, {}, {}, {} }));
    host.show();
    EXPECT_EQ(table->tableView()->indexWidget(table->model()->index(1, 1)), pill);
    EXPECT_EQ(table->tableView()->indexWidget(table->model()->index(0, 1)), nullptr);
}
