/*
 * Checks how a spin edit bound to a numbered parameter item shows, writes and guards that item's
 * value. The fixture binds one control to a metre item of 1.5 under number 10, and a plain line
 * edit beside it takes the focus away when a test needs that. The tests type keys, move the focus
 * or change the holder's state, then read back the control's text, the item's value and what the
 * form was told. The loading test builds its own controls, because there the order of BeginLoad,
 * the property writes and Loaded decides the result.
 */
#include "BoundControlsTestSupport.h"
#include "ControlsTestSupport.h"

#include "controls/TMyPHSpinEditCustom.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {
struct TSpinFixture : ::testing::Test {
    TSpinFixture()
    {
        item = bound.Metres(10, 1.5);
        // Starts from a saved value, so a later GetValueChanged can only come from a write after
        // this point.
        item->MarkValueSaved();
        edit = new TMyPHSpinEditCustom(&form);
        edit->setObjectName("Level");
        edit->setGeometry(5, 5, 140, 24);
        other = new QLineEdit(&form);
        other->setGeometry(5, 60, 100, 24);
        form.resize(330, 130);
        edit->GetCPHSettings()->SetParameterNumberID(10);
        edit->SetParameterHolder(&bound.Holder);
        form.show();
        // Focus events reach a widget only while its window is active, so no test may move the
        // focus before this.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        other->setFocus();
    }
    // Selecting the whole text makes the first typed key replace it, so keyClicks enters a
    // complete new value instead of adding to the old one.
    void Enter()
    {
        edit->setFocus();
        edit->selectAll();
    }
    // Declared before the form, so the form and its child control are destroyed first, while the
    // holder still exists.
    TBoundHolder bound;
    TFloatParamItem* item;
    TMessageRecorder form;
    TMyPHSpinEditCustom* edit;
    QLineEdit* other;
};
} // namespace

TEST_F(TSpinFixture, ShowsTheUnitOnlyWhileUnfocusedAndWritesOnlyTyping)
{
    EXPECT_EQ(edit->text(), "1.500 m");
    edit->setFocus();
    EXPECT_EQ(edit->text(), "1.500");
    other->setFocus();
    EXPECT_EQ(edit->text(), "1.500 m");
    EXPECT_EQ(item->GetValue(), 1.5);
    EXPECT_FALSE(item->GetValueChanged());

    Enter();
    QTest::keyClicks(edit, "2.25");
    other->setFocus();
    EXPECT_EQ(item->GetValue(), 2.25);
    EXPECT_EQ(edit->text(), "2.250 m");
}

TEST_F(TSpinFixture, WithoutImmediateWritingOnlyEnterOrLeavingWrites)
{
    edit->GetCPHSettings()->SetImmediatelyRefreshFromEdit(false);
    Enter();
    QTest::keyClicks(edit, "7");
    EXPECT_EQ(item->GetValue(), 1.5);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(item->GetValue(), 7);

    // The 3 set from code differs from the 7 typed before, so writing back an old text would show.
    item->SetValue(3);
    Enter();
    other->setFocus(); // a visit without typing writes nothing back
    EXPECT_EQ(item->GetValue(), 3);
    Enter();
    QTest::keyClicks(edit, "4");
    other->setFocus();
    EXPECT_EQ(item->GetValue(), 4);
}

TEST_F(TSpinFixture, RefusedValueKeepsTheItemAndTellsTheOwner)
{
    SetMetresRange(item->GetMaxMinValueLimit1(), 0, 100, true, true);
    item->SetDisabledWrongValueAssigment(true);
    edit->GetCPHSettings()->GetNotValidHintSettings()->SetShowNotValidHint(true);
    // With immediate writing, the keys "1" and "15" would both be inside 0 to 100 and reach the
    // item on the way to 150; the item could then no longer hold 1.5.
    edit->GetCPHSettings()->SetImmediatelyRefreshFromEdit(false);
    Enter();
    QTest::keyClicks(edit, "150");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(item->GetValue(), 1.5);
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(form.Last3011(), 1);
    TMyParamItemHintWindow* hint = edit->Binding().GetHintWindow();
    ASSERT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->GetHint(),
        "Value is Not Valid!\r\nThe possible values is: [0 m..100 m]\r\nNot assigned to parameter item!");
    // The hint opens with its left edge at the control's right edge, compared in screen
    // coordinates.
    EXPECT_EQ(hint->geometry().left(), edit->mapToGlobal(QPoint(edit->width(), 0)).x());
    SaveShotIfAsked(&form, "spin_edit_refused");

    edit->selectAll();
    QTest::keyClicks(edit, "50");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(item->GetValue(), 50);
    EXPECT_FALSE(hint->isVisible());
    // The owner is told in both directions: 1 when 150 is refused, 0 once 50 is accepted.
    EXPECT_EQ(form.Last3011(), 0);
}

TEST_F(TSpinFixture, OwnWriteShowsTheItemsValidityAtOnce)
{
    // The item takes any value and marks it not valid; the control follows it while the user types.
    const struct {
        double Min, Max;
        const char* Typed;
        bool Valid;
    } cases[] = {
        { 100, 200, "120", true }, // "1" and "12" are below the limit on the way
        { 0, 100, "150", false }, // "1" and "15" are inside on the way
    };
    for (const auto& c : cases) {
        SetMetresRange(item->GetMaxMinValueLimit1(), c.Min, c.Max, true, true);
        Enter();
        QTest::keyClicks(edit, c.Typed);
        // If the focus had gone, leaving the field rather than typing could have caused the
        // results below.
        ASSERT_TRUE(edit->hasFocus());
        EXPECT_EQ(item->GetValue(), QString::fromLatin1(c.Typed).toDouble()) << c.Typed;
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.Typed)) << "the typed text stays as typed";
        EXPECT_EQ(edit->palette().color(QPalette::Text) == QColor(255, 0, 0), !c.Valid) << c.Typed;
        EXPECT_EQ(form.Last3011(), c.Valid ? 0 : 1) << c.Typed;
        other->setFocus();
    }
}

