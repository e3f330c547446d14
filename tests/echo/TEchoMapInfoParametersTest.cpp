// The echo-map information parameters: the default list, own and bound values, binding that follows the
// holder, security words, bulk marks and counts, notifications and the user access level.

#include "echo/TEchoMapInfoParameters.h"
#include "EchoTestSupport.h"
#include "params/TParameterHolderV3.h"
#include "params/TParameterItemsPHV3.h"

#include <cmath>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

namespace {

using D = TParamDigitSType;

// Records the events of an item's link.
class TItemRecorder : public TEchomapInfoParamItemEventLink {
public:
    // The handlers capture this, so a recorder has to stay where it was built. They are set before
    // RegisterLink, which comes last so that no event reaches a link that is only half set up. The
    // tests take it off the item again with UnRegisterLink.
    explicit TItemRecorder(TEchoMapInfoParamItem* aItem)
        : TEchomapInfoParamItemEventLink(nullptr)
    {
        SetOnChanged([this](TObject*) { Events << QStringLiteral("changed"); });
        SetOnValueChanged([this](TObject*) { Events << QStringLiteral("value"); });
        SetOnValidChanged([this](TObject*) { Events << QStringLiteral("valid"); });
        SetOnBeginUpdate([this](TObject*) { Events << QStringLiteral("begin"); });
        SetOnEndUpdate([this](TObject*) { Events << QStringLiteral("end"); });
        aItem->RegisterLink(this);
    }
    // Events are kept in order of arrival and nothing clears them but the test, so a count covers
    // everything since construction or the last clear().
    QStringList Events;
};

// Records the events of a list's link, into a log shared with the list's own events.
class TListRecorder : public TEchoMapInfoParamItemsEventLink {
public:
    // The handlers keep the bare pointer to the log, not the recorder. The log therefore has to
    // live longer than every list that can still raise these events; the tests declare it before
    // the component for that reason.
    TListRecorder(TEchoMapInfoParamItems* aList, QStringList* aLog)
        : TEchoMapInfoParamItemsEventLink(nullptr)
    {
        SetOnChanged([aLog](TObject*) { *aLog << QStringLiteral("link changed"); });
        // The number is read when the event arrives, not when the log is checked. An item
        // announced before its fields are filled is therefore logged with the number it has at
        // that moment.
        SetOnItemChanged([aLog](TObject*, TEchoMapInfoParamItem* item) {
            *aLog << QStringLiteral("link item %1").arg(item->GetItemNumberID());
        });
        SetOnItemAdd([aLog](TObject*, TEchoMapInfoParamItem*) { *aLog << QStringLiteral("link add"); });
        SetOnItemDel([aLog](TObject*, TEchoMapInfoParamItem* item) {
            *aLog << QStringLiteral("link del %1").arg(item->GetItemNumberID());
        });
        SetOnItemSelected([aLog](TObject*, TEchoMapInfoParamItem*) { *aLog << QStringLiteral("link selected"); });
        SetOnUserSecurityLevelChanged([aLog](TObject*) { *aLog << QStringLiteral("link user"); });
        aList->RegisterLink(this);
    }
};

// A holder with float parameters 4 and 5 and a byte parameter 70, all not segmented.
std::unique_ptr<TParameterHolderV3> MakeHolder()
{
    // The numbers match default items of the component, so SetParameterHolder finds partners for
    // 4, 5 and 70. Number 6 is left out on purpose: the tests need one default item that stays
    // unbound until the parameter is added.
    auto holder = std::make_unique<TParameterHolderV3>(nullptr);
    TParameterItemsPHV3* items = holder->GetParameters();
    for (int32_t number : { 4, 5 }) {
        TBaseParamItem* item = items->Add(TRParamType::ptype_Float, number, TParamSegmentedType::pst_NotSegmented);
        item->SetCaption(QStringLiteral("Param %1").arg(number));
        // This differs from the 0xC0FF that the component's items start with, so a test can tell
        // from the word alone whether an item answers with its own value or the parameter's.
        item->SetSecurityLevel(0xC003);
    }
    items->Add(TRParamType::ptype_Byte, 70, TParamSegmentedType::pst_NotSegmented);
    return holder;
}

// A failed conversion comes back as NaN, which equals nothing, so an EXPECT_EQ on the result fails
// instead of passing by chance on a leftover 0.
double ParamValue(TBaseParamItem* aItem)
{
    double value = 0;
    return aItem->GetValueAsDouble(value) ? value : std::nan("");
}

} // namespace

