// The parameter collection: item creation with its clash rules, placement, lookups, marks, values by
// number, time stamps, copies and observers.

#include "ParamTestSupport.h"
#include "params/TRealParamItems.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using T = TRParamType;
using S = TParamSegmentedType;

// What an Add gives: an item, nothing, or the message it raised.
struct AddOutcome {
    // False together with an empty Raised means that Add returned null without raising, which the
    // table below treats as a result of its own.
    bool Added = false;
    QString Raised;
};

// Turns a raised EListError into a value, so that one loop can compare adding, silent refusal and
// raising. An exception of another type is not caught here and fails the test that called.
AddOutcome TryAdd(TParameterItemsPHV3& aItems, int aID, T aType, int aNumber, S aSegment)
{
    try {
        return { aItems.Add(aID, aType, aNumber, aSegment) != nullptr, QString() };
    } catch (const EListError& error) {
        return { false, error.Message() };
    }
}

// A link that writes down the collection's notifications.
class TItemsRecorder : public TParameterItemsPHV3EventLink {
public:
    // The base gets no collection; the link is registered by hand at the end, once the handlers
    // are in place. The handlers capture this, so a recorder must stay at one address and must not
    // be copied or moved while it is registered.
    explicit TItemsRecorder(TParameterItemsPHV3* aItems)
        : TParameterItemsPHV3EventLink(nullptr)
    {
        SetOnChanged([this](TObject*) { Events << QStringLiteral("Changed"); });
        SetOnItemAdd([this](TObject*, TBaseParamItem*) { Events << QStringLiteral("Add"); });
        SetOnItemDel([this](TObject*, TBaseParamItem*) { Events << QStringLiteral("Del"); });
        SetOnItemChanged([this](TObject*, TBaseParamItem*) { Events << QStringLiteral("ItemChanged"); });
        SetOnItemSelected([this](TObject*, TBaseParamItem*) { Events << QStringLiteral("Selected"); });
        SetOnBeginUpdate([this](TObject*) { Events << QStringLiteral("Begin"); });
        SetOnEndUpdate([this](TObject*) { Events << QStringLiteral("End"); });
        SetOnEnabledStateChanged([this](TObject*) { Events << QStringLiteral("Enabled"); });
        SetOnBeforeDestroy([this](TObject*) { Events << QStringLiteral("Destroy"); });
        aItems->RegisterLink(this);
    }
    // Names in order of arrival. Tests either count one name or compare the whole list, and clear
    // it to leave out the events of their own setup.
    QStringList Events;
};

} // namespace

