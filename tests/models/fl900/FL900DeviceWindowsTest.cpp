// The FL900 device object as the network's factory makes it, with its measurement and status windows fed
// from the engine's replies.

#include "models/fl900/TDev_HartVtlFL900.h"
#include "models/fl900/THARTVtlFL900PrgWForm.h"
#include "models/fl900/THARTVtlFLxxxMeasWForm.h"
#include "models/fl900/TVtlFL900DeviceStatusANDErrorForm.h"
#include "models/fl900/engine/THART_VtlFLxxx.h"

#include "SimFrame.h"
#include "controls/TTriangle.h"
#include "devicewindows/TBitCheckList.h"
#include "devicewindows/TChartModel.h"
#include "devicewindows/TDeviceInfoBox.h"
#include "devicewindows/TGenTrendWindow.h"
#include "devicewindows/TLevraChart.h"
#include "models/network/THARTNetwork.h"
#include "params/TParameterHolder.h"
#include "params/TParameterItems.h"
#include "support/HartEngineReplies.h"
#include "support/HexBytes.h"
#include "support/Shots.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Fills in manufacturer and device type and leaves the other TDevice fields at their defaults. The
// second argument of CreateDeviceObject is passed beside this record, so it is not part of it.
TDevice DeviceOf(uint16_t Manufacturer, uint16_t DeviceType)
{
    TDevice device;
    device.DevFactID = Manufacturer;
    device.DevTypeID = DeviceType;
    return device;
}

// Encodes with the simulator's own PutFloat into a fresh array, so that Poll can join the pieces
// with +. A NaN takes the same path, which ATemperatureThatIsNoNumberShowsAsNotValid relies on.
QByteArray fl900Float(float Value)
{
    QByteArray out;
    hartsim::PutFloat(out, Value);
    return out;
}

// Gives each test a fresh network, FL900 device object and engine. No line is involved: Poll hands
// the engine a reply built by hand, and the windows then show what the engine stored.
class FL900DeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs before each test, so the registration is repeated within one process and has to
        // bear that.
        RegisterModelPackages();
        Device.reset(dynamic_cast<TDev_HartVtlPelkorFL900*>(Network.CreateDeviceObject(DeviceOf(151, 11), 3)));
        ASSERT_NE(Device, nullptr);
        // A failed fatal assert in SetUp keeps gtest from running the test body, so the tests use
        // Device and Engine without checking them again.
        Engine = dynamic_cast<THART_VtlFL900*>(Device->DeviceHARTEngine());
        ASSERT_NE(Engine, nullptr);
        Engine->SetDeviceIDData(Hart5Device());
    }
    // A command 128 reply with the given error word and sensor range.
    void Poll(uint16_t Error, float Range, float Temperature = 19.5f)
    {
        // The request is built first because ReplyTo makes its answer for the engine's current
        // request. As gtest's fatal asserts need a void function, Poll returns nothing, and a
        // failure here leaves Poll but not the test that called it.
        ASSERT_TRUE(Engine->RdDevVar_Vol());
        // Padding to four hex digits keeps the error word at two bytes: 0 becomes "0000" and
        // 0x1800 becomes "1800". After it come two fixed bytes, unit 0x2D with the primary value
        // 1.234, unit 0x20 with the temperature, then the sensor range and the current of 12.5 mA.
        const QByteArray data = QByteArray::fromHex(QByteArray::number(Error, 16).rightJustified(4, '0'))
            + Hex("0081 2D") + fl900Float(1.234f) + Hex("20") + fl900Float(Temperature) + fl900Float(Range)
            + fl900Float(12.5f);
        ASSERT_EQ(Engine->Process(ReplyTo(*Engine, data)), TComError::cerr_OK);
    }

    // Declared before Device because members are destroyed in reverse order: the device object
    // goes first and the network it was created from outlives it.
    THARTNetwork Network { nullptr, 7 };
    std::unique_ptr<TDev_HartVtlPelkorFL900> Device;
    // Borrowed from Device and not freed here; it is valid as long as Device holds its object.
    THART_VtlFL900* Engine = nullptr;
};

} // namespace

