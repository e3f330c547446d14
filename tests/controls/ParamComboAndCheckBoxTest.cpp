/*
 * Tests a combo box and a check box that are bound to an integer parameter by number and holder.
 * Data runs both ways: setting the item's value selects a line or a check state, and a key or
 * click writes a value back, at once or when the focus leaves. Both fixtures set up the item, bind
 * the control and show the form, so a test starts from a working pair. Two further tests cover the
 * helpers beneath: the lines built from a value name list and the limit test that decides a check
 * state.
 */
#include "BoundControlsTestSupport.h"
#include "ControlsTestSupport.h"

#include "controls/TMyPHCheckBoxCustom.h"
#include "controls/TPHCustomComboBox.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Each call adds a new list to the item's table rather than extending an earlier one, so an item
// named once has one list.
void addNames(TBaseParamItem* Item, std::initializer_list<std::pair<const char*, double>> Entries)
{
    TValueNameList* list = Item->GetValueNameListsTable()->Add()->GetValueNameList();
    for (const auto& [caption, value] : Entries) {
        TValueNameListItem* entry = list->Add();
        entry->SetCaption(caption);
        entry->SetValue(value);
    }
}

// The item already holds 2 when the combo is bound, so tests start with its line selected. The
// plain line edit is there to take the focus away from the combo.
struct TComboBoundFixture : ::testing::Test {
    TComboBoundFixture()
    {
        item = bound.Add<TIntegerParamItem>(20);
        // "On" stands for both 1 and 2, which lets the tests tell a kept value from one rewritten
        // with the first of its line.
        addNames(item, { { "Off", 0 }, { "On", 1 }, { "On", 2 } });
        item->SetValue(2);
        combo = new TMyPHComboBox(&form);
        combo->setGeometry(5, 5, 120, 24);
        other = new QLineEdit(&form);
        other->setGeometry(5, 40, 100, 24);
        combo->GetCPHSettings()->SetParameterNumberID(20);
        combo->SetParameterHolder(&bound.Holder);
        form.show();
        // An ASSERT macro returns from its function, which a constructor does not allow, so a
        // failure here is reported and the test still runs. The focus tests need the active
        // window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    TBoundHolder bound;
    TIntegerParamItem* item;
    TMessageRecorder form;
    TMyPHComboBox* combo;
    QLineEdit* other;
};
} // namespace

TEST(ValueNameLinesTest, JoinedCaptionsAndBlankCaptions)
{
    TValueNameList list(nullptr);
    for (const auto& [caption, value] :
        { std::pair<const char*, double> { "Off", 0 }, { "On", 1 }, { "On", 2 }, { "", 5 } }) {
        TValueNameListItem* entry = list.Add();
        entry->SetCaption(caption);
        entry->SetValue(value);
    }
    // Entries with the same caption join into one line, their values parted by the given
    // separator, and a blank caption becomes a space. An empty separator turns joining off, so
    // "On" gives two lines.
    EXPECT_EQ(ValueNameListLines(list, u'=', ";"), QStringList({ "Off=0", "On=1;2", " =5" }));
    EXPECT_EQ(ValueNameListLines(list, u'=', ""), QStringList({ "Off=0", "On=1", "On=2", " =5" }));
}

TEST_F(TComboBoundFixture, LinesSelectionAndImmediateWrite)
{
    EXPECT_EQ(combo->GetItems(), QStringList({ "Off=0", "On=1;2" }));
    // The value 2 is found inside the joined line "On=1;2", the second of two lines, hence index
    // 1.
    EXPECT_EQ(combo->GetItemIndex(), 1);
    EXPECT_EQ(combo->GetCaption(), "On");
    EXPECT_EQ(item->GetValue(), 2) << "showing the value wrote nothing";
    combo->setFocus();
    // Up moves from index 1 to 0, and "Off" is written while the combo still has the focus.
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_EQ(item->GetValue(), 0);
    SaveShotIfAsked(&form, "param_combo");
}

TEST_F(TComboBoundFixture, WithoutImmediateWritingLeavingWithoutAChoiceKeepsTheValue)
{
    combo->GetCPHSettings()->SetImmediatelyRefreshFromEdit(false);
    combo->setFocus();
    // Leaving must write only after a choice: writing the shown line back could turn the 2 into
    // the 1 that stands first in it.
    other->setFocus();
    EXPECT_EQ(item->GetValue(), 2);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_EQ(item->GetValue(), 2);
    // The choice made with Up was held back until now; losing the focus writes its 0.
    other->setFocus();
    EXPECT_EQ(item->GetValue(), 0);
}

TEST_F(TComboBoundFixture, EmptyListDisablesAndUnknownValueSelectsNothing)
{
    item->SetValue(7);
    EXPECT_EQ(combo->GetItemIndex(), -1);
    auto* empty = bound.Add<TIntegerParamItem>(21);
    // The table gets a list without entries. Changing the parameter number below rebinds the combo
    // through the holder it already has.
    empty->GetValueNameListsTable()->Add();
    combo->GetCPHSettings()->SetParameterNumberID(21);
    EXPECT_EQ(combo->count(), 0);
    EXPECT_FALSE(combo->isEnabled());
}

