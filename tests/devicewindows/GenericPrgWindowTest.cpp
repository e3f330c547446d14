// The generic programming window of a real device object on a simulated HART line, driven as a user
// would while it runs modally; and its decisions as tables.

#include "LayoutRequests.h"
#include "SimWindowFixture.h"
#include "support/WindowShots.h"

#include "devicewindows/NoValueControls.h"
#include "devicewindows/TDev_HartGeneric.h"
#include "devicewindows/TDeviceHozzaferesForm.h"
#include "devicewindows/TDeviceWindowsNetwork.h"
#include "devicewindows/THARTGenericPrgWForm.h"
#include "devicewindows/TransferStatePanel.h"
#include "devicewindows/rules/GenericPrgWindowRules.h"
#include "platform/Clock.h"
#include "platform/UserDialogs.h"
#include "support/WaitUntil.h"
#include "transport/TComEngine.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

TEST(GenericPrgWindowRulesTest, UserLevelPanelText)
{
    // The levels sit on both sides of each change of text: 17 is still empty and 18 gives SuU, 118
    // and 119 part SuU from ClU, 126 and 127 part ClU from SeU. 0 and 255 are the ends of the
    // byte.
    const std::pair<int, const char*> cases[] = { { 0, "" }, { 17, "" }, { 18, "SuU" }, { 51, "SuU" }, { 118, "SuU" },
        { 119, "ClU" }, { 126, "ClU" }, { 127, "SeU" }, { 255, "SeU" } };
    for (const auto& [level, text] : cases)
        EXPECT_EQ(UserSecurityLevelPanelText(static_cast<uint8_t>(level)), QString::fromLatin1(text)) << level;
}

TEST(GenericPrgWindowRulesTest, PageTreeLeavesOutProfileModeAndNegativeTags)
{
    const QList<TPrgPage> pages = { { QStringLiteral("Device"), 0 }, { QStringLiteral("Identification"), 0 },
        { QStringLiteral("ProfileMode"), 0 }, { QStringLiteral("Hidden"), -1 }, { QStringLiteral("Sensor"), 5 } };
    // A tag is the page's position among the pages shown, not the tag it came with. Device gets 0
    // and Identification 1; ProfileMode and the page with the negative tag get -1 and use up no
    // position, so Sensor gets 2 although its own tag is 5.
    EXPECT_EQ(PrgPageTreeTags(pages), QList<int>({ 0, 1, -1, -1, 2 }));
}

TEST(GenericPrgWindowRulesTest, TransferStateColourFollowsThePortState)
{
    using S = TComState;
    // READY and IDLE yield no colour at all instead of a neutral one, so a caller has to handle
    // the empty optional.
    const std::pair<S, std::optional<QColor>> cases[] = {
        { S::cst_TX, QColor(Qt::yellow) },
        { S::cst_WAIT, QColor(Qt::yellow) },
        { S::cst_RX, QColor(Qt::green) },
        { S::cst_FAILED, QColor(Qt::red) },
        { S::cst_READY, std::nullopt },
        { S::cst_IDLE, std::nullopt },
    };
    for (const auto& [state, colour] : cases)
        EXPECT_EQ(TransferStateColour(state), colour) << static_cast<int>(state);
}

// The panel shows a transaction's states on one fixed width that fits each of them, in one font; the
// states of one transaction inside the gap end on the latest one.
TEST(TransferStatePanelTest, FixedWidthFitsEveryStateAndTheLatestStateWins)
{
    TManualClock manual;
    // The clock is replaced for the whole process, so the test has to take it back with
    // SetClock(nullptr) before manual goes out of scope. The checks in between are EXPECTs, which
    // do not return early, so that last line is reached even when one fails.
    SetClock(&manual);
    QLabel panel;
    const QFont font = panel.font();
    const QColor face(Qt::lightGray);
    PaintTransferStatePanel(&panel, ComStateText(TComState::cst_IDLE), TComState::cst_IDLE, face);
    const int width = panel.width();
    const QFontMetrics metrics(font);
    for (TComState state : { TComState::cst_TX, TComState::cst_WAIT, TComState::cst_RX, TComState::cst_READY,
             TComState::cst_TIMEDOUT, TComState::cst_FAILED })
        EXPECT_LT(metrics.horizontalAdvance(ComStateText(state)), panel.contentsRect().width())
            << ComStateText(state).toStdString();

    // TX, WAIT and RX arrive 20 ms after IDLE was painted, which is inside the gap, so the panel
    // still says IDLE. Another 80 ms bring the clock to 100 ms, and the text then goes from IDLE
    // straight to RX, the last of the three, with its green.
    manual.AdvanceMs(20);
    for (TComState state : { TComState::cst_TX, TComState::cst_WAIT, TComState::cst_RX })
        PaintTransferStatePanel(&panel, ComStateText(state), state, face);
    QCoreApplication::processEvents();
    EXPECT_EQ(panel.text(), QStringLiteral("IDLE")) << "inside the gap nothing new is shown";
    manual.AdvanceMs(80);
    WaitUntil([&] { return panel.text() != QStringLiteral("IDLE"); });
    EXPECT_EQ(panel.text(), QStringLiteral("RX"));
    EXPECT_EQ(panel.palette().color(QPalette::Window), QColor(Qt::green));
    EXPECT_EQ(panel.width(), width);
    EXPECT_EQ(panel.font(), font);
    SetClock(nullptr);
}