TEST(EchoMapInfoParameters, DefaultListHasThirteenItemsOfWhichTwelveAreUsed)
{
    TEchoMapInfoParameters info(nullptr);
    TEchoMapInfoParamItems* list = info.GetEchoMapInfoParameters();
    struct Row {
        int32_t Number;
        const char* Caption;
        int32_t Group;
        bool UsedOn;
    };
    const Row rows[] = { { 4, "Max. distance", 1, true }, { 5, "Dead zone", 1, true }, { 6, "Far block", 1, true },
        { 10, "4mA value", 1, true }, { 11, "20mA value", 1, true }, { 29, "Treshold", 1, true },
        { 70, "Echo count", 2, true }, { 71, "Measured window", 2, true }, { 72, "Echo ampl. in window", 2, true },
        { 73, "Echo position in window", 2, true }, { 74, "SNR", 2, true }, { 75, "Block value", 2, true },
        { 31, "Sound velocity at 20 degC", 1, false } };
    // The loop below uses the same index for the list and for rows, and dereferences each item, so
    // a wrong count has to stop the test here.
    ASSERT_EQ(list->Count(), 13);
    for (int i = 0; i < 13; ++i) {
        TEchoMapInfoParamItem* item = info.GetInfoParamItemByIndex(i);
        EXPECT_EQ(item->GetItemNumberID(), rows[i].Number) << i;
        EXPECT_EQ(item->GetCaption(), QString::fromLatin1(rows[i].Caption)) << i;
        EXPECT_EQ(item->GetGroupID(), rows[i].Group) << i;
        EXPECT_EQ(item->GetUsedOn(), rows[i].UsedOn) << i;
        EXPECT_EQ(item->GetItemDigit(), D::pdst_NotSegmented);
        EXPECT_EQ(item->GetSecurityLevel(), 0xC0FF);
        // With no holder set there is nothing to bind to, so the value and security word checked
        // in this loop are the items' own starting values.
        EXPECT_EQ(item->GetParamItem(), nullptr);
        EXPECT_TRUE(item->GetValueOkValid());
        EXPECT_EQ(item->GetValueInFloat(), -1.0);
    }
    // The named getters and the index reach the same items: sound velocity is the last row and the
    // only unused one, which is why the used count below is 12 and not 13.
    EXPECT_EQ(info.GetSoundVelocity()->GetItemNumberID(), 31);
    EXPECT_EQ(info.GetTresholdValue()->GetItemNumberID(), 29);
    // The valid indices are 0 to 12; the first one past the end gives null.
    EXPECT_EQ(info.GetInfoParamItemByIndex(13), nullptr);
    EXPECT_EQ(list->GetUsedOnItemCount(), 12);

    // The number and digit pair is the key: a second item 4 is refused, another digit of 4 is taken.
    EXPECT_EQ(list->AddNew(4, D::pdst_NotSegmented, true, nullptr, QString(), 1, 0xC0FF), nullptr);
    // Inserting obeys the same uniqueness rule as appending; the requested position makes no
    // difference.
    EXPECT_EQ(list->InsertNew(0, 4, D::pdst_NotSegmented, true, nullptr, QString(), 1, 0xC0FF), nullptr);
    // Inserting at 0 pushes the defaults down by one, so the item that was at index 0 is found at
    // index 1 below.
    TEchoMapInfoParamItem* digit = list->InsertNew(0, 4, D::pdst_DigitB, true, nullptr, QStringLiteral("B"), 3, 0xC003);
    ASSERT_NE(digit, nullptr);
    EXPECT_EQ(list->GetItem(0), digit);
    EXPECT_EQ(digit->GetSecurityLevel(), 0xC003);
    // A search by number alone stops at the first match in list order. Both the new digit B item
    // and the default one carry number 4, and the new one now stands in front.
    EXPECT_EQ(list->FindItemByParamNumberID(4), digit);
    EXPECT_EQ(list->FindItemByParamNumberIDAndDigitType(4, D::pdst_NotSegmented), info.GetInfoParamItemByIndex(1));
    EXPECT_EQ(list->FindItemByParamNumberIDAndDigitType(4, D::pdst_DigitC), nullptr);
}

