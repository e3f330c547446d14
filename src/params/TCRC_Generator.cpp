#include "params/TCRC_Generator.h"

#include "platform/SysUtils.h"
#include "platform/TXmlDocument.h"

#include <QFile>
#include <QIODevice>

#include <zlib.h>

#include <limits>

namespace {

constexpr uint32_t InitialRunningValue = 0xFFFFFFFFu;
// Read size of the stream checksum; the result does not depend on it.
constexpr int64_t StreamBlockSize = 64 * 1024;

// True for an element whose only content is one text (or CDATA) node.
bool IsTextElement(const pugi::xml_node& Node)
{
    if (Node.type() != pugi::node_element)
        return false;
    const pugi::xml_node first = Node.first_child();
    if (!first || first.next_sibling())
        return false;
    return first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata;
}

QString Utf8Text(const pugi::char_t* Text)
{
    return QString::fromUtf8(Text);
}

// For each child of Node in document order: its attribute values in attribute order, then its text when it
// is a text element, then (when it has children) its own children the same way. Text nodes add nothing.
// The walk keeps no stack of its own and never recurses, so a crafted file nested a hundred thousand
// levels deep costs time, not the call stack.
uint32_t WalkXmlSubtree(const TCRC_Generator& Generator, const pugi::xml_node& Node, uint32_t CRC)
{
    pugi::xml_node child = Node.first_child();
    while (child) {
        for (const pugi::xml_attribute attribute : child.attributes())
            CRC = Generator.ReCountCRC(Utf8Text(attribute.value()), CRC);
        if (IsTextElement(child))
            CRC = Generator.ReCountCRC(Utf8Text(child.child_value()), CRC);
        if (child.first_child()) {
            child = child.first_child();
            continue;
        }
        while (child != Node && !child.next_sibling())
            child = child.parent();
        if (child == Node)
            break;
        child = child.next_sibling();
    }
    return CRC;
}

} // namespace

TCRC_Generator::TCRC_Generator(TComponent* AOwner)
    : TComponent(AOwner)
{
}

uint32_t TCRC_Generator::ReCountCRC(const char* Data, int64_t Size, uint32_t OldCRC) const
{
    // zlib works on finished values (inverted before and after), the callers here on running values.
    uLong crc = ~OldCRC & 0xFFFFFFFFu;
    const auto* bytes = reinterpret_cast<const Bytef*>(Data);
    while (Size > 0) {
        const uInt chunk = static_cast<uInt>(std::min<int64_t>(Size, std::numeric_limits<uInt>::max()));
        crc = crc32(crc, bytes, chunk);
        bytes += chunk;
        Size -= chunk;
    }
    return ~static_cast<uint32_t>(crc);
}

uint32_t TCRC_Generator::ReCountCRC(uint8_t B, uint32_t OldCRC) const
{
    const char byte = static_cast<char>(B);
    return ReCountCRC(&byte, 1, OldCRC);
}

uint32_t TCRC_Generator::ReCountCRC(QChar C, uint32_t OlcdCRC) const
{
    const char16_t unit = C.unicode();
    const char bytes[2] = { static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8) };
    return ReCountCRC(bytes, 2, OlcdCRC);
}

uint32_t TCRC_Generator::ReCountCRC(const QString& S, uint32_t OldCRC) const
{
    uint32_t crc = OldCRC;
    for (QChar c : S)
        crc = ReCountCRC(c, crc);
    return crc;
}

QString TCRC_Generator::LongwordToHex(uint32_t Value, bool Invert)
{
    return IntToHex(Invert ? ~Value : Value, 8);
}

uint32_t TCRC_Generator::HexToLongword(const QString& Hex)
{
    if (Hex.isEmpty())
        return 0;
    const QString text = Hex.startsWith(QLatin1Char('$')) ? Hex : QLatin1Char('$') + Hex;
    int64_t value = 0;
    if (!TryStrToInt64(text, value))
        return 0;
    return static_cast<uint32_t>(static_cast<uint64_t>(value) & 0xFFFFFFFFu);
}

uint32_t TCRC_Generator::GetStreamCRC32(QIODevice* Stream) const
{
    if (!Stream || !Stream->isOpen() || !Stream->isReadable() || Stream->isSequential())
        return 0;
    const qint64 oldPosition = Stream->pos();
    uint32_t crc = InitialRunningValue;
    bool ok = Stream->seek(0);
    QByteArray block;
    while (ok && Stream->pos() < Stream->size()) {
        block = Stream->read(StreamBlockSize);
        if (block.isEmpty())
            ok = false;
        else
            crc = ReCountCRC(block.constData(), block.size(), crc);
    }
    Stream->seek(oldPosition);
    return ok ? ~crc : 0;
}

uint32_t TCRC_Generator::GetFileCRC32(const QString& FileName) const
{
    if (FileName.isEmpty() || !QFile::exists(FileName))
        return 0;
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return GetStreamCRC32(&file);
}

QString TCRC_Generator::GetFileCRC32InHex(const QString& FileName, const QString& PreSign) const
{
    return PreSign + LongwordToHex(GetFileCRC32(FileName), false);
}

uint32_t TCRC_Generator::GetXmlNodeCRC32(const TXmlNode& Node) const
{
    if (Node.IsNull())
        return 0;
    return ~WalkXmlSubtree(*this, Node.Node(), InitialRunningValue);
}

QString TCRC_Generator::GetXmlNodeCRC32InHex(const TXmlNode& Node, const QString& PreSign) const
{
    return PreSign + LongwordToHex(GetXmlNodeCRC32(Node), false);
}

uint32_t TCRC_Generator::GetXmlCRC32(const TXmlDocument* Document) const
{
    if (!Document)
        return 0;
    return GetXmlNodeCRC32(Document->DocumentElement());
}

QString TCRC_Generator::GetXmlCRC32InHex(const TXmlDocument* Document, const QString& PreSign) const
{
    return PreSign + LongwordToHex(GetXmlCRC32(Document), false);
}
