#pragma once
// A network on a simulated HART line: the simulator serves a pseudo-terminal, the transport engine opens
// it as the program does (short wait and gap times), and the network drives the engine. Times count on a
// line clock that moves on whenever the line is quiet. Every network event is recorded as one text line
// in the order it came.

#include "SimLineClock.h"
#include "SimServer.h"

#include "hart/TBaseHARTNetwork.h"
#include "platform/LogSink.h"
#include "transport/TComEngine.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

// Keeps every log line as "CLASS|text", and "CLASS!|text" for a line written as a warning.
class NetworkLogSink : public ILogSink {
public:
    void Add_Log(const QString& class_str, const QString& log_str, TLogClassType Type) override
    {
        Lines << class_str + (Type == TLogClassType::LogClass_Warning ? QStringLiteral("!|") : QStringLiteral("|"))
                + log_str;
    }
    int Count(const QString& Line) const { return static_cast<int>(Lines.count(Line)); }
    QStringList Lines;
};

// One simulated request as the test reads it from the transcript.
struct SimSeen {
    bool LongFrame = false;
    uint8_t Address = 0; // polling address of a short frame
    uint8_t Command = 0;
};

class NetworkTest : public ::testing::Test {
protected:
    static constexpr int Wait = 60;
    static constexpr int Gap = 30;

    void SetUp() override;
    void TearDown() override;

    // Makes the network (a subclass when the test wants another factory) and wires it to the engine.
    virtual std::unique_ptr<TBaseHARTNetwork> MakeNetwork();

    // A device on the line: HART 7 above polling address 15, HART 5 below.
    hartsim::SimDevice& AddDevice(
        uint8_t Address, uint32_t DeviceID, uint16_t Manufacturer = 151, uint16_t DeviceType = 0x62);
    // Lists the device at Address by a special scan of that one address; true when it was found.
    bool DetectOne(uint8_t Address);
    // Records every event of the network into Events.
    void RecordEvents();
    // Runs the event loop until the network is idle (no batch, no detection) or Ms have passed.
    bool WaitIdle(int Ms = 5000);
    bool WaitFor(const QString& Event, int Ms = 5000);
    // Moves the program's clock on by Ms at once and lets the timers that fell due meanwhile run.
    void PassMs(int Ms);
    // Lets Ms of line time pass (the line clock moving on to every timer due meanwhile), for a test that
    // shows what does or does not happen in that time.
    void RunLineFor(int Ms);
    // The requests the simulator has seen since the last ClearSeen.
    QList<SimSeen> Seen() const;
    int SeenCommand(uint8_t Command) const;
    void ClearSeen() { Server.ClearTranscript(); }

    hartsim::SimServer Server;
    NetworkLogSink Log;
    TComEngine Engine;
    std::unique_ptr<SimLineClock> LineClock;
    std::unique_ptr<TBaseHARTNetwork> Net;
    QStringList Events;
    bool BatchEnded = false;
};

QString StatusName(TSystemStatus Status);
