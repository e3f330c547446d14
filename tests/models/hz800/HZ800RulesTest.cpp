// The HZ800 window's decisions without widgets: P10 codes and units, unit conversion, the layout by firmware
// version and the checks before an upload.

#include "hart/TParameterTransfer.h"
#include "models/hz800/rules/HZ800FirmwareLayout.h"
#include "models/hz800/rules/HZ800Units.h"
#include "models/hz800/rules/HZ800UploadChecks.h"
#include "models/hz800/rules/HZ800WindowTexts.h"

#include "params/TParameterHolder.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "platform/OwnedObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

TEST(HZ800UnitsTest, EveryCodeDecomposesAndComposesBack)
{
    for (const THZ800P10Code& row : HZ800P10Codes()) {
        const THZ800Selection selection = HZ800SelectionFromP10(row.Code);
        EXPECT_EQ(HZ800P10FromSelection(selection.Mode, selection.System, selection.UnitIndex), row.Code);
        // The unit the selection shows in the newest table is the code's unit.
        const QStringList units
            = HZ800UnitTable(THZ800UnitTableKind::OpModeMERandME_V3).Units(selection.Mode, selection.System);
        ASSERT_LT(selection.UnitIndex, units.size()) << row.Code;
        EXPECT_EQ(units.at(selection.UnitIndex), QLatin1String(row.Unit));
    }
    // Combinations without a code, and codes without a row (which read as pressure in mBar).
    EXPECT_EQ(HZ800P10FromSelection(1, 1, 1), -1);
    EXPECT_EQ(HZ800P10FromSelection(0, 0, 1), -1);
    EXPECT_EQ(HZ800P10FromSelection(-1, 0, 0), -1);
    EXPECT_EQ(HZ800SelectionFromP10(9), THZ800Selection {});
    EXPECT_EQ(HZ800SelectionFromP10(-3), THZ800Selection {});
}

TEST(HZ800UnitsTest, FactorsToMillibarTakeTheUnitsDigitOfCompensatedCodes)
{
    EXPECT_DOUBLE_EQ(HZ800FactorToMillibar(0), 1.0);
    EXPECT_DOUBLE_EQ(HZ800FactorToMillibar(1), 68.9475728001037);
    EXPECT_DOUBLE_EQ(HZ800FactorToMillibar(5), 98.0665);
    EXPECT_DOUBLE_EQ(HZ800FactorToMillibar(13), HZ800FactorToMillibar(3));
    EXPECT_DOUBLE_EQ(HZ800FactorToMillibar(14), 0.980665);
    for (int other : { -1, 6, 9, 16, 100 })
        EXPECT_DOUBLE_EQ(HZ800FactorToMillibar(other), 1.0) << other;
}

TEST(HZ800UnitsTest, UnitTablesFollowTheStepOfTheirGeneration)
{
    const THZ800UnitTable& older = HZ800UnitTable(THZ800UnitTableKind::OpModeMERandME);
    EXPECT_EQ(older.Step, 1);
    EXPECT_EQ(older.Systems(), QStringList({ "Metric (EU)" }));
    EXPECT_EQ(older.Units(0, 0), QStringList({ "mBar" }));
    EXPECT_EQ(older.Units(1, 0), QStringList({ "mmH2O" }));
    const THZ800UnitTable& v2 = HZ800UnitTable(THZ800UnitTableKind::OpModeMERandME_V2);
    EXPECT_EQ(v2.Systems(), QStringList({ "Metric (EU)", "Imperial (US)" }));
    EXPECT_EQ(v2.Units(0, 1), QStringList({ "psi" }));
    EXPECT_EQ(v2.Units(1, 0), QStringList({ "mmH2O" }));
    EXPECT_EQ(v2.Units(1, 1), QStringList({ "ftH2O" }));
    const THZ800UnitTable& v3 = HZ800UnitTable(THZ800UnitTableKind::OpModeMERandME_V3);
    EXPECT_EQ(v3.Units(1, 0), QStringList({ "mmH2O", "cmH2O", "mH2O" }));
    EXPECT_TRUE(v3.Units(2, 0).isEmpty());
    EXPECT_TRUE(v3.Units(-1, 0).isEmpty());
}

