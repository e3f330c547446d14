/*
 * Checks a holder that splits the integer value of a parameter into single error mask bits, and
 * the check boxes that show them. A bit set in the holder is written to the parameter item as part
 * of the whole word, and a new item value comes back to the bits and boxes. The first fixture
 * joins one holder to item 38; the second joins two holders to items 38 and 39, with sixteen boxes
 * each, to show that they do not disturb each other. The remaining tests cover bit addressing, the
 * bit list's update bracket and what is left when the parameter holder is freed.
 */
#include "BoundControlsTestSupport.h"
#include "ControlsTestSupport.h"

#include "controls/DevErrorMasksHolder.h"
#include "controls/TMyErrorMasksCheckBox.h"

#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
struct TMaskFixture : ::testing::Test {
    TMaskFixture()
    {
        item = bound.Add<TIntegerParamItem>(38);
        item->SetValue(0);
        // The parameter number is set before the holder is attached, so the item can be found by
        // it.
        mask.SetErrorMasksParamID(38);
        mask.SetParameterHolder(&bound.Holder);
        mask.SetEnabled(true);
        mask.SetUsedOn(true);
    }
    // Declared before the mask, so the mask is destroyed first, while the items it refers to still
    // exist.
    TBoundHolder bound;
    TIntegerParamItem* item;
    TDx900ProDevErrorMasksHolder mask { nullptr };
};
} // namespace

TEST_F(TMaskFixture, BitsAndBytesOfTheWord)
{
    // 32769 is 32768 + 1, so just bits 15 and 0 are set: byte 1 bit 7 and byte 0 bit 0.
    item->SetValue(32769);
    EXPECT_EQ(mask.GetErrorMasksValue(), 32769u);
    bool bit = false;
    uint8_t byte = 0;
    EXPECT_TRUE(mask.GetValue(1, 7, bit));
    EXPECT_TRUE(bit);
    EXPECT_TRUE(mask.GetValue(0, 0, bit));
    EXPECT_TRUE(bit);
    // Byte 4 and bit 8 are out of range and are answered with false.
    EXPECT_FALSE(mask.GetValue(4, byte));
    EXPECT_FALSE(mask.GetValue(0, 8, bit));
    EXPECT_EQ(mask.GetErrorMasksBits()->FoundItemByByteBitID(15)->GetCaptionName(), "Sensor power faliure");
}

TEST_F(TMaskFixture, SettingABitMirrorsTheWordIntoTheItem)
{
    // Marks everything as downloaded first, so that the loss of the mark below must come from the
    // changed bit.
    mask.SetAllByteDownloadedOk();
    int valueEvents = 0;
    mask.OnValueChanged = [&](TObject*) { ++valueEvents; };
    // Byte 1 bit 0 is bit 8 of the word, hence 256 in the item.
    TErrorMasksBitsItem* bit = mask.GetErrorMasksBits()->FoundItemByByteAndBitIndex(1, 0);
    bit->SetValue(true);
    EXPECT_EQ(item->GetValue(), 256);
    EXPECT_TRUE(bit->GetModified());
    EXPECT_FALSE(bit->GetDownloadedOk());
    EXPECT_FALSE(mask.GetDownloadedOk());
    EXPECT_TRUE(mask.GetValueChanged());
    // The count is remembered and not compared with a fixed number, because one change may be
    // reported more than once.
    const int after = valueEvents;
    bit->SetValue(true);
    EXPECT_EQ(valueEvents, after) << "the same value changes nothing";

    mask.GetErrorMasksBits()->FoundItemByByteAndBitIndex(0, 3)->SetValue(true);
    mask.SetValueOkSaved();
    // Bit 8 and bit 3 together give 256 + 8 = 264. Saving takes over the word and clears the
    // changed and modified marks.
    EXPECT_EQ(mask.GetSavedErrorMasksValue(), 264u);
    EXPECT_FALSE(mask.GetValueChanged());
    EXPECT_FALSE(mask.IsAnyByteModified());
}

