// The tags dialog and the tag editor on screen: detail lines, the limit of active tags, failed loads,
// the editor's locks and warnings for a tag already on bills, and pictures in Polish and German.
#include "admin/AdminFixture.h"
#include "admin/VenueTagEditDialog.h"
#include "admin/VenueTagsDialog.h"
#include "kit/venue/KitTextField.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanText.h"
#include "support/ScreenChecks.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// By position, t1 is on 12 bills, t2 is inactive with a colour that none of the editor's swatches
// has, and t3 leaves out both "uses" and "active". A missing "active" counts as active, so t1 and
// t3 already fill the limit of 2.
const char* kTags = R"({"max_tags": 2, "tags": [
  {"id": "t1", "name": "Firma A", "color": "blue", "group_key": "company", "uses": 12},
  {"id": "t2", "name": "Szkolenie dla początkujących", "color": "odd", "uses": 0, "active": false},
  {"id": "t3", "name": "Zawody", "color": "amber", "group_key": "event"}]})";

struct TagsDialogTest : AdminFixture {
    TagsDialogTest()
    {
        // This reply stands before a dialog opens; a test that needs another one registers it
        // under the same name, and that one answers from then on.
        server.onRpc(u"lodan_venue_tags_list"_s, json(kTags));
        host.root.resize(900, 900);
        host.show();
    }
    // Opening starts the load, so the reply must be registered before. The wait ends with a list
    // or with the error box, so a failed load also returns a dialog and the caller checks which of
    // the two it got.
    VenueTagsDialog* openList()
    {
        auto* dialog = new VenueTagsDialog(&host.root, u"org1"_s, u"venue1"_s);
        dialog->open();
        EXPECT_TRUE(waitUntil([&] {
            return dialog->list().has_value() || dialog->findChild<QWidget*>(u"venue-tags-error"_s);
        }));
        drainEvents();
        return dialog;
    }
    // The tags are handed in, so there is no load to wait for. They come from kTags even when a
    // test has changed the server's reply. Passing nullopt opens the editor for a new tag.
    VenueTagEditDialog* openEditor(std::optional<VenueTag> tag)
    {
        auto* dialog
            = new VenueTagEditDialog(&host.root, u"org1"_s, u"venue1"_s, tag, readTagsList(json(kTags)));
        dialog->open();
        drainEvents();
        return dialog;
    }
    // The index is the position in kTags: 0 is t1, on 12 bills, and 1 is t2, on none.
    static VenueTag tagOf(int index) { return readTagsList(json(kTags)).tags.at(index); }
    // A missing text gives a marker instead of a null access, so the failed comparison shows what
    // was absent.
    static QString textOf(QWidget* in, const QString& key)
    {
        auto* found = in->findChild<kit::LodanText*>(key);
        return found ? found->text() : u"<missing>"_s;
    }
    // Replaces the field's text as typed, so the editor hears of it.
    static void retype(QLineEdit* edit, const QString& text)
    {
        // The first typed key replaces the selection. An empty text would type nothing and leave
        // the old one standing, so the text must have at least one character.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // The dialog is deleted at once rather than left to its parent, so pointers to it or its
    // children must not be used afterwards.
    static void close(QDialog* dialog)
    {
        dialog->done(0);
        delete dialog;
    }
};

TEST_F(TagsDialogTest, RowsJoinTheirDetailsAndTheLimitCountsActiveTagsOnly)
{
    VenueTagsDialog* dialog = openList();
    // A tag without a group drops that part, while a count of 0 is still written out. Being active
    // is not mentioned; being inactive is.
    EXPECT_EQ(textOf(dialog, u"venue-tag-detail-t1"_s), u"Group: company · On bills: 12"_s);
    EXPECT_EQ(textOf(dialog, u"venue-tag-detail-t2"_s), u"On bills: 0 · Inactive"_s);
    EXPECT_FALSE(dialog->findChild<QPushButton*>(u"venue-tag-add"_s)->isEnabled()) << "two active of two";
    EXPECT_EQ(dialog->findChild<QPushButton*>(u"venue-tag-edit-t1"_s)->toolTip(), u"Edit tag"_s);

    // One tag less is active after a reload: a new one may be added.
    server.onRpc(u"lodan_venue_tags_list"_s, json(R"({"max_tags": 2, "tags": [
        {"id": "t1", "name": "Firma A", "active": false}, {"id": "t3", "name": "Zawody"}]})"));
    runTask(dialog->loadTagsList());
    // Two rows are still listed, but t1 is now inactive: 1 active tag is below the limit of 2, so
    // the number of rows does not decide.
    EXPECT_TRUE(dialog->findChild<QPushButton*>(u"venue-tag-add"_s)->isEnabled());

