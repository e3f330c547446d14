// The echo information parameter list over a real parameter holder: rows and rights by the user level the
// holder carries, state images, number format and deleting under the security check.

#include "support/WindowShots.h"

#include "echo/TEchoMapInfoParamItem.h"
#include "echo/TEchoMapInfoParamItems.h"
#include "echo/TEchoMapInfoParameters.h"
#include "echowindows/TEchoInfoParamListView.h"
#include "echowindows/rules/TEchoInfoParamRowsModel.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Deleting is reached through the host's own edit-mode menu; the test calls it directly.
class DeletingInfoParamListView : public TEchoInfoParamListView {
public:
    using TEchoInfoParamListView::DoDelItems;
};

// Readable and writable for the normal user; readable only; and visible to the super user alone.
constexpr uint16_t normalWritable = 0xC003;
constexpr uint16_t normalReadOnly = 0xC001;
constexpr uint16_t superUserOnly = 0xC00C;

class EchoInfoParamListTest : public ::testing::Test {
protected:
    EchoInfoParamListTest()
    {
        TEchoMapInfoParamItems* items = Holder.GetEchoMapInfoParameters();
        items->DelAllItems();
        const std::tuple<int, const char*, uint16_t, double> rows[] = {
            { 4, "Max. distance", normalWritable, 12.5 },
            { 5, "Dead zone", normalReadOnly, 0.25 },
            { 70, "Gain", superUserOnly, 3 },
        };
        for (const auto& [number, caption, security, value] : rows) {
            TEchoMapInfoParamItem* item = items->AddNew(
                number, TParamDigitSType::pdst_NotSegmented, true, nullptr, QString::fromLatin1(caption), 0, security);
            item->SetValue(value);
            item->SetValueUnit(QStringLiteral("m"));
            item->SetValueValid(true);
            item->SetValueChanged(false);
        }
        Holder.SetCheckOnUserSecurityLevel(true);
        Holder.SetActualUserTypeAccessLevel(TUserTypeAccessLevel::uALev_NUser);
        List.SetEchoInfoParamHolder(&Holder);
        List.resize(320, 160);
    }

    TEchoMapInfoParamItem* Item(int Row) { return Holder.GetEchoMapInfoParameters()->GetItem(Row); }

    TEchoMapInfoParameters Holder { nullptr };
    DeletingInfoParamListView List;
};

} // namespace

TEST_F(EchoInfoParamListTest, RowsShowWhatTheUserLevelMayRead)
{
    ASSERT_EQ(List.ItemCount(), 3);
    EXPECT_EQ(List.CellText(0, 0), QStringLiteral("P04 - Max. distance"));
    EXPECT_EQ(List.CellText(0, 1), QStringLiteral("12.500"));
    EXPECT_EQ(List.CellText(0, 2), QStringLiteral("m"));
    EXPECT_EQ(List.CellText(2, 0), QString()) << "not readable by the normal user";
    Holder.SetActualUserTypeAccessLevel(TUserTypeAccessLevel::uALev_SUser);
    EXPECT_EQ(List.CellText(2, 0), QStringLiteral("P70 - Gain"));
    EXPECT_EQ(List.CellText(0, 0), QString()) << "the super user's bits only";
    // Without the check every row shows.
    List.SetCheckUserSecurityLevel(false);
    EXPECT_EQ(List.CellText(0, 0), QStringLiteral("P04 - Max. distance"));
    List.SetDecimalNum(6);
    EXPECT_EQ(List.CellText(1, 1), QStringLiteral("0.250000"));
    List.SetDecimalNum(12);
    EXPECT_EQ(List.GetDecimalNum(), 6);
    Item(1)->SetValueValid(false);
    EXPECT_EQ(List.CellText(1, 1), QStringLiteral("-"));
    // A row without a value shows no unit: the one it holds an earlier reply named.
    EXPECT_EQ(List.CellText(1, 2), QString());
    List.ValueValidVisibilitySettings()->SetShowNotValidValue(true);
    EXPECT_EQ(List.CellText(1, 1), QStringLiteral("0.250000"));
    EXPECT_EQ(List.CellText(1, 2), QStringLiteral("m"));
    List.ValueValidVisibilitySettings()->SetShowNotValidValue(false);
    SaveWindowShot(List, QStringLiteral("EchoInfoParamListView"));
}

