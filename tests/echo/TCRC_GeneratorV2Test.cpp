/*
 * Checks CRC-32 results for text, XML content, streams, files and ini sections against zlib's
 * crc32 or fixed constants. For XML and ini input, the expected value is built by writing out the
 * counted pieces as one joined string and taking the CRC of its UTF-16 bytes, so each such test
 * also spells out what is counted and in which order. Streams and files are compared over their
 * raw bytes instead. The hex tests cover the conversion between a CRC and its eight-digit text,
 * which the InHex variants rely on for their expected results.
 */
#include "echo/TCRC_GeneratorV2.h"
#include "platform/TIniFile.h"
#include "platform/TXmlDocument.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <zlib.h>

namespace {

// The standard CRC-32 of the UTF-16LE bytes of Text, computed by zlib.
uint32_t Utf16Crc(const QString& Text)
{
    // Each QChar is two bytes, hence the doubled size: "abc" becomes 61 00 62 00 63 00 on a
    // little-endian host. zlib inverts the register at the start and end itself, so its result
    // needs no further ~.
    const QByteArray bytes(reinterpret_cast<const char*>(Text.utf16()), Text.size() * 2);
    return crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()), static_cast<uInt>(bytes.size()));
}

uint32_t DocumentCrc(const char* Xml)
{
    TXmlDocument document;
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
    // returning void. After a failed parse the CRC is still taken, and the test is already marked
    // failed.
    EXPECT_TRUE(document.LoadFromString(QString::fromUtf8(Xml))) << Xml;
    return TCRC_GeneratorV2().GetXmlCRC32(&document);
}

// The root's own attribute value "own" and the white space between elements must stay out of the
// CRC.
const char* const BaseDocument = R"(<Root Skipped="own">
  <Header><CRC></CRC><VersionInfo>4.7.0</VersionInfo></Header>
  <Data A="1" B="two"><Item ID="3">x</Item></Data>
</Root>)";

} // namespace

TEST(TCRC_GeneratorV2Test, HexTextOfAValue)
{
    EXPECT_EQ(TCRC_GeneratorV2::LongwordToHex(0x5A3C96E1u, false), QStringLiteral("5A3C96E1"));
    // The flag inverts the value before it is written: 5A becomes A5, 3C becomes C3, 96 becomes 69
    // and E1 becomes 1E.
    EXPECT_EQ(TCRC_GeneratorV2::LongwordToHex(0x5A3C96E1u, true), QStringLiteral("A5C3691E"));
    EXPECT_EQ(TCRC_GeneratorV2::LongwordToHex(0x5Au, false), QStringLiteral("0000005A"));
}

