// The cash desk's labels panel opens the venue's tags: a new tag is added in the editor with a colour
// and an existing group, the list comes again with it, and closing the dialog with Escape still
// reloads the visit's labels.
#include "admin/VenueTagEditDialog.h"
#include "admin/VenueTagsDialog.h"
#include "cashier/CashDeskScreenFixture.h"
#include "kit/venue/KitTextField.h"
#include "kit/venue/LodanActionNote.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanText.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace Qt::StringLiterals;

const char* kTags = R"({"colors": ["blue", "green", "amber", "red"], "max_tags": 40, "tags": [
  {"id": "t1", "name": "Firma A", "color": "blue", "group_key": "Płatnik", "uses": 12},
  {"id": "t2", "name": "Firma B", "color": "green", "group_key": "Płatnik"},
  {"id": "t3", "name": "Pierwsza wizyta", "color": "violet", "active": false}]})";

struct TagsFlow : CashDeskScreenFixture {
    QList<FakeRequest> calls(const QString& function) const
    {
        return server.requestsTo(FakeBackend::rpcPath(function));
    }
    template<class W = QWidget> W* waitFor(QWidget* in, const QString& key)
    {
        W* found = nullptr;
        waitUntil([&] { return (found = in->findChild<W*>(key)) != nullptr && found->isVisible(); });
        return found;
    }
};

TEST_F(TagsFlow, AddATagFromTheLabelsPanelAndReloadTheLabels)
{
    server.onRpc(u"lodan_venue_tags_list"_s, jsonObject(kTags));
    server.onRpc(u"lodan_venue_tag_save"_s, QJsonObject {});
    showPanel(QSize(760, 1000), true);
    const qsizetype labelLoads = calls(u"lodan_venue_visit_labels_get"_s).size();

    QTest::mouseClick(find(u"venue-labels-edit-tags"_s), Qt::LeftButton);
    auto* tags = qobject_cast<VenueTagsDialog*>(openDialog());
    ASSERT_TRUE(tags);
    ASSERT_TRUE(waitFor(tags, u"venue-tag-row-t3"_s));
    EXPECT_EQ(server.lastRpc(u"lodan_venue_tags_list"_s).json(),
        (QJsonObject { { u"p_org"_s, u"org1"_s }, { u"p_venue"_s, u"venue1"_s } }));

    QTest::mouseClick(tags->findChild<QPushButton*>(u"venue-tag-add"_s), Qt::LeftButton);
    auto* editor = qobject_cast<VenueTagEditDialog*>(openDialog());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->findChild<kit::KitTextField*>(u"venue-tag-sort"_s)->text(), u"4"_s)
        << "a new tag goes after the three listed";
    QLineEdit* name = editor->findChild<kit::KitTextField*>(u"venue-tag-name"_s)->lineEdit();
    QTest::keyClicks(name, u"  Firma C "_s);
    QTest::mouseClick(editor->findChild<QWidget*>(u"venue-tag-color-amber"_s), Qt::LeftButton);
    QTest::mouseClick(editor->findChild<QWidget*>(u"venue-tag-group-pick-Płatnik"_s), Qt::LeftButton);
    EXPECT_EQ(editor->findChild<kit::KitTextField*>(u"venue-tag-group"_s)->text(), u"Płatnik"_s);
    const qsizetype listLoads = calls(u"lodan_venue_tags_list"_s).size();
    QTest::keyClick(editor->findChild<kit::KitTextField*>(u"venue-tag-sort"_s)->lineEdit(), Qt::Key_Return);

    ASSERT_TRUE(waitUntil([&] { return calls(u"lodan_venue_tags_list"_s).size() == listLoads + 1; }));
    EXPECT_EQ(server.lastRpc(u"lodan_venue_tag_save"_s).json(),
        (QJsonObject { { u"p_org"_s, u"org1"_s }, { u"p_venue"_s, u"venue1"_s },
            { u"p_name"_s, u"Firma C"_s }, { u"p_color"_s, u"amber"_s }, { u"p_group"_s, u"Płatnik"_s },
            { u"p_sort"_s, 4 }, { u"p_active"_s, true } }));
    auto* note = tags->findChild<kit::LodanActionNote*>();
    ASSERT_TRUE(waitUntil([&] { return note->box() != nullptr; }));
    EXPECT_EQ(note->box()->messageText()->text(), u"Tag saved."_s);

    // Escape instead of the close button: the labels are loaded again all the same.
    QTest::keyClick(tags, Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return calls(u"lodan_venue_visit_labels_get"_s).size() == labelLoads + 1; }));
}

TEST_F(TagsFlow, ClosingWithoutASaveLeavesTheLabelsAlone)
{
    server.onRpc(u"lodan_venue_tags_list"_s, jsonObject(kTags));
    showPanel(QSize(760, 1000), true);
    const qsizetype labelLoads = calls(u"lodan_venue_visit_labels_get"_s).size();
    QTest::mouseClick(find(u"venue-labels-edit-tags"_s), Qt::LeftButton);
    QDialog* tags = openDialog();
    ASSERT_TRUE(tags);
    ASSERT_TRUE(waitFor(tags, u"venue-tag-row-t1"_s));
    QTest::mouseClick(tags->findChild<QPushButton*>(u"venue-tags-close"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return QApplication::activeModalWidget() == nullptr; }));
    drainEvents();
    EXPECT_EQ(calls(u"lodan_venue_visit_labels_get"_s).size(), labelLoads);
}

} // namespace
