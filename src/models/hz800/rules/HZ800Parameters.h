#pragma once
// The HZ800 parameters the windows address by number, and the digit selectors they use.

namespace HZ800Param {

inline constexpr int Output4mA = 0; // P00: the value the current output shows at 4 mA, in the unit of P10
inline constexpr int Output20mA = 1; // P01
inline constexpr int Output4mAMillibar = 2; // P02: P00 in millibar, what the device takes
inline constexpr int Output20mAMillibar = 3; // P03
inline constexpr int Density = 5; // P05
inline constexpr int UnitCode = 10; // P10: units digit the unit code, tens digit the temperature compensation
inline constexpr int TemperatureUnit = 11; // P11: 32 Celsius, 33 Fahrenheit
inline constexpr int ErrorIndication = 12; // P12, units digit
inline constexpr int SensorLow = 20; // P20 to P23: the sensor range and the minimum spans
inline constexpr int SensorHigh = 21;
inline constexpr int MinimumSpanError = 22;
inline constexpr int MinimumSpanWarning = 23;
inline constexpr int Damping = 24; // P24
inline constexpr int Firmware = 97; // P97

inline constexpr int WholeValue = 0;
inline constexpr int UnitsDigit = 1;
inline constexpr int TensDigit = 2;

} // namespace HZ800Param
