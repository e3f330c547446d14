/*
 * Checks a CRC-32 generator against zlib over single bytes, characters, texts, streams, files and
 * XML trees. The helpers build the expected side: one runs zlib over bytes, one spells out a text
 * as UTF-16LE, one makes random data and one parses XML. The step methods carry a running value
 * that starts at 0xFFFFFFFF and still needs a final NOT, whereas the stream, file and XML methods
 * return the finished checksum. Input that cannot be read gives 0, the same result as empty input.
 */
#include "params/TCRC_Generator.h"

#include "platform/TXmlDocument.h"

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zlib.h>

#include <memory>

namespace {

// The inner call with a null buffer returns zlib's starting value. zlib inverts before and after
// by itself, so the result compares with finished checksums and not with running values.
uint32_t ZlibCrc(const QByteArray& Bytes)
{
    return static_cast<uint32_t>(crc32(
        crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(Bytes.constData()), static_cast<uInt>(Bytes.size())));
}

// Low byte first for each 16-bit unit, whatever the byte order of the machine. A character outside
// the basic plane is two units and so gives four bytes.
QByteArray Utf16LE(const QString& Text)
{
    QByteArray bytes;
    for (QChar c : Text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

QByteArray RandomBytes(int Size)
{
    QByteArray bytes(Size, '\0');
    for (char& b : bytes)
        b = static_cast<char>(QRandomGenerator::global()->bounded(256));
    return bytes;
}

// A failed load is recorded but does not stop the test, since the fatal ASSERT macros cannot be
// used in a function that returns a value.
std::unique_ptr<TXmlDocument> Parse(const char* Text)
{
    auto document = std::make_unique<TXmlDocument>();
    EXPECT_TRUE(document->LoadFromBytes(QByteArray(Text)));
    return document;
}

TEST(TCRC_GeneratorTest, ByteCharAndTextStepsAgreeWithZlib)
{
    TCRC_Generator crc(nullptr);
    // The text "A" is the bytes 41 00.
    EXPECT_EQ(crc.ReCountCRC(QStringLiteral("A"), 0xFFFFFFFFu),
        crc.ReCountCRC(uint8_t { 0 }, crc.ReCountCRC(uint8_t { 0x41 }, 0xFFFFFFFFu)));
    // The running value is not yet inverted; passing true applies the final NOT while formatting.
    EXPECT_EQ(TCRC_Generator::LongwordToHex(crc.ReCountCRC(QStringLiteral("A"), 0xFFFFFFFFu), true),
        QStringLiteral("A8BB6CBB"));
    // An empty text has no steps, so the running value comes back untouched.
    EXPECT_EQ(crc.ReCountCRC(QString(), 0x1234u), 0x1234u);

    // Accented letters, a superscript and a surrogate pair make sure both bytes of each unit are
    // counted, which plain ASCII would hardly show.
    const QString text = QStringLiteral("Füllstand 12,5 m³ \U0001F600 end");
    EXPECT_EQ(~crc.ReCountCRC(text, 0xFFFFFFFFu), ZlibCrc(Utf16LE(text)));
    // Feeding one QChar at a time must match the whole text; the emoji takes two steps, one for
    // each half of its pair.
    uint32_t running = 0xFFFFFFFFu;
    for (QChar c : text)
        running = crc.ReCountCRC(c, running);
    EXPECT_EQ(~running, ZlibCrc(Utf16LE(text)));
}

TEST(TCRC_GeneratorTest, HexTextBothWays)
{
    struct Case {
        uint32_t Value;
        bool Invert;
        const char* Text;
    };
    // Output is padded to eight upper case digits, so 255 becomes 000000FF. Inversion comes before
    // formatting: 0 turns into FFFFFFFF.
    const Case cases[] = { { 0, true, "FFFFFFFF" }, { 255, false, "000000FF" }, { 90, false, "0000005A" },
        { 0xA8BB6CBBu, false, "A8BB6CBB" }, { 0xFFFFFFFFu, true, "00000000" } };
    for (const Case& c : cases)
        EXPECT_EQ(TCRC_Generator::LongwordToHex(c.Value, c.Invert), QLatin1String(c.Text)) << c.Text;

    struct Back {
        const char* Text;
        uint32_t Value;
    };
    // A leading $ and either letter case are accepted. Blanks, signs, foreign letters and a lone $
    // give 0, so a result of 0 does not tell a bad text from a real zero.
    const Back backs[] = { { "", 0 }, { "A8BB6CBB", 0xA8BB6CBBu }, { "$A8BB6CBB", 0xA8BB6CBBu },
        { "a8bb6cbb", 0xA8BB6CBBu }, { "5A", 90 }, { "1FFFFFFFF", 0xFFFFFFFFu }, // the low 32 bits of a wider number
        { "FFFFFFFFFFFFFFFF", 0xFFFFFFFFu }, { "12345678123456789", 0 }, // more than 64 bits
        { "A8BB6CBG", 0 }, { "$", 0 }, { " 5A", 0 }, { "-5A", 0 } };
    for (const Back& b : backs)
        EXPECT_EQ(TCRC_Generator::HexToLongword(QLatin1String(b.Text)), b.Value) << b.Text;
}

TEST(TCRC_GeneratorTest, StreamChecksumReadsFromStartAndRestoresPosition)
{
    TCRC_Generator crc(nullptr);
    QBuffer empty;
    empty.open(QIODevice::ReadOnly);
    EXPECT_EQ(crc.GetStreamCRC32(&empty), 0u);
    EXPECT_EQ(crc.GetStreamCRC32(nullptr), 0u);

    // 3 x 65536 is 196608, which leaves 3392 bytes for the last, partial block.
    const QByteArray data = RandomBytes(200000); // three 64 KiB read blocks and a part of one
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    // Starting away from 0 shows both that the sum covers the whole buffer and that the position
    // is put back.
    buffer.seek(1234);
    EXPECT_EQ(crc.GetStreamCRC32(&buffer), ZlibCrc(data));
    EXPECT_EQ(buffer.pos(), 1234);

    // The data is there but the buffer was never opened, so nothing can be read and the result is
    // 0.
    QBuffer closed;
    closed.setData(data);
    EXPECT_EQ(crc.GetStreamCRC32(&closed), 0u);
}

TEST(TCRC_GeneratorTest, FileChecksumEqualsZlibAndMissingFilesGiveZero)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TCRC_Generator crc(nullptr);
    // The sizes cover an empty file, a single byte, both sides of 1024 and a length that needs
    // several 64 KiB blocks.
    for (int size : { 0, 1, 1023, 1024, 1025, 200000 }) {
        const QString name = dir.filePath(QStringLiteral("f%1.bin").arg(size));
        const QByteArray data = RandomBytes(size);
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        // Closing flushes the data, which must be on disk before the generator opens the file by
        // name.
        file.close();
        EXPECT_EQ(crc.GetFileCRC32(name), ZlibCrc(data)) << size;
        EXPECT_EQ(crc.GetFileCRC32InHex(name, QStringLiteral("$")),
            QLatin1Char('$') + TCRC_Generator::LongwordToHex(ZlibCrc(data), false));
    }
    EXPECT_EQ(crc.GetFileCRC32(dir.filePath(QStringLiteral("missing"))), 0u);
    EXPECT_EQ(crc.GetFileCRC32(QString()), 0u);
    EXPECT_EQ(crc.GetFileCRC32(dir.path()), 0u); // a folder cannot be read as a file
    // The hex form has no error marker either: a missing file reads as eight zeros after the
    // prefix, here an empty one.
    EXPECT_EQ(crc.GetFileCRC32InHex(dir.filePath(QStringLiteral("missing")), QString()), QStringLiteral("00000000"));
}

TEST(TCRC_GeneratorTest, XmlChecksumCoversAttributeValuesAndElementTextsOnly)
{
    TCRC_Generator crc(nullptr);
    const auto a = Parse("<Root own=\"ignored\">\n"
                         "  <Header Date=\"2024.01.02\" Time=\"1:02:03\">\n"
                         "    <Version>1.0.0</Version>\n"
                         "  </Header>\n"
                         "  <Items Count=\"2\"><Item ID=\"0\" V=\"x\"/><Item ID=\"1\" V=\"y\"/></Items>\n"
                         "</Root>");
    // Element names, the root's own attribute and the layout differ from the first document, but
    // the covered values and their order are the same.
    const auto renamed = Parse("<Other own=\"different\"><H Date=\"2024.01.02\" Time=\"1:02:03\"><V>1.0.0</V></H>"
                               "<I Count=\"2\"><J ID=\"0\" V=\"x\"/><J ID=\"1\" V=\"y\"/></I></Other>");
    // The root attribute is missing too, but that is not covered, so the last digit of the version
    // alone makes the sum differ.
    const auto changed = Parse("<Root><Header Date=\"2024.01.02\" Time=\"1:02:03\"><Version>1.0.1</Version></Header>"
                               "<Items Count=\"2\"><Item ID=\"0\" V=\"x\"/><Item ID=\"1\" V=\"y\"/></Items></Root>");

    // The covered texts in walk order, as UTF-16LE.
    const QString covered = QStringLiteral("2024.01.021:02:031.0.020x1y");
    // Date, Time, the version text, Count and then ID and V of each item are joined without
    // separators. The line breaks and indentation between elements add nothing.
    EXPECT_EQ(crc.GetXmlCRC32(a.get()), ZlibCrc(Utf16LE(covered)));
    EXPECT_EQ(crc.GetXmlCRC32(renamed.get()), crc.GetXmlCRC32(a.get()));
    EXPECT_NE(crc.GetXmlCRC32(changed.get()), crc.GetXmlCRC32(a.get()));
    // The start node's own attributes are left out here as well: Count="2" is missing and only the
    // items' values remain.
    EXPECT_EQ(crc.GetXmlNodeCRC32(a->DocumentElement().Child(QStringLiteral("Items"))),
        ZlibCrc(Utf16LE(QStringLiteral("0x1y"))));
    EXPECT_EQ(crc.GetXmlCRC32InHex(a.get(), QStringLiteral("#")),
        QLatin1Char('#') + TCRC_Generator::LongwordToHex(ZlibCrc(Utf16LE(covered)), false));
}

TEST(TCRC_GeneratorTest, XmlMixedContentAndMissingInputs)
{
    TCRC_Generator crc(nullptr);
    // Only an element whose single content is a text contributes its text; loose text in mixed content
    // and empty elements give nothing.
    const auto mixed = Parse("<r><m>loose<t>inner</t>tail</m><e/><c><![CDATA[cd]]></c></r>");
    // The element m holds three children, so "loose" and "tail" are skipped, yet the walk still
    // goes down to "inner". A CDATA section counts as text and adds "cd".
    EXPECT_EQ(crc.GetXmlCRC32(mixed.get()), ZlibCrc(Utf16LE(QStringLiteral("innercd"))));

    EXPECT_EQ(crc.GetXmlCRC32(nullptr), 0u);
    // A document that was never loaded has no root element to walk and gives 0, like a null
    // pointer.
    const TXmlDocument none;
    EXPECT_EQ(crc.GetXmlCRC32(&none), 0u);
    EXPECT_EQ(crc.GetXmlNodeCRC32(TXmlNode()), 0u);
    // A node without children covers nothing: NOT of the initial value.
    EXPECT_EQ(crc.GetXmlNodeCRC32(mixed->DocumentElement().Child(QStringLiteral("e"))), 0u);
}

} // namespace