TEST_F(FL900DeviceTest, EitherTypeOfEitherManufacturerMakesTheEditionObjectWithItsList)
{
    // One element has to spell out std::pair, since the type of the list is deduced from it; the
    // bare braces then convert to that type.
    for (const auto& [manufacturer, type] : { std::pair { 151, 11 }, { 151, 133 }, { 211, 11 }, { 211, 133 } }) {
        SCOPED_TRACE(type);
        // A separate object beside the fixture's own, created with 5 where SetUp used 3, and freed
        // at the end of each pass.
        std::unique_ptr<THARTDeviceObject> object(Network.CreateDeviceObject(DeviceOf(manufacturer, type), 5));
        auto* fl900 = dynamic_cast<TDev_HartVtlPelkorFL900*>(object.get());
        ASSERT_NE(fl900, nullptr);
        EXPECT_EQ(fl900->GetClassName(), "VtlFL900_Device");
        EXPECT_EQ(fl900->GetParametersResourceName(), "DevVtlFL900_ParameterList");
        EXPECT_NE(dynamic_cast<THART_VtlFL900*>(fl900->DeviceHARTEngine()), nullptr);
        EXPECT_EQ(fl900->DeviceParameterHolder()->GetParameters()->Count(), 41);
    }
}

// Runs two polls through one window, first above the sensor range and then below it, so that the
// second also proves that the marks of the first are taken back.
TEST_F(FL900DeviceTest, TheMeasurementWindowShowsTemperatureSensorRangeAndRelay)
{
    auto* window = dynamic_cast<THARTVtlFL900MeasWForm*>(Device->ShowDevMeasWin(0, 0, 420, 360));
    ASSERT_NE(window, nullptr);
    // 0x1800 sets bits 11 and 12. The status text names the temperature sensor error alone, the
    // same text that FL900LineTest gets from 0x0800, which is bit 11 by itself. A range of 100.6
    // lies just above full scale.
    Poll(0x1800, 100.6f);
    window->UpdateMeasValueInWindow();
    const auto text = [window](const char* Name) { return window->findChild<QLabel*>(Name)->text(); };
    EXPECT_EQ(text("PrimaryValueStaticText"), QStringLiteral("1.234 ") + Engine->GetDim(0x2D));
    // Temperature and sensor range share one label with different precision: 19.5 is written with
    // four decimals and 100.6 with two.
    EXPECT_EQ(text("LevelStaticText"), QStringLiteral("19.5000 ") + Engine->GetDim(0x20) + QStringLiteral("; 100.60%"));
    EXPECT_EQ(text("CurrentStaticText"), "12.50 mA");
    EXPECT_EQ(text("StatusStaticText"), "Temp. Error -> Temperature sensor error");
    EXPECT_TRUE(window->findChild<TTriangle*>("Over100Triangle")->GetStateOn());
    EXPECT_FALSE(window->findChild<TTriangle*>("Less0Triangle")->GetStateOn());
    // The bar reads 100 while the label keeps 100.60, so the excess shows in the text and in the
    // upper triangle.
    EXPECT_EQ(window->findChild<QProgressBar*>("LevelProgressBar")->value(), 100);
    EXPECT_TRUE(window->findChild<QLabel*>("TotaliserStaticText")->isHidden());
    // The hidden totaliser row leaves no gap: the status row follows the level bar's row as closely as
    // the level row follows the current's.
    QApplication::processEvents();
    // The labels and the bar may have different parents, so their tops are compared in the
    // window's coordinates.
    const auto top = [window](QWidget* Widget) { return Widget->mapTo(window, QPoint(0, 0)).y(); };
    QWidget* levelRow = window->findChild<QProgressBar*>("LevelProgressBar")->parentWidget();
    auto* current = window->findChild<QLabel*>("CurrentStaticText");
    // The gap is the top of the lower row less the top and the height of the upper one. Below, the
    // bar's parent widget is measured in place of the bar, as it stands for the whole row.
    const int rowGap = top(window->findChild<QLabel*>("LevelStaticText")) - top(current) - current->height();
    EXPECT_EQ(top(window->findChild<QLabel*>("StatusStaticText")) - top(levelRow) - levelRow->height(), rowGap);
    EXPECT_TRUE(window->GetRelayBoxOn());
    // The window takes the size of its texts once its layout ran.
    QApplication::processEvents();
    EXPECT_GE(window->width(), window->sizeHint().width());
    // Saved before the next poll, so the picture shows the state above full scale with the error
    // text.
    SaveShotIfAsked(window, QStringLiteral("THARTVtlFL900MeasWForm"));

    // Just below zero and without an error bit: the lower triangle goes on, the upper one goes off
    // and the text returns to "Ok".
    Poll(0, -0.2f);
    window->UpdateMeasValueInWindow();
    EXPECT_TRUE(window->findChild<TTriangle*>("Less0Triangle")->GetStateOn());
    EXPECT_FALSE(window->findChild<TTriangle*>("Over100Triangle")->GetStateOn());
    EXPECT_EQ(text("StatusStaticText"), "Ok");
    Device->CloseDevMeasWin();
}

