#pragma once
// A window test's simulated HART line: hartsim on a pseudo-terminal, the transport on its far end with
// short times, and a network of the window layer on the transport. Times count on a line clock that moves
// on whenever the line is quiet, so a busy machine's slow reply never turns into a retry or a time-out.

#include "SimFrame.h"
#include "SimLineClock.h"
#include "SimServer.h"

#include "devicewindows/TDev_HartGeneric.h"
#include "devicewindows/TDeviceWindowsNetwork.h"
#include "support/OpenFailure.h"
#include "support/WaitUntil.h"
#include "transport/TComEngine.h"

#include <gtest/gtest.h>

#include <memory>

class SimLineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Server.Open());
        Engine.SetComMode(TComMode::tComM_SerialPort);
        Engine.SetPort(Server.SlavePath());
        Engine.SetWaitTimeout(60);
        Engine.SetGapTime(30);
        ASSERT_TRUE(Engine.Open()) << OpenFailure(Engine);
        LineClock = std::make_unique<SimLineClock>(Server, Engine);
        Net = std::make_unique<TDeviceWindowsNetwork>(nullptr, NodeID);
        Net->SetComEngine(&Engine);
    }
    void TearDown() override
    {
        Net.reset();
        Engine.Close();
        LineClock.reset();
    }
    // A simulated device of that manufacturer and HART revision at Address, tagged "LT<address>".
    hartsim::SimDevice& AddSimDevice(uint16_t Manufacturer, uint8_t Revision, uint8_t Address)
    {
        hartsim::SimDevice& sim = Server.AddDevice();
        sim.Identity.ManufacturerID = Manufacturer;
        sim.Identity.PrivateLabel = Manufacturer;
        sim.Identity.HARTRevision = Revision;
        sim.Identity.PollingAddress = Address;
        sim.Identity.DeviceID = 0x20000 + Address;
        sim.Identity.Tag = QStringLiteral("LT%1").arg(Address);
        return sim;
    }
    // Scans From..To until Expected devices are listed; the first listed device.
    TDev_HartGeneric* Detect(uint8_t From, uint8_t To, int Expected = 1)
    {
        Net->SetOnlyFirstDetect(Expected == 1);
        Net->SpecialDetect(1, false, From, To, false);
        WaitUntil([&] { return Net->DeviceCount() >= Expected && !Net->DetectingIsProgress(); }, 10000);
        WaitIdle();
        return dynamic_cast<TDev_HartGeneric*>(Net->GetDevice_(0));
    }
    // The limit only bounds a hung line: a loaded machine may take seconds over a send's reads.
    bool WaitIdle()
    {
        return WaitUntil(
            [&] {
                return Net->GetSystemStatus() == TSystemStatus::sys_stat_IDLE
                    && Engine.GetComState() == TComState::cst_IDLE;
            },
            20000);
    }
    // Every request of Command is refused (response code 64, not implemented) until the device's faults are
    // cleared, as by a device that cannot answer it; retries included.
    static hartsim::SimFault Refused(int Command)
    {
        hartsim::SimFault fault;
        fault.FaultKind = hartsim::SimFault::ResponseCode;
        fault.Count = 1000;
        fault.Command = Command;
        fault.Value = 64;
        return fault;
    }
    // Requests of that command in the line's transcript.
    int CommandCount(int Command) const
    {
        int n = 0;
        for (const hartsim::SimTranscriptEntry& entry : Server.Transcript())
            if (entry.EntryKind == hartsim::SimTranscriptEntry::Request
                && entry.Text.contains(QStringLiteral(" cmd %1,").arg(Command)))
                ++n;
        return n;
    }
    // The parameter numbers of the parameter writes (command 132) in the line's transcript, in order.
    QList<int> WrittenParameterNumbers() const
    {
        QList<int> out;
        for (const QByteArray& bytes : Server.Requests()) {
            hartsim::SimRequestReader reader;
            reader.Feed(bytes);
            const auto request = reader.TakeRequest();
            if (request && request->Command == 132 && !request->Data.isEmpty())
                out << static_cast<uint8_t>(request->Data.at(0));
        }
        return out;
    }

    int NodeID = 2;
    hartsim::SimServer Server;
    TComEngine Engine;
    std::unique_ptr<SimLineClock> LineClock;
    std::unique_ptr<TBaseHARTNetwork> Net;
};
