// Device parameters in a parameter collection: how items find their device parameter, the combined states
// and marks over the digit items, and the transfer states.

#include "ParamTestSupport.h"
#include "params/TRealParamItems.h"

#include <gtest/gtest.h>

namespace {

using T = TRParamType;
using S = TParamSegmentedType;

// Builds items through the collection, which creates or finds their device parameters on the way.
// Real() is the parameter list of that same collection, so a change to an item can be observed
// there.
struct RealFixture {
    RealFixture() { Items = std::make_unique<TParameterItemsPHV3>(nullptr); }
    TRealParamItems* Real() const { return Items->GetRealParameterItems(); }
    TBaseParamItem* Add(int id, T type, int number, S segment) { return Items->Add(id, type, number, segment); }
    std::unique_ptr<TParameterItemsPHV3> Items;
};

} // namespace

TEST(RealParamItems, ItemsFoundTheirDeviceParameterByTypeAndSegment)
{
    RealFixture f;
    TBaseParamItem* level = f.Add(1, T::ptype_Float, 3, S::pst_NotSegmented);
    TBaseParamItem* digitA = f.Add(2, T::ptype_Segmented_DC_BA, 1, S::pst_SegmentedA);
    TBaseParamItem* digitC = f.Add(3, T::ptype_Segmented_DC_BA, 1, S::pst_SegmentedC);
    TBaseParamItem* tag = f.Add(4, T::ptype_String, 500, S::pst_NotSegmented);
    // Four items make three parameters, because the A and C segments share number 1.
    ASSERT_EQ(f.Real()->Count(), 3);
    TRealParamItem* p3 = f.Real()->GetItemByParamNumberID(3);
    TRealParamItem* p1 = f.Real()->GetItemByParamNumberID(1);
    ASSERT_TRUE(p3 && p1);
    EXPECT_EQ(p3->GetParameterType(), T::ptype_Float);
    EXPECT_EQ(p3->GetParameter(), level);
    EXPECT_EQ(level->GetMyRealParamItem(), p3);
    EXPECT_EQ(p1->GetParameterType(), T::ptype_Segmented_DC_BA);
    // A segmented parameter has no single item behind it. Its items are reached through the
    // segment slots, and GetSegmentedSize counts the filled ones.
    EXPECT_EQ(p1->GetParameter(), nullptr);
    EXPECT_EQ(p1->GetParameter_A_Segment(), digitA);
    EXPECT_EQ(p1->GetParameter_C_Segment(), digitC);
    EXPECT_EQ(p1->GetSegmentedSize(), 2);
    EXPECT_EQ(f.Real()->GetItemByParamNumberID(500)->GetParameter(), tag);
    // The segments are named from D down to A with an underscore for each empty one, so A and C
    // give _C_A after the type. The number is padded to two digits.
    EXPECT_EQ(p1->GetDisplayName(), QStringLiteral("P01_SEGMENTED__C_A"));
    EXPECT_EQ(p3->GetDisplayName(), QStringLiteral("P03"));
}

TEST(RealParamItems, AByteSegmentFoundsTheTypeItsItemNames)
{
    // Placed directly, as the collection would for a changed item.
    TParamFixture f;
    TByteParamItem* digit = f.Byte(1);
    digit->SetParameterNumberID(7);
    digit->SetRealParamTypeValue(T::ptype_Segmented);
    digit->SetParameterSegmentedType(S::pst_SegmentedB);
    // No explicit add was needed: setting the number, type and segment on the item was enough to
    // create parameter 7 and place the item in it.
    TRealParamItem* p7 = f.Items->GetRealParameterItems()->GetItemByParamNumberID(7);
    ASSERT_NE(p7, nullptr);
    EXPECT_EQ(p7->GetParameterType(), T::ptype_Segmented);
    EXPECT_EQ(p7->GetParameter_B_Segment(), digit);

    // A second byte item for segment B of the same number does not fit.
    TByteParamItem* other = f.Byte(2);
    other->SetParameterNumberID(7);
    other->SetParameterSegmentedType(S::pst_SegmentedB);
    // The refusal keeps the first item in the slot and leaves the second without a parameter, so
    // no item believes it belongs to a parameter that does not know it.
    EXPECT_FALSE(f.Items->GetRealParameterItems()->AddParamFromSubItem(other));
    EXPECT_EQ(p7->GetParameter_B_Segment(), digit);
    EXPECT_EQ(other->GetMyRealParamItem(), nullptr);

    // A whole byte item is placed in an empty byte parameter as its Parameter.
    TRealParamItem* p9 = f.Items->GetRealParameterItems()->Add(9, T::ptype_Byte);
    TByteParamItem* whole = f.Byte(3);
    whole->SetParameterNumberID(9);
    whole->SetParameterSegmentedType(S::pst_NotSegmented);
    EXPECT_EQ(p9->GetParameter(), whole);
    // A float item does not fit a byte parameter.
    TFloatParamItem* number = f.Float(4);
    number->SetParameterNumberID(9);
    number->SetParameterSegmentedType(S::pst_NotSegmented);
    EXPECT_EQ(p9->GetParameter(), whole);
    EXPECT_FALSE(f.Items->GetRealParameterItems()->AddParamFromSubItem(number));
}

