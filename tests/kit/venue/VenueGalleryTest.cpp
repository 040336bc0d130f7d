// Renders the venue kit, the confirm dialogs, the date pick and the kiosk picker sheet in their
// states into build/kit-gallery/venue-*.png for a reviewer to look at.
#include "kit/dialogs/ConfirmDialogs.h"
#include "kit/dialogs/DatePick.h"
#include "kit/picker/QuarnPickerSheet.h"
#include "kit/venue/KitTextField.h"
#include "kit/venue/LodanActionNote.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanAsyncLoader.h"
#include "kit/venue/LodanCards.h"
#include "kit/venue/LodanChoiceChips.h"
#include "kit/venue/LodanDataTable.h"
#include "kit/venue/LodanDateField.h"
#include "kit/venue/LodanPanel.h"
#include "kit/venue/LodanPills.h"
#include "kit/venue/LodanRows.h"
#include "kit/venue/LodanSearchField.h"
#include "kit/venue/LodanSectionHeader.h"
#include "kit/venue/LodanSelect.h"
#include "kit/venue/LodanSwitch.h"
#include "kit/venue/LodanSwitchRow.h"
#include "kit/venue/LodanText.h"
#include "kit/venue/LodanToolbarButton.h"
#include "kit/venue/LodanValueText.h"
#include "kit/venue/VenueKpiTile.h"
#include "support/KitTestHost.h"
#include "support/ScreenChecks.h"
#include "support/WaitUntil.h"

#include <QAbstractAnimation>
#include <QDir>
#include <QEnterEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace kit;

namespace {

// Gives the full path of a picture in the gallery folder. The folder is made here because
// QImage::save does not create missing directories; mkpath also succeeds when it already exists,
// so the tests can run alone or in any order.
QString galleryPath(const QString& file)
{
    const QString dir = QStringLiteral(QUARN_BINARY_DIR "/kit-gallery");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + file;
}

// A hover as the window system would report it, on any number of widgets at once.
void fakeHover(QWidget* w)
{
    // The event carries the widget's centre in the coordinates of the widget, its window and the
    // screen. sendEvent delivers it at once and leaves the real pointer where it is, so hovering a
    // second widget sends no leave event to the first. Call this once the widget is laid out, or
    // the mapped points are wrong.
    QEnterEvent enter(
        w->rect().center(), w->mapTo(w->window(), w->rect().center()), w->mapToGlobal(w->rect().center()));
    QApplication::sendEvent(w, &enter);
}

// Two columns: what is shown, and the control in that state.
class Sheet {
public:
    // Building the grid on the parent makes it the parent's layout and property, so the Sheet
    // itself may go away before the picture is taken. The parent must not have a layout yet.
    explicit Sheet(QWidget* parent)
        : m_grid(new QGridLayout(parent))
    {
        m_grid->setHorizontalSpacing(20);
        m_grid->setVerticalSpacing(14);
        m_grid->setContentsMargins(20, 20, 20, 20);
        m_grid->setColumnStretch(1, 1);
    }

