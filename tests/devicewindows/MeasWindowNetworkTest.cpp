// The measurement and status windows of real device objects on a simulated HART line: polled values
// reach the measurement window, its switch opens and closes the status window through the device
// object's hidden window, and the HART 7 status window shows the device's command 48 bytes.

#include "SimLineFixture.h"
#include "support/WindowShots.h"

#include "controls/TTriangle.h"
#include "devicewindows/TBitCheckList.h"
#include "devicewindows/TDev_HartVtlGeneric.h"
#include "devicewindows/TDeviceWindowsNetwork.h"
#include "devicewindows/TH7DevAStatusErrorFrame.h"
#include "devicewindows/TH7GenAStatusForm.h"
#include "devicewindows/TVtlGenDeviceStatusANDErrorForm.h"
#include "support/WaitUntil.h"
#include "transport/TComEngine.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

QString ChildText(QObject* Window, const char* Name)
{
    auto* label = Window->findChild<QLabel*>(QString::fromLatin1(Name));
    return label ? label->text() : QStringLiteral("<none>");
}

} // namespace

class MeasWindowNetworkTest : public SimLineFixture {
protected:
    // qobject_cast gives null when the device holds no measurement window, so check the result
    // before looking for children in it.
    QWidget* MeasWindow(TDev_HartGeneric* Device) const { return qobject_cast<QWidget*>(Device->DeviceMeasWin()); }
};