// Nine rows under three modes give 27 runs, each on a fresh collection, so no run sees what
// another one added.
TEST(ParameterItemsPHV3, ClashesUnderTheThreeDuplicateModes)
{
    // Each row: the items present, then the add and what each mode makes of it.
    struct Present {
        int ID;
        T Type;
        int Number;
        S Segment;
    };
    struct Case {
        const char* Name;
        std::vector<Present> Before;
        int ID;
        T Type;
        int Number;
        S Segment;
        bool Ignore; // added under dupIgnore
        bool Accept; // added under dupAccept
        const char* Error; // raised under dupError; empty: dupError does as dupIgnore
    };
    // digitA and digitB share number 10 under different IDs, so they can stand side by side. whole
    // has the same ID as digitA, so a row may use one or the other, not both: the second would
    // already be refused during setup.
    const Present digitA { 1, T::ptype_Segmented, 10, S::pst_SegmentedA };
    const Present digitB { 2, T::ptype_Segmented, 10, S::pst_SegmentedB };
    const Present whole { 1, T::ptype_Byte, 10, S::pst_NotSegmented };
    // Shared by the three rows whose number and segment clash. The message carries the parameter
    // number 10, not the new item's ID 3.
    const char* const numberClash = "Already exist in this item ID (ParameterNumberID = 10)";
    // Two kinds of refusal show here. A number clash gives way under dupAccept, while a used ID is
    // refused in all three modes. The value -1, as ID or as number, and a segmented type without a
    // segment are refused silently even under dupError, whereas ID -2 raises a message.
    const Case cases[] = {
        { "same ID", { whole }, 1, T::ptype_Float, 2, S::pst_NotSegmented, false, false,
            "Already exist in this item ID (PID = 1)" },
        { "negative ID", {}, -2, T::ptype_Float, 2, S::pst_NotSegmented, false, false,
            "Already exist in this item ID (PID = -2)" },
        { "ID -1", {}, -1, T::ptype_Float, 2, S::pst_NotSegmented, false, false, "" },
        { "number -1", {}, 6, T::ptype_Float, -1, S::pst_NotSegmented, false, false, "" },
        { "other segment of a number", { digitA }, 3, T::ptype_Segmented, 10, S::pst_SegmentedB, true, true, "" },
        { "whole over segments", { digitA, digitB }, 3, T::ptype_Byte, 10, S::pst_NotSegmented, false, true,
            numberClash },
        { "segment over a whole", { whole }, 3, T::ptype_Segmented, 10, S::pst_SegmentedC, false, true, numberClash },
        { "same segment", { digitA }, 3, T::ptype_Segmented, 10, S::pst_SegmentedA, false, true, numberClash },
        { "segmented type, whole segment", {}, 3, T::ptype_Segmented, 10, S::pst_NotSegmented, false, false, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (TDuplicates mode : { TDuplicates::dupIgnore, TDuplicates::dupAccept, TDuplicates::dupError }) {
            TParameterItemsPHV3 items(nullptr);
            for (const Present& p : c.Before)
                ASSERT_NE(items.Add(p.ID, p.Type, p.Number, p.Segment), nullptr);
            // The mode is set after the items of the row are in, so it governs just the add under
            // test and not the setup.
            items.SetDuplicates(mode);
            const AddOutcome outcome = TryAdd(items, c.ID, c.Type, c.Number, c.Segment);
            const QString error = QString::fromLatin1(c.Error);
            // dupError shares the Ignore column because it adds the same items and differs in how
            // it reports a refusal. For "other segment of a number" both add; for "same segment"
            // neither does, but dupError raises.
            const bool expected = mode == TDuplicates::dupAccept ? c.Accept : c.Ignore;
            EXPECT_EQ(outcome.Added, expected) << "mode " << int(mode);
            // dupIgnore and dupAccept must stay without a message even when they refuse.
            EXPECT_EQ(outcome.Raised, mode == TDuplicates::dupError ? error : QString()) << "mode " << int(mode);
            // A refused or raising add must leave nothing behind. "whole over segments" starts
            // with two items: dupAccept ends with three, the other modes with two.
            EXPECT_EQ(items.Count(), int(c.Before.size()) + (outcome.Added ? 1 : 0));
        }
    }
}

// Follows one Add through two notifications. The collection reports the item first, while it has
// no real parameter yet; the real parameter is created and reported after the item's own update
// has ended, when its number and segment are final.
TEST(ParameterItemsPHV3, AnItemIsPlacedOnlyAtItsEndUpdate)
{
    TParameterItemsPHV3 items(nullptr);
    // An optional tells a handler that never ran from one that ran and saw false. A plain bool
    // would let a missing notification pass.
    std::optional<bool> placedWhenAdded;
    // Either sign counts as placed: the item's link to a real parameter, or number 7 being present
    // in the real collection.
    items.OnItemAdd = [&](TObject*, TBaseParamItem* item) {
        placedWhenAdded = item->GetMyRealParamItem() != nullptr || items.GetRealParameterItems()->ItemIsExist(7);
    };
    std::optional<S> segmentWhenPlaced;
    // Runs inside Add, before the test has the returned pointer, so the item is looked up by its
    // ID. If it is not found, pst_NotDefined is stored and the segment check after the Add fails.
    items.GetRealParameterItems()->OnItemAdd = [&](TObject*, TRealParamItem* real) {
        TBaseParamItem* item = items.GetItemByParamID(1);
        segmentWhenPlaced = item ? item->GetParameterSegmentedType() : S::pst_NotDefined;
        // A missing item passes this line; the segment check further down is what catches it.
        EXPECT_FALSE(item && item->UpdateInProgress());
        EXPECT_EQ(real->GetParameterNumberID(), 7);
    };
    TBaseParamItem* item = items.Add(1, T::ptype_Segmented_D_C_BA, 7, S::pst_SegmentedC);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(placedWhenAdded.has_value());
    EXPECT_FALSE(*placedWhenAdded);
    ASSERT_TRUE(segmentWhenPlaced.has_value());
    EXPECT_EQ(*segmentWhenPlaced, S::pst_SegmentedC);
    EXPECT_TRUE(item->GetUsed());
    // The real parameter takes its type from the item that created it, and both ways of reading it
    // must agree.
    EXPECT_EQ(item->GetRealParamTypeValue(), T::ptype_Segmented_D_C_BA);
    EXPECT_EQ(items.GetRealParameterItems()->GetItemByParamNumberID(7)->GetParameterType(), T::ptype_Segmented_D_C_BA);
    EXPECT_EQ(items.GetLastParamID(), 1);
}

TEST(ParameterItemsPHV3, NextFreeParamID)
{
    TParameterItemsPHV3 items(nullptr);
    // An empty collection starts numbering at 0.
    EXPECT_EQ(items.GetNextFreeParamID(), 0);
    for (int id : { 0, 1, 2 })
        items.Add(id, T::ptype_Float, 10 + id, S::pst_NotSegmented);
    EXPECT_EQ(items.GetNextFreeParamID(), 3);
    TParameterItemsPHV3 gaps(nullptr);
    gaps.Add(1, T::ptype_Float, 1, S::pst_NotSegmented);
    gaps.Add(2, T::ptype_Float, 2, S::pst_NotSegmented);
    // ID 0 is added last on purpose. Counting on from the last ID would give 1, which is taken;
    // the right answer, 3, needs the highest ID in use.
    gaps.Add(0, T::ptype_Float, 3, S::pst_NotSegmented);
    // The last ID is that of the latest add, not the highest one: 0 here, although 2 exists.
    EXPECT_EQ(gaps.GetLastParamID(), 0);
    EXPECT_EQ(gaps.GetNextFreeParamID(), 3);
    // The overload without an ID takes the next free one, so this item must get the 3 found above.
    TBaseParamItem* added = gaps.Add(T::ptype_Integer, 4, S::pst_NotSegmented);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetParameterID(), 3);
    TParameterItemsPHV3 last(nullptr);
    // This is the largest 32-bit int, so one more would overflow. The answer is then -1, an ID
    // that Add refuses in each duplicate mode.
    last.Add(2147483647, T::ptype_Float, 1, S::pst_NotSegmented);
    EXPECT_EQ(last.GetNextFreeParamID(), -1);
}