    // Puts a caption and a control into a new row and returns the control with its own type, so a
    // caller can build it inline and still reach members such as chips(). Both widgets end up
    // owned by the grid's parent.
    template<class W> W* add(const QString& caption, W* w)
    {
        auto* label = new LodanText(caption, lodanCaption(), LodanText::Mode::wrap);
        label->setMaximumTextWidth(180);
        // Read once, before the label goes in: adding the label grows the row count, and a second
        // call would put the control one row below its caption.
        const int row = m_grid->rowCount();
        m_grid->addWidget(label, row, 0, Qt::AlignTop);
        m_grid->addWidget(w, row, 1);
        return w;
    }

private:
    static TextStyle lodanCaption()
    {
        TextStyle s;
        s.size = 12;
        s.weight = 600;
        s.color = LodanColors::dark().textMuted;
        return s;
    }
    QGridLayout* m_grid;
};

// Lays several controls side by side as one widget, so that they share a single sheet row. The new
// host becomes their parent, and the stretch at the end keeps them together at the left.
QWidget* row(QList<QWidget*> widgets)
{
    auto* host = new QWidget;
    auto* layout = new QHBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    for (QWidget* w : widgets)
        layout->addWidget(w);
    layout->addStretch(1);
    return host;
}

// Lays out the page at the given width, applies the hovers, lets them settle, then writes the
// picture and checks it for cut text, overlaps and weak contrast. The checks are EXPECTs, so a
// page that fails one still gets its picture and the remaining checks. root needs a layout, which
// is asked for the height.
void save(QWidget& root, int width, const QString& file, const QList<QWidget*>& hovered = {})
{
    // The height of 200 is provisional: the page is shown and its events handled once before it is
    // asked how tall it is at this width.
    root.resize(width, 200);
    root.show();
    QApplication::processEvents();
    // heightForWidth accounts for texts that wrap at this width. It is -1 for a layout without
    // such items, and then the size hint is the larger value and wins.
    root.resize(width, qMax(root.layout()->heightForWidth(width), root.sizeHint().height()));
    QApplication::processEvents();
    for (QWidget* w : hovered)
        fakeHover(w);
    // Hover blends (the toolbar button's) run to their end before the picture is taken.
    waitUntil([&] {
        for (QWidget* w : hovered) {
            for (const QAbstractAnimation* blend : w->findChildren<QAbstractAnimation*>()) {
                if (blend->state() == QAbstractAnimation::Running)
                    return false;
            }
        }
        return true;
    });
    const QImage image = root.grab().toImage();
    EXPECT_TRUE(image.save(galleryPath(file))) << file.toStdString();
    EXPECT_TRUE(textNotClipped(&root)) << file.toStdString();
    EXPECT_TRUE(noOverlap(&root)) << file.toStdString();
    EXPECT_TRUE(textContrastAtLeast(&root, image)) << file.toStdString();
}

// Pictures the dialog that is open now, checks it and rejects it. Callers start the dialog's task
// first, call this, and then wait for the task. With no dialog open it returns a null image, which
// cannot be saved, so the caller's check on save fails.
QImage grabDialog()
{
    QDialog* d = openDialog();
    if (!d)
        return {};
    QApplication::processEvents();
    // The dialog's own card, without the barrier around it.
    QWidget* card = d->findChild<QWidget*>("kit-dialog-card");
    QWidget* shown = card ? card : d;
    const QImage image = shown->grab().toImage();
    EXPECT_TRUE(textNotClipped(shown)) << d->objectName().toStdString();
    EXPECT_TRUE(noOverlap(shown)) << d->objectName().toStdString();
    EXPECT_TRUE(textContrastAtLeast(shown, image)) << d->objectName().toStdString();
    // Comes last because the picture and the checks need the dialog on screen. It is also what
    // lets the caller's waitFor return, as nobody else answers the dialog.
    d->reject();
    return image;
}

} // namespace

