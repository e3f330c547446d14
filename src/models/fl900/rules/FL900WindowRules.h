#pragma once
// What the FL900 windows decide, without any widget: the status window's bit texts and colours, the
// measurement window's texts, the version texts of the device-information box, which output edits the
// current generator mode enables, the parameter binding a page control carries as its tag and the unit tables of the
// programming window.

#include "devicewindows/rules/MeasWindowTexts.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class THART_VtlGenericMeasBlock;

// ---- Measurement window ----

// What the FLxxx transmitters measure besides the maker's values.
struct TFLxxxValues {
    float Temperature = 0;
    QString TemperatureUnit;
    float SensorRange = 0; // percent
    // False when the device sent no number as the temperature: the row says it is not valid.
    bool TemperatureValid = true;
};
// The maker's texts with the FLxxx values: the level row shows temperature and sensor range, the bar the
// sensor range, the totaliser nothing.
THARTVtlGenericMeasTexts FLxxxMeasTexts(
    const THART_VtlGenericMeasBlock& Block, const TFLxxxValues& Values, TDateTime Now);

// ---- Versions of the device-information box ----

// The software-version text after P96 (the bracketed part, "0.7" of 2107) or P97 ("3:1.85" of 3185) was
// read: each keeps the other's part, "3:1.85 (0.7)". Only the parts known are shown: one sent as no number
// (none, or not finite), or not read yet, leaves its part out, so the text is "3:1.85", "(0.7)" or empty.
// Other parameters change nothing.
QString FL900SoftwareVersionAfter(int Param, std::optional<double> Value, const QString& Current);
// P98: the truncated value as four digits.
QString FL900HardwareVersionText(double Value);

// ---- Parameter bindings ----

// A page control's binding: parameter number and digit (0: the whole value).
struct TFL900Binding {
    int Param = 0;
    int Digit = 0;
    bool operator==(const TFL900Binding&) const = default;
};
// 1 000 000 + 10 000 x parameter + the digit's mask (1, 10, 100 for digits 1 to 3; 0 for the value).
int FL900BindingTag(TFL900Binding Binding);
// The binding a tag stands for; none for a number that is no binding tag.
std::optional<TFL900Binding> FL900BindingOfTag(int Tag);

// ---- Item tables of the programming window ----

inline constexpr int FL900MeasureModeCount = 4;
inline const QString FL900EmptyFixText = QStringLiteral("$EMPTY_FIX_TEXT$");
// Calculation systems, then the engineering units of each.
std::vector<QStringList> FL900CalcSystemAndUnitLists();
// Measurement modes, then the unit list of each mode for the metric system, then for the imperial.
std::vector<QStringList> FL900MeasureModeAndUnitLists();
QStringList FL900OperatingModes();
QStringList FL900TemperatureUnits();
QStringList FL900ErrorIndications();
QStringList FL900GeneratorModes();
