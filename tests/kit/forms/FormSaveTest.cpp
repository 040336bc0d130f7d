// A dialog's save wait: busy while its call runs, the refusal in view under a long form, the wait
// left with the input kept and the dialog closed by the next press, and a late answer that counts
// only while no newer save replaced it.
#include "kit/forms/FormSave.h"

#include "kit/dialogs/KitAlertDialog.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanText.h"
#include "support/HeldAwait.h"
#include "support/KitTestHost.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

constexpr int kSaved = 7;

// A server call that waits until the test lets it answer.
struct HeldCall {
    std::coroutine_handle<> handle;
    bool fails = false;

    void answer(bool fail)
    {
        fails = fail;
        std::exchange(handle, nullptr).resume();
    }
};

QCoro::Task<void> heldCall(HeldCall* call)
{
    HeldAwait held { call->handle };
    co_await held;
    if (call->fails)
        throw std::runtime_error("refused");
}

// A form under a tall filler in a scroll area, its refusal under the field, its actions below.
class SavingDialog : public kit::KitFittedAlertDialog {
public:
    SavingDialog(QWidget* context, kit::SaveWaitEnds ends)
        : KitFittedAlertDialog(context, u"Edit"_s, QString(), 360)
        , form(new kit::FormSave(this, u"test-error"_s, ends))
    {
        auto* body = new QWidget;
        auto* column = new QVBoxLayout(body);
        auto* filler = new QWidget(body);
        filler->setFixedHeight(1200);
        column->addWidget(filler);
        input = new QLineEdit(body);
        column->addWidget(input);
        column->addWidget(form->errorLine());
        scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFixedHeight(240);
        scroll->setWidget(body);
        addContent(scroll);
        auto* cancel = new QPushButton(u"Cancel"_s);
        cancel->setObjectName(u"test-cancel"_s);
        connect(cancel, &QPushButton::clicked, form, &kit::FormSave::cancelOrEndWait);
        actionRow()->addWidget(cancel);
        save = new QPushButton(u"Save"_s);
        actionRow()->addWidget(save);
        form->disableWhileBusy({ save });
    }

    QCoro::Task<void> saveWith(HeldCall* call, bool creates = false)
    {
        if (form->refusesStart())
            co_return;
        QPointer<SavingDialog> self(this);
        QCoro::Task<void> sent = heldCall(call);
        const kit::SaveOutcome outcome = co_await form->run(std::move(sent), creates);
        if (!self || !outcome.counts)
            co_return;
        if (outcome.failure)
            form->showError(u"The name is taken."_s);
        else
            done(kSaved);
    }

    kit::FormSave* form;
    QLineEdit* input;
    QScrollArea* scroll;
    QPushButton* save;
};

struct FormSaveTest : ::testing::Test {
    KitTestHost host;

    void SetUp() override { host.show(); }

    // The dialog as a screen opens it; `closed` is the task that ends when it closed and the save it
    // left running was answered.
    SavingDialog* open(QCoro::Task<bool>& closed, kit::SaveWaitEnds ends = kit::SaveWaitEnds::byUser)
    {
        auto* dialog = new SavingDialog(&host.root, ends);
        closed = kit::runSaveDialog(dialog, dialog->form, kSaved);
        EXPECT_EQ(openDialog(), dialog);
        dialog->input->setFocus();
        QTest::keyClicks(dialog->input, u"Nowa"_s);
        return dialog;
    }
    static void escape(QDialog* dialog)
    {
        QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Escape);
    }
    static bool refusalInView(SavingDialog* dialog, const QString& text)
    {
        return waitUntil([&] {
            auto* box = dialog->findChild<kit::LodanAlertBox*>(u"test-error"_s);
            return box && box->isVisible() && !box->visibleRegion().isEmpty()
                && box->messageText()->text() == text;
        });
    }
};

