// A page control whose parameter the device gave no value for shows none, with the device's reason as its
// hint, whatever its kind (a combo box, a spin box, a check box, the linearisation's on/off selector, a field
// the window fills beside its row); a value the user gives it is a new value, also the one the row held
// before: the row is an edit, Send is enabled and writes it, and the device holds it. Walked against
// hartsim's profiles of the DR600 and the K400, with the bytes on the line and the device's values read back.

#include "ProfileDeviceFixture.h"

#include "devicewindows/THARTVtlGenericPrgWForm.h"
#include "devicewindows/TPageFrameBase.h"
#include "devicewindows/rules/UnsentEditRules.h"
#include "hart/TParameterTransfer.h"
#include "params/TParameterHolder.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "support/WindowShots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <ostream>

namespace {

// The reason a read refused with response code 2 leaves in its row.
const QString RefusalText = QStringLiteral("INVALID SELECTION!");

class NotReadPagesTest : public ProfileDeviceFixture {
protected:
    void SetUpModel(const char* Profile, const std::function<void(hartsim::SimDevice&)>& Values)
    {
        ASSERT_NO_FATAL_FAILURE(SetUpProfileDevice(Profile, Values));
    }
    TParameterItem* Item(int P) const { return Device->DeviceParameterHolder()->GetParameters()->GetItemByPID(P); }

    // Every read of P (command 131) is refused with response code 2 until the faults are cleared.
    void Refuse(int P)
    {
        hartsim::SimFault fault = Refused(131);
        fault.Value = 2;
        fault.DataPrefix = QByteArray(1, static_cast<char>(P));
        Sim->AddFault(fault);
    }
    // The device holds Value in P and refuses to read it from the start.
    void SetUpRefused(const char* Profile, int P, double Value)
    {
        ASSERT_NO_FATAL_FAILURE(SetUpModel(Profile, [this, P, Value](hartsim::SimDevice& D) {
            D.Maker.Params[static_cast<size_t>(P)].Value = Value;
            Refuse(P);
        }));
    }

    static QPushButton* SendButton(QWidget& Window)
    {
        return Window.findChild<QPushButton*>(QStringLiteral("MentesGomb"));
    }

    // Send, its question answered Yes: what went on the line (command 132).
    std::map<int, float> Send(QWidget& Window)
    {
        Server.ClearTranscript();
        Dialogs.Shown.clear();
        Dialogs.Answers = { TModalResult::mrYes };
        SendButton(Window)->click();
        WaitBatchEnd();
        EXPECT_FALSE(Dialogs.Shown.contains(NothingToSendText()));
        return WrittenParameters();
    }

    // The row of P holds a value the user gave, waiting to be sent.
    void ExpectGiven(QWidget& Window, int P)
    {
        EXPECT_FALSE(Item(P)->GetValueNotRead()) << "P" << P;
        EXPECT_TRUE(TParameterTransfer::IsUnsentEdit(*Item(P))) << "P" << P;
        EXPECT_TRUE(SendButton(Window)->isEnabled()) << "P" << P;
    }

