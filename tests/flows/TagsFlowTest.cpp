// The cash desk's labels panel opens the venue's tags in the program's window: a new tag is added in
// the editor with a colour and an existing group, the list comes again with it, and closing the
// dialog with Escape still reloads the visit's labels; closed without a save it leaves them alone;
// the tag editor closes every way, shows a refusal in view and can be left while it saves.
#include "cashier/PoolTable.h"
#include "flows/AdminFlowFixture.h"
#include "kit/venue/LodanActionNote.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanText.h"

#include <QListView>

namespace {

using namespace Qt::StringLiterals;

const char* kTags = R"({"colors": ["blue", "green", "amber", "red"], "max_tags": 40, "tags": [
  {"id": "t1", "name": "Firma A", "color": "blue", "group_key": "Płatnik", "uses": 12},
  {"id": "t2", "name": "Firma B", "color": "green", "group_key": "Płatnik"},
  {"id": "t3", "name": "Pierwsza wizyta", "color": "violet", "active": false}]})";

struct TagsFlow : AdminFlowFixture {
    // After the scenario's replies, which it replaces.
    void SetUp() override
    {
        AdminFlowFixture::SetUp();
        server.onRpc(u"lodan_venue_tags_list"_s, json(kTags));
        server.onRpc(u"lodan_venue_bill_get"_s, json(R"({"version": 1, "bill_id": "b1", "state": "open",
            "total_cents": 0, "paid_cents": 0, "due_cents": 0, "lines": [], "payments": [],
            "visit": {"visit_id": "v1", "first_name": "Anna", "last_name": "Nowak", "state": "present"}})"));
        server.onRpc(u"lodan_venue_visit_labels_get"_s, json(R"({"tags": [
            {"id": "t1", "name": "Firma A", "color": "blue", "group_key": "Płatnik", "selected": true}]})"));
    }
    // The cash desk's first visit, with its labels panel.
    void openLabels()
    {
        startSignedIn();
        VenuePoolTable* table = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            table = shown<VenuePoolTable>(u"venue-active-table"_s);
            return table && !table->rowRect(u"v1"_s).isEmpty();
        })) << "the day's visit is not listed";
        QWidget* rows = table->rowsView()->viewport();
        QTest::mouseClick(rows, Qt::LeftButton, {}, rows->mapFrom(table, table->rowRect(u"v1"_s).center()));
        ASSERT_TRUE(waitFor(u"venue-labels-edit-tags"_s)) << "no labels panel";
    }
    QDialog* openTags()
    {
        click(u"venue-labels-edit-tags"_s);
        QDialog* tags = waitForDialog();
        if (!tags || tags->objectName() != u"venue-tags-settings"_s || !waitFor(u"venue-tag-row-t1"_s))
            return nullptr;
        return tags;
    }
};

TEST_F(TagsFlow, AddATagFromTheLabelsPanelAndReloadTheLabels)
{
    openLabels();
    const qsizetype labelLoads = calls(u"lodan_venue_visit_labels_get"_s).size();
    QDialog* tags = openTags();
    ASSERT_TRUE(tags);
    EXPECT_TRUE(tags->isWindow());
    EXPECT_EQ(lastCall(u"lodan_venue_tags_list"_s),
        (QJsonObject { { u"p_org"_s, u"c-1"_s }, { u"p_venue"_s, u"ven-1"_s } }));

    click(u"venue-tag-add"_s);
    QDialog* editor = waitForDialog();
    ASSERT_TRUE(editor && editor != tags);
    EXPECT_EQ(editor->objectName(), u"venue-tag-editor"_s);
    EXPECT_EQ(edit(u"venue-tag-sort"_s)->text(), u"4"_s) << "a new tag goes after the three listed";
    QTest::keyClicks(edit(u"venue-tag-name"_s), u"  Firma C "_s);
    click(u"venue-tag-color-amber"_s);
    click(u"venue-tag-group-pick-Płatnik"_s);
    EXPECT_EQ(edit(u"venue-tag-group"_s)->text(), u"Płatnik"_s);
    const qsizetype listLoads = calls(u"lodan_venue_tags_list"_s).size();
    QTest::keyClick(edit(u"venue-tag-sort"_s), Qt::Key_Return);

    ASSERT_TRUE(waitUntil([&] { return calls(u"lodan_venue_tags_list"_s).size() == listLoads + 1; }));
    EXPECT_EQ(lastCall(u"lodan_venue_tag_save"_s),
        (QJsonObject { { u"p_org"_s, u"c-1"_s }, { u"p_venue"_s, u"ven-1"_s }, { u"p_name"_s, u"Firma C"_s },
            { u"p_color"_s, u"amber"_s }, { u"p_group"_s, u"Płatnik"_s }, { u"p_sort"_s, 4 },
            { u"p_active"_s, true } }));
    auto* note = tags->findChild<kit::LodanActionNote*>();
    ASSERT_TRUE(note);
    ASSERT_TRUE(waitUntil([&] { return note->box() != nullptr; }));
    EXPECT_EQ(note->box()->messageText()->text(), u"Tag saved."_s);

    // Escape instead of the close button: the labels are loaded again all the same.
    ASSERT_EQ(QApplication::activeModalWidget(), tags);
    pressKey(Qt::Key_Escape);
    ASSERT_TRUE(waitUntilNoDialog());
    EXPECT_TRUE(waitUntil([&] { return calls(u"lodan_venue_visit_labels_get"_s).size() == labelLoads + 1; }));
}