TEST_F(FormSaveTest, EscapeCancelOrATapBesideLeaveTheWaitWithTheInputAndThenClose)
{
    struct Way {
        const char* name;
        std::function<void(SavingDialog*)> press;
        bool leftSaveGoesThrough;
    };
    const Way ways[] = {
        { "Escape", [](SavingDialog* d) { escape(d); }, true },
        { "cancel", [](SavingDialog* d) { clickChild(d, "test-cancel"); }, false },
        { "tap beside", [](SavingDialog* d) { QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(3, 3)); },
            true },
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        QCoro::Task<bool> closed;
        QPointer<SavingDialog> dialog = open(closed);
        HeldCall call;
        QCoro::Task<void> saving = dialog->saveWith(&call);
        ASSERT_TRUE(call.handle);
        EXPECT_TRUE(dialog->form->busy());
        EXPECT_FALSE(dialog->save->isEnabled());

        way.press(dialog);
        ASSERT_TRUE(dialog && dialog->isVisible()) << "the first press only ends the wait";
        EXPECT_FALSE(dialog->form->busy());
        EXPECT_TRUE(dialog->save->isEnabled());
        EXPECT_EQ(dialog->input->text(), u"Nowa"_s);

        way.press(dialog);
        EXPECT_TRUE(waitUntil([&] { return !dialog || !dialog->isVisible(); })) << "the second press closes";
        // The save it left answers after the dialog is gone: the screen is told whether it went through.
        call.answer(!way.leftSaveGoesThrough);
        runTask(std::move(saving));
        EXPECT_EQ(runTask(std::move(closed)), way.leftSaveGoesThrough);
    }
}

TEST_F(FormSaveTest, ALateAnswerCountsUnlessANewerSaveReplacedIt)
{
    QCoro::Task<bool> closed;
    QPointer<SavingDialog> dialog = open(closed);

    // Left, then refused: the refusal still shows, in view under the long form, and the save is
    // offered again.
    HeldCall first;
    QCoro::Task<void> firstSaving = dialog->saveWith(&first);
    escape(dialog);
    first.answer(true);
    runTask(std::move(firstSaving));
    EXPECT_TRUE(refusalInView(dialog, u"The name is taken."_s));
    EXPECT_EQ(dialog->form->error(), u"The name is taken."_s);
    EXPECT_TRUE(dialog->save->isEnabled());

    // A new save takes the refusal away; left, and overtaken by a newer one, its refusal changes
    // nothing: the newer save is still waited for, and its success closes the dialog.
    HeldCall older;
    QCoro::Task<void> olderSaving = dialog->saveWith(&older);
    EXPECT_FALSE(dialog->findChild<kit::LodanAlertBox*>(u"test-error"_s));
    escape(dialog);
    HeldCall newer;
    QCoro::Task<void> newerSaving = dialog->saveWith(&newer);
    ASSERT_TRUE(newer.handle) << "a change is sent again once its wait was left";
    older.answer(true);
    runTask(std::move(olderSaving));
    EXPECT_TRUE(dialog->form->busy());
    EXPECT_FALSE(dialog->form->error());
    EXPECT_FALSE(dialog->findChild<kit::LodanAlertBox*>(u"test-error"_s));
    newer.answer(false);
    runTask(std::move(newerSaving));
    EXPECT_TRUE(runTask(std::move(closed)));
}

TEST_F(FormSaveTest, ACreateStillUnansweredIsWaitedForAgainInsteadOfSentTwice)
{
    QCoro::Task<bool> closed;
    QPointer<SavingDialog> dialog = open(closed);
    HeldCall create;
    QCoro::Task<void> creating = dialog->saveWith(&create, true);
    escape(dialog);
    ASSERT_FALSE(dialog->form->busy());

    HeldCall again;
    runTask(dialog->saveWith(&again, true));
    EXPECT_FALSE(again.handle) << "the record on its way was sent a second time";
    EXPECT_TRUE(dialog->form->busy());
    EXPECT_FALSE(dialog->save->isEnabled());
    create.answer(false);
    runTask(std::move(creating));
    EXPECT_TRUE(runTask(std::move(closed)));
}

TEST_F(FormSaveTest, AWaitThatOnlyItsAnswerEndsCannotBeLeft)
{
    QCoro::Task<bool> closed;
    QPointer<SavingDialog> dialog = open(closed, kit::SaveWaitEnds::byAnswer);
    HeldCall call;
    QCoro::Task<void> saving = dialog->saveWith(&call);
    EXPECT_TRUE(dialog->form->keepsOpen());
    EXPECT_FALSE(dialog->form->endWait());
    EXPECT_TRUE(dialog->form->busy());
    EXPECT_FALSE(dialog->save->isEnabled());
    call.answer(true);
    runTask(std::move(saving));
    EXPECT_FALSE(dialog->form->keepsOpen());
    EXPECT_TRUE(refusalInView(dialog, u"The name is taken."_s));
    escape(dialog);
    EXPECT_FALSE(runTask(std::move(closed)));
}

} // namespace
