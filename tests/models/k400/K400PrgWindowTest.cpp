// The K400's programming window against hartsim's K400 profile on a simulated line: filling the frames
// marks nothing, the generator mode and the echo-loss delay as the device has them, and the background
// image saved on a locked device after its password, and reported as failed when the device never
// confirms it.

#include "SimModelK400.h"
#include "SimWindowFixture.h"

#include "devicewindows/ParameterTreeRows.h"
#include "devicewindows/TDeviceInfoBox.h"
#include "devicewindows/TDeviceWindowsNetwork.h"
#include "devicewindows/TOpenDevicePasswordForm.h"
#include "hart/THART_VtlK400.h"
#include "models/k400/TDev_HartVtlK400.h"
#include "models/k400/THARTVtlK400PrgWForm.h"
#include "models/k400/TMeasureConfigFrame_K400.h"
#include "models/k400/rules/K400WindowRules.h"
#include "params/TParameterHolder.h"
#include "params/TParameterItems.h"
#include "platform/UserDialogs.h"
#include "support/Shots.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

class K400PrgWindowTest : public SimWindowFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SimWindowFixture::SetUp());
        UseDevicesOf<TDev_HartVtlPelkorK400>();
        Sim = &AddSimDevice(151, 5, 5);
        K400 = hartsim::ConfigureK400Device(*Sim);
    }
    TDev_HartGeneric* Device() const { return dynamic_cast<TDev_HartGeneric*>(Net->GetDevice_(0)); }
    TParameterItems* Items() const { return Device()->DeviceParameterHolder()->GetParameters(); }
    void RunWindow(const std::function<void(THARTVtlK400PrgWForm&)>& Steps)
    {
        ASSERT_NE(Detect(5, 5), nullptr);
        RunPrgWindow<THARTVtlK400PrgWForm>(Device(), Steps);
    }
    template <class W> static W* Child(QWidget& Window, const char* Name)
    {
        return Window.findChild<W*>(QLatin1String(Name));
    }
    // Reads the device's settings again, as the window's download button does.
    void ReadAgain(THARTVtlK400PrgWForm& Window)
    {
        Child<QPushButton>(Window, "DownloadDeviceSettingsFromDeviceGomb")->click();
        EXPECT_TRUE(WaitUntil([&] { return Net->GetSystemStatus() == TSystemStatus::sys_stat_IDLE; }, 30000));
        EXPECT_TRUE(WaitIdle());
    }

    hartsim::SimDevice* Sim = nullptr;
    std::shared_ptr<hartsim::SimK400> K400;
};

} // namespace