// A float transmitter has no level, totaliser or echo amplitude: its trend offers only what it measures.
TEST_F(FL900DeviceTest, TheTrendOffersOnlyThePrimaryValueAndTheCurrent)
{
    auto* window = dynamic_cast<TGenTrendWindow*>(Device->ShowDevTrendWin());
    ASSERT_NE(window, nullptr);
    TChartModel& chart = window->Chart()->Model();
    QStringList titles;
    for (int i = 0; i < chart.SeriesCount(); ++i)
        titles << chart.Series(i)->Title;
    // The joined titles go into the failure message, so a wrong count also tells which series were
    // there. The names are tested as well, since a count of two would not notice a swapped series.
    EXPECT_EQ(titles.size(), 2) << titles.join(u',').toStdString();
    for (const char* never : { "LEV", "LEV%", "TOT1", "Echo-Amplitude" })
        EXPECT_FALSE(titles.contains(QLatin1String(never))) << never;
    Device->CloseDevTrendWin(true);
}

// A temperature the device sends as NaN is not a temperature of 0: the row says it is not valid until a
// number comes again.
TEST_F(FL900DeviceTest, ATemperatureThatIsNoNumberShowsAsNotValid)
{
    auto* window = dynamic_cast<THARTVtlFL900MeasWForm*>(Device->ShowDevMeasWin(0, 0, 420, 360));
    ASSERT_NE(window, nullptr);
    const auto level = [window] { return window->findChild<QLabel*>("LevelStaticText")->text(); };
    // Only the temperature is NaN. The range of 42.5 must still appear behind the message, so one
    // bad value does not blank the whole row.
    Poll(0, 42.5f, std::nanf(""));
    window->UpdateMeasValueInWindow();
    EXPECT_EQ(level(), "Value not valid!; 42.50%");
    // A true 0.0 has to be shown as a number, which tells it from NaN and proves that the message
    // goes away again.
    Poll(0, 42.5f, 0.0f);
    window->UpdateMeasValueInWindow();
    EXPECT_EQ(level(), QStringLiteral("0.0000 ") + Engine->GetDim(0x20) + QStringLiteral("; 42.50%"));
    Device->CloseDevMeasWin();
}