TEST(GenericPrgWindowRulesTest, BatchErrorQuestionAndItsAnswer)
{
    using M = TRetryErrorMode;
    // With the last argument true, the message opens with the password sentence instead of the
    // reported text, and OK is the only button, so there is no retry to choose.
    const TBatchErrorQuestion locked
        = BatchErrorQuestion(QStringLiteral("HART: OK\r\nDevice : INWRITE PROTECT!"), M::rt_errMode_EndError, true);
    EXPECT_TRUE(locked.Message.startsWith(QStringLiteral("The device is password protected!")));
    EXPECT_EQ(locked.Buttons, QList<TMsgDlgBtn>({ TMsgDlgBtn::mbOK }));
    // The words decide nothing: only the network's cause does.
    const TBatchErrorQuestion worded
        = BatchErrorQuestion(QStringLiteral("INWRITE PROTECT!"), M::rt_errMode_EndError, false);
    EXPECT_EQ(worded.Message, QStringLiteral("Error: INWRITE PROTECT!"));
    // rt_errMode_Next allows the batch to go on, so the message adds the choice between Retry,
    // Cancel and Ignore; the table below maps those answers to modes.
    const TBatchErrorQuestion next = BatchErrorQuestion(QStringLiteral("No answer!"), M::rt_errMode_Next, false);
    EXPECT_EQ(next.Message, QStringLiteral("Error: No answer!\r\nRetry, Cancel, or jump to the next item (Ignore)?"));
    // The transport's refusal of a write after the port has gone carries the word itself: it is not doubled.
    const TBatchErrorQuestion gone
        = BatchErrorQuestion(QStringLiteral("Error: TX state active!"), M::rt_errMode_immediately_end_process, false);
    EXPECT_EQ(gone.Message, QStringLiteral("Error: TX state active!"));
    struct Case {
        M Proposed;
        TModalResult Answer;
        M Result;
    };
    // mrOk keeps the proposed mode. Cancel gives rt_errMode_End, Retry gives rt_errMode_Retry and
    // Ignore gives rt_errMode_Next. An answer that decides nothing, mrNone in the last row, also
    // leaves the proposed mode standing.
    const Case cases[] = {
        { M::rt_errMode_EndError, TModalResult::mrOk, M::rt_errMode_EndError },
        { M::rt_errMode_immediately_end_process, TModalResult::mrOk, M::rt_errMode_immediately_end_process },
        { M::rt_errMode_Next, TModalResult::mrCancel, M::rt_errMode_End },
        { M::rt_errMode_Next, TModalResult::mrRetry, M::rt_errMode_Retry },
        { M::rt_errMode_Next, TModalResult::mrIgnore, M::rt_errMode_Next },
        { M::rt_errMode_EndErrorQuery, TModalResult::mrCancel, M::rt_errMode_End },
        { M::rt_errMode_EndErrorQuery, TModalResult::mrRetry, M::rt_errMode_Retry },
        { M::rt_errMode_EndErrorQuery, TModalResult::mrNone, M::rt_errMode_EndErrorQuery },
    };
    for (const Case& c : cases)
        EXPECT_EQ(BatchErrorResultMode(c.Proposed, c.Answer), c.Result) << int(c.Proposed) << "/" << int(c.Answer);
}

TEST(GenericPrgWindowRulesTest, AddressConflictTextCarriesTheNumber)
{
    EXPECT_EQ(AddressConflictText(5),
        QStringLiteral("Error!\r\n\"Short HART Address\" Address conflict! The address (5) is already in use! \r\nKeep "
                       "this a new address or change?"));
    // 3725 seconds are 3600 + 2 * 60 + 5, shown as 1:02:05. The first argument picks the kind of
    // text: 3 shows the countdown, 1 says that data is being read, and 0 gives an empty text even
    // with 10 seconds passed in.
    EXPECT_EQ(AutoUpdateProgressText(3, 3725), QStringLiteral("Auto update in progress... ( 1:02:05 )"));
    EXPECT_EQ(AutoUpdateProgressText(1, 0), QStringLiteral("Auto update in progress... Reading data"));
    EXPECT_TRUE(AutoUpdateProgressText(0, 10).isEmpty());
}

