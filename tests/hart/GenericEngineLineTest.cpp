// The generic engine against simulated field devices over a pseudo-terminal, through the transport
// engine: the engine builds each request, the transport sends it on the serial line and hands the reply
// back, and the engine's Process takes it. Batches are walked as the network walks them.

#include "EngineLineFixture.h"

#include "hart/TAdditionalDevStatusAndErrorHV7.h"
#include "hart/TDevSlotItemsHolder.h"
#include "hart/THART_GenericMeasBlock.h"
#include "platform/TDateTime.h"

#include <gtest/gtest.h>

using hartsim::SimDevice;
using hartsim::SimFault;

namespace {

// Adds nothing to the shared line fixture except a suite name of its own.
class GenericEngineLineTest : public EngineLineTest { };

} // namespace

TEST_F(GenericEngineLineTest, DetectsAHart5DeviceAndReadsItsIdentityAndValues)
{
    Server.AddDevice();
    auto device = Detect(0);
    const TDeviceIdentData& id = *device->DeviceIdentData();
    EXPECT_EQ(id.GetDeviceHARTRev(), 5);
    EXPECT_EQ(id.GetFactoryID(), 151);
    EXPECT_EQ(id.GetTypeID(), 12);
    EXPECT_EQ(id.GetDevID(), 1u);
    EXPECT_EQ(id.GetTag(), "SIMTAG");
    EXPECT_EQ(id.GetDescriptor(), "SIMULATED DEVICE");
    EXPECT_EQ(id.GetMessages(), "HART SIMULATOR");
    EXPECT_EQ(id.GetDate(), EncodeDate(2024, 1, 1));
    // Manufacturer 151 (0x97), type 12 (0x0C) and the three-byte device ID 1 make up the address
    // 97 0C 00 00 01.
    EXPECT_EQ(device->GetLaddress().ToHex(), "970C000001");

    device->PrepareMeasBatch();
    const TWalk walk = RunBatch(*device);
    EXPECT_EQ(walk.Sent, QList<uint16_t>({ 1, 2, 3 }));
    EXPECT_EQ(walk.Results, AllOk(3));
    // A reference to the engine's own block, so the second cycle below shows through it without
    // fetching it again.
    const THART_GenericMeasBlock& block = *device->MeasBlock();
    EXPECT_TRUE(block.GetValid());
    EXPECT_FLOAT_EQ(block.GetPV(), 1.5f);
    EXPECT_EQ(block.GetPVUnit(), "m");
    EXPECT_FLOAT_EQ(block.GetSV(), 2.5f);
    EXPECT_FLOAT_EQ(block.GetTV(), 21.0f);
    EXPECT_EQ(block.GetTVUnit(), "degC");
    EXPECT_FLOAT_EQ(block.GetQV(), 75.0f);
    EXPECT_EQ(block.GetQVUnit(), "%");
    EXPECT_FLOAT_EQ(block.GetCurrent(), 12.0f);
    // 12 mA lies halfway in a 4 to 20 mA loop: (12 - 4) / 16 = 50 %.
    EXPECT_FLOAT_EQ(block.GetPercent(), 50.0f);

    // A changed value shows in the next cycle.
    Server.Device(0).Dynamic[0].Value = 2.75f;
    // The batch is walked again without a new PrepareMeasBatch, so the list has to survive a walk.
    EXPECT_EQ(RunBatch(*device).Results, AllOk(3));
    EXPECT_FLOAT_EQ(block.GetPV(), 2.75f);
}