TEST(TCRC_GeneratorV2Test, ValueOfAHexText)
{
    // The whole text has to be valid: "12G4" gives 0, not the 0x12 read before the bad digit. A
    // result of 0 therefore does not tell a refused text from a real zero.
    const struct {
        const char* text;
        uint32_t value;
    } cases[] = {
        { "5a3c96e1", 0x5A3C96E1u },
        { "$5A3C96E1", 0x5A3C96E1u },
        { "FFFFFFFF", 0xFFFFFFFFu },
        { "", 0 },
        { "xyz", 0 },
        { "12G4", 0 },
        { "1FFFFFFFF", 0 }, // does not fit in 32 bits
        { "-5", 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(TCRC_GeneratorV2::HexToLongword(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(TCRC_GeneratorV2Test, TextCrcIsTheCrcOfItsUtf16Bytes)
{
    TCRC_GeneratorV2 generator;
    // ReCountCRC works on the bare register: the caller passes 0xFFFFFFFF to start and inverts the
    // end result.
    EXPECT_EQ(~generator.ReCountCRC(QStringLiteral("abc"), 0xFFFFFFFFu), 0xAD957AB0u);
    // No text leaves the register as it was, with no hidden inversion, so calls can be chained.
    EXPECT_EQ(generator.ReCountCRC(QString(), 0x1234u), 0x1234u);
    const QString text = QStringLiteral("Árvíztűrő 1.5");
    EXPECT_EQ(~generator.ReCountCRC(text, 0xFFFFFFFFu), Utf16Crc(text));
    // The inner call runs first, so the low byte 0x41 of u'A' is counted before the high byte 0.
    EXPECT_EQ(generator.ReCountCRC(QChar(u'A'), 0xFFFFFFFFu),
        generator.ReCountCRC(uint8_t(0), generator.ReCountCRC(uint8_t(0x41), 0xFFFFFFFFu)));
}

TEST(TCRC_GeneratorV2Test, ContentCrcCountsAttributeValuesAndTextOnlyElements)
{
    // Counted in document order: "" (empty CRC text counts nothing), "4.7.0", "1", "two", "3", "x".
    EXPECT_EQ(DocumentCrc(BaseDocument), Utf16Crc(QStringLiteral("4.7.01two3x")));
    EXPECT_EQ(DocumentCrc("<R><a>abc</a></R>"), 0xAD957AB0u);
}

TEST(TCRC_GeneratorV2Test, ContentCrcIgnoresLayoutNamesAndCommentsButNotValuesOrTheirOrder)
{
    const uint32_t base = DocumentCrc(BaseDocument);
    // Same content: no white space, other element names, another own attribute of the root, a comment.
    EXPECT_EQ(
        DocumentCrc(R"(<Top><H><C></C><V>4.7.0</V></H><D A="1" B="two"><!-- note --><I ID="3">x</I></D></Top>)"), base);
    // A changed attribute value, a changed text, two attributes swapped.
    EXPECT_NE(
        DocumentCrc(
            R"(<Root><Header><CRC/><VersionInfo>4.7.0</VersionInfo></Header><Data A="1" B="tw0"><Item ID="3">x</Item></Data></Root>)"),
        base);
    EXPECT_NE(
        DocumentCrc(
            R"(<Root><Header><CRC/><VersionInfo>4.7.1</VersionInfo></Header><Data A="1" B="two"><Item ID="3">x</Item></Data></Root>)"),
        base);
    // The swap changes the counted text from "4.7.01two3x" to "4.7.0two13x".
    EXPECT_NE(
        DocumentCrc(
            R"(<Root><Header><CRC/><VersionInfo>4.7.0</VersionInfo></Header><Data B="two" A="1"><Item ID="3">x</Item></Data></Root>)"),
        base);
}

TEST(TCRC_GeneratorV2Test, MixedContentCountsOnlyItsDescendants)
{
    // m has a child element, so "own text" is left out; c adds its attribute value before its
    // text, giving "vt".
    EXPECT_EQ(DocumentCrc(R"(<R><m>own text<c k="v">t</c></m></R>)"), Utf16Crc(QStringLiteral("vt")));
}

TEST(TCRC_GeneratorV2Test, NodeCrcStartsBelowTheNode)
{
    TXmlDocument document;
    ASSERT_TRUE(document.LoadFromString(QString::fromUtf8(BaseDocument)));
    TCRC_GeneratorV2 generator;
    const TXmlNode data = document.DocumentElement().Child(QStringLiteral("Data"));
    // Data's own values "1" and "two" are left out, just as the root's are for a whole document.
    EXPECT_EQ(generator.GetXmlNodeCRC32(data), Utf16Crc(QStringLiteral("3x")));
    EXPECT_EQ(generator.GetXmlNodeCRC32InHex(data, QStringLiteral("$")),
        QStringLiteral("$") + TCRC_GeneratorV2::LongwordToHex(Utf16Crc(QStringLiteral("3x")), false));
    EXPECT_EQ(generator.GetXmlCRC32InHex(&document, QString()),
        TCRC_GeneratorV2::LongwordToHex(Utf16Crc(QStringLiteral("4.7.01two3x")), false));
}

TEST(TCRC_GeneratorV2Test, MissingInputsGiveZero)
{
    TCRC_GeneratorV2 generator;
    TXmlDocument empty;
    // 0 is also the CRC-32 of no bytes at all, so callers cannot tell missing input from empty
    // input by the result.
    EXPECT_EQ(generator.GetXmlCRC32(nullptr), 0u);
    EXPECT_EQ(generator.GetXmlCRC32(&empty), 0u);
    EXPECT_EQ(generator.GetXmlNodeCRC32(TXmlNode()), 0u);
    EXPECT_EQ(generator.GetStreamCRC32(nullptr), 0u);
    EXPECT_EQ(generator.GetFileCRC32(QStringLiteral("/nonexistent/file.dat")), 0u);
    EXPECT_EQ(
        generator.GetIniFileCRC32(QStringLiteral("/nonexistent/file.ini"), QStringLiteral("S"), QStringLiteral("CRC")),
        0u);
    EXPECT_EQ(generator.GetIniFileCRC32(
                  static_cast<const TCustomIniFile*>(nullptr), QStringLiteral("S"), QStringLiteral("CRC")),
        0u);
}

TEST(TCRC_GeneratorV2Test, StreamAndFileCrcAreTheStandardCrcOfTheBytes)
{
    // The factor 7 is odd, so the low byte runs through all 256 values before it repeats.
    QByteArray data(5000, '\0');
    for (int i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i * 7);
    const uint32_t expected
        = crc32(0, reinterpret_cast<const Bytef*>(data.constData()), static_cast<uInt>(data.size()));

    QBuffer buffer(&data);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    // Starting in the middle shows that the CRC covers the stream from its beginning and that the
    // caller's position is put back afterwards.
    buffer.seek(1234);
    TCRC_GeneratorV2 generator;
    EXPECT_EQ(generator.GetStreamCRC32(&buffer), expected);
    EXPECT_EQ(buffer.pos(), 1234);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.bin"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
    // Closing flushes the buffered bytes, which must be on disk before the generator opens the
    // path itself.
    file.close();
    EXPECT_EQ(generator.GetFileCRC32(path), expected);
    EXPECT_EQ(generator.GetFileCRC32InHex(path, QStringLiteral("0x")),
        QStringLiteral("0x") + TCRC_GeneratorV2::LongwordToHex(expected, false));
}

TEST(TCRC_GeneratorV2Test, IniSectionCrcLeavesOutTheFirstCrcLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Other]\nX=1\n[Chart]\nWidth=10\ncrc=ABCD\nColor=red\nCRC=second\n");
    file.close();

    TCRC_GeneratorV2 generator;
    // The first CRC line (its name in another letter case) is dropped, a second one counts.
    const uint32_t expected = Utf16Crc(QStringLiteral("Width=10Color=redCRC=second"));
    EXPECT_EQ(generator.GetIniFileCRC32(path, QStringLiteral("Chart"), QStringLiteral("CRC")), expected);
    const TMemIniFile ini(path);
    // The ini object must give the same result as the path, and "chart" must find [Chart] despite
    // the letter case.
    EXPECT_EQ(generator.GetIniFileCRC32(&ini, QStringLiteral("chart"), QStringLiteral("CRC")), expected);
    EXPECT_EQ(generator.GetIniFileCRC32InHex(path, QStringLiteral("Chart"), QStringLiteral("CRC"), QString()),
        TCRC_GeneratorV2::LongwordToHex(expected, false));
    EXPECT_EQ(generator.GetIniFileCRC32(&ini, QStringLiteral("Missing"), QStringLiteral("CRC")), 0u);
}
