/*
 * Puts several simulated devices on one line and turns what the network reports about them into
 * text that tests can compare. ListDevices fills the line and has the network detect the devices;
 * the indexes that Device and RequestsTo take refer to the resulting list. RecordRunEvents hooks
 * callbacks that append to Events and set BatchEnded, so it has to be called before the run a test
 * wants to observe. RequestsTo looks from the other end, at the raw bytes the simulator received.
 */
#include "NetworkRunFixture.h"

#include "SimFrame.h"

#include "support/WaitUntil.h"

using hartsim::SimFault;

hartsim::SimFault FaultOf(SimFault::Kind Kind, int Count, int Command, int Value)
{
    SimFault fault;
    fault.FaultKind = Kind;
    fault.Count = Count;
    fault.Command = Command;
    fault.Value = Value;
    return fault;
}

std::unique_ptr<TBaseHARTNetwork> NetworkRunTest::MakeNetwork()
{
    return std::make_unique<FakeWindowsNetwork>(nullptr, 4);
}

void NetworkRunTest::ListDevices(const QList<uint8_t>& Addresses)
{
    // The line is fully populated before the first detection, so each device is found with its
    // neighbours already present.
    for (const uint8_t address : Addresses)
        AddDevice(address, 0x000100 + address);
    // A failed assertion leaves only this function: the caller goes on unless it wraps the call in
    // ASSERT_NO_FATAL_FAILURE. The cast to int makes the address print as a number, not as a
    // character.
    for (const uint8_t address : Addresses)
        ASSERT_TRUE(DetectOne(address)) << "no device listed at " << int(address);
    ClearSeen();
}

FakeWindowsDevice& NetworkRunTest::Device(int Index) const
{
    // Index must belong to a listed device made as FakeWindowsDevice; a reference cannot report a
    // miss.
    return *dynamic_cast<FakeWindowsDevice*>(Net->GetDevice_(Index));
}