TEST(KitVenueGallery, RendersTheStatelessControls)
{
    KitTestHost host;
    Sheet sheet(new QWidget);
    QWidget* page = host.root.findChild<QWidget*>();
    (void)page;
    auto* content = new QWidget;
    Sheet s(content);
    QList<QWidget*> hovered;

    s.add("Value text: plain, emphasised, long", [] {
        auto* w = new QWidget;
        auto* v = new QVBoxLayout(w);
        v->addWidget(new LodanValueText("Total", "1 240,00 zł"));
        v->addWidget(new LodanValueText("Due", "240,00 zł", true));
        v->addWidget(new LodanValueText(
            "Stay", "Lane 4, 09:00 - 11:30, with an instructor and a long note", false, true));
        return w;
    }());
    // The optional parts are spread over the levels: error gets a title and a Retry button, warn a
    // title and two detail lines, info just the message.
    for (auto level : { LodanMessageLevel::error, LodanMessageLevel::warn, LodanMessageLevel::info }) {
        s.add(QStringLiteral("Alert box: ") + toString(level),
            new LodanAlertBox({ level,
                level == LodanMessageLevel::info ? std::optional<QString>() : QStringLiteral("Bill changed"),
                "Someone changed this bill meanwhile. The amounts below are the new ones.",
                level == LodanMessageLevel::warn
                    ? QStringList { "Line 2 was reversed", "A card payment was added" }
                    : QStringList {},
                level == LodanMessageLevel::error ? new QPushButton("Retry") : nullptr, {} }));
    }
    const QList<LodanChoiceOption<int>> opts { { 1, "Receipt" }, { 2, "Invoice" },
        { 3, "A very long option label that is cut" } };
    auto* chips = s.add("Choice chips: selected, hovered", new LodanChoiceChips<int>(opts, 1, [](auto) {}));
    // Index 1 is the Invoice chip, while the selected value 1 is Receipt, so selection and hover
    // show on different chips.
    hovered << chips->chips()[1];
    s.add("Choice chips: compact, single row",
        new LodanChoiceChips<int>(opts, 2, [](auto) {}, { true, true, true, true }));
    s.add("Choice chips: disabled",
        new LodanChoiceChips<int>(opts, 1, [](auto) {}, { false, false, false, false }));
    s.add("Section header with count and subtitle",
        new LodanSectionHeader(
            "Present now", QVariant(12), QStringLiteral("Visitors on the lanes and waiting at the desk")));
    s.add("Pills: count, ok, warn, urgent, inactive, info",
        row({ new LodanCountPill("12"), new LodanStatusPill("Paid", LodanPillTone::ok),
            new LodanStatusPill("Due", LodanPillTone::warn),
            new LodanStatusPill("Overdue", LodanPillTone::urgent),
            new LodanStatusPill("Left", LodanPillTone::inactive),
            new LodanStatusPill("Booked", LodanPillTone::info) }));
    {
        // The variants are copies that differ from their source in one member: filled adds a value
        // to empty, and sized, compact and disabled each change one thing in filled. The disabled
        // state is reached by an empty onChanged.
        LodanDateField::Params empty { "Day", std::nullopt, [](const QDateTime&) {}, {}, {}, {}, false, {} };
        LodanDateField::Params filled = empty;
        filled.value = QDateTime(QDate(2026, 3, 7), QTime(10, 0));
        LodanDateField::Params sized = filled;
        sized.height = 40;
        LodanDateField::Params compact = filled;
        compact.compact = true;
        LodanDateField::Params compactEmpty = empty;
        compactEmpty.compact = true;
        LodanDateField::Params disabled = filled;
        disabled.onChanged = {};
        s.add("Date field: empty, value, with height",
            row({ new LodanDateField(empty), new LodanDateField(filled), new LodanDateField(sized) }));
        s.add("Date field: compact, compact empty, disabled",
            row({ new LodanDateField(compact), new LodanDateField(compactEmpty),
                new LodanDateField(disabled) }));
    }
    {
        auto* empty
            = new LodanSearchField({ "Search by name or lane", "Clear search", [] {}, [] {}, 100, 40 });
        auto* typed = new LodanSearchField({ "Search the book", "Clear search", [] {}, [] {}, 80, 34 });
        typed->setText("Nowak");
        s.add("Search field: empty 40, typed 34", row({ empty, typed }));
    }
    {
        // The second select below is given 9, which matches neither option 1 nor option 2, and so
        // shows the placeholder "Choose a kind".
        const QList<LodanSelectOption<int>> options { { 1, "Adult" }, { 2, "Junior" } };
        LodanSelectBase::Config c;
        c.label = "Kind";
        c.placeholder = "Choose a kind";
        LodanSelectBase::Config compact = c;
        compact.compact = true;
        LodanSelectBase::Config off = c;
        off.enabled = false;
        LodanSelectBase::Config expand = c;
        expand.expand = true;
        s.add("Select: value, placeholder, compact, disabled",
            row({ new LodanSelect<int>(
                      1, options, [](const int&) {}, c),
                new LodanSelect<int>(
                    9, options, [](const int&) {}, c),
                new LodanSelect<int>(
                    2, options, [](const int&) {}, compact),
                new LodanSelect<int>(
                    1, options, [](const int&) {}, off) }));
        // Placed straight into the sheet and not through row(), whose stretch at the end would
        // compete for the width this select should fill.
        s.add("Select: expanded",
            new LodanSelect<int>(
                2, options, [](const int&) {}, expand));
    }
    s.add("Card, rounded card",
        row({ buildLodanCard(new QLabel("Card content"), 16),
            new LodanRoundedCard(
                LodanColors::dark().surface, new QLabel("Rounded card"), { 16, 16, 16, 16 }) }));
    s.add("Empty state",
        new LodanEmptyState(LodanGlyph::inbox, "Nobody is here yet",
            QStringLiteral("Visitors appear here once they sign in at the entrance."),
            new QPushButton("Add a guest")));
    s.add("Status tiles: ok, warn, urgent, info, inactive",
        row({ new LodanStatusTile(LodanPillTone::ok, new QLabel("  ok  ")),
            new LodanStatusTile(LodanPillTone::warn, new QLabel("  warn  ")),
            new LodanStatusTile(LodanPillTone::urgent, new QLabel("  urgent  ")),
            new LodanStatusTile(LodanPillTone::info, new QLabel("  info  ")),
            new LodanStatusTile(LodanPillTone::inactive, new QLabel("  inactive  ")) }));
    s.add("Switch: off, on", row({ new LodanSwitch(false), new LodanSwitch(true) }));
    s.add("List card, list tile cards", [] {
        auto* w = new QWidget;
        auto* v = new QVBoxLayout(w);
        v->addWidget(new LodanListCard(new QLabel("List card"), 16));
        v->addWidget(new LodanListTileCard("Nowak Jan", QStringLiteral("Lane 2 · 40,00 zł"), [] {}));
        v->addWidget(new LodanListTileCard("Single cell"));
        return w;
    }());
    {
        auto* buttonA = new QPushButton("Filter");
        auto* buttonB = new QPushButton("Another filter");
        s.add("Toolbar row",
            new LodanToolbarRow({ buttonA, buttonB }, { new LodanToolbarButton("Print", [] {}) }, 500));
    }
    {
        KitTextFieldOptions o;
        o.hintText = "e.g. 12/2026";
        KitTextFieldOptions err;
        err.errorText = "Enter the receipt number";
        s.add("Text field: hint, error",
            row({ buildKitTextField("Receipt number", 40, o),
                buildKitTextField("Receipt number", 40, err) }));
    }
    host.add(content);
    save(host.root, 1000, "venue-controls.png", hovered);
}

