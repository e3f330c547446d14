// Windows of the device layer stay on the screen when what they show makes them grow: the parameter-set
// editor, put against the screen's right edge, whose port panel names a lost port with the system's reason.
// The suite runs on the test platform's own screen and again on a 1024 x 768 one.

#include "SimWindowFixture.h"
#include "support/WindowShots.h"

#include "controls/TPanelLabel.h"
#include "devicewindows/TDev_HartVtlGeneric.h"
#include "devicewindows/TDeviceParameterEditorForm.h"
#include "hart/THART_VtlGeneric.h"

#include <QHelpEvent>
#include <QScreen>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

std::string Rect(const QRect& R)
{
    return QStringLiteral("%1,%2 %3x%4").arg(R.x()).arg(R.y()).arg(R.width()).arg(R.height()).toStdString();
}

} // namespace

class WindowsOnScreenTest : public SimWindowFixture { };

TEST_F(WindowsOnScreenTest, TheParameterEditorStaysOnTheScreenWhenItsPortPanelNamesALostPort)
{
    AddSimDevice(151, 5, 3);
    auto* device = dynamic_cast<TDev_HartVtlGeneric*>(Detect(3, 3));
    ASSERT_NE(device, nullptr);
    // The main window, as large as the screen; the editor opens on it and the user puts it against the
    // screen's right edge.
    QWidget main;
    const QRect area = main.screen()->availableGeometry();
    main.setGeometry(area);
    main.show();
    TDeviceParameterEditorForm editor(Net.get(), device, &main);
    editor.show();
    ASSERT_TRUE(WaitUntil([&] { return editor.isVisible(); }));
    editor.move(area.right() + 1 - editor.frameGeometry().width(), editor.frameGeometry().top());
    const QRect before = editor.frameGeometry();
    EXPECT_TRUE(area.contains(before)) << Rect(before) << " in " << Rect(area);
    auto* panel = editor.findChild<TPanelLabel*>(QStringLiteral("StatusPanel1"));
    ASSERT_NE(panel, nullptr);

    // The modem goes; the next request finds the port gone and the panel says why.
    Server.Close();
    device->VtlEngine()->PrepareMeasBatch();
    Net->StartSingleBatchCommandList(0, TSystemStatus::sys_stat_BatchReading);
    ASSERT_TRUE(WaitUntil([&] { return !Engine.GetPortErrorText().isEmpty(); }, 10000));
    const QString lost = Engine.GetPort() + QStringLiteral(": ") + Engine.GetPortErrorText();
    ASSERT_TRUE(WaitUntil([&] { return editor.StatusPanelText(1) == lost; }, 10000))
        << editor.StatusPanelText(1).toStdString();
    ASSERT_TRUE(WaitUntil([&] { return Net->GetSystemStatus() == TSystemStatus::sys_stat_IDLE; }, 10000));
    // Painted after the panel's short delay, laid out.
    ASSERT_TRUE(WaitUntil([&] { return panel->ShownText() == lost; }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    const QRect after = editor.frameGeometry();
    EXPECT_GT(after.width(), before.width()) << "the panel widens the window for the longer text";
    EXPECT_TRUE(area.contains(after)) << Rect(after) << " in " << Rect(area);
    // The text is whole, or, with no more room on the screen, cut with the whole text in its tooltip.
    if (panel->IsElided()) {
        EXPECT_EQ(after.width(), area.width());
        QHelpEvent hover(QEvent::ToolTip, QPoint(4, 4), panel->mapToGlobal(QPoint(4, 4)));
        QCoreApplication::sendEvent(panel, &hover);
        EXPECT_EQ(QToolTip::text().toStdString(), lost.toStdString());
    }
    EXPECT_TRUE(after.contains(editor.mapToGlobal(QPoint(0, 0)) + panel->geometry().topRight())) << Rect(after);
    SaveWindowShot(editor, QStringLiteral("TDeviceParameterEditorForm_PortLost"));
}
