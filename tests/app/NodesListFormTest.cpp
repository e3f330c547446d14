/*
 * Exercises the network list form on its own, without a main window. Networks and devices go in
 * through the form's calls, while ticks and deletions come back through its callbacks, which the
 * fixture records in order. The form shows the same networks twice, as a tree under one root and
 * as a flat list, so the tests change one side and read the other or the data behind both.
 * Networks are addressed by id in the form's calls but by row in the two views.
 */
#include "app/TNodeokListForm.h"

#include <QAction>
#include <QMenu>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class NodesListFormTest : public ::testing::Test {
protected:
    NodesListFormTest()
    {
        // The callbacks are set in the constructor's body, when the lists they write to already
        // exist. A tick is stored with its id and new state, a deletion with its id.
        Form.OnChangeNodeCheckedState = [this](TObject*, int id, bool state) { NodeTicks << qMakePair(id, state); };
        Form.OnNodeItemDeletedComplete = [this](TObject*, int id) { Deleted << id; };
    }
    QTreeWidgetItem* Root() const { return Form.TreeView()->topLevelItem(0); }
    // Takes a row, not an id. The two agree after AddThreeNetworksWithDevices, but once networks 0
    // and 1 are deleted, network 2 is found at row 0.
    QTreeWidgetItem* NetworkItem(int row) const { return Root()->child(row); }
    void AddThreeNetworksWithDevices()
    {
        // The port number is the id plus 3, so ids 0 to 2 get COM3 to COM5 with devices LT100 to
        // LT102. A mix-up of id and port thus shows in the captions. Everything starts unticked.
        for (int id = 0; id < 3; ++id) {
            Form.AddNode(id, QStringLiteral("COM%1").arg(id + 3), false, 1, QString());
            Form.AddDeviceByNode(id, 0, QStringLiteral("LT10%1").arg(id), false, QString(), 0);
        }
    }

    TNodeokListForm Form { nullptr, true };
    QList<QPair<int, bool>> NodeTicks;
    QList<int> Deleted;
};

TEST_F(NodesListFormTest, CaptionsOfNetworksAndDevices)
{
    EXPECT_EQ(Root()->text(0), QStringLiteral("HOST PC"));
    EXPECT_EQ(Form.windowTitle(), QStringLiteral("Network list"));
    // Id 3 is the first network added and so stands at row 0; the caption shows the id in two
    // digits, not the row.
    Form.AddNode(3, QStringLiteral("COM4"), false, 0, QStringLiteral("idle"));
    EXPECT_EQ(NetworkItem(0)->text(0), QStringLiteral("Network 03 [COM4]"));
    // The pointer is kept and read again after the port change below, so the form has to update
    // this item in place and not replace it.
    QTreeWidgetItem* row = Form.ListView()->topLevelItem(0);
    EXPECT_EQ(row->text(0), QStringLiteral("Network 03"));
    EXPECT_EQ(row->text(1), QStringLiteral("COM4"));
    EXPECT_EQ(row->text(3), QStringLiteral("idle"));

    NetworkItem(0)->setExpanded(true);
    Form.AddDeviceByNode(3, 0, QStringLiteral("LT101"), false, QString(), 0);
    EXPECT_EQ(NetworkItem(0)->child(0)->text(0), QStringLiteral("1 [LT101]"));
    EXPECT_FALSE(NetworkItem(0)->isExpanded()) << "adding a device collapses its network";
    // Device 0 is shown as number 1, and ticking it changes its check mark but not its caption.
    Form.UpdateDeviceCheckedState(3, 0, true);
    EXPECT_EQ(NetworkItem(0)->child(0)->text(0), QStringLiteral("1 [LT101]"));
    EXPECT_EQ(NetworkItem(0)->child(0)->checkState(0), Qt::Checked);

    Form.UpdateNodePortNevID(3, QStringLiteral("/dev/pts/2"));
    EXPECT_EQ(NetworkItem(0)->text(0), QStringLiteral("Network 03 [/dev/pts/2]"));
    EXPECT_EQ(row->text(1), QStringLiteral("/dev/pts/2"));
}