    void Run(const std::function<void(THARTVtlGenericPrgWForm&)>& Steps)
    {
        RunPrgWindow<THARTVtlGenericPrgWForm>(Device, [&](THARTVtlGenericPrgWForm& Window) {
            QCoreApplication::processEvents();
            Steps(Window);
        });
    }
};

// Picks line Index of Combo as a user does.
void Pick(QComboBox* Combo, int Index)
{
    Combo->setCurrentIndex(Index);
    emit Combo->activated(Index);
}

// Types Text into Field as a user does and leaves the field (which confirms it).
void TypeAndLeave(QWidget* Field, const QString& Text)
{
    Field->setFocus();
    QTest::keyClicks(Field, Text);
    QTest::keyClick(Field, Qt::Key_Tab);
}

struct TDampingRow {
    const char* Name;
    int Picked; // the damping line the user picks; the row held 1 before the refusal
};

void PrintTo(const TDampingRow& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

class DampingNotReadTest : public NotReadPagesTest, public ::testing::WithParamInterface<TDampingRow> { };

// DR600: P20 read (1), then refused at a Refresh: the damping combo shows no line and the refusal. A line
// picked, the one the row held or another, is an edit that Send writes, and the device holds it.
TEST_P(DampingNotReadTest, ALinePickedForARefusedRowIsSent)
{
    ASSERT_NO_FATAL_FAILURE(SetUpModel("dr600", [](hartsim::SimDevice& D) { D.Maker.Params[20].Value = 1; }));
    Run([&](THARTVtlGenericPrgWForm& Window) {
        auto* damping = Window.findChild<QComboBox*>(QStringLiteral("Damping_Combobox"));
        ASSERT_NE(damping, nullptr);
        ASSERT_EQ(damping->currentIndex(), 1);
        const QString ownHint = damping->toolTip();

        Refuse(20);
        ASSERT_NO_FATAL_FAILURE(Refresh(Window));
        ASSERT_TRUE(Item(20)->GetValueNotRead());
        EXPECT_EQ(damping->currentIndex(), -1);
        EXPECT_EQ(damping->toolTip(), RefusalText);
        EXPECT_FALSE(SendButton(Window)->isEnabled());
        // Meanwhile the device's damping changes.
        Sim->Maker.Params[20].Value = 4;

        Pick(damping, GetParam().Picked);
        ASSERT_NO_FATAL_FAILURE(ExpectGiven(Window, 20));
        EXPECT_EQ(damping->toolTip(), ownHint);
        Sim->ClearFaults();
        const std::map<int, float> written = Send(Window);
        ASSERT_TRUE(written.contains(20)) << "Send did not write the damping picked";
        EXPECT_EQ(written.at(20), GetParam().Picked);
        EXPECT_EQ(written.size(), 1u);
        EXPECT_EQ(Sim->Maker.Params[20].Value, GetParam().Picked);
    });
}

const TDampingRow DampingRows[] = { { "TheLineTheRowHeld", 1 }, { "AnotherLine", 2 } };

INSTANTIATE_TEST_SUITE_P(Picks, DampingNotReadTest, ::testing::ValuesIn(DampingRows),
    [](const ::testing::TestParamInfo<TDampingRow>& Info) { return std::string(Info.param.Name); });

// DR600 with P05 refused at opening: Minimum shows no number. The number the parameter holds behind it,
// typed and confirmed, is an edit that Send writes, and the device holds it.
TEST_F(NotReadPagesTest, TheNumberAFieldHeldTypedIntoItIsSent)
{
    ASSERT_NO_FATAL_FAILURE(SetUpRefused("dr600", 5, 0.3));
    Run([&](THARTVtlGenericPrgWForm& Window) {
        auto* minimum = Window.findChild<QDoubleSpinBox*>(QStringLiteral("MinimalisMeresiTavolsagSpinEdit"));
        ASSERT_NE(minimum, nullptr);
        ASSERT_TRUE(Item(5)->GetValueNotRead());
        EXPECT_TRUE(minimum->text().isEmpty());
        EXPECT_EQ(minimum->toolTip(), RefusalText);
        const double held = Item(5)->GetValue();
        ASSERT_EQ(minimum->value(), held) << "the field keeps another number behind its empty text";
        EXPECT_NE(held, 0.3);

        TypeAndLeave(minimum, QString::number(held, 'g', 6));
        ASSERT_NO_FATAL_FAILURE(ExpectGiven(Window, 5));
        Sim->ClearFaults();
        const std::map<int, float> written = Send(Window);
        ASSERT_TRUE(written.contains(5)) << "Send did not write the typed minimum";
        EXPECT_FLOAT_EQ(written.at(5), static_cast<float>(held));
        EXPECT_FLOAT_EQ(static_cast<float>(Sim->Maker.Params[5].Value), static_cast<float>(held));
    });
}

// DR600 with P47 refused at opening: the linearisation selector shows neither "off" nor "on" while the device
// holds 1. "On" picked is sent; a later read shows the device's value and the selector's own hint.
TEST_F(NotReadPagesTest, TheLinearisationSelectorShowsNoChoiceForARefusedRow)
{
    ASSERT_NO_FATAL_FAILURE(SetUpRefused("dr600", 47, 1));
    Run([&](THARTVtlGenericPrgWForm& Window) {
        auto* selector = Window.findChild<QComboBox*>(QStringLiteral("LinearizalasEnabled_Combobox"));
        ASSERT_NE(selector, nullptr);
        ASSERT_TRUE(Item(47)->GetValueNotRead());
        EXPECT_EQ(selector->currentIndex(), -1) << selector->currentText().toStdString();
        EXPECT_EQ(selector->toolTip(), RefusalText);
        Sim->Maker.Params[47].Value = 0;

        Pick(selector, 1);
        ASSERT_NO_FATAL_FAILURE(ExpectGiven(Window, 47));
        EXPECT_NE(selector->toolTip(), RefusalText);
        Sim->ClearFaults();
        const std::map<int, float> written = Send(Window);
        ASSERT_TRUE(written.contains(47));
        EXPECT_EQ(written.at(47), 1.0f);
        EXPECT_EQ(Sim->Maker.Params[47].Value, 1);

        Sim->Maker.Params[47].Value = 0;
        ASSERT_NO_FATAL_FAILURE(Refresh(Window));
        EXPECT_EQ(selector->currentIndex(), 0);
        EXPECT_TRUE(selector->toolTip().isEmpty()) << selector->toolTip().toStdString();
    });
}

// K400 with P35 (use the saved background image) and P37 (echo-loss delay, ticked with its seconds) refused
// at opening: both check boxes in their third state, the delay's seconds empty and disabled. A click on the
// background box is a value; a tick alone on the delay sends nothing until its seconds are typed (the number
// the field held, 45, here), and Send writes both.
TEST_F(NotReadPagesTest, CheckBoxesAndTheEchoLossDelayOfRefusedRows)
{
    ASSERT_NO_FATAL_FAILURE(SetUpModel("k400", [](hartsim::SimDevice& D) {
        D.Maker.Params[35].Value = 1;
        D.Maker.Params[37].Value = 45;
    }));
    // One read that gave the values, then one that refused them: the window keeps what the first gave behind.
    Run([&](THARTVtlGenericPrgWForm& Window) {
        auto* background = Window.findChild<QCheckBox*>(QStringLiteral("UsingSavedBkGImg_CheckBox"));
        auto* delayTick = Window.findChild<QCheckBox*>(QStringLiteral("EchoLossDelayTime_CheckBox"));
        auto* delay = Window.findChild<QSpinBox*>(QStringLiteral("EchoLossDelayTimeValueSP"));
        ASSERT_TRUE(background && delayTick && delay);
        ASSERT_TRUE(background->isChecked());
        ASSERT_TRUE(delayTick->isChecked());
        ASSERT_EQ(delay->value(), 45);

        Refuse(35);
        Refuse(37);
        ASSERT_NO_FATAL_FAILURE(Refresh(Window));
        ASSERT_TRUE(Item(35)->GetValueNotRead() && Item(37)->GetValueNotRead());
        EXPECT_EQ(background->checkState(), Qt::PartiallyChecked);
        EXPECT_EQ(background->toolTip(), RefusalText);
        EXPECT_EQ(delayTick->checkState(), Qt::PartiallyChecked);
        EXPECT_TRUE(delay->text().isEmpty()) << delay->text().toStdString();
        EXPECT_FALSE(delay->isEnabled());
        EXPECT_EQ(delay->toolTip(), RefusalText);
        // The page's groups, all of them (the page scrolls).
        QWidget* page = Window.findChild<QWidget*>(QStringLiteral("OptimisationContents"));
        ASSERT_NE(page, nullptr);
        page->resize(page->sizeHint().expandedTo(page->size()));
        SaveWindowShot(page, QStringLiteral("K400OptimisationPageWithRefusedRows"));
        Sim->Maker.Params[35].Value = 0;
        Sim->Maker.Params[37].Value = 30;

        background->click();
        EXPECT_EQ(background->checkState(), Qt::Checked);
        ASSERT_NO_FATAL_FAILURE(ExpectGiven(Window, 35));
        delayTick->click();
        EXPECT_EQ(delayTick->checkState(), Qt::Checked);
        EXPECT_TRUE(delay->isEnabled());
        EXPECT_TRUE(delay->text().isEmpty());
        EXPECT_TRUE(Item(37)->GetValueNotRead()) << "a tick without its seconds gave a value";
        TypeAndLeave(delay, QStringLiteral("45"));
        ASSERT_NO_FATAL_FAILURE(ExpectGiven(Window, 37));

        Sim->ClearFaults();
        const std::map<int, float> written = Send(Window);
        EXPECT_EQ(written, (std::map<int, float> { { 35, 1.0f }, { 37, 45.0f } }));
        EXPECT_EQ(Sim->Maker.Params[35].Value, 1);
        EXPECT_EQ(Sim->Maker.Params[37].Value, 45);
    });
}

// DR600: a field whose row the device refused at two Refreshes in a row shows the refusal as its hint; once
// a read gives the row, the field shows its value and its own hint again, whatever its kind.
TEST_F(NotReadPagesTest, AFieldRefusedAtTwoRefreshesGetsItsOwnHintBackWhenRead)
{
    struct Field {
        const char* Control;
        int P;
    };
    const Field fields[] = { { "Damping_Combobox", 20 }, { "MinimalisMeresiTavolsagSpinEdit", 5 },
        { "TartalyAlak_Combobox", 40 }, { "TartalyAlak_b_Combobox", 40 }, { "LinearizalasEnabled_Combobox", 47 },
        { "TartalyAlak_P41_SpinEdit", 41 } };
    ASSERT_NO_FATAL_FAILURE(SetUpModel("dr600", [](hartsim::SimDevice& D) {
        D.Maker.Params[1].Value = 3;
        D.Maker.Params[40].Value = 10;
    }));
    Run([&](THARTVtlGenericPrgWForm& Window) {
        std::map<const Field*, QString> own;
        for (const Field& f : fields) {
            auto* control = Window.findChild<QWidget*>(QLatin1String(f.Control));
            ASSERT_NE(control, nullptr) << f.Control;
            own[&f] = control->toolTip();
            Refuse(f.P);
        }
        ASSERT_NO_FATAL_FAILURE(Refresh(Window));
        ASSERT_NO_FATAL_FAILURE(Refresh(Window));
        for (const Field& f : fields)
            EXPECT_EQ(Window.findChild<QWidget*>(QLatin1String(f.Control))->toolTip(), RefusalText) << f.Control;
        Sim->ClearFaults();
        ASSERT_NO_FATAL_FAILURE(Refresh(Window));
        for (const Field& f : fields) {
            SCOPED_TRACE(f.Control);
            ASSERT_FALSE(Item(f.P)->GetValueNotRead());
            EXPECT_EQ(Window.findChild<QWidget*>(QLatin1String(f.Control))->toolTip().toStdString(),
                own.at(&f).toStdString());
        }
    });
}

} // namespace