class GenericPrgWindowTest : public SimWindowFixture {
protected:
    void SetUp() override
    {
        // NodeID is set first so that the base SetUp already runs with it. A fatal failure in the
        // base would only return from the base function; ASSERT_NO_FATAL_FAILURE makes this SetUp
        // stop as well.
        NodeID = 1;
        ASSERT_NO_FATAL_FAILURE(SimWindowFixture::SetUp());
    }
    // Fixes the first argument of the fixture's helper at 38 and swaps the other two, so the tests
    // here pass the address before the revision: AddSimDevice(21, 7) is a revision 7 device at
    // address 21.
    hartsim::SimDevice& AddSimDevice(uint8_t Address, uint8_t Revision)
    {
        return SimLineFixture::AddSimDevice(38, Revision, Address);
    }
    // Runs the device's programming window modally and Steps against it.
    void RunProgWindow(int Index, const std::function<void(THARTGenericPrgWForm&)>& Steps)
    {
        auto* device = dynamic_cast<TDev_HartGeneric*>(Net->GetDevice_(Index));
        ASSERT_NE(device, nullptr);
        // ShowDevProgWin blocks until the window closes, so the steps are queued beforehand and
        // run from inside the modal event loop. The lambda refers to Steps by reference, which
        // holds because this function is still on the stack while that loop runs.
        QTimer::singleShot(0, [&] {
            auto* form = dynamic_cast<THARTGenericPrgWForm*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            Steps(*form);
            // Steps may have closed the window itself, or left early through a failed ASSERT,
            // which returns from the lambda only. A window that is still visible gets mrNo here,
            // so that the modal run ends and the test does not hang.
            if (form->isVisible()) {
                form->SetModalResult(TModalResult::mrNo);
            }
        });
        device->ShowDevProgWin();
    }
};

TEST_F(GenericPrgWindowTest, TagIsReadEditedAndSentAsOneBatch)
{
    hartsim::SimDevice& sim = AddSimDevice(5, 5);
    Detect(5, 5);
    ASSERT_EQ(Net->DeviceCount(), 1);
    RunProgWindow(0, [&](THARTGenericPrgWForm& form) {
        auto* tag = form.findChild<QLineEdit*>(QStringLiteral("TagEdit"));
        auto* send = form.findChild<QPushButton*>(QStringLiteral("MentesGomb"));
        // isVisibleTo asks about the box relative to the form, so the result does not depend on
        // the form itself being on screen. A revision 5 device is not offered the long tag;
        // Hart7DeviceShowsItsLongTag checks the opposite case.
        EXPECT_FALSE(form.findChild<QGroupBox*>(QStringLiteral("LongTagGroupBox"))->isVisibleTo(&form));
        EXPECT_FALSE(send->isEnabled());
        // The simulator's tag changes after detection, so NEWSIM can reach the field only through
        // the read that follows. Filling the field from a read is not an edit, hence Send stays
        // disabled.
        sim.Identity.Tag = QStringLiteral("NEWSIM");
        form.findChild<QPushButton*>(QStringLiteral("ReadTagGomb"))->click();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(tag->text(), QStringLiteral("NEWSIM"));
        EXPECT_FALSE(send->isEnabled());

        tag->clear();
        // Simulated keys count as user input, for which QLineEdit emits textEdited; a call to
        // setText would not emit it.
        QTest::keyClicks(tag, QStringLiteral("TANK7"));
        EXPECT_TRUE(send->isEnabled());
        SaveWindowShot(&form, QStringLiteral("HARTGenericPrgWForm"));
        SaveShotsAtScreenSizes(&form, QStringLiteral("programming_window"));
        // The transcript is emptied just before the click so that CommandCount sees this batch
        // alone, and the Yes is queued before it because the question comes up as a result of the
        // click.
        Server.ClearTranscript();
        Dialogs.Answers = { TModalResult::mrYes };
        send->click();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(CommandCount(18), 1);
        EXPECT_EQ(sim.Identity.Tag, QStringLiteral("TANK7"));
        EXPECT_FALSE(send->isEnabled());
        // No change left: closing asks nothing.
        form.close();
        EXPECT_FALSE(form.isVisible());
        // A window closed with nothing left to send ends with mrOk, whereas discarded changes end
        // with mrNo in ClosingWithChangesAsksCancelKeepsAndNoDiscards.
        EXPECT_EQ(form.GetModalResult(), TModalResult::mrOk);
    });
}

