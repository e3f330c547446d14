#pragma once
// A window test on the simulated line with scripted user dialogs, which can run a device's programming
// window as the user opens it (modal, after the read at showing) and answer the device password dialog.

#include "SimLineFixture.h"

#include "devicewindows/TOpenDevicePasswordForm.h"
#include "platform/UserDialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

// A network of the window layer whose every device found is a D.
template <class D> class TSimDeviceNetwork : public TDeviceWindowsNetwork {
public:
    using TDeviceWindowsNetwork::TDeviceWindowsNetwork;

protected:
    THARTDeviceObject* CreateDeviceObject(const TDevice&, int Handle) override
    {
        return NewObject<D>(this, Handle, MyID());
    }
};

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
    // The line's network makes every device it finds a D.
    template <class D> void UseDevicesOf()
    {
        Net = std::make_unique<TSimDeviceNetwork<D>>(nullptr, NodeID);
        Net->SetComEngine(&Engine);
    }
    // Answers the next device password dialog with Password, or cancels it for an empty one.
    static void AnswerPasswordDialog(const QString& Password)
    {
        QTimer::singleShot(0, [Password] {
            auto* dialog = qobject_cast<TOpenDevicePasswordForm*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            if (Password.isEmpty()) {
                dialog->reject();
                return;
            }
            auto* edit = dialog->findChild<QLineEdit*>();
            ASSERT_NE(edit, nullptr);
            QTest::keyClicks(edit, Password);
            dialog->findChild<QPushButton*>(QStringLiteral("OkGomb"))->click();
        });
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
