// The parameter page frames: their choice tables, the order of the reports a user's change makes, the
// silence of values set from code, and the two dialogs they open.

#include "support/WindowShots.h"

#include "controls/SmallControlRoutines.h"
#include "controls/TStringHolder.h"
#include "devicewindows/NoValueControls.h"
#include "devicewindows/PageFrameTables.h"
#include "devicewindows/TApplication_Frame.h"
#include "devicewindows/TAramlasMeresFrame.h"
#include "devicewindows/THangTerjedeseSelectForm.h"
#include "devicewindows/TLoggerFrame.h"
#include "devicewindows/TMeasureConfigFrame_Dx600.h"
#include "devicewindows/TMeasureOptimalizeFrame_Dx600.h"
#include "devicewindows/TOutputsFrame_Dx600.h"
#include "devicewindows/TTankSiloAlakFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <tuple>

namespace {

using TReport = std::tuple<int, int, double>;

// Records every report of a frame.
struct TReports {
    // Reports in the order they came, as parameter number, digit and value: { 13, 1, 3 } is P13,
    // digit 1, set to 3.
    QList<TReport> List;
    // The handler keeps a pointer to this recorder, which must therefore exist whenever the frame
    // reports. The sender is not stored, so several frames can share one recorder when the test
    // expects silence from them all.
    void Bind(TPageFrameBase& Frame)
    {
        Frame.OnChangeParamValue = [this](TObject*, int P, int Digit, double Value) {
            List << TReport { P, Digit, Value };
        };
    }
};

// Finds by exact object name and type; a miss is recorded with the name, so the failure tells
// which control is wrong.
template <class T> T* Child(QWidget& Frame, const char* Name)
{
    auto* child = Frame.findChild<T*>(QString::fromLatin1(Name));
    EXPECT_NE(child, nullptr) << Name;
    return child;
}

// Picks an item as a user does (the combo's activation).
void Pick(QComboBox* Combo, int Index)
{
    // The index is set first so that the handler reads the new choice. setCurrentIndex() does not
    // emit activated(), which Qt keeps for a user's choice, so the signal is emitted by hand.
    Combo->setCurrentIndex(Index);
    emit Combo->activated(Index);
}

// Deleter for the frames made with NewObject(), which are released through FreeObject() instead of
// a plain delete.
struct FreeFrame {
    void operator()(TObject* Object) const { FreeObject(Object); }
};

TEST(PageFrameTablesTest, GeneratorModeOpensEitherTheAssignmentsOrTheFixedCurrent)
{
    // The first flag is for the assignments, the second for the fixed current, and exactly one of
    // them is open in a valid mode. An index on either side of the table gives no answer at all,
    // which differs from two false flags.
    EXPECT_EQ(CurrentGeneratorModeEnables(0), (TCurrentGeneratorEnables { true, false }));
    EXPECT_EQ(CurrentGeneratorModeEnables(1), (TCurrentGeneratorEnables { false, true }));
    EXPECT_EQ(CurrentGeneratorModeEnables(-1), std::nullopt);
    EXPECT_EQ(CurrentGeneratorModeEnables(2), std::nullopt);
}

TEST(PageFrameTablesTest, ChoiceTables)
{
    EXPECT_EQ(RelayFunctionState(0).Picture, QStringLiteral("Dx600ReleFunkcio_00"));
    EXPECT_TRUE(RelayFunctionState(3).PulseRateEnabled.value());
    EXPECT_FALSE(RelayFunctionState(3).ClearPulseRate);
    // An empty optional is not the same as false: index 7 gives no instruction about the relay
    // values, neither to enable nor to disable them.
    EXPECT_FALSE(RelayFunctionState(7).RelayValuesEnabled.has_value());

    EXPECT_FALSE(TankShapeState(9).P42ToP45.has_value());
    // The four flags stand for P42, P43, P44 and P45 in that order, so shape 3 opens P42 alone.
    EXPECT_EQ(TankShapeState(3).P42ToP45, (std::array<bool, 4> { true, false, false, false }));
    EXPECT_TRUE(TankShapeState(3).BEnabled);

    // The two flags are for P41 and P42. Method 21 uses both but has an empty picture name; 22 is
    // past the end and has neither flags nor picture.
    const std::tuple<int, std::optional<std::array<bool, 2>>, const char*> flows[] = {
        { 0, std::array<bool, 2> { false, false }, "PharshallCsatornaKepek_00_08" },
        { 9, std::array<bool, 2> { false, true }, "PharshallCsatornaKepek_09" },
        { 20, std::array<bool, 2> { true, false }, "PharshallCsatornaKepek_20" },
        { 21, std::array<bool, 2> { true, true }, "" },
        { 22, std::nullopt, "" },
    };
    for (const auto& [method, enabled, picture] : flows) {
        EXPECT_EQ(FlowMethodParamsEnabled(method), enabled) << method;
        EXPECT_EQ(FlowMethodPictureName(method), QString::fromLatin1(picture)) << method;
    }
    // Every named picture is there.
    InitPageFramePictures();
    // Stops at 20 because method 21 has no picture name to load.
    for (int method = 0; method <= 20; ++method) {
        QLabel image;
        EXPECT_TRUE(LoadImageFromResource(&image, FlowMethodPictureName(method))) << method;
    }

    // 1900 and 2000 tell the century rule apart: a year divisible by 100 is a leap year only if
    // 400 divides it too, hence 28 and 29 days.
    const std::tuple<int, int, int> months[]
        = { { 2024, 2, 29 }, { 2023, 2, 28 }, { 1900, 2, 28 }, { 2000, 2, 29 }, { 2023, 4, 30 }, { 2023, 12, 31 } };
    for (const auto& [year, month, days] : months)
        EXPECT_EQ(DaysInMonth(year, month), days) << year << "-" << month;

    // Mode 5 replaces the time after the slash: "m3/h" with "min" becomes "m3/min". Mode 3 picks
    // one side of the backslash, the mass unit for 1.2 and the volume unit for 0. Mode 2 leaves
    // the text as it is, even though a time unit is given.
    EXPECT_EQ(VolumeMassUnitText(QStringLiteral("m3/h"), 5, QStringLiteral("min"), 0), QStringLiteral("m3/min"));
    EXPECT_EQ(VolumeMassUnitText(QStringLiteral("m3\\t"), 3, QString(), 1.2), QStringLiteral("t"));
    EXPECT_EQ(VolumeMassUnitText(QStringLiteral("m3\\t"), 3, QString(), 0), QStringLiteral("m3"));
    EXPECT_EQ(VolumeMassUnitText(QStringLiteral("m3/h"), 2, QStringLiteral("min"), 0), QStringLiteral("m3/h"));
}

TEST(PageFrameTablesTest, SoundVelocityFoundAgainInFeet)
{
    // What the dialog gave in feet travels as a single and must find its row again.
    for (int row = 0; row < SoundVelocityRowCount; ++row) {
        // Narrowing to float drops digits of the feet value, so an exact comparison with the
        // table's double could miss the row. The search has to allow for that difference.
        const float feet = static_cast<float>(SoundVelocityShown(row, false));
        EXPECT_EQ(SoundVelocityRowOf(feet, false), row) << row;
        EXPECT_EQ(SoundVelocityRowOf(static_cast<float>(SoundVelocityShown(row, true)), true), row) << row;
    }
    // A velocity without a row falls back to row 0. The allowance must stay small: 445.6 is just
    // 0.1 away from the 445.5 of "Methane" in row 15 and still may not match it.
    EXPECT_EQ(SoundVelocityRowOf(500, true), 0);
    EXPECT_EQ(SoundVelocityRowOf(445.6, true), 0);
}

TEST(PageFramesTest, RelayFunctionReportsItsDependentsFirst)
{
    TOutputsFrame_Dx600 frame;
    TReports reports;
    reports.Bind(frame);
    // Values set from code are silent, but they are what the frame sends along later when the user
    // changes the function.
    frame.SetRelayMeghuzasiErtek(2.5f);
    frame.SetRelayElengedesiErtek(1.5f);
    frame.SetRelayFunction_ItemIndex(3);
    frame.SetRelayImpulzusArany(2);
    EXPECT_TRUE(reports.List.isEmpty());

    Pick(Child<QComboBox>(frame, "RelayFunction_Combobox"), 3);
    // Pulse rate, release value and pull-in value go out first and the function itself last.
    // Function 3 disables the two relay values, yet they are still reported.
    EXPECT_EQ(reports.List, (QList<TReport> { { 16, 1, 2 }, { 15, 0, 1.5 }, { 14, 0, 2.5 }, { 13, 1, 3 } }));
    EXPECT_FALSE(Child<QDoubleSpinBox>(frame, "ReleParameter_MeghuzasiErtek_SpinEdit")->isEnabled());

    reports.List.clear();
    Pick(Child<QComboBox>(frame, "RelayFunction_Combobox"), 0);
    // Function 0 has no pulse rate, so P16 is missing from the reports and its combo is left
    // without a choice, which reads as -1.
    EXPECT_EQ(reports.List, (QList<TReport> { { 15, 0, 1.5 }, { 14, 0, 2.5 }, { 13, 1, 0 } }));
    EXPECT_EQ(frame.GetRelayImpulzusArany(), -1);
    EXPECT_TRUE(Child<QDoubleSpinBox>(frame, "ReleParameter_MeghuzasiErtek_SpinEdit")->isEnabled());
    EXPECT_FALSE(Child<QLabel>(frame, "RelayFunctionImage")->pixmap().isNull());
    SaveWindowShot(frame, QStringLiteral("TOutputsFrame_Dx600"));
}

// Rows no read gave: the relay function shows no item and no picture, the relay values no number, each
// with the reason as its hint. A new relay function reports no relay value (the numbers behind the empty
// fields are neither the device's nor the user's); a number typed into one is reported, also the number
// the field held, and its own hint comes back.
TEST(PageFramesTest, ARowNoReadGaveShowsNoValueAndReportsOnlyWhatTheUserGives)
{
    TOutputsFrame_Dx600 frame;
    TReports reports;
    reports.Bind(frame);
    frame.SetRelayMeghuzasiErtek(2.5f);
    frame.SetRelayElengedesiErtek(1.0f);
    frame.SetRelayFunction_ItemIndex(0);
    auto* function = Child<QComboBox>(frame, "RelayFunction_Combobox");
    auto* pullIn = Child<QDoubleSpinBox>(frame, "ReleParameter_MeghuzasiErtek_SpinEdit");
    auto* release = Child<QDoubleSpinBox>(frame, "ReleParameter_ElengedesiErtek_SpinEdit");
    // Gives the field a hint of its own, so that the test can tell whether it returns after the
    // reason has been shown.
    pullIn->setToolTip(QStringLiteral("P14"));
    const QString reason = QStringLiteral("INVALID SELECTION!");
    // Rows 13, 14 and 15 are the function, the pull-in value and the release value; marking them
    // must itself report nothing.
    for (const TFrameBinding& row : frame.Bindings())
        if (row.P >= 13 && row.P <= 15)
            frame.MarkBoundNotRead(row, reason);
    EXPECT_EQ(function->currentIndex(), -1);
    EXPECT_TRUE(Child<QLabel>(frame, "RelayFunctionImage")->pixmap().isNull());
    for (QDoubleSpinBox* edit : { pullIn, release }) {
        EXPECT_TRUE(edit->text().isEmpty()) << edit->objectName().toStdString();
        EXPECT_EQ(edit->toolTip(), reason);
    }
    EXPECT_TRUE(reports.List.isEmpty());

    // Focus changes and the Tab key work on an active window, so the frame has to be shown and
    // activated before keys are sent.
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    Pick(function, 0);
    // In the test above the same choice also sent P15 and P14. Here both fields are empty, so the
    // function goes out alone.
    EXPECT_EQ(reports.List, (QList<TReport> { { 13, 1, 0 } }));
    EXPECT_NE(function->toolTip(), reason);
    EXPECT_TRUE(pullIn->text().isEmpty()) << "the new function showed a relay value no one gave";

    reports.List.clear();
    pullIn->setFocus();
    QTest::keyClicks(pullIn, QString::number(2.5, 'f', 1)); // the "." key is the decimal separator in any format
    QTest::keyClick(pullIn, Qt::Key_Tab);
    ASSERT_FALSE(reports.List.isEmpty());
    // The last report is compared, because typing may already have reported the partial numbers on
    // the way to 2.5.
    EXPECT_EQ(reports.List.last(), (TReport { 14, 0, 2.5 }));
    EXPECT_EQ(pullIn->toolTip(), QStringLiteral("P14"));
    // The state belongs to the single control: a value given to the pull-in field leaves the
    // release field unread.
    EXPECT_EQ(release->toolTip(), reason);

    // The very number the field held, typed: no change of the spin box's value, told when confirmed.
    reports.List.clear();
    release->setFocus();
    QTest::keyClicks(release, QStringLiteral("1"));
    // The field is empty but still holds 1.0 inside, so the key "1" changes nothing for the spin
    // box. The report has to come from the confirmation with Tab.
    EXPECT_TRUE(reports.List.isEmpty());
    QTest::keyClick(release, Qt::Key_Tab);
    EXPECT_EQ(reports.List, (QList<TReport> { { 15, 0, 1 } }));
    EXPECT_NE(release->toolTip(), reason);

    // A fill gives the rows their values and their hints back.
    for (const TFrameBinding& row : frame.Bindings())
        if (row.P == 13) {
            // An empty reason ends the unread state; the value is filled in after that.
            frame.MarkBoundNotRead(row, QString());
            frame.FillBound(row, 3);
        }
    EXPECT_EQ(function->currentIndex(), 3);
    EXPECT_FALSE(Child<QLabel>(frame, "RelayFunctionImage")->pixmap().isNull());
}

// Each kind of control shows no value with the reason as its hint, and gets its own hint back when the user
// gives it a value: a check box its third state, then two states again; a line edit and a label no text.
TEST(PageFramesTest, EveryKindOfControlShowsNoValueUntilOneIsGiven)
{
    QWidget page;
    auto* box = new QCheckBox(&page);
    auto* line = new QLineEdit(QStringLiteral("7"), &page);
    auto* label = new QLabel(QStringLiteral("m3"), &page);
    auto* spin = new QSpinBox(&page);
    spin->setRange(0, 100);
    spin->setValue(45);
    for (QWidget* control : std::initializer_list<QWidget*> { box, line, label, spin })
        control->setToolTip(QStringLiteral("own"));
    // The box starts out checked, so the third state seen below must come from ShowNoValue().
    box->setChecked(true);
    for (QWidget* control : std::initializer_list<QWidget*> { box, line, label, spin }) {
        ShowNoValue(control, QStringLiteral("Not read"));
        EXPECT_TRUE(ShowsNoValue(control)) << control->metaObject()->className();
        EXPECT_EQ(control->toolTip(), QStringLiteral("Not read"));
    }
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(line->text().isEmpty());
    EXPECT_TRUE(label->text().isEmpty());
    EXPECT_TRUE(spin->text().isEmpty());

    // The first click counts as giving a value and ends the unread state. The second has to reach
    // unchecked without passing the third state again.
    box->click();
    EXPECT_EQ(box->checkState(), Qt::Checked);
    box->click();
    EXPECT_EQ(box->checkState(), Qt::Unchecked) << "a value given leaves the third state behind";
    QList<int> spinValues;
    // Connected after the controls were marked, so the list holds just what typing causes.
    QObject::connect(spin, &QSpinBox::valueChanged, [&](int Value) { spinValues << Value; });
    page.show();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    line->setFocus();
    QTest::keyClicks(line, QStringLiteral("7"));
    spin->setFocus();
    QTest::keyClicks(spin, QStringLiteral("45"));
    QTest::keyClick(spin, Qt::Key_Tab);
    // The spin box still holds 45 behind its empty text. The first key makes it 4 and the second
    // 45 again, so the old number counts as a change here, unlike the one-digit "1" of the release
    // field above.
    EXPECT_EQ(spinValues, (QList<int> { 4, 45 })) << "typed 4 then 45";
    // The label is left out because a user cannot give it a value; code has to end its state with
    // EndNoValue().
    for (QWidget* control : std::initializer_list<QWidget*> { box, line, spin }) {
        EXPECT_FALSE(ShowsNoValue(control)) << control->metaObject()->className();
        EXPECT_EQ(control->toolTip(), QStringLiteral("own"));
    }
    EndNoValue(label);
    EXPECT_EQ(label->toolTip(), QStringLiteral("own"));
}

TEST(PageFramesTest, PropertiesSetFromCodeReportNothing)
{
    // One recorder serves all the frames of this test: a report from whichever of them would make
    // the list non-empty.
    TReports reports;
    TOutputsFrame_Dx600 outputs;
    reports.Bind(outputs);
    outputs.SetOutputValueFor4mA(1);
    outputs.SetOutputValueFor20mA(9);
    outputs.SetErrorIndication_ItemIndex(2);
    outputs.SetMertekegyseg(QStringLiteral("ft"));
    TTankSiloAlakFrame tank;
    reports.Bind(tank);
    tank.SetTartalyAlak_ItemIndex(2);
    tank.SetTartalyAlak_b_ItemIndex(1);
    tank.SetTartalySiloMeret_P43(4.5f);
    TAramlasMeresFrame flow;
    reports.Bind(flow);
    flow.SetAramlasMeresModszerei_ItemIndex(12);
    flow.SetP46_Value(3);
    TLoggerFrame logger;
    reports.Bind(logger);
    logger.SetNaplozasMod_ItemIndex(4);
    // A leap day: the day survives only if the limit for February 2024 is in force when it is set.
    // The day is read back at the end of the test.
    logger.SetRTC_Value({ 2024, 2, 29, 13, 45, 0, 0 });
    logger.SetP36_Value(7);
    std::unique_ptr<TMeasureOptimalizeFrame_Dx600, FreeFrame> optimise(
        NewObject<TMeasureOptimalizeFrame_Dx600>(nullptr));
    reports.Bind(*optimise);
    // Starts at a value the test does not set, so that an event that does not come is noticed.
    float gravity = -1;
    optimise->OnChangeSpecificGravity = [&](TObject*, float Value) { gravity = Value; };
    optimise->SetDampingTime(3);
    optimise->SetSoundVelocityAt20C(343);
    optimise->SetSpecificGravity(1.2f);
    std::unique_ptr<TMeasureConfigFrame_Dx600, FreeFrame> config(NewObject<TMeasureConfigFrame_Dx600>(nullptr));
    reports.Bind(*config);
    config->SetP4_Value(12);
    config->SetRounding_ItemIndex(2);
    EXPECT_TRUE(reports.List.isEmpty());
    // The specific gravity is told also when the window set it.
    EXPECT_FLOAT_EQ(gravity, 1.2f);
    // The unit given to the frame has to reach the label beside the 20 mA value too.
    EXPECT_EQ(outputs.findChild<QLabel*>(QStringLiteral("Unit20mALabel"))->text(), QStringLiteral("ft"));
    EXPECT_EQ(logger.GetRTC_Value().Day, 29);
}

TEST(PageFramesTest, TankShapeEnablesItsDimensions)
{
    TTankSiloAlakFrame frame;
    TReports reports;
    reports.Bind(frame);
    // The starting shape is set silently, so the two reports expected below come from the user's
    // choice alone.
    frame.SetTartalyAlak_ItemIndex(0);
    Pick(Child<QComboBox>(frame, "TartalyAlak_Combobox"), 1);
    const char* names[] = { "TartalyAlak_P41_SpinEdit", "TartalyAlak_P42_SpinEdit", "TartalyAlak_P43_SpinEdit",
        "TartalyAlak_P44_SpinEdit", "TartalyAlak_P45_SpinEdit" };
    // In the order of the names above, P41 to P45: shape 1 uses P41, P43 and P44, while P42 and
    // P45 are closed.
    const bool enabled[] = { true, false, true, true, false };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Child<QDoubleSpinBox>(frame, names[i])->isEnabled(), enabled[i]) << names[i];
    EXPECT_FALSE(Child<QComboBox>(frame, "TartalyAlak_b_Combobox")->isEnabled());
    // The disabled "b:" is reported as -1, which the parameter refuses.
    EXPECT_EQ(reports.List, (QList<TReport> { { 40, 2, -1 }, { 40, 1, 1 } }));
    EXPECT_FALSE(Child<QLabel>(frame, "TankShapeImage")->pixmap().isNull());
    SaveWindowShot(frame, QStringLiteral("TTankSiloAlakFrame"));
}

