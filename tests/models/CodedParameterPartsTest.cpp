// A parameter a page codes from several controls (the logger's modes in P34, the tank shape and its "b:" in
// P40, the clock's month and day in P38, the HZ800's unit in P10, the K400's echo-loss delay with its tick in
// P37), when the device gave no value for it: the user gives the parts the page asks for, and Send writes the
// parameter once every part the page shows and enables for the chosen mode and the device's firmware is
// given. A part a choice decides takes the value the page shows for it (a logging mode that logs chooses the
// first line of both loggings, a shape with a "b:" its first line); a part the page does not ask for keeps
// what the device gave last, or the list's default when it gave nothing. Until then nothing is sent and the
// page names the parts left, until a later read answers for them. Walked against hartsim's profiles, with the
// bytes on the line and the device's values read back.

#include "ProfileDeviceFixture.h"
#include "UserTyping.h"
#include "support/SimFaults.h"

#include "devicewindows/THARTVtlGenericPrgWForm.h"
#include "hart/TParameterTransfer.h"
#include "params/TParameterHolder.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <vector>

namespace {

// A part given as the user gives it: a combo box's line picked by its text, a number typed into a field and
// confirmed, a check box clicked until it shows "checked" or "not checked".
struct TPartGiven {
    const char* Control;
    const char* Value;
};

struct TCodedRow {
    const char* Name;
    const char* Profile;
    std::vector<std::pair<int, double>> Device; // the device's values
    int P; // the coded parameter whose read the device refuses
    bool ReadFirst; // the device gave P once before refusing it (at a Refresh); else refused from the start
    std::vector<TPartGiven> Parts;
    std::optional<float> Sent; // P on the line after Send; none: nothing is sent
    const char* Missing = ""; // a part the page names as still to give, when nothing is sent
    int Layout = -1; // a row deciding the page's layout whose read the device refuses with P's
    // A control (or group) the page does not offer while the row deciding it is not read, and offers once a
    // read gives that row.
    const char* Withheld = nullptr;
    // A unit no part given chose: the unit combo shows no line and no label of the window shows it.
    const char* UnitNotShown = nullptr;
};

void PrintTo(const TCodedRow& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

const TCodedRow CodedRows[] = {
    // A mode that logs nothing asks for neither logging: the device's P34 gave nothing, so the list's
    // default (0) stands for them.
    { "NoLoggingRefusedAtOpening", "dr600-logger", { { 34, 114 }, { 98, 31 } }, 34, false,
        { { "NaplozasMod_ComboBox", "No logging" } }, 0.0f },
    // A mode that logs chooses the first line of both loggings, whatever the device held.
    { "LinearLoggingChoosesBothLoggings", "dr600-logger", { { 34, 114 }, { 98, 31 } }, 34, true,
        { { "NaplozasMod_ComboBox", "Linear logging" } }, 1.0f },
    // The loggings a mode that logs nothing does not ask for keep what the device gave last.
    { "NoLoggingKeepsTheLoggingsTheDeviceGave", "dr600-logger", { { 34, 114 }, { 98, 31 } }, 34, true,
        { { "NaplozasMod_ComboBox", "No logging" } }, 110.0f },
    // A shape with a "b:" chooses its first line; one without keeps the "b:" the device gave last.
    { "ShapeWithBChoosesIt", "dr600", { { 1, 3 }, { 40, 12 } }, 40, true,
        { { "TartalyAlak_Combobox", "Lying cylindrical tank /silo shape" } }, 3.0f },
    { "ShapeWithoutBKeepsTheDevicesB", "dr600", { { 1, 3 }, { 40, 12 } }, 40, true,
        { { "TartalyAlak_Combobox", "Standing cylindrical tank / silo with conical bottom" } }, 11.0f },
    // The clock's month alone sends nothing: the page names the day; month and day are the whole parameter,
    // its thousands digit included.
    { "MonthWithoutTheDay", "dr600-logger", { { 38, 305 }, { 98, 31 } }, 38, false, { { "HonapSpinEdit", "12" } },
        std::nullopt, "Day" },
    // A shorter month than the day the field held behind its empty text gives no day either.
    { "ShorterMonthWithoutTheDay", "dr600-logger", { { 38, 1031 }, { 98, 31 } }, 38, true, { { "HonapSpinEdit", "2" } },
        std::nullopt, "Day" },
    { "MonthAndDay", "dr600-logger", { { 38, 305 }, { 98, 31 } }, 38, false,
        { { "HonapSpinEdit", "12" }, { "NapSpinEdit", "5" } }, 1205.0f },
    // Firmware 2.10 shows no temperature compensation (the tens digit of P10): mode, system and unit are the
    // whole of what the page asks for, and the tens digit keeps what the device gave, or the default (0). A
    // unit from another list is no choice: after a change of system the unit is to choose again.
    { "ModeAndUnitWithoutTheSystem", "hz800", { { 10, 13 }, { 97, 2.10 } }, 10, false,
        { { "OperatingMode_ComboBox", "Level measurement (Hydrostatic pressure)" },
            { "EngineeringUnits_ComboBox", "mH2O" } },
        std::nullopt, "Calculation system" },
    { "SystemChangeLeavesTheUnitToChoose", "hz800", { { 10, 13 }, { 97, 2.10 } }, 10, true,
        { { "OperatingMode_ComboBox", "Level measurement (Hydrostatic pressure)" },
            { "CalculationSystem_ComboBox", "Metric (EU)" } },
        std::nullopt, "Engineering units" },
    { "UnitChosenAgainKeepsTheDevicesTensDigit", "hz800", { { 10, 13 }, { 97, 2.10 } }, 10, true,
        { { "OperatingMode_ComboBox", "Level measurement (Hydrostatic pressure)" },
            { "CalculationSystem_ComboBox", "Metric (EU)" }, { "EngineeringUnits_ComboBox", "mH2O" } },
        15.0f },
    { "AllChosenTakeTheDefaultTensDigit", "hz800", { { 10, 13 }, { 97, 2.10 } }, 10, false,
        { { "OperatingMode_ComboBox", "Level measurement (Hydrostatic pressure)" },
            { "CalculationSystem_ComboBox", "Metric (EU)" }, { "EngineeringUnits_ComboBox", "mH2O" } },
        5.0f },
    // Firmware 1.98: each system and unit list holds one entry, which is no choice the user made: the mode
    // alone sends nothing; the three picked send the code they make.
    { "OneEntryListsAreNoChoice", "hz800", { { 10, 2 }, { 97, 1.98 } }, 10, false,
        { { "OperatingMode_ComboBox", "Pressure measurement" } }, std::nullopt, "Calculation system" },
    { "OneEntryListsPickedMakeTheCode", "hz800", { { 10, 2 }, { 97, 1.98 } }, 10, false,
        { { "OperatingMode_ComboBox", "Pressure measurement" }, { "CalculationSystem_ComboBox", "Metric (EU)" },
            { "EngineeringUnits_ComboBox", "mBar" } },
        0.0f },
    // Unticked, the echo-loss delay is given: none (0).
    { "EchoLossDelayUnticked", "k400", { { 37, 45 } }, 37, false, { { "EchoLossDelayTime_CheckBox", "not checked" } },
        0.0f },
    // Whether the firmware has the echo-loss delay is not known while P97 is not read: the delay is not
    // offered, whatever firmware an earlier read gave, and the page names P97.
    { "EchoLossDelayWaitsForTheFirmware", "k400", { { 37, 45 }, { 97, 125 } }, 37, false, {}, std::nullopt, "P97", 97,
        "EchoLossDelayTime_CheckBox" },
    { "EchoLossDelayOfAFirmwareRefusedAtRefresh", "k400", { { 37, 45 }, { 97, 125 } }, 97, true, {}, std::nullopt,
        "P97", -1, "EchoLossDelayTime_CheckBox" },
    // A measurement mode lists its own units, none of which is the device's or the user's while P02 is not
    // read: temperature and time given with the mode send nothing, and the page names the unit.
    { "DR600ModeLeavesTheUnitToPick", "dr600", { { 1, 1 }, { 2, 0 } }, 2, false,
        { { "MeasurementMode_ComboBox", "Volume" }, { "TemperatureMod_Combobox", "Celsius" },
            { "TimeMode_Combobox", "sec" } },
        std::nullopt, "Engineering units", 1 },
    // The relay and logger groups follow the hardware code (P98) only while a read gives it: a Refresh the
    // device refuses P98 hides them, whatever an earlier read gave.
    { "DR600RelayGroupWaitsForTheHardwareCode", "dr600", { { 98, 10 } }, 98, true, {}, std::nullopt, "", -1,
        "RelayGroupBox" },
    { "DR600LoggerGroupWaitsForTheHardwareCode", "dr600-logger", { { 98, 31 } }, 98, true, {}, std::nullopt, "", -1,
        "LoggingModeGroupBox" },
    { "DJ600RelayGroupWaitsForTheHardwareCode", "dj600", { { 98, 10 } }, 98, true, {}, std::nullopt, "", -1,
        "RelayGroupBox" },
    { "DJ600LoggerGroupWaitsForTheHardwareCode", "dj600-logger", { { 98, 31 } }, 98, true, {}, std::nullopt, "", -1,
        "LoggingModeGroupBox" },
    // The FL900's operating-mode list holds one entry, which is no choice the user made: system and unit alone
    // send nothing; a new system leaves its unit to pick; the three picked send the code they make.
    { "FL900OneEntryModeListIsNoChoice", "fl900", { { 0, 10 } }, 0, false,
        { { "CalculationSystem_ComboBox", "Imperial (US)" }, { "EngineeringUnits_ComboBox", "ft" } }, std::nullopt,
        "Operating mode" },
    { "FL900SystemLeavesTheUnitToPick", "fl900", { { 0, 10 } }, 0, true,
        { { "OperatingMode_ComboBox", "Liquid level measurement" }, { "CalculationSystem_ComboBox", "Imperial (US)" } },
        std::nullopt, "Engineering units", -1, nullptr, "ft" },
    { "FL900AllThreePickedMakeTheCode", "fl900", { { 0, 10 } }, 0, false,
        { { "OperatingMode_ComboBox", "Liquid level measurement" }, { "CalculationSystem_ComboBox", "Imperial (US)" },
            { "EngineeringUnits_ComboBox", "ft" } },
        100.0f },
};

// Gives Part on the window as a user does.
void Give(QWidget& Window, const TPartGiven& Part)
{
    auto* control = Window.findChild<QWidget*>(QLatin1String(Part.Control));
    ASSERT_NE(control, nullptr) << Part.Control;
    ASSERT_TRUE(control->isEnabled()) << Part.Control << " cannot be given a value";
    const QString value = QString::fromUtf8(Part.Value);
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        const int index = combo->findText(value);
        ASSERT_GE(index, 0) << Part.Control << " has no line " << Part.Value;
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control)) {
        TypeOver(spin, value);
        spin->clearFocus();
    } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
        const Qt::CheckState wanted = value == QLatin1String("checked") ? Qt::Checked : Qt::Unchecked;
        for (int i = 0; i < 3 && box->checkState() != wanted; ++i)
            box->click();
        ASSERT_EQ(box->checkState(), wanted) << Part.Control;
    }
    QCoreApplication::processEvents();
}

