// Security word, user codes, display names and the item's own marks.

#include "ParamTestSupport.h"
#include "params/ParamModelRoutines.h"

#include <gtest/gtest.h>

namespace {

// One line of the table below: the item's security word, the user's code and the six expected
// answers. The last two are asked without a code, so they depend on the word alone.
struct AccessCase {
    uint16_t word;
    uint16_t code;
    bool visible, editable, readable, writeable, readOnly, writeOnly;
};

// In the word, 0x8000 allows reading and 0x4000 writing; the low byte holds a visible and an
// editable bit for each user type. Reading needs visibility as well, and writing needs
// editability. For example, 0x8001 against 0xC003 shares only 0x0001: the item is visible and
// readable, but neither editable nor writeable.
const AccessCase kAccessCases[] = {
    // No restriction bits: every user sees and edits; the access bits decide reading and writing.
    { 0x8000, 0xC003, true, true, true, false, true, false },
    { 0x8000, 0x000C, true, true, true, false, true, false },
    { 0xC000, 0xC0C0, true, true, true, true, false, false },
    { 0x4000, 0xC003, true, true, false, true, false, true },
    { 0x0000, 0xC003, true, true, false, false, false, false },
    // Normal-user bits against the special user's code: neither visible nor editable.
    { 0xC003, 0x000C, false, false, false, false, false, false },
    { 0xC003, 0xC00C, false, false, false, false, false, false },
    { 0xC003, 0xC003, true, true, true, true, false, false },
    // Visible but not editable for the normal user, and the reverse.
    { 0x8001, 0xC003, true, false, true, false, true, false },
    { 0xC002, 0xC003, false, true, false, true, false, false },
    // Calibration and service users.
    { 0xC030, 0xC030, true, true, true, true, false, false },
    { 0xC0C0, 0xC030, false, false, false, false, false, false },
    { 0xC0FF, 0xC0C0, true, true, true, true, false, false },
};

} // namespace

// Runs every case on one item. Setting the level replaces the whole word, so nothing carries over
// from the case before.
TEST(ParamItemAccess, SecurityWordAgainstUserCode)
{
    TFreeItem<TFloatParamItem> item;
    for (const AccessCase& c : kAccessCases) {
        // The checks sit in a loop, so the trace adds the word and code in hexadecimal to a
        // failure; otherwise the failing case could not be told.
        SCOPED_TRACE(QStringLiteral("word %1 code %2").arg(c.word, 4, 16).arg(c.code, 4, 16).toStdString());
        item->SetSecurityLevel(c.word);
        EXPECT_EQ(item->IsVisibleMe(c.code), c.visible);
        EXPECT_EQ(item->IsEditableMe(c.code), c.editable);
        EXPECT_EQ(item->IsReadableMe(c.code), c.readable);
        EXPECT_EQ(item->IsWriteableMe(c.code), c.writeable);
        EXPECT_EQ(item->IsReadOnly(), c.readOnly);
        EXPECT_EQ(item->IsWriteOnly(), c.writeOnly);
    }
}

TEST(ParamItemAccess, NewItemReadsWithoutRestriction)
{
    TFreeItem<TIntegerParamItem> item;
    // Only the read bit is set and no user bits, so nobody is shut out, but without 0x4000 the
    // item counts as read-only.
    EXPECT_EQ(item->GetSecurityLevel(), 0x8000);
    EXPECT_TRUE(item->IsReadOnly());
}

// The set of levels and the word are two views of the same setting, so each must convert to the
// other without loss.
TEST(ParamItemAccess, AccessLevelSetMapsToTheWord)
{
    TFreeItem<TFloatParamItem> item;
    TRecordingLink link(item.Item);
    const TParamAccessLevels set { TParamAccessLevel::paLev_AllUserReadAccess, TParamAccessLevel::pALev_NUserVisible };
    item->SetSecurityAccessLevel(set);
    // All-user reading gives 0x8000 and normal-user visibility 0x0001, together 0x8001.
    EXPECT_EQ(item->GetSecurityLevel(), 0x8001);
    EXPECT_EQ(item->GetSecurityAccessLevel(), set);
    EXPECT_EQ(link.Count("Changed"), 1);
    // Setting an equal set again must stay silent, so the count remains 1.
    item->SetSecurityAccessLevel(set);
    EXPECT_EQ(link.Count("Changed"), 1);

    item->SetSecurityAccessLevel(
        { TParamAccessLevel::paLev_AllUserWriteAccess, TParamAccessLevel::pALev_ServiceUserEditable });
    // 0x4000 for writing plus 0x0080 for the service user's edit bit. The earlier 0x8001 is gone:
    // a new set replaces the old one and is not merged into it.
    EXPECT_EQ(item->GetSecurityLevel(), 0x4080);
}

// Each of the first four user types gets both access bits, 0xC000, plus its own pair of low bits.
// The special type gets 0, which has no bit in common with any word.
TEST(ParamItemAccess, SecurityCodesOfUserTypes)
{
    EXPECT_EQ(GetSecurityCodeByUserTypeAccessLevel(TUserTypeAccessLevel::uALev_NUser), 0xC003);
    EXPECT_EQ(GetSecurityCodeByUserTypeAccessLevel(TUserTypeAccessLevel::uALev_SUser), 0xC00C);
    EXPECT_EQ(GetSecurityCodeByUserTypeAccessLevel(TUserTypeAccessLevel::uALev_CalUser), 0xC030);
    EXPECT_EQ(GetSecurityCodeByUserTypeAccessLevel(TUserTypeAccessLevel::uALev_ServiceUser), 0xC0C0);
    EXPECT_EQ(GetSecurityCodeByUserTypeAccessLevel(TUserTypeAccessLevel::uALev_Special), 0);
    // Only the low 7 bits of the level count.
    EXPECT_EQ(GetSecurityCodeByUserTypeAccessLevel(0x80 | 2), 0xC030);
}