TEST(PageFramesTest, FlowMethodChoosesParametersAndPicture)
{
    TAramlasMeresFrame frame;
    TReports reports;
    reports.Bind(frame);
    // Method 18 needs P42 alone and has a picture, whereas 21 further down needs P41 as well and
    // has none. The old picture must then be cleared, not left standing.
    Pick(Child<QComboBox>(frame, "AramlasMeresModszerei_Combobox"), 18);
    EXPECT_FALSE(Child<QDoubleSpinBox>(frame, "AramlasMeresModszerei_P41_SpinEdit")->isEnabled());
    EXPECT_TRUE(Child<QDoubleSpinBox>(frame, "AramlasMeresModszerei_P42_SpinEdit")->isEnabled());
    EXPECT_FALSE(Child<QLabel>(frame, "FlowStructureImage")->pixmap().isNull());
    SaveWindowShot(frame, QStringLiteral("TAramlasMeresFrame"));
    Pick(Child<QComboBox>(frame, "AramlasMeresModszerei_Combobox"), 21);
    EXPECT_TRUE(Child<QDoubleSpinBox>(frame, "AramlasMeresModszerei_P41_SpinEdit")->isEnabled());
    EXPECT_TRUE(Child<QLabel>(frame, "FlowStructureImage")->pixmap().isNull());
    // Opening or closing P41 and P42 is not a change of their values, so nothing but the method,
    // P40 digit 11, is reported.
    EXPECT_EQ(reports.List, (QList<TReport> { { 40, 11, 18 }, { 40, 11, 21 } }));
}