TEST_F(K400PrgWindowTest, FillingFollowsTheDeviceAndTheUsersGeneratorModeIsMarked)
{
    Sim->Maker.Params[12].Value = 10; // tens digit 1: manual generator mode
    Sim->Maker.Params[37].Value = 15;
    Sim->Maker.Params[97].Value = 125;
    RunWindow([&](THARTVtlK400PrgWForm& window) {
        EXPECT_EQ(window.windowTitle().toStdString(), "Pelkor - PHX");
        EXPECT_EQ(window.DeviceInfoBox()->GetDeviceSW_Version().toStdString(), "0:1.25");
        auto* fixed = Child<QDoubleSpinBox>(window, "FixOutputCurrentValue_SpinEdit");
        auto* at4 = Child<QDoubleSpinBox>(window, "OutputValueFor4mA_SpinEdit");
        auto* mode = Child<QComboBox>(window, "CurrenGeneratorMode_ComboBox");
        auto* send = Child<QPushButton>(window, "MentesGomb");
        ASSERT_TRUE(fixed && at4 && mode && send);
        EXPECT_EQ(mode->currentIndex(), 1);
        EXPECT_TRUE(fixed->isEnabled());
        EXPECT_FALSE(at4->isEnabled());
        EXPECT_FALSE(send->isEnabled());
        EXPECT_FALSE(window.IsDevSettingsChanged());

        auto* lossBox = Child<QCheckBox>(window, "EchoLossDelayTime_CheckBox");
        auto* lossSpin = Child<QSpinBox>(window, "EchoLossDelayTimeValueSP");
        ASSERT_TRUE(lossBox && lossSpin);
        EXPECT_TRUE(lossBox->isEnabled());
        EXPECT_FALSE(lossBox->isChecked());
        SaveShotIfAsked(&window, QStringLiteral("k400-window"));
        if (!qEnvironmentVariableIsEmpty("LEVRA_SHOTS")) {
            auto* tree = Child<QTreeWidget>(window, "DevicePrgTreeView");
            for (QTreeWidgetItemIterator it(tree); *it; ++it) {
                tree->setCurrentItem(*it);
                QCoreApplication::processEvents();
                SaveShotIfAsked(&window, QStringLiteral("k400-window-") + (*it)->text(0).replace(u' ', u'-'));
            }
        }

        // The user picks Automatic, then Manual: P12's tens digit is marked for sending.
        mode->setCurrentIndex(0);
        emit mode->activated(0);
        EXPECT_FALSE(fixed->isEnabled());
        mode->setCurrentIndex(1);
        emit mode->activated(1);
        EXPECT_TRUE(fixed->isEnabled());
        EXPECT_FALSE(at4->isEnabled());
        EXPECT_EQ(Items()->GetPValueATDigitInteger(12, 2), 1);
        EXPECT_TRUE(send->isEnabled());

        // The device's delay of 20 s shows checked with 20.
        Sim->Maker.Params[37].Value = 20;
        ReadAgain(window);
        EXPECT_TRUE(lossBox->isChecked());
        EXPECT_EQ(lossSpin->value(), 20);
        EXPECT_TRUE(lossSpin->isEnabled());
    });
}

TEST_F(K400PrgWindowTest, SaveOnALockedDeviceAsksThePasswordAndAnUnconfirmedClearIsReportedAsFailed)
{
    Sim->Maker.Params[97].Value = 119;
    Sim->Maker.Password = 0x1234;
    K400->BkgImageRepliesBeforeConfirm = 2;
    RunWindow([&](THARTVtlK400PrgWForm& window) {
        auto* save = Child<QPushButton>(window, "SaveBkgImgButton");
        auto* clear = Child<QPushButton>(window, "ClearBkgImgButton");
        auto* state = Child<QLabel>(window, "BkgImageStateLabel");
        ASSERT_TRUE(save && clear && state);
        EXPECT_TRUE(save->isEnabled());
        EXPECT_FALSE(clear->isEnabled());
        EXPECT_EQ(state->text().toStdString(), "Not Present");
        // Firmware 119 has no echo-loss delay.
        EXPECT_FALSE(Child<QCheckBox>(window, "EchoLossDelayTime_CheckBox")->isEnabled());

        Server.ClearTranscript();
        AnswerPasswordDialog(QStringLiteral("1234"));
        save->click();
        EXPECT_TRUE(WaitUntil([&] { return Net->GetSystemStatus() == TSystemStatus::sys_stat_IDLE; }, 10000));
        EXPECT_TRUE(WaitIdle());
        EXPECT_EQ(CommandCount(130), 2);
        EXPECT_EQ(CommandCount(132), 1);
        EXPECT_EQ(CommandCount(141), 1 + 3);
        EXPECT_EQ(state->text().toStdString(), "Present");
        EXPECT_EQ(state->palette().color(QPalette::Window), WinColorToQColor(TWinColor::clLime));
        EXPECT_TRUE(clear->isEnabled());
        EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join('\n').toStdString();

        // A device that never confirms: the clear ends after fifty replies and the user is told.
        K400->BkgImageNeverConfirms = true;
        Server.ClearTranscript();
        AnswerPasswordDialog(QStringLiteral("1234"));
        clear->click();
        EXPECT_TRUE(WaitUntil([&] { return Net->GetSystemStatus() == TSystemStatus::sys_stat_IDLE; }, 30000));
        EXPECT_TRUE(WaitIdle());
        EXPECT_TRUE(WaitUntil([&] { return !Dialogs.Shown.isEmpty(); }, 2000));
        EXPECT_EQ(CommandCount(141), 1 + THART_VtlK400::BkgImageMaxReplies);
        ASSERT_EQ(Dialogs.Shown.size(), 1);
        EXPECT_TRUE(
            Dialogs.Shown.first().startsWith(QStringLiteral("The device did not confirm the background image")));
        // The page shows what the last reply said: the image is still there.
        EXPECT_EQ(state->text().toStdString(), "Present");
    });
}