TEST_F(TSpinFixture, TypesAndDecimalsComeFromTheItem)
{
    EXPECT_EQ(edit->GetDecimal(), 3);
    edit->GetCPHSettings()->SetCheckDecimalState(false);
    EXPECT_EQ(edit->text(), "1.50 m") << "the control's own two decimals";

    auto* count = bound.Add<TIntegerParamItem>(11);
    count->SetValue(42);
    edit->GetCPHSettings()->SetCheckDecimalState(true);
    edit->GetCPHSettings()->SetParameterNumberID(11);
    EXPECT_EQ(edit->text(), "42");

    auto* text = bound.Add<TStringParamItem>(12);
    text->SetValue("abc");
    // A string item shows as -1, while a number that no item carries, 99 below, shows as a dash.
    edit->GetCPHSettings()->SetParameterNumberID(12);
    EXPECT_EQ(edit->text(), "-1");

    edit->GetCPHSettings()->SetParameterNumberID(99);
    EXPECT_EQ(edit->text(), "-");
}

TEST_F(TSpinFixture, CustomFormatUsesTheFormatPatternOnTheItemsValue)
{
    edit->GetCPHSettings()->SetCustomFormatSettings("%0.1f");
    edit->GetCPHSettings()->SetCustomFormatModeOn(true);
    // The pattern formats the number alone; the unit is still added behind it.
    EXPECT_EQ(edit->text(), "1.5 m");
    edit->GetCPHSettings()->SetCustomFormatSettings("%d"); // does not fit a real value: plain text
    EXPECT_EQ(edit->text(), "1.500 m");
}

TEST_F(TSpinFixture, UserLevelAndFirmwareDecideEnabling)
{
    // Of the two low bits, a user with 0x0001 alone sees the control disabled, one with 0x0003 can
    // edit, and one with 0 does not see it at all.
    item->SetSecurityLevel(SecurityWord::ReadAccess | SecurityWord::WriteAccess | 0x0001 | 0x0002);
    bound.Holder.SetActualUserTypeAccessLevel(TUserTypeAccessLevel::uALev_Special);
    bound.Holder.SetCheckOnUserSecurityLevel(true);
    bound.Holder.SetActualUserSecurityLevel(0x0001); // may see, may not edit
    EXPECT_FALSE(edit->isHidden());
    EXPECT_FALSE(edit->isEnabled());
    edit->WriteToParameterItem();
    EXPECT_EQ(item->GetValue(), 1.5);

    bound.Holder.SetActualUserSecurityLevel(0x0003);
    EXPECT_TRUE(edit->isEnabled());
    auto* limit = static_cast<TVersionLimitMaxMinItem*>(item->GetVersionLimits()->Add());
    // The item asks for version 200 or later and the holder reports 100, so the control is
    // disabled until its own version check is switched off.
    limit->SetMinValue(200);
    limit->SetMinValueCheckOn(true);
    bound.Holder.SetActualVersion(100);
    bound.Holder.SetCheckOnActualVersion(true);
    EXPECT_FALSE(edit->isEnabled());
    edit->GetCPHSettings()->SetCheckVersionCInfo(false);
    EXPECT_TRUE(edit->isEnabled());

    bound.Holder.SetActualUserSecurityLevel(0);
    EXPECT_TRUE(edit->isHidden());
}

TEST_F(TSpinFixture, DeletedItemOrHolderUnbindsTheControl)
{
    bound.Holder.GetParameters()->Delete(item->GetIndex());
    // Both the control and its hint window point at the item, so both must let go of it or be left
    // with a dangling pointer.
    EXPECT_EQ(edit->GetParameterItem(), nullptr);
    EXPECT_EQ(edit->Binding().GetHintWindow()->GetParameterItem(), nullptr);
    EXPECT_EQ(edit->text(), "-");
}

TEST(ParamSpinEditLoadingTest, NothingRefreshesWhileLoadingAndInitAtLoadRefreshesAtTheEnd)
{
    TBoundHolder bound;
    TFloatParamItem* item = bound.Metres(10, 1.5);
    for (bool initAtLoad : { false, true }) {
        TMyPHSpinEditCustom edit;
        edit.BeginLoad();
        edit.GetCPHSettings()->SetParameterNumberID(10);
        edit.GetCPHSettings()->SetInitAtLoad(initAtLoad);
        edit.SetParameterHolder(&bound.Holder);
        // Loaded binds the item in both rounds but fetches its value only with InitAtLoad: the
        // first round still shows 0 although the item holds 3.
        item->SetValue(initAtLoad ? 2.0 : 3.0);
        EXPECT_EQ(edit.text(), "0") << "no refresh while loading";
        edit.Loaded();
        EXPECT_EQ(edit.GetParameterItem(), item);
        EXPECT_EQ(edit.text(), initAtLoad ? "2.000 m" : "0");
    }
}
