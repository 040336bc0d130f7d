// Every editor of the administration in the program's window, against each way its save can fail:
// the refusals its server function is known for, a refusal without the right, a server error, a
// reply that is no answer at all and a connection that ends without one. Each shows its text under
// the fields, in view, and keeps the input; a double click sends one save; a new record saved again
// before the server answered (its wait left, or its dialog opened anew with the same input) is sent
// once; and a save the server never answers can always be left.
#include "flows/AdminEditors.h"
#include "kit/venue/LodanActionNote.h"
#include "kit/venue/LodanSwitchRow.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

struct Refusal {
    const char* name;
    FakeReply reply;
    QString text;
    // Given to every attempt: the network layer sends a request again by itself when the
    // connection ends before any answer.
    bool everyAttempt = false;
};

// The failures any save can meet, whatever it saves.
std::vector<Refusal> commonRefusals()
{
    static const auto texts = lookupVenueLocalizations(QLocale(QLocale::English));
    return {
        { "no right", FakeReply::databaseError(u"forbidden"_s), u"You do not have permission to do this."_s },
        { "server error", FakeReply::raw(500, "Internal Server Error"),
            texts->somethingWentWrongTryAgainAnd2() },
        { "malformed reply", FakeReply::raw(200, "<html><body>Bad gateway</body></html>", "text/html"),
            texts->somethingWentWrongTryAgainAnd2() },
        { "no answer", FakeReply::dropped(), texts->noConnectionToTheServerCheck(), true },
    };
}

std::vector<Refusal> refusalsOf(const AdminEditor& e)
{
    std::vector<Refusal> all;
    for (const AdminRefusalCode& code : e.codes)
        all.push_back({ "listed code", FakeReply::databaseError(code.message), code.text });
    for (Refusal& refusal : commonRefusals())
        all.push_back(std::move(refusal));
    return all;
}

struct AdminSaveRefusalsFlow : AdminEditorsFlow {
    // The save's usual answer, kept back until the test releases it.
    FakeReply silent(const AdminEditor& e) const
    {
        return FakeReply::json(scenario.rpc.value(e.function)).held();
    }
    void script(const QString& function, const Refusal& refusal)
    {
        if (refusal.everyAttempt)
            server.onRpc(function, refusal.reply);
        else
            server.onceRpc(function, refusal.reply);
    }
    void unscript(const QString& function, const Refusal& refusal)
    {
        if (refusal.everyAttempt)
            server.onRpc(function, scenario.rpc.value(function));
    }
    // The saves that sent this name.
    qsizetype savesOf(const AdminEditor& e, const QString& name) const
    {
        qsizetype count = 0;
        for (const FakeRequest& request : calls(e.function))
            count += QString::fromUtf8(request.body).contains(name, Qt::CaseInsensitive) ? 1 : 0;
        return count;
    }
    // Leaves whatever the save showed: the new station's code, or the dialog itself.
    void finishSaved(const AdminEditor& e, const QPointer<QDialog>& dialog)
    {
        if (!e.result.isEmpty()) {
            ASSERT_TRUE(waitFor(e.result)) << "the code is not shown";
            click(e.resultClose);
        }
        ASSERT_TRUE(gone(dialog)) << "the saved dialog stays";
    }
};

TEST_F(AdminSaveRefusalsFlow, EachRefusalOfEveryEditorShowsItsTextInViewAndKeepsTheInput)
{
    startSignedIn();
    for (const AdminEditor& e : admineditors::all()) {
        SCOPED_TRACE(e.name);
        QPointer<QDialog> dialog = openEditor(e);
        ASSERT_TRUE(dialog);
        fill(e, u"Nowy"_s);
        const QString input = typed(e);
        for (const Refusal& refusal : refusalsOf(e)) {
            SCOPED_TRACE(refusal.name);
            SCOPED_TRACE(refusal.text.toStdString());
            const qsizetype sent = saves(e);
            script(e.function, refusal);
            click(e.save);
            ASSERT_TRUE(waitUntil([&] { return saves(e) > sent; }));
            EXPECT_EQ(refusalInView(e), refusal.text);
            unscript(e.function, refusal);
            EXPECT_TRUE(waitUntil([&] { return saveEnabled(e); })) << "the save cannot be repeated";
            EXPECT_TRUE(dialog && dialog->isVisible());
            EXPECT_EQ(typed(e), input);
        }
        pressKey(Qt::Key_Escape);
        ASSERT_TRUE(gone(dialog));
    }
}

