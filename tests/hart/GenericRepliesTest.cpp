// Canned replies to the generic engine: what Process accepts and refuses, and the fields each parser
// fills, including replies that stop early or carry more than the parser reads.

#include "GenericEngineFixture.h"

#include "hart/TAdditionalDevStatusAndErrorHV7.h"
#include "hart/TAdditionalTransmitterStatusAndError.h"
#include "hart/TDevSlotItemsHolder.h"
#include "hart/THART_GenericMeasBlock.h"
#include "platform/TDateTime.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Feeds canned replies to an engine that starts with the HART 5 identity and records in Changes
// the command number of each change event. Tests use Changes to tell an accepted reply from a
// refused one.
class GenericRepliesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine->SetDeviceIDData(Hart5Device());
        Engine->OnChange = [this](TObject* Sender, uint8_t Command) {
            EXPECT_EQ(Sender, Engine.get());
            Changes.append(Command);
        };
    }
    // Sends what Build built and answers it with Data.
    TComError Answer(const std::function<bool()>& Build, const QByteArray& Data)
    {
        // The request must be built first: ReplyTo frames its answer from the engine's last
        // request, taking command and address from it. A failed build is reported, but the test
        // goes on with the older request.
        EXPECT_TRUE(Build());
        return Engine->Process(ReplyTo(*Engine, Data));
    }
    // Changes the identity in the middle of a test, so the same reply can be judged by both
    // revisions.
    void UseHart7() { Engine->SetDeviceIDData(Hart7Device()); }

    TOwnedObject<THART_Generic> Engine = NewGenericEngine();
    QList<uint8_t> Changes;
    THART_GenericMeasBlock& Block() { return *Engine->MeasBlock(); }
};

// The shortest full identity, 12 bytes: 97 manufacturer, 62 type, 05 preambles, 05 HART revision,
// 01 device revision, 02 software, 29 hardware and signaling, 00 flags, 12 34 56 device ID.
const QByteArray Hart5Identity = Hex("FE 97 62 05 05 01 02 29 00 12 34 56");

} // namespace

TEST_F(GenericRepliesTest, Command0Hart5)
{
    // Starts from HART 7, so that the long address and the status holder class have to be changed
    // back by the reply.
    Engine->SetDeviceIDData(Hart7Device());
    ASSERT_EQ(Answer([&] { return Engine->RdUniqueID(5); }, Hart5Identity), TComError::cerr_OK);
    const TDeviceIdentData& id = *Engine->DeviceIdentData();
    EXPECT_EQ(id.GetDeviceHARTRev(), 5);
    EXPECT_EQ(id.GetFactoryID(), 151);
    EXPECT_EQ(id.GetOrigFactoryID(), 151);
    EXPECT_EQ(id.GetTypeID(), 0x62);
    EXPECT_EQ(id.GetDevID(), 0x123456u);
    // The polling address comes from the request, not from the reply's data.
    EXPECT_EQ(id.GetShortAddress(), 5);
    EXPECT_EQ(id.GetPrivateLabelDistributorCode(), 0);
    EXPECT_EQ(id.GetFactoryName(), GetManufacturerName(151, 0x62));
    EXPECT_EQ(id.GetTypeName(), GetDeviceTypeName(0x62, 151));
    EXPECT_EQ(Engine->DevNeedMinPreamblesNum(), 5);
    EXPECT_EQ(Engine->DevRevisionLevel(), 1);
    EXPECT_EQ(Engine->DevSWRevisionLevel(), 2);
    // 0x29 is 00101 001 in bits: the upper five give hardware level 5, the lower three give
    // signaling code 1.
    EXPECT_EQ(Engine->DevHWRevLevelOfElectronics(), 5); // byte 7 = 0x29
    EXPECT_EQ(Engine->DevPhysicalSignalingCode(), 1);
    // A HART 5 identity has no such field, so it reads 0.
    EXPECT_EQ(Engine->DevMaxVariablesNum(), 0);
    EXPECT_EQ(Engine->GetLaddress().ToHex(), "9762123456");
    EXPECT_NE(
        dynamic_cast<TAdditionalTransmitterStatusAndError*>(Engine->GetAdditionalTransmitterStatusAndError()), nullptr);
    EXPECT_TRUE(Engine->ReadCmd000SuccessfullOk());
    EXPECT_EQ(Changes, QList<uint8_t>({ 0 }));
    // The reply to a short frame is a short frame too.
    EXPECT_FALSE(Engine->LongFrameReceived());
}

