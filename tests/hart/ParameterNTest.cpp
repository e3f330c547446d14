/*
 * Checks a table of 16-bit words keyed by parameter number and a second table whose items each
 * name one bit of such a word. A bit item keeps no separate copy of the value: reads and writes go
 * through to the word in the linked table, so the word must exist there first. The tests cover
 * byte and bit addressing, adding and updating rows, duplicate handling, and what a bit item reads
 * once another storage or its own word table is freed.
 */
#include "SubCommandFixture.h"

namespace {

class ParameterNTest : public ::testing::Test {
protected:
    TParameterNItems* Words() const { return Holder->GetParameterNTable(); }
    TParameterNBitsItems* Bits() const { return Holder->GetParameterNTableBits(); }
    // GoogleTest builds a new fixture for each test, so no rows or settings carry over from one
    // test to the next.
    TOwnedObject<TParameterNHolderToSubCommandEngine> Holder { NewObject<TParameterNHolderToSubCommandEngine>(
        nullptr) };
};

} // namespace

TEST_F(ParameterNTest, ByteAndBitAccess)
{
    TParameterNItem* word = Words()->AddNewItem(1, 0x8000);
    // Starts as 0xFF so that the expected 0x00 can only come from the call.
    uint8_t byte = 0xFF;
    bool bit = false;
    // Byte 0 is the low byte: 0x8000 splits into 0x00 at index 0 and 0x80 at index 1, whose bit 7
    // is bit 15 of the word.
    EXPECT_TRUE(word->GetValue(0, byte));
    EXPECT_EQ(byte, 0x00);
    EXPECT_TRUE(word->GetValue(1, byte));
    EXPECT_EQ(byte, 0x80);
    EXPECT_TRUE(word->GetValue(1, 7, bit));
    EXPECT_TRUE(bit);
    // A word has bytes 0 and 1 with bits 0 to 7 each; an index past either range returns false.
    EXPECT_FALSE(word->GetValue(2, byte));
    EXPECT_FALSE(word->GetValue(0, 8, bit));
    EXPECT_FALSE(word->SetValue(2, uint8_t { 1 }));
    EXPECT_FALSE(word->SetValue(1, 8, true));

    word->SetValue(uint16_t { 0 });
    int valueChanges = 0;
    // Hooked up after the reset to 0, so the counter starts with the first bit write.
    Words()->SetOnItemChanged([&](TObject*, TBaseTableItem*) { ++valueChanges; });
    EXPECT_TRUE(word->SetValue(0, 3, true));
    EXPECT_EQ(word->GetValue(), 0x0008);
    EXPECT_TRUE(word->SetValue(0, 3, true)); // the same bit again: no change
    EXPECT_EQ(valueChanges, 1);
    EXPECT_TRUE(word->SetValue(0, 3, false));
    EXPECT_EQ(word->GetValue(), 0);
    EXPECT_TRUE(word->SetValue(1, uint8_t { 0x12 }));
    EXPECT_EQ(word->GetValue(), 0x1200);
}

TEST_F(ParameterNTest, UpdateAppendsOnlyWhenAllowed)
{
    EXPECT_TRUE(Words()->UpdateItem(0, 5, 0x0102));
    ASSERT_NE(Words()->GetItemByParameterNum(5), nullptr);
    EXPECT_EQ(Words()->GetItemByParameterNum(5)->GetValue(), 0x0102);
    EXPECT_TRUE(Words()->GetItemByParameterNum(5)->GetValueOkValid());
    // With appending off, unknown number 6 is refused while existing number 5 still updates, so
    // the count stays at 1.
    Words()->SetAddNewItemAtUpdate(false);
    EXPECT_FALSE(Words()->UpdateItem(0, 6, 1));
    EXPECT_TRUE(Words()->UpdateItem(0, 5, 3));
    EXPECT_EQ(Words()->Count(), 1);
}