TEST_F(AdminSaveRefusalsFlow, TheSettingsFormAndTheProgramSwitchShowEachRefusalInViewAndKeepTheirValues)
{
    startSignedIn();
    openTab(u"settings"_s);
    ASSERT_TRUE(waitFor(u"venue-set-save"_s));
    auto* scroll = shown<QScrollArea>(u"venue-set-scroll"_s);
    ASSERT_TRUE(scroll);
    type(u"venue-set-closing"_s, u"21:30"_s);
    const QString save = u"lodan_venue_settings_save"_s;
    std::vector<Refusal> refusals = commonRefusals();
    refusals.push_back({ "bad input", FakeReply::databaseError(u"bad_input"_s),
        u"Something is wrong with the data. Check it and try again."_s });
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        // The form's save, at its end: the refusal stands next to the button.
        qsizetype sent = calls(save).size();
        script(save, refusal);
        scroll->ensureWidgetVisible(shown(u"venue-set-save"_s));
        ASSERT_TRUE(waitInView(u"venue-set-save"_s));
        click(u"venue-set-save"_s);
        ASSERT_TRUE(waitUntil([&] { return calls(save).size() > sent; }));
        ASSERT_TRUE(waitInView(u"venue-set-save-error"_s));
        EXPECT_EQ(shown<kit::LodanAlertBox>(u"venue-set-save-error"_s)->messageText()->text(), refusal.text);
        EXPECT_EQ(edit(u"venue-set-closing"_s)->text(), u"21:30"_s);
        EXPECT_TRUE(waitUntil([&] { return shown(u"venue-set-save"_s)->isEnabled(); }));

        // The program switch at its top: the note says why, and the switch stays on.
        scroll->ensureWidgetVisible(shown(u"venue-set-enabled"_s));
        ASSERT_TRUE(waitUntil([&] { return shown(u"venue-set-enabled"_s)->isEnabled(); }));
        sent = calls(save).size();
        script(save, refusal);
        click(u"venue-set-enabled"_s);
        ASSERT_TRUE(waitForDialog());
        click(u"lodan-confirm-ok"_s);
        ASSERT_TRUE(waitUntil([&] { return calls(save).size() > sent; }));
        kit::LodanActionNote* note = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            note = shown<kit::LodanActionNote>(u"lodan-action-note"_s);
            return note && note->box() && inView(note->box());
        })) << "the refusal of the switch is out of sight";
        EXPECT_EQ(note->box()->messageText()->text(), refusal.text);
        EXPECT_TRUE(shown<kit::LodanSwitchRow>(u"venue-set-enabled"_s)->value());
        EXPECT_TRUE(waitUntil([&] { return shown(u"venue-set-enabled"_s)->isEnabled(); }));
        unscript(save, refusal);
    }
}