TEST_F(MeasWindowNetworkTest, PolledMakerDeviceShowsItsValuesAndItsStatusWindowOnTheSwitch)
{
    // 151 is 0x97, the "97" of the caption and the "0097" of the factory label below. The
    // reference stays in use: a later write to sim.Maker changes what the next polled replies
    // carry.
    hartsim::SimDevice& sim = AddSimDevice(151, 5, 3);
    sim.Maker.LevelPercent = 100.01f;
    sim.Maker.ErrorWord = 0x0008;
    TDev_HartGeneric* device = Detect(3, 3);
    ASSERT_NE(dynamic_cast<TDev_HartVtlGeneric*>(device), nullptr);

    // The caller's top edge is used as it is, while the left edge moves 8 pixels to the right: 20
    // becomes 28.
    Net->ShowDeviceMeroAblak(0, QRect(20, 30, 0, 0));
    QWidget* meas = MeasWindow(device);
    ASSERT_NE(meas, nullptr);
    EXPECT_EQ(meas->objectName(), QStringLiteral("THARTVtlGenericMeasWForm"));
    EXPECT_EQ(meas->pos(), QPoint(8 + 20, 30));
    EXPECT_EQ(meas->windowTitle(), QStringLiteral("Node [02] - [97.0C.020003] LT3"));
    meas->findChild<QCheckBox*>(QStringLiteral("DeviceInfoCheckBox"))->click();
    ASSERT_TRUE(Net->DevicesPollingOn_ATMeasWindowMode());
    // Polling runs in the background, so each value is awaited for up to 5 seconds instead of
    // being compared at once.
    ASSERT_TRUE(
        WaitUntil([&] { return ChildText(meas, "PrimaryValueStaticText") == QStringLiteral("1.500 m"); }, 5000));
    ASSERT_TRUE(
        WaitUntil([&] { return ChildText(meas, "LevelStaticText").endsWith(QStringLiteral("100.01%")); }, 5000));
    // 100.01 %: only "Over 100%" lights.
    EXPECT_TRUE(meas->findChild<TTriangle*>(QStringLiteral("Over100Triangle"))->GetStateOn());
    EXPECT_FALSE(meas->findChild<TTriangle*>(QStringLiteral("Less0Triangle"))->GetStateOn());
    // The wait is on the triangle that has to light. The other one is compared right after it, so
    // the same update has to put it out.
    sim.Maker.LevelPercent = -0.01f;
    ASSERT_TRUE(
        WaitUntil([&] { return meas->findChild<TTriangle*>(QStringLiteral("Less0Triangle"))->GetStateOn(); }, 5000));
    EXPECT_FALSE(meas->findChild<TTriangle*>(QStringLiteral("Over100Triangle"))->GetStateOn());
    // Exactly 100 % still belongs to the range, so neither triangle lights. With no lamp coming on
    // to wait for, the wait is on the text.
    sim.Maker.LevelPercent = 100.0f;
    ASSERT_TRUE(
        WaitUntil([&] { return ChildText(meas, "LevelStaticText").endsWith(QStringLiteral("100.00%")); }, 5000));
    EXPECT_FALSE(meas->findChild<TTriangle*>(QStringLiteral("Over100Triangle"))->GetStateOn());
    EXPECT_FALSE(meas->findChild<TTriangle*>(QStringLiteral("Less0Triangle"))->GetStateOn());
    // Over the limit again, so the shot saved below shows the triangle lit.
    sim.Maker.LevelPercent = 100.01f;
    ASSERT_TRUE(
        WaitUntil([&] { return meas->findChild<TTriangle*>(QStringLiteral("Over100Triangle"))->GetStateOn(); }, 5000));
    EXPECT_EQ(ChildText(meas, "DeviceIDStaticText"), QStringLiteral("020003"));
    EXPECT_EQ(ChildText(meas, "FactoryIDStaticText"), QStringLiteral("0097"));
    // "Last update:" follows every reply.
    meas->findChild<QLabel*>(QStringLiteral("LastUpdateStaticText"))->clear();
    // The label was emptied first, so the old text cannot satisfy this wait. The length alone is
    // compared, because the text depends on when the test runs.
    ASSERT_TRUE(WaitUntil([&] { return ChildText(meas, "LastUpdateStaticText").size() == 8; }, 5000));
    SaveWindowShot(meas, QStringLiteral("THARTVtlGenericMeasWForm"));

    auto* statusSwitch = meas->findChild<QCheckBox*>(QStringLiteral("DeviceStatusWinCheckBox"));
    statusSwitch->click();
    EXPECT_TRUE(statusSwitch->isChecked());
    // DeviceStatusWin() does not give a widget pointer. The cast reaches the concrete form here,
    // and the next test gets the widget through WindowObject().
    auto* status = dynamic_cast<TVtlGenDeviceStatusANDErrorForm*>(device->DeviceStatusWin());
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(status->windowTitle(), QStringLiteral("Device Status... ( Node [02] - [97.0C.020003] )"));
    // These two calls arrange the fields for the picture; no expectation depends on them.
    status->CollapseStatusFields();
    status->ExpandErrorFields();
    SaveWindowShot(status, QStringLiteral("TVtlGenDeviceStatusANDErrorForm"));

    // The second click takes the window away within the click itself: the device's pointer is
    // compared with null without a wait. The local status pointer must not be used after this.
    statusSwitch->click();
    EXPECT_FALSE(statusSwitch->isChecked());
    EXPECT_EQ(device->DeviceStatusWin(), nullptr);
    // Hiding the window ends its polling, and the wait lets a running exchange finish before the
    // fixture is torn down.
    Net->HideDeviceMeroAblak(0);
    ASSERT_TRUE(WaitIdle());
}

// The opposite direction to the switch: here the window is closed first, and the device object has
// to pass that on to the measurement window's check box.
TEST_F(MeasWindowNetworkTest, ClosingTheStatusWindowClearsTheSwitch)
{
    AddSimDevice(151, 5, 4);
    TDev_HartGeneric* device = Detect(4, 4);
    ASSERT_NE(device, nullptr);
    Net->ShowDeviceMeroAblak(0, QRect());
    QWidget* meas = MeasWindow(device);
    auto* statusSwitch = meas->findChild<QCheckBox*>(QStringLiteral("DeviceStatusWinCheckBox"));
    statusSwitch->click();
    auto* status = qobject_cast<QWidget*>(device->DeviceStatusWin()->WindowObject());
    ASSERT_NE(status, nullptr);
    status->close();
    // The device may let go of its window after close() has returned, so the null pointer is
    // awaited, and the switch is compared after that.
    ASSERT_TRUE(WaitUntil([&] { return device->DeviceStatusWin() == nullptr; }, 2000));
    EXPECT_FALSE(statusSwitch->isChecked());
}

