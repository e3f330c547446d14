// Feature flags: bytes and bits of the word, digit fields, the modified and confirmed marks of the items,
// the links, and the command 206 replies of a read and of digit writes.

#include "GenericEngineFixture.h"
#include "TableEngineFixture.h"
#include "support/HartEngineReplies.h"

#include "hart/TDevFeatureFlagsHolder.h"
#include "params/TValueNameList.h"

#include <gtest/gtest.h>

namespace {

class FeatureFlagsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine->SetDeviceIDData(Hart5Device());
        // A digit item takes its ID, its byte counted from the low end of the word, its top bit in
        // that byte and its width. D5 is therefore bits 7 to 4 of byte 1, the 3 in 0x00003A00, and
        // D0 is the lowest four bits of the word.
        Digits().AddNewItem(0, 0, 3, 4, true, true, "D0");
        Digits().AddNewItem(2, 2, 7, 4, true, true, "D2");
        Digits().AddNewItem(5, 1, 7, 4, true, true, "D5");
        // Byte 3, bit 0 gives the ID 3 * 8 + 0 = 24 by which the item is looked up, and the mask
        // 0x01000000.
        Bits().AddNewItem(3, 0, true, true, "B24");
    }
    TDevFeatureFlagsHolder& Holder() { return *Engine->GetDevFeatureFlagsHolder(); }
    TFeatureDigitsItems& Digits() { return *Holder().GetFeatureFlagsDigits(); }
    TFeatureBitsItems& Bits() { return *Holder().GetFeatureFlagsBits(); }
    TComError Reply(uint8_t Index, const char* Word)
    {
        // The word travels with its highest byte first, so 00 00 3A 00 puts 0x3A in byte 1. Index
        // is the digit ID the reply answers, and a read answers with 0.
        return Engine->Process(ReplyTo(*Engine, Hex("00 00 00 10") + QByteArray(1, char(Index)) + Hex(Word)));
    }
    TOwnedObject<TestTableEngine> Engine = NewTableEngine();
};

} // namespace

TEST_F(FeatureFlagsTest, DigitFieldsReadAndWriteTheirBitsOnly)
{
    Holder().SetFeatureFlagsValue(0x00003A00);
    TFeatureDigitsItem& d5 = *Digits().FoundItemByDigitID(5);
    EXPECT_EQ(d5.GetValue(), 3);
    // Writing 9 replaces only the upper half of byte 1: 0x3A becomes 0x9A.
    d5.SetValue(9);
    EXPECT_EQ(Holder().GetFeatureFlagsValue(), 0x00009A00u);
    EXPECT_TRUE(d5.GetModified());
    EXPECT_FALSE(d5.GetDownloadedOk());
    EXPECT_FALSE(Digits().FoundItemByDigitID(0)->GetModified());

    struct Case {
        uint8_t Start, Width;
        int32_t Expected;
    };
    // Byte 1 is 0x9A = 1001 1010.
    const Case cases[] = { { 7, 1, 1 }, { 3, 4, 0xA }, { 7, 8, 0x9A }, { 2, 3, 2 }, { 2, 4, -1 }, { 8, 1, -1 },
        { 7, 0, -1 }, { 7, 9, -1 } };
    // Start is the top bit and the field runs down from it: 2/3 takes bits 2 to 0, 010, which is
    // 2. Four bits from bit 2 would run below bit 0, and start 8 and widths 0 and 9 do not fit a
    // byte either, so these read as -1.
    for (const Case& c : cases) {
        d5.SetBitStartIndex(c.Start);
        d5.SetBitsWidth(c.Width);
        EXPECT_EQ(d5.GetValue(), c.Expected) << int(c.Start) << "/" << int(c.Width);
    }
    // An invalid field is never written.
    d5.SetValue(1);
    EXPECT_EQ(Holder().GetFeatureFlagsValue(), 0x00009A00u);
}