TEST(RealParamItems, LeavingItemsEmptyTheirSlotAndOptionallyTheParameter)
{
    RealFixture f;
    f.Add(1, T::ptype_Segmented, 12, S::pst_SegmentedA);
    f.Add(2, T::ptype_Segmented, 12, S::pst_SegmentedB);
    TRealParamItem* p12 = f.Real()->GetItemByParamNumberID(12);
    f.Items->Delete(0);
    EXPECT_EQ(p12->GetParameter_A_Segment(), nullptr);
    EXPECT_EQ(p12->GetSegmentedSize(), 1);
    // The second item moved to index 0 when the first was deleted.
    f.Items->Delete(0);
    // Without automatic deletion the parameter outlives its last item and merely counts as empty.
    EXPECT_TRUE(f.Real()->ItemIsEmpty(12));

    // From here on a parameter goes away together with its last item.
    f.Real()->SetAutoDelEmptyItem(true);
    f.Add(3, T::ptype_Integer, 20, S::pst_NotSegmented);
    ASSERT_TRUE(f.Real()->ItemIsExist(20));
    f.Items->Delete(0);
    EXPECT_FALSE(f.Real()->ItemIsExist(20));
}

TEST(RealParamItems, DeletingADeviceParameterLeavesItsItems)
{
    RealFixture f;
    TBaseParamItem* item = f.Add(1, T::ptype_Float, 3, S::pst_NotSegmented);
    ASSERT_TRUE(f.Real()->DeleteItem(3));
    // The item survives and its link is cleared, so it does not point at the deleted parameter.
    EXPECT_EQ(item->GetMyRealParamItem(), nullptr);
    EXPECT_EQ(f.Items->Count(), 1);
    // The number is no longer found, and that is reported as false rather than as an error.
    EXPECT_FALSE(f.Real()->DeleteItem(3));
}

TEST(RealParamItems, CombinedStatesOverTheFilledSlots)
{
    RealFixture f;
    TBaseParamItem* a = f.Add(1, T::ptype_Segmented, 5, S::pst_SegmentedA);
    TBaseParamItem* c = f.Add(2, T::ptype_Segmented, 5, S::pst_SegmentedC);
    TRealParamItem* p = f.Real()->GetItemByParamNumberID(5);
    // Segment A may be read and written, segment C only read. Reading is allowed because both
    // items allow it, and writing fails because of C alone.
    a->SetSecurityLevel(0xC0FF);
    c->SetSecurityLevel(0x80F0);
    EXPECT_TRUE(p->GetUsed());
    EXPECT_TRUE(p->IsReadAccess());
    EXPECT_FALSE(p->IsWriteAccess());
    EXPECT_TRUE(p->IsVisibleMe(0xC0C0));
    // The low byte of the mask must meet every item: 0x80F0 and 0xC003 share no low bits, so
    // segment C hides the parameter, although 0xC0FF would match.
    EXPECT_FALSE(p->IsVisibleMe(0xC003));
    EXPECT_FALSE(p->IsWriteableMe(0xC0C0));
    // The read-only item is in the later slot here. With the levels swapped below the answer turns
    // round, so this is not the same question as whether all items can be written.
    EXPECT_TRUE(p->GetReadOnly());
    // A read-only item before a writable one does not make the parameter read-only.
    a->SetSecurityLevel(0x80F0);
    c->SetSecurityLevel(0xC0FF);
    EXPECT_FALSE(p->GetReadOnly());

    EXPECT_FALSE(p->GetValueChanged());
    // One changed item is enough to mark the parameter as changed, and the insecure mark below
    // works the same way.
    c->SetValueAsDouble(3);
    EXPECT_TRUE(p->GetValueChanged());
    c->SetValueInsecure(true);
    EXPECT_TRUE(p->GetValueInsecure());
    // Used is the opposite case: a single unused item makes the whole parameter unused.
    a->SetUsed(false);
    EXPECT_FALSE(p->GetUsed());

    // Without items the combined states are false, not true by default, so an empty parameter
    // never looks usable.
    TRealParamItem empty;
    empty.Create(nullptr, 4, T::ptype_Segmented);
    EXPECT_FALSE(empty.GetUsed());
    EXPECT_FALSE(empty.IsReadAccess());
    EXPECT_TRUE(empty.IsAssignedEmpty());
}

