// The model packages' windows stay on the screen: a measurement window put against the screen's right edge
// grows once polling fills it (its relay box shows) and moves back inside, and the K700's echo diagram,
// opened from the network as large as the screen allows, keeps its frame inside the screen too. The suite
// runs on the test platform's own screen and again on a 1024 x 768 one.

#include "ProfileDeviceFixture.h"
#include "support/WindowShots.h"

#include "devicewindows/DeviceWindowInterfaces.h"

#include <QLabel>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

std::string Rect(const QRect& R)
{
    return QStringLiteral("%1,%2 %3x%4").arg(R.x()).arg(R.y()).arg(R.width()).arg(R.height()).toStdString();
}

} // namespace

class MeasWindowOnScreenTest : public ProfileDeviceFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(SetUpProfileDevice(GetParam())); }
};

TEST_P(MeasWindowOnScreenTest, AMeasurementWindowThatPollingWidensStaysOnTheScreen)
{
    Net->ShowDeviceMeroAblak(0, QRect(0, 0, 240, 260));
    auto* meas = qobject_cast<QWidget*>(Device->DeviceMeasWin());
    ASSERT_NE(meas, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return meas->isVisible(); }));
    // The user puts it against the screen's right edge.
    const QRect area = meas->screen()->availableGeometry();
    meas->move(area.right() + 1 - meas->frameGeometry().width(), area.top() + 40);
    const QRect before = meas->frameGeometry();
    ASSERT_TRUE(area.contains(before)) << Rect(before) << " in " << Rect(area);

    ASSERT_TRUE(Net->DevicesPollingOn_ATMeasWindowMode());
    ASSERT_TRUE(WaitUntil([&] { return meas->frameGeometry().width() > before.width(); }, 10000))
        << "the filled window is wider: " << Rect(meas->frameGeometry());
    const QRect after = meas->frameGeometry();
    EXPECT_TRUE(area.contains(after)) << Rect(after) << " in " << Rect(area);
    EXPECT_EQ(after.top(), before.top());
    ExpectChildrenInsideParents(*meas, QString::fromLatin1(GetParam()));
    SaveWindowShot(meas, QStringLiteral("MeasWindowOnScreen_%1").arg(QLatin1String(GetParam())));
    Net->HideDeviceMeroAblak(0);
    ASSERT_TRUE(WaitIdle());
}

// The models whose measurement windows show a relay box once the device reports its relay.
INSTANTIATE_TEST_SUITE_P(Models, MeasWindowOnScreenTest, ::testing::Values("dr600", "dj600", "fl900", "k700"));

class K700EchoWindowOnScreenTest : public ProfileDeviceFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(SetUpProfileDevice("k700")); }
};

TEST_F(K700EchoWindowOnScreenTest, TheEchoDiagramOpenedFromTheNetworkKeepsItsFrameInsideTheScreen)
{
    Net->ShowDeviceEchoMapAblak(0);
    auto* device = dynamic_cast<TDev_HartGeneric*>(Device);
    ASSERT_NE(device, nullptr);
    ASSERT_NE(device->GetDeviceEchoMapWin(), nullptr);
    auto* window = qobject_cast<QWidget*>(device->GetDeviceEchoMapWin()->WindowObject());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return window->isVisible(); }));
    ASSERT_TRUE(WaitIdle());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QRect area = window->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(window->frameGeometry())) << Rect(window->frameGeometry()) << " in " << Rect(area);
    // As large as the screen allows: the window fills the width it was made for, or the screen's.
    EXPECT_EQ(window->frameGeometry().width(),
        std::min(area.width(), 1180 + window->frameGeometry().width() - window->width()));
    QCoreApplication::processEvents();
    SaveWindowShot(window, QStringLiteral("K700EchoDiagramFromTheNetwork"));
    window->close();
}