int NetworkRunTest::RequestsTo(int Index, int Command) const
{
    const THART_Generic* engine = Net->GetDevice(Index);
    // An unknown handle counts as no requests, so an expected 0 also holds for a device that was
    // never listed.
    if (!engine)
        return 0;
    const auto& bytes = engine->GetLaddress().LAddressBytes;
    QByteArray wanted(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
    // The top two bits of the first address byte are the master and burst flags of a HART frame,
    // not part of the device's identity. Both sides are masked before comparing: 0x97 and 0x17
    // each become 0x17. The mask works on a copy, so the engine's address stays as it was.
    wanted[0] = static_cast<char>(wanted[0] & 0x3F);
    int n = 0;
    for (const QByteArray& raw : Server.Requests()) {
        // A fresh reader for each entry keeps the leftover bytes of an incomplete request from
        // running into the next one.
        hartsim::SimRequestReader reader;
        reader.Feed(raw);
        const std::optional<hartsim::SimRequest> request = reader.TakeRequest();
        // Short frames carry a polling address and no long one, so they are not counted for any
        // device.
        if (!request || !request->LongFrame)
            continue;
        QByteArray address = request->LongAddress;
        if (!address.isEmpty())
            address[0] = static_cast<char>(address[0] & 0x3F);
        // A negative Command matches every command; 0 cannot be the wildcard because it is a real
        // command number.
        if (address == wanted && (Command < 0 || request->Command == Command))
            ++n;
    }
    return n;
}

QStringList NetworkRunTest::EventsStartingWith(const QString& Prefix) const
{
    QStringList lines;
    // The match is on plain text: "BatchEnd" also picks up the "BatchEndCancel" lines, while
    // "BatchEnd " with a trailing space does not.
    for (const QString& line : Events)
        if (line.startsWith(Prefix))
            lines << line;
    return lines;
}

void NetworkRunTest::RecordRunEvents()
{
    TBaseHARTNetwork& n = *Net;
    n.OnSystemStatusChanged = [this](TObject*, int S) { Events << QStringLiteral("State %1").arg(S); };
    n.OnDevicesBatchCMDStart = [this](TObject*, uint8_t Dev, int Count) {
        Events << QStringLiteral("BatchStart %1 %2").arg(Dev).arg(Count);
    };
    n.OnDevicesBatchCMDProgress
        = [this](TObject*, bool Query, int Dev, int Count, uint8_t Step, int Pos, uint8_t Cmd, const QString&) {
              Events << QStringLiteral("BatchProgress %1 %2 %3 %4 %5 %6")
                            .arg(Query)
                            .arg(Dev)
                            .arg(Count)
                            .arg(Step)
                            .arg(Pos)
                            .arg(Cmd);
          };
    // The bool is left as the network set it, so recording the question does not influence the
    // cancel.
    n.OnDevicesBatchCMDCancel = [this](TObject*, uint8_t Dev, int Count, uint8_t Step, bool&) {
        Events << QStringLiteral("BatchCancel? %1 %2 %3").arg(Dev).arg(Count).arg(Step);
    };
    n.OnDevicesBatchCMDEnd = [this](TObject*, bool Error) {
        Events << QStringLiteral("BatchEnd %1").arg(Error);
        BatchEnded = true;
    };
    // A cancelled batch sets BatchEnded too, so a wait on that flag finishes whichever way the
    // batch ends.
    n.OnDevicesBatchCMDEndCancel = [this](TObject*, uint8_t Dev, int Count, uint8_t Step) {
        Events << QStringLiteral("BatchEndCancel %1 %2 %3").arg(Dev).arg(Count).arg(Step);
        BatchEnded = true;
    };
    n.OnDevicesBatchCMDError = [this](TObject*, const QString& Text, uint8_t Dev, TRetryErrorMode& Answer) {
        // Answer is recorded before ErrorAnswer replaces it, so an initial 5 shows as 5 even when
        // the test answers otherwise. Text is substituted last, so a "%1" inside it is not taken
        // for a place marker.
        Events << QStringLiteral("BatchError %1 %2|%3").arg(Dev).arg(static_cast<int>(Answer)).arg(Text);
        if (ErrorAnswer)
            Answer = *ErrorAnswer;
    };
    n.OnPollingDevicesStart = [this](TObject*, int Count) { Events << QStringLiteral("PollStart %1").arg(Count); };
    n.OnPollingDeviceProgress = [this](TObject*, int Dev, int Step, int State) {
        Events << QStringLiteral("PollProgress %1 %2 %3").arg(Dev).arg(Step).arg(State);
    };
    n.OnPollingDeviceError = [this](TObject*, const QString& Text, int Dev) {
        Events << QStringLiteral("PollError %1|%2").arg(Dev).arg(Text);
    };
    n.OnPollingDeviceNoMoreError
        = [this](TObject*, int Dev) { Events << QStringLiteral("PollNoMoreError %1").arg(Dev); };
    n.OnPollingDeviceEnd = [this](TObject*) { Events << QStringLiteral("PollEnd"); };
    n.OnPollingMaxTimerProgress = [this](TObject*, uint32_t Left, bool Elapsed) {
        Events << QStringLiteral("UserLimit %1 %2").arg(Left).arg(Elapsed);
    };
    n.OnPollingGlobalMaxTimerProgress = [this](TObject*, uint32_t Left, bool Elapsed) {
        Events << QStringLiteral("SystemLimit %1 %2").arg(Left).arg(Elapsed);
    };
    n.OnPollingPaused
        = [this](TObject*, int Dev, int Step) { Events << QStringLiteral("Paused %1 %2").arg(Dev).arg(Step); };
    n.OnPollingResumed
        = [this](TObject*, int Dev, int Step) { Events << QStringLiteral("Resumed %1 %2").arg(Dev).arg(Step); };
    n.OnRecordingStart = [this](TObject*, int Mode) { Events << QStringLiteral("RecStart %1").arg(Mode); };
    n.OnRecordingStartButWaitStartTriggerSignal
        = [this](TObject*, int Mode) { Events << QStringLiteral("RecWait %1").arg(Mode); };
    n.OnRecordingProgress = [this](TObject*, int Dev, int Cmd, TRecordingState State, int Mode) {
        Events << QStringLiteral("RecProgress %1 %2 %3 %4").arg(Dev).arg(Cmd).arg(static_cast<int>(State)).arg(Mode);
    };
    n.OnRecordingStop = [this](TObject*, bool Error) { Events << QStringLiteral("RecStop %1").arg(Error); };
    n.OnRecordingFirstCycleEnd = [this](TObject*) { Events << QStringLiteral("RecFirstCycleEnd"); };
    n.OnRecordingError = [this](TObject*, const QString& Text) { Events << QStringLiteral("RecError %1").arg(Text); };
    n.OnRecordingIDLECheckerProgress = [this](TObject*, int Left) { Events << QStringLiteral("Idle %1").arg(Left); };
}

TManualClock& NetworkRunTest::UseManualClock()
{
    return LineClock->HoldProgramClock();
}

void NetworkRunTest::AdvanceSeconds(int Seconds)
{
    // Widening before the multiplication keeps the product in 64 bits; in a 32-bit int it would
    // overflow from 2147484 seconds on.
    LineClock->ProgramClock().AdvanceMs(int64_t { Seconds } * 1000);
    LineClock->Settle();
}