// The window is disabled while its batch runs; the wait dialog it owns is not, so Cancel ends the batch. It
// is asked about when the device answers (No lets the batch go on, and the dialog never claims an abort),
// and it ends the batch at once, unasked, when the device has fallen silent.
TEST_F(GenericPrgWindowTest, ARunningBatchIsCancelledFromTheWaitDialog)
{
    hartsim::SimDevice& sim = AddSimDevice(5, 5);
    Detect(5, 5);
    ASSERT_EQ(Net->DeviceCount(), 1);
    RunProgWindow(0, [&](THARTGenericPrgWForm& form) {
        ASSERT_TRUE(WaitIdle());
        auto* readTag = form.findChild<QPushButton*>(QStringLiteral("ReadTagGomb"));
        TDeviceHozzaferesForm* wait = form.WaitDialog();
        auto* cancel = wait->findChild<QPushButton*>(QStringLiteral("CancelGomb"));
        auto* message = wait->findChild<QLabel*>(QStringLiteral("MessageLabel"));
        const QString aborting = QStringLiteral("The aborting in progress");

        // The device answers the tag read slowly. Answered No, the read goes on to its end and the dialog
        // never claimed an abort.
        Server.ReplyDelayMs = 1000;
        // The timeout of 3000 has to exceed the reply delay of 1000, or the slow answer would
        // count as silence and Cancel would end the batch without its question. The delay goes
        // back to 0 and the timeout to 60 before the silent case.
        Engine.SetWaitTimeout(3000);
        readTag->click();
        ASSERT_TRUE(WaitUntil([&] { return wait->isVisible(); }, 5000));
        EXPECT_FALSE(form.isEnabled());
        ASSERT_TRUE(cancel->isVisible());
        EXPECT_TRUE(cancel->isEnabled());
        Dialogs.Answers = { TModalResult::mrNo };
        // Shown is emptied before the click so that its first entry is the question this Cancel
        // raises, and the wait is needed because that question does not come up at once.
        Dialogs.Shown.clear();
        QTest::mouseClick(cancel, Qt::LeftButton);
        ASSERT_TRUE(WaitUntil([&] { return !Dialogs.Shown.isEmpty(); }, 5000));
        EXPECT_EQ(Dialogs.Shown.first(), QStringLiteral("Are you sure abort the current process?"));
        EXPECT_NE(message->text(), aborting);
        ASSERT_TRUE(WaitIdle());
        EXPECT_FALSE(wait->isVisible());
        EXPECT_TRUE(form.isEnabled());
        // Counted after the read has run to its end: answering No leads neither to a second
        // question nor to an error message.
        EXPECT_EQ(Dialogs.Shown.size(), 1) << Dialogs.Shown.join(u'|').toStdString();
        Server.ReplyDelayMs = 0;
        Engine.SetWaitTimeout(60);

        // The device stops answering the tag read: the batch would retry it for a long while. Cancel ends it
        // at the first silence, without a question.
        hartsim::SimFault silence;
        // The fault applies to command 13, the tag read, and a count of 1000 keeps it in force for
        // the whole step, until ClearFaults removes it.
        silence.Count = 1000;
        silence.Command = 13;
        sim.AddFault(silence);
        Dialogs.Shown.clear();
        readTag->click();
        // Cancel can be clicked only once the wait dialog is up, so its appearance is awaited
        // first; its disappearance afterwards shows that the batch has ended.
        ASSERT_TRUE(WaitUntil([&] { return wait->isVisible(); }, 5000));
        QTest::mouseClick(cancel, Qt::LeftButton);
        ASSERT_TRUE(WaitUntil([&] { return !wait->isVisible(); }, 5000));
        ASSERT_TRUE(WaitIdle());
        // Ended by the Cancel, not by the device's silence running out of retries.
        EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join(u'|').toStdString();
        EXPECT_TRUE(form.isEnabled());
        sim.ClearFaults();
    });
}

TEST(GenericPrgWindowRulesTest, WriteGroupWaitsForEveryValue)
{
    TWriteGroup range(3);
    EXPECT_FALSE(range.CanWrite());
    // Slots 1 and 2 are typed and slot 0, the unit, stays unknown, so two known values out of
    // three do not open the group. SetAllRead then makes all three known at once.
    range.SetTyped(1);
    range.SetTyped(2);
    EXPECT_FALSE(range.CanWrite()) << "the unit was never read";
    range.SetAllRead();
    EXPECT_TRUE(range.CanWrite());
}

TEST(GenericPrgWindowRulesTest, SendMakesOnlyTheIdentityWritesWhoseValuesAreKnown)
{
    using W = TIdentityWrite;
    using S = TDevSetting;
    struct Case {
        QList<S> Marked;
        QList<W> Known;
        bool LongTagUsed;
        QList<W> Writes;
        QList<W> HeldBack;
    };
    // A write is due when one of its settings is marked; it goes to Writes if its values are known
    // and to HeldBack otherwise. The long tag is the exception: when unknown or unused, it appears
    // in neither list. In the last row three settings are marked but only the polling address and
    // the message are known, so the final assembly number is held back.
    const Case cases[] = {
        { {}, { W::TagDescriptorDate, W::Message }, true, {}, {} },
        { { S::Tag }, {}, false, {}, { W::TagDescriptorDate } },
        { { S::Date }, { W::TagDescriptorDate }, false, { W::TagDescriptorDate }, {} },
        // The long tag rides on the tag's mark and goes only when known.
        { { S::Tag }, { W::TagDescriptorDate }, true, { W::TagDescriptorDate }, {} },
        { { S::Tag }, { W::TagDescriptorDate, W::LongTag }, true, { W::TagDescriptorDate, W::LongTag }, {} },
        { { S::Tag }, { W::LongTag }, true, { W::LongTag }, { W::TagDescriptorDate } },
        { { S::Tag }, { W::TagDescriptorDate, W::LongTag }, false, { W::TagDescriptorDate }, {} },
        { { S::PollingAddress, S::FinalAssemblyNumber, S::Message }, { W::PollingAddress, W::Message }, false,
            { W::PollingAddress, W::Message }, { W::FinalAssemblyNumber } },
    };
    for (const Case& c : cases) {
        TDevSettingsChangedMarks marks;
        for (S setting : c.Marked)
            marks.Mark(setting);
        TIdentityWriteGroups groups;
        // Makes each slot of the group known, which is what an entry in Known stands for.
        for (W write : c.Known)
            groups[write].SetAllRead();
        const TIdentitySendPlan plan = IdentitySendPlan(marks, groups, c.LongTagUsed);
        EXPECT_EQ(plan.Writes, c.Writes) << c.Marked.size() << " " << c.Known.size();
        EXPECT_EQ(plan.HeldBack, c.HeldBack) << c.Marked.size() << " " << c.Known.size();
    }
    // The text is cut at the first carriage return, so only its first line is compared; the names
    // follow the order of the list passed in.
    EXPECT_EQ(HeldBackIdentityText({ W::FinalAssemblyNumber, W::TagDescriptorDate }).section(u'\r', 0, 0),
        QStringLiteral("Not sent: final assembly number; tag, descriptor and date."));
}