TEST_F(TMaskFixture, FixedBitsAndCopies)
{
    EXPECT_EQ(mask.GetErrorMasksBits()->Count(), 16);
    // The list is locked at its sixteen bits, so adding gives null and the count stays.
    EXPECT_EQ(mask.GetErrorMasksBits()->Add(), nullptr);
    TDevErrorMasksHolder copy(nullptr);
    // The copy takes over the limit of 16 and the lock along with the items.
    copy.GetErrorMasksBits()->Assign(mask.GetErrorMasksBits());
    EXPECT_EQ(copy.GetErrorMasksBits()->Count(), 16) << "a locked collection copies its items";
    EXPECT_EQ(copy.GetErrorMasksBits()->GetMaxItemCount(), 16);
    EXPECT_FALSE(copy.GetErrorMasksBits()->IsItemAddingEnabled());
    EXPECT_THROW(
        {
            copy.GetErrorMasksBits()->SetDuplicates(TDuplicates::dupError);
            copy.GetErrorMasksBits()->UnLockAddingNewItem();
            copy.GetErrorMasksBits()->SetMaxItemCount(-1);
            copy.GetErrorMasksBits()->AddNewItem(0, 0, true, true, "again", "", 1);
        },
        EListError);
}

TEST_F(TMaskFixture, EnabledByAnotherParametersValue)
{
    auto* mode = bound.Add<TIntegerParamItem>(50);
    mode->SetValue(0);
    TCompPHSEnabledUsedMode* settings = mask.GetEnabledUsedModeSettings();
    settings->SetParameterNumberID(50);
    settings->SetParamOnValue("1");
    settings->SetUsedMode(TCompPHEnabledUsedMode::tcpeUMode_UsedParamOnOffValueState);
    // The holder is given again once the settings are complete; from here on Enabled follows
    // parameter 50.
    mask.SetParameterHolder(&bound.Holder);
    // The fixture had set Enabled to true, but parameter 50 is 0 and not the On value "1".
    EXPECT_FALSE(mask.GetEnabled());
    mode->SetValue(1);
    EXPECT_TRUE(mask.GetEnabled());
    mask.SetEnabled(false);
    EXPECT_TRUE(mask.GetEnabled()) << "the mode decides, not the writer";
    settings->SetParamOffValue("0");
    mode->SetValue(2);
    EXPECT_TRUE(mask.GetEnabled()) << "neither On nor Off leaves Enabled";

    // The arguments are the number, the text, the On value and the Off value. With only On given,
    // a text other than On means off.
    EXPECT_EQ(ErrorMasksEnabledByOnOff(std::nullopt, "B", "A", ""), false);
    EXPECT_EQ(ErrorMasksEnabledByOnOff(std::nullopt, "A", "A", "B"), true);
    // Only Off is given, and the number 5.0 matches the text "5".
    EXPECT_EQ(ErrorMasksEnabledByOnOff(5.0, "", "", "5"), false);
    // The value matches neither text, so there is no answer and the caller keeps its state.
    EXPECT_EQ(ErrorMasksEnabledByOnOff(5.0, "", "x", "y"), std::nullopt);
}

TEST(ErrorMasksHolderTest, FreedParameterHolderClearsBothItems)
{
    // Held by pointer so that it can be freed while the mask is still alive.
    auto bound = std::make_unique<TBoundHolder>();
    bound->Add<TIntegerParamItem>(38)->SetValue(65535);
    bound->Add<TIntegerParamItem>(50);
    TDevErrorMasksHolder mask(nullptr);
    mask.SetErrorMasksParamID(38);
    mask.GetEnabledUsedModeSettings()->SetParameterNumberID(50);
    mask.SetParameterHolder(bound.get() ? &bound->Holder : nullptr);
    EXPECT_NE(mask.GetErrorMasksParamItem(), nullptr);
    EXPECT_NE(mask.GetEnabledUsedModeParamItem(), nullptr);
    bound.reset();
    EXPECT_EQ(mask.GetParameterHolder(), nullptr);
    EXPECT_EQ(mask.GetErrorMasksParamItem(), nullptr);
    EXPECT_EQ(mask.GetEnabledUsedModeParamItem(), nullptr);
    EXPECT_EQ(mask.GetErrorMasksValue(), 65535u) << "the holder keeps its own copy of the word";
}

