// The DJ600's windows against a simulated DJ600 found by the program's network: the edition programming
// window (no simulation, bar graph or rounding; the fixed output current filled and marked when changed)
// and the measurement window's empty status for the error bits without text.

#include "ModelWindowFixture.h"

#include "devicewindows/TDeviceInfoBox.h"
#include "devicewindows/TMeasureConfigFrame_Dx600.h"
#include "devicewindows/TMeasureOptimalizeFrame_Dx600.h"
#include "echowindows/TEchoMapFrame.h"
#include "hart/THART_VtlGeneric.h"
#include "models/dj600/TDev_HartVtlDJ600.h"
#include "models/dj600/THARTVtlDJ600PrgWForm.h"
#include "models/dj600/TOutputsFrame_DVDJ.h"
#include "models/network/THARTNetwork.h"
#include "params/TParameterHolder.h"
#include "params/TParameterItems.h"
#include "platform/UserDialogs.h"
#include "support/Shots.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class DJ600WindowsTest : public ModelWindowFixture<TDev_HartVtlDJ600, THARTVtlDJ600PrgWForm> {
protected:
    void SetUp() override
    {
        SetUpModel(4, [](hartsim::SimDevice& Profile) {
            hartsim::ConfigureDJ600Device(Profile);
            Profile.Maker.Params[0].Value = 0; // level measurement, m, metric
            Profile.Maker.Params[1].Value = 3; // volume
            Profile.Maker.Params[8].Value = 12.5;
            Profile.Maker.Params[10].Value = 0.5;
            Profile.Maker.Params[11].Value = 9.75;
        });
    }
};

} // namespace