// The text a page shows naming the parts still to give; empty when none shows.
QString MissingShown(QWidget& Window)
{
    QStringList shown;
    for (const QLabel* label : Window.findChildren<QLabel*>(QStringLiteral("MissingPartsLabel")))
        if (!label->isHidden())
            shown << label->text();
    return shown.join(QLatin1Char('\n'));
}

class CodedParameterPartsTest : public ProfileDeviceFixture, public ::testing::WithParamInterface<TCodedRow> {
protected:
    void SetUp() override
    {
        const TCodedRow& row = GetParam();
        ASSERT_NO_FATAL_FAILURE(SetUpProfileDevice(row.Profile, [&row](hartsim::SimDevice& D) {
            for (const auto& [p, value] : row.Device)
                D.Maker.Params[static_cast<size_t>(p)].Value = value;
            if (!row.ReadFirst)
                RefuseRows(D, row);
        }));
    }

    static void RefuseRows(hartsim::SimDevice& D, const TCodedRow& Row)
    {
        D.AddFault(RefusedReadOf(Row.P));
        if (Row.Layout >= 0)
            D.AddFault(RefusedReadOf(Row.Layout));
    }

    // Whether the page offers the withheld control: shown and enabled.
    static bool Offered(QWidget& Window, const char* Name)
    {
        auto* control = Window.findChild<QWidget*>(QLatin1String(Name));
        return control && !control->isHidden() && control->isEnabled();
    }