// The short name is P, the number padded to two digits, and the digit letter if there is one. The
// display name leaves the digit out and adds the caption instead.
TEST(EchoMapInfoParameters, NamesFollowNumberDigitAndCaption)
{
    TEchoMapInfoParameters info(nullptr);
    TEchoMapInfoParamItems* list = info.GetEchoMapInfoParameters();
    struct Case {
        int32_t Number;
        D Digit;
        const char* Caption;
        const char* ShortName;
        const char* DisplayName;
    };
    // Number 7 with digit D gives P07_D and, with caption x, P07_x. Number 104 is already longer
    // than two digits and is not cut. An empty caption leaves no trailing underscore, and -1 gives
    // an empty short name but still a display name.
    const Case cases[] = { { 31, D::pdst_DigitA, "", "P31_A", "P31" }, { 7, D::pdst_DigitD, "x", "P07_D", "P07_x" },
        { 104, D::pdst_NotSegmented, "Long", "P104", "P104_Long" }, { -1, D::pdst_DigitB, "", "", "P-1" } };
    for (const Case& c : cases) {
        // Each row uses a number and digit pair the list doesn't hold yet, otherwise AddNew would
        // return null. Number 31 is in the default list, but only as not segmented, so digit A is
        // accepted.
        TEchoMapInfoParamItem* item
            = list->AddNew(c.Number, c.Digit, true, nullptr, QString::fromLatin1(c.Caption), 1, 0xC0FF);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetShortName(), QString::fromLatin1(c.ShortName));
        EXPECT_EQ(item->GetDisplayName(), QString::fromLatin1(c.DisplayName));
    }
    EXPECT_EQ(info.GetMaxDistance()->GetShortName(), QStringLiteral("P04"));
    EXPECT_EQ(info.GetMaxDistance()->GetDisplayName(), QStringLiteral("P04_Max. distance"));
}

TEST(EchoMapInfoParameters, UnboundItemKeepsItsOwnValuesAndReportsOnlyChanges)
{
    TEchoMapInfoParameters info(nullptr);
    TEchoMapInfoParamItem* item = info.GetMaxDistance();
    TItemRecorder recorder(item);

    // The result tells whether a parameter item took the value, not whether it was stored. Without
    // a binding it is false although the own value changes, as the next check shows.
    EXPECT_FALSE(item->SetValue(1.5));
    EXPECT_EQ(item->GetValueInFloat(), 1.5);
    EXPECT_TRUE(item->GetValueChanged());
    // The base reaction reports the change first, then the value change goes to the links.
    EXPECT_EQ(recorder.Events, QStringList({ "changed", "value" }));
    EXPECT_FALSE(item->SetValue(1.5));
    EXPECT_EQ(recorder.Events.size(), 2);

    // A NaN is a change every time it is written.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN is unequal even to itself, so a comparison with the stored value can't recognise a
    // repeat. One event from 1.5 and two from these writes make the three counted below.
    item->SetValue(nan);
    item->SetValue(nan);
    EXPECT_EQ(recorder.Events.count(QStringLiteral("value")), 3);

    recorder.Events.clear();
    // The text is a separate own value and is kept as written, unit included; it need not be a
    // number.
    EXPECT_FALSE(item->SetValue(QStringLiteral("12.5 m")));
    EXPECT_EQ(item->GetValueInStr(), QStringLiteral("12.5 m"));
    item->SetValueUnit(QStringLiteral("m"));
    item->SetValueUnit(QStringLiteral("m"));
    item->SetValueUnitCode(45);
    item->SetCaption(QStringLiteral("Range"));
    item->SetValueValid(true);
    item->SetValueValid(true);
    // Seven events in order: two for the text, one each for unit, unit code and caption, and two
    // for the validity. The repeated unit and the repeated SetValueValid(true) add none.
    EXPECT_EQ(
        recorder.Events, QStringList({ "changed", "value", "changed", "changed", "changed", "changed", "valid" }));
    EXPECT_EQ(item->GetValueUnit(), QStringLiteral("m"));
    EXPECT_EQ(item->GetValueUnitCode(), 45);
    EXPECT_EQ(item->GetCaption(), QStringLiteral("Range"));

    // Inside a bracket the link hears one change at the end.
    recorder.Events.clear();
    // The begin event goes out at once, while the two changes inside are held back and merged into
    // the single changed that comes before end.
    item->BeginUpdate();
    item->SetChecked(true);
    item->SetGroupID(7);
    item->EndUpdate();
    EXPECT_EQ(recorder.Events, QStringList({ "begin", "changed", "end" }));
    // The recorder is declared after info and so is destroyed first; it is taken off the item
    // while both still exist.
    item->UnRegisterLink(&recorder);
}