TEST(GenericPrgWindowRulesTest, IdentityValuesHeldByWhatTheDeviceGave)
{
    using W = TIdentityWrite;
    using C = TReplyChange;
    // Each write needs the reply that carries its own values: Identity covers the polling address
    // and the device ID, but not the tag or the message. A TagDescriptorDate reply does not cover
    // the long tag, and a Written entry beside the right reply does no harm.
    EXPECT_TRUE(IdentityWriteHeld(W::PollingAddress, { C::Identity }));
    EXPECT_TRUE(IdentityWriteHeld(W::DeviceID, { C::Identity }));
    EXPECT_FALSE(IdentityWriteHeld(W::TagDescriptorDate, { C::Identity, C::Message }));
    EXPECT_TRUE(IdentityWriteHeld(W::Message, { C::Identity, C::Message }));
    EXPECT_FALSE(IdentityWriteHeld(W::LongTag, { C::TagDescriptorDate }));
    EXPECT_TRUE(IdentityWriteHeld(W::FinalAssemblyNumber, { C::FinalAssemblyNumber, C::Written }));
    // Typed values count until the fields are filled from the engine again.
    TWriteGroup group(3);
    group.SetTyped(0);
    group.SetTyped(1);
    group.SetTyped(2);
    EXPECT_TRUE(group.CanWrite());
    // SetRead(false) drops the typed slots too: all three were typed and the group could be
    // written, and after this call it cannot.
    group.SetRead(false);
    EXPECT_FALSE(group.CanWrite());
    group.SetAllRead();
    // One forgotten slot out of three is enough to close the group again.
    group.Forget(2);
    EXPECT_FALSE(group.CanWrite());
}

// Send after the short tag was typed writes the long tag only when it was read or typed: HART 7 carries the
// long tag on the tag's mark, and a never-read field would wipe the device's.
TEST_F(GenericPrgWindowTest, SendLeavesAnUnreadLongTagAsTheDeviceHasIt)
{
    hartsim::SimDevice& sim = AddSimDevice(21, 7);
    Detect(21, 21);
    ASSERT_EQ(Net->DeviceCount(), 1);
    // Copied before the window opens, as the reference for the comparison at the end.
    const QByteArray longTag = sim.Identity.LongTag;
    RunProgWindow(0, [&](THARTGenericPrgWForm& form) {
        // This read makes the tag, descriptor and date known, without which the send would hold
        // command 18 back. It leaves the long tag unknown, so this is the row of the send plan
        // table where Tag is marked, the long tag is in use and only TagDescriptorDate is known.
        form.findChild<QPushButton*>(QStringLiteral("ReadTagGomb"))->click();
        ASSERT_TRUE(WaitIdle());
        auto* tag = form.findChild<QLineEdit*>(QStringLiteral("TagEdit"));
        tag->clear();
        QTest::keyClicks(tag, QStringLiteral("TANK7"));
        Server.ClearTranscript();
        Dialogs.Answers = { TModalResult::mrYes };
        form.findChild<QPushButton*>(QStringLiteral("MentesGomb"))->click();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(CommandCount(18), 1);
        // Command 22 writes the long tag. It must not be sent at all, because it would carry the
        // field's unread content.
        EXPECT_EQ(CommandCount(22), 0);
        EXPECT_EQ(sim.Identity.Tag, QStringLiteral("TANK7"));
        EXPECT_EQ(sim.Identity.LongTag, longTag);
    });
}

