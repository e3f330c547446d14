// The shared mechanics of the model programming windows, on a small model window over a simulated DR600:
// filling the frames after the first read marks nothing, the units follow the measurement mode, P98 shows
// the relay and logger groups, and the echo-map page's get button reads once, repeats and stops.

#include "SimWindowFixture.h"

#include "SimModels.h"
#include "devicewindows/TApplication_Frame.h"
#include "devicewindows/TDev_HartVtlGeneric.h"
#include "devicewindows/TDeviceInfoBox.h"
#include "devicewindows/TDeviceWindowsNetwork.h"
#include "devicewindows/TLoggerFrame.h"
#include "devicewindows/TMeasureConfigFrame_Dx600.h"
#include "devicewindows/TOutputsFrame_Dx600.h"
#include "echowindows/TEchoMapFrame.h"
#include "hart/THART_VtlDx600.h"
#include "models/common/TVtlModelPrgWForm.h"
#include "params/TParameterHolder.h"
#include "params/TParameterItems.h"
#include "platform/UserDialogs.h"
#include "platform/WindowMessage.h"
#include "support/Shots.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Runs a small programming window against a simulated device. The test device class supplies the
// DR600 engine and the window, and the fixture has the network use that class. Each test adds a
// simulated device, sets its parameters if it needs to, detects it at its address and then works
// inside RunWindow. The parameters have to be set before that, because the frames show what the
// window's first read brought.
const TModelUnitTables BaseTestUnitTables {
    { "Metric (EU)", "Imperial (US)" },
    { { "m", "cm" }, { "ft", "inch" } },
    { "Distance", "Level", "Level percentage", "Volume", "Volume percentage", "Flow" },
    { { ModeUnitFromEngineeringUnit }, { ModeUnitFromEngineeringUnit }, {}, { "m3\\tons", "liter\\tons" }, {},
        { "m3/time", "liter/time" } },
    { { ModeUnitFromEngineeringUnit }, { ModeUnitFromEngineeringUnit }, {}, { "ft3\\lb (pound)", "gallon\\tons" }, {},
        { "ft3/time", "gallon/time" } },
    { "Level measurement" },
};

// A model window in small: application, measurement configuration, outputs, logger and echo map, the way
// a model package builds its own.
class TBaseTestModelWindow : public TVtlModelPrgWForm {
public:
    // The frames are made without a parent and each is put on a page. The same pointers go to the
    // base through SetFrames, and the tests get them back from Frames().
    TBaseTestModelWindow(THART_VtlGeneric* Engine, TParameterHolder* Holder)
        : TVtlModelPrgWForm(Engine, Holder)
    {
        TModelFrames frames;
        frames.EchoMap = new TEchoMapFrame;
        frames.Application = NewObject<TApplication_Frame>(nullptr);
        auto* config = NewObject<TMeasureConfigFrame_Dx600>(nullptr);
        auto* outputs = NewObject<TOutputsFrame_Dx600>(nullptr);
        frames.MeasureConfig = config;
        frames.Outputs = outputs;
        frames.Logger = NewObject<TLoggerFrame>(nullptr);
        AddMainPage(QStringLiteral("EchoMapTabSheet"), QStringLiteral("Echo map"), frames.EchoMap);
        AddProfilePage(QStringLiteral("ApplicationPage"), QStringLiteral("Application"), {}, frames.Application);
        AddProfilePage(QStringLiteral("MeasureConfigPage"), QStringLiteral("Measurement configuration"), {}, config);
        AddProfilePage(QStringLiteral("OutputsPage"), QStringLiteral("Outputs"), {}, outputs);
        AddProfilePage(QStringLiteral("LoggerPage"), QStringLiteral("Data logger"), {}, frames.Logger);
        SetFrames(frames);
        SetUnitTables(BaseTestUnitTables);
        // Has to agree with the unit tables above: modes 0 and 1 take the engineering unit, 3 and
        // 5 have unit lists of their own, and 2 and 4 have no unit.
        SetModeUnitSource(Dx600ModeUnitSource);
        SetVersionStyle(TModelVersionStyle::DR600);
        SetRelayAndLoggerByHardwareCode(true);
        SetEchoMapNoiseSeriesShown(false);
    }
    // The modes the base window enabled pages for, in call order, so the last entry is the current
    // one. The override records the mode and leaves the pages as they are.
    QList<int> PagesModes;

protected:
    void EnablePagesForMode(int Mode) override { PagesModes.append(Mode); }
};

class TBaseTestDevice : public TDev_HartVtlGeneric {
public:
    using TDev_HartVtlGeneric::TDev_HartVtlGeneric;
    QString GetParametersResourceName() const override { return QStringLiteral("DevVtlDR600_ParameterList"); }

protected:
    THART_Generic* CreateDeviceHARTEngine(TComponent* AOwner) override { return NewObject<THART_VtlDR600>(AOwner); }
    IDeviceProgWindow* CreateProgWindow() override
    {
        // The window works on the device's own parameter holder, so an edit made in a frame can be
        // read back through the fixture's Items().
        return NewObject<TBaseTestModelWindow>(VtlEngine(), DeviceParameterHolder());
    }
};