TEST(EchoMapInfoParameters, BoundItemWorksThroughTheParameterItemAndLetsGoWhenTheHolderIsFreed)
{
    TEchoMapInfoParameters info(nullptr);
    TEchoMapInfoParamItem* item = info.GetMaxDistance();
    // This own value is set before binding so that it can be recognised later: it is hidden while
    // the item is bound and shows again once the holder is gone.
    item->SetValue(2.25);
    auto holder = MakeHolder();
    TBaseParamItem* param = holder->GetParameters()->GetItemByParamNumberIDAndParamDigitSType(4, D::pdst_NotSegmented);
    param->SetValueAsDouble(7.5);

    // Setting the holder binds each item whose number and digit pair the holder knows. Item 4
    // finds its partner, while the item for number 6 finds none and stays on its own values.
    info.SetParameterHolder(holder.get());
    ASSERT_EQ(item->GetParamItem(), param);
    EXPECT_EQ(info.GetBlockingValue1()->GetParamItem(),
        holder->GetParameters()->GetItemByParamNumberIDAndParamDigitSType(5, D::pdst_NotSegmented));
    EXPECT_EQ(info.GetBlockingValue2()->GetParamItem(), nullptr); // no parameter 6 in the holder
    // From here reads pass through to the parameter item: 7.5 instead of the own 2.25, its
    // caption, and its security word 0xC003.
    EXPECT_EQ(item->GetValueInFloat(), 7.5);
    EXPECT_EQ(item->GetCaption(), QStringLiteral("Param 4"));
    EXPECT_EQ(item->GetSecurityLevel(), 0xC003);

    // Writes go to the parameter item; its value change comes back through the item's link.
    TItemRecorder recorder(item);
    // A second link sits directly on the parameter item to count its value changes. The item's own
    // link must report exactly as many: a higher count would mean that a write is reported once on
    // the way in and again on the way back.
    TParamItemEventLink paramLink(nullptr);
    int paramValueChanges = 0;
    paramLink.SetOnValueChanged([&](TObject*) { ++paramValueChanges; });
    param->RegisterLink(&paramLink);
    // The result is true now because the parameter item accepted the value; the own value stays at
    // 2.25, as the end of the test shows.
    EXPECT_TRUE(item->SetValue(8.0));
    EXPECT_EQ(ParamValue(param), 8.0);
    EXPECT_GT(paramValueChanges, 0);
    EXPECT_EQ(recorder.Events.count(QStringLiteral("value")), paramValueChanges);
    EXPECT_TRUE(item->GetValueChanged());
    param->UnRegisterLink(&paramLink);
    // The caption goes to both places, the parameter item and the item's own field. That is why it
    // survives the holder below, unlike the number.
    item->SetCaption(QStringLiteral("Distance"));
    EXPECT_EQ(param->GetCaption(), QStringLiteral("Distance"));
    EXPECT_TRUE(item->SetValue(QStringLiteral("9.5")));
    // Writing true twice leaves two valid events in the log here, where the unbound item reported
    // the same pair of writes only once.
    item->SetValueValid(true);
    item->SetValueValid(true);
    EXPECT_EQ(recorder.Events.count(QStringLiteral("valid")), 2);

    // Freeing the holder first is the case under test. The component must drop both its holder
    // reference and the item bindings by itself; afterwards the own 2.25 and 0xC0FF are visible
    // again, since 8.0 went only to the parameter.
    holder.reset();
    EXPECT_EQ(info.GetParameterHolder(), nullptr);
    EXPECT_EQ(item->GetParamItem(), nullptr);
    EXPECT_EQ(item->GetValueInFloat(), 2.25);
    EXPECT_EQ(item->GetCaption(), QStringLiteral("Distance")); // stored as its own when written while bound
    EXPECT_EQ(item->GetSecurityLevel(), 0xC0FF);
    item->UnRegisterLink(&recorder);
}

TEST(EchoMapInfoParameters, BindingFollowsNumberHolderCollectionAndReplacement)
{
    TEchoMapInfoParameters info(nullptr);
    auto holder = MakeHolder();
    TParameterItemsPHV3* params = holder->GetParameters();
    // The holder is set before parameter 6 exists, so the binding below can only come from the
    // component listening to the holder's collection.
    info.SetParameterHolder(holder.get());
    TEchoMapInfoParamItem* far = info.GetBlockingValue2();
    EXPECT_EQ(far->GetParamItem(), nullptr);

    // A parameter added to the holder binds the item waiting for it.
    TBaseParamItem* p6 = params->Add(TRParamType::ptype_Float, 6, TParamSegmentedType::pst_NotSegmented);
    EXPECT_EQ(far->GetParamItem(), p6);

    // A new number binds the item to that parameter.
    far->SetItemNumberID(70);
    EXPECT_EQ(far->GetParamItem(), params->GetItemByParamNumberIDAndParamDigitSType(70, D::pdst_NotSegmented));
    far->SetItemDigit(D::pdst_DigitA);
    EXPECT_EQ(far->GetParamItem(), nullptr);

    // Another holder replaces the first; the first no longer reaches the items.
    auto other = std::make_unique<TParameterHolderV3>(nullptr);
    TBaseParamItem* o4
        = other->GetParameters()->Add(TRParamType::ptype_Float, 4, TParamSegmentedType::pst_NotSegmented);
    // Replacing the holder rebinds all items against the new one. It has only number 4, so the
    // item for number 5 loses the partner it had in the first holder.
    info.SetParameterHolder(other.get());
    EXPECT_EQ(info.GetMaxDistance()->GetParamItem(), o4);
    EXPECT_EQ(info.GetBlockingValue1()->GetParamItem(), nullptr);
    // The first holder gets a number that a default item would be waiting for. The item stays
    // unbound, which shows that the component stopped listening to that holder.
    params->Add(TRParamType::ptype_Float, 10, TParamSegmentedType::pst_NotSegmented);
    EXPECT_EQ(info.GetAssigned4mAValue()->GetParamItem(), nullptr);

    // A freed parameter item simply unbinds.
    other->GetParameters()->DelAllItems();
    EXPECT_EQ(info.GetMaxDistance()->GetParamItem(), nullptr);
    EXPECT_EQ(info.GetMaxDistance()->GetValueInFloat(), -1.0);

    // The holder is detached before either one is freed, so the two resets run with no component
    // attached.
    info.SetParameterHolder(nullptr);
    holder.reset();
    other.reset();
    EXPECT_EQ(info.GetParameterHolder(), nullptr);
}