TEST_F(GenericPrgWindowTest, RangeAndCalibrationWritesWaitUntilTheirValuesAreKnown)
{
    hartsim::SimDevice& sim = AddSimDevice(8, 5);
    Detect(8, 8);
    ASSERT_EQ(Net->DeviceCount(), 1);
    RunProgWindow(0, [&](THARTGenericPrgWForm& form) {
        auto button = [&](const char* Name) { return form.findChild<QPushButton*>(QLatin1String(Name)); };
        auto edit = [&](const char* Name) { return form.findChild<QDoubleSpinBox*>(QLatin1String(Name)); };
        // Nothing has been read or typed in this window yet, so each of the five writes starts out
        // disabled.
        for (const char* name :
            { "WriteRangeGomb", "WriteDampingGomb", "WriteFixedCurrentGomb", "WriteTrimZeroGomb", "WriteTrimSpanGomb" })
            EXPECT_FALSE(button(name)->isEnabled()) << name;

        // Typed range values alone are not enough: the unit that goes with them was never read.
        QTest::keyClick(edit("UpperRangeSpinEdit"), Qt::Key_Up);
        QTest::keyClick(edit("LowerRangeSpinEdit"), Qt::Key_Up);
        EXPECT_FALSE(button("WriteRangeGomb")->isEnabled());
        // The zero trim needs just its own value, so one typed step enables it. The span trim has
        // a value of its own and stays disabled.
        QTest::keyClick(edit("TrimZeroSpinEdit"), Qt::Key_Up);
        EXPECT_TRUE(button("WriteTrimZeroGomb")->isEnabled());
        EXPECT_FALSE(button("WriteTrimSpanGomb")->isEnabled());

        // This read supplies the unit that the typed range values lacked, and it also overwrites
        // them: the upper range shows the device's 10 again, not the stepped value.
        button("ReadOutputInfoGomb")->click();
        ASSERT_TRUE(WaitIdle());
        EXPECT_DOUBLE_EQ(edit("UpperRangeSpinEdit")->value(), 10.0);
        EXPECT_TRUE(button("WriteRangeGomb")->isEnabled());
        EXPECT_TRUE(button("WriteDampingGomb")->isEnabled());
        edit("UpperRangeSpinEdit")->setValue(12.5);
        Server.ClearTranscript();
        button("WriteRangeGomb")->click();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(CommandCount(35), 1);
        EXPECT_FLOAT_EQ(sim.Output.UpperRange, 12.5f);
        // Command 35 carries the unit together with both range values, so changing the upper range
        // to 12.5 must send back the unit that was read, and the device still has 45.
        EXPECT_EQ(sim.Output.RangeUnit, 45);
    });
}