TEST_F(GenericRepliesTest, Command0Hart7WithPrivateLabel)
{
    // All 22 bytes of a HART 7 identity. Bytes 1 and 2 are the type E0A1, bytes 14 and 15 the
    // change counter 00 0A = 10, bytes 17 and 18 the manufacturer 00 97 = 151, bytes 19 and 20 the
    // private label 00 D3 = 211, and byte 21 the profile.
    const QByteArray data = Hex("FE E0 A1 07 07 03 04 29 08 AB CD EF 05 04 00 0A 10 00 97 00 D3 01");
    ASSERT_EQ(Answer([&] { return Engine->RdUniqueID(0); }, data), TComError::cerr_OK);
    const TDeviceIdentData& id = *Engine->DeviceIdentData();
    EXPECT_EQ(id.GetDeviceHARTRev(), 7);
    EXPECT_EQ(id.GetTypeID(), 0xE0A1);
    EXPECT_EQ(id.GetDevID(), 0xABCDEFu);
    EXPECT_EQ(id.GetOrigFactoryID(), 151);
    EXPECT_EQ(id.GetPrivateLabelDistributorCode(), 211);
    EXPECT_EQ(id.GetFactoryID(), 211); // the distributor's code wins when there is one
    EXPECT_EQ(id.GetFactoryName(), GetManufacturerName(211, 0xE0A1));
    EXPECT_EQ(Engine->DevNeedMinPreamblesNum(), 7);
    EXPECT_EQ(Engine->DevFlags(), 8);
    EXPECT_EQ(Engine->DevMinPreamblesNumFromSlave(), 5);
    EXPECT_EQ(Engine->DevMaxVariablesNum(), 4);
    EXPECT_EQ(Engine->DevConfigurationChangedCounter(), 10);
    EXPECT_EQ(Engine->DevExtendedFieldDeviceStatus(), 0x10);
    EXPECT_EQ(Engine->DevProfileCode(), 1);
    EXPECT_EQ(Engine->GetLaddress().ToHex(), "E0A1ABCDEF");
    EXPECT_NE(
        dynamic_cast<TAdditionalDevStatusAndErrorHV7*>(Engine->GetAdditionalTransmitterStatusAndError()), nullptr);

    // Without a private label the manufacturer itself.
    QByteArray noLabel = data;
    // Both bytes of the label code are cleared; the manufacturer in bytes 17 and 18 stays, and the
    // factory ID falls back to it.
    noLabel[19] = 0;
    noLabel[20] = 0;
    ASSERT_EQ(Answer([&] { return Engine->RdUniqueID(0); }, noLabel), TComError::cerr_OK);
    EXPECT_EQ(Engine->DeviceIdentData()->GetFactoryID(), 151);
}

TEST_F(GenericRepliesTest, Command0TakesTheAddressThatAnswered)
{
    // A detection engine meets a HART 7 device, then a HART 5 one (whose revision allows addresses up to
    // 15 only), then a HART 7 device at address 20.
    const QByteArray hart7 = Hex("FE E0 A1 07 07 03 04 29 08 AB CD EF 05 04 00 0A 10 00 97 00 97 01");
    ASSERT_EQ(Answer([&] { return Engine->RdUniqueID(1); }, hart7), TComError::cerr_OK);
    ASSERT_EQ(Answer([&] { return Engine->RdUniqueID(2); }, Hart5Identity), TComError::cerr_OK);
    // The HART 5 reply has lowered the limit. The next reply must raise it again before address 20
    // is stored, or the address would not fit.
    EXPECT_EQ(Engine->DeviceIdentData()->GetMaxPossibleDevShortAddress(), 15);
    ASSERT_EQ(Answer([&] { return Engine->RdUniqueID(20); }, hart7), TComError::cerr_OK);
    TDevice found;
    Engine->GetDeviceIDData(found);
    // The address has to be the 20 that was polled, not a value left from the device before.
    EXPECT_EQ(found.Saddress, 20);
    EXPECT_EQ(found.DevHARTType, 7u);
}

TEST_F(GenericRepliesTest, Command0TooShortOrStoppingEarly)
{
    // 11 bytes are one short of the identity. The parser refuses the reply before it stores
    // anything, so the old device ID stays, no change is reported and the success flag is off.
    ASSERT_EQ(Answer([&] { return Engine->RdUniqueID(0); }, Hart5Identity.left(11)), TComError::cerr_SLAVEERROR);
    EXPECT_FALSE(Engine->ReadCmd000SuccessfullOk());
    EXPECT_TRUE(Changes.isEmpty());
    EXPECT_EQ(Engine->DeviceIdentData()->GetDevID(), 0x123456u); // untouched

    // A HART 7 reply that stops after the device ID: the fields that did not come read as 0.
    ASSERT_EQ(
        Answer([&] { return Engine->RdUniqueID(0); }, Hex("FE E0 A1 07 07 03 04 29 08 AB CD EF")), TComError::cerr_OK);
    EXPECT_EQ(Engine->DeviceIdentData()->GetDevID(), 0xABCDEFu);
    // The manufacturer and label codes sit in bytes 17 to 20, which did not come, so the factory
    // ID is 0 although the reply was accepted.
    EXPECT_EQ(Engine->DeviceIdentData()->GetFactoryID(), 0);
    EXPECT_EQ(Engine->DevProfileCode(), 0);
    // A whole HART 7 identity has 22 bytes and 12 came, which leaves 10.
    EXPECT_EQ(Engine->GetShortReplyMissingBytes(), 10) << "what the network's LENGTH warning names";

    // A whole reply lacks nothing.
    ASSERT_EQ(Answer([&] { return Engine->RdUniqueID(0); }, Hart5Identity), TComError::cerr_OK);
    // HART 5 is measured against its own 12 bytes, and the count left from the reply before is
    // reset.
    EXPECT_EQ(Engine->GetShortReplyMissingBytes(), 0);
}

