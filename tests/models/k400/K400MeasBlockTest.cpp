// The K400's measurement block: its status texts from the error word and the hold bit, the temperature
// unit by code, and what ClearValues leaves.

#include "hart/THART_VtlK400MeasBlock.h"

#include <gtest/gtest.h>

TEST(K400MeasBlockTest, StatusTextsNameTheLowestErrorBitAndTheHoldState)
{
    // A hold is named only when the error word is 0: the third row has the hold bit set, yet its
    // text shows just the error. In 0x0006 bits 1 and 2 are set and the lower one gives Err3.
    const struct {
        uint16_t Error;
        uint16_t Status;
        const char* Text;
        const char* Short;
    } cases[] = {
        { 0, 0, "Ok", "" },
        { 0, 1 << 12, "Ok-Hold", "" },
        { 0x0001, 1 << 12, "Err2 -> No Echo", "Err2" },
        { 0x0006, 0, "Err3 -> Hardware error (EEPROM communication error)", "Err3" },
        { 0x0800, 0, "Temp. Error -> Temperature sensor error", "Temp. Error" },
        { 0x8000, 0, "Calibration error -> Sensor calibration error", "Calibration error" },
        // Bit 10 has no text, whatever higher bits say.
        { 0x0400 | 0x8000, 0, "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Error);
        THART_VtlK400MeasBlock block;
        // The status word goes in the upper 16 bits and the error word in the lower, so hold with
        // error 1 makes 0x10000001. The cast comes before the shift because a uint16_t would be
        // promoted to a signed int, which a high status bit could overflow.
        block.SetES(static_cast<uint32_t>(c.Status) << 16 | c.Error);
        EXPECT_EQ(block.GetStatusStateInStr().toStdString(), c.Text);
        EXPECT_EQ(block.GetShortStatusStateInStr().toStdString(), c.Short);
    }
}

TEST(K400MeasBlockTest, TemperatureUnitByCodeAndClearEmptiesEveryField)
{
    THART_VtlK400MeasBlock block;
    int changes = 0;
    block.OnChanged = [&changes](TObject*) { ++changes; };
    block.SetSensorTemperatureUnitANDUnitCode(QStringLiteral("K"), 35);
    EXPECT_EQ(block.SensorTemperatureUnit().toStdString(), "K");
    // The code decides the text: 32 shows °C although degC was passed in.
    block.SetSensorTemperatureUnitANDUnitCode(QStringLiteral("degC"), 32);
    EXPECT_EQ(block.SensorTemperatureUnit().toStdString(), "°C");
    block.SetSensorTemperatureUnitANDUnitCode(QStringLiteral("degF"), 33);
    EXPECT_EQ(block.SensorTemperatureUnit().toStdString(), "°F");

    block.SetLEVDISTUnitANDUnitCode(QStringLiteral("m"), 45);
    // The count is taken after the first call, so the repeat with the same unit and code must
    // raise no further OnChanged.
    const int afterUnit = changes;
    block.SetLEVDISTUnitANDUnitCode(QStringLiteral("m"), 45);
    EXPECT_EQ(changes, afterUnit);
    EXPECT_EQ(block.GetDistUnit().toStdString(), "m");
    EXPECT_EQ(block.GetLEVUnitCode(), 45);

    // These fields get values other than zero first, so that the zeros below prove the clearing
    // and not just the defaults.
    block.SetWarningBits(3);
    block.SetBaseValue(1.5f);
    block.SetSensorTemperature(20.0f);
    block.SetSensorPercentRange(50.0f);
    block.SetSensorPercentRangeExt(40);
    block.SetOutputPercentRangeExt(60);
    block.ClearValues();
    EXPECT_EQ(block.WarningBits(), 0);
    EXPECT_EQ(block.BaseValue(), 0.0f);
    EXPECT_TRUE(block.BaseUnit().isEmpty());
    EXPECT_EQ(block.SensorTemperature(), 0.0f);
    EXPECT_EQ(block.SensorTemperatureUnitCode(), 0);
    EXPECT_TRUE(block.SensorTemperatureUnit().isEmpty());
    EXPECT_EQ(block.SensorPercentRange(), 0.0f);
    EXPECT_EQ(block.SensorPercentRangeExt(), 0);
    EXPECT_EQ(block.OutputPercentRangeExt(), 0);
    EXPECT_TRUE(block.GetDistUnit().isEmpty());
}