// The sensor and output pages show only what a read of this window gave: before the page's own Read every
// field is empty and says "Not read" (the engine's records start at 0, and hold an earlier window's read
// later), and the range and damping are not written; a Read the device refuses leaves them so, the one it
// answers shows the device's values. A second window starts empty again.
TEST_F(GenericPrgWindowTest, SensorAndOutputPagesShowOnlyWhatTheirReadGaveThisWindow)
{
    hartsim::SimDevice& sim = AddSimDevice(8, 5);
    // The simulator's usual upper range is 10, as the preceding test reads it, so 12.5 marks a
    // value that was set here. 12.5 and 2.0 are exact in binary, so these floats compare equal to
    // the doubles the spin boxes show later.
    sim.Output.UpperRange = 12.5f;
    sim.Output.Damping = 2.0f;
    Detect(8, 8);
    ASSERT_EQ(Net->DeviceCount(), 1);
    const char* const texts[] = { "SensorSerialNumberText", "SensorLimitUnitText", "UpperSensorLimitText",
        "LowerSensorLimitText", "MinimumSpanText", "AlarmSelectCodeText", "TransferFunctionCodeText", "PVRangeUnitText",
        "WriteProtectCodeText", "PrivateLabelCodeText" };
    const char* const edits[] = { "UpperRangeSpinEdit", "LowerRangeSpinEdit", "DampingSpinEdit" };
    // The device object and its engine live through both runs while the window is made anew, so
    // the second run would catch a form that fills its fields from the engine's stored records
    // when it opens.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first window" : "second window");
        RunProgWindow(0, [&](THARTGenericPrgWForm& form) {
            const auto field = [&](const char* Name) { return form.findChild<QWidget*>(QLatin1String(Name)); };
            const auto text = [&](const char* Name) { return form.findChild<QLabel*>(QLatin1String(Name))->text(); };
            const auto edit = [&](const char* Name) { return form.findChild<QDoubleSpinBox*>(QLatin1String(Name)); };
            for (const char* name : texts) {
                ASSERT_NE(field(name), nullptr) << name;
                EXPECT_EQ(text(name).toStdString(), "") << name;
                EXPECT_EQ(field(name)->toolTip().toStdString(), "Not read") << name;
            }
            for (const char* name : edits) {
                // The displayed text has to be checked here: value() returns a number even when
                // the box shows nothing.
                EXPECT_EQ(edit(name)->text().toStdString(), "") << name;
                EXPECT_EQ(edit(name)->toolTip().toStdString(), "Not read") << name;
            }
            for (const char* name : { "UpperRangeUnitLabel", "LowerRangeUnitLabel" })
                EXPECT_EQ(text(name).toStdString(), "") << name;
            EXPECT_FALSE(form.findChild<QPushButton*>(QStringLiteral("WriteRangeGomb"))->isEnabled());
            EXPECT_FALSE(form.findChild<QPushButton*>(QStringLiteral("WriteDampingGomb"))->isEnabled());

            // A Read the device refuses gives nothing.
            hartsim::SimFault refusal;
            // The fault answers command 14 with a response code once; with a count of 1 it is used
            // up by the first click, and the second read gets through. The queued mrCancel matters
            // as well: a retry would succeed and fill the fields that are expected to stay empty.
            refusal.FaultKind = hartsim::SimFault::ResponseCode;
            refusal.Value = 64; // command not implemented
            refusal.Command = 14;
            refusal.Count = 1;
            sim.AddFault(refusal);
            Dialogs.Answers = { TModalResult::mrCancel };
            Dialogs.Shown.clear();
            form.findChild<QPushButton*>(QStringLiteral("ReadSensorInfoGomb"))->click();
            ASSERT_TRUE(WaitIdle());
            EXPECT_EQ(Dialogs.Shown.size(), 1) << Dialogs.Shown.join(u'|').toStdString();
            EXPECT_EQ(text("SensorSerialNumberText").toStdString(), "");
            EXPECT_EQ(field("SensorSerialNumberText")->toolTip().toStdString(), "Not read");

            Dialogs.Answers.clear();
            form.findChild<QPushButton*>(QStringLiteral("ReadSensorInfoGomb"))->click();
            ASSERT_TRUE(WaitIdle());
            EXPECT_EQ(text("SensorSerialNumberText").toStdString(), "258");
            EXPECT_EQ(text("SensorLimitUnitText").toStdString(), "m");
            for (const char* name : { "UpperSensorLimitText", "LowerSensorLimitText", "MinimumSpanText" })
                EXPECT_NE(text(name).toStdString(), "") << name;
            EXPECT_EQ(text("AlarmSelectCodeText").toStdString(), "") << "the sensor's Read filled the output page";

            form.findChild<QPushButton*>(QStringLiteral("ReadOutputInfoGomb"))->click();
            ASSERT_TRUE(WaitIdle());
            // Both reads are needed before this loop, because the list mixes fields of the sensor
            // page and of the output page. ShowsNoValue checks that the unread state is gone,
            // beyond the text being filled.
            for (const char* name : texts) {
                EXPECT_NE(text(name).toStdString(), "") << name;
                EXPECT_FALSE(ShowsNoValue(field(name))) << name;
            }
            EXPECT_EQ(text("PVRangeUnitText").toStdString(), "m");
            EXPECT_EQ(text("UpperRangeUnitLabel").toStdString(), "m");
            EXPECT_DOUBLE_EQ(edit("UpperRangeSpinEdit")->value(), 12.5);
            EXPECT_NE(edit("LowerRangeSpinEdit")->text().toStdString(), "");
            EXPECT_DOUBLE_EQ(edit("DampingSpinEdit")->value(), 2.0);
            for (const char* name : edits)
                EXPECT_FALSE(ShowsNoValue(edit(name))) << name;
            EXPECT_TRUE(form.findChild<QPushButton*>(QStringLiteral("WriteRangeGomb"))->isEnabled());
            EXPECT_TRUE(form.findChild<QPushButton*>(QStringLiteral("WriteDampingGomb"))->isEnabled());
        });
    }
}

TEST_F(GenericPrgWindowTest, Hart7DeviceShowsItsLongTag)
{
    AddSimDevice(20, 7);
    Detect(20, 20);
    ASSERT_EQ(Net->DeviceCount(), 1);
    RunProgWindow(0, [&](THARTGenericPrgWForm& form) {
        // The window is shown without any read, so the box has to follow from the device's
        // revision alone.
        EXPECT_TRUE(form.findChild<QGroupBox*>(QStringLiteral("LongTagGroupBox"))->isVisibleTo(&form));
    });
}

TEST_F(GenericPrgWindowTest, AddressInUseAsksAndNoSendsNothing)
{
    AddSimDevice(3, 5);
    AddSimDevice(4, 5);
    Detect(3, 4, 2);
    ASSERT_EQ(Net->DeviceCount(), 2);
    RunProgWindow(0, [&](THARTGenericPrgWForm& form) {
        // The window belongs to one of the two detected devices, and 4 is the address the other
        // one holds, so writing it has to raise the conflict question.
        form.findChild<QSpinBox*>(QStringLiteral("PollingAddressSpinEdit"))->setValue(4);
        Server.ClearTranscript();
        Dialogs.Answers = { TModalResult::mrNo };
        Dialogs.Shown.clear();
        form.findChild<QPushButton*>(QStringLiteral("WritePollingAddressGomb"))->click();
        ASSERT_TRUE(WaitIdle());
        // An ASSERT, because the next check calls first(), which needs a list that is not empty.
        ASSERT_EQ(Dialogs.Shown.size(), 1);
        EXPECT_TRUE(Dialogs.Shown.first().contains(QStringLiteral("The address (4) is already in use!")));
        // Command 6 writes the polling address, so a count of 0 shows that the question came
        // before anything was sent.
        EXPECT_EQ(CommandCount(6), 0);
    });
}