TEST(PageFramesTest, LoggerModeAndCalendar)
{
    TLoggerFrame frame;
    TReports reports;
    reports.Bind(frame);
    // The 31st is chosen so that the later change to February has to shorten the day.
    frame.SetRTC_Value({ 2023, 3, 31, 8, 0, 0, 0 });
    Pick(Child<QComboBox>(frame, "NaplozasMod_ComboBox"), 4);
    // Mode 4 brings its own starting values: P35 and P36 both become 1, and their labels change to
    // "Low" and "High".
    EXPECT_FLOAT_EQ(frame.GetP35_Value(), 1);
    EXPECT_FLOAT_EQ(frame.GetP36_Value(), 1);
    EXPECT_EQ(Child<QLabel>(frame, "P35_Label")->text(), QStringLiteral("Low"));
    EXPECT_EQ(Child<QLabel>(frame, "P36_Label")->text(), QStringLiteral("High"));
    EXPECT_EQ(frame.GetHibakNaplozasa_ItemIndex(), 0);
    // The new parameter values are reported like user edits, the loggings the mode chose too, the mode last.
    EXPECT_EQ(reports.List, (QList<TReport> { { 35, 0, 1 }, { 36, 0, 1 }, { 34, 2, 0 }, { 34, 3, 0 }, { 34, 1, 4 } }));
    SaveWindowShot(frame, QStringLiteral("TLoggerFrame"));

    // Mode 0 closes the fields that belong to logging.
    Pick(Child<QComboBox>(frame, "NaplozasMod_ComboBox"), 0);
    EXPECT_FALSE(Child<QDoubleSpinBox>(frame, "P35_SpinEdit")->isEnabled());
    EXPECT_FALSE(Child<QComboBox>(frame, "StatuszNaplozasa_ComboBox")->isEnabled());

    auto* year = Child<QSpinBox>(frame, "EvSzamSpinEdit");
    auto* month = Child<QSpinBox>(frame, "HonapSpinEdit");
    auto* day = Child<QSpinBox>(frame, "NapSpinEdit");
    year->setValue(2024);
    // February 2024 lowers the day's limit from 31 to 29, and the spin box pulls its value down
    // with it.
    month->setValue(2);
    EXPECT_EQ(day->maximum(), 29);
    EXPECT_EQ(day->value(), 29);
    reports.List.clear();
    year->setValue(2023);
    EXPECT_EQ(day->maximum(), 28);
    // The year's change lowers the limit to 28 and so moves the day from 29 to 28. This happens
    // before the year reports itself, so P38 comes ahead of P37 and the pair never describes 29
    // February 2023.
    EXPECT_EQ(reports.List, (QList<TReport> { { 38, 11, 28 }, { 37, 0, 2023 } }));
    frame.SetLoggerBoxVisible(false);
    EXPECT_FALSE(frame.GetLoggerBoxVisible());
}

