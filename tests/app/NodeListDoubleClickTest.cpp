// A double-click on a device row opens the device's window as the pop-up menu's "Device Settings" does,
// inside the same guard: a window that cannot be made is a message, and the node window goes on.

#include "AppTestSupport.h"
#include "SimLineClock.h"
#include "SimServer.h"

#include "app/ProgramNetwork.h"
#include "app/TNodeListForm.h"
#include "devicewindows/TDev_HartGeneric.h"
#include "devicewindows/TDeviceWindowsNetwork.h"
#include "hart/TBaseHARTNetwork.h"
#include "platform/TObject.h"
#include "transport/TComEngine.h"

#include <QPointer>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

const char* const UnmadeWindow = "The device window could not be made.";

// A device object whose programming window cannot be made, as when a window's set-up fails.
class TUnmadeWindowDevice : public TDev_HartGeneric {
public:
    using TDev_HartGeneric::TDev_HartGeneric;

protected:
    IDeviceProgWindow* CreateProgWindow() override { throw Exception(QString::fromLatin1(UnmadeWindow)); }
};

class TUnmadeWindowNetwork : public TDeviceWindowsNetwork {
public:
    using TDeviceWindowsNetwork::TDeviceWindowsNetwork;

protected:
    THARTDeviceObject* CreateDeviceObject(const TDevice&, int Handle) override
    {
        return NewObject<TUnmadeWindowDevice>(this, Handle, MyID());
    }
};

class NodeListDoubleClickTest : public AppMainWindowTest {
protected:
    void SetUp() override
    {
        SetProgramNetworkMaker([](TComponent* Owner, int NodeID) { return new TUnmadeWindowNetwork(Owner, NodeID); });
        ASSERT_NO_FATAL_FAILURE(AppMainWindowTest::SetUp());
        ASSERT_TRUE(Sim.Open());
        Sim.AddDevice();
    }
    void TearDown() override
    {
        LineClock.reset();
        AppMainWindowTest::TearDown();
        SetProgramNetworkMaker({});
    }

    hartsim::SimServer Sim;
    std::unique_ptr<SimLineClock> LineClock;
};

} // namespace

TEST_F(NodeListDoubleClickTest, AWindowThatCannotBeMadeIsAMessageAndTheNodeWindowGoesOn)
{
    ASSERT_TRUE(AddNetworkOn(Sim.SlavePath()));
    const QPointer<TNodeListForm> node = NodeForm(0);
    TComEngine* engine = node->GetHartNetwork()->GetComEngine();
    engine->SetWaitTimeout(120);
    engine->SetGapTime(30);
    LineClock = std::make_unique<SimLineClock>(Sim, *engine);
    node->Action(QStringLiteral("Action_DeviceDetecting"))->trigger();
    ASSERT_TRUE(AppNodeSettled(node, 15000));
    ASSERT_EQ(node->Rows().Count(), 1);

    QTreeWidget* list = node->DeviceListView();
    const QRect row = list->visualItemRect(list->topLevelItem(0));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 4, row.center().y()));
    EXPECT_TRUE(Dialogs.Shown.contains(QString::fromLatin1(UnmadeWindow))) << Dialogs.Shown.join(u'|').toStdString();
    ASSERT_TRUE(node);
    EXPECT_TRUE(node->isEnabled());
    // The same row still takes the menu's way in, with the same message.
    Dialogs.Shown.clear();
    node->SelectRow(0);
    node->Action(QStringLiteral("Action_DeviceSettings"))->trigger();
    EXPECT_TRUE(Dialogs.Shown.contains(QString::fromLatin1(UnmadeWindow)));
}
