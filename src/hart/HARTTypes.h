#pragma once
// The HART types every engine shares: frame analysis results, the long address, the split response
// code, the maker's error/status words and the identity snapshot exchanged with the network; plus the
// plain routines on them (texts of frame errors and response codes, packed ASCII, fixed-length text
// fields, big-endian value conversions, unit texts).

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// Result of analysing one received frame. The order is fixed: windows store and compare the values.
enum class THART_FRAMERROR : uint8_t {
    hferr_NONE,
    hferr_NOFRAME,
    hferr_CRC,
    hferr_SYNCH,
    hferr_SADDR,
    hferr_LADDR,
    hferr_CMD,
    hferr_LEN,
    hferr_SLAVEERROR,
};

// Response codes the network acts on: a selection the device does not know, a device too busy to carry
// out the command.
constexpr uint8_t HARTInvalidSelectionResponseCode = 2;
constexpr uint8_t HARTBusyResponseCode = 32;

// Result of an engine's Process.
enum class TComError : uint8_t {
    cerr_OK,
    cerr_WRONGCMD,
    cerr_UNKOWNCMD,
    cerr_TIMEDOUT,
    cerr_FRAMEERROR,
    cerr_SLAVEERROR,
};

// The 5-byte long (unique) address. Three views on the same bytes: HART 5 (manufacturer, type, device
// ID), HART 7 (16-bit expanded device type, device ID) and the raw bytes.
struct THART_Laddress {
    std::array<uint8_t, 5> LAddressBytes {};

    // HART 5 view.
    uint8_t Manuf_ID() const { return LAddressBytes[0]; }
    uint8_t Type_ID() const { return LAddressBytes[1]; }
    // HART 7 view: the expanded device type is stored high byte first.
    uint16_t ExpandedDeviceTypeID() const { return static_cast<uint16_t>(LAddressBytes[0] << 8 | LAddressBytes[1]); }
    // The 24-bit device ID in the last three bytes (high, middle, low).
    uint32_t DeviceID() const
    {
        return static_cast<uint32_t>(LAddressBytes[2]) << 16 | static_cast<uint32_t>(LAddressBytes[3]) << 8
            | LAddressBytes[4];
    }
    void SetDeviceID(uint32_t Value)
    {
        LAddressBytes[2] = static_cast<uint8_t>(Value >> 16);
        LAddressBytes[3] = static_cast<uint8_t>(Value >> 8);
        LAddressBytes[4] = static_cast<uint8_t>(Value);
    }
    bool operator==(const THART_Laddress&) const = default;

    // Ten hexadecimal digits, upper case ("9762123456").
    QString ToHex() const;
    // Parses ten hexadecimal digits (blanks allowed between bytes); false leaves Out unchanged.
    static bool FromHex(const QString& Text, THART_Laddress& Out);
};

// The first two bytes of a reply split up: the response code (0 when the first byte reports a
// communication error), the whole first byte when it reports a communication error (else 0), and the
// device status byte.
struct THART_ResponsesCode_ErrorStatus {
    uint8_t ResponsesCMD = 0;
    uint8_t Com_Error = 0;
    uint8_t Status = 0;
};

// The maker's error and status words. As one 32-bit value the error word is the low half.
struct THART_ERRSTAT {
    uint16_t error = 0;
    uint16_t status = 0;
    uint32_t AsLongWord() const { return static_cast<uint32_t>(status) << 16 | error; }
    static THART_ERRSTAT FromLongWord(uint32_t Value)
    {
        return { static_cast<uint16_t>(Value & 0xFFFF), static_cast<uint16_t>(Value >> 16) };
    }
    bool operator==(const THART_ERRSTAT&) const = default;
};

// Identity snapshot exchanged between the network and the engines.
struct TDevice {
    bool Enabled = false;
    uint8_t Saddress = 0;
    uint32_t DevID = 0;
    uint16_t DevFactID = 0;
    uint16_t DevTypeID = 0;
    uint8_t DevSWRev = 0;
    uint32_t DevHARTType = 0;
};

// "OK", "NOFRAME", "CRC", ... as the log and the windows show a frame-analysis result.
QString GetFrameErrorStr(THART_FRAMERROR Error);

// What the bytes of a reply that brought no response code of the device were, in words: nothing, line
// noise, a damaged or cut-short reply, another address's reply, the reply to another command. Shown in
// place of a response code's text, which such bytes never carry.
QString FrameErrorMeaning(THART_FRAMERROR Error);

// What a parameter shows after a refused reply: "HART: <frame error> error" for a damaged frame, the
// reply's text (ResponseText) for a whole frame whose first byte is an error, nothing (std::nullopt: the
// status stays) for a reply without error.
std::optional<QString> ReplyErrorStatusText(
    THART_FRAMERROR Frame, const THART_ResponsesCode_ErrorStatus& Codes, const QString& ResponseText);

// Splits the first two reply bytes (response code or communication error, device status).
THART_ResponsesCode_ErrorStatus GetResponseCodes(uint8_t FirstByte, uint8_t StatusByte);

// The text of a reply's first byte: the response code's text, or for a communication error (bit 7 set)
// the text of its highest error bit.
QString GetErrorMessage(uint8_t FirstByte);

// Packed ASCII: four characters of the set 0x20..0x5F in three bytes.
// Encodes the first four characters (padded with spaces, upper-cased) into Out[0..2].
void EncodePackedASCIIGroup(const QString& Text, uint8_t Out[3]);
// Encodes the whole text, four characters per three bytes, the last group padded with spaces.
QByteArray EncodePackedASCII(const QString& Text);
// Decodes three bytes into four characters.
QString DecodePackedASCIIGroup(const uint8_t In[3]);
// Decodes three bytes at a time while fewer than Count bytes of In have been used; a last group that
// In does not hold completely is left out (never read past its end).
QString DecodePackedASCII(const QByteArray& In, int Count);
// True when every character, upper-cased, lies in the packed ASCII set (an empty text is valid).
bool IsPackedASCIIText(const QString& Text);
// Text as typed into a packed ASCII field: lower-case a..z become upper-case as HART sends them; empty
// when a character cannot be sent at all (outside the set even upper-cased).
std::optional<QString> PackedASCIIInput(const QString& Text);
// The text shown when a character was refused.
QString PackedASCIIRefusedText();