TEST_F(ParameterNTest, BitItemsDuplicatesAndSize)
{
    ASSERT_NE(Bits()->AddNewItem(1, 1, 7, true, true, QStringLiteral("Calibrated")), nullptr);
    // The same number, byte and bit make a duplicate even though the text differs; by default it
    // yields null instead of an item.
    EXPECT_EQ(Bits()->AddNewItem(1, 1, 7, true, true, QString()), nullptr);
    Bits()->SetDuplicates(TDuplicates::dupError);
    EXPECT_THROW(Bits()->AddNewItem(1, 1, 7, true, true, QString()), EListError);
    Bits()->SetDuplicates(TDuplicates::dupAccept);
    EXPECT_NE(Bits()->AddNewItem(1, 1, 7, true, true, QString()), nullptr);

    // A separate holder is used because this fixture's bit table already has rows.
    auto other = MakeSubCmdObject<TParameterNHolderToSubCommandEngine>(nullptr);
    TParameterNBitsItems* empty = other->GetParameterNTableBits();
    empty->SetMaxItemCount(2);
    // A size above the maximum is refused whole, not cut to 2; a maximum of -1 lifts the limit.
    empty->SetItemCountSize(3);
    EXPECT_EQ(empty->Count(), 0);
    empty->SetMaxItemCount(-1);
    empty->SetItemCountSize(3);
    EXPECT_EQ(empty->Count(), 3);
}

TEST_F(ParameterNTest, BitItemsReadAndWriteTheirWord)
{
    TParameterNItem* word = Words()->AddNewItem(1, 0x8000);
    TParameterNBitsItem* calibrated = Bits()->AddNewItem(1, 1, 7, true, true, QStringLiteral("Calibrated"));
    EXPECT_TRUE(calibrated->GetValue());
    // Word 1, byte 1, bit 7 gives 1 * 16 + 1 * 8 + 7 = 31.
    EXPECT_EQ(calibrated->GetByteBitID(), 31);
    EXPECT_EQ(calibrated->GetValueInStr(), QStringLiteral("true"));
    // Set beforehand to show that the write below clears it while marking the item modified.
    calibrated->SetDownloadedOk(true);
    calibrated->SetValueInStr(QStringLiteral("false"));
    EXPECT_EQ(word->GetValue(), 0x0000);
    EXPECT_TRUE(calibrated->GetModified());
    EXPECT_FALSE(calibrated->GetDownloadedOk());
    // Text that is neither "true" nor "false" does not switch the bit on.
    calibrated->SetValueInStr(QStringLiteral("maybe"));
    EXPECT_EQ(word->GetValue(), 0x0000);

    TParameterNBitsItem* missing = Bits()->AddNewItem(9, 0, 0, true, true, QString());
    missing->SetValue(true); // no word 9: nothing to write
    EXPECT_FALSE(missing->GetValue());
}

TEST_F(ParameterNTest, EachStorageReadsItsOwnWords)
{
    // The first device's bit item reads its own table after a second storage is made and freed.
    SubCommandHolders first;
    TParameterNHolderToSubCommandEngine* words = first.Storage->GetDeviceParameters();
    words->GetParameterNTable()->UpdateItem(0, 1, 0x8000);
    TParameterNBitsItem* bit = words->GetParameterNTableBits()->AddNewItem(1, 1, 7, true, true, QString());
    {
        SubCommandHolders second;
        // Same parameter number with the opposite bit, so a lookup in the wrong table would read
        // false.
        second.Storage->GetDeviceParameters()->GetParameterNTable()->UpdateItem(0, 1, 0x0000);
        EXPECT_TRUE(bit->GetValue());
    }
    EXPECT_TRUE(bit->GetValue());
    EXPECT_EQ(bit->GetParameterNItemsObj(), words->GetParameterNTable());

    // A table freed under a bit item reads as none.
    TParameterNBitsItems loose(nullptr);
    // Declared outside the block so the bit item outlives the word table it is linked to.
    TParameterNBitsItem* orphan = loose.AddNewItem(1, 1, 7, true, true, QString());
    {
        auto table = MakeSubCmdObject<TParameterNHolderToSubCommandEngine>(nullptr);
        table->GetParameterNTable()->UpdateItem(0, 1, 0x8000);
        loose.SetParameterNItemsObj(table->GetParameterNTable());
        EXPECT_TRUE(orphan->GetValue());
    }
    EXPECT_FALSE(orphan->GetValue());
    EXPECT_EQ(orphan->GetParameterNItemsObj(), nullptr);
}