TEST_F(NodesListFormTest, TheRootTicksEveryNetworkAndFollowsThem)
{
    AddThreeNetworksWithDevices();
    // Setting the state from code raises the same change signal as a click, so the root's tick
    // passes down and is reported once for each of the three networks.
    Root()->setCheckState(0, Qt::Checked);
    EXPECT_EQ(NodeTicks.size(), 3);
    for (int id = 0; id < 3; ++id) {
        EXPECT_TRUE(Form.FindNode(id)->Enabled_stat);
        EXPECT_EQ(NetworkItem(id)->checkState(0), Qt::Checked);
    }
    NetworkItem(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(Root()->checkState(0), Qt::Checked) << "mixed ticks leave the root";
    NetworkItem(1)->setCheckState(0, Qt::Unchecked);
    NetworkItem(2)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(Root()->checkState(0), Qt::Unchecked) << "the last unticked network unticks the root";
    // When the root follows its networks it does not pass the change back down: the last report is
    // still that of network 2.
    EXPECT_EQ(NodeTicks.last(), qMakePair(2, false));
}

TEST_F(NodesListFormTest, DeleteSelectedLeavesTheUntickedNetworkWithItsDevices)
{
    AddThreeNetworksWithDevices();
    NetworkItem(0)->setCheckState(0, Qt::Checked);
    NetworkItem(1)->setCheckState(0, Qt::Checked);
    // The deletion goes by the ticks and not by the current item, and reports the ids in their
    // order.
    Form.DelSelectedNetworkClick();
    EXPECT_EQ(Deleted, (QList<int> { 0, 1 }));
    EXPECT_EQ(Form.GetNodesNum(), 1);
    EXPECT_EQ(Form.FindNode(0), nullptr);
    ASSERT_NE(Form.FindNode(2), nullptr);
    ASSERT_NE(Form.FindDevice(2, 0), nullptr);
    EXPECT_EQ(Form.FindDevice(0, 0), nullptr);
    ASSERT_EQ(Root()->childCount(), 1);
    // The remaining network keeps its id, name and port although it has moved up to row 0.
    EXPECT_EQ(NetworkItem(0)->text(0), QStringLiteral("Network 02 [COM5]"));
    EXPECT_EQ(NetworkItem(0)->childCount(), 1);
    ASSERT_EQ(Form.ListView()->topLevelItemCount(), 1);
    EXPECT_EQ(Form.ListView()->topLevelItem(0)->text(0), QStringLiteral("Network 02"));
}

TEST_F(NodesListFormTest, DeletingAsksAndTheMainWindowsDeleteIsSilent)
{
    AddThreeNetworksWithDevices();
    // The handler answers through the bool reference, and setting it to false keeps the network.
    Form.OnNodeItemDelete = [](TObject*, int, bool& enabled) { enabled = false; };
    Form.TreeView()->setCurrentItem(NetworkItem(1));
    Form.DelNetworkClick();
    EXPECT_EQ(Form.GetNodesNum(), 3) << "answered no";
    // Without a handler nobody is asked, and the same click now deletes the network.
    Form.OnNodeItemDelete = nullptr;
    Form.DelNetworkClick();
    EXPECT_EQ(Deleted, QList<int> { 1 });
    // With network 1 gone, row 1 of the list holds network 2.
    EXPECT_EQ(Form.ListView()->topLevelItem(1)->text(0), QStringLiteral("Network 02"));

    EXPECT_TRUE(Form.DelNodeID(2));
    EXPECT_FALSE(Form.DelNodeID(2)) << "gone already";
    EXPECT_EQ(Deleted, QList<int> { 1 }) << "the main window's own delete raises nothing";
    // The network had one device, so its count has to fall to 0 together with the removed item.
    EXPECT_TRUE(Form.DelDeviceByNode(0, 0));
    EXPECT_EQ(Form.FindNode(0)->DeviceNum, 0);
}

TEST_F(NodesListFormTest, PopupEntriesFollowTheNetworks)
{
    const auto entry
        = [&](const char* name) { return Form.PopupMenu()->findChild<QAction*>(QString::fromLatin1(name)); };
    // The entries are brought up to date by this call, so it is repeated after a change of
    // networks, ticks or selection.
    Form.UpdatePopupMenuStates();
    for (const char* name : { "DelNetwork1", "DelAllNetwork1", "DelSelectedNetwork1", "ShowAllNetwork1", "HideAll1" })
        EXPECT_FALSE(entry(name)->isEnabled()) << name;
    AddThreeNetworksWithDevices();
    // The current item is now a device one level below its network, which must not count as a
    // selected network.
    Form.TreeView()->setCurrentItem(NetworkItem(0)->child(0));
    Form.UpdatePopupMenuStates();
    EXPECT_FALSE(entry("DelNetwork1")->isEnabled()) << "a device is selected";
    EXPECT_TRUE(entry("DelAllNetwork1")->isEnabled());
    EXPECT_FALSE(entry("DelSelectedNetwork1")->isEnabled()) << "nothing ticked";
    EXPECT_FALSE(entry("ShowAllNetwork1")->isVisible());
    NetworkItem(2)->setCheckState(0, Qt::Checked);
    Form.TreeView()->setCurrentItem(NetworkItem(2));
    Form.UpdatePopupMenuStates();
    EXPECT_TRUE(entry("DelNetwork1")->isEnabled());
    EXPECT_TRUE(entry("DelSelectedNetwork1")->isEnabled());
}

// Ticks are set in the data before the form is shown, and have to survive as the views are built
// again.
TEST_F(NodesListFormTest, ARebuildKeepsTicksAndDevices)
{
    AddThreeNetworksWithDevices();
    Form.UpdateNodeEnabledStateID(1, true);
    Form.UpdateDeviceCheckedState(2, 0, true);
    Form.show();
    EXPECT_EQ(Root()->childCount(), 3);
    EXPECT_EQ(NetworkItem(1)->checkState(0), Qt::Checked);
    EXPECT_EQ(NetworkItem(2)->child(0)->checkState(0), Qt::Checked);
    Form.TreeViewOnOff1Click();
    EXPECT_TRUE(Form.ListView()->isVisible());
    EXPECT_EQ(Form.ListView()->topLevelItem(1)->checkState(0), Qt::Checked);
    // A tick in the flat list has to reach the same network record that the tree uses.
    Form.ListView()->topLevelItem(0)->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(Form.FindNode(0)->Enabled_stat);
}

} // namespace

// A network's name is shown whole: the list's name column and the tree grow to the longest name.
TEST_F(NodesListFormTest, TheNameColumnFitsTheLongestNetworkName)
{
    // The tree's caption includes the port in brackets, so the longer second port makes the wider
    // caption and the width has to follow it, not the first one added.
    Form.AddNode(0, QStringLiteral("/dev/ttyUSB0"), false, 1, QString());
    Form.AddNode(1, QStringLiteral("/dev/ttyUSB12"), false, 1, QString());
    QTreeWidget* list = Form.ListView();
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const QString name = list->topLevelItem(row)->text(0);
        EXPECT_GE(list->columnWidth(0), list->fontMetrics().horizontalAdvance(name)) << name.toStdString();
        EXPECT_EQ(list->topLevelItem(row)->toolTip(0), name);
    }
    QTreeWidget* tree = Form.TreeView();
    for (int row = 0; row < Root()->childCount(); ++row) {
        const QString name = NetworkItem(row)->text(0);
        EXPECT_GE(tree->minimumWidth(), tree->fontMetrics().horizontalAdvance(name)) << name.toStdString();
    }
}