    TParameterItem* Item(int P) const { return Device->DeviceParameterHolder()->GetParameters()->GetItemByPID(P); }
};

TEST_P(CodedParameterPartsTest, TheParameterIsSentOnceThePartsThePageAsksForAreGiven)
{
    const TCodedRow& row = GetParam();
    RunPrgWindow<THARTVtlGenericPrgWForm>(Device, [&](THARTVtlGenericPrgWForm& Window) {
        QCoreApplication::processEvents();
        if (row.ReadFirst) {
            ASSERT_FALSE(Item(row.P)->GetValueNotRead()) << "P" << row.P << " was not read at opening";
            if (row.Withheld) {
                ASSERT_TRUE(Offered(Window, row.Withheld)) << row.Withheld << " is not offered after a read";
            }
            RefuseRows(*Sim, row);
            ASSERT_NO_FATAL_FAILURE(Refresh(Window));
        }
        ASSERT_TRUE(Item(row.P)->GetValueNotRead());
        if (row.Withheld) {
            EXPECT_FALSE(Offered(Window, row.Withheld)) << row.Withheld << " follows a row not read";
        }
        // The device's value moves on meanwhile: what it holds after the Send came on the line.
        const double held = Sim->Maker.Params[static_cast<size_t>(row.P)].Value;
        Sim->Maker.Params[static_cast<size_t>(row.P)].Value = 7;

        for (const TPartGiven& part : row.Parts)
            ASSERT_NO_FATAL_FAILURE(Give(Window, part));

        auto* send = Window.findChild<QPushButton*>(QStringLiteral("MentesGomb"));
        Server.ClearTranscript();
        if (!row.Sent) {
            EXPECT_TRUE(Item(row.P)->GetValueNotRead()) << "a part alone made a value";
            EXPECT_FALSE(send->isEnabled()) << "Send offers a parameter given in part";
            EXPECT_TRUE(MissingShown(Window).contains(QLatin1String(row.Missing)))
                << "the page names: " << MissingShown(Window).toStdString();
            if (row.UnitNotShown) {
                EXPECT_EQ(Window.findChild<QComboBox*>(QStringLiteral("EngineeringUnits_ComboBox"))->currentText(), "");
                for (const QLabel* label : Window.findChildren<QLabel*>())
                    EXPECT_NE(label->text(), QLatin1String(row.UnitNotShown)) << label->objectName().toStdString();
            }
            // A read answers for every part again: the page names none.
            Sim->ClearFaults();
            Sim->Maker.Params[static_cast<size_t>(row.P)].Value = held;
            ASSERT_NO_FATAL_FAILURE(Refresh(Window));
            EXPECT_TRUE(MissingShown(Window).isEmpty()) << MissingShown(Window).toStdString();
            EXPECT_FLOAT_EQ(Item(row.P)->GetValue(), static_cast<float>(held));
            if (row.Withheld) {
                EXPECT_TRUE(Offered(Window, row.Withheld)) << row.Withheld << " is not offered after a read";
            }
            EXPECT_TRUE(RequestDataOf(Server.Requests(), 132).isEmpty()) << "a parameter given in part was sent";
            return;
        }
        EXPECT_TRUE(MissingShown(Window).isEmpty()) << MissingShown(Window).toStdString();
        ASSERT_TRUE(send->isEnabled()) << "Send offers nothing";
        Sim->ClearFaults();
        Dialogs.Answers = { TModalResult::mrYes, TModalResult::mrYes };
        send->click();
        ASSERT_NO_FATAL_FAILURE(WaitBatchEnd());
        const std::map<int, float> written = WrittenParameters();
        ASSERT_TRUE(written.contains(row.P)) << "P" << row.P << " was not sent";
        EXPECT_FLOAT_EQ(written.at(row.P), *row.Sent);
        EXPECT_FLOAT_EQ(static_cast<float>(Sim->Maker.Params[static_cast<size_t>(row.P)].Value), *row.Sent);
        // The device holds it: a later read gives it back.
        ASSERT_NO_FATAL_FAILURE(Refresh(Window));
        EXPECT_FALSE(Item(row.P)->GetValueNotRead());
        EXPECT_FLOAT_EQ(Item(row.P)->GetValue(), *row.Sent);
    });
}