TEST_F(GenericEngineLineTest, Hart7DeviceWithPrivateLabelAndMorePreambles)
{
    SimDevice& sim = Server.AddDevice();
    // The simulator's identity must be complete before Detect, because detection reads it with
    // command 0 and takes the address, revision and preamble count from that reply.
    sim.Identity.PollingAddress = 3;
    sim.Identity.HARTRevision = 7;
    sim.Identity.DeviceType = 0xE0A1;
    sim.Identity.DeviceID = 0xABCDEF;
    sim.Identity.PrivateLabel = 211;
    sim.Identity.RequestPreambles = 7;
    sim.AdditionalStatus = QByteArray::fromHex("0102030405060708090A");
    auto device = Detect(3);
    const TDeviceIdentData& id = *device->DeviceIdentData();
    EXPECT_EQ(id.GetDeviceHARTRev(), 7);
    // With a private label, 211 is reported as the factory and the manufacturer 151 stays readable
    // as the original one.
    EXPECT_EQ(id.GetFactoryID(), 211);
    EXPECT_EQ(id.GetOrigFactoryID(), 151);
    EXPECT_EQ(id.GetShortAddress(), 3);
    EXPECT_EQ(device->GetLaddress().ToHex(), "E0A1ABCDEF");
    EXPECT_EQ(device->DevNeedMinPreamblesNum(), 7);

    device->PrepareIdentBatch();
    TWalk walk = RunBatch(*device);
    EXPECT_EQ(walk.Sent, QList<uint16_t>({ 13, 12, 1, 20 }));
    EXPECT_EQ(walk.Results, AllOk(4));
    EXPECT_EQ(id.GetLongTag(), "SIMULATED LONG TAG");
    // Every request after command 0 went out with the preambles the device asked for.
    const QList<QByteArray> requests = Server.Requests();
    // Guards first() below and makes sure the loop over the later requests has something to check.
    ASSERT_GE(requests.size(), 2);
    // Command 0 is a short frame, delimiter 0x02, sent with the default 5 preambles because the
    // device's wish for 7 is known only from its reply. The long frames after it start with 0x82.
    EXPECT_TRUE(requests.first().startsWith(QByteArray(5, '\xFF') + '\x02'));
    for (const QByteArray& request : requests.mid(1))
        EXPECT_TRUE(request.startsWith(QByteArray(7, '\xFF') + '\x82')) << request.toHex(' ').constData();

    device->PrepareGetDeviceStatusBatch();
    walk = RunBatch(*device);
    EXPECT_EQ(walk.Sent, QList<uint16_t>({ 48 }));
    // The cast succeeds only if detection exchanged the status holder for the HART 7 class. The
    // assertion must come before the pointer is used.
    auto* status = dynamic_cast<TAdditionalDevStatusAndErrorHV7*>(device->GetAdditionalTransmitterStatusAndError());
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->UsedByteNum(), 10);
    // The ten bytes sent are 01 to 0A, so the byte at index 6, the extended status, reads 0x07.
    EXPECT_EQ(status->DeviceExtendedStatus(), 0x07);

    // Asks for the primary variable (0xF6), the secondary variable (0xF7) and device variable 0.
    // The slots come back in the order of the request, and slots 0 and 2 show the same 1.5 here.
    ASSERT_TRUE(device->ReadDeviceVariablesWithStatus(3, QByteArray::fromHex("F6F700")));
    ASSERT_EQ(Exchange(*device), TComError::cerr_OK);
    TDevSlotItems& slotItems = *device->SlotItemsHolder()->SlotItems();
    ASSERT_EQ(slotItems.ItemsSize(), 3);
    EXPECT_FLOAT_EQ(slotItems.GetItem(0)->VariableValue(), 1.5f);
    EXPECT_EQ(slotItems.GetItem(1)->VariableCode(), 0xF7);
    EXPECT_FLOAT_EQ(slotItems.GetItem(2)->VariableValue(), 1.5f);
    EXPECT_EQ(slotItems.GetItem(2)->VariableUnitStr(), "m");
}