TEST(ParameterItemsPHV3, LookupsByNumberSegmentDigitAndType)
{
    TParameterItemsPHV3 items(nullptr);
    // Number 7 is used by a whole item, by digits and by two items for segment B. Under dupIgnore
    // or dupError the items from whole to twin would be refused as clashes.
    items.SetDuplicates(TDuplicates::dupAccept);
    TBaseParamItem* digitA = items.Add(1, T::ptype_Segmented, 7, S::pst_SegmentedA);
    TBaseParamItem* whole = items.Add(2, T::ptype_Byte, 7, S::pst_NotSegmented);
    TBaseParamItem* digitB = items.Add(3, T::ptype_Segmented, 7, S::pst_SegmentedB);
    TBaseParamItem* twin = items.Add(4, T::ptype_Segmented, 7, S::pst_SegmentedB);
    TBaseParamItem* text = items.Add(5, T::ptype_String, 500, S::pst_NotSegmented);
    ASSERT_TRUE(digitA && whole && digitB && twin && text);
    // The digit must match exactly: digitA has the same number and was added earlier, but it is
    // passed over for the whole item.
    EXPECT_EQ(items.GetItemByParamNumberIDAndParamDigitSType(7, TParamDigitSType::pdst_NotSegmented), whole);
    // Of two items for the same number and digit, the one added first is returned, so twin is not
    // reachable through this lookup.
    EXPECT_EQ(items.GetItemByParamNumberIDAndParamDigitSType(7, TParamDigitSType::pdst_DigitB), digitB);
    EXPECT_EQ(items.GetItemByParamNumberIDAndParamDigitSType(7, TParamDigitSType::pdst_DigitD), nullptr);
    // Without a digit, the first item added under the number is returned, segmented or not.
    EXPECT_EQ(items.GetItemByParamNumberID(7), digitA);
    // The typed lookups, by number here and by ID below, give null when the item exists with
    // another type. A caller therefore gets no wrongly cast pointer but has to check for null.
    EXPECT_EQ(items.GetItemByParamNumberIDStringType(500), text);
    EXPECT_EQ(items.GetItemByParamNumberIDFloatType(500), nullptr);
    EXPECT_EQ(items.GetItemStringType(5), text);
    EXPECT_EQ(items.GetItemByteType(5), nullptr);
    EXPECT_TRUE(items.ItemIsExitByParamNumberIDAndSegmentType(7, S::pst_SegmentedB));
}

