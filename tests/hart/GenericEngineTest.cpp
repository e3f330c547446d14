// The generic device engine without a line: identity and long address, the request guard, the exact
// request frame of every builder, the batch builders, the detection batch, command names and counters.

#include "GenericEngineFixture.h"

#include "SimFrame.h"

#include "hart/TAdditionalDevStatusAndErrorHV7.h"
#include "hart/TAdditionalTransmitterStatusAndError.h"
#include "hart/TDeviceComStatisticDataHolder.h"
#include "platform/TDateTime.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each test gets a new engine that already holds the HART 5 identity. The member initializer runs
// before SetUp, so the engine exists when the identity is set.
class GenericEngineTest : public ::testing::Test {
protected:
    void SetUp() override { Engine->SetDeviceIDData(Hart5Device()); }
    TOwnedObject<THART_Generic> Engine = NewGenericEngine();
};

} // namespace

TEST_F(GenericEngineTest, LongAddressFollowsTheRevision)
{
    // HART 5 joins a one-byte manufacturer, 151 = 0x97, a one-byte type, 0x62, and the three-byte
    // device ID 0x123456.
    EXPECT_EQ(Engine->GetLaddress().ToHex(), "9762123456");
    EXPECT_EQ(Engine->DeviceIdentData()->GetFactoryName(), GetManufacturerName(151, 0x62));
    EXPECT_NE(
        dynamic_cast<TAdditionalTransmitterStatusAndError*>(Engine->GetAdditionalTransmitterStatusAndError()), nullptr);

    Engine->SetDeviceIDData(Hart7Device(9));
    // HART 7 puts the two-byte type 0xE0A1 where HART 5 has manufacturer and type. The master bits
    // are not part of this stored address; they are set when a frame is built.
    EXPECT_EQ(Engine->GetLaddress().ToHex(), "E0A1ABCDEF");
    EXPECT_EQ(Engine->DeviceIdentData()->GetShortAddress(), 9);
    // The command 48 holder now has the HART 7 layout.
    EXPECT_NE(
        dynamic_cast<TAdditionalDevStatusAndErrorHV7*>(Engine->GetAdditionalTransmitterStatusAndError()), nullptr);

    TDevice back;
    // Set beforehand to show that GetDeviceIDData fills in the identity and leaves this field of
    // the caller's record alone.
    back.Enabled = true;
    Engine->GetDeviceIDData(back);
    EXPECT_TRUE(back.Enabled);
    EXPECT_EQ(back.Saddress, 9);
    EXPECT_EQ(back.DevID, 0xABCDEFu);
    EXPECT_EQ(back.DevTypeID, 0xE0A1);
    EXPECT_EQ(back.DevHARTType, 7u);
}

TEST_F(GenericEngineTest, StatusHolderIsKeptWhileItFitsTheRevision)
{
    // The pointer itself is compared: revision 6 uses the same layout as 5, so the holder must not
    // be made anew. Revision 7 replaces it, and a pointer taken earlier must not be used after
    // that.
    TBaseStatusAndErrorHolder* before = Engine->GetAdditionalTransmitterStatusAndError();
    Engine->UpdateStatusHolderClass(6);
    EXPECT_EQ(Engine->GetAdditionalTransmitterStatusAndError(), before);
    Engine->UpdateStatusHolderClass(7);
    EXPECT_NE(
        dynamic_cast<TAdditionalDevStatusAndErrorHV7*>(Engine->GetAdditionalTransmitterStatusAndError()), nullptr);
}