namespace {
struct TMaskBoxesFixture : ::testing::Test {
    TMaskBoxesFixture()
    {
        auto* layout = new QVBoxLayout(&form);
        int column = 0;
        for (auto* mask : { &first, &second }) {
            TIntegerParamItem* item = bound.Add<TIntegerParamItem>(38 + column);
            // The first word has only bit 0 set and the second has all sixteen, so a mix-up of the
            // two holders would show.
            item->SetValue(column == 0 ? 1 : 65535);
            item->MarkValueSaved();
            mask->SetErrorMasksParamID(38 + column);
            mask->SetParameterHolder(&bound.Holder);
            mask->SetEnabled(true);
            mask->SetUsedOn(true);
            for (int id = 0; id < 16; ++id) {
                // The second holder's boxes live on a form of their own, never shown.
                auto* box = new TMyErrorMasksCheckBox(column == 0 ? &form : &spare);
                box->GetCEMHSettings()->SetBitID(id);
                box->setText(mask->GetErrorMasksBits()->FoundItemByByteBitID(id)->GetCaptionName());
                box->SetDevErrorMasksHolder(mask);
                boxes[column][id] = box;
                if (column == 0)
                    layout->addWidget(box);
            }
            items[column] = item;
            ++column;
        }
        form.show();
    }
    // The holder and both masks are declared before the forms, so the boxes on the forms are
    // destroyed before anything they refer to.
    TBoundHolder bound;
    TDx900ProDevErrorMasksHolder first { nullptr };
    TDx900ProDevErrorMasksHolder second { nullptr };
    TIntegerParamItem* items[2];
    TMyErrorMasksCheckBox* boxes[2][16];
    QWidget form;
    QWidget spare;
};
} // namespace

