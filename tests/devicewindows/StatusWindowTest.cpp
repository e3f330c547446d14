// The status windows: the maker's bit lists with their colours and roll-outs, the additional-status
// frames of HART 5 and HART 7 devices, the refresh request and the close sequence.

#include "devicewindows/TBitCheckList.h"
#include "devicewindows/TH7DevAStatusErrorFrame.h"
#include "devicewindows/TH7GenAStatusForm.h"
#include "devicewindows/THARTV5AdditionalStatusErrorFrame.h"
#include "devicewindows/TRollOutGroup.h"
#include "devicewindows/TVtlGenDeviceStatusANDErrorForm.h"
#include "devicewindows/TVtlGenDeviceStatusANDErrorWithAStatusHV5Form.h"
#include "devicewindows/rules/StatusBitTables.h"
#include "hart/TAdditionalDevStatusAndErrorHV7.h"
#include "hart/TAdditionalTransmitterStatusAndError.h"
#include "support/WaitUntil.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Counts how often a new word is drawn.
class TCountingStatusForm : public TVtlGenDeviceStatusANDErrorForm {
public:
    using TVtlGenDeviceStatusANDErrorForm::TVtlGenDeviceStatusANDErrorForm;
    int Refreshes = 0;

protected:
    // Counts first and then lets the base class draw, so the lists and headers under test still
    // change as in the real window.
    void DeviceErrorAndStatusRefresh(const THART_ERRSTAT& Value) override
    {
        ++Refreshes;
        TVtlGenDeviceStatusANDErrorForm::DeviceErrorAndStatusRefresh(Value);
    }
};

THART_ERRSTAT StatusWord(uint16_t Error, uint16_t Status)
{
    // The empty braces zero whatever the two assignments do not set.
    THART_ERRSTAT es {};
    es.error = Error;
    es.status = Status;
    return es;
}

// Fills a holder as one command 48 reply does: inside one update, every byte counted as delivered.
void FillStatusHolder(TBaseStatusAndErrorHolder& Holder, const QByteArray& Bytes)
{
    Holder.BeginUpdate();
    // Starts from initial values, so nothing of an earlier reply stays in bytes that this one does
    // not bring.
    Holder.InitValues();
    // Delivery is counted from byte 0: a reply of 14 bytes fills 0 to 13 and leaves byte 14
    // undelivered. The cast keeps a byte such as 0x81 from turning negative where char is signed.
    for (int i = 0; i < Bytes.size(); ++i)
        Holder.SetValueAndIncUsedByteNum(i, static_cast<uint8_t>(Bytes[i]));
    Holder.SetUsedOn(true);
    Holder.EndUpdate();
}

// Gives null if the form has no list of that name.
TBitCheckList* StatusList(QWidget* Form, const char* Name)
{
    return Form->findChild<TBitCheckList*>(QString::fromLatin1(Name));
}

} // namespace

class StatusWindowTest : public ::testing::Test {
protected:
    void TearDown() override { delete Form.data(); }
    // Makes the form for node 2, device 4, the numbers expected in the caption and in the refresh
    // request. It is recorded in Form so that TearDown frees it even when an assertion ends the
    // test early.
    TCountingStatusForm* Make()
    {
        auto* form = NewObject<TCountingStatusForm>(nullptr, 2, 4);
        Form = form;
        return form;
    }
    // Becomes null by itself when the window is destroyed, so TearDown does not delete a window
    // that has already freed itself.
    QPointer<QWidget> Form;
};

