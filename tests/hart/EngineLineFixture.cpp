/*
 * Runs a test's engine over an open serial line. SetUp opens the simulated server first, because
 * the transport connects to its slave path. Exchange sends one request and feeds the first reply
 * to Process, and RunBatch gives it to WalkBatch as the exchange for a batch's steps. DetectInto
 * takes the same way to fill a device engine with a found identity.
 */
#include "EngineLineFixture.h"

#include "support/OpenFailure.h"
#include "support/WaitUntil.h"

void EngineLineTest::SetUp()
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
    ASSERT_TRUE(Com->Open()) << OpenFailure(*Com);
    LineClock = std::make_unique<SimLineClock>(Server, *Com);
}

TComError EngineLineTest::Exchange(THART_Generic& Engine)
{
    // The handlers set in SetUp fill both lists, so a leftover from an earlier exchange would end
    // the wait at once and be taken for this reply.
    Replies.clear();
    Errors.clear();
    if (!Com->Send(Engine.GetOutgoingFrame()))
        return TComError::cerr_TIMEDOUT;
    WaitUntil([this] { return !Replies.isEmpty() || !Errors.isEmpty(); }, 3000);
    return Replies.isEmpty() ? TComError::cerr_TIMEDOUT : Engine.Process(Replies.first());
}

EngineLineTest::TWalk EngineLineTest::RunBatch(THART_Generic& Engine)
{
    return WalkBatch(Engine, [this](THART_Generic& E) { return Exchange(E); });
}

void EngineLineTest::DetectInto(THART_Generic& Device, uint8_t Address)
{
    auto detector = NewGenericEngine();
    detector->PrepareReadCmd000AndDevIDInfos(Address, 63);
    const TWalk walk = RunBatch(*detector);
    EXPECT_EQ(walk.Sent, QList<uint16_t>({ 0, 13, 12 }));
    EXPECT_EQ(walk.Results, AllOk(3));
    TDevice identity;
    detector->GetDeviceIDData(identity);
    Device.SetDeviceIDData(identity);
    Device.CopyUniqueIDDataFromOther(detector.get());
    Device.SetReceivedTransmittedCmdNum(detector->CmdReceived(), detector->CmdTransmitted());
}
