#pragma once
// Echo sample arithmetic of the maker's echo-measuring transmitters: raw echo-map samples to amplitudes,
// level codes to values, the temperature factor of the sound velocity, the device codes of the sensor
// geometry, and distances to sample counts. Pure functions over constant tables.

#include <cstdint>

// The two 12-bit samples packed in three bytes: first = b0 + 256 x (low nibble of b1), second = b2 + 256 x
// (high nibble of b1).
struct TEchoSamplePair {
    uint16_t First = 0;
    uint16_t Second = 0;
};
TEchoSamplePair Unpack12BitPair(uint8_t b0, uint8_t b1, uint8_t b2);

// The amplitude in dB of a sample between the reference levels aLow and aHigh: -80 at or below aLow, then
// along the amplitude curve (values above aHigh continue its last segment). The selector's bit 0 picks one
// of two copies of the curve, which hold the same values.
double SampleToAmplitudeDB(uint16_t aSample, uint16_t aLow, uint16_t aHigh, uint8_t aSelector);
// The level value of aValue along level table 0 or 1 (another index: table 1); 0 at the table's first
// point. Computed without 32-bit overflow for any 16-bit value.
double InterpolateByTableIndex(uint16_t aValue, int aTableIndex);
// The sound velocity's factor at a temperature in tenths of a degree Celsius; 1.0 at 20 degC.
double GetTemperatureFactor(int32_t aTenthsDegC);
// The constant of the device code that aCodeNumber names; 0.0 for a code without one and for a negative
// number (which names no code).
double LookupCodeConstant(float aCodeNumber);
// The value of the code's curve at sample position aValue (with aFirstPointOnly: its first value - 546);
// 0 for a code without a curve, a negative number, or a negative result.
uint16_t LookupCodeCurveValue(uint16_t aValue, bool aFirstPointOnly, float aCodeNumber);
// The number of LF/SF samples that a distance spans (in metres 0, millimetres 1, feet 2 or inches 3),
// plus 2, at most 5000; 0 for a distance of 0.0001 or less, an unknown unit index, or no sound velocity.
int32_t DistanceToSampleCount(uint8_t aUnitIndex, double aDistance, double aDistanceOffset, double aCodeNumber,
    double aSoundVelocity, double aTemperatureFactor);