TEST(ParameterItemsPHV3, ValuesByNumberGoToFittingTypesOnly)
{
    TParameterItemsPHV3 items(nullptr);
    // The casts rely on the type given to Add deciding the class of the item. A segmented
    // parameter is held in a byte item, like digit below.
    auto* level = static_cast<TFloatParamItem*>(items.Add(1, T::ptype_Float, 3, S::pst_NotSegmented));
    auto* count = static_cast<TIntegerParamItem*>(items.Add(2, T::ptype_Integer, 4, S::pst_NotSegmented));
    auto* digit = static_cast<TByteParamItem*>(items.Add(3, T::ptype_Segmented, 5, S::pst_SegmentedB));
    auto* tag = static_cast<TStringParamItem*>(items.Add(4, T::ptype_String, 500, S::pst_NotSegmented));
    const auto whole = TParamDigitSType::pdst_NotSegmented;
    EXPECT_TRUE(items.SetParamValueByParamNumberID(3, 2.5, whole));
    EXPECT_EQ(level->GetValue(), 2.5);
    // The fraction is cut off towards zero: -7.9 becomes -7, where rounding would give -8.
    EXPECT_TRUE(items.SetParamValueByParamNumberID(4, -7.9, whole));
    EXPECT_EQ(count->GetValue(), -7);
    // A byte item keeps the low eight bits of the whole part: 300.7 becomes 300, and 300 - 256 =
    // 44. There is no clamping to 255 and no refusal.
    EXPECT_TRUE(items.SetParamValueByParamNumberID(5, 300.7, TParamDigitSType::pdst_DigitB));
    EXPECT_EQ(digit->GetValue(), 44);
    // The integer overload wraps in the same way: 258 - 256 = 2. The explicit int32_t picks that
    // overload.
    EXPECT_TRUE(items.SetParamValueByParamNumberID(5, int32_t(258), TParamDigitSType::pdst_DigitB));
    EXPECT_EQ(digit->GetValue(), 2);
    // A number is not turned into text, nor a text into a number. The mismatch is reported by
    // false, as is the unknown number 99 further down.
    EXPECT_FALSE(items.SetParamValueByParamNumberID(500, 1.0, whole));
    EXPECT_FALSE(items.SetParamValueByParamNumberID(3, QStringLiteral("x"), whole));
    EXPECT_TRUE(items.SetParamValueByParamNumberID(500, QStringLiteral("TANK1"), whole));
    EXPECT_EQ(tag->GetValue(), QStringLiteral("TANK1"));
    EXPECT_FALSE(items.SetParamValueByParamNumberID(99, 1.0, whole));
    // The result says that number 3 was found, not what the flag now is; the flag is read on the
    // next line.
    EXPECT_TRUE(items.SetParamValueChangeStateByParamNumberID(3, false));
    EXPECT_FALSE(level->GetValueChanged());
}