TEST_F(GenericEngineTest, CopyUniqueIDDataTakesIdentityAndCommand0FieldsButNotTheAddress)
{
    // A null source is refused and leaves the identity as it was.
    EXPECT_FALSE(Engine->CopyUniqueIDDataFromOther(nullptr));
    EXPECT_EQ(Engine->GetLaddress().ToHex(), "9762123456");

    auto detector = NewGenericEngine();
    // The detector gets its data from a real command 0 reply, because fields such as the software
    // revision (byte 6 = 04), the change counter (bytes 14 and 15 = 00 0A) and the profile (byte
    // 21 = 01) are filled by the parser.
    ASSERT_TRUE(detector->RdUniqueID(4));
    ASSERT_EQ(
        detector->Process(ReplyTo(*detector, Hex("FE E0 A1 07 07 03 04 29 08 AB CD EF 05 04 00 0A 10 00 97 00 D3 01"))),
        TComError::cerr_OK);
    // This flag and the highest short address are settings the copy must leave alone, so the flag
    // is set and the address noted before copying.
    Engine->DeviceIdentData()->SetDevSerialNumberEQDevID(false);
    const uint8_t maxAddress = Engine->DeviceIdentData()->GetMaxPossibleDevShortAddress();

    EXPECT_TRUE(Engine->CopyUniqueIDDataFromOther(detector.get()));
    const TDeviceIdentData& id = *Engine->DeviceIdentData();
    EXPECT_EQ(id.GetDevID(), 0xABCDEFu);
    EXPECT_EQ(id.GetDeviceHARTRev(), 7);
    // The short address is the 4 that the detector polled; the reply itself does not carry it.
    EXPECT_EQ(id.GetShortAddress(), 4);
    EXPECT_EQ(id.GetMaxPossibleDevShortAddress(), maxAddress);
    EXPECT_FALSE(id.GetDevSerialNumberEQDevID());
    EXPECT_EQ(Engine->DevSWRevisionLevel(), 4);
    EXPECT_EQ(Engine->DevConfigurationChangedCounter(), 10);
    EXPECT_EQ(Engine->DevProfileCode(), 1);
    EXPECT_NE(
        dynamic_cast<TAdditionalDevStatusAndErrorHV7*>(Engine->GetAdditionalTransmitterStatusAndError()), nullptr);
    // The identity now names E0A1 and ABCDEF, yet the long address is still the old one. Requests
    // built after the copy go to the old address until it is set separately.
    EXPECT_EQ(Engine->GetLaddress().ToHex(), "9762123456");
}

TEST_F(GenericEngineTest, Command1LongFrameIsTheGoldenFrame)
{
    ASSERT_TRUE(Engine->RdPrimaryVariable());
    // The last byte is the XOR from the delimiter on: 82^97=15, ^62=77, ^12=65, ^34=51, ^56=07,
    // ^01=06, ^00=06. The preambles do not count.
    EXPECT_EQ(Engine->GetOutgoingFrame(), Hex("FF FF FF FF FF 82 97 62 12 34 56 01 00 06"));
    EXPECT_EQ(Engine->CmdTransmitted(), 1);

    ASSERT_TRUE(Engine->RdUniqueID(5));
    // A short frame has one address byte, the primary master bit 0x80 plus polling address 5, and
    // its checksum is 02^85^00^00 = 87.
    EXPECT_EQ(Engine->GetOutgoingFrame(), Hex("FF FF FF FF FF 02 85 00 00 87"));
    // Asking for a command 0 forgets the long address until the reply comes.
    EXPECT_EQ(Engine->GetLaddress(), THART_Laddress {});
}