INSTANTIATE_TEST_SUITE_P(Parts, CodedParameterPartsTest, ::testing::ValuesIn(CodedRows),
    [](const ::testing::TestParamInfo<TCodedRow>& Info) { return std::string(Info.param.Name); });

// The device refuses the read of a coded parameter once, at the window's opening; the user gives one part of
// it and types other rows, and sends. The Send writes the typed rows and neither writes nor reads the coded
// one: the part stays given and the page still names what is left; the rest given later completes the
// parameter, which the next Send writes with the part given first. The FL900's P00 is the parameter a Send
// of several rows reads first when it sends it.
struct TPartBesideSend {
    const char* Name;
    const char* Profile;
    std::vector<std::pair<int, double>> Device; // the device's values
    int P; // the coded parameter
    TPartGiven Part;
    std::vector<std::pair<TPartGiven, int>> Typed; // rows typed on their pages, by the parameter each is
    std::vector<TPartGiven> Rest; // the parts that complete P
    const char* Missing; // a part the page names as left while only Part is given
    float Sent; // P on the line once every part is given
};

void PrintTo(const TPartBesideSend& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

const TPartBesideSend PartBesideSendRows[] = {
    { "DR600Clock", "dr600-logger", { { 38, 305 }, { 98, 31 } }, 38, { "HonapSpinEdit", "12" },
        { { { "MinimalisMeresiTavolsagSpinEdit", "1" }, 5 } }, { { "NapSpinEdit", "5" } }, "Day", 1205.0f },
    { "FL900KeyParameter", "fl900", { { 0, 10 } }, 0, { "CalculationSystem_ComboBox", "Imperial (US)" },
        { { { "DampingTime_SpinEdit", "12" }, 20 }, { { "SpecificGravity_SpinEdit", "2" }, 32 } },
        { { "OperatingMode_ComboBox", "Liquid level measurement" }, { "EngineeringUnits_ComboBox", "ft" } },
        "Operating mode", 100.0f },
};

class PartBesideASendTest : public ProfileDeviceFixture, public ::testing::WithParamInterface<TPartBesideSend> {
protected:
    void SetUp() override
    {
        const TPartBesideSend& row = GetParam();
        ASSERT_NO_FATAL_FAILURE(SetUpProfileDevice(row.Profile, [&row](hartsim::SimDevice& D) {
            for (const auto& [p, value] : row.Device)
                D.Maker.Params[static_cast<size_t>(p)].Value = value;
            hartsim::SimFault once = RefusedReadOf(row.P);
            once.Count = 1;
            D.AddFault(once);
        }));
    }
    // Send, to the end of its batch; what it wrote.
    std::map<int, float> Send(QWidget& Window)
    {
        Server.ClearTranscript();
        Dialogs.Answers = { TModalResult::mrYes, TModalResult::mrYes };
        Window.findChild<QPushButton*>(QStringLiteral("MentesGomb"))->click();
        WaitBatchEnd();
        return WrittenParameters();
    }
};

TEST_P(PartBesideASendTest, APartGivenStaysThroughASendOfOtherRows)
{
    const TPartBesideSend& row = GetParam();
    RunPrgWindow<THARTVtlGenericPrgWForm>(Device, [&](THARTVtlGenericPrgWForm& Window) {
        QCoreApplication::processEvents();
        const TParameterItem* coded = Device->DeviceParameterHolder()->GetParameters()->GetItemByPID(row.P);
        ASSERT_TRUE(coded->GetValueNotRead());
        ASSERT_NO_FATAL_FAILURE(Give(Window, row.Part));
        for (const auto& [typed, p] : row.Typed)
            ASSERT_NO_FATAL_FAILURE(Give(Window, typed));

        std::map<int, float> written = Send(Window);
        ASSERT_FALSE(HasFatalFailure());
        for (const auto& [typed, p] : row.Typed)
            EXPECT_TRUE(written.contains(p)) << "the typed P" << p << " was not sent";
        EXPECT_FALSE(written.contains(row.P)) << "Send wrote P" << row.P << ", given in part";
        for (const QByteArray& read : RequestDataOf(Server.Requests(), 131))
            EXPECT_NE(read.at(0), char(row.P)) << "the Send read P" << row.P;
        EXPECT_TRUE(coded->GetValueNotRead());
        auto* part = Window.findChild<QWidget*>(QLatin1String(row.Part.Control));
        const QString shown = qobject_cast<QComboBox*>(part) ? qobject_cast<QComboBox*>(part)->currentText()
                                                             : qobject_cast<QAbstractSpinBox*>(part)->text();
        EXPECT_EQ(shown.toStdString(), row.Part.Value);
        EXPECT_TRUE(MissingShown(Window).contains(QLatin1String(row.Missing))) << MissingShown(Window).toStdString();

        for (const TPartGiven& rest : row.Rest)
            ASSERT_NO_FATAL_FAILURE(Give(Window, rest));
        written = Send(Window);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(written.contains(row.P)) << "the parts given did not make P" << row.P;
        EXPECT_FLOAT_EQ(written.at(row.P), row.Sent);
    });
}

// The part given stays through the Send of the other rows, which confirms what it wrote; closing then asks
// about the part, and No drops it: once the window is gone the row is again what the device last said of it,
// not read with the refusal's reason, no part given and nothing marked. The next window reads the row whole.
TEST_P(PartBesideASendTest, APartGivenBesideASendAndDeclinedAtClosingIsGone)
{
    const TPartBesideSend& row = GetParam();
    const TParameterItem* coded = Device->DeviceParameterHolder()->GetParameters()->GetItemByPID(row.P);
    QString refusal;
    RunPrgWindow<THARTVtlGenericPrgWForm>(Device, [&](THARTVtlGenericPrgWForm& Window) {
        QCoreApplication::processEvents();
        ASSERT_TRUE(coded->GetValueNotRead());
        refusal = coded->GetStatus();
        ASSERT_NO_FATAL_FAILURE(Give(Window, row.Part));
        for (const auto& [typed, p] : row.Typed)
            ASSERT_NO_FATAL_FAILURE(Give(Window, typed));
        ASSERT_FALSE(Send(Window).contains(row.P));
        ASSERT_NE(coded->GetDigitsGiven(), 0) << "the Send took the part given";
        Dialogs.Shown.clear();
        Dialogs.Answers = { TModalResult::mrNo };
        Window.close();
        EXPECT_FALSE(Window.isVisible()) << "No kept the window open";
        EXPECT_EQ(Dialogs.Shown.size(), 1) << "closing asked nothing about the part";
    });
    EXPECT_TRUE(coded->GetValueNotRead());
    EXPECT_EQ(coded->GetDigitsGiven(), 0) << "the part declined is still given";
    EXPECT_EQ(coded->GetStatus().toStdString(), refusal.toStdString());
    EXPECT_FALSE(coded->GetValueChanged());
    EXPECT_FALSE(coded->GetChecked());

    const float device = static_cast<float>(Sim->Maker.Params[static_cast<size_t>(row.P)].Value);
    RunPrgWindow<THARTVtlGenericPrgWForm>(Device, [&](THARTVtlGenericPrgWForm& Window) {
        QCoreApplication::processEvents();
        EXPECT_FALSE(coded->GetValueNotRead());
        EXPECT_FLOAT_EQ(coded->GetValue(), device);
        EXPECT_TRUE(MissingShown(Window).isEmpty()) << MissingShown(Window).toStdString();
        EXPECT_FALSE(Window.findChild<QPushButton*>(QStringLiteral("MentesGomb"))->isEnabled());
    });
}

INSTANTIATE_TEST_SUITE_P(Parts, PartBesideASendTest, ::testing::ValuesIn(PartBesideSendRows),
    [](const ::testing::TestParamInfo<TPartBesideSend>& Info) { return std::string(Info.param.Name); });

} // namespace