TEST(HZ800FirmwareLayoutTest, EachVersionStepAddsItsFeature)
{
    struct TCase {
        double P97;
        bool New;
        bool Damping;
        bool TemperaturePage;
        THZ800UnitTableKind Table;
        bool Compensation;
        bool Density;
    };
    using K = THZ800UnitTableKind;
    const TCase cases[] = {
        { 1.98, false, false, false, K::OpModeMERandME, false, false },
        { 2.00, true, false, false, K::OpModeMERandME_V2, false, false },
        // A version read back a hair below its value still counts as that version.
        { 2.0099999, true, true, false, K::OpModeMERandME_V2, false, false },
        { 2.02, true, true, true, K::OpModeMERandME_V2, false, false },
        { 2.0599999, true, true, true, K::OpModeMERandME_V3, false, false },
        { 2.12, true, true, true, K::OpModeMERandME_V3, true, false },
        { 2.14, true, true, true, K::OpModeMERandME_V3, true, true },
        { std::nan(""), false, false, false, K::OpModeMERandME, false, false },
    };
    for (const TCase& c : cases) {
        const THZ800FirmwareLayout layout = HZ800FirmwareLayoutFor(c.P97);
        EXPECT_EQ(layout.NewFirmware, c.New) << c.P97;
        EXPECT_EQ(layout.DampingShown, c.Damping) << c.P97;
        EXPECT_EQ(layout.P24Used, c.Damping) << c.P97;
        EXPECT_EQ(layout.TemperaturePageTag == 0, c.TemperaturePage) << c.P97;
        EXPECT_EQ(layout.P11Used, c.TemperaturePage) << c.P97;
        EXPECT_EQ(layout.UnitTable, c.Table) << c.P97;
        EXPECT_EQ(layout.TemperatureCompensationShown, c.Compensation) << c.P97;
        EXPECT_EQ(layout.DensityShown, c.Density) << c.P97;
        EXPECT_EQ(layout.P05Used, c.Density) << c.P97;
        EXPECT_EQ(layout.ErrorIndicationShown, !c.New) << c.P97;
        EXPECT_EQ(layout.SpecialPanelsShown, c.New) << c.P97;
        EXPECT_EQ(layout.OutputPageTag, c.New ? 0 : -1) << c.P97;
    }
}

TEST(HZ800UploadChecksTest, OutputRangeAgainstTheSensorRange)
{
    struct TCase {
        double Low;
        double High;
        THZ800RangeVerdict Verdict;
    };
    using V = THZ800RangeVerdict;
    const TCase cases[] = {
        { 0, 50, V::SpanTooSmall },
        { 0, 150, V::AcceptedWithWarning },
        { 0, 300, V::Accepted },
        { 1100, 1200, V::OutsideRange },
        // Overlapping the sensor range is accepted by the second alternative.
        { 0, 1200, V::Accepted },
        { -200, -100, V::OutsideRange },
        // A reversed range is measured by its absolute span.
        { 300, 0, V::Accepted },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(HZ800CheckOutputRange(c.Low, c.High, 0, 1000, 0.1, 0.2), c.Verdict) << c.Low << " " << c.High;
    EXPECT_EQ(HZ800RangeMessage(V::SpanTooSmall, 0.1),
        "The entered output current values are wrong, the span value is too small!\r\n"
        "The possible minimum span value of full scale is 0.10 %.");
    EXPECT_TRUE(HZ800RangeMessage(V::AcceptedWithWarning, 0.1).startsWith("Attention to the specified output"));
    EXPECT_EQ(HZ800RangeMessage(V::OutsideRange, 0.1),
        "The entered output current values are wrong, outside of the possible measuring range!");
    EXPECT_TRUE(HZ800RangeMessage(V::Accepted, 0.1).isEmpty());
}

class HZ800HolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(Holder->LoadFromResource(QStringLiteral("DevVtlHZ800_ParameterList")), 16);
        Items()->SetPValue(20, 0);
        Items()->SetPValue(21, 1000);
        Items()->SetPValue(22, 0.1f);
        Items()->SetPValue(23, 0.2f);
        Items()->AllValuesChangedOKAndClearCheckedState();
    }
    TParameterItems* Items() const { return Holder->GetParameters(); }
    void Edit(int Number, float Value)
    {
        Items()->SetPValue(Number, Value);
        Items()->SetPCheckedState(Number, true);
        Items()->GetItemByPID(Number)->SetCheckedForDownloadUpload(true);
    }
    TOwnedObject<TParameterHolder> Holder { new TParameterHolder(nullptr) };
};

