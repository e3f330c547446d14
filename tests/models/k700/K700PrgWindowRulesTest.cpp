// The K700 programming window's decisions: access levels, the factory reset modes, hexadecimal
// parameters shown as decimal and written back as they came, the firmware version of parameter 396, the
// maker's unit conversions, the relay group, level-to-volume rows that cannot be converted, the marks at
// the end of a transfer, a table the device would end early and the refused writes that are not repeated.

#include "models/k700/rules/K700PrgWindowRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

TEST(K700PrgWindowRules, SecurityLevelsGiveTheirAccessLevelAndOnlyServiceMayReset)
{
    const struct {
        uint8_t Level;
        TUserTypeAccessLevel Access;
        bool Reset;
    } cases[] = {
        { 0, TUserTypeAccessLevel::uALev_NUser, false },
        { 50, TUserTypeAccessLevel::uALev_NUser, false },
        { 51, TUserTypeAccessLevel::uALev_SUser, false },
        { 118, TUserTypeAccessLevel::uALev_SUser, false },
        { 119, TUserTypeAccessLevel::uALev_CalUser, false },
        { 126, TUserTypeAccessLevel::uALev_CalUser, false },
        { 127, TUserTypeAccessLevel::uALev_ServiceUser, true },
        { 255, TUserTypeAccessLevel::uALev_ServiceUser, true },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(K700AccessLevelOf(c.Level), c.Access) << int(c.Level);
        EXPECT_EQ(K700FactoryResetEnabled(c.Level), c.Reset) << int(c.Level);
    }
}

TEST(K700PrgWindowRules, TheThresholdAndFullResetsAreAskedFirst)
{
    int asked = 0;
    for (const TK700FactoryResetMode& mode : K700FactoryResetModes()) {
        const QString caption = QString::fromLatin1(mode.Caption);
        EXPECT_TRUE(caption.endsWith(QStringLiteral("=%1").arg(mode.Mode))) << mode.Caption;
        EXPECT_EQ(mode.AskFirst, mode.Mode == 10 || mode.Mode == 11 || mode.Mode == 85) << mode.Caption;
        EXPECT_EQ(K700FactoryResetQuestion(mode.Mode).isEmpty(), !mode.AskFirst) << mode.Caption;
        asked += mode.AskFirst ? 1 : 0;
    }
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(K700FactoryResetModes().size(), 8u);
}

// Before the set was read, loaded or edited it holds the program's defaults: the page neither shows, sends
// nor saves it to a file; once known, a file may keep it exactly when Send may write it.
TEST(K700PrgWindowRules, TheThresholdSetIsSavedToAFileExactlyWhenItMayBeSent)
{
    const struct {
        bool Read, Held, Offered;
    } cases[] = {
        { false, false, false },
        { true, false, true },
        { false, true, true },
        { true, true, true },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(K700ThresholdSetKnown(c.Read, c.Held), c.Offered) << c.Read << c.Held;
    }
}

TEST(K700PrgWindowRules, HexadecimalParametersShowAsDecimalDigitsAndGoBackAsTheyCame)
{
    EXPECT_EQ(K700HexParameterAsDecimal(0x2046), 2046);
    EXPECT_EQ(K700HexParameterAsDecimal(0x2046 + 0.75), 2046);
    EXPECT_EQ(K700HexParameterAsDecimal(0), 0);
    EXPECT_FALSE(K700HexParameterAsDecimal(0x20AF));
    EXPECT_FALSE(K700HexParameterAsDecimal(-1));
    EXPECT_FALSE(K700HexParameterAsDecimal(std::numeric_limits<double>::quiet_NaN()));

    EXPECT_EQ(K700DecimalAsHexParameter(2046), double(0x2046));
    EXPECT_EQ(K700DecimalAsHexParameter(0), 0.0);
    EXPECT_FALSE(K700DecimalAsHexParameter(20.5));
    EXPECT_FALSE(K700DecimalAsHexParameter(-3));
    // Every decimal-digit value goes back to the raw value it was read as.
    for (const double raw : { 0x1.0p0, double(0x10), double(0x2046), double(0x99999999) })
        EXPECT_EQ(K700DecimalAsHexParameter(double(*K700HexParameterAsDecimal(raw))), raw) << raw;
}