TEST_F(AdminSaveRefusalsFlow, ADoubleClickOrASaveAfterTheWaitWasLeftSendsANewRecordOnce)
{
    startSignedIn();
    for (const AdminEditor& e : admineditors::all()) {
        SCOPED_TRACE(e.name);
        server.onceRpc(e.function, silent(e));
        const qsizetype sent = saves(e);
        QPointer<QDialog> dialog = openEditor(e);
        ASSERT_TRUE(dialog);
        fill(e, u"Zapas"_s);
        QWidget* save = shown(e.save);
        ASSERT_TRUE(save);
        doubleClick(save);
        ASSERT_TRUE(waitUntil([&] { return saves(e) > sent; }));

        // The wait left, the name changed and saved again: the record on its way is not sent twice,
        // and its answer still counts.
        pressKey(Qt::Key_Escape);
        ASSERT_TRUE(dialog && dialog->isVisible());
        ASSERT_TRUE(saveEnabled(e));
        QTest::keyClicks(edit(e.field), u" 2"_s);
        click(e.save);
        EXPECT_FALSE(saveEnabled(e)) << "the save does not wait for the record on its way";
        const qsizetype before = loads(e);
        server.releaseHeld();
        finishSaved(e, dialog);
        EXPECT_TRUE(waitUntil([&] { return loads(e) > before; })) << "the saved record is not shown";

        // Another record, once it has arrived, so would have any repeat of the first.
        const qsizetype next = savesOf(e, u"Kolejny"_s);
        dialog = openEditor(e);
        ASSERT_TRUE(dialog);
        fill(e, u"Kolejny"_s);
        click(e.save);
        ASSERT_TRUE(waitUntil([&] { return savesOf(e, u"Kolejny"_s) == next + 1; }));
        finishSaved(e, dialog);
        EXPECT_EQ(saves(e), sent + 2);
    }

    // The settings form: one save for a double click too.
    openTab(u"settings"_s);
    QWidget* save = waitFor(u"venue-set-save"_s);
    ASSERT_TRUE(save);
    shown<QScrollArea>(u"venue-set-scroll"_s)->ensureWidgetVisible(save);
    ASSERT_TRUE(waitInView(u"venue-set-save"_s));
    const QString function = u"lodan_venue_settings_save"_s;
    server.onceRpc(function, FakeReply::json(QJsonObject {}).held());
    doubleClick(save);
    ASSERT_TRUE(waitUntil([&] { return calls(function).size() == 1; }));
    EXPECT_FALSE(save->isEnabled());
    server.releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return save->isEnabled(); }));
    click(u"venue-set-save"_s);
    ASSERT_TRUE(waitUntil([&] { return calls(function).size() == 2; })) << "the next save is not sent";
}

TEST_F(AdminSaveRefusalsFlow, ASaveTheServerNeverAnswersCanAlwaysBeLeftAndIsNotSentAgain)
{
    startSignedIn();
    for (const AdminEditor& e : admineditors::all()) {
        SCOPED_TRACE(e.name);
        const qsizetype sent = saves(e);
        const qsizetype same = savesOf(e, u"Cisza"_s);
        const qsizetype other = savesOf(e, u"Inny"_s);
        server.onceRpc(e.function, silent(e));

        // Escape, then cancel: each ends the wait first and then closes.
        QPointer<QDialog> dialog = openEditor(e);
        ASSERT_TRUE(dialog);
        fill(e, u"Cisza"_s);
        const QString input = typed(e);
        click(e.save);
        ASSERT_TRUE(waitUntil([&] { return !saveEnabled(e); }));
        pressKey(Qt::Key_Escape);
        ASSERT_TRUE(dialog && dialog->isVisible());
        EXPECT_EQ(typed(e), input);
        click(e.save);
        EXPECT_FALSE(saveEnabled(e));
        click(e.cancel);
        ASSERT_TRUE(dialog && dialog->isVisible());
        click(e.cancel);
        ASSERT_TRUE(gone(dialog));

        // Opened again with the same input: its save waits for the record still on its way, and a
        // tap beside it leaves that wait and then the dialog.
        dialog = openEditor(e);
        ASSERT_TRUE(dialog);
        fill(e, u"Cisza"_s);
        click(e.save);
        EXPECT_TRUE(waitUntil([&] { return !saveEnabled(e); }));
        tapBeside(dialog);
        ASSERT_TRUE(dialog && dialog->isVisible());
        tapBeside(dialog);
        ASSERT_TRUE(gone(dialog));

        // Another record is a save of its own; once it has arrived, so would have any repeat.
        server.onceRpc(e.function, silent(e));
        dialog = openEditor(e);
        ASSERT_TRUE(dialog);
        fill(e, u"Inny"_s);
        click(e.save);
        ASSERT_TRUE(waitUntil([&] { return savesOf(e, u"Inny"_s) == other + 1; }));
        EXPECT_EQ(savesOf(e, u"Cisza"_s), same + 1) << "the same record was sent again";
        pressKey(Qt::Key_Escape);
        pressKey(Qt::Key_Escape);
        ASSERT_TRUE(gone(dialog));

        // The server answers at last: the tab shows what was saved.
        const qsizetype before = loads(e);
        server.releaseHeld();
        EXPECT_TRUE(waitUntil([&] { return loads(e) > before; }));
        EXPECT_EQ(saves(e), sent + 2);
    }
}

} // namespace
