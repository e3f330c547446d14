/*
 * Converts between the raw bytes of HART frames and the values and texts the engines work with.
 * The functions keep no state between calls except one table of response texts, built on first use
 * and then only read. Numeric readers take bytes through a big-endian reader and look at its
 * success flag before trusting the value, so a short buffer yields a neutral result instead of a
 * partial one. Packed ASCII goes both ways through two six-bit helpers, one group of four
 * characters and three bytes at a time.
 */
#include "hart/HARTTypes.h"
#include "hart/THART_VtlGenericTypes.h"

#include "platform/ByteStream.h"

#include <QCoreApplication>

#include <array>
#include <cmath>
#include <cstring>

namespace {

struct TCodeText {
    uint8_t Code;
    const char* Text;
};

// Indexed by the numeric value of THART_FRAMERROR, so the texts must stay in the order of its
// enumerators.
const char* const FrameErrorTexts[]
    = { "OK", "NOFRAME", "CRC", "SYNCH", "SADDR", "LADDR", "CMD", "LENGTH", "DEVICE ERROR" };

// Each code is used as an index into the 128-entry table in GetErrorMessage, so it must stay below
// 128; the order of the rows does not matter.
const TCodeText ResponseCodeTexts[] = {
    { 0, "OK!" },
    { 2, "INVALID SELECTION!" },
    { 3, "PARAMETER TOO LARGE!" },
    { 4, "PARAMETER TOO SMALL!" },
    { 5, "TOO FEW DATA!" },
    { 6, "DEVICE SPEC COMERR!" },
    { 7, "INWRITE PROTECT!" },
    { 16, "ACCESS RESTRICTED!" },
    { 32, "DEVICE BUSY!" },
    { 64, "COMMAND NOT IMPLEMENTED!" },
};

// Communication-error bits of a first reply byte with bit 7 set, highest bit first.
const TCodeText CommErrorTexts[] = {
    { 0x40, "PARITY ERROR!" },
    { 0x20, "OVERRUN ERROR!" },
    { 0x10, "FRAMING ERROR!" },
    { 0x08, "CHK ERROR!" },
    { 0x04, "? ERROR!" },
    { 0x02, "RX BUFFER OV. ERROR!" },
    { 0x01, "UNDEFINED ERROR!" },
};

// Keeps the low six bits: 'A' (0x41) becomes 0x01, '0' (0x30) stays 0x30. Lower case must be
// raised first, since 'a' (0x61) would become 0x21, the code of '!'.
uint8_t SixBitCode(QChar Character)
{
    return static_cast<uint8_t>(Character.unicode() & 0x3F);
}

// Bit 5 tells the two halves of the set apart: when clear, the character came from 0x40..0x5F and
// bit 6 is put back (0x01 gives 'A'); when set, the code is already the character (0x30 gives
// '0').
QChar CharOfSixBitCode(uint8_t Code)
{
    return QChar((Code & 0x20) == 0 ? (Code | 0x40) : Code);
}

// The result counts only when Ok comes back true; callers test it before using the bits.
uint32_t ReadBits32(const QByteArray& Bytes, int Offset, bool& Ok)
{
    TByteReader reader(Bytes, TByteOrder::BigEndian, Offset);
    const uint32_t bits = reader.U32();
    Ok = reader.Ok();
    return bits;
}

// Copies the bit pattern unchanged, because reading an integer through a float pointer would be
// undefined behaviour.
float FloatOfBits(uint32_t Bits)
{
    float value;
    std::memcpy(&value, &Bits, sizeof value);
    return value;
}

} // namespace

QString THART_Laddress::ToHex() const
{
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(LAddressBytes.data()), int(LAddressBytes.size())).toHex().toUpper());
}

bool THART_Laddress::FromHex(const QString& Text, THART_Laddress& Out)
{
    QString digits = Text;
    digits.remove(QLatin1Char(' '));
    if (digits.size() != 10)
        return false;
    // QByteArray::fromHex silently skips characters that are not hex digits, so they are refused
    // here; ten checked digits guarantee the five bytes read below.
    for (QChar c : digits)
        if (!QStringLiteral("0123456789abcdefABCDEF").contains(c))
            return false;
    const QByteArray bytes = QByteArray::fromHex(digits.toLatin1());
    for (int i = 0; i < 5; ++i)
        Out.LAddressBytes[i] = static_cast<uint8_t>(bytes[i]);
    return true;
}

QString GetFrameErrorStr(THART_FRAMERROR Error)
{
    // A value beyond the table, such as one cast from a stored number, gives a null text instead
    // of a read past the end.
    const auto index = static_cast<size_t>(Error);
    if (index >= std::size(FrameErrorTexts))
        return {};
    return QString::fromLatin1(FrameErrorTexts[index]);
}