TEST_F(TMaskBoxesFixture, ClickWritesTheBitAndMarksItsBoxBold)
{
    EXPECT_TRUE(boxes[0][0]->isChecked());
    EXPECT_FALSE(boxes[0][8]->isChecked());
    EXPECT_TRUE(boxes[1][15]->isChecked());
    first.SetAllByteDownloadedOk();
    int refreshedNeighbours = 0;
    QObject::connect(boxes[0][3], &QCheckBox::stateChanged, [&] { ++refreshedNeighbours; });
    // The point near the left edge hits the check mark. The layout may stretch the box, and its
    // centre could then lie beyond the clickable caption.
    QTest::mouseClick(boxes[0][8], Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(boxes[0][8]->isChecked());
    // Bit 8 adds 256 to the 1 that was there.
    EXPECT_EQ(items[0]->GetValue(), 257);
    // Bold marks a bit that differs from its saved state, so the untouched bit 3 stays plain.
    EXPECT_TRUE(boxes[0][8]->font().bold());
    EXPECT_FALSE(boxes[0][3]->font().bold());
    EXPECT_FALSE(first.GetDownloadedOk());
    EXPECT_EQ(items[1]->GetValue(), 65535);
    SaveShotIfAsked(&form, "error_mask_boxes");

    // 1 | 8 is 9: bit 3 comes on, and bit 8 goes off because the new word replaces the old one.
    items[0]->SetValue(1 | 8);
    EXPECT_TRUE(boxes[0][3]->isChecked()) << "the holder's other boxes follow";
    EXPECT_FALSE(boxes[0][8]->isChecked());
}

TEST_F(TMaskBoxesFixture, SavedValueModeAndReadOnlyBitsRefuseClicks)
{
    // In this mode the box takes no click, and the item's word stays at 1.
    boxes[0][2]->GetCEMHSettings()->SetSavedValueModeOn(true);
    QTest::mouseClick(boxes[0][2], Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(boxes[0][2]->isChecked());
    EXPECT_EQ(items[0]->GetValue(), 1);

    first.GetErrorMasksBits()->FoundItemByByteBitID(4)->SetReadOnly(true);
    QTest::mouseClick(boxes[0][4], Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(boxes[0][4]->isChecked());
    EXPECT_EQ(items[0]->GetValue(), 1);

    // A bit that is not in use hides its box altogether.
    first.GetErrorMasksBits()->FoundItemByByteBitID(5)->SetUsedOn(false);
    EXPECT_TRUE(boxes[0][5]->isHidden());
}

// A mask the device gave no value for shows no bit set or clear, says why, and takes no click: one bit would
// make a whole mask of bits nobody chose. A value for the mask brings the bits and the boxes' own hints back.
TEST_F(TMaskBoxesFixture, AMaskNotReadShowsNoBitAndTakesNoClick)
{
    // Set beforehand to see that the box gets its own hint back after the reason has been shown.
    boxes[0][8]->setToolTip(QStringLiteral("own hint"));
    items[0]->SetValueNotRead(true, QStringLiteral("INVALID SELECTION!"));
    for (TMyErrorMasksCheckBox* box : boxes[0]) {
        EXPECT_EQ(box->checkState(), Qt::PartiallyChecked) << box->text().toStdString();
        EXPECT_EQ(box->toolTip(), QStringLiteral("INVALID SELECTION!"));
    }
    EXPECT_EQ(boxes[1][15]->checkState(), Qt::Checked) << "the other mask was read";
    QTest::mouseClick(boxes[0][8], Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(boxes[0][8]->checkState(), Qt::PartiallyChecked);
    // The refused click must leave neither a new word nor a changed mark.
    EXPECT_EQ(items[0]->GetValue(), 1);
    EXPECT_FALSE(items[0]->GetValueChanged());

    // The word 1 was kept all along, so bit 0 is checked again and bit 8 is not.
    items[0]->SetValueNotRead(false);
    EXPECT_EQ(boxes[0][0]->checkState(), Qt::Checked);
    EXPECT_EQ(boxes[0][8]->checkState(), Qt::Unchecked);
    EXPECT_EQ(boxes[0][8]->toolTip(), QStringLiteral("own hint"));
}

TEST_F(TMaskBoxesFixture, DeletedBitLeavesItsBoxDisabled)
{
    TErrorMasksBitsItems* bits = first.GetErrorMasksBits();
    // Delete takes the position in the list and not the bit number, hence GetIndex. The lock stops
    // adding but not deleting.
    bits->Delete(bits->FoundItemByByteBitID(6)->GetIndex());
    EXPECT_EQ(boxes[0][6]->GetErrorMasksBitsItem(), nullptr);
    EXPECT_FALSE(boxes[0][6]->isEnabled());
    QTest::mouseClick(boxes[0][6], Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(items[0]->GetValue(), 1);
}

TEST(ErrorMasksSettingsTest, BitAddressing)
{
    TCompErrorMasksSettingsWOnlyBitsItem settings;
    // 15 splits into byte 15 / 8 = 1 and bit 15 % 8 = 7.
    settings.SetBitID(15);
    EXPECT_EQ(settings.GetByteIndexID(), 1);
    EXPECT_EQ(settings.GetBitIndexIDAtByte(), 7);
    // A new byte keeps the bit within it: 2 * 8 + 7 = 23.
    settings.SetByteIndexID(2);
    EXPECT_EQ(settings.GetBitID(), 23);
    // Byte 4 is out of range, so the call changes nothing.
    settings.SetByteIndexID(4);
    EXPECT_EQ(settings.GetBitID(), 23);
    // From no bit at all, setting only the bit within the byte counts as byte 0, so the result is
    // 3.
    settings.SetBitID(-1);
    settings.SetBitIndexIDAtByte(3);
    EXPECT_EQ(settings.GetBitID(), 3);
}

// A limit changed inside an update bracket of the bit list is told once, when the bracket ends, as every
// other change of the list is.
TEST(ErrorMasksBitsListTest, ALimitChangedInsideABracketIsToldAtItsEnd)
{
    TErrorMasksBitsItems bits(nullptr);
    int changes = 0;
    bits.OnChanged = [&](TObject*) { ++changes; };
    bits.BeginUpdate();
    // Two limits change inside the bracket, yet only one report may follow when it ends.
    bits.SetMaxItemCount(4);
    bits.SetMinItemCount(1);
    EXPECT_EQ(changes, 0);
    bits.EndUpdate();
    EXPECT_EQ(changes, 1);
    bits.SetMaxItemCount(4);
    EXPECT_EQ(changes, 1) << "an unchanged limit is no change";
}
