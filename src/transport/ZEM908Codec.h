#pragma once
// The ZEM908 modem's command frames and replies as pure functions of bytes: no port, timer or engine
// state inside. Over USB a binary command is one command byte and a check byte (the byte sum); its reply
// is a data byte, an error/status byte and a check byte. AT commands (to the Bluetooth module, and every
// command in Bluetooth serial mode) are ASCII text without check byte, answered by two characters;
// longer replies are read as text.

#include "transport/CommandEngineTypes.h"
#include "transport/ZEM908Types.h"

#include <QByteArray>
#include <QChar>
#include <QString>

#include <optional>

namespace ZEM908Codec {

// Request bytes of the fixed binary commands.
constexpr uint8_t ResetByte = 0x00;
constexpr uint8_t GetStatusByte = 0x04;
constexpr uint8_t ReadFWVersionByte = 0x07;
constexpr uint8_t SwitchToBTSerialModeByte = 0x03;

// The error flag a reply handler raises in the error word when the modem answered "ER" or the like.
constexpr uint16_t ErrorFlag = 0x8000;

// The AT text a command number sends, or nullptr for a command that is not an AT command.
const char* ATCommandText(int CmdNum);

// Sum of the bytes modulo 256.
uint8_t CheckByte(const QByteArray& Bytes);
// A binary command: Byte followed by its check byte.
QByteArray BinaryRequest(uint8_t Byte);

// The configuration byte of four settings: bits 0-1 the operating mode (1 HART, 2 service interface),
// bit 2 Bluetooth module on, bit 3 RS only on, bit 4 loop power on, bits 5-7 the service-interface baud.
uint8_t EncodeConfigByte(const TZEM908ConfigValues& Config);
// Reads a configuration data byte onto Current. Fields the byte leaves open keep Current's value: an
// operating mode other than 1 or 2, loop power and RS both set; the baud is not read while bit 3 of the
// error word is set.
TZEM908ConfigValues DecodeConfigByte(uint8_t Data, uint16_t Error, const TZEM908ConfigValues& Current);

// Error word (bits 0-4) and status word (bits 5-7 shifted down) of an error/status byte.
TCommandEngineErrStatus SplitErrorStatus(uint8_t Byte);

// A binary reply checked. FrameError is scfErr_NoFrame for no bytes, scfErr_InvalidFrame for one or two
// bytes (no check byte to trust), scfErr_CRC when the third byte is not the sum of the first two, and
// scfErr_Length for a well-checked reply longer than three bytes (its data byte is still usable).
struct TBinaryReply {
    TCommandEngineFrameError FrameError = TCommandEngineFrameError::scfErr_NoFrame;
    TCommandEngineErrStatus ErrStatus;
    uint8_t Data = 0;
    uint8_t ReceivedCheck = 0;
    uint8_t CalculatedCheck = 0;
    // Bytes left once the error/status and check bytes are taken off (1 for a proper reply).
    int DataCount = 0;
};
TBinaryReply ParseBinaryReply(const QByteArray& Reply);

// A text reply checked: scfErr_NoFrame when empty, scfErr_Length unless exactly two characters.
TCommandEngineFrameError CheckTextReply(const QByteArray& Reply);
// Whether the reply starts with the two characters Code ("OK", "ER", "HI").
bool ReplyIs(const QByteArray& Reply, const char (&Code)[3]);
// Up to MaxChars characters of a text reply: empty unless the reply holds at least MaxChars - 1 bytes;
// NUL bytes are skipped and a line feed ends the text.
QString ReadReplyText(const QByteArray& Reply, int MaxChars);
// The version a status-bit-2 reply carries in its data byte: major = data div 10, minor = data mod 10.
TZEM908FWVersion VersionFromDataByte(uint8_t Data);
// The version of an "AT+V?" reply: two decimal digits, major then minor. Empty for anything else.
std::optional<TZEM908FWVersion> VersionFromText(const QByteArray& Reply);
// The loop-power/RS state of an "AT+S?" reply: "RS", "LP" or "OF". Empty for anything else.
std::optional<TZEM908LPRSMode> LPRSModeFromText(const QByteArray& Reply);

// Whether Text can go into an AT command: one byte per character (Latin-1) and no control characters,
// which the module would read as the end of the command or as a command of their own.
bool IsATParameterText(const QString& Text);

// Field Index of a newer module's additional name, whose fields are separated by Separator (at most 11
// separators are counted). Empty when the name has no separator or fewer than Index.
QString NameField(const QString& Name, QChar Separator, int Index);
// Name with field Index replaced by Value. A name with fewer separators is first padded with separators.
QString ReplaceNameField(const QString& Name, QChar Separator, int Index, const QString& Value);

} // namespace ZEM908Codec