TEST_F(StatusWindowTest, ErrorBitIsCheckedInRedAndLightsTheCollapsedHeader)
{
    TCountingStatusForm* form = Make();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Device Status... ( Node [02] [4] )"));
    TBitCheckList* errors = StatusList(form, "ErrorCheckListBox");
    TBitCheckList* status = StatusList(form, "StatusCheckListBox");
    ASSERT_EQ(errors->count(), 16);
    EXPECT_EQ(errors->item(7)->text(), QStringLiteral("AC COM.  Error"));
    EXPECT_EQ(status->item(10)->text(), QStringLiteral("QDU Present/Display present"));
    EXPECT_TRUE(form->ErrorsRollOut()->IsCollapsed());
    EXPECT_FALSE(form->StatusRollOut()->IsCollapsed());

    // Row n of a list stands for bit n, so 0x0008 checks row 3 and no other.
    form->SetDeviceErrorAndStatus(StatusWord(0x0008, 0));
    EXPECT_EQ(errors->item(3)->text(), QStringLiteral("VMT Input Error"));
    for (int bit = 0; bit < 16; ++bit)
        EXPECT_EQ(errors->IsBitChecked(bit), bit == 3) << bit;
    EXPECT_FALSE(status->AnyChecked());
    EXPECT_EQ(errors->item(3)->background().color(), WinColorToQColor(TWinColor::clRed));
    EXPECT_EQ(form->ErrorsRollOut()->GetHeaderColor(), TWinColor::clRed);
    // The expanded status roll-out keeps the face colour.
    EXPECT_EQ(form->StatusRollOut()->GetHeaderColor(), TWinColor::clBtnFace);

    // The same word again draws nothing; a warning bit paints yellow; a status bit checks its entry.
    form->SetDeviceErrorAndStatus(StatusWord(0x0008, 0));
    EXPECT_EQ(form->Refreshes, 1);
    // The new word replaces the old one as a whole: 0x0100 checks error row 8 and row 3 is
    // cleared, while 0x4000 checks status row 14.
    form->SetDeviceErrorAndStatus(StatusWord(0x0100, 0x4000));
    EXPECT_EQ(form->Refreshes, 2);
    EXPECT_EQ(errors->item(8)->background().color(), WinColorToQColor(TWinColor::clYellow));
    EXPECT_FALSE(errors->IsBitChecked(3));
    EXPECT_TRUE(status->IsBitChecked(14));
    EXPECT_EQ(status->item(14)->text(), QStringLiteral("Meas Valid"));
    // The header stays red although the one error bit left paints its own row yellow.
    EXPECT_EQ(form->ErrorsRollOut()->GetHeaderColor(), TWinColor::clRed);
    // With no error bit set the header goes back to the face colour; the status bit that is still
    // set has no say in it.
    form->SetDeviceErrorAndStatus(StatusWord(0, 0x4000));
    EXPECT_EQ(form->ErrorsRollOut()->GetHeaderColor(), TWinColor::clBtnFace);
}

// The check box works both ways. A click on it collapses or expands every roll-out, and it also
// follows roll-outs that are opened or closed one by one. The form starts mixed, with the errors
// collapsed and the status expanded, so the first click has something to collapse.
TEST_F(StatusWindowTest, CollapseAllFollowsTheRollOuts)
{
    TCountingStatusForm* form = Make();
    auto* collapseAll = form->findChild<QCheckBox*>(QStringLiteral("CollapseAllCheckBox"));
    form->show();
    QTest::mouseClick(collapseAll, Qt::LeftButton);
    EXPECT_TRUE(form->IsAllCollapsed());
    QTest::mouseClick(form->StatusRollOut()->HeaderButton(), Qt::LeftButton);
    EXPECT_FALSE(form->StatusRollOut()->IsCollapsed());
    EXPECT_FALSE(collapseAll->isChecked());
    QTest::mouseClick(form->StatusRollOut()->HeaderButton(), Qt::LeftButton);
    // Closing the status roll-out alone is enough to check the box again, so clearing the box
    // through a roll-out did not expand the other one.
    EXPECT_TRUE(collapseAll->isChecked());
    QTest::mouseClick(collapseAll, Qt::LeftButton);
    EXPECT_TRUE(form->IsAllExpanded());
}

TEST_F(StatusWindowTest, RefreshAsksOnlyWhileEnabled)
{
    TCountingStatusForm* form = Make();
    QList<QPair<int, int>> requests;
    form->OnRefreshEvent = [&](TObject*, int Node, int Dev) { requests << qMakePair(Node, Dev); };
    auto* refresh = form->findChild<QPushButton*>(QStringLiteral("RefreshGomb"));
    // Has to come before the show, which would otherwise make a request of its own.
    form->SetRefreshEnabled(false);
    EXPECT_FALSE(refresh->isEnabled());
    form->show(); // the first show asks too, but not while disabled
    form->RefreshRequest();
    EXPECT_TRUE(requests.isEmpty());
    form->SetRefreshEnabled(true);
    QTest::mouseClick(refresh, Qt::LeftButton);
    // Only the click's request is listed: the ones held back while disabled are not made up for
    // later.
    EXPECT_EQ(requests, (QList<QPair<int, int>> { { 2, 4 } }));
}

