// The generic engine against simulated field devices over a pseudo-terminal, through the transport
// engine: the engine builds each request, the transport sends it on the serial line and hands the reply
// back, and the engine's Process takes it. Batches are walked as the network walks them.

#include "GenericEngineFixture.h"
#include "SimServer.h"

#include "hart/TAdditionalDevStatusAndErrorHV7.h"
#include "hart/TDevSlotItemsHolder.h"
#include "hart/THART_GenericMeasBlock.h"
#include "platform/TDateTime.h"
#include "support/WaitUntil.h"
#include "transport/TComEngine.h"

#include <gtest/gtest.h>

using hartsim::SimDevice;
using hartsim::SimFault;

namespace {

class GenericEngineLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Server.Open());
        Com = std::make_unique<TComEngine>();
        Com->SetComMode(TComMode::tComM_SerialPort);
        Com->SetPort(Server.SlavePath());
        Com->SetWaitTimeout(250);
        Com->SetGapTime(40);
        Com->SetMaxRetryCount(0);
        Com->OnReceived = [this](TObject*, const QByteArray& Buffer, uint16_t) { Replies << Buffer; };
        Com->OnError = [this](TObject*, const QString& Text) { Errors << Text; };
        ASSERT_TRUE(Com->Open());
    }
    void TearDown() override { Com.reset(); }

    // Sends the engine's request and hands the reply to Process; cerr_TIMEDOUT when none came.
    TComError Exchange(THART_Generic& Engine)
    {
        Replies.clear();
        Errors.clear();
        if (!Com->Send(Engine.GetOutgoingFrame()))
            return TComError::cerr_TIMEDOUT;
        WaitUntil([this] { return !Replies.isEmpty() || !Errors.isEmpty(); }, 3000);
        return Replies.isEmpty() ? TComError::cerr_TIMEDOUT : Engine.Process(Replies.first());
    }

    struct TWalk {
        QList<uint16_t> Sent;
        QList<TComError> Results;
    };
    // The network's walk: a control step decides (0 end, 1 on, 2 leave out the next step, 3 leave out up
    // to and including the next separator); a separator is called and passed; any other step builds its
    // request, which goes over the line and its reply to Process; a repeating step is sent again while
    // its index function gives an index.
    TWalk RunBatch(THART_Generic& Engine)
    {
        TWalk walk;
        const TBatchList& list = Engine.BatchList();
        size_t i = 0;
        while (i < list.size()) {
            const TBatchListItem step = list[i];
            if (step.IsSeparator()) {
                step.SeparatorCFnc();
                ++i;
                continue;
            }
            if (step.IsControl()) {
                const uint8_t decision = step.ControlAndAnswerFnc();
                if (decision == bcr_EndBatch)
                    break;
                if (decision <= bcr_SkipGroup) {
                    i = NextAfterControl(list, i, decision);
                    continue;
                }
            }
            step.QueryFnc();
            walk.Sent << Engine.CmdTransmitted();
            walk.Results << Exchange(Engine);
            if (walk.Results.last() == TComError::cerr_OK && step.IsRepeating() && step.IndexFnc() != BatchNoMoreIndex)
                continue;
            ++i;
        }
        return walk;
    }

    static size_t NextAfterControl(const TBatchList& List, size_t I, uint8_t Decision)
    {
        if (Decision == bcr_Next)
            return I + 1;
        if (Decision == bcr_SkipNext)
            return I + 2;
        for (size_t s = I + 1; s < List.size(); ++s) {
            if (List[s].IsSeparator()) {
                List[s].SeparatorCFnc();
                return s + 1;
            }
        }
        return I + 1;
    }

    // A detection engine that found the device at Address and a device engine made from it, as the
    // network makes them.
    TOwnedObject<THART_Generic> Detect(uint8_t Address)
    {
        auto detector = NewGenericEngine();
        detector->PrepareReadCmd000AndDevIDInfos(Address, 63);
        const TWalk walk = RunBatch(*detector);
        EXPECT_EQ(walk.Sent, QList<uint16_t>({ 0, 13, 12 }));
        EXPECT_EQ(walk.Results, QList<TComError>(3, TComError::cerr_OK));
        auto device = NewGenericEngine();
        TDevice identity;
        detector->GetDeviceIDData(identity);
        device->SetDeviceIDData(identity);
        device->CopyUniqueIDDataFromOther(detector.get());
        device->SetReceivedTransmittedCmdNum(detector->CmdReceived(), detector->CmdTransmitted());
        return device;
    }

    hartsim::SimServer Server;
    std::unique_ptr<TComEngine> Com;
    QList<QByteArray> Replies;
    QStringList Errors;
};