TEST_F(GenericEngineTest, EveryBuilderEmitsItsExactFrame)
{
    TDeviceIdentData& id = *Engine->DeviceIdentData();
    // Most write builders take their data from the engine's state and not from arguments, so that
    // state is filled here before the table runs.
    id.SetShortAddress(3);
    Engine->SetTag("TAG1");
    Engine->SetDescriptor("LEVEL TANK 4");
    Engine->SetMessage("MESSAGE FROM LEVRA");
    Engine->SetDate(EncodeDate(2024, 3, 15));
    Engine->SetFinalAssNumber(0x010203);
    id.SetLongTag("LONG TAG");
    Engine->SetDamping(2.5f);
    Engine->SetPVRangeValue({ 45, 10.0f, 0.5f });
    // These arguments give three codes, so command 51 sends 01 00 03 and leaves out the fourth.
    Engine->SetDynamicVarAssign(2, 1, 0, 3, 0);
    // These two bytes are what the command 48 request with a length of 2 sends along.
    Engine->GetAdditionalTransmitterStatusAndError()->SetByteValue(0, 0x11);
    Engine->GetAdditionalTransmitterStatusAndError()->SetByteValue(1, 0x22);

    // One builder call with the command number and the data bytes its frame must carry.
    struct Case {
        uint8_t Command;
        std::function<bool()> Build;
        QByteArray Data;
    };
    THART_Generic& e = *Engine;
    // Some rows traced: command 9 gets four codes but asks for three, so the fourth is dropped.
    // Command 18 carries 6 packed tag bytes, 12 of descriptor and the date 0F 03 7C, day 15, month
    // 3, year 1900 + 124. Command 22 pads 8 characters with 24 zeros to 32 bytes. Command 35 sends
    // unit 45 as 2D, then 10.0 as 41 20 00 00 and 0.5 as 3F 00 00 00.
    const Case cases[] = {
        { 1, [&] { return e.RdPrimaryVariable(); }, {} },
        { 2, [&] { return e.RdCurrentPercentOfRange(); }, {} },
        { 3, [&] { return e.RdCurrAndFourDVar(); }, {} },
        { 6, [&] { return e.WrPollAddr(); }, Hex("03") },
        { 7, [&] { return e.ReadLoopConfiguration(); }, {} },
        { 8, [&] { return e.ReadDynamicVariableClassifications(); }, {} },
        { 9, [&] { return e.ReadDeviceVariablesWithStatus(3, Hex("00 01 F6 F7")); }, Hex("00 01 F6") },
        { 12, [&] { return e.RdMessage(); }, {} },
        { 13, [&] { return e.RdTagDescDate(); }, {} },
        { 14, [&] { return e.RdPVSensorInfo(); }, {} },
        { 15, [&] { return e.RdPVOutputInfo(); }, {} },
        { 16, [&] { return e.RdFinallAssNum(); }, {} },
        { 17, [&] { return e.WrMessage(); }, hartsim::SimPackASCII("MESSAGE FROM LEVRA", 24) },
        { 18, [&] { return e.WrTagDescDate(); },
            hartsim::SimPackASCII("TAG1", 6) + hartsim::SimPackASCII("LEVEL TANK 4", 12) + Hex("0F 03 7C") },
        { 19, [&] { return e.WrFinallAssNum(); }, Hex("01 02 03") },
        { 20, [&] { return e.ReadLongTag(); }, {} },
        { 22, [&] { return e.WriteLongTag(); }, QByteArray("LONG TAG") + QByteArray(24, '\0') },
        { 33, [&] { return e.RDTransVars(2, Hex("F6 F7")); }, Hex("F6 F7") },
        { 34, [&] { return e.WrDampingvalue(); }, Hex("40 20 00 00") },
        { 35, [&] { return e.WrPVRangeValue(); }, Hex("2D 41 20 00 00 3F 00 00 00") },
        { 36, [&] { return e.SetupUpperRangeValue(); }, {} },
        { 37, [&] { return e.SetupLowerRangeValue(); }, {} },
        { 38, [&] { return e.ResetConfigChangedFlag(0x1234); }, {} }, // HART 5: no counter
        { 39, [&] { return e.EEPROM_Control(1); }, Hex("01") },
        { 40, [&] { return e.EnterExitFixCurrentMode(4.0f); }, Hex("40 80 00 00") },
        { 42, [&] { return e.PerformMasterReset(); }, {} },
        { 43, [&] { return e.SetPrimaryVariableZero(); }, {} },
        { 44, [&] { return e.WrPrimaryVariableUnits(45); }, Hex("2D") },
        { 45, [&] { return e.TrimDACZero(4.0f); }, Hex("40 80 00 00") },
        { 46, [&] { return e.TrimDACGain(20.0f); }, Hex("41 A0 00 00") },
        { 48, [&] { return e.RdAllAdditionalTransmitteStatus(); }, {} },
        { 48, [&] { return e.ReadAdditionalTransmitteStatus(2); }, Hex("11 22") },
        { 49, [&] { return e.WrPVSensorSerialNumber(0xABCDEF); }, Hex("AB CD EF") },
        { 50, [&] { return e.RdDynamicVarAssign(); }, {} },
        { 51, [&] { return e.WrDynamicVarAssign(); }, Hex("01 00 03") },
        { 53, [&] { return e.WrTransmitterVarUnits(5, 45); }, Hex("05 2D") },
        { 54, [&] { return e.RdTransmitterVarInfo(5); }, Hex("05") },
        { 59, [&] { return e.WrNumberOfResponsePreambles(7); }, Hex("07") },
    };
    const QByteArray address = Hex("97 62 12 34 56");
    for (const Case& c : cases) {
        ASSERT_TRUE(c.Build()) << "command " << int(c.Command);
        // Compared as hex text so that a mismatch prints readable frames. LongFrame computes its
        // own checksum, which makes this a check of the whole frame and not just of the data.
        EXPECT_EQ(Engine->GetOutgoingFrame().toHex(' '), LongFrame(address, c.Command, c.Data).toHex(' '))
            << "command " << int(c.Command);
        EXPECT_EQ(Engine->CmdTransmitted(), c.Command);
    }
    // Commands 53 and 54 were both built for variable 5, and the engine remembers that index.
    EXPECT_EQ(Engine->LastRDWRIndex(), 5);
}