TEST_F(EchoInfoParamListTest, AChangedListKeepsTheRowInForce)
{
    List.setCurrentIndex(List.model()->index(1, 0));
    Holder.GetEchoMapInfoParameters()->AddNew(
        90, TParamDigitSType::pdst_NotSegmented, true, nullptr, QStringLiteral("Added"), 0, normalWritable);
    ASSERT_EQ(List.ItemCount(), 4);
    EXPECT_EQ(List.currentIndex().row(), 1);
    EXPECT_TRUE(List.IsItemSelected(1));
}

TEST_F(EchoInfoParamListTest, StateImageFollowsTheParameter)
{
    const TEchoInfoParamRowsModel& rows = *List.RowsModel();
    EXPECT_EQ(rows.ImageIndexOf(Item(0)), 1);
    Item(0)->SetValueChanged(true);
    EXPECT_EQ(rows.ImageIndexOf(Item(0)), 4);
    Item(1)->SetValueValid(false);
    EXPECT_EQ(rows.ImageIndexOf(Item(1)), 2);
}

TEST_F(EchoInfoParamListTest, EditingFollowsTheWriteRights)
{
    List.SetEditModeOn(true);
    int edits = 0;
    List.OnUserEditItem = [&edits](QObject*, TEchoMapInfoParamItem* Copy, bool& Success) {
        ++edits;
        Copy->SetValue(99.0);
        Success = true;
    };
    List.DeSelectAll();
    List.SetItemSelected(1, true);
    List.StartEditItem();
    EXPECT_EQ(edits, 0) << "read-only for this user";
    List.SetItemSelected(1, false);
    List.SetItemSelected(0, true);
    List.StartEditItem();
    EXPECT_EQ(edits, 1);
    EXPECT_DOUBLE_EQ(Item(0)->GetValueInFloat(), 99.0);
    // The holder not checking levels: nothing may be edited while the list checks.
    Holder.SetCheckOnUserSecurityLevel(false);
    List.StartEditItem();
    EXPECT_EQ(edits, 1);
}

TEST_F(EchoInfoParamListTest, DeletingTakesOnlyWritableRowsEvenWhenMarkedBefore)
{
    List.SetEditModeOn(true);
    // A parameter marked earlier that this user may not write stays.
    Item(1)->SetSelected(true);
    List.SetMultiSelect(true);
    List.DeSelectAll();
    List.SetItemSelected(0, true);
    List.SetItemSelected(2, true);
    List.DoDelItems();
    ASSERT_EQ(Holder.GetEchoMapInfoParameters()->Count(), 2);
    EXPECT_EQ(Item(0)->GetItemNumberID(), 5);
    EXPECT_EQ(Item(1)->GetItemNumberID(), 70);
}

TEST_F(EchoInfoParamListTest, AFreedHolderEmptiesTheList)
{
    auto* holder = new TEchoMapInfoParameters(nullptr);
    List.SetEchoInfoParamHolder(holder);
    EXPECT_GT(List.ItemCount(), 0);
    delete holder;
    EXPECT_EQ(List.ItemCount(), 0);
    EXPECT_EQ(List.GetEchoInfoParamHolder(), nullptr);
}

