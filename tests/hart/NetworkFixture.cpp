/*
 * Builds a whole HART line for the network tests: a simulated device server offers a serial path,
 * the real port engine opens it, and the network under test runs on that engine. What the network
 * does is checked from two sides: its events, written as text into one ordered list, and the
 * requests that reached the server, parsed afresh on each query. A line clock joined to server and
 * engine lets tests move time on. Devices are added to the server first and enter the network's
 * list only through detection.
 */
#include "NetworkFixture.h"

#include "SimFrame.h"

#include "support/OpenFailure.h"
#include "support/WaitUntil.h"

using hartsim::SimDevice;

// Gives the number of the state, not its name, so the event texts that tests compare with contain
// digits.
QString StatusName(TSystemStatus Status)
{
    return QString::number(static_cast<int>(Status));
}

// The server has to be open before its path is handed to the engine, and the engine is fully set
// up before it opens. The network comes last, when the port it gets already works.
void NetworkTest::SetUp()
{
    ASSERT_TRUE(Server.Open());
    Engine.SetComMode(TComMode::tComM_SerialPort);
    Engine.SetPort(Server.SlavePath());
    Engine.SetWaitTimeout(Wait);
    Engine.SetGapTime(Gap);
    Engine.SetLogForm(&Log);
    ASSERT_TRUE(Engine.Open()) << OpenFailure(Engine);
    LineClock = std::make_unique<SimLineClock>(Server, Engine);
    // Called here and not in a constructor, where the override of a derived fixture would not yet
    // be reached.
    Net = MakeNetwork();
    Net->SetComEngine(&Engine);
    Net->SetOnlyFirstDetect(false);
}

// The network goes first, while the engine it was given still exists and is open. The line clock,
// which was built on the engine, stays until the port has closed.
void NetworkTest::TearDown()
{
    Net.reset();
    Engine.Close();
    LineClock.reset();
}

std::unique_ptr<TBaseHARTNetwork> NetworkTest::MakeNetwork()
{
    return std::make_unique<TBaseHARTNetwork>(nullptr, 1);
}

// The reference lets a test change the identity or add faults later; the server owns the device.
SimDevice& NetworkTest::AddDevice(uint8_t Address, uint32_t DeviceID, uint16_t Manufacturer, uint16_t DeviceType)
{
    SimDevice& device = Server.AddDevice();
    device.Identity.PollingAddress = Address;
    // Polling addresses above 15 exist only from HART 6 on, so a device at 15 reports revision 5
    // and one at 17 revision 7.
    device.Identity.HARTRevision = Address > 15 ? 7 : 5;
    device.Identity.ManufacturerID = Manufacturer;
    device.Identity.PrivateLabel = Manufacturer;
    device.Identity.DeviceType = DeviceType;
    device.Identity.DeviceID = DeviceID;
    device.Identity.Tag = QStringLiteral("TAG%1").arg(Address);
    device.Identity.Message = QStringLiteral("MESSAGE OF %1").arg(Address);
    return device;
}

// Scans a single address and keeps the list, so success means exactly one more entry. A silent
// address or a device already listed gives false. The requests of the scan are cleared, and later
// counts start from zero.
bool NetworkTest::DetectOne(uint8_t Address)
{
    const int before = Net->DeviceCount();
    Net->SpecialDetect(1, false, Address, Address, true);
    WaitUntil([&] { return !Net->DetectingIsProgress(); }, 3000);
    ClearSeen();
    return Net->DeviceCount() == before + 1;
}