TEST_F(GenericRepliesTest, Command1And2FillTheMeasurementBlockOnce)
{
    int blockChanges = 0;
    // Counts the block's own event: a reply that sets both a value and a unit must still raise it
    // once.
    Block().OnChanged = [&](TObject*) { ++blockChanges; };
    ASSERT_EQ(Answer([&] { return Engine->RdPrimaryVariable(); }, Hex("2D") + FloatBytes(1.5f)), TComError::cerr_OK);
    EXPECT_TRUE(Block().GetValid());
    EXPECT_FLOAT_EQ(Block().GetPV(), 1.5f);
    EXPECT_EQ(Block().GetPVUnit(), "m");
    EXPECT_EQ(Block().GetPVUnitCode(), 45);
    EXPECT_EQ(blockChanges, 1);

    // Current and percent come as two floats in 8 bytes, and again make one change.
    ASSERT_EQ(Answer([&] { return Engine->RdCurrentPercentOfRange(); }, FloatBytes(12.0f) + FloatBytes(50.0f)),
        TComError::cerr_OK);
    EXPECT_FLOAT_EQ(Block().GetCurrent(), 12.0f);
    EXPECT_FLOAT_EQ(Block().GetPercent(), 50.0f);
    EXPECT_EQ(blockChanges, 2);

    // A PV sent as NaN is stored as 0 and the block is not valid.
    ASSERT_EQ(Answer([&] { return Engine->RdPrimaryVariable(); }, Hex("2D 7F C0 00 00")), TComError::cerr_OK);
    EXPECT_EQ(Block().GetPV(), 0.0f);
    EXPECT_FALSE(Block().GetValid());

    // One unit byte and a whole float need 5 bytes; here 4 came.
    EXPECT_EQ(Answer([&] { return Engine->RdPrimaryVariable(); }, Hex("2D 3F C0 00")), TComError::cerr_SLAVEERROR);
    // The reply with the NaN is in the list, the one that was too short is not.
    EXPECT_EQ(Changes, QList<uint8_t>({ 1, 2, 1 }));
}

TEST_F(GenericRepliesTest, Command3TakesTheVariablesThatCame)
{
    // The current takes 4 bytes and each of the four variables 5, a unit code and a float: 4 + 4 *
    // 5 = 24 in all.
    const QByteArray full = FloatBytes(8.0f) + Hex("2D") + FloatBytes(1.0f) + Hex("2C") + FloatBytes(2.0f) + Hex("20")
        + FloatBytes(21.5f) + Hex("39") + FloatBytes(75.0f);
    struct Case {
        int Bytes;
        float SV, TV, QV;
        const char* SVUnit;
        const char* QVUnit;
    };
    // The reply is cut after the first, second, third and fourth variable: 9, 14, 19 and 24 bytes.
    // What did not come reads as value 0, unit code 0 and an empty unit text.
    const Case cases[] = {
        { 9, 0, 0, 0, "", "" },
        { 14, 2.0f, 0, 0, "ft", "" },
        { 19, 2.0f, 21.5f, 0, "ft", "" },
        { 24, 2.0f, 21.5f, 75.0f, "ft", "%" },
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Answer([&] { return Engine->RdCurrAndFourDVar(); }, full.left(c.Bytes)), TComError::cerr_OK)
            << c.Bytes;
        EXPECT_FLOAT_EQ(Block().GetCurrent(), 8.0f);
        EXPECT_FLOAT_EQ(Block().GetPV(), 1.0f);
        EXPECT_EQ(Block().GetPVUnit(), "m");
        EXPECT_FLOAT_EQ(Block().GetSV(), c.SV) << c.Bytes;
        EXPECT_EQ(Block().GetSVUnit(), c.SVUnit) << c.Bytes;
        EXPECT_EQ(Block().GetSVUnitCode(), c.Bytes >= 14 ? 0x2C : 0);
        EXPECT_FLOAT_EQ(Block().GetTV(), c.TV) << c.Bytes;
        EXPECT_EQ(Block().GetTVUnitCode(), c.Bytes >= 19 ? 0x20 : 0);
        EXPECT_FLOAT_EQ(Block().GetQV(), c.QV) << c.Bytes;
        EXPECT_EQ(Block().GetQVUnit(), c.QVUnit) << c.Bytes;
        // The block is valid in all four cases, so a missing variable does not spoil those that
        // came.
        EXPECT_TRUE(Block().GetValid());
    }
    // 8 bytes do not hold the current and a whole primary variable, which is the least the parser
    // takes.
    EXPECT_EQ(Answer([&] { return Engine->RdCurrAndFourDVar(); }, full.left(8)), TComError::cerr_SLAVEERROR);
}