TEST_F(GenericPrgWindowTest, ClosingWithChangesAsksCancelKeepsAndNoDiscards)
{
    AddSimDevice(6, 5);
    Detect(6, 6);
    ASSERT_EQ(Net->DeviceCount(), 1);
    RunProgWindow(0, [&](THARTGenericPrgWForm& form) {
        auto* tag = form.findChild<QLineEdit*>(QStringLiteral("TagEdit"));
        QTest::keyClicks(tag, QStringLiteral("X"));
        // Cancel has to be tried before No, since No closes the window. After Cancel the typed X
        // is still an unsent change, which is why the second attempt asks again.
        Dialogs.Answers = { TModalResult::mrCancel };
        form.close();
        EXPECT_TRUE(form.isVisible());
        Server.ClearTranscript();
        Dialogs.Answers = { TModalResult::mrNo };
        // The Escape key has to lead to the same question as close(), and the No that was queued
        // for it becomes the window's result.
        QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.GetModalResult(), TModalResult::mrNo);
        EXPECT_EQ(CommandCount(18), 0);
    });
}

TEST_F(GenericPrgWindowTest, UserLevelShowsInTheLastPanelAndStaysWithTheDevice)
{
    AddSimDevice(7, 5);
    Detect(7, 7);
    auto* device = dynamic_cast<TDev_HartGeneric*>(Net->GetDevice_(0));
    ASSERT_NE(device, nullptr);
    RunProgWindow(0, [&](THARTGenericPrgWForm& form) {
        EXPECT_EQ(form.StatusPanelText(4), QString());
        // 51 lies in the band from 18 to 118 that UserLevelPanelText maps to SuU; the panel is
        // empty before because the device starts without a level worth showing.
        form.SetUserSecurityLevel(51);
        EXPECT_EQ(form.StatusPanelText(4), QStringLiteral("SuU"));
    });
    // Read after the modal run has ended, so the value comes from the device object and not from
    // the form.
    EXPECT_EQ(device->GetUserSecurityLevel(), 51);
}

// The transport's messages, the auto-update countdown and the user level change their panels without
// laying the status bar out again; a plain label's new text in the same bar does (the count sees it).
TEST_F(GenericPrgWindowTest, StatusPanelsChangeWithoutLayingOutTheStatusBar)
{
    AddSimDevice(7, 5);
    Detect(7, 7);
    RunProgWindow(0, [&](THARTGenericPrgWForm& form) {
        auto* bar = form.findChild<QStatusBar*>(QStringLiteral("DeviceStatusBar"));
        ASSERT_NE(bar, nullptr);
        TComEngine* transport = Net->GetComEngine();
        // The test calls these two handlers directly, in place of the transport and the network,
        // so both must be set before it goes on.
        ASSERT_TRUE(transport->OnMessage && Net->OnRepeatTimerProgress) << "the window shows both";
        const QString port = transport->GetPort();
        // The panel of the messages widens to the longest it has shown, the countdown's as it first runs.
        transport->OnMessage(transport, port + QStringLiteral(" Port Closed."));
        // Run before the counter exists, so the layout caused by the first widening is not
        // counted. The later messages are no longer than " Port Closed." and the later countdowns
        // no longer than the one for 3600 seconds, so they fit the width reached here.
        Net->OnRepeatTimerProgress(Net.get(), 3600, 3);
        TLayoutRequestCount requests(bar);
        for (const char* text : { " Opened.", " Closed.", " Port Closed." }) {
            transport->OnMessage(transport, port + QString::fromLatin1(text));
            EXPECT_EQ(form.StatusPanelText(0), port + QString::fromLatin1(text));
        }
        for (uint32_t remaining : { 3599u, 3598u, 61u }) {
            Net->OnRepeatTimerProgress(Net.get(), remaining, 3);
            EXPECT_EQ(form.StatusPanelText(3), AutoUpdateProgressText(3, static_cast<int>(remaining)));
        }
        // The switch from the countdown to the reading text is included, since it changes the same
        // panel and must not cause a layout either.
        Net->OnRepeatTimerProgress(Net.get(), 0, 1);
        EXPECT_EQ(form.StatusPanelText(3), AutoUpdateProgressText(1, 0));
        form.SetUserSecurityLevel(51);
        EXPECT_EQ(form.StatusPanelText(4), QStringLiteral("SuU"));
        EXPECT_EQ(requests.Settle(), 0);

        auto* plain = new QLabel(bar);
        bar->addWidget(plain);
        // Taken after addWidget, because adding the label can request a layout of its own; only a
        // count above this value can be put down to setText.
        const int before = requests.Settle();
        plain->setText(QStringLiteral("a text that needs room"));
        EXPECT_GT(requests.Settle(), before);
    });
}