// Sets handlers on the current network, so it is called after SetUp and replaces those set earlier
// on the same events. Flags appear as 0 or 1.
void NetworkTest::RecordEvents()
{
    TBaseHARTNetwork& n = *Net;
    n.OnSystemStatusChanged = [this](TObject*, int S) { Events << QStringLiteral("State %1").arg(S); };
    n.OnOneDeviceCMDStart = [this](TObject*, uint8_t Dev, uint8_t Total, TSystemStatus S) {
        Events << QStringLiteral("Start %1 %2 %3").arg(Dev).arg(Total).arg(StatusName(S));
    };
    n.OnOneDeviceCMDProgress
        = [this](TObject*, bool Query, uint8_t Dev, uint8_t Total, uint8_t Pos, uint8_t Cmd, const QString&) {
              Events << QStringLiteral("Progress %1 %2 %3 %4 %5").arg(Query).arg(Dev).arg(Total).arg(Pos).arg(Cmd);
          };
    // The mode is passed by reference and only read here, so recording does not alter the
    // network's verdict.
    n.OnDeviceChangedPrgCalWF = [this](TObject*, uint8_t Dev, TSystemStatus S, TRetryErrorMode& Mode) {
        Events << QStringLiteral("Verdict %1 %2 %3").arg(Dev).arg(StatusName(S)).arg(static_cast<int>(Mode));
    };
    n.OnDeviceErrorPrgCalWF = [this](TObject*, uint8_t Dev, TSystemStatus S, TRetryErrorMode& Mode) {
        Events << QStringLiteral("ErrorVerdict %1 %2 %3").arg(Dev).arg(StatusName(S)).arg(static_cast<int>(Mode));
    };
    // The parameter hides the fixture's port engine of the same name; here it is the device's
    // engine.
    n.OnDeviceChanged = [this](TObject*, THART_Generic* Engine, TSystemStatus S) {
        Events << QStringLiteral("Changed %1 %2").arg(Engine->CmdReceived()).arg(StatusName(S));
    };
    n.OnDeviceFrameError = [this](TObject*, THART_Generic* Engine, TSystemStatus S) {
        Events << QStringLiteral("FrameError %1 %2").arg(Engine->CmdReceived()).arg(StatusName(S));
    };
    n.OnOneDeviceCMDEnd = [this](TObject*, bool Error) {
        Events << QStringLiteral("End %1").arg(Error);
        BatchEnded = true;
    };
    // A cancelled batch comes through this event and sets the same flag as a normal end, so a test
    // can wait for either.
    n.OnOneDeviceCMDEndCancel = [this](TObject*, uint8_t Dev, uint8_t Total, uint8_t Pos) {
        Events << QStringLiteral("EndCancel %1 %2 %3").arg(Dev).arg(Total).arg(Pos);
        BatchEnded = true;
    };
    n.OnOneDeviceCMDCancel = [this](TObject*, uint8_t Dev, uint8_t, uint8_t, bool& Enabled) {
        Events << QStringLiteral("Cancel? %1 %2").arg(Dev).arg(Enabled);
    };
    n.OnRepeatTimerProgress
        = [this](TObject*, uint32_t Left, int Index) { Events << QStringLiteral("Repeat %1 %2").arg(Left).arg(Index); };
}

bool NetworkTest::WaitIdle(int Ms)
{
    return WaitUntil(
        [&] {
            // All three are needed: no detection, an idle network and an idle port engine, so that
            // neither layer has work left when the test goes on.
            return !Net->DetectingIsProgress() && (Net->GetSystemStatus() == TSystemStatus::sys_stat_IDLE)
                && Engine.GetComState() == TComState::cst_IDLE;
        },
        Ms);
}

// Matches the whole text and also finds an event recorded before the call; to wait for a repeat,
// the list must be cleared first.
bool NetworkTest::WaitFor(const QString& Event, int Ms)
{
    return WaitUntil([&] { return Events.contains(Event); }, Ms);
}

void NetworkTest::PassMs(int Ms)
{
    LineClock->ProgramClock().AdvanceMs(Ms);
    LineClock->Settle();
}

void NetworkTest::RunLineFor(int Ms)
{
    LineClock->RunFor(Ms);
}

QList<SimSeen> NetworkTest::Seen() const
{
    QList<SimSeen> seen;
    for (const QByteArray& raw : Server.Requests()) {
        // A new reader for each request keeps the leftover bytes of a broken one out of the next.
        // Requests that give no complete frame are skipped.
        hartsim::SimRequestReader reader;
        reader.Feed(raw);
        const std::optional<hartsim::SimRequest> request = reader.TakeRequest();
        if (!request)
            continue;
        seen.append({ request->LongFrame, request->PollingAddress, request->Command });
    }
    return seen;
}

// Counts transmissions in short and long frames alike, so a request sent once and repeated once
// counts as 2.
int NetworkTest::SeenCommand(uint8_t Command) const
{
    int n = 0;
    for (const SimSeen& s : Seen())
        n += s.Command == Command ? 1 : 0;
    return n;
}