TEST(RealParamItems, MarksGoToEveryFilledItemInOneChange)
{
    RealFixture f;
    TBaseParamItem* a = f.Add(1, T::ptype_Segmented, 5, S::pst_SegmentedA);
    TBaseParamItem* b = f.Add(2, T::ptype_Segmented, 5, S::pst_SegmentedB);
    TRealParamItem* p = f.Real()->GetItemByParamNumberID(5);
    int changes = 0;
    // Counts only the notices that name this parameter, since the comparison adds 1 or 0.
    f.Real()->OnItemChanged = [&](TObject*, TRealParamItem* item) { changes += item == p; };
    p->SetUplDwnChecked(true);
    EXPECT_TRUE(a->GetUplDwnChecked() && b->GetUplDwnChecked());
    // Two items changed, yet the parameter reported it once.
    EXPECT_EQ(changes, 1);
    // Writing the same mark again changes nothing and must stay silent.
    p->SetUplDwnChecked(true);
    EXPECT_EQ(changes, 1);
    // Marking one item is enough for the parameter to read as checked.
    b->SetChecked(true);
    EXPECT_TRUE(p->GetChecked());
    p->SetAttribute(7);
    EXPECT_EQ(a->GetAttribute(), 7);
    EXPECT_EQ(b->GetAttribute(), 7);
    p->SetParamGroup(TParamItemGroupType::pt_Calibrate);
    EXPECT_EQ(b->GetParamGroup(), TParamItemGroupType::pt_Calibrate);
    EXPECT_EQ(p->GetParamGroup(), TParamItemGroupType::pt_Calibrate);
}

TEST(RealParamItems, UnitsComeFromSlotAExceptForTheDigitTypes)
{
    RealFixture f;
    TBaseParamItem* level = f.Add(1, T::ptype_Float, 3, S::pst_NotSegmented);
    TBaseParamItem* digit = f.Add(2, T::ptype_Segmented, 5, S::pst_SegmentedA);
    TBaseParamItem* lowDigits = f.Add(3, T::ptype_Segmented_D_C_BA, 97, S::pst_SegmentedA);
    level->SetValueUnit(QStringLiteral("m"));
    level->SetValueUnitCode(45);
    digit->SetValueUnit(QStringLiteral("x"));
    digit->SetValueUnitCode(45);
    lowDigits->SetValueUnitCode(45);
    TRealParamItem* p3 = f.Real()->GetItemByParamNumberID(3);
    TRealParamItem* p5 = f.Real()->GetItemByParamNumberID(5);
    TRealParamItem* p97 = f.Real()->GetItemByParamNumberID(97);
    EXPECT_EQ(p3->GetValueUnit(), QStringLiteral("m"));
    EXPECT_EQ(p3->GetValueUnitCode(), 45);
    // A single digit carries no unit of its own, so the text and code stored on its item are not
    // passed on. The D_C_BA parameter does report the code from its slot A.
    EXPECT_EQ(p5->GetValueUnit(), QString());
    EXPECT_EQ(p5->GetValueUnitCode(), 0);
    EXPECT_EQ(p97->GetValueUnitCode(), 45);
    p3->SetValueUnitCode(44);
    EXPECT_EQ(level->GetValueUnitCode(), 44);
    // Writing follows the same rule as reading: the call has no effect and the item keeps 45.
    p5->SetValueUnitCode(44);
    EXPECT_EQ(digit->GetValueUnitCode(), 45);
    p3->SetValueUnit(QStringLiteral("ft"));
    EXPECT_EQ(level->GetValueUnit(), QStringLiteral("ft"));
}

TEST(RealParamItems, ForcedValuesPassTheLimitsAndKeepTheRefusal)
{
    RealFixture f;
    auto* level = static_cast<TFloatParamItem*>(f.Add(1, T::ptype_Float, 3, S::pst_NotSegmented));
    level->GetMaxMinValueLimit1()->SetMaxValue(10.0);
    level->GetMaxMinValueLimit1()->SetMaxValueCheckOn(true);
    level->SetDisabledWrongValueAssigment(true);
    TRealParamItem* p = f.Real()->GetItemByParamNumberID(3);
    // 20 is above the maximum of 10 and wrong values are refused, so the item stays at 0.
    p->SetValue(20);
    EXPECT_EQ(level->GetValue(), 0);
    p->SetForcedValue(20.0);
    EXPECT_EQ(level->GetValue(), 20);
    // Forcing gets the value past the limit but does not make it valid, and the item's refusal is
    // on again afterwards. Code that forces a value therefore still has to look at GetValueValid.
    EXPECT_FALSE(p->GetValueValid());
    EXPECT_TRUE(level->GetDisabledWrongValueAssigment());
    p->SetForcedValue(QStringLiteral("30"));
    EXPECT_EQ(level->GetValue(), 30);
}