TEST(K700PrgWindowRules, TheFirmwareVersionComesFromTheLastThreeDigits)
{
    EXPECT_DOUBLE_EQ(*K700FirmwareVersionOf(12345, false), 345.0); // "00012345": a 3, b 45
    EXPECT_DOUBLE_EQ(*K700FirmwareVersionOf(0x00000207, true), 207.0);
    // Exactly, since the version binding truncates: 2.03 must not become 202.99999.
    EXPECT_EQ(*K700FirmwareVersionOf(7203, false), 203.0);
    // Hexadecimal digits that are no decimal digits give no version: the last good one stays.
    EXPECT_FALSE(K700FirmwareVersionOf(0x000002AF, true));
    EXPECT_FALSE(K700FirmwareVersionOf(std::numeric_limits<double>::infinity(), false));
    EXPECT_FALSE(K700FirmwareVersionOf(-5, false));
}

// The flow method is P40's digits C, B and A: the calculation-mode digit D is not part of it.
TEST(K700PrgWindowRules, TheFlowMethodIsTheLowThreeDigitsOfP40)
{
    const std::pair<double, std::optional<int>> cases[] = {
        { 0, 0 },
        { 9, 9 },
        { 21, 21 },
        { 1004, 4 },
        { 104.9, 104 },
        { 1121, 121 },
        { 9108, 108 },
        { -1, std::nullopt },
        { std::numeric_limits<double>::quiet_NaN(), std::nullopt },
        { std::numeric_limits<double>::infinity(), std::nullopt },
    };
    for (const auto& [p40, method] : cases)
        EXPECT_EQ(K700FlowMethodOfP40(p40), method) << p40;
}

TEST(K700PrgWindowRules, MakerUnitsConvertThroughLitresGallonsAndTheSpeedTable)
{
    // A converter that knows litres to cubic metres (41 -> 43) and nothing else.
    const TK700UnitConvert convert = [](double v, uint16_t from, uint16_t to, double& out) {
        if (from == to) {
            out = v;
            return true;
        }
        if (from == 41 && to == 43) {
            out = v / 1000;
            return true;
        }
        return false;
    };
    EXPECT_DOUBLE_EQ(*K700MakerUnitConversion(2, 245, 41, convert), 2000000);
    EXPECT_DOUBLE_EQ(*K700MakerUnitConversion(2, 245, 43, convert), 2000);
    EXPECT_DOUBLE_EQ(*K700MakerUnitConversion(3000000, 41, 245, convert), 3);
    EXPECT_NEAR(*K700MakerUnitConversion(1, 120, 243, convert), 3.2808, 1e-4);
    EXPECT_NEAR(*K700MakerUnitConversion(3.2808, 243, 120, convert), 1.0, 1e-4);
    EXPECT_FALSE(K700MakerUnitConversion(1, 43, 41, convert));
}

TEST(K700PrgWindowRules, TheRelayGroupFollowsTheSecondDigitOfTheHardwareCode)
{
    const struct {
        double Code;
        bool Relay;
    } cases[] = { { 2031, true }, { 2021, false }, { 2011, true }, { 2051, true }, { 11579, false }, { 0, false },
        { -10, false }, { std::numeric_limits<double>::quiet_NaN(), false } };
    for (const auto& c : cases)
        EXPECT_EQ(K700RelayPresentByHardwareCode(c.Code), c.Relay) << c.Code;
}

