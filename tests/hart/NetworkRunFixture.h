#pragma once
// Networks that run over several devices on the simulated line: multi-device batches, polling and
// recording. The devices are found by detection and made as FakeWindowsDevice objects; every event of
// those runs is recorded as one line of Events, beside the single-device events of NetworkTest.

#include "FakeWindowsDevice.h"
#include "NetworkFixture.h"

#include "platform/Clock.h"

#include <optional>

class NetworkRunTest : public NetworkTest {
protected:
    std::unique_ptr<TBaseHARTNetwork> MakeNetwork() override;

    // Puts devices on the line at these polling addresses (device identifier 0x100 + address) and lists
    // them, in this order.
    void ListDevices(const QList<uint8_t>& Addresses);
    FakeWindowsDevice& Device(int Index) const;
    hartsim::SimDevice& SimOf(int Index) { return Server.Device(Index); }
    // Requests the simulator has seen for the listed device with that handle (by its long address), all
    // commands or only Command.
    int RequestsTo(int Index, int Command = -1) const;
    // Records the multi-device, polling and recording events.
    void RecordRunEvents();
    // The recorded lines that start with Prefix.
    QStringList EventsStartingWith(const QString& Prefix) const;
    bool WaitForEvent(const QString& Event, int Ms = 10000) { return WaitFor(Event, Ms); }
    // Gives the program a clock that moves only by AdvanceSeconds, for tests that count the time limits and
    // the idle checker; the line's own times go on moving by themselves, so exchanges still run.
    TManualClock& UseManualClock();
    // Moves the manual clock on by whole seconds, one at a time, letting the network see each.
    void AdvanceSeconds(int Seconds);

    // The answer the multi-device error event gives; unset leaves the network's initial answer.
    std::optional<TRetryErrorMode> ErrorAnswer;
};

hartsim::SimFault FaultOf(hartsim::SimFault::Kind Kind, int Count = 1, int Command = -1, int Value = 0);