TEST_F(HZ800HolderTest, RangeCheckConvertsTheFramesValuesToMillibarFirst)
{
    // 0 to 1 psi is 68.9 mbar: too small against 100 mbar; 0 to 3 psi passes with the warning.
    EXPECT_EQ(HZ800CheckOutputRangeOfHolder(*Items(), 0, 1, 1).Verdict, THZ800RangeVerdict::SpanTooSmall);
    EXPECT_FALSE(HZ800CheckOutputRangeOfHolder(*Items(), 0, 1, 1).Passed);
    const THZ800CheckResult warned = HZ800CheckOutputRangeOfHolder(*Items(), 0, 2.5, 1);
    EXPECT_EQ(warned.Verdict, THZ800RangeVerdict::AcceptedWithWarning);
    EXPECT_TRUE(warned.Passed);
    EXPECT_TRUE(HZ800CheckOutputRangeOfHolder(*Items(), 0, 300, 0).Passed);
}

TEST_F(HZ800HolderTest, MillibarMoveSendsThePairEachFromTheUnitItIsHeldIn)
{
    struct TCase {
        int HeldUnitCode; // of P00 (0: none, the unit of P10 counts)
        float Typed;
        double Millibar;
    };
    const TCase cases[] = {
        { 0, 1.0f, 68.9475728 }, // psi, by P10
        { 8, 1000.0f, 1000.0 }, // held in millibar: exactly the value
        { 239, 100.0f, 9.80665 }, // mmH2O although P10 says psi
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.HeldUnitCode);
        Items()->SetPValue(10, 1); // psi
        Items()->SetPValue(1, 1000);
        Items()->SetPValue(3, 999);
        Items()->AllValuesChangedOKAndClearCheckedState();
        Items()->GetItemByPID(0)->SetValueUnitDimCode(static_cast<uint8_t>(c.HeldUnitCode));
        Items()->GetItemByPID(1)->SetValueUnitDimCode(8); // the device gave P01 in millibar
        Edit(0, c.Typed);
        const THZ800CheckResult result = HZ800MoveOutputsToMillibar(*Items());
        EXPECT_TRUE(result.Passed);
        EXPECT_NEAR(Items()->GetPValueATDigitSingle(2), c.Millibar, 1e-4);
        EXPECT_FALSE(Items()->GetPCheckedState(0));
        EXPECT_FALSE(Items()->GetItemByPID(0)->GetCheckedForDownloadUpload());
        EXPECT_TRUE(Items()->GetPCheckedState(2));
        EXPECT_TRUE(Items()->GetItemByPID(2)->GetCheckedForDownloadUpload());
        // The 20 mA assignment the user left goes with it, exactly as the device gave it.
        EXPECT_EQ(Items()->GetPValueATDigitSingle(3), 1000.0f);
        EXPECT_FALSE(Items()->GetPCheckedState(1));
        EXPECT_TRUE(Items()->GetPCheckedState(3));
        EXPECT_TRUE(Items()->GetItemByPID(3)->GetCheckedForDownloadUpload());
        EXPECT_EQ(result.Moved, (std::vector<std::pair<int, int>> { { 0, 2 }, { 1, 3 } }));
    }
}

TEST(HZ800UnitsTest, AssignmentsConvertThroughMillibarAndUnitCodesNameTheirP10Unit)
{
    EXPECT_EQ(HZ800ConvertAssignment(1000, 0, 0), 1000);
    EXPECT_EQ(HZ800ConvertAssignment(1000, -1, 1), 1000);
    EXPECT_EQ(HZ800ConvertAssignment(1000, 1, 7), 1000);
    EXPECT_NEAR(HZ800ConvertAssignment(1000, 0, 1), 14.5037738, 1e-6);
    // There and back again in double precision is the value itself to single precision.
    for (int from = 0; from < 6; ++from)
        for (int to = 0; to < 6; ++to)
            EXPECT_EQ(
                static_cast<float>(HZ800ConvertAssignment(HZ800ConvertAssignment(1000, from, to), to, from)), 1000.0f)
                << from << " " << to;
    EXPECT_NEAR(HZ800ConvertAssignment(1, 5, 4), 100, 1e-9);
    for (const THZ800P10Code& row : HZ800P10Codes())
        EXPECT_EQ(HZ800P10CodeOfUnitCode(row.HARTUnitCode), row.Code);
    EXPECT_EQ(HZ800P10CodeOfUnitCode(8), 0);
    EXPECT_EQ(HZ800P10CodeOfUnitCode(6), 1);
    EXPECT_EQ(HZ800P10CodeOfUnitCode(0), std::nullopt);
    EXPECT_EQ(HZ800P10CodeOfUnitCode(45), std::nullopt);
}