TEST(KitVenueGallery, RendersTheCompositeControls)
{
    KitTestHost host;
    auto* content = new QWidget;
    Sheet s(content);
    QList<QWidget*> hovered;

    // Kept in a variable because row() returns just its host, and save() needs the button itself
    // to send it the hover.
    auto* hoverButton = new LodanToolbarButton("Print", [] {});
    hovered << hoverButton;
    s.add("Toolbar button: rest, hovered, disabled, icon only",
        row({ new LodanToolbarButton("Print", [] {}), hoverButton, new LodanToolbarButton("Print", {}),
            new LodanToolbarButton("", [] {}) }));

    auto* hoverTile
        = new VenueKpiTile({ "Cash", "1 240,00 zł", {}, LodanKpiEmphasis::normal, [] {}, false, false });
    hovered << hoverTile;
    auto* focusTile = new VenueKpiTile({ "Arrears", "3", QStringLiteral("two since yesterday"),
        LodanKpiEmphasis::warning, [] {}, false, false });
    // Of the two flags that end each tile, the first is set for the selected tile here, and the
    // second for the dense tiles in the next row.
    s.add("KPI tiles: plain, selected, hovered, focused warning",
        new LodanTileRow(
            { new VenueKpiTile({ "Present", "12", QStringLiteral("on 6 lanes"), LodanKpiEmphasis::normal, {},
                  false, false }),
                new VenueKpiTile({ "Today", "30", {}, LodanKpiEmphasis::normal, [] {}, true, false }),
                hoverTile, focusTile },
            880));
    // The page is saved 1000 wide, so this row stays under the 2000 passed to it and is pictured
    // below its breakpoint.
    s.add("KPI tiles: dense, below the breakpoint",
        new LodanTileRow(
            { new VenueKpiTile({ "Present", "12", QStringLiteral("on 6 lanes"), LodanKpiEmphasis::normal, {},
                  false, true }),
                new VenueKpiTile({ "Today", "30", {}, LodanKpiEmphasis::normal, {}, false, true }),
                new VenueKpiTile({ "Cash", "1 240,00 zł", {}, LodanKpiEmphasis::normal, {}, false, true }) },
            2000));

    auto* hoverPanel = new LodanPanel(new QLabel("   Panel under the pointer   "));
    hovered << hoverPanel;
    s.add("Panel: rest, hovered", row({ new LodanPanel(new QLabel("   Panel   ")), hoverPanel }));

    auto* focusRow
        = new LodanSwitchRow("Active", QStringLiteral("Shown at the cash desk"), true, [](bool) {});
    s.add("Switch row: on, focused, disabled", [&] {
        auto* w = new QWidget;
        auto* v = new QVBoxLayout(w);
        v->addWidget(new LodanSwitchRow("Members only", std::nullopt, false, [](bool) {}));
        v->addWidget(focusRow);
        v->addWidget(new LodanSwitchRow("Price for members", QStringLiteral("No action given"), true, {}));
        return w;
    }());

    auto note = LodanActionNoteController::create();
    auto* noteView = new LodanActionNote(note, 14);
    showActionNote(note, LodanMessageLevel::info, "Payment saved.");
    s.add("Action note", noteView);

    // The co_return after the throw is not reached, but it makes the lambda a coroutine. The
    // exception is then stored in the task and surfaces when the task is awaited; in a plain
    // function it would leave the call itself.
    auto* failing = new LodanAsyncLoader<int>(
        []() -> QCoro::Task<int> {
            throw std::runtime_error("boom");
            co_return 0;
        },
        [](QWidget*, const int&, std::function<void()>) -> QWidget* { return new QLabel; });
    s.add("Loader: failed", failing);
    // The task gives 5, and the builder turns it into the label "Loaded 5 rows", owned by the
    // parent it is handed.
    auto* loaded = new LodanAsyncLoader<int>([]() -> QCoro::Task<int> { co_return 5; },
        [](QWidget* parent, const int& n, std::function<void()>) -> QWidget* {
            return new QLabel(QStringLiteral("Loaded %1 rows").arg(n), parent);
        });
    s.add("Loader: content", loaded);

    QList<QStringList> rows;
    // i = 0 gives 01.03.2026 09:10, Nowak 0, Lane 1 and 40,00 zł; i = 5 gives 06.03.2026 09:15,
    // Nowak 5, Lane 3 and 90,00 zł. The leading 0 of the day is fixed text, which holds up to i =
    // 8. The last cell is empty, like the fifth header.
    for (int i = 0; i < 6; ++i)
        rows << QStringList { QStringLiteral("0%1.03.2026 09:%2").arg(1 + i).arg(10 + i),
            QStringLiteral("Nowak %1").arg(i), QStringLiteral("Lane %1").arg(1 + i % 3),
            QStringLiteral("%1,00 zł").arg(40 + 10 * i), QString() };
    auto* table
        = new LodanDataTable({ { "When", "Name", "Lane", "Paid", "" }, rows, [](int) {}, {}, { 3 }, 20, 60 });
    table->setMinimumHeight(440);
    s.add("Data table (wide)", table);
    s.add("Data table without rows", new LodanDataTable({ { "When", "Name" }, {}, {}, {}, {}, {}, {} }));

    host.add(content);
    host.show();
    // One widget in a window has the focus at a time, so the tile holds it for the page picture,
    // and the switch row gets it afterwards for a picture of its own.
    focusTile->setFocus();
    save(host.root, 1000, "venue-composite.png", hovered);
    focusRow->setFocus();
    QApplication::processEvents();
    const QImage focused = focusRow->grab().toImage();
    EXPECT_TRUE(focused.save(galleryPath("venue-switch-row-focused.png")));

    // The same headers and rows in a window 600 wide, without the last two settings used above, to
    // picture the table's narrow layout.
    KitTestHost narrow(cachedLodanTheme(LodanThemeVariant::ciemny, true), { 600, 500 });
    auto* cards = narrow.add(
        new LodanDataTable({ { "When", "Name", "Lane", "Paid", "" }, rows, [](int) {}, {}, { 3 }, {}, {} }));
    (void)cards;
    narrow.show();
    EXPECT_TRUE(narrow.root.grab().toImage().save(galleryPath("venue-table-narrow.png")));
}

