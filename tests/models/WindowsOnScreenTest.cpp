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

// A model whose measurement window shows a relay box once the device reports its relay, with the error word
// the device reports and the status text the window then shows.
struct TMeasWindowRow {
    const char* Profile;
    uint16_t ErrorWord;
    const char* StatusLabel;
    const char* Status;
};

void PrintTo(const TMeasWindowRow& Row, std::ostream* Out)
{
    *Out << Row.Profile << " " << Row.Status;
}

class MeasWindowOnScreenTest : public ProfileDeviceFixture, public ::testing::WithParamInterface<TMeasWindowRow> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SetUpProfileDevice(
            GetParam().Profile, [](hartsim::SimDevice& Sim) { Sim.Maker.ErrorWord = GetParam().ErrorWord; }));
    }
};

TEST_P(MeasWindowOnScreenTest, AMeasurementWindowThatPollingWidensStaysOnTheScreen)
{
    const TMeasWindowRow& row = GetParam();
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
    auto* status = meas->findChild<QLabel*>(QLatin1String(row.StatusLabel));
    ASSERT_NE(status, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return status->text() == QLatin1String(row.Status); }, 10000))
        << status->text().toStdString();
    // Laid out with every text the reply gave.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QRect after = meas->frameGeometry();
    EXPECT_GT(after.width(), before.width()) << "the filled window is wider";
    EXPECT_TRUE(area.contains(after)) << Rect(after) << " in " << Rect(area);
    EXPECT_EQ(after.top(), before.top());
    // The status reads whole, and again in its tooltip.
    EXPECT_GE(status->width(), status->fontMetrics().horizontalAdvance(status->text()));
    EXPECT_EQ(status->toolTip(), status->text());
    ExpectChildrenInsideParents(*meas, QString::fromLatin1(row.Profile));
    SaveWindowShot(meas, QStringLiteral("MeasWindowOnScreen_%1_%2").arg(QLatin1String(row.Profile)).arg(row.ErrorWord));
    Net->HideDeviceMeroAblak(0);
    ASSERT_TRUE(WaitIdle());
}

INSTANTIATE_TEST_SUITE_P(Models, MeasWindowOnScreenTest,
    ::testing::Values(TMeasWindowRow { "dr600", 0, "StatusStaticText", "Ok" },
        // The longest status a Dx600 shows beside its relay box: error bit 2.
        TMeasWindowRow {
            "dr600", 0x0004, "StatusStaticText", "Err16 -> EEProm checksum error, Logical error in any block" },
        TMeasWindowRow { "dj600", 0, "StatusStaticText", "Ok" },
        TMeasWindowRow { "fl900", 0, "StatusStaticText", "Ok" },
        TMeasWindowRow { "k700", 0, "ERStatusStaticText", "Ok" }));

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