TEST(HZ800UnitsTest, AUnitChangeSendsEveryAssignmentItChangesForTheDevice)
{
    struct TCase {
        int From;
        int To;
        double Value;
        bool Marks;
    };
    const TCase cases[] = {
        { 0, 1, 100, true },
        { 5, 14, 1, true }, // 14 is 4 with temperature compensation
        { 0, 1, 0, false }, // 0 is 0 in every unit
        { 1, 1, 100, false },
        { 1, 11, 100, false }, // the same unit
        { -1, 1, 100, false }, // nothing shown before: the fill, not a change
        { 0, 6, 100, false },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(HZ800UnitChangeMarksAssignment(c.From, c.To, c.Value), c.Marks) << c.From << " " << c.To;
}

TEST(HZ800WindowTextsTest, AFailedWriteNamesTheAssignmentSentAsItsMillibarParameter)
{
    const std::vector<std::pair<int, int>> moved { { 0, 2 }, { 1, 3 } };
    EXPECT_EQ(HZ800NameAssignmentsInMessage(QStringLiteral("No answer!\r\nThe write of parameter P03 failed."), moved),
        QStringLiteral("No answer!\r\nThe write of parameter P01 failed."));
    EXPECT_EQ(HZ800NameAssignmentsInMessage(QStringLiteral("P02 and P023"), moved), QStringLiteral("P00 and P023"));
    // A session that moved nothing names its parameters as they went.
    EXPECT_EQ(HZ800NameAssignmentsInMessage(QStringLiteral("parameter P03"), {}), QStringLiteral("parameter P03"));
}

TEST_F(HZ800HolderTest, MillibarMoveLeavesAnUneditedHolderAlone)
{
    Items()->SetPValue(2, 7);
    Items()->AllValuesChangedOKAndClearCheckedState();
    EXPECT_TRUE(HZ800MoveOutputsToMillibar(*Items()).Passed);
    EXPECT_EQ(Items()->GetPValueATDigitSingle(2), 7.0f);
    EXPECT_EQ(Items()->GetParamCheckedNum(), 0);
}

// The device takes the pair: an assignment the window was not given (its read refused), or a P10 it was not
// given for an assignment without a unit of its own, moves nothing and is named; the holder stays as it was.
TEST_F(HZ800HolderTest, TheMoveTakesNoValueTheWindowWasNotGiven)
{
    struct TCase {
        const char* Name;
        int NotRead;
        int Unknown;
    };
    const TCase cases[] = { { "P10NotRead", 10, 10 }, { "P00NotRead", 0, 0 } };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Items()->SetPValue(10, 1);
        Items()->SetPValue(0, 1.5f);
        Items()->SetPValue(2, 100);
        Items()->AllValuesChangedOKAndClearCheckedState();
        Items()->GetItemByPID(0)->SetValueUnitDimCode(0);
        TParameterTransfer::MarkNotRead(*Items()->GetItemByPID(c.NotRead));
        Edit(1, 20);
        const THZ800CheckResult move = HZ800MoveOutputsToMillibar(*Items());
        EXPECT_FALSE(move.Passed);
        EXPECT_EQ(move.Unknown, c.Unknown);
        EXPECT_TRUE(move.Moved.empty());
        EXPECT_EQ(Items()->GetPValueATDigitSingle(2), 100.0f);
        EXPECT_FALSE(Items()->GetPCheckedState(2));
        EXPECT_TRUE(Items()->GetPCheckedState(1));
        EXPECT_EQ(HZ800CheckOutputRangeOfHolder(*Items(), 1.5, 20, 1).Unknown,
            c.NotRead == 0 ? std::optional<int>(0) : std::nullopt);
    }
}