TEST_F(GenericEngineLineTest, WrittenIdentityReadsBack)
{
    SimDevice& sim = Server.AddDevice();
    // The long tag commands 20 and 22 do not exist in HART 5, so the device is made a HART 7 one
    // before detection.
    sim.Identity.HARTRevision = 7;
    auto device = Detect(0);
    // The setters change just the engine's copy. Nothing reaches the device until the batch below
    // is walked.
    device->SetTag("LT-204");
    device->SetDescriptor("BUFFER TANK");
    device->SetDate(EncodeDate(2023, 11, 30));
    device->SetMessage("CHECKED BY SERVICE");
    device->SetFinalAssNumber(777);
    device->DeviceIdentData()->SetLongTag("Buffer tank 2, north");
    // Emptied first, so that the walk sends the four writes added here and nothing left from
    // detection; they go out in the order they were added.
    device->ClearBatchList();
    device->AddBatchTo_WrTagDescDateBatch();
    device->AddBatchTo_WrMessageBatch();
    device->AddBatchTo_WrFinnalAssNBatch();
    device->AddBatchTo_IfNeedWrLongTagBatch();
    TWalk walk = RunBatch(*device);
    EXPECT_EQ(walk.Sent, QList<uint16_t>({ 18, 17, 19, 22 }));
    EXPECT_EQ(walk.Results, AllOk(4));
    EXPECT_EQ(sim.Identity.Tag, "LT-204");
    EXPECT_EQ(sim.Identity.FinalAssemblyNumber, 777u);

    // A second engine reads the device, so that no expected value can come from the memory of the
    // engine that wrote it.
    auto reader = Detect(0);
    EXPECT_EQ(reader->GetTag(), "LT-204");
    EXPECT_EQ(reader->GetDescriptor(), "BUFFER TANK");
    EXPECT_EQ(reader->GetDate(), EncodeDate(2023, 11, 30));
    EXPECT_EQ(reader->GetMessage(), "CHECKED BY SERVICE");
    ASSERT_TRUE(reader->RdFinallAssNum());
    ASSERT_EQ(Exchange(*reader), TComError::cerr_OK);
    EXPECT_EQ(reader->GetFinalAssNumber(), 777u);
    ASSERT_TRUE(reader->ReadLongTag());
    ASSERT_EQ(Exchange(*reader), TComError::cerr_OK);
    EXPECT_EQ(reader->DeviceIdentData()->GetLongTag(), "Buffer tank 2, north");
}

TEST_F(GenericEngineLineTest, CommonPracticeCommandsRoundTrip)
{
    SimDevice& sim = Server.AddDevice();
    sim.Identity.HARTRevision = 7;
    auto device = Detect(0);
    // Takes the result of a builder. A refused build gives cerr_WRONGCMD without touching the
    // line; otherwise the previous request would be sent again and its good reply would hide the
    // refusal.
    const auto exchange = [&](bool Built) { return Built ? Exchange(*device) : TComError::cerr_WRONGCMD; };

    device->SetDamping(3.5f);
    EXPECT_EQ(exchange(device->WrDampingvalue()), TComError::cerr_OK);
    device->SetPVRangeValue({ 44, 12.0f, 1.0f });
    EXPECT_EQ(exchange(device->WrPVRangeValue()), TComError::cerr_OK);
    EXPECT_EQ(device->PVRangeValue().RangeUnitCode, 44);
    // Command 15 reads back both writes above: the damping from command 34 and the range with its
    // unit from command 35.
    EXPECT_EQ(exchange(device->RdPVOutputInfo()), TComError::cerr_OK);
    EXPECT_FLOAT_EQ(device->OutputInfo().Damping, 3.5f);
    EXPECT_FLOAT_EQ(device->OutputInfo().UpperRangeValue, 12.0f);
    EXPECT_EQ(device->OutputInfo().PVrangeUnit, "ft");
    EXPECT_EQ(exchange(device->RdPVSensorInfo()), TComError::cerr_OK);
    EXPECT_EQ(device->SensorInfo().SerNum, 0x000102u);

    EXPECT_EQ(exchange(device->WrPrimaryVariableUnits(49)), TComError::cerr_OK);
    // The new unit code 49 is seen in the measurement block after a fresh command 1, which returns
    // the unit together with the value.
    EXPECT_EQ(exchange(device->RdPrimaryVariable()), TComError::cerr_OK);
    EXPECT_EQ(device->MeasBlock()->GetPVUnit(), "mm");

    device->SetDynamicVarAssign(4, 1, 0, 0, 0);
    EXPECT_EQ(exchange(device->WrDynamicVarAssign()), TComError::cerr_OK);
    EXPECT_EQ(exchange(device->RdDynamicVarAssign()), TComError::cerr_OK);
    uint8_t count = 0;
    EXPECT_EQ(device->GetDynamicVarAssign(count).PV_VarCode, 1);
    EXPECT_EQ(count, 4);

    EXPECT_EQ(exchange(device->RdTransmitterVarInfo(1)), TComError::cerr_OK);
    EXPECT_EQ(device->GetTransmitterVarInfo().TransVarLimitUnits, 45);
    EXPECT_EQ(device->GetTransmitterVarInfo().DeviceVariableAcquisitionPeriod, 3200u);
    EXPECT_EQ(exchange(device->WrTransmitterVarUnits(1, 47)), TComError::cerr_OK);
    // Variable 1 is asked for first, so slot 0 shows the unit code 47 just written to it.
    EXPECT_EQ(exchange(device->RDTransVars(2, QByteArray::fromHex("0100"))), TComError::cerr_OK);
    EXPECT_EQ(device->SlotItemsHolder()->SlotItems()->GetItem(0)->VariableUnitStr(), "inch");

    // The batch first fixes the loop current at 4 mA with command 40 and then trims the zero with
    // command 45.
    device->PrepareEnterFixCurrentModeWithClearBatch(4.0f);
    EXPECT_EQ(RunBatch(*device).Sent, QList<uint16_t>({ 40, 45 }));
    EXPECT_FLOAT_EQ(device->GetFixedCurrentValue(), 4.0f);
    EXPECT_FLOAT_EQ(sim.LoopCurrent, 4.0f);
    // A current of 0 leaves the fixed current mode.
    EXPECT_EQ(exchange(device->EnterExitFixCurrentMode(0.0f)), TComError::cerr_OK);
    EXPECT_TRUE(device->FixedCurrentModeOff());

    // A HART 7 device expects its own change counter in command 38, so the simulator's present
    // value is sent and must come back in the reply.
    EXPECT_EQ(exchange(device->ResetConfigChangedFlag(sim.ConfigChangeCounter)), TComError::cerr_OK);
    EXPECT_EQ(device->DevConfigurationChangedCounter(), sim.ConfigChangeCounter);
    EXPECT_EQ(exchange(device->WrNumberOfResponsePreambles(8)), TComError::cerr_OK);
    EXPECT_EQ(sim.Identity.ResponsePreambles, 8);
    EXPECT_EQ(exchange(device->RdCurrentPercentOfRange()), TComError::cerr_OK); // 8 preambles are found too
}