const QList<TComError> AllOk(int Count)
{
    return QList<TComError>(Count, TComError::cerr_OK);
}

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
    EXPECT_EQ(device->GetLaddress().ToHex(), "970C000001");

    device->PrepareMeasBatch();
    const TWalk walk = RunBatch(*device);
    EXPECT_EQ(walk.Sent, QList<uint16_t>({ 1, 2, 3 }));
    EXPECT_EQ(walk.Results, AllOk(3));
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
    EXPECT_FLOAT_EQ(block.GetPercent(), 50.0f);

    // A changed value shows in the next cycle.
    Server.Device(0).Dynamic[0].Value = 2.75f;
    EXPECT_EQ(RunBatch(*device).Results, AllOk(3));
    EXPECT_FLOAT_EQ(block.GetPV(), 2.75f);
}

TEST_F(GenericEngineLineTest, Hart7DeviceWithPrivateLabelAndMorePreambles)
{
    SimDevice& sim = Server.AddDevice();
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
    ASSERT_GE(requests.size(), 2);
    EXPECT_TRUE(requests.first().startsWith(QByteArray(5, '\xFF') + '\x02'));
    for (const QByteArray& request : requests.mid(1))
        EXPECT_TRUE(request.startsWith(QByteArray(7, '\xFF') + '\x82')) << request.toHex(' ').constData();

    device->PrepareGetDeviceStatusBatch();
    walk = RunBatch(*device);
    EXPECT_EQ(walk.Sent, QList<uint16_t>({ 48 }));
    auto* status = dynamic_cast<TAdditionalDevStatusAndErrorHV7*>(device->GetAdditionalTransmitterStatusAndError());
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->UsedByteNum(), 10);
    EXPECT_EQ(status->DeviceExtendedStatus(), 0x07);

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
    sim.Identity.HARTRevision = 7;
    auto device = Detect(0);
    device->SetTag("LT-204");
    device->SetDescriptor("BUFFER TANK");
    device->SetDate(EncodeDate(2023, 11, 30));
    device->SetMessage("CHECKED BY SERVICE");
    device->SetFinalAssNumber(777);
    device->DeviceIdentData()->SetLongTag("Buffer tank 2, north");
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
    const auto exchange = [&](bool Built) { return Built ? Exchange(*device) : TComError::cerr_WRONGCMD; };

    device->SetDamping(3.5f);
    EXPECT_EQ(exchange(device->WrDampingvalue()), TComError::cerr_OK);
    device->SetPVRangeValue({ 44, 12.0f, 1.0f });
    EXPECT_EQ(exchange(device->WrPVRangeValue()), TComError::cerr_OK);
    EXPECT_EQ(device->PVRangeValue().RangeUnitCode, 44);
    EXPECT_EQ(exchange(device->RdPVOutputInfo()), TComError::cerr_OK);
    EXPECT_FLOAT_EQ(device->OutputInfo().Damping, 3.5f);
    EXPECT_FLOAT_EQ(device->OutputInfo().UpperRangeValue, 12.0f);
    EXPECT_EQ(device->OutputInfo().PVrangeUnit, "ft");
    EXPECT_EQ(exchange(device->RdPVSensorInfo()), TComError::cerr_OK);
    EXPECT_EQ(device->SensorInfo().SerNum, 0x000102u);

    EXPECT_EQ(exchange(device->WrPrimaryVariableUnits(49)), TComError::cerr_OK);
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
    EXPECT_EQ(exchange(device->RDTransVars(2, QByteArray::fromHex("0100"))), TComError::cerr_OK);
    EXPECT_EQ(device->SlotItemsHolder()->SlotItems()->GetItem(0)->VariableUnitStr(), "inch");

    device->PrepareEnterFixCurrentModeWithClearBatch(4.0f);
    EXPECT_EQ(RunBatch(*device).Sent, QList<uint16_t>({ 40, 45 }));
    EXPECT_FLOAT_EQ(device->GetFixedCurrentValue(), 4.0f);
    EXPECT_FLOAT_EQ(sim.LoopCurrent, 4.0f);
    EXPECT_EQ(exchange(device->EnterExitFixCurrentMode(0.0f)), TComError::cerr_OK);
    EXPECT_TRUE(device->FixedCurrentModeOff());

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
    EXPECT_EQ(device->GetLastFrameError(), THART_FRAMERROR::hferr_NONE);
    EXPECT_FLOAT_EQ(device->MeasBlock()->GetPV(), 1.5f); // from command 3

    ASSERT_TRUE(device->RdPrimaryVariable());
    sim.AddFault(busy);
    EXPECT_EQ(Exchange(*device), TComError::cerr_FRAMEERROR);
    EXPECT_EQ(device->HARTErrorStr(), "DEVICE BUSY!");
}
