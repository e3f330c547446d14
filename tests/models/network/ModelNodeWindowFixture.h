#pragma once
// A model's device as hartsim's device file serves it (tools/hartsim/devices), found by the node window of the
// program's model network, with the line's times on a line clock: the set-up of the tests that open a model's
// programming window from the list, as a user does, and use the list's own actions beside it.

#include "AppTestSupport.h"
#include "SimConfig.h"
#include "SimLineClock.h"
#include "SimServer.h"

#include "app/ProgramNetwork.h"
#include "levra/ProgramModels.h"
#include "transport/TComEngine.h"

#include <functional>
#include <memory>

class ModelNodeWindowTest : public AppMainWindowTest {
protected:
    // The device of File (a name in tools/hartsim/devices) given Prepare's values beside the file's, detected
    // and selected in the list.
    void SetUpModelDevice(const QString& File, const std::function<void(hartsim::SimDevice&)>& Prepare = {})
    {
        InstallProgramModels();
        ASSERT_NO_FATAL_FAILURE(AppMainWindowTest::SetUp());
        ASSERT_TRUE(Sim.Open());
        QString error;
        ASSERT_TRUE(
            hartsim::LoadConfigFile(QStringLiteral(LEVRA_SOURCE_DIR "/tools/hartsim/devices/") + File, Sim, error))
            << error.toStdString();
        if (Prepare)
            Prepare(Sim.Device(0));
        ASSERT_TRUE(AddNetworkOn(Sim.SlavePath()));
        Node = NodeForm(0);
        TComEngine* engine = Node->GetHartNetwork()->GetComEngine();
        engine->SetWaitTimeout(120);
        engine->SetGapTime(30);
        LineClock = std::make_unique<SimLineClock>(Sim, *engine);
        Node->Action(QStringLiteral("Action_DeviceDetecting"))->trigger();
        ASSERT_TRUE(AppNodeSettled(Node, 15000));
        ASSERT_EQ(Node->Rows().Count(), 1);
        Node->SelectRow(0);
    }
    void TearDown() override
    {
        LineClock.reset();
        AppMainWindowTest::TearDown();
        SetProgramNetworkMaker({});
    }

    hartsim::SimDevice& Device() { return Sim.Device(0); }
    // Opens the programming window from the list and runs Body on it once its read at showing is over; closes
    // it as the user does, answering Answer when it asks to download what changed. (A window's timers on the
    // line clock keep the event loop from ever falling quiet: the network's idle state tells the read's end.)
    template <typename W>
    void RunProgWindow(const std::function<void(W&)>& Body, TModalResult Answer = TModalResult::mrNo)
    {
        EXPECT_TRUE(AppRunProgWindow<W>(Node, Dialogs, Body, Answer));
    }

    hartsim::SimServer Sim;
    std::unique_ptr<SimLineClock> LineClock;
    TNodeListForm* Node = nullptr;
};
