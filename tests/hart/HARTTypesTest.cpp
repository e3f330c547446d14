// Packed ASCII, fixed-length text fields, big-endian values and the name tables.

#include "hart/HARTTypes.h"
#include "support/HexBytes.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

} // namespace

TEST(PackedASCII, AbcdPacksToGoldenBytesAndBack)
{
    // The low six bits of each letter are joined: A to D give 000001 000010 000011 000100, which
    // regroup into the bytes 04, 20 and C4.
    EXPECT_EQ(EncodePackedASCII("ABCD"), Hex("04 20 C4"));
    EXPECT_EQ(DecodePackedASCII(Hex("04 20 C4"), 3), "ABCD");
}

TEST(PackedASCII, ShortTextIsPaddedAndUpperCased)
{
    // Encoding upper-cases the text and fills the last group of four with spaces, so both
    // spellings give the same three bytes.
    EXPECT_EQ(EncodePackedASCII("ab"), EncodePackedASCII("AB  "));
    EXPECT_EQ(EncodePackedASCII(""), QByteArray());
    // Three bytes per started group of four.
    EXPECT_EQ(EncodePackedASCII("TAG12").size(), 6);
    // Five characters start two groups, so eight come back; the three filler spaces stay until the
    // caller trims them.
    EXPECT_EQ(DecodePackedASCII(EncodePackedASCII("TAG12"), 6), "TAG12   ");
}

TEST(PackedASCII, WholeCharacterSetRoundTrips)
{
    QString all;
    // These 64 characters are all that six bits can tell apart; at four per three bytes they fill
    // exactly 48 bytes.
    for (ushort c = 0x20; c <= 0x5F; ++c)
        all += QChar(c);
    const QByteArray packed = EncodePackedASCII(all);
    EXPECT_EQ(packed.size(), 48);
    EXPECT_EQ(DecodePackedASCII(packed, packed.size()), all);
}

TEST(PackedASCII, DecodeNeverReadsPastItsInput)
{
    // Count larger than the bytes there: only whole groups that arrived are decoded.
    EXPECT_EQ(DecodePackedASCII(Hex("04 20 C4 04 20"), 24), "ABCD");
}

TEST(PackedASCII, ValidTexts)
{
    EXPECT_TRUE(IsPackedASCIIText("TAG,1?"));
    // Lower case passes because encoding upper-cases it; a brace or a tab lies outside 0x20 to
    // 0x5F in either case.
    EXPECT_TRUE(IsPackedASCIIText("tag"));
    EXPECT_TRUE(IsPackedASCIIText(""));
    EXPECT_FALSE(IsPackedASCIIText(QString::fromUtf8("T\u00C4G")));
    EXPECT_FALSE(IsPackedASCIIText("{TAG}"));
    EXPECT_FALSE(IsPackedASCIIText("TAB\t"));
}

TEST(PackedASCII, TypedTextIsUpperCasedOrRefused)
{
    const struct {
        const char* Typed;
        std::optional<QString> Kept;
    } cases[] = {
        { "lower_x", QStringLiteral("LOWER_X") }, { "A-1 [@]^", QStringLiteral("A-1 [@]^") }, { "", QString() },
        { "lower{x}", std::nullopt }, { "a~", std::nullopt }, { "tab\t", std::nullopt },
        { "\xc3\x9f", std::nullopt }, // sharp s upper-cases to two letters in Unicode: refused, not widened
    };
    // nullopt means refused, which differs from accepted empty text; a null QString compares equal
    // to an empty one.
    for (const auto& c : cases)
        EXPECT_EQ(PackedASCIIInput(QString::fromUtf8(c.Typed)), c.Kept) << c.Typed;
}

TEST(TextFields, PadCutAndTrim)
{
    EXPECT_EQ(PadTextWithSpaces("AB", 4), "AB  ");
    EXPECT_EQ(PadTextWithSpaces("ABCDEF", 4), "ABCD");
    // The zeros are appended singly because a QString built from a plain literal ends at the first
    // zero.
    EXPECT_EQ(PadTextWithZeros("AB", 4), QString("AB") + QChar(0) + QChar(0));
    EXPECT_EQ(TrimTrailingSpaces("A B  "), "A B");
    EXPECT_EQ(TrimTrailingZeros(QString("AB") + QChar(0) + QChar(0)), "AB");
    EXPECT_EQ(TrimTrailingZeros("AB  "), "AB  ");
}