TEST(PageFramesTest, ApplicationFrameReportsTheUnitBeforeTheSystem)
{
    TMultiStringHolder units;
    // The first row names the systems, and the rows after it hold the units of each system in the
    // same order: row 1 for "Metric", row 2 for "Imperial".
    units.AddStrings({ QStringLiteral("Metric"), QStringLiteral("Imperial") });
    units.AddStrings({ QStringLiteral("m"), QStringLiteral("cm") });
    units.AddStrings({ QStringLiteral("ft"), QStringLiteral("inch") });
    TStringHolder modes;
    modes.SetStrings({ QStringLiteral("Level"), QStringLiteral("Flow") });
    TApplication_Frame frame;
    TReports reports;
    reports.Bind(frame);
    QList<std::pair<int, QString>> unitEvents;
    QList<bool> systemEvents;
    frame.OnChangeEngineeringUnit
        = [&](TObject*, int Code, const QString& Text) { unitEvents << std::make_pair(Code, Text); };
    frame.OnChangeCalcSystemMode = [&](TObject*, bool Metric) { systemEvents << Metric; };
    frame.SetOperatingModeTable(&modes);
    frame.SetCalcSystemAndEngUnitsTable(&units);
    EXPECT_TRUE(Child<QComboBox>(frame, "OperatingMode_ComboBox")->isEnabled());
    // The table has opened the combo. This lock has to close it again even though there are items
    // to choose from.
    frame.SetMukodesiModChangeEnabled(false);
    EXPECT_FALSE(Child<QComboBox>(frame, "OperatingMode_ComboBox")->isEnabled());
    // Index 1 is looked up in the metric row, which gives "cm".
    frame.SetEngineeringUnits_ItemIndex(1);
    EXPECT_EQ(frame.GetMertekegyseg(), QStringLiteral("cm"));
    EXPECT_TRUE(reports.List.isEmpty());

    Pick(Child<QComboBox>(frame, "CalculationSystem_ComboBox"), 1);
    // A new system brings a new list of units, so the unit goes back to index 0, now "ft". It is
    // reported as digit 2 before the system's own digit 3.
    EXPECT_EQ(reports.List, (QList<TReport> { { 0, 2, 0 }, { 0, 3, 1 } }));
    EXPECT_EQ(frame.GetMertekegyseg(), QStringLiteral("ft"));
    EXPECT_EQ(systemEvents, QList<bool> { false });
    // The last event is compared, since setting the table and the unit from code may have raised
    // earlier ones.
    EXPECT_EQ(unitEvents.last(), std::make_pair(0, QStringLiteral("ft")));
    SaveWindowShot(frame, QStringLiteral("TApplication_Frame"));
}