// The table's metric unit of a value the device names no unit for holds only while the rows choosing it are
// read and choose it: P00's calculation system (hundreds digit; 1 and 3 imperial), its length unit (tens
// digit) and temperature unit (thousands digit), and P02 read for volumes.
TEST(K700PrgWindowRules, TheTablesUnitHoldsOnlyWhileTheRowsChoosingItAreReadAndChooseIt)
{
    using C = THARTValueUnitClassType;
    const std::optional<double> none;
    const struct {
        C Class;
        std::optional<double> P00;
        std::optional<double> P02;
        bool Holds;
    } cases[] = {
        { C::hvucType_Time, none, none, true },
        { C::hvucType_ElectronicCurrent, none, none, true },
        { C::hvucType_Velocity, none, 2.0, false },
        { C::hvucType_Velocity, 0.0, none, true },
        { C::hvucType_Velocity, 100.0, none, false },
        { C::hvucType_Velocity, 300.0, none, false },
        { C::hvucType_Velocity, 200.0, none, true },
        { C::hvucType_Velocity, 400.0, none, true },
        { C::hvucType_Velocity, 500.0, none, true },
        { C::hvucType_Velocity, 600.0, none, false },
        { C::hvucType_MassPerVolume, 100.0, none, false },
        { C::hvucType_Length, 0.0, none, true },
        { C::hvucType_Length, 10.0, none, false },
        { C::hvucType_Length, 100.0, none, false },
        { C::hvucType_Temperature, 100.0, none, true },
        { C::hvucType_Temperature, 1000.0, none, false },
        { C::hvucType_Temperature, none, none, false },
        { C::hvucType_Volume, 0.0, none, false },
        { C::hvucType_Volume, 0.0, 2.0, true },
        { C::hvucType_Volume, 100.0, 2.0, false },
        { C::hvucType_ManufacturerSpecific, 100.0, none, true },
        { C::hvucType_ManufacturerSpecific, none, none, false },
        { C::hvucType_Velocity, std::numeric_limits<double>::quiet_NaN(), none, false },
        { C::hvucType_Velocity, -100.0, none, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(K700TableUnitHolds(c.Class, c.P00, c.P02), c.Holds)
            << int(c.Class) << " P00 " << c.P00.value_or(-1) << " P02 " << c.P02.value_or(-1);
}

TEST(K700PrgWindowRules, ATableRowThatCannotBeConvertedKeepsItsValue)
{
    const TK700RowConversion ok = K700ConvertTableRow(1.5, true, 1500);
    EXPECT_DOUBLE_EQ(ok.Value, 1500);
    EXPECT_FALSE(ok.Failed);
    for (const auto& [converted, value] :
        { std::pair { false, 7.0 }, std::pair { true, std::numeric_limits<double>::quiet_NaN() } }) {
        const TK700RowConversion bad = K700ConvertTableRow(1.5, converted, value);
        EXPECT_DOUBLE_EQ(bad.Value, 1.5);
        EXPECT_TRUE(bad.Failed);
    }
}

TEST(K700PrgWindowRules, OnlyValuesReallyReadAreMarkedReadAfterASettingsReadOrACancelledDownload)
{
    const TK700TransferEndMarks written = K700TransferEndMarksOf(2);
    EXPECT_TRUE(written.ClearNewChecksFirst && written.MarkAllSaved && written.ClearChangedFlag);
    const TK700TransferEndMarks read = K700TransferEndMarksOf(1);
    EXPECT_FALSE(read.MarkAllSaved);
    EXPECT_TRUE(read.MarkReadItemsSaved);
    EXPECT_FALSE(read.ClearNewChecksFirst);
    const TK700TransferEndMarks failed = K700TransferEndMarksOf(0);
    EXPECT_FALSE(failed.MarkAllSaved || failed.MarkReadItemsSaved || failed.ClearChangedFlag);
}

TEST(K700PrgWindowRules, TheSoftwareVersionTextJoinsTheMainAndTheCoProcessorVersions)
{
    EXPECT_EQ(K700SoftwareTextWithCoProc(QString(), 1102).toStdString(), " (1.1)");
    EXPECT_EQ(K700SoftwareTextWithCoProc(QStringLiteral("1:2.05 ()"), 1102).toStdString(), "1:2.05 (1.1)");
    EXPECT_EQ(K700SoftwareTextWithCoProc(QStringLiteral("1:2.05 (0.9)"), 305.4).toStdString(), "1:2.05 (0.3)");
    // A P95 sent as no number is none.
    EXPECT_EQ(K700SoftwareTextWithCoProc(QStringLiteral("1:2.05 (0.9)"), std::nullopt).toStdString(), "1:2.05 ()");
    EXPECT_EQ(K700SoftwareTextWithMain(QString(), 1, 2, 5).toStdString(), "1:2.05 ()");
    EXPECT_EQ(K700SoftwareTextWithMain(QStringLiteral(" (1.1)"), 1, 2, 5).toStdString(), "1:2.05 (1.1)");
    EXPECT_EQ(K700SoftwareTextWithMain(QStringLiteral("0:9.99 (1.1)"), 3, 10, 0).toStdString(), "3:10.00 (1.1)");
}

TEST(K700PrgWindowRules, APairOfZerosBeforeOtherPairsWouldEndTheDevicesTable)
{
    const struct {
        QList<TVMTCheckPair> Pairs;
        std::optional<int> Row;
    } cases[] = {
        { { { 0, 0, 1 }, { 10, 0, 2 }, { 20, 5, 3 } }, 1 },
        { { { 0, 0, 3 }, { 10, 100, 5 } }, 3 },
        { { { 0, 1, 1 }, { 10, 100, 2 } }, std::nullopt },
        { { { 1, 0, 1 }, { 10, 0, 2 }, { 20, 5, 3 } }, std::nullopt },
        // Alone it ends nothing (the family's check refuses a single zero pair).
        { { { 0, 0, 1 } }, std::nullopt },
        { {}, std::nullopt },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(K700VMTEndMarkerRow(c.Pairs), c.Row) << c.Pairs.size();
        if (c.Row) {
            EXPECT_TRUE(K700VMTEndMarkerMessage(*c.Row).contains(QStringLiteral("Row %1").arg(*c.Row)));
        }
    }
}

TEST(K700PrgWindowRules, AWriteRefusedWithAResponseCodeIsFinal)
{
    using S = TSystemStatus;
    using F = THART_FRAMERROR;
    const auto codes = [](uint8_t Response, uint8_t Com) {
        return THART_ResponsesCode_ErrorStatus { Response, Com, 0 };
    };
    const struct {
        S State;
        F Frame;
        THART_ResponsesCode_ErrorStatus Codes;
        bool Final;
    } cases[] = {
        { S::sys_stat_SendVMT, F::hferr_NONE, codes(2, 0), true },
        { S::sys_stat_SendParams, F::hferr_NONE, codes(3, 0), true },
        { S::sys_stat_SendSettings, F::hferr_NONE, codes(7, 0), true },
        { S::sys_stat_SendCalData, F::hferr_NONE, codes(16, 0), true },
        // Busy: the same write may pass later.
        { S::sys_stat_SendVMT, F::hferr_NONE, codes(32, 0), false },
        // A communication error or a damaged frame says nothing of the write.
        { S::sys_stat_SendVMT, F::hferr_NONE, codes(0, 0x88), false },
        { S::sys_stat_SendVMT, F::hferr_CRC, codes(2, 0), false },
        { S::sys_stat_SendVMT, F::hferr_NOFRAME, codes(0, 0), false },
        // Reads keep the family's resend.
        { S::sys_stat_GETVMT, F::hferr_NONE, codes(2, 0), false },
        { S::sys_stat_ReadSettings, F::hferr_NONE, codes(2, 0), false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(K700RefusedWriteIsFinal(c.State, c.Frame, c.Codes), c.Final)
            << int(c.State) << " " << int(c.Frame) << " " << int(c.Codes.ResponsesCMD) << " " << int(c.Codes.Com_Error);
}
