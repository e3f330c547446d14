// The K400's measurement and status windows against the engine after a polled command 141 from hartsim's
// K400 profile: the values each shows, the hold state in the status text, and the status window's names
// and colours.

#include "BatchWalk.h"
#include "SimModelK400.h"

#include "devicewindows/TBitCheckList.h"
#include "devicewindows/TChartModel.h"
#include "devicewindows/TLevraChart.h"
#include "hart/THART_VtlK400.h"
#include "hart/TPollingParameterHolder.h"
#include "models/k400/THARTVtlK400MeasWForm.h"
#include "models/k400/THARTVtlK400TrendWindow.h"
#include "models/k400/TVtlK400DeviceStatusANDErrorForm.h"
#include "support/Shots.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Runs a simulated K400 and the real engine against each other and reads the result from the
// windows' own widgets. A test sets values or status words in Device, a poll carries them into
// Engine through a walked batch, and the measurement window copies them into its labels when it is
// told to update. The poll therefore has to come before the update. The status window is handed
// its two words directly, without a poll. The trend test instead looks at which commands a polling
// cycle sends.
class K400WindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Device.Identity.DeviceID = 0x123456;
        K400 = hartsim::ConfigureK400Device(Device);
        // Set after the profile is configured, so these values stand whatever it fills in. Unit
        // code 45 is the metre, which the measurement window shows as "m".
        Device.Dynamic[0].Value = 7.25f;
        Device.Dynamic[0].UnitCode = 45;
        Device.LoopCurrent = 9.5f;
        TDevice id;
        // The same ID as the simulator's identity above, so the engine addresses the device that
        // answers.
        id.DevID = 0x123456;
        id.DevFactID = 151;
        id.DevTypeID = 12;
        id.DevHARTType = 5;
        Engine->SetDeviceIDData(id);
    }
    // Runs one measuring batch to its end; afterwards the engine holds what Device contained at
    // that moment. Later changes to Device need another poll.
    void Poll()
    {
        Engine->PrepareMeasBatch();
        WalkBatch(*Engine, [this](THART_Generic& E) { return ExchangeWithSimDevice(Device, E); });
    }
    // The same cycle as Poll, but returns the command numbers in the order they were sent.
    QList<uint16_t> PollCycle()
    {
        Engine->PrepareMeasBatch();
        return WalkBatch(*Engine, [this](THART_Generic& E) { return ExchangeWithSimDevice(Device, E); }).Sent;
    }
    // A label that does not exist gives "<missing>", so the comparison fails with a readable text
    // instead of a null pointer crash.
    QString Text(QWidget* Window, const char* Name) const
    {
        auto* label = Window->findChild<QLabel*>(QLatin1String(Name));
        return label ? label->text() : QStringLiteral("<missing>");
    }

    hartsim::SimDevice Device;
    std::shared_ptr<hartsim::SimK400> K400;
    TOwnedObject<THART_VtlK400> Engine { NewObject<THART_VtlK400>(nullptr) };
};

} // namespace

TEST_F(K400WindowsTest, MeasurementWindowShowsPVCurrentTemperatureAndTheHoldState)
{
    // 0x1001 sets bits 12 and 0. Bit 12 is the hold bit, which adds "-Hold" to the "Ok".
    Device.Maker.StatusWord = 0x1001;
    Poll();
    TOwnedObject<THARTVtlK400MeasWForm> window(NewObject<THARTVtlK400MeasWForm>(Engine.get(), 2, 0, 0, 0, 0, 0));
    window->UpdateMeasValueInWindow();
    EXPECT_EQ(Text(window.get(), "PrimaryValueStaticText").toStdString(), "7.250 m");
    EXPECT_EQ(Text(window.get(), "CurrentStaticText").toStdString(), "9.50 mA");
    EXPECT_EQ(Text(window.get(), "TemperatureStaticText").toStdString(), "23.5 °C");
    EXPECT_EQ(Text(window.get(), "StatusStaticText").toStdString(), "Ok-Hold");
    // Looked up directly, because the label must be absent from this window.
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("TotaliserStaticText")), nullptr);
    window->show();
    SaveShotIfAsked(window.get(), QStringLiteral("k400-measurement"));

    // Bit 12 is now clear and error bit 0 is set, so the hold suffix goes and the error takes the
    // place of "Ok". The same window is kept, which shows that an update replaces the old text.
    Device.Maker.StatusWord = 0x0001;
    Device.Maker.ErrorWord = 0x0001;
    Poll();
    window->UpdateMeasValueInWindow();
    EXPECT_EQ(Text(window.get(), "StatusStaticText").toStdString(), "Err2 -> No Echo");
}

