// What the network does with the engines of the maker's devices: the manual-menu lock, the cancel of a
// remote mode after a failed or cancelled batch (whatever the manufacturer code), the quiet handling of
// that cancel's answer, and the parameter count of a transfer.

#include "NetworkFixture.h"

#include "hart/NetworkEngineInterfaces.h"
#include "platform/EventLoop.h"
#include "support/WaitUntil.h"

#include <vector>

using hartsim::SimFault;
using S = TSystemStatus;

namespace {

// A maker engine whose device-specific status the test sets; its remote-mode cancel is command 38.
class TestMakerEngine : public THART_Generic, public IMakerEngineForNetwork {
public:
    using THART_Generic::THART_Generic;
    bool DeviceIsManualMode() const override { return ManualMode; }
    bool DeviceIsRemoteMode() const override { return RemoteMode; }
    uint8_t GetAktRemoteModeIndex() const override { return RemoteIndex; }
    bool CancelRemote() override { return ResetConfigChangedFlag(0); }
    int GetParamCheckedNum() const override { return CheckedParameters; }

    bool ManualMode = false;
    bool RemoteMode = false;
    uint8_t RemoteIndex = 1;
    int CheckedParameters = 0;
};

class TestMakerDevice : public THARTDeviceObject {
public:
    using THARTDeviceObject::THARTDeviceObject;

protected:
    THART_Generic* CreateDeviceHARTEngine(TComponent* AOwner) override { return NewObject<TestMakerEngine>(AOwner); }
};

class TestMakerNetwork : public TBaseHARTNetwork {
public:
    using TBaseHARTNetwork::TBaseHARTNetwork;

protected:
    THARTDeviceObject* CreateDeviceObject(const TDevice&, int Handle) override
    {
        return NewObject<TestMakerDevice>(this, Handle, MyID());
    }
};

SimFault ResponseCodeFault(int Value, int Command)
{
    SimFault fault;
    fault.FaultKind = SimFault::ResponseCode;
    fault.Count = -1;
    fault.Command = Command;
    fault.Value = Value;
    return fault;
}

class MakerEngineTest : public NetworkTest {
protected:
    std::unique_ptr<TBaseHARTNetwork> MakeNetwork() override { return std::make_unique<TestMakerNetwork>(nullptr, 2); }
    void SetUp() override
    {
        NetworkTest::SetUp();
        // The edition's second manufacturer code.
        AddDevice(3, 0x0A0B0C, 211, 0x62);
        ASSERT_TRUE(DetectOne(3));
        Maker = dynamic_cast<TestMakerEngine*>(Net->GetDevice(0));
        ASSERT_NE(Maker, nullptr);
        RecordEvents();
    }
    void AddRead()
    {
        Maker->AddBatchItem([this] { return Maker->RdPrimaryVariable(); });
    }
    // A plain vector: Qt's list comparison hands a null pointer to memcmp for two empty lists.
    std::vector<int> SentCommands() const
    {
        std::vector<int> commands;
        for (const SimSeen& s : Seen())
            commands.push_back(s.Command);
        return commands;
    }

    TestMakerEngine* Maker = nullptr;
};

} // namespace