TEST(PageFramesTest, MeasureConfigWithoutTableAndModeChange)
{
    // Without a table there is nothing to choose, so both combos have to be empty and disabled
    // instead of showing stale or default items.
    std::unique_ptr<TMeasureConfigFrame_Dx600, FreeFrame> frame(NewObject<TMeasureConfigFrame_Dx600>(nullptr));
    for (const char* name : { "MeasurementMode_ComboBox", "MeasurementUnit_Combobox" }) {
        EXPECT_EQ(Child<QComboBox>(*frame, name)->count(), 0) << name;
        EXPECT_FALSE(Child<QComboBox>(*frame, name)->isEnabled()) << name;
    }
    // The first row holds the modes and the following rows the units of each mode: "mm" is offered
    // for "Level" alone.
    TMultiStringHolder table;
    table.AddStrings({ QStringLiteral("Distance"), QStringLiteral("Level") });
    table.AddStrings({ QStringLiteral("m"), QStringLiteral("cm") });
    table.AddStrings({ QStringLiteral("m"), QStringLiteral("mm") });
    TReports reports;
    reports.Bind(*frame);
    QList<int> modes;
    frame->OnMeasureModeIndexChange = [&](TObject*, int Mode) { modes << Mode; };
    frame->SetMeresModNum(2);
    frame->SetMeresiModAndMeasureUnitItemsTable(&table);
    EXPECT_EQ(frame->GetMeasureModeIndex(), 0);
    EXPECT_TRUE(reports.List.isEmpty());
    Pick(Child<QComboBox>(*frame, "MeasurementMode_ComboBox"), 1);
    // Same order as for the system above: the unit that the new mode resets (P2) goes out first,
    // then the mode (P1).
    EXPECT_EQ(reports.List, (QList<TReport> { { 2, 2, 0 }, { 1, 1, 1 } }));
    EXPECT_EQ(Child<QComboBox>(*frame, "MeasurementUnit_Combobox")->itemText(1), QStringLiteral("mm"));
    EXPECT_EQ(modes.last(), 1);
    SaveWindowShot(frame.get(), QStringLiteral("TMeasureConfigFrame_Dx600"));

    // A mode no read gave is no mode for what follows it, not the one shown last.
    for (const TFrameBinding& row : frame->Bindings())
        if (row.P == 1 && row.Digit == 1)
            frame->MarkBoundNotRead(row, QStringLiteral("Not read"));
    EXPECT_EQ(Child<QComboBox>(*frame, "MeasurementMode_ComboBox")->currentIndex(), -1);
    EXPECT_EQ(frame->GetMeasureModeIndex(), -1);
    // The mode event is raised also when code takes the mode away, so listeners learn that there
    // is none at present.
    EXPECT_EQ(modes.last(), -1);
}