TEST(EchoMapInfoParameters, ComponentFreedBeforeTheHolderLeavesNoLinkBehind)
{
    auto holder = MakeHolder();
    {
        // The inner block frees the component while the holder lives on, the reverse of the order
        // in the earlier test.
        TEchoMapInfoParameters info(nullptr);
        info.SetParameterHolder(holder.get());
        ASSERT_NE(info.GetMaxDistance()->GetParamItem(), nullptr);
    }
    // Changes of the holder after the component went must not reach it.
    holder->GetParameters()->Add(TRParamType::ptype_Float, 6, TParamSegmentedType::pst_NotSegmented);
    // Item 0 is parameter 4, the one the freed component had bound. The test has no check after
    // this: reaching its end without a call into freed objects is the result.
    holder->GetParameters()->GetItem(0)->SetValueAsDouble(3.0);
}

TEST(EchoMapInfoParameters, SecurityWordOwnSeparateOrOfTheParameterItem)
{
    TEchoMapInfoParameters info(nullptr);
    auto holder = MakeHolder();
    info.SetParameterHolder(holder.get());
    TEchoMapInfoParamItem* item = info.GetMaxDistance();
    TBaseParamItem* param = item->GetParamItem();

    // Bound: the parameter item's word; writing the own word reaches it only when enabled.
    item->SetSecurityLevel(0x80C0);
    EXPECT_EQ(item->GetSecurityLevel(), 0xC003);
    // This switch lets a written word through to the parameter item, and the item then reads it
    // back from there.
    item->SetWriteSecurityLevelValueToParamItemEnabled(true);
    item->SetSecurityLevel(0x800C);
    EXPECT_EQ(param->GetSecurityLevel(), 0x800C);
    EXPECT_TRUE(item->IsReadOnly());
    // The separate word takes precedence over the write switch, which is still on: 0x40C0 stays
    // with the item and the parameter keeps 0x800C. The cases below rely on this, because they
    // test the item's own word.
    item->SetUseSecurityLevelSeparetFromParamItem(true);
    item->SetSecurityLevel(0x40C0);
    EXPECT_EQ(param->GetSecurityLevel(), 0x800C);
    EXPECT_EQ(item->GetSecurityLevel(), 0x40C0);

    struct Case {
        uint16_t Word;
        uint16_t Code;
        bool Visible, Editable, Readable, Writeable, ReadOnly, WriteOnly;
    };
    // In these rows 0x8000 goes with seeing and reading, 0x4000 with editing and writing, and the
    // low byte has to share a bit with the user's code. For example 0x8010 and 0xC030 share 0x10,
    // so reading is granted, while 0x8003 shares nothing in the low byte and is refused. An empty
    // low byte, as in 0xC000, lets everyone in, but without either high bit, as in 0x0100, nothing
    // is granted.
    const Case cases[] = {
        { 0xC0FF, 0xC030, true, true, true, true, false, false },
        { 0x8003, 0xC030, false, false, false, false, true, false },
        { 0x8010, 0xC030, true, false, true, false, true, false },
        { 0x4020, 0xC030, false, true, false, true, false, true },
        { 0xC000, 0xC003, true, true, true, true, false, false }, // restricts no one
        { 0x0100, 0xC003, false, false, false, false, false, false },
    };
    for (const Case& c : cases) {
        item->SetSecurityLevel(c.Word);
        EXPECT_EQ(item->IsVisibleMe(c.Code), c.Visible) << std::hex << c.Word;
        EXPECT_EQ(item->IsEditableMe(c.Code), c.Editable) << std::hex << c.Word;
        EXPECT_EQ(item->IsReadableMe(c.Code), c.Readable) << std::hex << c.Word;
        EXPECT_EQ(item->IsWriteableMe(c.Code), c.Writeable) << std::hex << c.Word;
        // IsReadOnly and IsWriteOnly take no user code and judge the word alone. So 0x8003 counts
        // as read-only even for a user who may not see the item at all.
        EXPECT_EQ(item->IsReadOnly(), c.ReadOnly) << std::hex << c.Word;
        EXPECT_EQ(item->IsWriteOnly(), c.WriteOnly) << std::hex << c.Word;
    }
}