// Fixed-length text fields: pad to Length (spaces or character 0) or cut a longer text to it.
QString PadTextWithSpaces(const QString& Text, int Length);
QString PadTextWithZeros(const QString& Text, int Length);
QString TrimTrailingSpaces(const QString& Text);
QString TrimTrailingZeros(const QString& Text);

// Digits of Value as nibbles, units in the lowest one; digits above the fourth are lost (2017 -> 0x2017).
uint16_t To16bitBCD(uint32_t Value);

// Big-endian values from the wire. Each takes Bytes[Offset...] and gives 0 (or false) when the bytes
// are not all there.
uint16_t Swap(const QByteArray& Bytes, int Offset = 0);
int16_t SwapInt(const QByteArray& Bytes, int Offset = 0);
uint32_t SwapLong(const QByteArray& Bytes, int Offset = 0);
uint64_t SwapUInt64(const QByteArray& Bytes, int Offset = 0);
// Error word then status word, each big-endian.
THART_ERRSTAT SwapES(const QByteArray& Bytes, int Offset = 0);
// A big-endian IEEE single; a NaN (or missing bytes) gives 0.
float SwapFloat(const QByteArray& Bytes, int Offset = 0);
bool IsNaNSwapFloat(const QByteArray& Bytes, int Offset = 0);
bool IsInfiniteSwapFloat(const QByteArray& Bytes, int Offset = 0);
// The big-endian single at Offset when it is a number; none for a NaN (HART's "not a number" 0x7FA00000 or
// any other NaN pattern), an infinity, or four bytes the buffer does not hold. A value a device sends so is
// no value: never 0, which SwapFloat makes of a NaN.
std::optional<float> SwapFiniteFloat(const QByteArray& Bytes, int Offset = 0);
// A maker's parameter value at Offset as its attribute says it travels: a 32-bit unsigned integer for
// attribute 17, else a single (SwapFiniteFloat: none when it is no number).
std::optional<double> SwapParamValue(const QByteArray& Bytes, int Offset, uint8_t Attribute);

// The unit text of a HART unit code from the engines' unit table; empty for an unknown code.
QString GetHARTUnitName(int Code);

// Display names of a manufacturer and of a device type. A device that reports manufacturer 69 with
// device type 236 counts as manufacturer 151. An unknown manufacturer gives its code as two or more
// decimal digits when DeviceType is not 0, else an empty text; an unknown device type an empty text.
QString GetManufacturerName(int ManufacturerID, int DeviceType);
QString GetDeviceTypeName(int DeviceType, int ManufacturerID);
// Whether the type is in the device-type table of that manufacturer (151 and 211 have tables).
bool IsKnownDeviceType(int DeviceType, int ManufacturerID);

// Reply records of the universal and common-practice commands, as a device engine keeps them.

// Command 14: the primary variable's sensor.
struct THART_RdPVSensorInfo {
    uint32_t SerNum = 0; // 24 bits on the wire
    QString UnitLimitSpan; // unit text of the limits and the span
    float UpperSensorLimit = 0;
    float LowerSensorLimit = 0;
    float Minimumspan = 0;
};

// Command 15: the primary variable's analog output.
struct THART_RdPVOutputInfo {
    uint8_t AlarmSelectCode = 0;
    uint8_t TransferFuntionCode = 0;
    QString PVrangeUnit;
    uint8_t PVrangeUnitCode = 0;
    float UpperRangeValue = 0;
    float LowerRangeValue = 0;
    float Damping = 0;
    uint8_t WriteProtectCode = 0;
    uint8_t PrivateLabelCode = 0;
    uint8_t PVAnalogChannelFlags = 0; // HART 7
    // Set by the device's reply: until then the values above are defaults, never to be written back.
    bool Read = false;
};

// Command 35: the range values written, and echoed by the device.
struct THART_RdWrPVRangeValue {
    uint8_t RangeUnitCode = 0;
    float Upper = 0;
    float Lower = 0;
};

// Command 8: the classes of the four dynamic variables.
struct THART_RdDynamicVariableClassifications {
    uint8_t PV_VarClass = 0;
    uint8_t SV_VarClass = 0;
    uint8_t TV_VarClass = 0;
    uint8_t QV_VarClass = 0;
};

// Commands 50 and 51: the device variables mapped to the four dynamic variables.
struct THART_RdDynamicVariableAssigments {
    uint8_t PV_VarCode = 0;
    uint8_t SV_VarCode = 0;
    uint8_t TV_VarCode = 0;
    uint8_t TH_VarCode = 0;
};

// Command 54: one device variable's information; the last four fields come from HART 7 devices only.
struct THART_RdTransmitterVarInfo {
    uint8_t TransVarCode = 0;
    uint32_t TransSerNum = 0; // 24 bits on the wire
    uint8_t TransVarLimitUnits = 0;
    float TransVarUpperLimit = 0;
    float TransVarLowerLimit = 0;
    float TransVarDampingVal = 0;
    float TransVarMinSpanVal = 0;
    uint8_t DeviceVariableClassificationCode = 0;
    uint8_t DeviceVariableFamilyCode = 0;
    uint32_t DeviceVariableAcquisitionPeriod = 0;
    uint8_t DeviceVariableProperties = 0;
};
