#pragma once
// A window test on the simulated line with scripted user dialogs, which can run a device's programming
// window as the user opens it: modal, after the read at showing.

#include "SimLineFixture.h"

#include "platform/UserDialogs.h"

#include <QApplication>
#include <QTimer>

#include <functional>

class SimWindowFixture : public SimLineFixture {
protected:
    void SetUp() override
    {
        SetUserDialogs(&Dialogs);
        ASSERT_NO_FATAL_FAILURE(SimLineFixture::SetUp());
    }
    void TearDown() override
    {
        SimLineFixture::TearDown();
        SetUserDialogs(nullptr);
    }
    // Opens Device's programming window, waits for the read at showing to end, runs Steps on the window
    // (a W) and closes it unless Steps did.
    template <class W> void RunPrgWindow(THARTDeviceObject* Device, const std::function<void(W&)>& Steps)
    {
        ASSERT_NE(Device, nullptr);
        QTimer::singleShot(0, [&] {
            auto* window = dynamic_cast<W*>(QApplication::activeModalWidget());
            ASSERT_NE(window, nullptr);
            // The read at showing asks for every parameter of the read groups.
            EXPECT_TRUE(WaitUntil([&] { return Net->GetSystemStatus() == TSystemStatus::sys_stat_IDLE; }, 30000));
            EXPECT_TRUE(WaitIdle());
            Steps(*window);
            if (window->isVisible())
                window->SetModalResult(TModalResult::mrNo);
        });
        Device->ShowDevProgWin();
    }

    TScriptedDialogs Dialogs;
};
