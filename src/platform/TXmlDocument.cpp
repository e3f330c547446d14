#include "platform/TXmlDocument.h"

#include "platform/AtomicFile.h"

#include <QDir>

#include <algorithm>

namespace {

constexpr char Declaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
constexpr char Indent[] = "  ";

// The standard parse: line ends normalised, attribute whitespace converted, as any XML parser does, so
// "&#13;" is the one way a carriage return comes back. A whitespace-only text that is the only content of
// an element (a blank-padded tag, say) is kept rather than dropped, so it survives a save and reload.
// Comments and processing instructions are read too, so that one standing inside a text is seen there
// (DropMarkupOutsideText).
constexpr unsigned ParseOptions
    = pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_comments | pugi::parse_pi;

// Drops every comment and processing instruction, as a parse without them would, except one standing
// between two text pieces of an element: there it is part of how the element's text is written, so that
// "3<!--x-->4" reads as neither 3 nor 34. The walk keeps no stack and never recurses.
void DropMarkupOutsideText(pugi::xml_node Root)
{
    pugi::xml_node node = Root.first_child();
    while (node) {
        pugi::xml_node next = node.first_child();
        if (!next) {
            pugi::xml_node up = node;
            while (up != Root && !up.next_sibling())
                up = up.parent();
            next = up == Root ? pugi::xml_node() : up.next_sibling();
        }
        const bool markup = node.type() == pugi::node_comment || node.type() == pugi::node_pi;
        if (markup && !(IsXmlTextPiece(node.previous_sibling()) && IsXmlTextPiece(node.next_sibling())))
            node.parent().remove_child(node);
        node = next;
    }
}

// Collects pugixml's output, writing every raw carriage return as a character reference. pugixml writes
// CR raw only inside text: markup and indentation use LF, and attribute values get their CR escaped
// already. The document has no other place for a raw CR after a load, because parsing turns raw CRs in
// CDATA, comments and instructions into LF.
class TEscapingWriter : public pugi::xml_writer {
public:
    QByteArray Output;
    void write(const void* Data, size_t Size) override
    {
        const char* bytes = static_cast<const char*>(Data);
        for (size_t i = 0; i < Size; ++i) {
            if (bytes[i] == '\r')
                Output.append("&#13;");
            else
                Output.append(bytes[i]);
        }
    }
};

// One-based line and column of a byte offset, for error texts a person can follow.
QString PositionText(const QByteArray& Utf8, ptrdiff_t Offset)
{
    int line = 1;
    int column = 1;
    const qsizetype end = std::clamp<qsizetype>(Offset, 0, Utf8.size());
    for (qsizetype i = 0; i < end; ++i) {
        if (Utf8[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return QStringLiteral("at offset %1 (line %2, column %3)").arg(Offset).arg(line).arg(column);
}

} // namespace

bool TXmlDocument::Parse(const void* Data, size_t Size, pugi::xml_encoding Encoding, const QString& Source,
    const QByteArray& Utf8ForPosition)
{
    const pugi::xml_parse_result result = FDocument.load_buffer(Data, Size, ParseOptions, Encoding);
    if (result && FDocument.document_element()) {
        DropMarkupOutsideText(FDocument);
        FLastError.clear();
        return true;
    }
    const QString message
        = result ? QStringLiteral("No document element found") : QString::fromUtf8(result.description());
    FLastError = QStringLiteral("%1: %2 %3").arg(Source, message, PositionText(Utf8ForPosition, result.offset));
    FDocument.reset();
    return false;
}

bool TXmlDocument::LoadFromFile(const QString& FileName)
{
    QString error;
    const std::optional<QByteArray> data = ReadWholeFile(FileName, &error);
    if (!data) {
        FDocument.reset();
        FLastError = error;
        return false;
    }
    return Parse(data->constData(), size_t(data->size()), pugi::encoding_auto,
        QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(FileName)), *data);
}

bool TXmlDocument::LoadFromBytes(const QByteArray& Data)
{
    return Parse(Data.constData(), size_t(Data.size()), pugi::encoding_auto, QStringLiteral("XML data"), Data);
}

bool TXmlDocument::LoadFromString(const QString& Text)
{
    // The text is already decoded: hand it over as UTF-8 whatever its declaration claims.
    const QByteArray utf8 = Text.toUtf8();
    return Parse(utf8.constData(), size_t(utf8.size()), pugi::encoding_utf8, QStringLiteral("XML text"), utf8);
}

QByteArray TXmlDocument::SaveToBytes() const
{
    TEscapingWriter writer;
    writer.Output.append(Declaration);
    // The declaration is ours; one kept in the tree would be written twice.
    for (const pugi::xml_node node : FDocument.children())
        if (node.type() != pugi::node_declaration)
            node.print(writer, Indent, pugi::format_indent, pugi::encoding_utf8);
    return writer.Output;
}

bool TXmlDocument::SaveToFile(const QString& FileName)
{
    QString error;
    if (!WriteFileAtomic(FileName, SaveToBytes(), &error)) {
        FLastError = error;
        return false;
    }
    FLastError.clear();
    return true;
}

TXmlNode TXmlDocument::DocumentElement() const
{
    return TXmlNode(FDocument.document_element());
}

TXmlNode TXmlDocument::CreateDocumentElement(const QString& Name)
{
    FDocument.reset();
    return TXmlNode(FDocument.append_child(Name.toUtf8().constData()));
}

void TXmlDocument::Clear()
{
    FDocument.reset();
    FLastError.clear();
}