QString FrameErrorMeaning(THART_FRAMERROR Error)
{
    const auto text = [](const char* Text) { return QCoreApplication::translate("THART_Generic", Text); };
    switch (Error) {
    case THART_FRAMERROR::hferr_NOFRAME:
        return text("Nothing came back.");
    case THART_FRAMERROR::hferr_SYNCH:
        return text("No reply came back, only line noise.");
    case THART_FRAMERROR::hferr_CRC:
        return text("The reply was damaged on the line (its checksum does not hold).");
    case THART_FRAMERROR::hferr_LEN:
        return text("The reply was cut short.");
    case THART_FRAMERROR::hferr_SADDR:
    case THART_FRAMERROR::hferr_LADDR:
        return text("The reply came from another address.");
    case THART_FRAMERROR::hferr_CMD:
        return text("The reply answered another command.");
    default:
        return text("The reply carried no response code.");
    }
}

std::optional<QString> ReplyErrorStatusText(
    THART_FRAMERROR Frame, const THART_ResponsesCode_ErrorStatus& Codes, const QString& ResponseText)
{
    // The frame result comes first: once the frame is bad, the codes are not looked at. A nonzero
    // device status byte alone does not count as an error.
    if (Frame != THART_FRAMERROR::hferr_NONE)
        return QStringLiteral("HART: ") + GetFrameErrorStr(Frame) + QStringLiteral(" error");
    if (Codes.ResponsesCMD != 0 || Codes.Com_Error != 0)
        return ResponseText;
    return std::nullopt;
}

THART_ResponsesCode_ErrorStatus GetResponseCodes(uint8_t FirstByte, uint8_t StatusByte)
{
    THART_ResponsesCode_ErrorStatus result;
    // At most one of the two codes is nonzero: 0x20 gives ResponsesCMD 32, while 0x88 gives
    // Com_Error 0x88 with bit 7 kept.
    if (FirstByte & 0x80)
        result.Com_Error = FirstByte;
    else
        result.ResponsesCMD = FirstByte & 0x7F;
    result.Status = StatusByte;
    return result;
}

QString GetErrorMessage(uint8_t FirstByte)
{
    if ((FirstByte & 0x80) == 0) {
        // Every reply carries a response code: its text is made once and shared.
        static const std::array<QString, 128> texts = [] {
            std::array<QString, 128> byCode;
            for (const TCodeText& row : ResponseCodeTexts)
                byCode[row.Code] = QString::fromLatin1(row.Text);
            return byCode;
        }();
        const uint8_t code = FirstByte & 0x7F;
        // Entries without a row stay null, so code 9 falls through to "Response Err.Code: 9".
        if (!texts[code].isNull())
            return texts[code];
        return QStringLiteral("Response Err.Code: ") + QString::number(code);
    }
    // The first matching row wins: 0x88 gives the text of 0x08, 0xC8 that of 0x40. With 0x80 alone
    // no row matches and the general text follows.
    for (const TCodeText& row : CommErrorTexts)
        if (FirstByte & row.Code)
            return QString::fromLatin1(row.Text);
    return QStringLiteral("Communication error!");
}

void EncodePackedASCIIGroup(const QString& Text, uint8_t Out[3])
{
    // Padding guarantees the four characters the loop reads, even for an empty text.
    const QString group = PadTextWithSpaces(Text.left(4), 4).toUpper();
    uint8_t c[4];
    for (int i = 0; i < 4; ++i)
        c[i] = SixBitCode(group.at(i));
    // "ABCD" has the codes 1, 2, 3, 4 and packs to 04 20 C4. The casts drop the bits shifted above
    // the byte, which the preceding byte already holds.
    Out[0] = static_cast<uint8_t>(c[0] << 2 | c[1] >> 4);
    Out[1] = static_cast<uint8_t>(c[1] << 4 | c[2] >> 2);
    Out[2] = static_cast<uint8_t>(c[2] << 6 | c[3]);
}

QByteArray EncodePackedASCII(const QString& Text)
{
    QByteArray result;
    for (int start = 0; start < Text.size(); start += 4) {
        uint8_t group[3];
        EncodePackedASCIIGroup(Text.mid(start, 4), group);
        result.append(reinterpret_cast<const char*>(group), 3);
    }
    return result;
}

QString DecodePackedASCIIGroup(const uint8_t In[3])
{
    // Reverses EncodePackedASCIIGroup: 04 20 C4 splits into the codes 1, 2, 3, 4 and gives "ABCD".
    const uint8_t c0 = In[0] >> 2;
    const uint8_t c1 = static_cast<uint8_t>((In[0] & 0x03) << 4 | In[1] >> 4);
    const uint8_t c2 = static_cast<uint8_t>((In[1] & 0x0F) << 2 | In[2] >> 6);
    const uint8_t c3 = In[2] & 0x3F;
    QString text;
    for (uint8_t code : { c0, c1, c2, c3 })
        text += CharOfSixBitCode(code);
    return text;
}

QString DecodePackedASCII(const QByteArray& In, int Count)
{
    QString text;
    // Only whole groups are decoded: with eight usable bytes, six are read, giving eight
    // characters, and two are ignored.
    const int usable = std::min(Count, static_cast<int>(In.size()));
    for (int used = 0; used + 3 <= usable; used += 3)
        text += DecodePackedASCIIGroup(reinterpret_cast<const uint8_t*>(In.constData()) + used);
    return text;
}