TEST_F(GenericEngineLineTest, SilentAddressEndsTheDetectionBatchAfterCommand0)
{
    Server.AddDevice();
    auto detector = NewGenericEngine();
    // The simulated device sits at address 0 while address 4 is asked. The timeout of command 0
    // drops the rest of the batch, since without the identity there is no long address for it.
    detector->PrepareReadCmd000AndDevIDInfos(4, 63);
    const TWalk walk = RunBatch(*detector);
    EXPECT_EQ(walk.Sent, QList<uint16_t>({ 0 }));
    EXPECT_EQ(walk.Results, QList<TComError>({ TComError::cerr_TIMEDOUT }));
    EXPECT_EQ(Errors, QStringList({ "No answer!" }));
    EXPECT_FALSE(detector->ReadCmd000SuccessfullOk());
}

TEST_F(GenericEngineLineTest, BusyAndBrokenRepliesAreRefused)
{
    SimDevice& sim = Server.AddDevice();
    auto device = Detect(0);
    // Two different faults, a response code 32 on command 1 and a bad checksum on command 2, end
    // in the same cerr_FRAMEERROR. Unlike the detection batch, the measurement batch goes on to
    // command 3.
    SimFault busy;
    busy.FaultKind = SimFault::ResponseCode;
    busy.Command = 1;
    busy.Value = 32;
    sim.AddFault(busy);
    SimFault broken;
    broken.FaultKind = SimFault::BadChecksum;
    broken.Command = 2;
    sim.AddFault(broken);

    device->PrepareMeasBatch();
    const TWalk walk = RunBatch(*device);
    EXPECT_EQ(walk.Sent, QList<uint16_t>({ 1, 2, 3 }));
    EXPECT_EQ(
        walk.Results, QList<TComError>({ TComError::cerr_FRAMEERROR, TComError::cerr_FRAMEERROR, TComError::cerr_OK }));
    // The last frame error belongs to the latest reply, so the good answer to command 3 has
    // cleared it.
    EXPECT_EQ(device->GetLastFrameError(), THART_FRAMERROR::hferr_NONE);
    EXPECT_FLOAT_EQ(device->MeasBlock()->GetPV(), 1.5f); // from command 3

    ASSERT_TRUE(device->RdPrimaryVariable());
    // RdPrimaryVariable has only built the frame, so a fault added now still meets this request
    // when Exchange sends it.
    sim.AddFault(busy);
    EXPECT_EQ(Exchange(*device), TComError::cerr_FRAMEERROR);
    EXPECT_EQ(device->HARTErrorStr(), "DEVICE BUSY!");
}