TEST_F(MeasWindowNetworkTest, GenericHart5DeviceHasNoStatusWindowSoTheSwitchStaysOff)
{
    // Same HART revision as the 151 devices above, but identity 38 leads to a device object that
    // is not a TDev_HartVtlGeneric and to a different measurement form.
    AddSimDevice(38, 5, 5);
    TDev_HartGeneric* device = Detect(5, 5);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(dynamic_cast<TDev_HartVtlGeneric*>(device), nullptr);
    Net->ShowDeviceMeroAblak(0, QRect());
    QWidget* meas = MeasWindow(device);
    ASSERT_NE(meas, nullptr);
    EXPECT_EQ(meas->objectName(), QStringLiteral("THARTGenericMeasWForm"));
    ASSERT_TRUE(Net->DevicesPollingOn_ATMeasWindowMode());
    ASSERT_TRUE(
        WaitUntil([&] { return ChildText(meas, "PrimaryValueStaticText") == QStringLiteral("1.500 m"); }, 5000));
    // The two numbers belong together on a 4 to 20 mA loop: (12 - 4) / 16 is 50 %.
    ASSERT_TRUE(
        WaitUntil([&] { return ChildText(meas, "CurrentStaticText") == QStringLiteral("12.00 mA, 50.00 %"); }, 5000));
    ASSERT_TRUE(
        WaitUntil([&] { return ChildText(meas, "SecondaryValueStaticText") == QStringLiteral("2.500 m"); }, 5000));
    SaveWindowShot(meas, QStringLiteral("THARTGenericMeasWForm"));

    auto* statusSwitch = meas->findChild<QCheckBox*>(QStringLiteral("DeviceStatusWinCheckBox"));
    // With no status window to open, the check mark set by the click has to be gone again by the
    // time click() returns.
    statusSwitch->click();
    EXPECT_FALSE(statusSwitch->isChecked());
    EXPECT_EQ(device->DeviceStatusWin(), nullptr);
    Net->HideDeviceMeroAblak(0);
    ASSERT_TRUE(WaitIdle());
}

TEST_F(MeasWindowNetworkTest, Hart7GenericStatusWindowShowsTheAdditionalStatusBytes)
{
    hartsim::SimDevice& sim = AddSimDevice(38, 7, 21);
    // Filled in before detection, so whichever read comes first already finds these 14 bytes.
    sim.AdditionalStatus = QByteArray(14, '\0');
    // 0x08 is 1 << 3. Byte 6 therefore has to show the text "08" and a check at item 3, the one
    // labelled "Failure".
    sim.AdditionalStatus[6] = 0x08;
    TDev_HartGeneric* device = Detect(21, 21);
    ASSERT_NE(device, nullptr);
    device->ShowDevStatusWin(false);
    auto* status = dynamic_cast<TH7GenAStatusForm*>(device->DeviceStatusWin());
    ASSERT_NE(status, nullptr);
    // Refresh is disabled while the network works, so the line has to be idle before the button
    // can be expected to take a click.
    ASSERT_TRUE(WaitIdle());
    auto* refresh = status->findChild<QPushButton*>(QStringLiteral("RefreshGomb"));
    ASSERT_TRUE(refresh->isEnabled());
    refresh->click();
    // The click merely starts the read. The frame's fields are valid for comparison once the line
    // is idle again.
    ASSERT_TRUE(WaitIdle());
    TH7DevAStatusErrorFrame* frame = status->Frame();
    EXPECT_EQ(frame->ValueText(6)->text(), QStringLiteral("08"));
    EXPECT_TRUE(frame->CheckList(6)->IsBitChecked(3));
    EXPECT_EQ(frame->CheckList(6)->item(3)->text(), QStringLiteral("Failure"));
    status->resize(status->width(), 640);
    SaveWindowShot(status, QStringLiteral("TH7GenAStatusForm"));
}