// Every row of a frame's table: filled from code it reports nothing; changed by the user it reports its own
// parameter and digit last (after the dependents it implies); unbound, it neither fills nor reports.
TEST(PageFramesTest, EachBoundControlReportsItsRowAndUnboundNothing)
{
    TOutputsFrame_Dx600 outputs;
    TTankSiloAlakFrame tank;
    TAramlasMeresFrame flow;
    TLoggerFrame logger;
    std::unique_ptr<TMeasureOptimalizeFrame_Dx600, FreeFrame> optimise(
        NewObject<TMeasureOptimalizeFrame_Dx600>(nullptr));
    for (TPageFrameBase* frame :
        std::initializer_list<TPageFrameBase*> { &outputs, &tank, &flow, &logger, optimise.get() }) {
        // A new recorder for each frame, bound in place of the one before, so reports of different
        // frames cannot mix.
        TReports reports;
        reports.Bind(*frame);
        ASSERT_FALSE(frame->Bindings().empty());
        // A copy, because Unbind() below removes rows from the frame's own list while the loop is
        // still running over them.
        const std::vector<TFrameBinding> rows(frame->Bindings().begin(), frame->Bindings().end());
        for (const TFrameBinding& row : rows) {
            SCOPED_TRACE(row.ObjectName);
            frame->FillBound(row, 1);
            EXPECT_TRUE(reports.List.isEmpty());
            QObject* control = frame->findChild<QObject*>(QString::fromLatin1(row.ObjectName));
            ASSERT_NE(control, nullptr);
            // Every branch picks a value that differs from the current one, since setting the same
            // value again would raise no signal. An integer box moves to its minimum, or one above
            // it if it is already there, which keeps it within its range.
            const auto change = [&] {
                if (auto* combo = qobject_cast<QComboBox*>(control))
                    Pick(combo, combo->currentIndex() == 0 ? 1 : 0);
                else if (auto* edit = qobject_cast<QDoubleSpinBox*>(control))
                    edit->setValue(edit->value() + 1);
                else if (auto* spin = qobject_cast<QSpinBox*>(control))
                    spin->setValue(spin->value() == spin->minimum() ? spin->value() + 1 : spin->minimum());
            };
            change();
            ASSERT_FALSE(reports.List.isEmpty());
            // The last report is the row's own; the dependents it implies may come before it.
            EXPECT_EQ(std::get<0>(reports.List.last()), row.P);
            EXPECT_EQ(std::get<1>(reports.List.last()), row.Digit);
            reports.List.clear();

            frame->Unbind(control);
            EXPECT_EQ(FindFrameBinding(frame->Bindings(), control->objectName()), nullptr);
            change();
            // Other rows may still report because they depend on this control, so the list need
            // not be empty. It just may not contain the row that was unbound.
            for (const TReport& report : reports.List)
                EXPECT_FALSE(std::get<0>(report) == row.P && std::get<1>(report) == row.Digit);
            reports.List.clear();
        }
        // Each row was unbound in turn, so none may be left.
        EXPECT_TRUE(frame->Bindings().empty());
    }
}

