/*
 * Gives each test its own simulated line, with a network that finds devices on it. SetUp opens the
 * server first because the engine needs its slave path as port, then hands the open engine to the
 * network. A test adds its devices with AddSimDevice before it calls Detect, and uses WaitIdle to
 * let the traffic end.
 */
#pragma once
// A network of real device objects on a simulated HART line: hartsim answers on a pseudo-terminal, the
// transport engine talks to it with short wait and gap times.

#include "SimServer.h"

#include "devicewindows/TDev_HartGeneric.h"
#include "devicewindows/TDeviceWindowsNetwork.h"
#include "support/WaitUntil.h"
#include "transport/TComEngine.h"

#include <gtest/gtest.h>

#include <memory>

class TSimNetworkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Server.Open());
        Engine.SetComMode(TComMode::tComM_SerialPort);
        Engine.SetPort(Server.SlavePath());
        Engine.SetWaitTimeout(60);
        Engine.SetGapTime(30);
        ASSERT_TRUE(Engine.Open());
        Net = std::make_unique<TDeviceWindowsNetwork>(nullptr, 2);
        Net->SetComEngine(&Engine);
    }
    void TearDown() override
    {
        // The network works through a pointer to the engine, so it goes before the engine is
        // closed.
        Net.reset();
        Engine.Close();
    }
    hartsim::SimDevice& AddSimDevice(uint16_t Manufacturer, uint8_t Revision, uint8_t Address)
    {
        hartsim::SimDevice& sim = Server.AddDevice();
        sim.Identity.ManufacturerID = Manufacturer;
        sim.Identity.PrivateLabel = Manufacturer;
        sim.Identity.HARTRevision = Revision;
        sim.Identity.PollingAddress = Address;
        // The address makes each device's ID and tag distinct: address 3 gives 0x20003 and "LT3".
        sim.Identity.DeviceID = 0x20000 + Address;
        sim.Identity.Tag = QStringLiteral("LT%1").arg(Address);
        return sim;
    }
    // Scans the single address and returns entry 0 of the network, or null if that is not a
    // TDev_HartGeneric.
    TDev_HartGeneric* Detect(uint8_t Address)
    {
        Net->SpecialDetect(1, true, Address, Address, false);
        WaitUntil([&] { return !Net->DetectingIsProgress(); }, 3000);
        return dynamic_cast<TDev_HartGeneric*>(Net->GetDevice_(0));
    }
    bool WaitIdle()
    {
        return WaitUntil(
            [&] {
                return Net->GetSystemStatus() == TSystemStatus::sys_stat_IDLE
                    && Engine.GetComState() == TComState::cst_IDLE;
            },
            5000);
    }

    hartsim::SimServer Server;
    TComEngine Engine;
    std::unique_ptr<TBaseHARTNetwork> Net;
};