TEST_F(GenericEngineTest, RevisionDependentRequestData)
{
    // HART 5: command 6 carries the address only.
    Engine->DeviceIdentData()->SetShortAddress(0);
    ASSERT_TRUE(Engine->WrPollAddr());
    EXPECT_EQ(Engine->GetOutgoingFrame(), LongFrame(Hex("97 62 12 34 56"), 6, Hex("00")));

    Engine->SetDeviceIDData(Hart7Device(0));
    const QByteArray address = Hex("E0 A1 AB CD EF");
    ASSERT_TRUE(Engine->WrPollAddr());
    // HART 7 adds the loop current mode after the address: 1 for address 0, where the current
    // follows the measurement, and 0 for the address 12 used below.
    EXPECT_EQ(Engine->GetOutgoingFrame(), LongFrame(address, 6, Hex("00 01")));
    // The mode is stored while the request is built, before any reply.
    EXPECT_EQ(Engine->LoopCurrentMode(), 1);
    Engine->DeviceIdentData()->SetShortAddress(12);
    ASSERT_TRUE(Engine->WrPollAddr());
    EXPECT_EQ(Engine->GetOutgoingFrame(), LongFrame(address, 6, Hex("0C 00")));
    ASSERT_TRUE(Engine->ResetConfigChangedFlag(0x1234));
    // With HART 7 the change counter travels with the command, high byte first; the HART 5 frame
    // of command 38 has no data.
    EXPECT_EQ(Engine->GetOutgoingFrame(), LongFrame(address, 38, Hex("12 34")));
}

TEST_F(GenericEngineTest, ShortFrameBuildersGoToThePollingAddress)
{
    Engine->DeviceIdentData()->SetShortAddress(2);
    // The tag is given in lower case and must go out as TAG1, since packed ASCII has no lower case
    // letters.
    ASSERT_TRUE(Engine->RdUniqueIDWithTAG("tag1"));
    // The simulator's reader takes the frame apart, so the fields are checked as a device would
    // see them.
    hartsim::SimRequestReader reader;
    reader.Feed(Engine->GetOutgoingFrame());
    auto request = reader.TakeRequest();
    // Without a complete, valid frame there is no request, and the lines below would use an empty
    // result.
    ASSERT_TRUE(request);
    EXPECT_FALSE(request->LongFrame);
    EXPECT_EQ(request->PollingAddress, 2);
    EXPECT_EQ(request->Command, 11);
    EXPECT_EQ(request->Data, hartsim::SimPackASCII("TAG1", 6));

    ASSERT_TRUE(Engine->ReadUniqueIDWithLongTag("Tank level"));
    reader.Feed(Engine->GetOutgoingFrame());
    request = reader.TakeRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->Command, 21);
    // The long tag is not packed: 10 characters plus 22 zeros fill the 32 bytes, and lower case
    // stays.
    EXPECT_EQ(request->Data, QByteArray("Tank level") + QByteArray(22, '\0'));
}

TEST_F(GenericEngineTest, BuildersRefuseBadArgumentsAndLeaveTheFrame)
{
    // A good frame is built first, so that a refused builder which still wrote something would
    // show as a difference.
    ASSERT_TRUE(Engine->RdPrimaryVariable());
    const QByteArray before = Engine->GetOutgoingFrame();
    // Zero slots and one too many are refused, 9 for command 9 and 5 for command 33, as are a code
    // list shorter than the count and an empty tag. Command 51 is refused because this engine has
    // had no assignment set or read.
    const std::function<bool()> refused[] = {
        [&] { return Engine->ReadDeviceVariablesWithStatus(0, {}); },
        [&] { return Engine->ReadDeviceVariablesWithStatus(9, QByteArray(9, '\0')); },
        [&] { return Engine->ReadDeviceVariablesWithStatus(3, Hex("00 01")); }, // fewer codes than asked
        [&] { return Engine->RDTransVars(0, {}); }, [&] { return Engine->RDTransVars(5, QByteArray(5, '\0')); },
        [&] { return Engine->RdUniqueIDWithTAG({}); }, [&] { return Engine->ReadUniqueIDWithLongTag({}); },
        [&] { return Engine->WrDynamicVarAssign(); }, // nothing assigned
    };
    for (const auto& build : refused) {
        EXPECT_FALSE(build());
        EXPECT_EQ(Engine->GetOutgoingFrame(), before);
    }
}

