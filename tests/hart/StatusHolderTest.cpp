// Command 48 status holders: byte layouts by HART revision, index mapping, notification and XML form.

#include "hart/TAdditionalDevStatusAndErrorHV7.h"
#include "hart/TAdditionalTransmitterStatusAndError.h"

#include "platform/TXmlDocument.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The object is made without an owner, so the unique_ptr alone frees it.
template <class T> std::unique_ptr<T> Make()
{
    return std::unique_ptr<T>(NewObject<T>(nullptr));
}

// Fills a holder the way the command 48 parser does: afresh, byte by byte, marked as filled.
void Fill(TBaseStatusAndErrorHolder& Holder, const QByteArray& Bytes)
{
    // The bracket joins the reset, the bytes and the used mark into one notification. The reset
    // comes first so that a shorter reply keeps no bytes or count from a longer one before it.
    Holder.BeginUpdate();
    Holder.InitValues();
    // A holder has 25 bytes, indexes 0 to 24; further input is ignored.
    for (int i = 0; i < Bytes.size() && i < 25; ++i)
        Holder.SetValueAndIncUsedByteNum(i, static_cast<uint8_t>(Bytes[i]));
    Holder.SetUsedOn(true);
    Holder.EndUpdate();
}

} // namespace

TEST(StatusHolder, Hart5LayoutAndUsedBytes)
{
    auto holder = Make<TAdditionalTransmitterStatusAndError>();
    int changes = 0;
    TAdditionalTransStatusErrorEventLink link;
    link.OnChanged = [&](TObject*) { ++changes; };
    holder->RegisterLink(&link);
    holder->RegisterLink(&link);

    // Eight bytes fill indexes 0 to 7. Byte 6 is 0x11, the operating mode, and counts as
    // delivered; the saturation field starts at byte 8, which did not arrive, so it stays
    // disabled.
    Fill(*holder, QByteArray::fromHex("0102030405061122"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(holder->UsedByteNum(), 8);
    EXPECT_EQ(holder->OperatingMode1(), 0x11);
    EXPECT_TRUE(holder->UseEnabledOperatingMode1());
    EXPECT_FALSE(holder->UseEnabledAnalogOutputSaturated());

    // Fourteen bytes now reach index 13. Bytes 8, 9 and 10 are 33, 44 and 55, which read as
    // 0x554433.
    Fill(*holder, QByteArray::fromHex("00000000000000003344550000AA"));
    EXPECT_EQ(holder->AnalogOutputSaturated(), 0x554433u); // byte 8 is the lowest
    EXPECT_EQ(holder->GetByteValue(13), 0xAA);
    EXPECT_TRUE(holder->UseEnabledAnalogOutputFixed());
    holder->SetAnalogOutputSaturated(0x12554433u); // the whole value is kept
    EXPECT_EQ(holder->AnalogOutputSaturated(), 0x12554433u);

    uint8_t value = 0;
    // Index 25 is the first past the end. These accessors answer false, while the device-specific
    // ones further down throw.
    EXPECT_FALSE(holder->GetByteValue(25, value));
    EXPECT_FALSE(holder->SetByteValue(25, 1));
    bool bit = false;
    // 0xAA is 10101010 in binary, so bit 1 is set. A byte has bits 0 to 7, so bit 8 is refused.
    EXPECT_TRUE(holder->GetValue(13, 1, bit));
    EXPECT_TRUE(bit);
    EXPECT_FALSE(holder->GetValue(13, 8, bit));
    holder->UnRegisterLink(&link);
}

TEST(StatusHolder, DeviceSpecificIndexMapping)
{
    auto holder = Make<TAdditionalTransmitterStatusAndError>();
    // Device-specific bytes lie in two ranges: indexes 0 to 5 are bytes 0 to 5, and from index 6
    // on 8 is added, so 6 is byte 14 and 16 is byte 24. Index 17 would be byte 25, past the end.
    holder->SetByteValue(14, 0x5A);
    holder->SetByteValue(5, 0x05);
    EXPECT_EQ(holder->GetStatusByteIndex(6), 0x5A);
    EXPECT_EQ(holder->GetStatusByteIndex(5), 0x05);
    EXPECT_THROW(holder->GetStatusByteIndex(17), EListError);
    EXPECT_THROW(holder->SetStatusByteIndex(17, 1), EListError);
    // Asking whether a byte is in use answers false for a bad index, so it can be called before
    // the accessors that throw.
    EXPECT_FALSE(holder->GetStatusByteUseEnabled(17));
    holder->SetStatusByteIndex(16, 0x77);
    EXPECT_EQ(holder->GetByteValue(24), 0x77);
}

TEST(StatusHolder, Hart7StandardizedStatusAndBits)
{
    auto holder = Make<TAdditionalDevStatusAndErrorHV7>();
    Fill(*holder,
        QByteArray::fromHex("000000000000"
                            "09"
                            "02"
                            "81"
                            "00"
                            "05"
                            "1F"
                            "00"
                            "02"));
    // The standardized status bytes are not contiguous: index 0 is byte 8 (0x81) and index 2 is
    // byte 11 (0x1F), because byte 10 holds the saturated analog channels.
    EXPECT_EQ(holder->GetDevStandardizedStatusByteIndex(2), 0x1F);
    EXPECT_EQ(holder->GetDevStandardizedStatusByteIndex(0), 0x81);
    EXPECT_THROW(holder->GetDevStandardizedStatusByteIndex(4), EListError);
    EXPECT_FALSE(holder->GetDevStandardizedStatusByteIndexUseEnabled(4));
    const TDevAddST_StandardizedStatus0 status0 = holder->StandardizedStatus0();
    // 0x81 has bits 0 and 7 set, which are these two flags; the others read false.
    EXPECT_TRUE(status0.DeviceVariableSimulationActive());
    EXPECT_TRUE(status0.DeviceCondfigurationLocked());
    EXPECT_FALSE(status0.ElectronicDefect());
    const TDevAddST_ExtendedDevStatus extended = holder->ExtendedStatus();
    EXPECT_EQ(extended.ByteValue, 0x09);
    EXPECT_TRUE(extended.MaintenanceRequired());
    EXPECT_TRUE(extended.Failure());
    EXPECT_EQ(holder->DeviceOperatingMode(), 0x02);
    // Byte 10 is 0x05, bits 0 and 2, for the secondary and fourth channels. Byte 13 is 0x02, bit
    // 1, for the tertiary one.
    EXPECT_TRUE(holder->AnalogChannelSaturated().SecondaryAnalogChannelSaturated());
    EXPECT_TRUE(holder->AnalogChannelSaturated().QuatemaryAnalogChannelSaturated());
    EXPECT_TRUE(holder->AnalogChannelFixed().TertiaryAnalogChannelFixed());
    EXPECT_TRUE(holder->UseEnabledDeviceAnalogChannelFixed());
}

TEST(StatusHolder, AssignCopiesTheDeliveredBytes)
{
    auto source = Make<TAdditionalDevStatusAndErrorHV7>();
    Fill(*source, QByteArray::fromHex("0A00FF"));
    source->SetValidState(true);
    auto target = Make<TAdditionalTransmitterStatusAndError>();
    // The two classes lay their bytes out differently, but Assign copies raw bytes, count and
    // state through their common base. A component that is no status holder gets EConvertError.
    target->Assign(source.get());
    EXPECT_EQ(target->UsedByteNum(), 3);
    EXPECT_TRUE(target->Valid());
    EXPECT_TRUE(target->UsedOn());
    EXPECT_EQ(target->GetByteValue(2), 0xFF);
    TComponent other(nullptr);
    EXPECT_THROW(source->AssignTo(&other), EConvertError);
}

TEST(StatusHolderXml, WritesAndReadsTheDeliveredBytes)
{
    auto holder = Make<TAdditionalTransmitterStatusAndError>();
    TXmlDocument doc;
    TXmlNode root = doc.CreateDocumentElement("Status");
    EXPECT_FALSE(holder->GetAStatusAndErrorValuesInXmlNode(root)); // nothing delivered yet
    Fill(*holder, QByteArray::fromHex("0A00FF"));
    ASSERT_TRUE(holder->GetAStatusAndErrorValuesInXmlNode(root));
    // Only the three delivered bytes are written, two hex digits each, not all 25.
    EXPECT_EQ(root.Child("Item").Attribute("Values"), "0A00FF");

    auto copy = Make<TAdditionalTransmitterStatusAndError>();
    EXPECT_TRUE(copy->LoadAStatusAndErrorValuesFromXmlNode(root));
    EXPECT_TRUE(copy->Valid());
    EXPECT_EQ(copy->UsedByteNum(), 3);
    EXPECT_EQ(copy->GetByteValue(0), 0x0A);
    EXPECT_EQ(copy->GetByteValue(2), 0xFF);
    // The Item node itself is accepted as well as its parent.
    EXPECT_TRUE(copy->LoadAStatusAndErrorValuesFromXmlNode(root.Child("Item")));
}

TEST(StatusHolderXml, BadTextsAreRefused)
{
    auto holder = Make<TAdditionalDevStatusAndErrorHV7>();
    TXmlDocument doc;
    const struct {
        const char* Xml;
        // How many bytes count as used after the refusal. In "0A0Z11" the pair 0A is taken and 0Z
        // stops the reading, which leaves 1; the odd-length "0A0" is refused whole and leaves 0.
        int UsedBytes;
    } cases[] = {
        { R"(<Item Values="0A0"/>)", 0 },
        { R"(<Item Values=""/>)", 0 },
        { R"(<S><Item Values="0A0Z11"/></S>)", 1 },
        { R"(<S><Other/></S>)", 0 },
    };
    for (const auto& c : cases) {
        // Starts from two used bytes, so an expected 0 or 1 shows that the failed load dropped the
        // old count.
        Fill(*holder, QByteArray(2, '\1'));
        ASSERT_TRUE(doc.LoadFromString(QString::fromLatin1(c.Xml)));
        EXPECT_FALSE(holder->LoadAStatusAndErrorValuesFromXmlNode(doc.DocumentElement())) << c.Xml;
        // Without an Item node only the refusal is checked, not the count or validity left behind.
        if (QByteArray(c.Xml).contains("Item")) {
            EXPECT_EQ(holder->UsedByteNum(), c.UsedBytes) << c.Xml;
            EXPECT_FALSE(holder->Valid()) << c.Xml;
        }
    }
}