// The three items differ in group, security level and use, so that each bulk call has something to
// pass over. The arguments of these calls decide which items take part.
TEST(ParameterItemsPHV3, MarksInOneNotification)
{
    TParameterItemsPHV3 items(nullptr);
    TBaseParamItem* normal = items.Add(1, T::ptype_Float, 1, S::pst_NotSegmented);
    TBaseParamItem* info = items.Add(2, T::ptype_Float, 2, S::pst_NotSegmented);
    TBaseParamItem* unused = items.Add(3, T::ptype_Float, 3, S::pst_NotSegmented);
    normal->SetSecurityLevel(0xC0FF);
    unused->SetSecurityLevel(0xC0FF);
    info->SetParamGroup(TParamItemGroupType::pt_Info);
    info->SetSecurityLevel(0x8055);
    unused->SetUsed(false);
    // Registered after the setup, so the events from adding and configuring the items are not
    // counted.
    TItemsRecorder recorder(&items);
    items.CheckedAll(true);
    // Two items get a mark, yet observers hear one Changed: the call gathers its changes into a
    // single notification.
    EXPECT_EQ(recorder.Events.count(QStringLiteral("Changed")), 1);
    EXPECT_TRUE(normal->GetChecked() && info->GetChecked());
    EXPECT_FALSE(unused->GetChecked());
    // Clears the marks, so that the results after the next call come from that call alone.
    items.UnCheckedAll(false);
    // Here the unused item is marked too. info stays unmarked although its group is listed, so
    // being in a listed group is not enough.
    items.CheckedAll({ TParamItemGroupType::pt_Info, TParamItemGroupType::pt_Normal }, true, false);
    EXPECT_TRUE(normal->GetChecked());
    EXPECT_FALSE(info->GetChecked());
    EXPECT_TRUE(unused->GetChecked());
    EXPECT_TRUE(items.IsAllCheckedItemValid(true));

    // A disabled item is passed over with false as the second argument and marked with true, as
    // the next two calls show.
    normal->SetEnabled(false);
    items.DwnlUplCheckedAll(false, false);
    EXPECT_FALSE(normal->GetUplDwnChecked());
    EXPECT_TRUE(info->GetUplDwnChecked());
    items.DwnlUplCheckedAll(false, true);
    EXPECT_TRUE(normal->GetUplDwnChecked());
    // normal was marked by the call before and comes out unmarked. The call therefore also takes
    // marks away and does not merely add to those already set.
    items.DwnlUplCheckedAllChanged({}, false, true);
    EXPECT_FALSE(normal->GetUplDwnChecked());

    recorder.Events.clear();
    items.SelectAll(true);
    // Selection is reported per item, unlike the single Changed above: normal and info give two
    // events, and unused gives none.
    EXPECT_EQ(recorder.Events.count(QStringLiteral("Selected")), 2);
    EXPECT_TRUE(items.IsAllSelectedItemValid(true));
    items.DeSelectAll(false);
    // With nothing selected the answer is false, not a vacuous true. The same holds for the
    // checked items at the end of the test.
    EXPECT_FALSE(items.IsAllSelectedItemValid(false));
    items.UnCheckedAll(false);
    EXPECT_FALSE(items.IsAllCheckedItemValid(false));
}