// At the default size the configuration page shows every caption whole, in each unit of length: the labels
// keep their width and the two upper group titles stand clearly apart.
TEST_F(K400PrgWindowTest, TheConfigurationPageShowsItsCaptionsWholeInEveryUnit)
{
    RunWindow([&](THARTVtlK400PrgWForm& window) {
        auto* frame = window.findChild<TMeasureConfigFrame_K400*>();
        auto* tree = Child<QTreeWidget>(window, "DevicePrgTreeView");
        ASSERT_TRUE(frame && tree);
        const QList<QTreeWidgetItem*> page
            = tree->findItems(QStringLiteral("Measurement Configuration"), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(page.size(), 1);
        tree->setCurrentItem(page.front());
        auto* mode = Child<QGroupBox>(*frame, "MeasurementModeGroupBox");
        auto* units = Child<QGroupBox>(*frame, "EngineeringUnitsGroupBox");
        ASSERT_TRUE(mode && units);
        for (const char* unit : { "mm", "cm", "m", "ft" }) {
            SCOPED_TRACE(unit);
            frame->SetMertekegyseg(QLatin1String(unit));
            QCoreApplication::processEvents();
            for (QLabel* label : frame->findChildren<QLabel*>()) {
                if (label->isVisible() && !label->text().isEmpty()) {
                    EXPECT_GE(label->width(), label->minimumSizeHint().width()) << label->objectName().toStdString();
                }
            }
            const int titleWidth = mode->fontMetrics().horizontalAdvance(mode->title().remove(u'&'));
            EXPECT_LE(titleWidth + 8, mode->width());
            EXPECT_LE(mode->geometry().left() + titleWidth + 6, units->geometry().left());
            SaveShotIfAsked(&window, QStringLiteral("k400-configuration-") + QLatin1String(unit));
        }
    });
}

// In the 760 x 520 window every parameter name on the Parameters page is seen beside its value: the name
// column keeps its width, a name wider than it is cut and read whole in the row's tooltip.
TEST_F(K400PrgWindowTest, TheParametersPageShowsEveryNameWhole)
{
    RunWindow([&](THARTVtlK400PrgWForm& window) {
        window.SetBasicAdvancedMode(false);
        auto* tree = Child<QTreeWidget>(window, "DevicePrgTreeView");
        const QList<QTreeWidgetItem*> page
            = tree->findItems(QStringLiteral("Parameters"), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(page.size(), 1);
        tree->setCurrentItem(page.front());
        QApplication::processEvents();
        SaveShotIfAsked(&window, QStringLiteral("k400-parameters"));
        auto* list = Child<QTreeWidget>(window, "ParametersListView");
        ASSERT_TRUE(list && list->isVisible());
        int rows = 0;
        for (QTreeWidgetItemIterator it(list); *it; ++it) {
            QTreeWidgetItem* row = *it;
            if (row->parent() == nullptr && row->childCount() > 0)
                continue; // a group caption spans the row
            EXPECT_EQ(row->toolTip(ParameterTreeColumns::Caption), row->text(ParameterTreeColumns::Caption));
            const QRect value = list->visualRect(list->indexFromItem(row, ParameterTreeColumns::Value));
            // Sideways only: the list scrolls down to rows below.
            EXPECT_TRUE(value.left() >= 0 && value.right() < list->viewport()->width()) << row->text(0).toStdString();
            ++rows;
        }
        EXPECT_GT(rows, 20);
    });
}