// Entry n of each list stands for bit n of its word, so the texts and colours are checked by bit
// number.
TEST_F(FL900DeviceTest, TheStatusWindowShowsTheFL900BitsInTheirColours)
{
    Device->ShowDevStatusWin(false);
    TVtlFL900DeviceStatusANDErrorForm* window = nullptr;
    // The window is searched for among the top-level widgets by its type. If none matches, the
    // last cast leaves the pointer null and the assert after the loop stops the test.
    for (QWidget* top : QApplication::topLevelWidgets())
        if ((window = qobject_cast<TVtlFL900DeviceStatusANDErrorForm*>(top)))
            break;
    ASSERT_NE(window, nullptr);
    auto* errors = window->findChild<TBitCheckList*>("ErrorCheckListBox");
    auto* status = window->findChild<TBitCheckList*>("StatusCheckListBox");
    ASSERT_EQ(errors->count(), 16);
    EXPECT_EQ(errors->item(0)->text(), "No input signal");
    EXPECT_EQ(errors->item(11)->text(), "Temperature sensor error");
    EXPECT_EQ(status->item(10)->text(), "QDU detected");
    // 0x8901 sets error bits 0, 8, 11 and 15, and 0x0011 sets status bits 0 and 4. The colours are
    // then read at bits 0, 8 and 15 of the errors and bit 4 of the status.
    window->SetDeviceErrorAndStatus({ 0x8901, 0x0011 });
    EXPECT_TRUE(errors->IsBitChecked(0));
    EXPECT_TRUE(errors->IsBitChecked(15));
    EXPECT_EQ(errors->EntryColor(0), TWinColor::clRed);
    EXPECT_EQ(errors->EntryColor(8), TWinColor::clYellow);
    EXPECT_EQ(errors->EntryColor(15), TWinColor::clRed);
    EXPECT_EQ(status->EntryColor(4), TWinColor::clLime);
    window->SetAllCollapsed(false);
    SaveShotIfAsked(window, QStringLiteral("TVtlFL900DeviceStatusANDErrorForm"));
    Device->CloseDevStatusWin();
}

TEST_F(FL900DeviceTest, ThePlainWindowCarriesTheMakersCaptionsAndTheEditionItsOwn)
{
    // One row for each class, with all the texts in which the two differ. The generator mode's tag
    // is tested outside the table because it must be the same in both.
    const struct {
        bool Edition;
        const char* Caption;
        const char* Tab;
        const char* Name;
        const char* Factory;
    } cases[] = {
        { false, "Vantrel - FL900 MAGSTROM", "Device (FL900 - MAGSTROM)", "FL900 - MAGSTROM", "Vantrel" },
        { true, "Pelkor - PQZ", "Device (PQZ)", "PQZ", "Pelkor" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Caption);
        TParameterHolder* holder = Device->DeviceParameterHolder();
        // The windows are made directly because the factory yields the edition's device object.
        // Both branches meet in the base pointer type, and the deleter passes the window to
        // FreeObject, the counterpart of NewObject. Each window is freed before the next is made
        // on the same engine and holder.
        std::unique_ptr<THARTVtlFL900PrgWForm, void (*)(TObject*)> window(c.Edition
                ? NewObject<THARTVtlFL900PelkorPrgWForm>(Engine, holder)
                : NewObject<THARTVtlFL900PrgWForm>(Engine, holder),
            [](TObject* Object) { FreeObject(Object); });
        EXPECT_EQ(window->windowTitle(), c.Caption);
        EXPECT_EQ(window->findChild<QTabWidget*>("DevicePrgPageControl")->tabText(0), c.Tab);
        EXPECT_EQ(window->DeviceInfoBox()->GetDeviceName(), c.Name);
        EXPECT_EQ(window->DeviceInfoBox()->GetDeviceFactoryName(), c.Factory);
        // Names digit two of P12; FL900FramesTest checks how such a tag is read back into its
        // parameter and digit.
        EXPECT_EQ(window->findChild<QComboBox*>("CurrentGeneratorMode_Combobox")->property("Tag").toInt(), 1120010);
    }
}
