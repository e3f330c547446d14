#pragma once
// Decisions of the K700 programming windows that need no window: the access level of the parameter
// tables for a user security level, the factory reset modes and when they may run, the hexadecimal
// parameters shown as decimal digits and written back as they came, the firmware version that limits the
// parameter tables, the maker's unit conversions, the relay group of the Outputs page, the conversion of
// a level-to-volume row to a new unit and what the end of a transfer marks as read and saved.

#include "devicewindows/rules/VMTTableCheck.h"
#include "devicewindows/rules/VtlPrgWindowRules.h"
#include "hart/HARTNetworkTypes.h"
#include "hart/HARTTypes.h"
#include "params/ParamItemTypes.h"
#include "params/THARTValueUnitClassType.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

// 0 to 50 normal user, 51 to 118 super user, 119 to 126 calibration user, 127 and above service user.
TUserTypeAccessLevel K700AccessLevelOf(uint8_t aUserSecurityLevel);

// The "Factory Reset" group is usable only at the service level (127 and above).
bool K700FactoryResetEnabled(uint8_t aUserSecurityLevel);

// Whether the threshold page shows the user set, offers Send and offers "Save Th. settings to file": only once
// the device gave the set (aReadFromDevice: a read of the descriptor) or the user brought it (aEditsHeld:
// loaded from a file or edited, not sent yet). Before either the set holds the program's defaults, which the
// lists would show, a Send would write and a file would keep as the device's. Loading a file is always
// offered: it is how the user brings a set.
bool K700ThresholdSetKnown(bool aReadFromDevice, bool aEditsHeld);

struct TK700FactoryResetMode {
    const char* Caption; // "caption=mode" as the combo shows it
    uint8_t Mode;
    // Modes that overwrite the thresholds or everything the device holds are asked for first.
    bool AskFirst;
};
std::span<const TK700FactoryResetMode> K700FactoryResetModes();
// The question asked before a mode that needs it; empty for the others.
QString K700FactoryResetQuestion(uint8_t aMode);
// Mode 10 overwrites the user threshold with the calibration threshold, at once and for good: wherever it
// is offered it runs only after a question. The "Factory Reset" group offers it at the service level only;
// "Reset Threshold settings" (the Threshold settings page, the echo diagram) offers it to every user who
// may edit the thresholds, as the diagram's invalid-threshold message sends every user there.
inline constexpr uint8_t K700UserThresholdFromCalibrationMode = 10;

// A parameter of hexadecimal attribute whose hexadecimal digits are all decimal digits shows as that
// decimal number (0x2046 -> 2046); any other (0x20AF, negative, not finite) has none.
std::optional<int64_t> K700HexParameterAsDecimal(double aRawValue);
// The way back: the decimal digits of a shown value taken as hexadecimal digits (2046 -> 0x2046); none
// for a value that is not a whole number from 0 to 9999999999999999.
std::optional<double> K700DecimalAsHexParameter(double aShownValue);

// Parameter 396: the firmware version from the dependent item's value written with eight digits
// (hexadecimal for attribute 17): the sixth digit a and the seventh and eighth b give (a + b / 100) x 100.
// None when the digits are not decimal (the last good version then stays).
std::optional<double> K700FirmwareVersionOf(double aDependentValue, bool aHexAttribute);

// The "Flow measurement" page's rows that only the window has, each the window's view of a device
// parameter: the open-channel flow method (340) of P40, and the method's P41 and P42 (341, 342).
struct TK700FlowPageRow {
    int32_t Row;
    int32_t Source;
};
std::span<const TK700FlowPageRow> K700FlowPageRows();
// The open-channel flow method a P40 value holds: its digits C, B and A (the methods 0 to 21 of the flume
// list, and with the extension digit C the Palmer-Bowlus sizes 100 to 108 and the formula 121). None for a
// value that is not finite or below zero.
std::optional<int> K700FlowMethodOfP40(double aP40);