TEST_F(GenericEngineTest, RequestGuardRefusesDeviceIDZeroUnlessAllowed)
{
    TDevice device = Hart5Device();
    device.DevID = 0;
    Engine->SetDeviceIDData(device);
    ASSERT_FALSE(Engine->IsDeviceIDValid());
    // Also leaves a known frame in the engine, which the refused long builders must not overwrite.
    ASSERT_TRUE(Engine->RdUniqueID(1)); // short frames carry no device ID
    const QByteArray before = Engine->GetOutgoingFrame();
    Engine->SetDevIDIsPossibleZeroModeOn(false);
    // A sample of builders with and without data, with arguments and with engine state. The same
    // list is run again with the mode on, so the arguments are known to be good and a refusal can
    // come only from the device ID.
    const std::function<bool()> longBuilders[] = {
        [&] { return Engine->RdPrimaryVariable(); },
        [&] { return Engine->WrPollAddr(); },
        [&] { return Engine->ReadDeviceVariablesWithStatus(1, Hex("00")); },
        [&] { return Engine->WrTagDescDate(); },
        [&] { return Engine->EnterExitFixCurrentMode(12.0f); },
        [&] { return Engine->WrTransmitterVarUnits(7, 45); },
        [&] { return Engine->RdAllAdditionalTransmitteStatus(); },
    };
    for (const auto& build : longBuilders) {
        EXPECT_FALSE(build());
        EXPECT_EQ(Engine->GetOutgoingFrame(), before);
    }
    // A refused builder stores nothing either.
    EXPECT_EQ(Engine->LastRDWRIndex(), 0);

    Engine->SetDevIDIsPossibleZeroModeOn(true);
    for (const auto& build : longBuilders)
        EXPECT_TRUE(build());
}

TEST_F(GenericEngineTest, PreamblesFollowTheDeviceMinimumUpTo20)
{
    // Values above the limit are cut to 20, not refused.
    Engine->SetPreamableCount(30);
    EXPECT_EQ(Engine->GetPreamableCount(), 20);
    Engine->SetPreamableCount(5);
    ASSERT_TRUE(Engine->RdUniqueID(0));
    // Byte 3 of the reply, 07, is the number of preambles the device needs. It exceeds the
    // engine's own 5, so the next request uses 7.
    ASSERT_EQ(Engine->Process(ReplyTo(*Engine, Hex("FE 97 62 07 05 01 02 29 00 12 34 56"))), TComError::cerr_OK);
    ASSERT_TRUE(Engine->RdPrimaryVariable());
    // The delimiter right after seven 0xFF bytes makes this an exact count: an eighth preamble
    // would stand in its place.
    EXPECT_TRUE(Engine->GetOutgoingFrame().startsWith(QByteArray(7, '\xFF') + '\x82'));
}

TEST_F(GenericEngineTest, FrameAssembledEventCarriesTheRequest)
{
    QByteArray seen;
    // The event hands over the finished frame, equal to the one the engine keeps.
    Engine->OnOutgoingFrameAssembled = [&](TObject* Sender, const QByteArray& Frame) {
        EXPECT_EQ(Sender, Engine.get());
        seen = Frame;
    };
    ASSERT_TRUE(Engine->RdTagDescDate());
    EXPECT_EQ(seen, Engine->GetOutgoingFrame());
}