TEST(RealParamItems, ValueWritesNotifyOnceAndNotAtAllWhenEqual)
{
    RealFixture f;
    f.Add(1, T::ptype_Segmented, 5, S::pst_SegmentedA);
    f.Add(2, T::ptype_Segmented, 5, S::pst_SegmentedB);
    TRealParamItem* p = f.Real()->GetItemByParamNumberID(5);
    int changes = 0;
    f.Real()->OnChanged = [&](TObject*) { ++changes; };
    p->SetValue(42);
    // 42 changes both digits, 2 in segment A and 4 in segment B, but the list reports one change.
    EXPECT_EQ(changes, 1);
    p->SetValue(42);
    // "42" is not the parameter's text ("__42"), but it is its value: nothing changes.
    p->SetValueInStr(QStringLiteral("42"));
    EXPECT_EQ(changes, 1);
}

TEST(RealParamItems, AnItemLeftOutOfABracketIsStillClosed)
{
    RealFixture f;
    TBaseParamItem* a = f.Add(1, T::ptype_Segmented, 5, S::pst_SegmentedA);
    TRealParamItem* p = f.Real()->GetItemByParamNumberID(5);
    p->BeginUpdate();
    // Opening the bracket on the parameter opens it on its items too.
    ASSERT_TRUE(a->UpdateInProgress());
    // The item leaves between the two calls, so EndUpdate no longer finds it in a slot. It must be
    // closed all the same, or it would remain in its update with nothing left to end it.
    p->RemoveSubitemFromSegment(TParamDigitType::pDigT_SegmentA);
    p->EndUpdate();
    EXPECT_FALSE(a->UpdateInProgress());
}

TEST(RealParamItems, TransferMarksAndStates)
{
    RealFixture f;
    // Makes parameters 10 to 13, one for each item.
    for (int n = 0; n < 4; ++n)
        f.Add(n, T::ptype_Integer, 10 + n, S::pst_NotSegmented);
    TRealParamItems* real = f.Real();
    // With nothing marked the count is -1 and not 0, so a caller must not use it as a plain number
    // of items.
    EXPECT_EQ(real->GetDwnlUplSCount(), -1);
    EXPECT_TRUE(real->DwnlUplCheckedParamNumberID(10, true));
    EXPECT_TRUE(real->DwnlUplCheckedParamNumberID(12, true));
    EXPECT_FALSE(real->DwnlUplCheckedParamNumberID(99, true));
    EXPECT_EQ(real->GetDwnlUplSCount(), 2);
    // True limits this to the marked parameters, so 10 and 12 get the success state and 11 and 13
    // do not.
    real->SetAllItemDwnlUplStatusState(TRealParamUploadDownloadState::rpUDS_UplDwnOkSuccess, true);
    // Parameter 13 is not marked, which lets the counts below tell all parameters from marked
    // ones.
    real->GetItemByParamNumberID(13)->SetUploadDownloadState(TRealParamUploadDownloadState::rpUDS_ErrorWriteProtected);
    const TRealParamUploadDownloadStates success { TRealParamUploadDownloadState::rpUDS_UplDwnOkSuccess };
    EXPECT_EQ(real->CountDwnlUplStatusStateItems(success, false), 2);
    // The two sets are joined, so the count is the 2 successes plus the 1 error.
    EXPECT_EQ(real->CountDwnlUplStatusStateItems(
                  success + TRealParamUploadDownloadStates { TRealParamUploadDownloadState::rpUDS_ErrorWriteProtected },
                  false),
        3);
    // Counting only marked parameters leaves out 13, the one with this state.
    EXPECT_EQ(
        real->CountDwnlUplStatusStateItems({ TRealParamUploadDownloadState::rpUDS_ErrorWriteProtected }, true), 0);
    // False reaches all four parameters, marked or not.
    real->ClearAllItemDwnlUplStatusState(false);
    EXPECT_EQ(real->CountDwnlUplStatusStateItems({ TRealParamUploadDownloadState::rpUDS_NotDef }, false), 4);
    // The parameter holds integers, so the fraction is cut off and 33.9 becomes 33, not 34.
    EXPECT_TRUE(real->SetParameterValue(11, 33.9));
    EXPECT_EQ(real->GetItemByParamNumberID(11)->GetValue(), 33);
    EXPECT_FALSE(real->SetParameterValue(99, 1.0));
}