    // A failed reload keeps the list; a list of none says so.
    server.onRpc(u"lodan_venue_tags_list"_s, FakeReply::databaseError(u"try_again"_s));
    runTask(dialog->loadTagsList());
    EXPECT_TRUE(dialog->findChild<QWidget*>(u"venue-tag-row-t3"_s));
    EXPECT_FALSE(dialog->findChild<QWidget*>(u"venue-tags-error"_s));
    server.onRpc(u"lodan_venue_tags_list"_s, json(R"({"tags": []})"));
    runTask(dialog->loadTagsList());
    // Unlike the failure before it, an empty array is an answer and replaces the old list.
    EXPECT_TRUE(dialog->findChild<QWidget*>(u"venue-tags-empty"_s));
    close(dialog);
}

TEST_F(TagsDialogTest, AFailedFirstLoadOffersARetry)
{
    server.onRpc(u"lodan_venue_tags_list"_s, FakeReply::databaseError(u"try_again"_s));
    VenueTagsDialog* dialog = openList();
    ASSERT_TRUE(dialog->findChild<QWidget*>(u"venue-tags-error"_s));
    // Without a list the add button is absent altogether, not merely disabled as it is at the
    // limit.
    EXPECT_FALSE(dialog->findChild<QWidget*>(u"venue-tag-add"_s));
    server.onRpc(u"lodan_venue_tags_list"_s, json(kTags));
    QTest::mouseClick(dialog->findChild<QPushButton*>(u"venue-tags-error-retry"_s), Qt::LeftButton);
    // The click starts a load that the test holds no task for, so it polls for a row instead of
    // using runTask.
    EXPECT_TRUE(waitUntil([&] { return dialog->findChild<QWidget*>(u"venue-tag-row-t1"_s) != nullptr; }));
    close(dialog);
}

TEST_F(TagsDialogTest, ATagOnBillsKeepsItsGroupAndWarnsOfARename)
{
    VenueTagEditDialog* editor = openEditor(tagOf(0));
    auto* group = editor->findChild<kit::KitTextField*>(u"venue-tag-group"_s);
    // t1 is on 12 bills, so its group is read-only and the buttons that would fill it in are left
    // out.
    EXPECT_TRUE(group->lineEdit()->isReadOnly());
    EXPECT_FALSE(editor->findChild<QWidget*>(u"venue-tag-group-pick-company"_s));
    QLineEdit* name = editor->findChild<kit::KitTextField*>(u"venue-tag-name"_s)->lineEdit();
    // Looks the box up on each call, because it does not exist until a real rename is typed.
    const auto warned
        = [&] { return editor->findChild<kit::LodanAlertBox*>(u"venue-tag-rename-warn"_s) != nullptr; };
    EXPECT_FALSE(warned());
    retype(name, u"  Firma A "_s);
    EXPECT_FALSE(warned()) << "blanks around the old name change nothing";
    // A change of case alone counts as a rename: blanks at the ends are ignored, capitals are not.
    retype(name, u"firma A"_s);
    ASSERT_TRUE(warned());
    EXPECT_EQ(editor->findChild<kit::LodanAlertBox*>(u"venue-tag-rename-warn"_s)->messageText()->text(),
        u"This tag is already on 12 bills. The new name will also show in past reports and on old bills."_s);

    // The server's refusal shows in the editor, which keeps what was typed.
    server.onRpc(u"lodan_venue_tag_save"_s, FakeReply::databaseError(u"tag_in_use"_s));
    runTask(editor->saveVenueTag());
    auto* error = editor->findChild<kit::LodanAlertBox*>(u"venue-tag-error"_s);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->messageText()->text(),
        u"This tag is already on bills, so its group cannot be changed. Add a new tag instead."_s);
    EXPECT_EQ(name->text(), u"firma A"_s);
    EXPECT_TRUE(editor->findChild<QPushButton*>(u"venue-tag-save"_s)->isEnabled());
    close(editor);

    // A tag on no bill may change its group; its odd colour stays unless another is picked.
    VenueTagEditDialog* unused = openEditor(tagOf(1));
    EXPECT_FALSE(unused->findChild<kit::KitTextField*>(u"venue-tag-group"_s)->lineEdit()->isReadOnly());
    ASSERT_TRUE(unused->findChild<QPushButton*>(u"venue-tag-group-pick-event"_s));
    // The colour "odd" matches no swatch, so none is checked. The loop would also pass with no
    // swatches at all; the gray one looked up next has to exist.
    for (auto* swatch : unused->findChildren<VenueTagSwatch*>())
        EXPECT_FALSE(swatch->isChecked()) << swatch->objectName().toStdString();
    EXPECT_EQ(unused->findChild<VenueTagSwatch*>(u"venue-tag-color-gray"_s)->accessibleName(), u"gray"_s);
    QTest::mouseClick(unused->findChild<QPushButton*>(u"venue-tag-group-pick-event"_s), Qt::LeftButton);
    server.onRpc(u"lodan_venue_tag_save"_s, QJsonObject {});
    runTask(unused->saveVenueTag());
    // The whole call is compared, so a lost or added argument fails. The picked group is sent as
    // "event", while the colour, the inactive state and the sort of 0, which t2 does not give, go
    // back as they were.
    EXPECT_EQ(lastCall(u"lodan_venue_tag_save"_s),
        (QJsonObject { { u"p_org"_s, u"org1"_s }, { u"p_venue"_s, u"venue1"_s }, { u"p_id"_s, u"t2"_s },
            { u"p_name"_s, u"Szkolenie dla początkujących"_s }, { u"p_color"_s, u"odd"_s },
            { u"p_group"_s, u"event"_s }, { u"p_sort"_s, 0 }, { u"p_active"_s, false } }));
    close(unused);
}