TEST_F(FeatureFlagsTest, BitItemsAndLinks)
{
    TFeatureBitsItem& bit = *Bits().FoundItemByByteBitID(24);
    TBaseDevFeatureFlagsEventLink holderLink(nullptr);
    TFeatureBitsItemEventLink itemLink(nullptr);
    int holderValueChanges = 0;
    int itemValueChanges = 0;
    holderLink.SetOnValueChanged([&](TObject*) { ++holderValueChanges; });
    itemLink.SetOnValueChanged([&](TObject*) { ++itemValueChanges; });
    Holder().RegisterLink(&holderLink);
    bit.RegisterLink(&itemLink);

    // The bit is already clear, so setting it to false is no change and calls neither link.
    bit.SetValue(false);
    EXPECT_EQ(holderValueChanges + itemValueChanges, 0);
    bit.SetValue(true);
    EXPECT_EQ(Holder().GetFeatureFlagsValue(), 0x01000000u);
    EXPECT_TRUE(bit.GetModified());
    EXPECT_EQ(itemValueChanges, 1);
    EXPECT_GE(holderValueChanges, 1);
    EXPECT_EQ(bit.GetValueInStr(), "true");
    bit.SetValueInStr("maybe");
    EXPECT_TRUE(bit.GetValue());
    bit.SetValueInStr("false");
    EXPECT_FALSE(bit.GetValue());
    EXPECT_TRUE(Holder().GetValid());

    EXPECT_EQ(Bits().AddNewItem(3, 0, true, true, "again"), nullptr);
    // How a duplicate is met depends on this setting: until here the add returned null, from here
    // it throws.
    Bits().SetDuplicates(TDuplicates::dupError);
    EXPECT_THROW(Bits().AddNewItem(3, 0, true, true, "again"), EListError);
    Holder().UnRegisterLink(&holderLink);
}

TEST_F(FeatureFlagsTest, ReadReplyConfirmsEverything)
{
    // This edit is not written before the read. A read reply takes over the whole word, so it
    // drops the pending 4 and leaves digit 2 with the upper half of 0x0B, which is 0.
    Digits().FoundItemByDigitID(2)->SetValue(4);
    ASSERT_TRUE(Engine->ReadFeatureFlags());
    EXPECT_EQ(Reply(0, "0A 0B 0C 0D"), TComError::cerr_OK);
    EXPECT_EQ(Holder().GetFeatureFlagsValue(), 0x0A0B0C0Du);
    EXPECT_EQ(Holder().GetSavedFeatureFlagsValue(), 0x0A0B0C0Du);
    EXPECT_FALSE(Holder().IsAnyByteModified());
    EXPECT_TRUE(Holder().IsAllByteDownlowdedOk());
    EXPECT_FALSE(Holder().GetValueChanged());
    EXPECT_TRUE(Holder().GetUsedOn());
    // One byte short: only three bytes of the word follow the index.
    EXPECT_EQ(Engine->Process(ReplyTo(*Engine, Hex("00 00 00 10 00 0A 0B 0C"))), TComError::cerr_UNKOWNCMD);
}

// Digit 0 is answered with index 0 like a read; the reply must confirm digit 0 alone and keep the pending
// edit of digit 2, so that digit 2's own write still sends the user's value.
TEST_F(FeatureFlagsTest, WriteOfDigitZeroConfirmsOnlyItsOwnByte)
{
    Engine->ReadFeatureFlags();
    Reply(0, "00 11 22 33");
    Digits().FoundItemByDigitID(0)->SetValue(9);
    Digits().FoundItemByDigitID(2)->SetValue(6);
    ASSERT_TRUE(Engine->PrepareWriteSelectedFeatureFlagsSettingsWriteBatch(0));
    Engine->BatchList()[1].QueryFnc();
    // Byte 2 comes back as 0x11, the device's old value, while the pending 6 makes it 0x61 here.
    // Taking over the whole word would lose that edit.
    EXPECT_EQ(Reply(0, "00 11 22 39"), TComError::cerr_OK);
    EXPECT_FALSE(Digits().FoundItemByDigitID(0)->GetModified());
    EXPECT_TRUE(Digits().FoundItemByDigitID(0)->GetDownloadedOk());
    EXPECT_TRUE(Digits().FoundItemByDigitID(2)->GetModified());
    EXPECT_EQ(Digits().FoundItemByDigitID(2)->GetValue(), 6);
    EXPECT_NE(Holder().GetSavedFeatureFlagsValue(), Holder().GetFeatureFlagsValue());

    ASSERT_TRUE(Engine->PrepareWriteSelectedFeatureFlagsSettingsWriteBatch(2));
    Engine->BatchList()[1].QueryFnc();
    // The request ends with the digit's ID, its value and the check byte; the frame's own last
    // byte is appended so that only the bytes before it are tested.
    EXPECT_TRUE(Engine->GetOutgoingFrame().endsWith(Hex("3C 96 02 06") + Engine->GetOutgoingFrame().right(1)));
}