// Moves a clock by hand through a value change, a caption change and a change of an excluded item,
// and checks which of these each mode lets into the two time stamps.
TEST(ParameterItemsPHV3, TimeStampModesChooseTheItemsAndTheTime)
{
    TManualClock clock(45000.0);
    SetClock(&clock);
    struct Case {
        TTimeStampModeType Mode;
        bool ReadOnlyCounts;
        bool ExcludedCounts;
        // True where the last-changed stamp follows the time of the value and leaves out a later
        // change such as a new caption.
        bool ValueTime;
    };
    using M = TTimeStampModeType;
    // The last three modes pick the same items as the first three and differ from them in
    // ValueTime alone.
    const Case cases[] = {
        { M::tsmt_All, true, true, false },
        { M::tsmt_ExceptReadOnly, false, true, false },
        { M::tsmt_ExceptManual, true, false, false },
        { M::tsmt_AllValue, true, true, true },
        { M::tsmt_ExceptReadOnlyValue, false, true, true },
        { M::tsmt_ExceptManualValue, true, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.Mode));
        // Every case starts again at 45000, since the previous one left the clock at 45003.
        clock.Set(45000.0);
        TParameterItemsPHV3 items(nullptr);
        items.SetLastChangedTimeMode(c.Mode);
        auto* readOnly = static_cast<TFloatParamItem*>(items.Add(1, T::ptype_Float, 1, S::pst_NotSegmented));
        auto* excluded = static_cast<TFloatParamItem*>(items.Add(2, T::ptype_Float, 2, S::pst_NotSegmented));
        // The items are set apart by what the modes look at: the security level 0x8055 of the
        // first and the exclusion flag of the second.
        readOnly->SetSecurityLevel(0x8055);
        excluded->SetLastChangedExcludedOn(true);
        excluded->SetSecurityLevel(0xC0FF);
        // Taken after the setup, because adding and configuring items may itself set the stamps.
        // An item that does not count must leave exactly these values.
        const double changedBefore = items.GetLastChanged();
        const double valuesBefore = items.GetLastValuesChanged();

        clock.Set(45001.0);
        readOnly->SetValue(1);
        clock.Set(45002.0);
        readOnly->SetCaption(QStringLiteral("only a change"));
        // For example, tsmt_All gives 45002, the caption's time; tsmt_AllValue gives 45001, the
        // value's time; tsmt_ExceptReadOnly keeps the earlier stamp.
        EXPECT_EQ(items.GetLastChanged(), !c.ReadOnlyCounts ? changedBefore : c.ValueTime ? 45001.0 : 45002.0);
        // The values stamp ignores the caption change in all modes, so 45002 is not a possible
        // result here.
        const double valuesAfterReadOnly = c.ReadOnlyCounts ? 45001.0 : valuesBefore;
        EXPECT_EQ(items.GetLastValuesChanged(), valuesAfterReadOnly);

        clock.Set(45003.0);
        excluded->SetValue(1);
        // Under tsmt_ExceptManual the excluded item does not count and the stamp stays at 45001;
        // under tsmt_ExceptReadOnly it moves from its starting value to 45003.
        EXPECT_EQ(items.GetLastValuesChanged(), c.ExcludedCounts ? 45003.0 : valuesAfterReadOnly);
    }
    // The clock is a local object, so the global pointer to it has to be reset before the test
    // returns. The loop uses EXPECT and no ASSERT, so a failure cannot leave early and skip this
    // line.
    SetClock(nullptr);
}

TEST(ParameterItemsPHV3, AssignCopiesItemsParametersAndTheSourcesModifiedFlag)
{
    TParameterItemsPHV3 source(nullptr);
    auto* mode = static_cast<TByteParamItem*>(source.Add(2, T::ptype_Byte, 0, S::pst_NotSegmented));
    auto* units = static_cast<TByteParamItem*>(source.Add(1, T::ptype_Segmented, 1, S::pst_SegmentedA));
    source.Add(3, T::ptype_Segmented, 1, S::pst_SegmentedC);
    // Item 1's value-name list follows item 2, which comes later in the copy's order.
    TParamItemValueNameListTablesDependenceSettings* names
        = units->GetDependenceSettings()->GetValueNameTableDependenceSettings();
    names->SetDependenceParamItemID(2);
    names->SetDependenceOn(true);
    source.ReBuildAllItemsDepencenceSettings();
    // Caption and status are set on the real parameter and not on an item, so copying the items
    // alone would lose them.
    source.GetRealParameterItems()->GetItemByParamNumberID(1)->SetCaptionName(QStringLiteral("Source"));
    source.GetRealParameterItems()->GetItemByParamNumberID(1)->SetStatusIndex(4);
    mode->SetValue(3);
    // Cleared after the edits. The copy must end up unmodified as well, although assigning changes
    // its contents.
    source.SetModified(false);

    TParameterItemsPHV3 copy(nullptr);
    // An item the source lacks: it must be gone afterwards, because Assign replaces the contents
    // and does not merge them.
    copy.Add(9, T::ptype_Float, 9, S::pst_NotSegmented);
    copy.Assign(&source);
    EXPECT_FALSE(copy.GetModified());
    ASSERT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.GetItemByParamID(9), nullptr);
    // Three items make two real parameters: number 0 has one item, and number 1 is shared by
    // segments A and C, hence its segmented size of 2.
    EXPECT_EQ(copy.GetParameterItemsCount(), 2);
    TRealParamItem* p1 = copy.GetRealParameterItems()->GetItemByParamNumberID(1);
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(p1->GetCaptionName(), QStringLiteral("Source"));
    EXPECT_EQ(p1->GetStatusIndex(), 4);
    EXPECT_EQ(p1->GetParameterType(), T::ptype_Segmented);
    EXPECT_EQ(p1->GetSegmentedSize(), 2);
    EXPECT_EQ(copy.GetItemByteType(2)->GetValue(), 3);
    TBaseParamItem* copiedUnits = copy.GetItemByParamID(1);
    // The dependence must lead to the copy's own item 2. A pointer taken over from the source
    // would tie the copy to another collection's lifetime.
    EXPECT_EQ(copiedUnits->GetDependenceSettings()->GetValueNameTableDependenceSettings()->GetDependenceParamItem(),
        copy.GetItemByParamID(2));
}