TEST(PageFramesTest, SoundVelocityDialogInFeetFindsItsOwnChoice)
{
    std::unique_ptr<TMeasureOptimalizeFrame_Dx600, FreeFrame> frame(NewObject<TMeasureOptimalizeFrame_Dx600>(nullptr));
    // Type 1 is the system in feet, which the dialog has to take over: its metre mode is expected
    // to be off.
    frame->SetCalcSystemType(1);
    TReports reports;
    reports.Bind(*frame);
    int preselected = -1;
    // Stands in for running the dialog modally: the test makes the choice itself and returns the
    // result code the frame would get from the user.
    frame->RunSoundVelocityDialog = [&](THangTerjedeseSelectForm& Dialog) {
        EXPECT_FALSE(Dialog.GetDisplayMeterMode());
        preselected = Dialog.List()->indexOfTopLevelItem(Dialog.List()->currentItem());
        Dialog.List()->setCurrentItem(Dialog.List()->topLevelItem(15));
        SaveWindowShot(Dialog, QStringLiteral("THangTerjedeseSelectForm"));
        Dialog.accept();
        return static_cast<int>(QDialog::Accepted);
    };
    frame->SelectSoundVelocity();
    EXPECT_EQ(preselected, 0);
    const float methane = frame->GetSoundVelocityAt20C();
    // 445.5 m/s times about 3.2808 is about 1461.6 ft/s. The tolerance covers the narrowing to
    // float.
    EXPECT_NEAR(methane, 445.5 * FeetPerMetre, 0.1);
    ASSERT_FALSE(reports.List.isEmpty());
    EXPECT_EQ(std::get<0>(reports.List.last()), 31);

    // The value the device keeps (a single) opens the dialog on "Methane" again.
    frame->RunSoundVelocityDialog = [&](THangTerjedeseSelectForm& Dialog) {
        preselected = Dialog.List()->indexOfTopLevelItem(Dialog.List()->currentItem());
        // A cancelled dialog leaves the velocity as it was and reports nothing, although a row was
        // selected in it.
        return static_cast<int>(QDialog::Rejected);
    };
    reports.List.clear();
    frame->SelectSoundVelocity();
    EXPECT_EQ(preselected, 15);
    EXPECT_TRUE(reports.List.isEmpty());
    EXPECT_FLOAT_EQ(frame->GetSoundVelocityAt20C(), methane);
    SaveWindowShot(frame.get(), QStringLiteral("TMeasureOptimalizeFrame_Dx600"));
}