TEST_F(GenericRepliesTest, Command9NeedsEightBytesPerSlotAndFive)
{
    UseHart7();
    QByteArray data = Hex("10"); // extended device status
    // One slot is 8 bytes: variable code, class, unit, a float of four bytes and a status.
    data += Hex("F6 45 2D") + FloatBytes(1.25f) + Hex("C0");
    data += Hex("F7 45 2C") + FloatBytes(2.5f) + Hex("C0");
    data += Hex("00 00 FA 7F C0 00 00 30");
    data += Hex("00 01 02 03"); // time stamp
    // One status byte, three slots and the time stamp: 1 + 3 * 8 + 4 = 29.
    ASSERT_EQ(data.size(), 29);
    const auto build = [&] { return Engine->ReadDeviceVariablesWithStatus(3, Hex("F6 F7 00")); };
    // One byte is missing from the time stamp, and the whole reply is refused: no slot is filled,
    // not even the three that came complete.
    EXPECT_EQ(Answer(build, data.left(28)), TComError::cerr_SLAVEERROR);
    EXPECT_EQ(Engine->SlotItemsHolder()->SlotItems()->ItemsSize(), 0);

    ASSERT_EQ(Answer(build, data), TComError::cerr_OK);
    TCustomDevSlotItemsHolder& holder = *Engine->SlotItemsHolder();
    EXPECT_EQ(holder.ExtendedDeviceStatus(), 0x10);
    ASSERT_EQ(holder.SlotItems()->ItemsSize(), 3);
    const TDevSlotItem& pv = *holder.SlotItems()->GetItem(0);
    EXPECT_TRUE(pv.Enabled());
    EXPECT_EQ(pv.VariableCode(), 0xF6);
    EXPECT_EQ(pv.VariableClass(), 0x45);
    EXPECT_EQ(pv.VariableUnitStr(), "m");
    EXPECT_DOUBLE_EQ(pv.VariableValue(), 1.25);
    EXPECT_EQ(pv.VariableStatus(), 0xC0);
    // The reply has a single time stamp, and it is copied to the slots; the third one is checked
    // below.
    EXPECT_EQ(pv.TimeStamp(), 0x00010203u);
    EXPECT_EQ(holder.SlotItems()->GetItem(1)->VariableUnitStr(), "ft");
    EXPECT_EQ(holder.SlotItems()->GetItem(2)->VariableValue(), 0.0); // NaN
    EXPECT_EQ(holder.SlotItems()->GetItem(2)->TimeStamp(), 0x00010203u);

    // A shorter request needs a shorter reply; what comes after is not read.
    ASSERT_EQ(Answer([&] { return Engine->ReadDeviceVariablesWithStatus(1, Hex("F7")); }, data), TComError::cerr_OK);
    EXPECT_EQ(holder.SlotItems()->ItemsSize(), 1);
    // After one slot the time stamp is read from bytes 9 to 12. In this data they are the start of
    // the second slot, F7 45 2C 40, which shows that the position depends on the slot count.
    EXPECT_EQ(holder.SlotItems()->GetItem(0)->TimeStamp(), SwapLong(data, 9));
}

TEST_F(GenericRepliesTest, Command33FillsTheSlotsThatCame)
{
    // A slot of command 33 has 6 bytes: code, unit and float. The second one stops after its unit.
    const QByteArray data = Hex("F6 2D") + FloatBytes(3.0f) + Hex("F7 2C");
    ASSERT_EQ(Answer([&] { return Engine->RDTransVars(2, Hex("F6 F7")); }, data), TComError::cerr_OK);
    TDevSlotItems& slotItems = *Engine->SlotItemsHolder()->SlotItems();
    // There are as many items as were asked for. The incomplete one exists but is not enabled, so
    // readers must look at Enabled before they use a value.
    ASSERT_EQ(slotItems.ItemsSize(), 2);
    EXPECT_TRUE(slotItems.GetItem(0)->Enabled());
    EXPECT_DOUBLE_EQ(slotItems.GetItem(0)->VariableValue(), 3.0);
    EXPECT_EQ(slotItems.GetItem(0)->VariableUnitStr(), "m");
    EXPECT_FALSE(slotItems.GetItem(1)->Enabled());
    // 5 bytes do not make one slot, so here the reply is refused.
    EXPECT_EQ(Answer([&] { return Engine->RDTransVars(1, Hex("F6")); }, data.left(5)), TComError::cerr_SLAVEERROR);
}

TEST_F(GenericRepliesTest, Command12And13Texts)
{
    // 32 characters at 6 bits each make 24 bytes. The text is padded with spaces to the full
    // length, and the parser cuts the padding off again.
    const QByteArray message = EncodePackedASCII(PadTextWithSpaces("LEVEL OK", 32));
    ASSERT_EQ(Answer([&] { return Engine->RdMessage(); }, message), TComError::cerr_OK);
    EXPECT_EQ(Engine->GetMessage(), "LEVEL OK");
    EXPECT_EQ(Answer([&] { return Engine->RdMessage(); }, message.left(23)), TComError::cerr_SLAVEERROR);
    // The short reply has left the earlier text in place.
    EXPECT_EQ(Engine->GetMessage(), "LEVEL OK");

    // 8 characters pack into 6 bytes and 16 into 12; with the three date bytes the reply has 21.
    const QByteArray tagDesc
        = EncodePackedASCII(PadTextWithSpaces("LT-7", 8)) + EncodePackedASCII(PadTextWithSpaces("TANK 4", 16));
    ASSERT_EQ(Answer([&] { return Engine->RdTagDescDate(); }, tagDesc + Hex("0F 03 7C")), TComError::cerr_OK);
    EXPECT_EQ(Engine->GetTag(), "LT-7");
    EXPECT_EQ(Engine->GetDescriptor(), "TANK 4");
    // Day 0x0F = 15, month 3, year 1900 + 0x7C = 2024.
    EXPECT_EQ(Engine->GetDate(), EncodeDate(2024, 3, 15));
    // 31 February is no date.
    ASSERT_EQ(Answer([&] { return Engine->RdTagDescDate(); }, tagDesc + Hex("1F 02 7C")), TComError::cerr_OK);
    // An impossible date does not make the reply fail. It is stored as 1 January 1900, which a
    // reader cannot tell from a device that really sends that day.
    EXPECT_EQ(Engine->GetDate(), EncodeDate(1900, 1, 1));
}