// The name is put together from the number, the segment and the caption. The PID at the end is the
// item's own ID, which stays 1 while the parameter number changes.
TEST(ParamItemAccess, DisplayName)
{
    TFreeItem<TByteParamItem> item;
    EXPECT_EQ(item->GetDisplayName(), "");
    item->SetParameterNumberID(5);
    item->SetCaption(QStringLiteral("Level"));
    // The number is padded to two digits, so 5 gives P05, while 123 further down keeps all three.
    EXPECT_EQ(item->GetDisplayName(), "P05_Level (PID=1)");
    item->SetParameterSegmentedType(TParamSegmentedType::pst_SegmentedB);
    EXPECT_EQ(item->GetDisplayName(), "P05_B_Level (PID=1)");
    item->SetParameterNumberID(123);
    item->SetParameterSegmentedType(TParamSegmentedType::pst_NotSegmented);
    EXPECT_EQ(item->GetDisplayName(), "P123_Level (PID=1)");
}

TEST(ParamItemAccess, ItemClassesByTypeCode)
{
    // A class value is called to make an item, which the caller then owns. The name is copied out
    // before the item is deleted.
    auto className = [](TBaseParamItemClass cls) {
        TBaseParamItem* item = cls();
        const QString name = item->ClassName();
        delete item;
        return name;
    };
    EXPECT_EQ(className(GetParamItemClassByRParamType(0)), "TFloatParamItem");
    EXPECT_EQ(className(GetParamItemClassByRParamType(1)), "TIntegerParamItem");
    EXPECT_EQ(className(GetParamItemClassByRParamType(3)), "TStringParamItem");
    EXPECT_EQ(className(GetParamItemClassByRParamType(int(TRParamType::ptype_Segmented_D_C_BA))), "TByteParamItem");
    // A code with no class of its own falls back to the base class instead of failing.
    EXPECT_EQ(className(GetParamItemClassByRParamType(7)), "TBaseParamItem");
    // The top bit is ignored, so 0x84 is looked up as 4.
    EXPECT_EQ(className(GetParamItemClassByRParamType(0x80 | 4)), "TByteParamItem");
    EXPECT_EQ(className(GetParamItemClassByValueType(2)), "TByteParamItem");
    // Value types are numbered separately from parameter types: 4 means a byte item above but has
    // no class of its own here.
    EXPECT_EQ(className(GetParamItemClassByValueType(4)), "TBaseParamItem");
}

// The recorded list is compared whole, so an extra, missing or reordered event fails the test. The
// second, equal caption must add nothing.
TEST(ParamItemAccess, SettersNotifyOnlyRealChanges)
{
    TFreeItem<TFloatParamItem> item;
    TRecordingLink link(item.Item);
    item->SetCaption(QStringLiteral("A"));
    item->SetCaption(QStringLiteral("A"));
    // A request for 7 decimals ends as 3, and it still counts as a change.
    item->SetDecimalNum(7);
    EXPECT_EQ(item->GetDecimalNum(), 3);
    item->SetEnabled(false);
    item->SetSelected(true);
    EXPECT_EQ(link.Events, QStringList({ "Changed", "Changed", "Enabled", "Changed", "Selected" }));
}

TEST(ParamItemAccess, LinksAreKeptOnceAndCalledInOrder)
{
    TFreeItem<TFloatParamItem> item;
    QStringList order;
    TParamItemEventLink first(nullptr), second(nullptr);
    first.SetOnChanged([&](TObject*) { order << "first"; });
    second.SetOnChanged([&](TObject*) { order << "second"; });
    item->RegisterLink(&first);
    item->RegisterLink(&second);
    // Registering a link twice keeps one entry in its first place, and removing a link that was
    // never registered has no effect, so the count below is 2.
    item->RegisterLink(&first);
    TParamItemEventLink unknown(nullptr);
    item->UnRegisterLink(&unknown);
    EXPECT_EQ(item->LinkCount(), 2);
    item->SetChecked(true);
    EXPECT_EQ(order, QStringList({ "first", "second" }));
    item->UnRegisterLink(&first);
    item->SetChecked(false);
    // After the first link is removed, the second change reaches only the second link, which adds
    // a single entry.
    EXPECT_EQ(order, QStringList({ "first", "second", "second" }));
}

TEST(ParamItemAccess, LinksHearTheItemGo)
{
    TParamFixture f;
    TFloatParamItem* item = f.Float(1);
    TRecordingLink link(item);
    // Deleting through the collection ends the item, and its link hears of that. The item pointer
    // must not be used after this line.
    f.Items->Delete(0);
    EXPECT_EQ(link.Events, QStringList({ "Destroy" }));
}

// Each step adds a condition without clearing the earlier ones, so the results show which state
// wins: insecure over invalid, and invalid over modified.
TEST(ParamItemAccess, ModificationStateOrder)
{
    TFreeItem<TFloatParamItem> item;
    EXPECT_EQ(item->GetModificationStates(), TParameterModificationStates::pMSt_NoIndication);
    item->SetValue(2);
    EXPECT_EQ(item->GetModificationStates(), TParameterModificationStates::pMSt_Modified);
    // No maximum is given here, so the value 2 is measured against the limit's initial one and
    // fails as soon as the check is on.
    item->GetMaxMinValueLimit1()->SetMaxValueCheckOn(true);
    EXPECT_EQ(item->GetModificationStates(), TParameterModificationStates::pMSt_Invalid);
    item->SetValueInsecure(true);
    EXPECT_EQ(item->GetModificationStates(), TParameterModificationStates::pMSt_Insecure);
}