TEST(EchoMapInfoParameters, BulkMarksActOnUsedItemsAndCountThem)
{
    TEchoMapInfoParameters info(nullptr);
    TEchoMapInfoParamItems* list = info.GetEchoMapInfoParameters();
    // The sound velocity item is the unused one. It is checked by hand first, so that any bulk
    // call which touched it, or any count which included it, would show up below.
    info.GetSoundVelocity()->SetChecked(true);
    list->CheckedAll();
    EXPECT_EQ(list->GetCheckedItemCount(), 12);
    // Naming a group does more than check its items: the other used items lose their mark. The
    // count therefore drops from 12 to the 6 items of group 2.
    list->CheckedAll(2);
    EXPECT_EQ(list->GetCheckedItemCount(), 6);
    for (int i = 0; i < list->Count(); ++i) {
        TEchoMapInfoParamItem* item = list->GetItem(i);
        const bool window = item->GetItemNumberID() >= 70 && item->GetItemNumberID() <= 75;
        EXPECT_EQ(item->GetChecked(), window || item == info.GetSoundVelocity()) << item->GetItemNumberID();
    }
    // The six items of group 1 become checked and the six of group 2 lose their mark. The count
    // stays the same, so the check on a single item is needed to see that the sets changed places.
    list->CheckedInvert();
    EXPECT_EQ(list->GetCheckedItemCount(), 6);
    EXPECT_FALSE(info.GetEchoNumber()->GetChecked());
    list->UnCheckedAll();
    EXPECT_EQ(list->GetCheckedItemCount(), 0);
    EXPECT_TRUE(info.GetSoundVelocity()->GetChecked());

    // The download and upload mark is a flag of its own with its own count, and it follows the
    // same group rule: group 1 first, then group 2 after inverting.
    list->DwnlUplCheckedAll(1);
    EXPECT_EQ(list->GetDwnlUplCheckedItemCount(), 6);
    list->DwnlUplCheckedInvert();
    EXPECT_EQ(list->GetDwnlUplCheckedItemCount(), 6);
    EXPECT_TRUE(info.GetEchoNumber()->GetUplDwnChecked());
    list->DwnlUplUnCheckedAll();
    EXPECT_EQ(list->GetDwnlUplCheckedItemCount(), 0);

    list->SetAllSelectedToDownloadStateTo(2, true);
    EXPECT_EQ(list->GetSelectedToDownloadItemCount(), 6);
    // A group of -1 means all groups, but the used state still limits the call: the unused sound
    // velocity item is not marked valid.
    list->SetValueValidStateAll(-1, true);
    EXPECT_TRUE(info.GetMaxDistance()->GetValueValid());
    EXPECT_FALSE(info.GetSoundVelocity()->GetValueValid());

    // Selection differs from the other marks in that it covers unused items too.
    list->SelectAll();
    EXPECT_TRUE(info.GetSoundVelocity()->GetSelected());
    list->SelectInvert();
    EXPECT_FALSE(info.GetMaxDistance()->GetSelected());
    // After inverting a full selection nothing is selected, so this leaves exactly one item to
    // delete and the count goes from 13 to 12.
    info.GetMaxDistance()->SetSelected(true);
    list->DelAllSelectedItems();
    ASSERT_EQ(list->Count(), 12);
    EXPECT_EQ(list->FindItemByParamNumberID(4), nullptr);
    list->DelAllItems();
    EXPECT_EQ(list->Count(), 0);
}