namespace {
// Two tests decide the state: the checked one accepts 1 to 2, and the unchecked one keeps its
// initial bounds, which the cases below expect to accept 0 but not 3. A value that passes neither
// shows as partially checked.
struct TCheckFixture : ::testing::Test {
    TCheckFixture()
    {
        item = bound.Add<TIntegerParamItem>(30);
        box = new TMyPHCheckBox(&form);
        box->setText("Table mode");
        box->setGeometry(5, 5, 150, 24);
        TCheckOnOffMaxMinEqSettingsItem* on = box->GetParameterCheckedValueSettings();
        // The bounds are doubles to pick the numeric setters; the same names also take text.
        on->SetMinValue(1.0);
        on->SetMaxValue(2.0);
        on->SetMinValueCheckOn(true);
        on->SetMaxValueCheckOn(true);
        TCheckOnOffMaxMinEqSettingsItem* off = box->GetParameterUnCheckedValueSettings();
        off->SetMinValueCheckOn(true);
        off->SetMaxValueCheckOn(true);
        box->GetCPHSettings()->SetParameterNumberID(30);
        box->SetParameterHolder(&bound.Holder);
        form.show();
    }
    TBoundHolder bound;
    TIntegerParamItem* item;
    TMessageRecorder form;
    TMyPHCheckBox* box;
};
} // namespace

TEST_F(TCheckFixture, ValuesGiveStatesAndClicksWriteTheFirstInLimitValue)
{
    const std::pair<int, Qt::CheckState> cases[]
        = { { 0, Qt::Unchecked }, { 1, Qt::Checked }, { 2, Qt::Checked }, { 3, Qt::PartiallyChecked } };
    for (const auto& [value, state] : cases) {
        item->SetValue(value);
        EXPECT_EQ(box->checkState(), state) << value;
    }
    SaveShotIfAsked(&form, "param_check_grayed");
    // The box is grayed by the last case's 3. A click checks it and writes 1, the first value
    // within 1 to 2; the next click writes 0.
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(box->checkState(), Qt::Checked);
    EXPECT_EQ(item->GetValue(), 1);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
    EXPECT_EQ(item->GetValue(), 0);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(box->checkState(), Qt::Checked) << "clicks never reach grayed";
}

TEST_F(TCheckFixture, ValueOutsideBothTestsIsCorrectedWithoutGrayed)
{
    // Starting from 1 shows where the correction leads: the 3 is replaced in the item by the
    // unchecked value 0, not by the earlier 1.
    item->SetValue(1);
    box->SetWrongNotValidValueGrayed(false);
    item->SetValue(3);
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
    EXPECT_EQ(item->GetValue(), 0);
}

TEST_F(TCheckFixture, ReadOnlyItemIgnoresClicks)
{
    item->SetValue(0);
    item->SetSecurityLevel(SecurityWord::ReadAccess);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
    EXPECT_EQ(item->GetValue(), 0);
}

TEST_F(TCheckFixture, RefusedClickReturnsTheBoxAndTellsTheOwner)
{
    item->SetValue(0);
    TIntegerParamMaxMinLimitItem* range = item->GetMaxMinValueLimit1();
    // With a maximum of 0 the click's value 1 is out of range, and the item is told to refuse such
    // values. The box must then go back to the state of the kept 0, and the form, its parent,
    // records the message.
    range->SetMaxValue(0);
    range->SetMaxValueCheckOn(true);
    item->SetDisabledWrongValueAssigment(true);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
    EXPECT_EQ(item->GetValue(), 0);
    EXPECT_EQ(form.Last3011(), 1);
}

TEST(CheckOnOffTestTest, TextBoundsAndInactiveTests)
{
    TCheckOnOffMaxMinEqSettingsItem* test = NewCheckOnOffSettingsItem();
    EXPECT_TRUE(test->IsValueInLimit(12345.0)) << "an inactive test accepts everything";
    // With no bound switched on there is no first value to offer, so the number form gives -1 and
    // the text form an empty string.
    EXPECT_EQ(test->GetFirstLimitInOkValue(), -1);
    EXPECT_EQ(test->GetFirstLimitInOkValueStr(), "");
    test->SetMinValue(QString("A"));
    test->SetMaxValue(QString("C"));
    test->SetMinValueCheckOn(true);
    test->SetMaxValueCheckOn(true);
    // Text bounds compare as text: "B" lies between "A" and "C", "D" behind both.
    EXPECT_TRUE(test->IsValueInLimit(QString("B")));
    EXPECT_FALSE(test->IsValueInLimit(QString("D")));
    test->SetMaxValue(QString("7"));
    EXPECT_EQ(test->GetMaxValue(), 7) << "a text bound that is a number sets the number too";
    EXPECT_EQ(test->GetDisplayName(), "CheckOnOffItem_-01");
    // The test made this item itself, outside any check box, so it has to free it.
    FreeObject(test);
}