TEST_F(DJ600WindowsTest, TheEditionWindowFillsTheFixedCurrentAndMarksItWhenChanged)
{
    ASSERT_NE(dynamic_cast<TDev_HartVtlPelkorDJ600*>(Device()), nullptr);
    RunWindow([&](THARTVtlDJ600PrgWForm& window) {
        EXPECT_NE(dynamic_cast<THARTVtlDJ600PelkorPrgWForm*>(&window), nullptr);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Pelkor - PYL-3"));
        EXPECT_EQ(window.findChild<QTabWidget*>(QStringLiteral("DevicePrgPageControl"))->tabText(0),
            QStringLiteral("Device (PYL-3)"));
        EXPECT_EQ(window.DeviceInfoBox()->GetDeviceName(), QStringLiteral("PYL-3"));
        // P97 = 1203 and P98 = 0010 as the family shows them.
        EXPECT_EQ(window.DeviceInfoBox()->GetDeviceSW_Version(), QStringLiteral("1203"));
        EXPECT_EQ(window.DeviceInfoBox()->GetDeviceHW_Version(), QStringLiteral("0010"));

        TOutputsFrame_DVDJ* outputs = window.OutputsFrameDVDJ();
        ASSERT_NE(outputs, nullptr);
        EXPECT_FLOAT_EQ(outputs->GetFixOutputCurrent(), 12.5f);
        EXPECT_FLOAT_EQ(outputs->GetOutputValueFor20mA(), 9.75f);
        EXPECT_FALSE(window.IsDevSettingsChanged());
        // The fixed current is filled before the 4 mA and 20 mA values.
        const QList<int> order = window.FillOrder();
        ASSERT_EQ(order.count(8), 1);
        EXPECT_LT(order.indexOf(8), order.indexOf(10));
        EXPECT_LT(order.indexOf(10), order.indexOf(11));

        // No bar graph, rounding or simulation; the echo map's period is fixed.
        TMeasureConfigFrame_Dx600* config = window.MeasureConfigFrame();
        EXPECT_TRUE(config->findChild<QComboBox*>(QStringLiteral("BargraphMode_Combobox"))->isHidden());
        EXPECT_TRUE(config->findChild<QComboBox*>(QStringLiteral("Rounding_Combobox"))->isHidden());
        EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("SzimulaciosSettingsFrm")), nullptr);
        // The manual echo selection stays shown after the read, but neither Dx600 list has its P33: it is not
        // bound, and disabled, so no typed value waits for a Send that could not write it; it shows no value,
        // and its hint says why.
        auto* manualEcho = qobject_cast<QDoubleSpinBox*>(window.OptimalizeFrame()->ManualEchoSelectionEdit());
        ASSERT_NE(manualEcho, nullptr);
        EXPECT_FALSE(manualEcho->isHidden());
        EXPECT_FALSE(manualEcho->isEnabled());
        EXPECT_EQ(manualEcho->cleanText(), QString());
        EXPECT_EQ(manualEcho->toolTip(), THARTVtlDJ600PrgWForm::ManualEchoSelectionNotListedText());
        for (const TFrameBinding& row : window.OptimalizeFrame()->Bindings())
            EXPECT_NE(row.P, 33) << row.ObjectName;
        EXPECT_FALSE(window.Frames()
                         .EchoMap->findChild<QSpinBox*>(QStringLiteral("AutoRefreshTimeValue_SpinEdit"))
                         ->isEnabled());
        // The volume units say "litre".
        auto* unit = config->findChild<QComboBox*>(QStringLiteral("MeasurementUnit_Combobox"));
        EXPECT_EQ(unit->itemText(1), QStringLiteral("litre\\tons"));

        // The user changes the fixed output current: P08 is marked for sending with the new value.
        auto* fixed = outputs->findChild<QDoubleSpinBox*>(QStringLiteral("RogzitettKimenetiAram_SpinEdit"));
        fixed->setValue(16.0);
        TParameterItem* p08 = Items()->GetItemByPID(8);
        ASSERT_NE(p08, nullptr);
        EXPECT_FLOAT_EQ(p08->GetValue(), 16.0f);
        EXPECT_TRUE(p08->GetValueChanged());
        EXPECT_TRUE(p08->GetChecked());
        EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("MentesGomb"))->isEnabled());
        SaveShotIfAsked(&window, QStringLiteral("THARTVtlDJ600PelkorPrgWForm"));
        SaveShotIfAsked(outputs, QStringLiteral("TOutputsFrame_DVDJ"));
        SaveShotIfAsked(config, QStringLiteral("TMeasureConfigFrame_Dx600_DJ600"));
    });
}

TEST_F(DJ600WindowsTest, MeasurementWindowShowsAnEmptyStatusForBit15Alone)
{
    auto* window = dynamic_cast<QWidget*>(Device()->ShowDevMeasWin(0, 0, 420, 320));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), QStringLiteral("HARTVtlDJ600MeasWForm"));
    auto* status = window->findChild<QLabel*>(QStringLiteral("StatusStaticText"));
    ASSERT_NE(status, nullptr);

    // A measurement whose error word holds only bit 15.
    Sim->Maker.ErrorWord = 0x8000;
    THART_VtlGeneric* engine = Device()->VtlEngine();
    engine->PrepareMeasBatch();
    Net->StartSingleBatchCommandList(0, TSystemStatus::sys_stat_ReadingDeviceData);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(engine->ErrStat().error, 0x8000);
    Device()->GetDeviceMeasWin()->UpdateMeasValueInWindow();
    EXPECT_EQ(status->text(), QString());

    Sim->Maker.ErrorWord = 0x0001;
    engine->PrepareMeasBatch();
    Net->StartSingleBatchCommandList(0, TSystemStatus::sys_stat_ReadingDeviceData);
    ASSERT_TRUE(WaitIdle());
    Device()->GetDeviceMeasWin()->UpdateMeasValueInWindow();
    EXPECT_EQ(status->text(), QStringLiteral("No Echo (Err2) -> Echo loss (No echo received (no reflection))"));
    SaveShotIfAsked(window, QStringLiteral("THARTVtlDJ600MeasWForm"));
    Device()->CloseDevMeasWin();
}