// Each rate, distance and velocity shows its own kind of unit, in the system the window chose.
TEST(PageFramesTest, OptimisationUnitsFollowTheSystemAndTheLengthUnit)
{
    std::unique_ptr<TMeasureOptimalizeFrame_Dx600, FreeFrame> frame(NewObject<TMeasureOptimalizeFrame_Dx600>(nullptr));
    // The rates follow the system and not the length unit: with "cm" the distances show "cm" while
    // the rates stay at "m/h". The third case goes back to metric after imperial, so the labels
    // have to change in both directions.
    const struct {
        int System;
        const char* Length;
        const char* Rate;
        const char* Velocity;
    } cases[] = { { 0, "cm", "m/h", "m/s" }, { 1, "inch", "ft/h", "ft/s" }, { 0, "m", "m/h", "m/s" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Length);
        frame->SetCalcSystemType(c.System);
        frame->SetMertekegyseg(QString::fromLatin1(c.Length));
        const QString rate = QString::fromLatin1(c.Rate);
        EXPECT_EQ(Child<QLabel>(*frame, "LevelElevationRateUnitLabel")->text(), rate);
        EXPECT_EQ(Child<QLabel>(*frame, "LevelDescentRateUnitLabel")->text(), rate);
        EXPECT_EQ(Child<QLabel>(*frame, "DistanceObject1UnitLabel")->text(), QString::fromLatin1(c.Length));
        EXPECT_EQ(Child<QLabel>(*frame, "DistanceObject2UnitLabel")->text(), QString::fromLatin1(c.Length));
        EXPECT_EQ(Child<QLabel>(*frame, "SoundVelocityUnitLabel")->text(), QString::fromLatin1(c.Velocity));
    }
}

} // namespace