TEST_F(TagsDialogTest, ARefusedSortSendsNothing)
{
    VenueTagEditDialog* editor = openEditor(std::nullopt);
    // None of the three tags gives a sort, so the proposed 4 is one more than their number.
    EXPECT_EQ(editor->findChild<kit::KitTextField*>(u"venue-tag-sort"_s)->text(), u"4"_s);
    EXPECT_TRUE(editor->findChild<VenueTagSwatch*>(u"venue-tag-color-blue"_s)->isChecked())
        << "a new tag starts with the first offered colour";
    auto* red = editor->findChild<VenueTagSwatch*>(u"venue-tag-color-red"_s);
    // Space clicks a focused Qt button. The same pointer is checked afterwards, so choosing a
    // colour must keep the swatch and its focus rather than build the row anew.
    red->setFocus();
    QTest::keyClick(red, Qt::Key_Space);
    EXPECT_EQ(editor->color(), u"red"_s) << "a colour is chosen with the keyboard too";
    EXPECT_TRUE(red->isChecked() && red->hasFocus());
    EXPECT_FALSE(editor->findChild<VenueTagSwatch*>(u"venue-tag-color-blue"_s)->isChecked());
    editor->findChild<kit::KitTextField*>(u"venue-tag-name"_s)->setText(u"Nowy"_s);
    // The name is filled in, which leaves the sort as the value to refuse. The editor does so
    // itself, before any call goes out.
    editor->findChild<kit::KitTextField*>(u"venue-tag-sort"_s)->setText(u"1001"_s);
    runTask(editor->saveVenueTag());
    ASSERT_TRUE(editor->findChild<kit::LodanAlertBox*>(u"venue-tag-error"_s));
    EXPECT_TRUE(calls(u"lodan_venue_tag_save"_s).isEmpty());
    close(editor);
}

TEST_F(TagsDialogTest, PicturesOfTheListAndTheEditor)
{
    const std::pair<QLocale::Language, const char*> languages[]
        = { { QLocale::Polish, "pl" }, { QLocale::German, "de" } };
    for (const auto& [language, name] : languages) {
        // The language is set before the dialogs are built, so that their texts are made in it.
        // Each language gives four pictures: the list at two widths, as in "pl-560" and "pl-1280",
        // and the editor in two states.
        setLanguage(language);
        const QString lang = QLatin1StringView(name);
        for (const QSize size : { QSize(560, 800), QSize(1280, 900) }) {
            host.root.resize(size);
            VenueTagsDialog* list = openList();
            EXPECT_TRUE(screenshotLooksRight(list, u"tags_list"_s, u"%1-%2"_s.arg(lang).arg(size.width())));
            close(list);
        }
        host.root.resize(900, 1000);
        VenueTagEditDialog* fresh = openEditor(std::nullopt);
        EXPECT_TRUE(screenshotLooksRight(fresh, u"tag_editor"_s, lang + u"-new"_s));
        close(fresh);
        VenueTagEditDialog* used = openEditor(tagOf(0));
        // The new name brings up the rename warning and the refused save adds the error, so one
        // picture shows both boxes together.
        retype(used->findChild<kit::KitTextField*>(u"venue-tag-name"_s)->lineEdit(), u"Firma A sp. z o.o."_s);
        server.onRpc(u"lodan_venue_tag_save"_s, FakeReply::databaseError(u"duplicate_name"_s));
        runTask(used->saveVenueTag());
        drainEvents();
        EXPECT_TRUE(screenshotLooksRight(used, u"tag_editor"_s, lang + u"-in-use"_s));
        close(used);
    }
}

} // namespace