TEST_F(GenericRepliesTest, WritesAreAnsweredLikeTheirReads)
{
    Engine->SetMessage("NEW");
    ASSERT_TRUE(Engine->WrMessage());
    // The device answers with another text than was written, and the engine takes the device's:
    // what it holds after a write is what the device says it stored.
    EXPECT_EQ(Engine->Process(ReplyTo(*Engine, EncodePackedASCII(PadTextWithSpaces("ECHO", 32)))), TComError::cerr_OK);
    EXPECT_EQ(Engine->GetMessage(), "ECHO");

    ASSERT_EQ(Answer([&] { return Engine->WrFinallAssNum(); }, Hex("01 E2 40")), TComError::cerr_OK);
    // 01 E2 40 is 1 * 65536 + 226 * 256 + 64 = 123456.
    EXPECT_EQ(Engine->GetFinalAssNumber(), 123456u);

    ASSERT_EQ(Answer([&] { return Engine->ReadLongTag(); }, QByteArray("TANK 4 LEVEL") + QByteArray(20, '\0')),
        TComError::cerr_OK);
    // The zeros that fill the tag up to 32 bytes are not part of the text.
    EXPECT_EQ(Engine->DeviceIdentData()->GetLongTag(), "TANK 4 LEVEL");
    EXPECT_EQ(Answer([&] { return Engine->WriteLongTag(); }, QByteArray(31, 'A')), TComError::cerr_SLAVEERROR);
}

TEST_F(GenericRepliesTest, Command14And15)
{
    // Three bytes of serial number, a unit and three floats: 16 bytes.
    const QByteArray sensor = Hex("01 02 03 2D") + FloatBytes(30.0f) + FloatBytes(0.0f) + FloatBytes(0.5f);
    ASSERT_EQ(Answer([&] { return Engine->RdPVSensorInfo(); }, sensor), TComError::cerr_OK);
    EXPECT_EQ(Engine->SensorInfo().SerNum, 0x010203u);
    EXPECT_EQ(Engine->SensorInfo().UnitLimitSpan, "m");
    EXPECT_FLOAT_EQ(Engine->SensorInfo().UpperSensorLimit, 30.0f);
    EXPECT_FLOAT_EQ(Engine->SensorInfo().Minimumspan, 0.5f);

    // Alarm code, transfer function, unit, three floats, write protection at byte 15 and label
    // code at byte 16 make 17 bytes. The 05 at byte 17 is the channel flags, which HART 7 adds.
    const QByteArray output
        = Hex("00 01 2D") + FloatBytes(10.0f) + FloatBytes(0.5f) + FloatBytes(2.0f) + Hex("01 97") + Hex("05");
    ASSERT_EQ(Answer([&] { return Engine->RdPVOutputInfo(); }, output), TComError::cerr_OK);
    const THART_RdPVOutputInfo& o = Engine->OutputInfo();
    EXPECT_EQ(o.TransferFuntionCode, 1);
    EXPECT_EQ(o.PVrangeUnit, "m");
    EXPECT_FLOAT_EQ(o.UpperRangeValue, 10.0f);
    EXPECT_FLOAT_EQ(o.LowerRangeValue, 0.5f);
    // The damping from command 15 also becomes the engine's own value, the one command 34 would
    // write.
    EXPECT_FLOAT_EQ(Engine->GetDamping(), 2.0f);
    EXPECT_TRUE(Engine->DeviceIsWriteProtected());
    EXPECT_EQ(o.PrivateLabelCode, 0x97);
    EXPECT_EQ(o.PVAnalogChannelFlags, 0); // HART 5: byte 17 is not read

    UseHart7();
    ASSERT_EQ(Answer([&] { return Engine->RdPVOutputInfo(); }, output), TComError::cerr_OK);
    // The same bytes as before, now read with the HART 7 identity. The flags are optional, while
    // the 16 bytes tried next fall short of the 17 that are required.
    EXPECT_EQ(Engine->OutputInfo().PVAnalogChannelFlags, 5);
    EXPECT_EQ(Answer([&] { return Engine->RdPVOutputInfo(); }, output.left(16)), TComError::cerr_SLAVEERROR);
}

TEST_F(GenericRepliesTest, Command48StoresAtMost25Bytes)
{
    TBaseStatusAndErrorHolder& holder = *Engine->GetAdditionalTransmitterStatusAndError();
    int holderChanges = 0;
    // The link lives on the stack and the holder belongs to the engine, which outlives the test
    // body. It must therefore be unregistered at the end.
    TAdditionalTransStatusErrorEventLink link;
    link.OnChanged = [&](TObject*) { ++holderChanges; };
    holder.RegisterLink(&link);

    QByteArray data;
    // Byte i holds i + 1, so index 24 reading 25 proves that the bytes are stored in place.
    for (int i = 0; i < 27; ++i)
        data += static_cast<char>(i + 1);
    ASSERT_EQ(Answer([&] { return Engine->RdAllAdditionalTransmitteStatus(); }, data.left(25)), TComError::cerr_OK);
    EXPECT_EQ(holder.UsedByteNum(), 25);
    EXPECT_EQ(holder.GetByteValue(24), 25);
    EXPECT_TRUE(holder.UsedOn());
    EXPECT_EQ(holderChanges, 1);

    // 27 bytes are accepted, but the last two are dropped; a longer reply is not an error.
    ASSERT_EQ(Answer([&] { return Engine->RdAllAdditionalTransmitteStatus(); }, data), TComError::cerr_OK);
    EXPECT_EQ(holder.UsedByteNum(), 25);
    EXPECT_EQ(holder.GetByteValue(24), 25);

    // An empty reply is accepted. It sets the used length to 0 and clears the old bytes, so no
    // earlier status remains, while UsedOn still says that a status was read.
    ASSERT_EQ(Answer([&] { return Engine->RdAllAdditionalTransmitteStatus(); }, {}), TComError::cerr_OK);
    EXPECT_EQ(holder.UsedByteNum(), 0);
    EXPECT_EQ(holder.GetByteValue(0), 0);
    EXPECT_TRUE(holder.UsedOn());
    EXPECT_EQ(holderChanges, 3); // fewer bytes than before is a change too
    holder.UnRegisterLink(&link);
}