TEST(EchoMapInfoParameters, SettersByNumberActOnTheFirstItemWithIt)
{
    TEchoMapInfoParameters info(nullptr);
    TEchoMapInfoParamItems* list = info.GetEchoMapInfoParameters();
    // These setters return whether an item with the number was found. They also reach unused
    // items, as here, where the last unused one is switched on and the count becomes 13.
    EXPECT_TRUE(list->SetUsedOnState(31, true));
    EXPECT_EQ(list->GetUsedOnItemCount(), 13);
    EXPECT_TRUE(list->SetAndChangeCaptionValue(74, QStringLiteral("S/N")));
    EXPECT_EQ(info.GetSignalNosieRatio()->GetCaption(), QStringLiteral("S/N"));
    EXPECT_TRUE(list->SetValueTo(75, 3.5));
    EXPECT_EQ(info.GetBlockingValueP75()->GetValueInFloat(), 3.5);
    // The text is stored as it stands, with its decimal comma; the check reads it back as text,
    // not as a number.
    EXPECT_TRUE(list->SetValueTo(75, QStringLiteral("3,5")));
    EXPECT_EQ(info.GetBlockingValueP75()->GetValueInStr(), QStringLiteral("3,5"));
    EXPECT_FALSE(list->SetUsedOnState(99, true));
    EXPECT_FALSE(list->SetAndChangeCaptionValue(99, QStringLiteral("x")));
    EXPECT_FALSE(list->SetValueTo(99, 1.0));
    EXPECT_FALSE(list->SetValueTo(99, QStringLiteral("1")));
    // Unlike the check marks, this call has to reach items whatever their used state, so all 13
    // end up unused.
    list->SetAllUsedOnState(false);
    EXPECT_EQ(list->GetUsedOnItemCount(), 0);
}

TEST(EchoMapInfoParameters, ListNotifiesLinksBeforeItsOwnEvents)
{
    QStringList log; // outlives the list, whose own events report its items when it is freed
    TEchoMapInfoParameters info(nullptr);
    TEchoMapInfoParamItems* list = info.GetEchoMapInfoParameters();
    TListRecorder recorder(list, &log);
    list->OnItemChanged = [&](TObject*, TEchoMapInfoParamItem* item) {
        log << QStringLiteral("own item %1").arg(item->GetItemNumberID());
    };
    list->OnChanged = [&](TObject*) { log << QStringLiteral("own changed"); };
    list->OnItemDel = [&](TObject*, TEchoMapInfoParamItem*) { log << QStringLiteral("own del"); };
    list->OnItemSelected = [&](TObject*, TEchoMapInfoParamItem*) { log << QStringLiteral("own selected"); };
    int componentChanges = 0;
    info.OnChanged = [&](TObject*) { ++componentChanges; };

    info.GetMaxDistance()->SetChecked(true);
    // A change climbs from the item to the list and then to the component. At both the item and
    // the list stage the links hear it before the list's own event.
    EXPECT_EQ(log, QStringList({ "link item 4", "own item 4", "link changed", "own changed" }));
    EXPECT_EQ(componentChanges, 1);

    log.clear();
    // Selecting is first an ordinary item change with the usual four entries; the selection events
    // follow as an extra pair. The component counts it as its second change.
    info.GetBlockingValue1()->SetSelected(true);
    EXPECT_EQ(log,
        QStringList({ "link item 5", "own item 5", "link changed", "own changed", "link selected", "own selected" }));

    // One change of the list per bracket; the component holds its own back until its outermost end.
    log.clear();
    info.BeginUpdate();
    // Each bulk call brackets its own work, so many items give one change of the list, two in all.
    // The component's count stays at 2 inside its bracket and rises to 3 only at the end.
    list->CheckedAll(1);
    list->UnCheckedAll();
    EXPECT_EQ(log.count(QStringLiteral("own changed")), 2);
    EXPECT_EQ(componentChanges, 2);
    info.EndUpdate();
    EXPECT_EQ(componentChanges, 3);
    // An end without a begin must neither report a change nor disturb the nesting count.
    info.EndUpdate(); // unbalanced: nothing
    EXPECT_EQ(componentChanges, 3);

    // Delete reports the item twice, before and while it leaves.
    log.clear();
    // Index 0 is still item 4. Only the first four entries are compared, because further change
    // events may follow the deletion.
    EXPECT_TRUE(list->DelItem(0));
    EXPECT_EQ(log.mid(0, 4), QStringList({ "link del 4", "own del", "link del 4", "own del" }));
    EXPECT_FALSE(list->DelItem(40));

    // Added items reach the links' OnItemAdd and the list's own OnItemChanged.
    log.clear();
    // The new item is announced before its number is set, so the log shows -1 and not 90.
    list->AddNew(90, D::pdst_NotSegmented, true, nullptr, QString(), 3, 0xC0FF);
    EXPECT_EQ(log.mid(0, 2), QStringList({ "link add", "own item -1" }));

    int enabled = 0;
    list->OnEnabledStateChanged = [&](TObject*) { ++enabled; };
    // The component passes the state on to its list, whose event is counted. The repeated call
    // changes nothing and stays silent, hence one event.
    info.SetEnabled(false);
    info.SetEnabled(false);
    EXPECT_EQ(enabled, 1);
    EXPECT_FALSE(info.GetEnabled());
    list->UnRegisterLink(&recorder);
}