// After a failed batch the remote mode is left at once; the answer to that cancel ends nothing further.
TEST_F(MakerEngineTest, FailedBatchLeavesTheRemoteModeQuietly)
{
    struct Case {
        const char* Name;
        bool Remote;
        uint8_t Index;
        bool Silent;
        std::vector<int> Sent;
    };
    const Case cases[] = {
        { "remote mode", true, 1, false, { 1, 38 } },
        { "no remote mode", false, 1, false, { 1 } },
        { "factory calibration stays", true, 85, false, { 1 } },
        { "a silent device is not asked", true, 1, true, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ClearSeen();
        Events.clear();
        BatchEnded = false;
        Server.Device(0).ClearFaults();
        Maker->RemoteMode = c.Remote;
        Maker->RemoteIndex = c.Index;
        SimFault fault;
        fault.FaultKind = c.Silent ? SimFault::Silence : SimFault::ResponseCode;
        fault.Count = -1;
        fault.Command = 1;
        fault.Value = 5;
        Server.Device(0).AddFault(fault);
        AddRead();
        Net->StartSingleBatchCommandList(0, S::sys_stat_SendParams);
        ASSERT_TRUE(WaitUntil([&] { return BatchEnded; }, 30000));
        ASSERT_TRUE(WaitIdle());
        pumpEventsFor(300);
        std::vector<int> sent = SentCommands();
        // The silent device's own request goes out 24 times; what matters is what follows.
        std::erase(sent, c.Silent ? 1 : -1);
        EXPECT_EQ(sent, c.Sent);
        EXPECT_EQ(Events.filter("End"), QStringList({ "End 1" }));
        EXPECT_EQ(Net->GetSystemStatus(), S::sys_stat_IDLE);
    }
    // The cancel's answer was taken into the engine and logged.
    EXPECT_GE(Log.Lines.filter("-> Cmd: 38").size(), 1);
}

TEST_F(MakerEngineTest, CancelledBatchLeavesTheRemoteMode)
{
    Maker->RemoteMode = true;
    AddRead();
    AddRead();
    Net->StartSingleBatchCommandList(0, S::sys_stat_GETParams);
    Net->CancelSingleBatch();
    ASSERT_TRUE(WaitUntil([&] { return BatchEnded; }) && WaitIdle());
    pumpEventsFor(300);
    EXPECT_EQ(SentCommands(), std::vector<int>({ 1, 38 }));
    EXPECT_EQ(Events.filter("End").size(), 1);
}

TEST_F(MakerEngineTest, ManualMenuLocksRemoteOperation)
{
    Maker->ManualMode = true;
    QStringList asked;
    Net->OnOneDeviceCMDError = [&](TObject*, const QString& Text, uint8_t, TRetryErrorMode& Mode) {
        asked << QStringLiteral("%1|%2").arg(Text).arg(static_cast<int>(Mode));
    };
    AddRead();
    AddRead();
    Net->StartSingleBatchCommandList(0, S::sys_stat_DevicePrograming);
    ASSERT_TRUE(WaitUntil([&] { return BatchEnded; }) && WaitIdle());
    EXPECT_EQ(SentCommands(), std::vector<int>({ 1 }));
    EXPECT_EQ(asked,
        QStringList({ "Remote mode locked by manual menu!\r\nPlease exit from the device's manual menu\r\nand try "
                      "again!|1" }));
    EXPECT_EQ(Events.filter("End"), QStringList({ "End 1" }));
    EXPECT_TRUE(Events.contains("FrameError 1 0"));

    // A status batch reads the device whatever its menu.
    ClearSeen();
    Events.clear();
    BatchEnded = false;
    AddRead();
    Net->StartSingleBatchCommandList(0, S::sys_stat_GetDevSTATUS);
    ASSERT_TRUE(WaitUntil([&] { return BatchEnded; }) && WaitIdle());
    EXPECT_EQ(Events.filter("End"), QStringList({ "End 0" }));
}

TEST_F(MakerEngineTest, ParameterTransferCountsItsParameters)
{
    Maker->CheckedParameters = 7;
    AddRead();
    AddRead();
    Net->StartSingleBatchCommandList(0, S::sys_stat_GETParams);
    ASSERT_TRUE(WaitUntil([&] { return BatchEnded; }) && WaitIdle());
    EXPECT_EQ(Events[1], "Start 0 9 " + StatusName(S::sys_stat_GETParams));
}

// A device of type 236 answers busy while its manual menu is open.
TEST_F(MakerEngineTest, BusyDeviceOfType236IsLockedByItsMenu)
{
    AddDevice(4, 0x000236, 151, 236).AddFault(ResponseCodeFault(32, 1));
    ASSERT_TRUE(DetectOne(4));
    THART_Generic* engine = Net->GetDevice(1);
    QStringList asked;
    Net->OnOneDeviceCMDError = [&](TObject*, const QString& Text, uint8_t, TRetryErrorMode& Mode) {
        asked << QStringLiteral("%1|%2").arg(Text.section('\r', 0, 0)).arg(static_cast<int>(Mode));
    };
    engine->AddBatchItem([engine] { return engine->RdPrimaryVariable(); });
    Net->StartSingleBatchCommandList(1, S::sys_stat_GETParams);
    ASSERT_TRUE(WaitUntil([&] { return BatchEnded; }) && WaitIdle());
    EXPECT_EQ(SentCommands(), std::vector<int>({ 1 }));
    EXPECT_EQ(asked, QStringList({ "Remote mode locked by manual menu!|1" }));
    EXPECT_EQ(Events.filter("End"), QStringList({ "End 1" }));
}