TEST_F(GenericRepliesTest, Command50And51Assignments)
{
    // One code is enough: the count tells how many came, and the codes that did not come are 0.
    // The count is needed to tell such a 0 from variable 0.
    ASSERT_EQ(Answer([&] { return Engine->RdDynamicVarAssign(); }, Hex("07")), TComError::cerr_OK);
    uint8_t count = 0;
    THART_RdDynamicVariableAssigments a = Engine->GetDynamicVarAssign(count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(a.PV_VarCode, 7);
    EXPECT_EQ(a.SV_VarCode, 0);

    // There are four dynamic variables, so the fifth byte is ignored.
    ASSERT_EQ(Answer([&] { return Engine->RdDynamicVarAssign(); }, Hex("01 02 03 04 05")), TComError::cerr_OK);
    a = Engine->GetDynamicVarAssign(count);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(a.TH_VarCode, 4);
    EXPECT_EQ(Answer([&] { return Engine->RdDynamicVarAssign(); }, {}), TComError::cerr_SLAVEERROR);

    Engine->SetDynamicVarAssign(2, 1, 0, 3, 0);
    a = Engine->GetDynamicVarAssign(count);
    // Three codes count, 1, 0 and 3. The 0 in the middle is a real variable number and does not
    // end the list.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(a.PV_VarCode, 1);
    EXPECT_EQ(a.SV_VarCode, 0);
    EXPECT_EQ(a.TV_VarCode, 3);
    // A negative code for the primary variable leaves nothing assigned, whatever follows it.
    Engine->SetDynamicVarAssign(4, -1, 2, 3, 4);
    Engine->GetDynamicVarAssign(count);
    EXPECT_EQ(count, 0);
}

TEST_F(GenericRepliesTest, Command6And7LoopConfiguration)
{
    Engine->DeviceIdentData()->SetShortAddress(0);
    // A HART 5 reply has just the address, so the loop current mode is derived from it: 1 for
    // address 0 and 0 for the address 4 below.
    ASSERT_EQ(Answer([&] { return Engine->WrPollAddr(); }, Hex("00")), TComError::cerr_OK);
    EXPECT_EQ(Engine->LoopCurrentMode(), 1);
    // The request still carried address 0. The engine takes the address the device confirms, not
    // the one it asked for.
    ASSERT_EQ(Answer([&] { return Engine->WrPollAddr(); }, Hex("04")), TComError::cerr_OK);
    EXPECT_EQ(Engine->DeviceIdentData()->GetShortAddress(), 4);
    EXPECT_EQ(Engine->LoopCurrentMode(), 0);

    UseHart7();
    // HART 7 sends the mode as a second byte, and a reply without it is refused instead of having
    // the mode derived.
    EXPECT_EQ(Answer([&] { return Engine->WrPollAddr(); }, Hex("00")), TComError::cerr_SLAVEERROR);
    ASSERT_EQ(Answer([&] { return Engine->ReadLoopConfiguration(); }, Hex("21 01")), TComError::cerr_OK);
    // 0x21 = 33, above the HART 5 limit of 15. The mode 1 beside it shows that HART 7 takes the
    // mode from the reply and not from the address.
    EXPECT_EQ(Engine->DeviceIdentData()->GetShortAddress(), 33);
    EXPECT_EQ(Engine->LoopCurrentMode(), 1);
}

TEST_F(GenericRepliesTest, Command8Classes)
{
    // The four class codes are stored twice, in the engine's own record and in the measurement
    // block, and both places are checked.
    ASSERT_EQ(
        Answer([&] { return Engine->ReadDynamicVariableClassifications(); }, Hex("45 46 40 00")), TComError::cerr_OK);
    EXPECT_EQ(Engine->DynamicVariablesClassification().SV_VarClass, 0x46);
    EXPECT_EQ(Block().GetPVClass(), 0x45);
    EXPECT_EQ(Block().GetTVClass(), 0x40);
}

TEST_F(GenericRepliesTest, Command34To40Values)
{
    Engine->SetDamping(2.0f);
    // 2.0 was sent and 1.75 comes back, as from a device that rounds to a value it supports. The
    // answer replaces the value that was set.
    ASSERT_EQ(Answer([&] { return Engine->WrDampingvalue(); }, FloatBytes(1.75f)), TComError::cerr_OK);
    EXPECT_FLOAT_EQ(Engine->GetDamping(), 1.75f);

    ASSERT_EQ(Answer([&] { return Engine->WrPVRangeValue(); }, Hex("2C") + FloatBytes(20.0f) + FloatBytes(1.0f)),
        TComError::cerr_OK);
    EXPECT_EQ(Engine->PVRangeValue().RangeUnitCode, 0x2C);
    EXPECT_FLOAT_EQ(Engine->PVRangeValue().Upper, 20.0f);

    // This command has no reply data, so an empty answer is a full one.
    ASSERT_EQ(Answer([&] { return Engine->SetupUpperRangeValue(); }, {}), TComError::cerr_OK);
    // For HART 5 command 38 is answered without data. With HART 7 the answer must hold the
    // two-byte counter, and the same request is refused with one byte.
    ASSERT_EQ(Answer([&] { return Engine->ResetConfigChangedFlag(3); }, {}), TComError::cerr_OK);
    UseHart7();
    EXPECT_EQ(Answer([&] { return Engine->ResetConfigChangedFlag(3); }, Hex("00")), TComError::cerr_SLAVEERROR);
    ASSERT_EQ(Answer([&] { return Engine->ResetConfigChangedFlag(3); }, Hex("00 04")), TComError::cerr_OK);
    // The counter is the 00 04 of the reply, not the 3 that was sent.
    EXPECT_EQ(Engine->DevConfigurationChangedCounter(), 4);

    ASSERT_EQ(Answer([&] { return Engine->EnterExitFixCurrentMode(4.0f); }, FloatBytes(4.0f)), TComError::cerr_OK);
    EXPECT_FALSE(Engine->FixedCurrentModeOff());
    EXPECT_FLOAT_EQ(Engine->GetFixedCurrentValue(), 4.0f);
    // A confirmed current of 0 means the fixed mode has ended. The engine judges by the value in
    // the reply.
    ASSERT_EQ(Answer([&] { return Engine->EnterExitFixCurrentMode(0.0f); }, FloatBytes(0.0f)), TComError::cerr_OK);
    EXPECT_TRUE(Engine->FixedCurrentModeOff());
    EXPECT_EQ(Engine->GetFixedCurrentValue(), 0.0f);
    EXPECT_EQ(
        Answer([&] { return Engine->EnterExitFixCurrentMode(4.0f); }, Hex("40 80 00")), TComError::cerr_SLAVEERROR);
}

TEST_F(GenericRepliesTest, Command54ReadsTheHart7FieldsThatCame)
{
    // The HART 5 part has 21 bytes: variable code 05, serial number 00 00 2A = 42, unit 2D = 45
    // and four floats.
    const QByteArray base
        = Hex("05 00 00 2A 2D") + FloatBytes(30.0f) + FloatBytes(0.0f) + FloatBytes(1.0f) + FloatBytes(0.25f);
    ASSERT_EQ(Answer([&] { return Engine->RdTransmitterVarInfo(5); }, base), TComError::cerr_OK);
    THART_RdTransmitterVarInfo info = Engine->GetTransmitterVarInfo();
    EXPECT_EQ(info.TransVarCode, 5);
    EXPECT_EQ(info.TransSerNum, 42u);
    EXPECT_EQ(info.TransVarLimitUnits, 45);
    EXPECT_FLOAT_EQ(info.TransVarMinSpanVal, 0.25f);

    UseHart7();
    // Three of the HART 7 bytes come: class 45, family 04 and the first of the four period bytes.
    // A field that is cut is left at 0 and not put together from a part.
    ASSERT_EQ(Answer([&] { return Engine->RdTransmitterVarInfo(5); }, base + Hex("45 04 00")), TComError::cerr_OK);
    info = Engine->GetTransmitterVarInfo();
    EXPECT_EQ(info.DeviceVariableClassificationCode, 0x45);
    EXPECT_EQ(info.DeviceVariableFamilyCode, 4);
    EXPECT_EQ(info.DeviceVariableAcquisitionPeriod, 0u); // did not come whole
    // The period is now whole: 00 00 0C 80 = 12 * 256 + 128 = 3200. The last byte holds the
    // properties.
    ASSERT_EQ(Answer([&] { return Engine->RdTransmitterVarInfo(5); }, base + Hex("45 04 00 00 0C 80 01")),
        TComError::cerr_OK);
    EXPECT_EQ(Engine->GetTransmitterVarInfo().DeviceVariableAcquisitionPeriod, 3200u);
    EXPECT_EQ(Engine->GetTransmitterVarInfo().DeviceVariableProperties, 1);
    // One byte short of the HART 5 part, which is required in both revisions.
    EXPECT_EQ(Answer([&] { return Engine->RdTransmitterVarInfo(5); }, base.left(20)), TComError::cerr_SLAVEERROR);
}

TEST_F(GenericRepliesTest, MinimumLengthsOfTheShortReplies)
{
    // Min is the least number of data bytes with which the reply is accepted.
    struct Case {
        const char* Name;
        std::function<bool()> Build;
        int Min;
    };
    THART_Generic& e = *Engine;
    // The builder arguments only need to pass the builder. The replies are all zeros, so nothing
    // but their length decides the result.
    const Case cases[] = {
        { "16", [&] { return e.RdFinallAssNum(); }, 3 },
        { "20", [&] { return e.ReadLongTag(); }, 32 },
        { "39", [&] { return e.EEPROM_Control(0); }, 1 },
        { "44", [&] { return e.WrPrimaryVariableUnits(45); }, 1 },
        { "45", [&] { return e.TrimDACZero(4.0f); }, 4 },
        { "46", [&] { return e.TrimDACGain(20.0f); }, 4 },
        { "49", [&] { return e.WrPVSensorSerialNumber(1); }, 3 },
        { "53", [&] { return e.WrTransmitterVarUnits(1, 45); }, 2 },
        { "59", [&] { return e.WrNumberOfResponsePreambles(5); }, 1 },
        { "42", [&] { return e.PerformMasterReset(); }, 0 },
        { "43", [&] { return e.SetPrimaryVariableZero(); }, 0 },
        { "37", [&] { return e.SetupLowerRangeValue(); }, 0 },
    };
    for (const Case& c : cases) {
        // With a minimum of 0 there is no shorter reply to try.
        if (c.Min > 0) {
            EXPECT_EQ(Answer(c.Build, QByteArray(c.Min - 1, '\0')), TComError::cerr_SLAVEERROR) << c.Name;
        }
        // Exactly the minimum must pass, which with the refusal one byte below it fixes the limit
        // on both sides.
        EXPECT_EQ(Answer(c.Build, QByteArray(c.Min, '\0')), TComError::cerr_OK) << c.Name;
    }
}

TEST_F(GenericRepliesTest, ProcessRefusesWhatIsNotAnAnswerToTheRequest)
{
    // This one request serves all the replies below: a refused reply does not use it up.
    ASSERT_TRUE(Engine->RdMessage());
    // A reply to another command.
    EXPECT_EQ(Engine->Process(ReplyWithCommand(*Engine, 13, QByteArray(21, '\0'))), TComError::cerr_FRAMEERROR);
    // Command 13 is answered where 12 was asked. The frame itself is good, so the command
    // comparison refuses it and not the checksum.
    EXPECT_EQ(Engine->GetLastFrameError(), THART_FRAMERROR::hferr_CMD);
    // A busy device: refused with its text.
    EXPECT_EQ(Engine->Process(ReplyTo(*Engine, {}, 32)), TComError::cerr_FRAMEERROR);
    EXPECT_EQ(Engine->HARTErrorStr(), "DEVICE BUSY!");
    // The response code stays readable after the refusal, so a caller can tell a busy device from
    // a broken line.
    EXPECT_EQ(Engine->LastResponseCodes().ResponsesCMD, 32);
    // A communication error byte.
    EXPECT_EQ(Engine->Process(ReplyTo(*Engine, {}, 0x88)), TComError::cerr_FRAMEERROR);
    // The top bit of the first status byte marks a communication error; in 0x88 the remaining 0x08
    // says that the device found a wrong checksum in the request.
    EXPECT_EQ(Engine->HARTErrorStr(), "CHK ERROR!");
    // A broken checksum, nothing at all, and a long run of noise.
    QByteArray broken = ReplyTo(*Engine, QByteArray(24, '\0'));
    // One flipped bit in the last byte breaks the checksum and leaves the rest of the frame whole.
    broken[broken.size() - 1] = static_cast<char>(broken[broken.size() - 1] ^ 0x01);
    EXPECT_EQ(Engine->Process(broken), TComError::cerr_FRAMEERROR);
    EXPECT_EQ(Engine->GetLastFrameError(), THART_FRAMERROR::hferr_CRC);
    EXPECT_TRUE(Engine->LastFrameCRCError());
    EXPECT_EQ(Engine->Process({}), TComError::cerr_FRAMEERROR);
    EXPECT_EQ(Engine->GetLastFrameError(), THART_FRAMERROR::hferr_NOFRAME);
    // Nothing but preamble bytes, longer than a frame can be: the search for a delimiter must end
    // without finding one.
    EXPECT_EQ(Engine->Process(QByteArray(400, '\xFF')), TComError::cerr_FRAMEERROR);
    // Not one of the refused replies has raised the change event.
    EXPECT_TRUE(Changes.isEmpty());

    // A reply that claims more bytes than came, with a good checksum, goes to the parser with what came.
    QByteArray claimsMore = ReplyTo(*Engine, QByteArray(24, '\0'));
    const int byteCountAt = 5 + 7; // preambles, delimiter, five address bytes, command
    const char oldCount = claimsMore[byteCountAt];
    // The byte count covers the two status bytes as well, so 24 data bytes give 26, and the frame
    // now claims 30.
    claimsMore[byteCountAt] = static_cast<char>(oldCount + 4);
    // XOR with the old and the new count takes the one out of the checksum and puts the other in,
    // so the length is the only thing wrong.
    claimsMore[claimsMore.size() - 1]
        = static_cast<char>(claimsMore[claimsMore.size() - 1] ^ oldCount ^ claimsMore[byteCountAt]);
    EXPECT_EQ(Engine->Process(claimsMore), TComError::cerr_OK);
    // The length error is recorded although Process returns cerr_OK, because the 24 bytes that
    // came are enough for command 12. Callers who care about it must ask for the frame error.
    EXPECT_EQ(Engine->GetLastFrameError(), THART_FRAMERROR::hferr_LEN);
    EXPECT_EQ(Engine->ReplyData().size(), 24);
}

TEST_F(GenericRepliesTest, UnknownCommandsAreLeftToDescendants)
{
    ASSERT_TRUE(Engine->RdPrimaryVariable());
    // Makes the engine believe that it sent command 10, which has no builder here. Otherwise the
    // reply would already be refused for its command number, as in the test above.
    Engine->SetReceivedTransmittedCmdNum(0, 10);
    EXPECT_EQ(Engine->Process(ReplyWithCommand(*Engine, 10, Hex("01 02"))), TComError::cerr_UNKOWNCMD);
    // The data of an unknown command is kept even though no parser has read it, so a descendant
    // can take it from there. The change event is not raised for it.
    EXPECT_EQ(Engine->ReplyData(), Hex("01 02"));
    EXPECT_TRUE(Changes.isEmpty());
}
