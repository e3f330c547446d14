// The FL900's programming window on hartsim's FL900 over a pseudo-terminal, run modally as the node window
// runs it: the pages filled from the device at showing, the versions, the current generator mode and the
// unit propagation marking the parameters they change, and Send writing them.

#include "ModelWindowFixture.h"
#include "SimModelFL900.h"
#include "support/WindowShots.h"

#include "devicewindows/TDeviceInfoBox.h"
#include "devicewindows/TVMTOnOffList_Frame.h"
#include "hart/THART_VtlGeneric.h"
#include "models/fl900/TDev_HartVtlFL900.h"
#include "models/fl900/THARTVtlFL900PrgWForm.h"
#include "models/fl900/TOutputsFrame_FLx00.h"
#include "models/network/THARTNetwork.h"
#include "params/TParameterHolder.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "params/TVMTHolder.h"
#include "platform/UserDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// The fixture opens the edition's device but hands the window over by its base type, so the tests
// work with what both editions share. RunWindow runs the test's lambda while the window is open. A
// failed ASSERT inside the lambda leaves that lambda only.
class FL900PrgWindowTest : public ModelWindowFixture<TDev_HartVtlPelkorFL900, THARTVtlFL900PrgWForm> {
protected:
    void SetUp() override
    {
        // Set before SetUpModel, which builds the device and its line from the fixture's settings.
        NodeID = 3;
        SetUpModel(1, [](hartsim::SimDevice& Profile) { hartsim::ConfigureFL900Device(Profile); });
    }
    template <class T> static T* Child(QWidget& Window, const char* Name)
    {
        auto* child = Window.findChild<T*>(QString::fromLatin1(Name));
        EXPECT_NE(child, nullptr) << Name;
        return child;
    }
    static void Pick(QComboBox* Combo, int Index)
    {
        Combo->setCurrentIndex(Index);
        emit Combo->activated(Index);
    }
    // Selects the tree node of that caption, as a user does.
    static void ShowPage(QWidget& Window, const QString& Caption)
    {
        auto* tree = Child<QTreeWidget>(Window, "DevicePrgTreeView");
        // Pages may lie below other nodes, so the search is recursive. It must find exactly one
        // node, otherwise the caption would not say which page is meant. The assert needs a void
        // function and on failure returns from ShowPage alone.
        const QList<QTreeWidgetItem*> found = tree->findItems(Caption, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << Caption.toStdString();
        tree->setCurrentItem(found.first());
    }

    // The model's pages are in the Basic tree.
    static void ShowBasicTree(THARTVtlFL900PrgWForm& Window)
    {
        // The button toggles between the two trees, so it is clicked only if the Advanced tree is
        // showing; a click in the Basic tree would lead away from it.
        if (!Window.GetBasicAdvancedMode())
            Child<QToolButton>(Window, "ProfileModeSwitchButton")->click();
        ASSERT_TRUE(Window.GetBasicAdvancedMode());
    }
};

} // namespace

TEST_F(FL900PrgWindowTest, TheEditionWindowShowsTheDevicesSettingsAndVersions)
{
    RunWindow([&](THARTVtlFL900PrgWForm& window) {
        // The window arrives as its base class; the cast proves that the device object opened the
        // edition's own.
        EXPECT_NE(dynamic_cast<THARTVtlFL900PelkorPrgWForm*>(&window), nullptr);
        EXPECT_EQ(window.windowTitle(), "Pelkor - PQZ");
        EXPECT_EQ(window.DeviceInfoBox()->GetDeviceName(), "PQZ");
        EXPECT_EQ(window.DeviceInfoBox()->GetDeviceFactoryName(), "Pelkor");
        // The same texts that FL900LineTest builds from P96 to P98, here after they have passed
        // through the window.
        EXPECT_EQ(window.DeviceInfoBox()->GetDeviceSW_Version(), "3:1.85 (0.7)");
        EXPECT_EQ(window.DeviceInfoBox()->GetDeviceHW_Version(), "0010");
        EXPECT_DOUBLE_EQ(Child<QDoubleSpinBox>(window, "OutputValueFor20mA_SpinEdit")->value(), 10.0);
        EXPECT_EQ(Child<QComboBox>(window, "ErrorIndication_Combobox")->currentIndex(), 1);
        EXPECT_EQ(Child<QComboBox>(window, "CurrentGeneratorMode_Combobox")->currentIndex(), 0);
        EXPECT_FALSE(Child<QDoubleSpinBox>(window, "FixOutputCurrent_SpinEdit")->isEnabled());
        EXPECT_EQ(Child<QComboBox>(window, "MeasurementMode_ComboBox")->currentText(), "Level");
        EXPECT_EQ(Child<QLabel>(window, "Unit20mALabel")->text(), "m");
        // Filling the pages marks nothing for sending.
        EXPECT_FALSE(Child<QPushButton>(window, "MentesGomb")->isEnabled());
        // The captions below are looked up in the Basic tree. Each must exist exactly once, so
        // this loop also checks the tree's contents and not just the pictures.
        ShowBasicTree(window);
        for (const char* page : { "Device (PQZ)", "Application", "Measurement configuration", "Outputs",
                 "Measurement optimalization", "Tank parameters", "Linearization curve" }) {
            ShowPage(window, QString::fromLatin1(page));
            SaveWindowShot(&window, QStringLiteral("THARTVtlFL900PelkorPrgWForm_") + QLatin1String(page));
        }
    });
}