TEST_F(GenericEngineTest, InitResetsTheEngine)
{
    int changes = 0;
    // The handler is there to be dropped: Init must clear it without calling it, which the count
    // of 0 at the end confirms.
    Engine->OnChange = [&](TObject*, uint8_t) { ++changes; };
    Engine->SetTag("TAG");
    Engine->SetIndex(4);
    // Each of these differs from its default, so the defaults found after Init must have been set
    // by it.
    Engine->SetPrimary(false);
    Engine->SetPreamableCount(9);
    Engine->Init();
    EXPECT_FALSE(Engine->OnChange);
    EXPECT_EQ(Engine->GetTag(), "");
    EXPECT_EQ(Engine->GetIndex(), 0);
    EXPECT_TRUE(Engine->GetPrimary());
    EXPECT_EQ(Engine->GetPreamableCount(), 5);
    EXPECT_EQ(Engine->GetLaddress(), THART_Laddress {});
    // The old request is gone as well, so a new builder call is needed before anything can be
    // sent.
    EXPECT_EQ(Engine->GetOutgoingFrame(), QByteArray());
    EXPECT_EQ(changes, 0);
}

TEST_F(GenericEngineTest, CommandNames)
{
    // The texts are compared letter by letter. A number without a name, such as 2, 10 or 128,
    // gives an empty string and no error.
    EXPECT_EQ(Engine->GetCommandNameStr(0), "Read Uniqued ID");
    EXPECT_EQ(Engine->GetCommandNameStr(2), "");
    EXPECT_EQ(Engine->GetCommandNameStr(40), "Enter/Exit fixed current mode 0=exit fixed mode");
    EXPECT_EQ(Engine->GetCommandNameStr(46), "Trim DAC span (mA)}");
    EXPECT_EQ(Engine->GetCommandNameStr(59), "Write number of response preambles");
    EXPECT_EQ(Engine->GetCommandNameStr(10), "");
    EXPECT_EQ(Engine->GetCommandNameStr(128), "");
    ASSERT_TRUE(Engine->RdTagDescDate());
    // The name follows the last request built; no reply is needed for it.
    EXPECT_EQ(Engine->GetLastTransmittedCommandNameStr(), "Read TAG, Descriptor and Date");
    EXPECT_EQ(Engine->GetClassName(), "HART_Generic");
}

TEST_F(GenericEngineTest, CountersRaiseTheirEventAfterEveryChange)
{
    int events = 0;
    Engine->OnStatisticCounterChanged = [&](TObject* Sender) {
        EXPECT_EQ(Sender, Engine.get());
        ++events;
    };
    // Eight calls give eight events, because adding several at once raises one event. Lost replies
    // end at 1 + 3 = 4 and checksum errors at 1 + 2 = 3.
    Engine->IncTxCount();
    Engine->IncTxCount();
    Engine->IncRxCount();
    Engine->IncLostRxCount();
    Engine->AddLostRxCount(3);
    Engine->IncWrongCRCErrorRxCount();
    Engine->AddWrongCRCErrorRxCount(2);
    Engine->IncDevBusyCount(5);
    EXPECT_EQ(events, 8);
    EXPECT_EQ(Engine->GetTxCount(), 2u);
    EXPECT_EQ(Engine->GetRxCount(), 1u);
    EXPECT_EQ(Engine->GetLostRxCount(), 4u);
    EXPECT_EQ(Engine->GetWrongCRCErrorRxCount(), 3u);
    EXPECT_EQ(Engine->GetBusyDevCount(), 5u);

    int holderChanges = 0;
    Engine->DevComStatDataHolder()->SetOnChanged([&](TObject*) { ++holderChanges; });
    // Both counters are cleared in one update, so listeners do not see a state with just one of
    // them at zero. The lost count keeps its 4.
    Engine->ClearTxRxCounter();
    EXPECT_EQ(holderChanges, 1); // one update of the holder
    EXPECT_EQ(Engine->GetTxCount() + Engine->GetRxCount(), 0u);
    EXPECT_EQ(Engine->GetLostRxCount(), 4u);
    // Clears the busy count too, which its name does not tell.
    Engine->ClearLostRxCountAndWroncCRCErrorRxCount();
    EXPECT_EQ(holderChanges, 2);
    EXPECT_EQ(Engine->GetLostRxCount() + Engine->GetWrongCRCErrorRxCount() + Engine->GetBusyDevCount(), 0u);
    Engine->IncTxCount();
    Engine->ClearAllCountersValues();
    EXPECT_EQ(Engine->GetTxCount(), 0u);
    // The 8 events from before, one for each of the two partial clears, one for IncTxCount and one
    // for clearing all: 12.
    EXPECT_EQ(events, 12);
}