// The maker's conversion of a value between two unit codes: millions of litres (245) and of gallons (246)
// through litres (41) and gallons (40), and metres per hour (120) with feet per hour (243). Convert is the
// value converter of the other codes (false: no conversion). None when no conversion exists.
using TK700UnitConvert = std::function<bool(double aValue, uint16_t aFrom, uint16_t aTo, double& aResult)>;
std::optional<double> K700MakerUnitConversion(
    double aValue, uint16_t aFromCode, uint16_t aToCode, const TK700UnitConvert& Convert);

// The relay group shows when the second digit from the right of the hardware code is 1, 3 or 5.
bool K700RelayPresentByHardwareDigit(int aSecondDigitFromRight);
bool K700RelayPresentByHardwareCode(double aHardwareCode);

// Whether the parameter table's unit for a value of that unit class is the unit the device keeps the value
// in, where the device names none for it. aP00 and aP02 are the device's P00 and P02 as read (none while
// not read). The table's units are the metric ones (metres, cubic metres, metres per hour, degrees
// Celsius), so each holds only while the rows choosing it are read and choose it: times and electric
// quantities have their one unit; a temperature follows P00's temperature digit (D, 0 degrees Celsius); a
// length the unit system (P00's digit C: Metric, Regio 2 / SI, Regio 3 / SI or Regio 4 / SI) and the length
// unit (digit B, 0 metres); speeds and densities the unit system; volumes, masses and their flows the unit
// system and the applicable units (P02 read); any other class (the maker's own) P00 read.
bool K700TableUnitHolds(THARTValueUnitClassType aClass, std::optional<double> aP00, std::optional<double> aP02);

// A level-to-volume row taking a new unit: the converted value, or the row's old value when the conversion
// failed or gave no number (then Failed is set; the table still takes the new unit).
struct TK700RowConversion {
    double Value = 0;
    bool Failed = false;
};
TK700RowConversion K700ConvertTableRow(double aOldValue, bool aConverted, double aConvertedValue);

// The output conversion table beyond the family's check. The device takes a pair (0, 0) for the end of its
// table and refuses every pair written after it, although the check lets the first pair be (0, 0) (its
// input may be 0, and the first two outputs may be 0). The list row of a (0, 0) pair with pairs after it,
// none when the table has none; and what the user is told.
std::optional<int> K700VMTEndMarkerRow(const QList<TVMTCheckPair>& aFilledPairs);
// The check's error code of such a table, beside the family's codes (255, -255, -1, 1, 2).
inline constexpr int K700VMTEndMarkerCode = 3;
QString K700VMTEndMarkerMessage(int aRow);

// A refused reply is resent by the family window up to the network's limit. A write the device refused
// with a response code (other than busy) gives the same answer every time: it is not repeated, the batch
// ends with the device's text at once.
bool K700RefusedWriteIsFinal(
    TSystemStatus aState, THART_FRAMERROR aFrameError, const THART_ResponsesCode_ErrorStatus& aCodes);

// What the end of a transfer (message 6027, WParam) marks in the two parameter models.
struct TK700TransferEndMarks {
    bool ClearNewChecksFirst = false;
    // Every value read and saved (after a successful parameter read, write or settings send).
    bool MarkAllSaved = false;
    // Only the values whose read succeeded are read and saved (after a settings read or a cancelled or
    // failed first download: the values that were not read must not look read).
    bool MarkReadItemsSaved = false;
    bool ClearChangedFlag = false;
};
TK700TransferEndMarks K700TransferEndMarksOf(int aWParam);

// ---- Version texts of the device information box ----

// P95 (co-processor): the rounded value as four digits; its first two digits with a point between them go
// into the software-version text in brackets after what stands before " (" ("0:1.05" + 1102 gives
// "0:1.05 (1.1)"); a text without " (" becomes " (1.1)". A P95 sent as no number (none) leaves the brackets
// empty.
QString K700SoftwareTextWithCoProc(const QString& aCurrentText, std::optional<double> aP95);
// The main controller's version "%d:%d.%0.2d" replaces what stands before " ("; a text without " (" becomes
// the version followed by " ()".
QString K700SoftwareTextWithMain(const QString& aCurrentText, int aSpecVer, int aMajorVer, int aMinorVer);