TEST(ParameterItemsPHV3, NewUpdatedAndDeletedParameters)
{
    TParameterItemsPHV3 items(nullptr);
    TRealParamItem* p12 = items.AddNewParameters(
        12, T::ptype_Segmented, { TParamDigitType::pDigT_SegmentA, TParamDigitType::pDigT_SegmentC });
    ASSERT_NE(p12, nullptr);
    EXPECT_EQ(p12->GetSegmentedSize(), 2);
    // A segmented parameter needs at least one digit; without any, nothing is created. A float
    // parameter takes the same empty set and becomes one whole item.
    EXPECT_EQ(items.AddNewParameters(13, T::ptype_Segmented, {}), nullptr);
    EXPECT_NE(items.AddNewParameters(14, T::ptype_Float, {}), nullptr);
    EXPECT_EQ(items.AddNewParameters(-1, T::ptype_Float, {}), nullptr);

    // Going from A, C to B, C, D removes A and adds B and D. p12 is still used afterwards: the
    // parameter is changed in place and not created again.
    EXPECT_TRUE(items.UpdateParameters(
        12, { TParamDigitType::pDigT_SegmentB, TParamDigitType::pDigT_SegmentC, TParamDigitType::pDigT_SegmentD }));
    EXPECT_EQ(p12->GetParameter_A_Segment(), nullptr);
    EXPECT_NE(p12->GetParameter_B_Segment(), nullptr);
    EXPECT_NE(p12->GetParameter_D_Segment(), nullptr);
    // Three digits of number 12 and the one item of number 14.
    EXPECT_EQ(items.Count(), 4);
    EXPECT_FALSE(p12->UpdateInProgress());
    // Number 14 is not segmented, so it cannot be given digits.
    EXPECT_FALSE(items.UpdateParameters(14, { TParamDigitType::pDigT_SegmentA }));

    // Takes the parameter out together with its three items, which leaves the one of number 14.
    // p12 is not used from here on; a second delete finds nothing and returns false.
    EXPECT_TRUE(items.DelParameters(12, true));
    EXPECT_FALSE(items.GetRealParameterItems()->ItemIsExist(12));
    EXPECT_EQ(items.Count(), 1);
    EXPECT_FALSE(items.DelParameters(12, false));
}

TEST(ParameterItemsPHV3, CopyValuesOnlyKeepsTextsAsTexts)
{
    TParameterItemsPHV3 source(nullptr);
    TParameterItemsPHV3 target(nullptr);
    // Both collections get the same layout, since values alone are copied and the target must
    // already have the items.
    for (TParameterItemsPHV3* items : { &source, &target }) {
        items->Add(1, T::ptype_Float, 3, S::pst_NotSegmented);
        items->Add(2, T::ptype_String, 500, S::pst_NotSegmented);
        items->Add(3, T::ptype_Segmented, 0, S::pst_SegmentedA);
        items->Add(4, T::ptype_Segmented, 0, S::pst_SegmentedB);
    }
    source.GetRealParameterItems()->SetParameterValue(3, 1.25);
    // This text does not read as a number, so a copy that went through a numeric value would lose
    // it.
    source.GetRealParameterItems()->SetParameterValue(500, QStringLiteral("LEVEL-7"));
    // 42 has two digits spread over segments A and B, so the target gives 42 back only if both
    // items were copied.
    source.GetRealParameterItems()->SetParameterValue(0, 42.0);
    // Zero goes with a complete copy here, so the result must not be read as the number of values
    // copied.
    EXPECT_EQ(target.CopyValuesOnly(&source), 0);
    EXPECT_EQ(target.GetRealParameterItems()->GetItemByParamNumberID(3)->GetValue(), 1.25);
    EXPECT_EQ(target.GetRealParameterItems()->GetItemByParamNumberID(500)->GetValueInStr(), QStringLiteral("LEVEL-7"));
    EXPECT_EQ(target.GetRealParameterItems()->GetItemByParamNumberID(0)->GetValue(), 42);
}