// The confirm and date dialogs follow one pattern: the call returns a task while its dialog is
// open, grabDialog pictures and rejects the dialog, and waitFor then runs the task to its end.
// Waiting before the reject would not return, as nothing else closes the dialog.
TEST(KitVenueGallery, RendersTheDialogsAndThePickerSheet)
{
    KitTestHost venue;
    venue.show();
    const QImage lodan = [&] {
        auto task = showLodanConfirm(&venue.root, "Keep", "Reverse",
            "Reverse this line of the bill? The amount goes back to the visitor.", "Storno", true);
        const QImage image = grabDialog();
        QCoro::waitFor(std::move(task));
        return image;
    }();
    EXPECT_TRUE(lodan.save(galleryPath("venue-confirm-destructive.png")));

    auto plainTask = showLodanConfirm(&venue.root, "Cancel", "Save", "Save the new prices?", "Prices");
    EXPECT_TRUE(grabDialog().save(galleryPath("venue-confirm.png")));
    QCoro::waitFor(std::move(plainTask));

    auto dateTask = pickDate(&venue.root, QDateTime(QDate(1900, 1, 1), QTime(0, 0)),
        QDateTime(QDate(2026, 3, 7), QTime(0, 0)), QDateTime(QDate(2027, 3, 7), QTime(0, 0)));
    EXPECT_TRUE(grabDialog().save(galleryPath("venue-date-picker.png")));
    QCoro::waitFor(std::move(dateTask));

    KitTestHost kiosk(buildQuarnDarkTheme(), { 480, 800 });
    kiosk.show();
    // The two button texts come before the parent here, while showLodanConfirm takes the parent
    // first. The texts are all plain strings, so a swapped pair would still compile.
    auto quarnTask
        = showQuarnConfirm("Back", "End work", &kiosk.root, "End work on this device?", "End work", true);
    EXPECT_TRUE(grabDialog().save(galleryPath("kiosk-confirm.png")));
    QCoro::waitFor(std::move(quarnTask));
    auto navTask = showNavConfirm(&kiosk.root, "Sign out", "Sign out of this station?", "Sign out");
    EXPECT_TRUE(grabDialog().save(galleryPath("kiosk-nav-confirm.png")));
    QCoro::waitFor(std::move(navTask));
    auto kioskDate = pickKioskDate(&kiosk.root, QDateTime(QDate(1900, 1, 1), QTime(0, 0)),
        QDateTime(QDate(1996, 1, 1), QTime(0, 0)), QDateTime(QDate(2026, 12, 31), QTime(0, 0)));
    EXPECT_TRUE(grabDialog().save(galleryPath("kiosk-date-picker.png")));
    QCoro::waitFor(std::move(kioskDate));

    // The entry for no section has an empty first member. The places use their name for both
    // members, so the "Kraków" passed below points at one of them.
    QList<PickerItem> items { { "", "No section" } };
    for (const char* name :
        { "Łódź", "Kraków", "Gdańsk", "Poznań", "Wrocław", "Straße", "Zürich", "Český Krumlov", "Brno" })
        items << PickerItem { QString::fromUtf8(name), QString::fromUtf8(name) };
    auto pickTask = showQuarnPickerSheet(&kiosk.root, items, QString::fromUtf8("Kraków"), "Section");
    {
        // grabDialog is not used here, because it would close the sheet after one picture, and a
        // second one is needed with a search typed in.
        QDialog* d = openDialog();
        ASSERT_NE(d, nullptr);
        QApplication::processEvents();
        EXPECT_TRUE(d->grab().toImage().save(galleryPath("kiosk-picker-sheet.png")));
        auto* search = d->findChild<QLineEdit*>("zelmor-picker-search");
        ASSERT_NE(search, nullptr);
        // Typed without accents, while the entry is Łódź. Ł has no Unicode decomposition, so
        // dropping combining marks alone would not make the two match. What the list then shows is
        // for the reviewer to judge; the test checks just that the picture is saved.
        QTest::keyClicks(search, "lodz");
        QApplication::processEvents();
        EXPECT_TRUE(d->grab().toImage().save(galleryPath("kiosk-picker-sheet-search.png")));
        d->reject();
    }
    QCoro::waitFor(std::move(pickTask));
}