TEST_F(StatusWindowTest, ClosedWindowReportsAndFreesItself)
{
    TCountingStatusForm* form = Make();
    // The handlers share ownership of the list because they belong to the form. If an assertion
    // ends the test early, the form is destroyed in TearDown, after this function's locals are
    // gone, and may still call them.
    auto events = std::make_shared<QStringList>();
    form->OnCloseing = [events](TObject*) { *events << QStringLiteral("Closeing"); };
    form->OnClosed = [events](TObject*) { *events << QStringLiteral("Closed"); };
    form->show();
    QTest::keyClick(form, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    // The window hides at once but is destroyed later from the event loop, hence the wait. From
    // here on the raw form pointer must not be used.
    ASSERT_TRUE(WaitUntil([&] { return Form.isNull(); }, 2000));
    EXPECT_EQ(*events, QStringList({ QStringLiteral("Closeing"), QStringLiteral("Closed") }));
}

// Follows one byte display through its states: "00" and disabled while a holder is set but the
// byte is undelivered, the value and enabled once it is delivered, and "-" when there is no
// holder. Values show as two hexadecimal digits, and row n of a check list is bit n.
TEST(H7StatusFrameTest, ShowsTheDeliveredBytesAndTheirNamedBits)
{
    TAdditionalDevStatusAndErrorHV7* holder = NewObject<TAdditionalDevStatusAndErrorHV7>(nullptr);
    QPointer<TH7GenAStatusForm> form = NewObject<TH7GenAStatusForm>(nullptr, 1, 0);
    form->SetAdditionalStatusHolder(holder);
    TH7DevAStatusErrorFrame* frame = form->Frame();
    // Nothing delivered yet: the byte shows, but disabled.
    EXPECT_EQ(frame->ValueText(6)->text(), QStringLiteral("00"));
    EXPECT_FALSE(frame->ValueText(6)->isEnabled());

    // Fourteen bytes reach index 13, which makes 13 the last delivered byte and 14 the first that
    // is not.
    QByteArray bytes(14, '\0');
    bytes[6] = 0x08; // extended status: Failure
    bytes[8] = char(0x81); // standardized status 0: simulation active, configuration locked
    // 0x02 is bit 1, checked below in the list of byte 13.
    bytes[13] = 0x02;
    FillStatusHolder(*holder, bytes);
    EXPECT_EQ(frame->ValueText(6)->text(), QStringLiteral("08"));
    TBitCheckList* extended = frame->CheckList(6);
    ASSERT_NE(extended, nullptr);
    EXPECT_EQ(extended->item(3)->text(), QStringLiteral("Failure"));
    EXPECT_EQ(extended->item(4)->text(), QStringLiteral("Out of Specification"));
    for (int bit = 0; bit < 8; ++bit)
        EXPECT_EQ(extended->IsBitChecked(bit), bit == 3) << bit;
    EXPECT_TRUE(frame->CheckList(8)->IsBitChecked(0));
    EXPECT_TRUE(frame->CheckList(8)->IsBitChecked(7));
    EXPECT_EQ(frame->CheckList(8)->item(5)->text(), QStringLiteral("Enviromental Conditions Out of Range"));
    EXPECT_EQ(frame->CheckList(10)->item(2)->text(), QStringLiteral("Quatemary Analog Channel Saturated"));
    EXPECT_TRUE(frame->CheckList(13)->IsBitChecked(1));
    // Bytes not delivered by this reply: shown, but disabled.
    EXPECT_EQ(frame->ValueText(14)->text(), QStringLiteral("00"));
    EXPECT_FALSE(frame->ValueText(14)->isEnabled());
    EXPECT_TRUE(frame->ValueText(13)->isEnabled());
    // "Status 0:" has no named bits in this frame.
    EXPECT_EQ(frame->CheckList(0), nullptr);

    // The holder goes first: the frame forgets it and clears.
    FreeObject(holder);
    EXPECT_EQ(form->GetAdditionalStatusHolder(), nullptr);
    EXPECT_EQ(frame->ValueText(6)->text(), QStringLiteral("-"));
    delete form.data();
}

// The roll-out appears only when a holder is set and filled, and goes again when the holder is
// taken away. Unlike the HART 7 frame, this one shows "-" for a field that was not delivered, even
// with a holder set.
TEST(HV5StatusFormTest, AdditionalRollOutShowsOnceTheHolderIsFilled)
{
    auto* holder = NewObject<TAdditionalTransmitterStatusAndError>(nullptr);
    QPointer<TVtlGenDeviceStatusANDErrorWithAStatusHV5Form> form
        = NewObject<TVtlGenDeviceStatusANDErrorWithAStatusHV5Form>(nullptr, 1, 0);
    form->show();
    form->SetAdditionalStatusHolder(holder);
    EXPECT_FALSE(form->AdditionalStatusRollOut()->isVisible());

    // Eight bytes: device-specific 0..5 and the two operating modes.
    FillStatusHolder(*holder, QByteArray::fromHex("0102030405061122"));
    // Asks whether the roll-out would show with its form, which does not depend on the form itself
    // being on the screen.
    EXPECT_TRUE(form->AdditionalStatusRollOut()->isVisibleTo(form));
    THARTV5AdditionalStatusErrorFrame* frame = form->Frame();
    // Values are looked up by tag: the last two of the eight bytes, 11 and 22, are found under the
    // operating mode tags, and the sixth, 06, under 5.
    EXPECT_EQ(frame->ValueText(V5StatusTags::OperatingMode1)->text(), QStringLiteral("11"));
    EXPECT_EQ(frame->ValueText(V5StatusTags::OperatingMode2)->text(), QStringLiteral("22"));
    EXPECT_EQ(frame->ValueText(5)->text(), QStringLiteral("06"));
    // Not delivered: "-", disabled.
    EXPECT_EQ(frame->ValueText(V5StatusTags::AnalogOutputSaturated)->text(), QStringLiteral("-"));
    EXPECT_FALSE(frame->ValueText(6)->isEnabled());

    // Expanding widens the window to the frame.
    const int narrow = form->width();
    form->ExpandAdditionalStatusFields();
    EXPECT_GE(form->width(), narrow);
    EXPECT_FALSE(form->IsAllCollapsed());

    // Detaching the holder first means neither the form nor the holder refers to the other when
    // they are destroyed.
    form->SetAdditionalStatusHolder(nullptr);
    EXPECT_FALSE(form->AdditionalStatusRollOut()->isVisibleTo(form));
    delete form.data();
    FreeObject(holder);
}

// A status window near the bottom of the screen that grows when its additional status opens moves up, so
// that none of it runs off the screen.
TEST(HV5StatusFormTest, AWindowThatGrowsStaysOnItsScreen)
{
    auto* holder = NewObject<TAdditionalTransmitterStatusAndError>(nullptr);
    QPointer<TVtlGenDeviceStatusANDErrorWithAStatusHV5Form> form
        = NewObject<TVtlGenDeviceStatusANDErrorWithAStatusHV5Form>(nullptr, 1, 0);
    form->show();
    // The frame's size with its title bar and borders is known only once the window system has
    // shown the window, and the position below is worked out from it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    const QRect room = form->screen()->availableGeometry();
    // Leaves a gap of about 20 pixels below the frame. With the room's bottom at 999 and a frame
    // 300 high, the top is at 679 and the last row at 978.
    form->move(room.left() + 40, room.bottom() - form->frameGeometry().height() - 20);
    const int shortHeight = form->frameGeometry().height();
    form->SetAdditionalStatusHolder(holder);
    FillStatusHolder(*holder, QByteArray::fromHex("0102030405061122"));
    form->ExpandAdditionalStatusFields();
    // Growth beyond 20 pixels uses up the gap left below, so the next check really depends on the
    // window moving up. Both checks wait because the window system may apply a resize or a move
    // later.
    ASSERT_TRUE(WaitUntil([&] { return form->frameGeometry().height() > shortHeight + 20; })) << "the window grows";
    EXPECT_TRUE(WaitUntil([&] { return room.contains(form->frameGeometry()); }))
        << "frame " << form->frameGeometry().y() << "+" << form->frameGeometry().height() << " on a screen of "
        << room.height();
    EXPECT_EQ(form->frameGeometry().left(), room.left() + 40) << "it moves up, not sideways";
    delete form.data();
    FreeObject(holder);
}