TEST(Values, BigEndianReadsAndBCD)
{
    const QByteArray bytes = Hex("12 34 56 78 9A BC DE F0");
    EXPECT_EQ(Swap(bytes), 0x1234);
    EXPECT_EQ(SwapInt(Hex("FF FE")), -2);
    EXPECT_EQ(SwapLong(bytes, 4), 0x9ABCDEF0u);
    EXPECT_EQ(SwapUInt64(bytes), 0x123456789ABCDEF0ull);
    const THART_ERRSTAT es = SwapES(bytes);
    EXPECT_EQ(es.error, 0x1234);
    EXPECT_EQ(es.status, 0x5678);
    // The status takes the high half, so the result is not the wire order 0x12345678.
    EXPECT_EQ(es.AsLongWord(), 0x56781234u);
    // Missing bytes read as 0, never past the end.
    EXPECT_EQ(SwapLong(bytes, 6), 0u);
    EXPECT_EQ(To16bitBCD(2017), 0x2017);
    // Sixteen bits hold four decimal digits, one per nibble, so the leading 1 is dropped.
    EXPECT_EQ(To16bitBCD(12345), 0x2345);
}

TEST(Values, FloatsNaNAndInfinity)
{
    EXPECT_FLOAT_EQ(SwapFloat(Hex("3F C0 00 00")), 1.5f);
    // A NaN reads as 0.0, so it takes IsNaNSwapFloat to tell it from a real zero; infinity comes
    // through unchanged.
    EXPECT_EQ(SwapFloat(Hex("7F C0 00 00")), 0.0f);
    EXPECT_TRUE(IsNaNSwapFloat(Hex("7F C0 00 00")));
    EXPECT_FALSE(IsNaNSwapFloat(Hex("3F C0 00 00")));
    EXPECT_TRUE(IsInfiniteSwapFloat(Hex("7F 80 00 00")));
    EXPECT_EQ(SwapFloat(Hex("7F 80 00 00")), std::numeric_limits<float>::infinity());
}

TEST(LongAddress, ViewsAndHex)
{
    THART_Laddress address;
    ASSERT_TRUE(THART_Laddress::FromHex("97 62 12 34 56", address));
    EXPECT_EQ(address.Manuf_ID(), 0x97);
    EXPECT_EQ(address.Type_ID(), 0x62);
    // The manufacturer and type bytes again, read as one 16-bit number with the manufacturer high.
    EXPECT_EQ(address.ExpandedDeviceTypeID(), 0x9762);
    EXPECT_EQ(address.DeviceID(), 0x123456u);
    EXPECT_EQ(address.ToHex(), "9762123456");
    // An address is exactly five bytes, so four are refused, as are digits that are not hex.
    EXPECT_FALSE(THART_Laddress::FromHex("97621234", address));
    EXPECT_FALSE(THART_Laddress::FromHex("97621234ZZ", address));
}

TEST(UnitTexts, EnginesTable)
{
    EXPECT_EQ(GetHARTUnitName(156), "dB");
    EXPECT_EQ(GetHARTUnitName(32), "degC");
    EXPECT_EQ(GetHARTUnitName(35), "gradK");
    EXPECT_EQ(GetHARTUnitName(239), "mmH2O");
    EXPECT_EQ(GetHARTUnitName(1), "");
    EXPECT_EQ(GetHARTUnitName(200), "");
}

TEST(NameTables, Manufacturers)
{
    EXPECT_EQ(GetManufacturerName(151, 1), "Pelkor");
    EXPECT_EQ(GetManufacturerName(211, 0), "Pelkor");
    // For manufacturer 69 the device type decides the name: 236 and 5 give different ones.
    EXPECT_EQ(GetManufacturerName(69, 236), "Pelkor");
    EXPECT_EQ(GetManufacturerName(69, 5), "Krohne");
    EXPECT_EQ(GetManufacturerName(7, 0), "Bell Microsensor");
    // An unlisted code falls back to its number as text, but with device type 0 it gives an empty
    // name.
    EXPECT_EQ(GetManufacturerName(200, 5), "200");
    EXPECT_EQ(GetManufacturerName(0, 5), "00");
    EXPECT_EQ(GetManufacturerName(200, 0), "");
}

TEST(NameTables, DeviceTypes)
{
    EXPECT_EQ(GetDeviceTypeName(54132, 211), "PHW");
    EXPECT_EQ(GetDeviceTypeName(12, 151), "PHX");
    EXPECT_EQ(GetDeviceTypeName(236, 69), "JP800");
    // Type 11 exists under two manufacturers, so the type code alone does not identify a device.
    // The type comes first here, the reverse of GetManufacturerName.
    EXPECT_EQ(GetDeviceTypeName(11, 211), "PQZ");
    EXPECT_EQ(GetDeviceTypeName(11, 151), "FL900");
    EXPECT_EQ(GetDeviceTypeName(1, 211), "");
    EXPECT_EQ(GetDeviceTypeName(1, 38), "");
    EXPECT_TRUE(IsKnownDeviceType(38669, 151));
    EXPECT_FALSE(IsKnownDeviceType(38669, 211));
}