bool IsPackedASCIIText(const QString& Text)
{
    for (QChar c : Text.toUpper())
        if (c.unicode() < 0x20 || c.unicode() > 0x5F)
            return false;
    return true;
}

// Raises only a..z, one character for one, so the length never changes. QString::toUpper can turn
// one character into two: IsPackedASCIIText accepts a sharp s because it becomes "SS", but here it
// is refused.
std::optional<QString> PackedASCIIInput(const QString& Text)
{
    QString result = Text;
    for (QChar& c : result) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
        else if (c.unicode() < 0x20 || c.unicode() > 0x5F)
            return std::nullopt;
    }
    return result;
}

QString PackedASCIIRefusedText()
{
    return QCoreApplication::translate(
        "THART_Generic", "The device keeps only A-Z, 0-9, space and !\"#$%&'()*+,-./:;<=>?@[\\]^_ in this field.");
}

QString PadTextWithSpaces(const QString& Text, int Length)
{
    // The last argument makes leftJustified cut a longer text, so the result has exactly Length
    // characters.
    return Text.leftJustified(Length, QLatin1Char(' '), true);
}

QString PadTextWithZeros(const QString& Text, int Length)
{
    return Text.leftJustified(Length, QChar(0), true);
}

QString TrimTrailingSpaces(const QString& Text)
{
    qsizetype end = Text.size();
    while (end > 0 && Text.at(end - 1) == QLatin1Char(' '))
        --end;
    return Text.left(end);
}

QString TrimTrailingZeros(const QString& Text)
{
    qsizetype end = Text.size();
    while (end > 0 && Text.at(end - 1).unicode() == 0)
        --end;
    return Text.left(end);
}

uint16_t To16bitBCD(uint32_t Value)
{
    uint16_t result = 0;
    for (int nibble = 0; nibble < 4; ++nibble) {
        // Takes the lowest decimal digit each round and places it one nibble higher: 12345 gives
        // 0x2345.
        result |= static_cast<uint16_t>((Value % 10) << (nibble * 4));
        Value /= 10;
    }
    return result;
}

uint16_t Swap(const QByteArray& Bytes, int Offset)
{
    TByteReader reader(Bytes, TByteOrder::BigEndian, Offset);
    const uint16_t value = reader.U16();
    return reader.Ok() ? value : 0;
}

int16_t SwapInt(const QByteArray& Bytes, int Offset)
{
    // Reinterprets the 16 bits as two's complement: FF FE gives -2.
    return static_cast<int16_t>(Swap(Bytes, Offset));
}

uint32_t SwapLong(const QByteArray& Bytes, int Offset)
{
    bool ok = false;
    const uint32_t value = ReadBits32(Bytes, Offset, ok);
    return ok ? value : 0;
}

uint64_t SwapUInt64(const QByteArray& Bytes, int Offset)
{
    TByteReader reader(Bytes, TByteOrder::BigEndian, Offset);
    // Two separate statements fix the reading order, high word first; the 64-bit type is needed
    // for the shift by 32.
    const uint64_t high = reader.U32();
    const uint64_t low = reader.U32();
    return reader.Ok() ? (high << 32 | low) : 0;
}

THART_ERRSTAT SwapES(const QByteArray& Bytes, int Offset)
{
    TByteReader reader(Bytes, TByteOrder::BigEndian, Offset);
    THART_ERRSTAT result;
    result.error = reader.U16();
    result.status = reader.U16();
    // If either word is missing, both are given as 0, so no half-read pair gets out.
    return reader.Ok() ? result : THART_ERRSTAT {};
}

float SwapFloat(const QByteArray& Bytes, int Offset)
{
    bool ok = false;
    const float value = FloatOfBits(ReadBits32(Bytes, Offset, ok));
    // Only NaN is replaced by 0; an infinity passes through, which IsInfiniteSwapFloat can detect.
    return ok && !std::isnan(value) ? value : 0.0f;
}

bool IsNaNSwapFloat(const QByteArray& Bytes, int Offset)
{
    bool ok = false;
    const float value = FloatOfBits(ReadBits32(Bytes, Offset, ok));
    // False also covers missing bytes, so it does not prove that a number is there.
    return ok && std::isnan(value);
}

bool IsInfiniteSwapFloat(const QByteArray& Bytes, int Offset)
{
    bool ok = false;
    const float value = FloatOfBits(ReadBits32(Bytes, Offset, ok));
    return ok && std::isinf(value);
}

std::optional<float> SwapFiniteFloat(const QByteArray& Bytes, int Offset)
{
    bool ok = false;
    const float value = FloatOfBits(ReadBits32(Bytes, Offset, ok));
    return ok && std::isfinite(value) ? std::optional<float>(value) : std::nullopt;
}

std::optional<double> SwapParamValue(const QByteArray& Bytes, int Offset, uint8_t Attribute)
{
    // A double holds every 32-bit integer exactly, whereas a float would already round 16777217 to
    // 16777216.
    if (Attribute == VtlIntegerParamAttribute)
        return static_cast<double>(SwapLong(Bytes, Offset));
    const std::optional<float> value = SwapFiniteFloat(Bytes, Offset);
    return value ? std::optional<double>(*value) : std::nullopt;
}