// The reply to P10 comes after its wait: the request goes again and is answered, and the late reply
// arrives while P11 is asked. It names P10 and is dropped: the outputs show the device's own values.
TEST_F(FL900PrgWindowTest, ALateReplyIsNotTakenForTheNextParameter)
{
    // The two values differ from each other and P11 also from the 10.0 of the profile. If the late
    // reply were taken for P11, the 20 mA edit would show 2.
    Sim->Maker.Params[10].Value = 2;
    Sim->Maker.Params[11].Value = 3;
    hartsim::SimFault late;
    late.FaultKind = hartsim::SimFault::Late;
    late.Command = 131;
    // Narrows the fault from command 131 in general to the request for parameter 10.
    late.Bytes = QByteArray(1, char(10));
    // Must be in place before the window opens, as the pages are read from the device at showing.
    Sim->AddFault(late);
    RunWindow([&](THARTVtlFL900PrgWForm& window) {
        EXPECT_DOUBLE_EQ(Child<QDoubleSpinBox>(window, "OutputValueFor4mA_SpinEdit")->value(), 2.0);
        EXPECT_DOUBLE_EQ(Child<QDoubleSpinBox>(window, "OutputValueFor20mA_SpinEdit")->value(), 3.0);
        // One drop proves that the late reply did arrive and was discarded, so the right values
        // above are not due to a fault that never happened.
        EXPECT_EQ(Net->GetDroppedReplyCount(), 1u);
        EXPECT_FALSE(Child<QPushButton>(window, "MentesGomb")->isEnabled()) << "nothing marked for sending";
    });
}

TEST_F(FL900PrgWindowTest, ManualGeneratorDisablesTheRangeAndSendWritesP12)
{
    RunWindow([&](THARTVtlFL900PrgWForm& window) {
        Pick(Child<QComboBox>(window, "CurrentGeneratorMode_Combobox"), 1);
        EXPECT_FALSE(Child<QDoubleSpinBox>(window, "OutputValueFor4mA_SpinEdit")->isEnabled());
        EXPECT_FALSE(Child<QDoubleSpinBox>(window, "OutputValueFor20mA_SpinEdit")->isEnabled());
        EXPECT_TRUE(Child<QDoubleSpinBox>(window, "FixOutputCurrent_SpinEdit")->isEnabled());
        // Digit two of P12 becomes 1, while digit one keeps the 1 of the error indication: the two
        // combos share the parameter, and changing one must leave the other's digit alone.
        EXPECT_EQ(Items()->GetPValueATDigitInteger(12, 2), 1);
        EXPECT_EQ(Items()->GetPValueATDigitInteger(12, 1), 1);
        EXPECT_TRUE(Items()->GetItemByPID(12)->GetChecked());
        auto* send = Child<QPushButton>(window, "MentesGomb");
        ASSERT_TRUE(send->isEnabled());
        // Forgets the traffic of the first reading, so that the count below covers the sending
        // alone.
        Server.ClearTranscript();
        send->click();
        // Sending goes over the line, so the simulator's values are compared once the exchange has
        // come to rest.
        ASSERT_TRUE(WaitIdle());
        // The whole parameter is written: 1 in the tens and 1 in the units make 11. A single
        // command 132 shows that no other parameter was sent.
        EXPECT_DOUBLE_EQ(Sim->Maker.Params[12].Value, 11.0);
        EXPECT_EQ(CommandCount(132), 1);
    });
}

// Switches to volume and back, because the unit must follow both ways: to the outputs' label, and
// to the output and input units of the engine's table.
TEST_F(FL900PrgWindowTest, VolumeModeGivesTheOutputsAndTheTableTheVolumeUnit)
{
    RunWindow([&](THARTVtlFL900PrgWForm& window) {
        Pick(Child<QComboBox>(window, "MeasurementMode_ComboBox"), 2);
        EXPECT_EQ(Child<QLabel>(window, "Unit4mALabel")->text(), "m3");
        EXPECT_EQ(Device()->VtlEngine()->VMTTable()->GetOutputDimStr(), "m3");
        // The choice also reaches the parameter list, where digit one of P1 holds the mode.
        EXPECT_EQ(Items()->GetPValueATDigitInteger(1, 1), 2);
        Pick(Child<QComboBox>(window, "MeasurementMode_ComboBox"), 1);
        EXPECT_EQ(Child<QLabel>(window, "Unit4mALabel")->text(), "m");
        EXPECT_EQ(Device()->VtlEngine()->VMTTable()->GetInputDimStr(), "m");
    });
}

TEST_F(FL900PrgWindowTest, OpensInTheAdvancedTreeAndTheTablePageHasItsButtons)
{
    // Set in the simulator before the window opens, so that the first reading already finds it.
    Sim->Maker.Params[47].Value = 1; // the table in use
    RunWindow([&](THARTVtlFL900PrgWForm& window) {
        EXPECT_FALSE(window.GetBasicAdvancedMode());
        ShowBasicTree(window);
        ShowPage(window, QStringLiteral("Linearization curve"));
        auto* table = Child<TVMTOnOffList_Frame>(window, "VMTOnOffFrm");
        // Child reports a missing frame but goes on, so this assert is what stops the test before
        // the pointer is used.
        ASSERT_NE(table, nullptr);
        // Get and Send stand beside the table, not only in its context menu.
        for (const char* name : { "GetGomb", "SendGomb" }) {
            auto* button = table->findChild<QPushButton*>(QString::fromLatin1(name));
            ASSERT_NE(button, nullptr) << name;
            // isVisible is true only if the parents are shown as well, so the page has to be
            // selected before this check.
            EXPECT_TRUE(button->isVisible()) << name;
        }
        EXPECT_TRUE(table->findChild<QPushButton*>(QStringLiteral("GetGomb"))->isEnabled());
    });
}