TEST(EchoMapInfoParameters, UserTypeSetsTheCodeAndOnlyTheSpecialUserTakesOneDirectly)
{
    QStringList log;
    TEchoMapInfoParameters info(nullptr);
    TListRecorder recorder(info.GetEchoMapInfoParameters(), &log);
    info.OnUserSecurityLevelChanged = [&](TObject*) { log << QStringLiteral("own user"); };
    EXPECT_EQ(info.GetActualUserSecurityLevel(), 0xC003);

    // Choosing a user type sets the matching code and tells the links first, then the component's
    // own event.
    info.SetActualUserTypeAccessLevel(TUserTypeAccessLevel::uALev_CalUser);
    EXPECT_EQ(info.GetActualUserSecurityLevel(), 0xC030);
    EXPECT_EQ(log, QStringList({ "link user", "own user" }));
    // A code given directly is ignored for an ordinary user type: neither the value nor the log
    // moves.
    info.SetActualUserSecurityLevel(0x00FF);
    EXPECT_EQ(info.GetActualUserSecurityLevel(), 0xC030);
    EXPECT_EQ(log.size(), 2);

    // Changing to the special type keeps the code of the previous one; it only opens the way for
    // the direct write that follows.
    info.SetActualUserTypeAccessLevel(TUserTypeAccessLevel::uALev_Special);
    EXPECT_EQ(info.GetActualUserSecurityLevel(), 0xC030);
    info.SetActualUserSecurityLevel(0x00FF);
    EXPECT_EQ(info.GetActualUserSecurityLevel(), 0x00FF);
    info.SetCheckOnUserSecurityLevel(true);
    info.SetCheckOnUserSecurityLevel(true);
    // Two entries were there before and the four calls since then add six. That makes three pairs
    // of link and own event, so one call is silent, which fits the repeated switch.
    EXPECT_EQ(log.size(), 8);
    info.GetEchoMapInfoParameters()->UnRegisterLink(&recorder);
}

TEST(EchoMapInfoParameters, AssignCopiesItemsBindingAndHolder)
{
    auto holder = MakeHolder();
    TEchoMapInfoParameters source(nullptr);
    source.SetParameterHolder(holder.get());
    TEchoMapInfoParamItem* bound = source.GetMaxDistance();
    bound->SetUseSecurityLevelSeparetFromParamItem(false);
    // The holder has no parameter 31, so this item is unbound and what is written here are own
    // values, which the copy must take over one by one.
    TEchoMapInfoParamItem* own = source.GetSoundVelocity();
    own->SetValue(343.0);
    own->SetValue(QStringLiteral("343 m/s"));
    own->SetValueUnitCode(21);
    own->SetUplDwnChecked(true);
    own->SetSelectedToDownload(true);
    own->SetValueValid(true);

    TEchoMapInfoParameters copy(nullptr);
    // The copy refers to the same holder and binds to the very same parameter items; neither is
    // duplicated. The test keeps ownership of the holder and frees it at the end.
    copy.Assign(&source);
    EXPECT_EQ(copy.GetParameterHolder(), holder.get());
    ASSERT_EQ(copy.GetEchoMapInfoParameters()->Count(), 13);
    EXPECT_EQ(copy.GetMaxDistance()->GetParamItem(), bound->GetParamItem());
    EXPECT_EQ(copy.GetMaxDistance()->GetSecurityLevel(), 0xC003);
    TEchoMapInfoParamItem* sound = copy.GetSoundVelocity();
    EXPECT_EQ(sound->GetValueInFloat(), 343.0);
    EXPECT_EQ(sound->GetValueInStr(), QStringLiteral("343 m/s"));
    EXPECT_EQ(sound->GetValueUnitCode(), 21);
    EXPECT_TRUE(sound->GetUplDwnChecked());
    EXPECT_TRUE(sound->GetSelectedToDownload());
    EXPECT_TRUE(sound->GetValueValid());
    EXPECT_FALSE(sound->GetUsedOn());
    // Writing 343.0 set this flag in the source, but it records what happened to that item and so
    // starts cleared in the copy.
    EXPECT_FALSE(sound->GetValueChanged()); // not copied

    // An item written by index takes the other item's contents; the copy's own list stays its own.
    copy.SetInfoParamItemByIndex(0, sound);
    // GetMaxDistance goes on returning the item in the first place even though it now carries
    // number 31. The getter is tied to the item, not to its number, and with the new number the
    // binding is looked up again and finds nothing.
    EXPECT_EQ(copy.GetMaxDistance()->GetItemNumberID(), 31);
    EXPECT_EQ(copy.GetMaxDistance()->GetParamItem(), nullptr);
    EXPECT_EQ(source.GetMaxDistance()->GetItemNumberID(), 4);
    // Two components listen to the same holder here, and both have to let go when it is freed.
    holder.reset();
    EXPECT_EQ(copy.GetParameterHolder(), nullptr);
    EXPECT_EQ(source.GetParameterHolder(), nullptr);
}