// A parameter that takes no part (a device without it, or one its engine leaves out of the recording) has no
// row; the rows after it stay on their own parameters, also when it starts taking part, and deleting takes
// the parameter of the row selected, never the one left out.
TEST_F(EchoInfoParamListTest, AParameterThatTakesNoPartIsNotListed)
{
    TEchoMapInfoParamItems* items = Holder.GetEchoMapInfoParameters();
    TEchoMapInfoParamItem* unused = items->InsertNew(1, 31, TParamDigitSType::pdst_NotSegmented, false, nullptr,
        QStringLiteral("Sound velocity"), 0, normalWritable);
    ASSERT_NE(unused, nullptr);
    ASSERT_EQ(List.ItemCount(), 3);
    EXPECT_EQ(List.CellText(0, 0), QStringLiteral("P04 - Max. distance"));
    EXPECT_EQ(List.CellText(1, 0), QStringLiteral("P05 - Dead zone"));
    EXPECT_EQ(List.RowsModel()->RowOf(unused), -1);
    EXPECT_EQ(List.RowsModel()->ItemAt(3), nullptr);

    unused->SetUsedOn(true);
    ASSERT_EQ(List.ItemCount(), 4);
    EXPECT_EQ(List.CellText(1, 0), QStringLiteral("P31 - Sound velocity"));
    EXPECT_EQ(List.CellText(2, 0), QStringLiteral("P05 - Dead zone"));
    unused->SetUsedOn(false);
    ASSERT_EQ(List.ItemCount(), 3);

    List.SetEditModeOn(true);
    List.SetMultiSelect(true);
    List.DeSelectAll();
    List.SetItemSelected(0, true);
    List.DoDelItems();
    ASSERT_EQ(items->Count(), 3);
    EXPECT_EQ(items->GetItem(0)->GetItemNumberID(), 31);
    EXPECT_EQ(List.CellText(0, 0), QStringLiteral("P05 - Dead zone"));
}

// Inside an update of the list (a device engine reshapes it in one) the rows follow each parameter's own
// notice, not the update's end: one that stops taking part leaves its row at once and one that starts gets
// its row. A parameter added ahead of the others sends no notice of its own, yet moves every row: the next
// notice of any parameter moves the rows with it, though their count stays, so no row shows another
// parameter.
TEST_F(EchoInfoParamListTest, InsideAnUpdateTheRowsFollowEachParametersNotice)
{
    TEchoMapInfoParamItems* items = Holder.GetEchoMapInfoParameters();
    TEchoMapInfoParamItem* joining = items->InsertNew(1, 31, TParamDigitSType::pdst_NotSegmented, false, nullptr,
        QStringLiteral("Sound velocity"), 0, normalWritable);
    ASSERT_NE(joining, nullptr);
    TEchoMapInfoParamItem* leaving = items->FindItemByParamNumberID(5);
    TEchoMapInfoParamItem* first = items->FindItemByParamNumberID(4);
    ASSERT_EQ(List.ItemCount(), 3);
    const TEchoInfoParamRowsModel& rows = *List.RowsModel();

    items->BeginUpdate();
    leaving->SetUsedOn(false);
    EXPECT_EQ(List.ItemCount(), 2);
    EXPECT_EQ(rows.RowOf(leaving), -1);
    joining->SetUsedOn(true);
    ASSERT_EQ(List.ItemCount(), 3);
    EXPECT_EQ(rows.ItemAt(1), joining);
    EXPECT_EQ(List.CellText(1, 0), QStringLiteral("P31 - Sound velocity"));

    ASSERT_NE(items->InsertNew(0, 90, TParamDigitSType::pdst_NotSegmented, false, nullptr, QStringLiteral("Not used"),
                  0, normalWritable),
        nullptr);
    first->SetValue(13.0);
    ASSERT_EQ(List.ItemCount(), 3);
    EXPECT_EQ(rows.ItemAt(0), first);
    EXPECT_EQ(List.CellText(0, 0), QStringLiteral("P04 - Max. distance"));
    EXPECT_EQ(List.CellText(0, 1), QStringLiteral("13.000"));
    EXPECT_EQ(rows.ItemAt(1), joining);
    ASSERT_NE(rows.ItemAt(2), nullptr);
    EXPECT_EQ(rows.ItemAt(2)->GetItemNumberID(), 70);
    items->EndUpdate();
    EXPECT_EQ(List.ItemCount(), 3);
    EXPECT_EQ(rows.ItemAt(0), first);
}