// Two digits of one byte edited: the reply to the first one's write carries the device's old value of the
// second, which must keep its edit, its mark and its own write of the user's value.
TEST_F(FeatureFlagsTest, WriteReplyKeepsThePendingEditOfAnotherDigitInTheSameByte)
{
    Digits().AddNewItem(6, 1, 3, 4, true, true, "D6");
    TFeatureDigitsItem& d5 = *Digits().FoundItemByDigitID(5);
    TFeatureDigitsItem& d6 = *Digits().FoundItemByDigitID(6);
    Engine->ReadFeatureFlags();
    Reply(0, "00 00 3A 00");
    d5.SetValue(9);
    d6.SetValue(5);
    ASSERT_EQ(Holder().GetFeatureFlagsValue(), 0x00009500u);

    ASSERT_TRUE(Engine->PrepareWriteSelectedFeatureFlagsSettingsWriteBatch(5));
    Engine->BatchList()[1].QueryFnc();
    // The reply's 0x9A confirms the 9 in the upper half, but its A is the old value of D6, so the
    // word must stay at 0x95.
    EXPECT_EQ(Reply(5, "00 00 9A 00"), TComError::cerr_OK);
    EXPECT_FALSE(d5.GetModified());
    EXPECT_TRUE(d5.GetDownloadedOk());
    EXPECT_EQ(d5.GetValue(), 9);
    EXPECT_TRUE(d6.GetModified());
    EXPECT_FALSE(d6.GetDownloadedOk());
    EXPECT_EQ(d6.GetValue(), 5);

    ASSERT_TRUE(Engine->PrepareWriteSelectedFeatureFlagsSettingsWriteBatch(6));
    Engine->BatchList()[1].QueryFnc();
    EXPECT_TRUE(Engine->GetOutgoingFrame().endsWith(Hex("3C 96 06 05") + Engine->GetOutgoingFrame().right(1)));
    EXPECT_EQ(Reply(6, "00 00 95 00"), TComError::cerr_OK);
    EXPECT_FALSE(Holder().IsAnyByteModified());
    EXPECT_EQ(Holder().GetFeatureFlagsValue(), 0x00009500u);
}

TEST_F(FeatureFlagsTest, DigitValueNames)
{
    TFeatureDigitsItem& d0 = *Digits().FoundItemByDigitID(0);
    // The arguments are code, name and value: code 1 belongs to value 0, so a lookup by value must
    // not return the value itself.
    EXPECT_TRUE(d0.AddNewValueNameListItemTo(1, "Off", 0));
    EXPECT_TRUE(d0.AddNewValueNameListItemTo(2, "On", 1));
    Holder().SetFeatureFlagsValue(1);
    EXPECT_EQ(d0.GetNameFromSelectedVNListBySelfValue(), "On");
    EXPECT_EQ(d0.GetCodeFromSelectedVNListByValue(0), 1);
    EXPECT_EQ(d0.GetNameFromSelectedVNListByValue(7), "");
    EXPECT_EQ(d0.GetSelectedValueNameList()->Count(), 2);
}