// The sensor's range is what the assignments are checked against: rows of it the window was not given fail the
// check, before the Send's move as before a settings download, and each of them is named.
TEST_F(HZ800HolderTest, ASensorRangeNotReadFailsTheCheckAndEachRowIsNamed)
{
    struct TCase {
        QList<int> NotRead;
        const char* Named;
    };
    const TCase cases[] = {
        { { 20 }, "Settings not sent: the device's value of parameter P20 was not read" },
        { { 21, 23 }, "Settings not sent: the device's values of parameters P21, P23 were not read" },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Named);
        Holder.reset(new TParameterHolder(nullptr));
        ASSERT_NO_FATAL_FAILURE(SetUp());
        for (const auto& [number, value] : { std::pair { 0, 0.0f }, { 1, 300.0f }, { 2, 0.0f }, { 3, 300.0f } })
            Items()->SetPValue(number, value);
        Items()->AllValuesChangedOKAndClearCheckedState();
        for (const int number : c.NotRead)
            TParameterTransfer::MarkNotRead(*Items()->GetItemByPID(number));
        const THZ800CheckResult range = HZ800CheckOutputRangeOfHolder(*Items(), 0, 300, 0);
        EXPECT_FALSE(range.Passed);
        EXPECT_EQ(range.RangeNotRead, c.NotRead);
        const THZ800DownloadCheck download = HZ800CheckDownloadRange(*Items(), { 5 });
        EXPECT_FALSE(download.Result.Passed);
        EXPECT_EQ(download.Result.RangeNotRead, c.NotRead);
        EXPECT_EQ(HZ800UnknownParameterLog(c.NotRead), c.Named);
    }
}

// A settings download checks and sends the pair the device will hold: the set's assignments where it holds
// them, the device's millibar values (P02, P03) for the others, in the unit of the device's P10 unless the set
// holds P10. The row of that pair the window was not given is the one named.
TEST_F(HZ800HolderTest, ADownloadNamesTheRowOfThePairItWasNotGiven)
{
    struct TCase {
        QList<int> Sent;
        int NotRead;
    };
    const TCase cases[] = {
        { { 5 }, 2 },
        { { 5 }, 3 },
        { { 1 }, 2 },
        { { 0 }, 3 },
        { { 0, 1 }, 10 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.NotRead);
        Holder.reset(new TParameterHolder(nullptr));
        ASSERT_NO_FATAL_FAILURE(SetUp());
        for (const auto& [number, value] :
            { std::pair { 0, 0.0f }, { 1, 300.0f }, { 2, 0.0f }, { 3, 300.0f }, { 10, 0.0f } })
            Items()->SetPValue(number, value);
        Items()->AllValuesChangedOKAndClearCheckedState();
        TParameterTransfer::MarkNotRead(*Items()->GetItemByPID(c.NotRead));
        const THZ800DownloadCheck check = HZ800CheckDownloadRange(*Items(), c.Sent);
        EXPECT_FALSE(check.Result.Passed);
        ASSERT_EQ(check.Unknown, c.NotRead);
        EXPECT_EQ(HZ800MoveDownloadToMillibar(*Items(), c.Sent).Unknown, c.NotRead);
        EXPECT_TRUE(
            HZ800UnknownParameterLog({ *check.Unknown })
                .endsWith(QStringLiteral("parameter P%1 was not read").arg(c.NotRead, 2, 10, QLatin1Char('0'))));
    }
}

TEST_F(HZ800HolderTest, AMissingParameterFailsTheCheckAndIsNamed)
{
    Edit(0, 5);
    Items()->Delete(Items()->GetItemIndexByPID(21));
    const THZ800CheckResult range = HZ800CheckOutputRangeOfHolder(*Items(), 0, 300, 0);
    EXPECT_FALSE(range.Passed);
    EXPECT_EQ(range.Missing, 21);
    Items()->Delete(Items()->GetItemIndexByPID(3));
    const THZ800CheckResult move = HZ800MoveOutputsToMillibar(*Items());
    EXPECT_FALSE(move.Passed);
    EXPECT_EQ(move.Missing, 3);
    // Nothing moved: P00 is still the one marked.
    EXPECT_TRUE(Items()->GetPCheckedState(0));
    EXPECT_FALSE(Items()->GetPCheckedState(2));
    EXPECT_EQ(
        HZ800MissingParameterLog(3), "Settings not sent: parameter P03 is missing from the device's parameter list");
}

} // namespace