TEST_F(TagsFlow, ClosingWithoutASaveLeavesTheLabelsAlone)
{
    openLabels();
    const qsizetype labelLoads = calls(u"lodan_venue_visit_labels_get"_s).size();
    const std::vector<std::pair<const char*, std::function<void(TagsFlow&, QDialog*)>>> closings {
        { "close", [](TagsFlow& f, QDialog*) { f.click(u"venue-tags-close"_s); } },
        { "Escape", [](TagsFlow& f, QDialog*) { f.pressKey(Qt::Key_Escape); } },
        { "a tap beside it", [](TagsFlow& f, QDialog* dialog) { f.tapBeside(dialog); } },
    };
    for (const auto& [how, close] : closings) {
        SCOPED_TRACE(how);
        QDialog* tags = openTags();
        ASSERT_TRUE(tags);
        close(*this, tags);
        ASSERT_TRUE(waitUntilNoDialog());
    }
    drainEvents();
    EXPECT_EQ(calls(u"lodan_venue_visit_labels_get"_s).size(), labelLoads);
    EXPECT_TRUE(calls(u"lodan_venue_tag_save"_s).isEmpty());
}

TEST_F(TagsFlow, TheTagEditorClosesEveryWayShowsARefusalInViewAndCanBeLeftWhileSaving)
{
    openLabels();
    QDialog* tags = openTags();
    ASSERT_TRUE(tags);
    const std::vector<std::pair<const char*, std::function<void(TagsFlow&, QDialog*)>>> closings {
        { "cancel", [](TagsFlow& f, QDialog*) { f.click(u"venue-tag-cancel"_s); } },
        { "Escape", [](TagsFlow& f, QDialog*) { f.pressKey(Qt::Key_Escape); } },
        { "a tap beside it", [](TagsFlow& f, QDialog* dialog) { f.tapBeside(dialog); } },
    };
    for (const auto& [how, close] : closings) {
        SCOPED_TRACE(how);
        click(u"venue-tag-edit-t2"_s);
        QDialog* editor = waitForDialog();
        ASSERT_TRUE(editor && editor != tags);
        close(*this, editor);
        ASSERT_TRUE(waitUntil([&] { return QApplication::activeModalWidget() == tags; }));
    }
    EXPECT_TRUE(calls(u"lodan_venue_tag_save"_s).isEmpty());

    // A refusal stays in the editor, in view, with what was typed; the tags dialog stays under it.
    server.onceRpc(u"lodan_venue_tag_save"_s, FakeReply::databaseError(u"forbidden"_s));
    click(u"venue-tag-edit-t2"_s);
    QDialog* editor = waitForDialog();
    ASSERT_TRUE(editor && editor != tags);
    QTest::keyClicks(edit(u"venue-tag-name"_s), u" 2"_s);
    click(u"venue-tag-save"_s);
    ASSERT_TRUE(waitInView(u"venue-tag-error"_s));
    EXPECT_EQ(edit(u"venue-tag-name"_s)->text(), u"Firma B 2"_s);
    click(u"venue-tag-save"_s);
    ASSERT_TRUE(waitUntil([&] { return QApplication::activeModalWidget() == tags; }));
    EXPECT_EQ(calls(u"lodan_venue_tag_save"_s).size(), 2);

    // A slow save: Escape ends the wait and keeps the input; the late success closes the editor.
    // The answer is kept back until the wait has been left.
    server.onceRpc(u"lodan_venue_tag_save"_s, FakeReply::json(QJsonObject {}).held());
    click(u"venue-tag-edit-t2"_s);
    editor = waitForDialog();
    ASSERT_TRUE(editor && editor != tags);
    QTest::keyClicks(edit(u"venue-tag-name"_s), u" 3"_s);
    click(u"venue-tag-save"_s);
    ASSERT_TRUE(waitUntil([&] { return !shown(u"venue-tag-save"_s)->isEnabled(); }));
    pressKey(Qt::Key_Escape);
    EXPECT_EQ(QApplication::activeModalWidget(), editor);
    EXPECT_TRUE(shown(u"venue-tag-save"_s)->isEnabled());
    EXPECT_EQ(edit(u"venue-tag-name"_s)->text(), u"Firma B 3"_s);
    ASSERT_TRUE(waitUntil([&] { return calls(u"lodan_venue_tag_save"_s).size() == 3; }));
    server.releaseHeld();
    EXPECT_TRUE(waitUntil([&] { return QApplication::activeModalWidget() == tags; }));
}

} // namespace
