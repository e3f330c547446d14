#pragma once
// One device of a model's hartsim profile at polling address 1 on the device windows' simulated line, found
// by the program's own network (every model package registered): the set-up of the suites that run the same
// window steps over a table of models.

#include "SimWindowFixture.h"

#include "SimModels.h"
#include "models/network/THARTNetwork.h"
#include "support/HartEngineReplies.h"

#include <QAction>
#include <QCoreApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>

class ProfileDeviceFixture : public SimWindowFixture {
protected:
    // The device given Profile and, before detection, Prepare's values; with Identify, also the tags and
    // message read the node window runs after detection (the K700 reads its variant there). Fails the test
    // when the profile is unknown or the device is not found.
    void SetUpProfileDevice(
        const char* Profile, const std::function<void(hartsim::SimDevice&)>& Prepare = {}, bool Identify = true)
    {
        ASSERT_NO_FATAL_FAILURE(SimWindowFixture::SetUp());
        RegisterModelPackages();
        Net = std::make_unique<THARTNetwork>(nullptr, NodeID);
        Net->SetComEngine(&Engine);
        Sim = &AddSimDevice(151, 5, 1);
        QString error;
        ASSERT_TRUE(hartsim::ConfigureSimModel(*Sim, QLatin1String(Profile), std::nullopt, error))
            << error.toStdString();
        Sim->Identity.PollingAddress = 1;
        if (Prepare)
            Prepare(*Sim);
        Device = Detect(1, 1);
        ASSERT_NE(Device, nullptr) << Profile;
        if (!Identify)
            return;
        Net->GetTagsMessage();
        ASSERT_TRUE(WaitUntil([&] { return Net->GetSystemStatus() == TSystemStatus::sys_stat_IDLE; }, 20000));
    }

    // The parameter writes (command 132) in the line's transcript: parameter number to the last value.
    std::map<int, float> WrittenParameters() const
    {
        std::map<int, float> out;
        for (const QByteArray& data : RequestDataOf(Server.Requests(), 132)) {
            if (data.size() < 5)
                continue;
            const auto* b = reinterpret_cast<const uint8_t*>(data.constData());
            const uint32_t bits = (uint32_t(b[1]) << 24) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 8) | b[4];
            float value = 0;
            std::memcpy(&value, &bits, sizeof value);
            out[b[0]] = value;
        }
        return out;
    }

    // Waits until the batch a click started has ended and the line is quiet, the window's events handled.
    void WaitBatchEnd()
    {
        WaitUntil([&] { return Net->GetSystemStatus() != TSystemStatus::sys_stat_IDLE; }, 300);
        ASSERT_TRUE(WaitUntil([&] { return Net->GetSystemStatus() == TSystemStatus::sys_stat_IDLE; }, 30000));
        ASSERT_TRUE(WaitIdle());
        QCoreApplication::processEvents();
    }
    // The programming window's "Refresh", to the end of its read.
    void Refresh(QWidget& Window)
    {
        Window.findChild<QPushButton*>(QStringLiteral("DownloadDeviceSettingsFromDeviceGomb"))->click();
        ASSERT_NO_FATAL_FAILURE(WaitBatchEnd());
    }
    // The programming window's "Save to file" into File, its message (the only one) kept in Dialogs.Shown.
    void SaveWindowToFile(QWidget& Window, const QString& File)
    {
        Dialogs.FileAnswers = { File };
        Dialogs.Shown.clear();
        Window.findChild<QAction*>(QStringLiteral("Action_SaveSettingsToFile"))->trigger();
    }

    hartsim::SimDevice* Sim = nullptr;
    TDev_HartGeneric* Device = nullptr;
};