class ModelPrgWindowBaseTest : public SimWindowFixture {
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp ends just that function. The macro makes this one
        // return too, before it uses a fixture that is not set up.
        ASSERT_NO_FATAL_FAILURE(SimWindowFixture::SetUp());
        UseDevicesOf<TBaseTestDevice>();
    }
    // Returns a reference so that a test can still change the simulated parameters before it calls
    // Detect.
    hartsim::SimDevice& AddDR600(uint8_t Address)
    {
        hartsim::SimDevice& sim = AddSimDevice(151, 5, Address);
        hartsim::ConfigureDR600Device(sim);
        return sim;
    }
    // Looked up anew on each call. Items() uses the result unchecked, so Detect must have found
    // the device first.
    TDev_HartGeneric* Device() const { return dynamic_cast<TDev_HartGeneric*>(Net->GetDevice_(0)); }
    TParameterItems* Items() const { return Device()->DeviceParameterHolder()->GetParameters(); }
    void RunWindow(const std::function<void(TBaseTestModelWindow&)>& Steps)
    {
        RunPrgWindow<TBaseTestModelWindow>(Device(), Steps);
    }
};

} // namespace

TEST_F(ModelPrgWindowBaseTest, TheFirstReadFillsTheFramesMarksNothingAndTheUnitsFollowTheMode)
{
    hartsim::SimDevice& sim = AddDR600(6);
    sim.Maker.Params[0].Value = 0; // level measurement, m, metric
    sim.Maker.Params[1].Value = 1; // level
    sim.Maker.Params[10].Value = 1.5;
    sim.Maker.Params[11].Value = 7.25;
    Detect(6, 6);
    RunWindow([&](TBaseTestModelWindow& window) {
        const TModelFrames& frames = window.Frames();
        auto* config = dynamic_cast<TMeasureConfigFrame_Dx600*>(frames.MeasureConfig);
        auto* outputs = dynamic_cast<TOutputsFrame_Dx600*>(frames.Outputs);
        EXPECT_EQ(config->GetMeasurementModeIndex(), 1);
        // P11 was set to 7.25 above, so this shows that the device's value reached the frame.
        EXPECT_FLOAT_EQ(outputs->GetOutputValueFor20mA(), 7.25f);
        // Mode 1 takes the engineering unit, which P00 = 0 makes "m".
        EXPECT_EQ(outputs->GetMertekegyseg().toStdString(), "m");
        ASSERT_FALSE(window.PagesModes.isEmpty());
        EXPECT_EQ(window.PagesModes.last(), 1);
        // Filling the frames changes their controls as well, and neither this button nor the
        // changed flag may take that for a user's edit.
        EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("MentesGomb"))->isEnabled());
        EXPECT_FALSE(window.IsDevSettingsChanged());
        // P98 = 0010: relay hardware, no logger.
        EXPECT_TRUE(outputs->GetRelayBoxVisible());
        EXPECT_FALSE(frames.Logger->GetLoggerBoxVisible());
        EXPECT_EQ(window.DeviceInfoBox()->GetDeviceSW_Version().toStdString(), "0:2.36");

        // The user picks "Level percentage": the outputs lose their unit, P01 is marked for sending.
        auto* mode = config->findChild<QComboBox*>(QStringLiteral("MeasurementMode_ComboBox"));
        ASSERT_NE(mode, nullptr);
        mode->setCurrentIndex(2);
        // Qt sends activated only for a user's choice, not for setCurrentIndex, so the test emits
        // it itself.
        emit mode->activated(2);
        // Mode 2 has no unit source, so the "m" of mode 1 must be cleared and not left standing.
        EXPECT_EQ(outputs->GetMertekegyseg().toStdString(), "");
        EXPECT_EQ(window.PagesModes.last(), 2);
        EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("MentesGomb"))->isEnabled());
        // The picked index 2 has reached the parameter items, not just the screen.
        EXPECT_EQ(Items()->GetPValueATDigitInteger(1, 1), 2);
        SaveShotIfAsked(&window, QStringLiteral("ModelPrgWindowBase"));
    });
}

TEST_F(ModelPrgWindowBaseTest, EchoMapGetReadsOnceRepeatsAndStops)
{
    AddDR600(7);
    Detect(7, 7);
    RunWindow([&](TBaseTestModelWindow& window) {
        TEchoMapFrame* frame = window.Frames().EchoMap;
        ASSERT_NE(frame, nullptr);
        EXPECT_FALSE(frame->GetShowNoiseSeriesInDiagram());
        // Detection and the window's first read have already sent commands. Clearing here leaves
        // the count below with what this one Get sends.
        Server.ClearTranscript();
        frame->OnGetButton(frame, 1);
        ASSERT_TRUE(WaitIdle());
        const int once = CommandCount(136);
        // A single reading takes more than one command 136, so the count is no sign of repetition.
        // The timer check that follows settles that.
        EXPECT_GE(once, 2);
        EXPECT_FALSE(Net->AutoRepeatTimerIsProgress());

        auto* autoRefresh = frame->findChild<QCheckBox*>(QStringLiteral("AutoRefreshCheckBox"));
        auto* get = frame->findChild<QToolButton*>(QStringLiteral("EchoMapLekerGomb"));
        ASSERT_TRUE(autoRefresh && get);
        autoRefresh->setChecked(true);
        // Unlike the direct call above, a click also checks the button, so its release can be
        // followed below.
        get->click();
        EXPECT_TRUE(Net->AutoRepeatTimerIsProgress());
        EXPECT_TRUE(get->isChecked());
        // The network's end of the repetition releases the frame's Get.
        PostWindowMessage(&window, THARTGenericPrgWForm::AutoRepeatEndMessage);
        // The message was only queued by the post. It has to be delivered here before the button's
        // state is looked at.
        QCoreApplication::processEvents();
        EXPECT_FALSE(get->isChecked());
        // A 0 ends what a 1 started: the repeat timer must be off on return, and the wait then
        // lets commands still under way finish before the window goes.
        frame->OnGetButton(frame, 0);
        EXPECT_FALSE(Net->AutoRepeatTimerIsProgress());
        EXPECT_TRUE(WaitIdle());
    });
}