TEST(ParameterItemsPHV3, LinksHearAddsDeletesAndTheEndFirst)
{
    // Held by pointer so that the collection can be destroyed while the recorder is still alive to
    // hear it.
    auto items = std::make_unique<TParameterItemsPHV3>(nullptr);
    TItemsRecorder recorder(items.get());
    items->SetEnabled(false);
    // Setting the same state again is no change and must not be reported, hence one Enabled event
    // for two calls.
    items->SetEnabled(false);
    items->Add(1, T::ptype_Float, 3, S::pst_NotSegmented);
    EXPECT_EQ(recorder.Events.count(QStringLiteral("Enabled")), 1);
    EXPECT_EQ(recorder.Events.count(QStringLiteral("Add")), 1);
    // Reset so that the flag checked below can come from the delete alone.
    items->SetModified(false);
    items->Delete(0);
    EXPECT_TRUE(items->GetModified());
    EXPECT_EQ(recorder.Events.count(QStringLiteral("Del")), 1);
    recorder.Events.clear();
    // Gives the collection an item to destroy. The list expected at the end holds no Del for it:
    // links hear of the end once, not of each item going.
    items->Add(2, T::ptype_Float, 4, S::pst_NotSegmented);
    recorder.Events.clear();
    items.reset();
    EXPECT_EQ(recorder.Events, QStringList { QStringLiteral("Destroy") });
}

TEST(ParameterItemsPHV3, AFreedConverterLeavesEveryItem)
{
    TParameterItemsPHV3 items(nullptr);
    TBaseParamItem* item = items.Add(1, T::ptype_Float, 3, S::pst_NotSegmented);
    // The collection does not own the converter, which the test deletes itself. Items present
    // before it was set and items added later both receive it.
    auto* converter = new THARTValueConverter(nullptr);
    items.SetValueConverterComp(converter);
    TBaseParamItem* later = items.Add(2, T::ptype_Float, 4, S::pst_NotSegmented);
    EXPECT_EQ(item->GetValueConverterComp(), converter);
    EXPECT_EQ(later->GetValueConverterComp(), converter);
    // Deleting it must clear the pointer in the collection and in both items; one left behind
    // would dangle.
    delete converter;
    EXPECT_EQ(items.GetValueConverterComp(), nullptr);
    EXPECT_EQ(item->GetValueConverterComp(), nullptr);
    EXPECT_EQ(later->GetValueConverterComp(), nullptr);
}

TEST(ParameterItemsPHV3, VersionAndValidityChecks)
{
    TParameterItemsPHV3 items(nullptr);
    // An empty collection does not count as valid.
    EXPECT_FALSE(items.GetValid());
    auto* level = static_cast<TFloatParamItem*>(items.Add(1, T::ptype_Float, 3, S::pst_NotSegmented));
    level->SetSecurityLevel(0xC0FF);
    EXPECT_TRUE(items.GetValid());
    level->GetMaxMinValueLimit1()->SetMaxValue(10.0);
    // The limit counts once its check is switched on; 11 is then above the maximum of 10.
    level->GetMaxMinValueLimit1()->SetMaxValueCheckOn(true);
    level->SetValue(11);
    EXPECT_FALSE(items.GetValid());
    EXPECT_TRUE(items.IsAnyParamInvalid(false));
    EXPECT_TRUE(items.IsAnyParamValueChanged(false));
    // Takes the current 11 as the saved value and clears the changed state. It does so although 11
    // breaks the limit.
    items.SetAllParamValueOkSaved(false);
    EXPECT_FALSE(items.IsAnyParamValueChanged(false));
    level->SetValue(5);
    // Brings back the 11 saved above in place of the 5, so saved values return without being held
    // to the limit.
    items.SetAllParamValueToSavedValue(true, false);
    EXPECT_EQ(level->GetValue(), 11);
}