TEST_F(K400WindowsTest, StatusWindowNamesTheK400BitsInTheirColours)
{
    TOwnedObject<TVtlK400DeviceStatusANDErrorForm> window(NewObject<TVtlK400DeviceStatusANDErrorForm>(nullptr, 2, 0));
    auto* status = window->findChild<TBitCheckList*>(QStringLiteral("StatusCheckListBox"));
    auto* errors = window->findChild<TBitCheckList*>(QStringLiteral("ErrorCheckListBox"));
    // Both lists are dereferenced from here on, so a missing one ends the test.
    ASSERT_TRUE(status && errors);
    ASSERT_EQ(status->count(), 16);
    EXPECT_EQ(status->item(15)->text().toStdString(), "BKG image present");
    EXPECT_EQ(status->item(12)->text().toStdString(), "Hold");
    EXPECT_EQ(errors->item(7)->text().toStdString(), "Hardware failure (AC COM. Err.)");
    EXPECT_EQ(errors->EntryColor(7), TWinColor::clRed);
    EXPECT_EQ(errors->EntryColor(9), TWinColor::clYellow);
    EXPECT_EQ(errors->EntryColor(10), TWinColor::clNone);
    EXPECT_EQ(status->EntryColor(15), TWinColor::clLime);

    // The error word comes first, the status word second. 0x0101 sets error bits 0 and 8; 0x9000
    // sets status bits 15 and 12. Swapped words would leave both checks below unfulfilled.
    window->SetDeviceErrorAndStatus({ 0x0101, 0x9000 });
    EXPECT_TRUE(status->IsBitChecked(15));
    EXPECT_TRUE(errors->IsBitChecked(8));
    window->ExpandAllFields();
    window->show();
    SaveShotIfAsked(window.get(), QStringLiteral("k400-status"));
}

// The legend's check box of "Series_SNR" switches the polling of P74; the window unchecks it when it goes.
TEST_F(K400WindowsTest, TrendLegendSwitchesThePollingOfTheSignalToNoiseRatio)
{
    Device.Maker.Params[74] = { 14.5, 2, 0 };
    auto* window = NewModelTrendWindow<THARTVtlK400TrendWindow>(Engine.get(), 2, 0);
    TChartModel& chart = window->Chart()->Model();
    TChartSeries* snr = nullptr;
    // Found by name first, then compared with the SNRSeries index, so a reordering of the chart's
    // series is noticed.
    for (int i = 0; i < chart.SeriesCount(); ++i)
        if (chart.Series(i)->Name == QLatin1String("Series_SNR"))
            snr = chart.Series(i);
    ASSERT_NE(snr, nullptr);
    EXPECT_EQ(chart.Series(THARTVtlK400TrendWindow::SNRSeries), snr);
    EXPECT_FALSE(snr->Active);
    // While the series is off, a cycle sends command 141 alone.
    EXPECT_EQ(PollCycle(), QList<uint16_t>({ 141 }));

    // A click on the legend's check box toggles the series, then the chart tells the window.
    snr->Active = true;
    window->Chart()->OnLegendClick(snr);
    EXPECT_EQ(PollCycle(), QList<uint16_t>({ 141, 131 }));
    // The second cycle repeats 131: the parameter stays in the polling until it is switched off
    // and is not read just once.
    EXPECT_EQ(PollCycle(), QList<uint16_t>({ 141, 131 }));
    EXPECT_DOUBLE_EQ(Engine->PollingParameterHolder()->PollingParameterTable()->FoundItem(74)->GetValue(), 14.5);

    delete window;
    // The engine outlives the window. The item for P74 stays in its table and only loses its check
    // mark, which takes 131 out of the next cycle.
    EXPECT_FALSE(Engine->PollingParameterHolder()->PollingParameterTable()->FoundItem(74)->GetChecked());
    EXPECT_EQ(PollCycle(), QList<uint16_t>({ 141 }));
}
