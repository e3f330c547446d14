#include "echo/EchoXmlBase64.h"

#include <QByteArray>

#include <pugixml.hpp>

#include <sstream>

namespace {

constexpr int Base64LineLength = 76;
constexpr const char* EncodedMarker = "Encoded";

void RemoveAllChildren(pugi::xml_node Node)
{
    while (pugi::xml_node child = Node.first_child())
        Node.remove_child(child);
}

void RemoveAllAttributes(pugi::xml_node Node)
{
    while (pugi::xml_attribute attribute = Node.first_attribute())
        Node.remove_attribute(attribute);
}

QByteArray WrappedBase64(const QByteArray& Data)
{
    const QByteArray plain = Data.toBase64();
    QByteArray wrapped;
    for (qsizetype pos = 0; pos < plain.size(); pos += Base64LineLength) {
        if (pos > 0)
            wrapped.append("\r\n");
        wrapped.append(plain.mid(pos, Base64LineLength));
    }
    return wrapped;
}

// The Base64 text without its line breaks and blanks, which a strict decoder would refuse.
QByteArray Base64Body(const QString& Text)
{
    QByteArray body;
    for (const QChar c : Text) {
        if (!c.isSpace())
            body.append(c.toLatin1() ? c.toLatin1() : '?');
    }
    return body;
}

} // namespace

bool EncodeXmlNodeData(TXmlNode Node)
{
    if (Node.IsNull())
        return false;
    pugi::xml_document copy;
    pugi::xml_node element = copy.append_copy(Node.Node());
    RemoveAllAttributes(element);
    std::ostringstream text;
    element.print(text, "", pugi::format_raw, pugi::encoding_utf8);
    const std::string xml = text.str();
    RemoveAllChildren(Node.Node());
    Node.SetText(QString::fromLatin1(WrappedBase64(QByteArray(xml.data(), static_cast<qsizetype>(xml.size())))));
    return true;
}

bool DecodeXmlNodeData(TXmlNode Node)
{
    if (Node.IsNull())
        return false;
    const QString value = Node.Text();
    if (value.isEmpty())
        return false;
    // The element's own attributes are not part of the packed text (the encoder leaves them in place, and
    // the threshold descriptor keeps its settings there): they stay. Only the "Encoded" marker goes, since
    // the data is no longer packed, and attributes the packed element carries itself replace theirs.
    RemoveAllChildren(Node.Node());
    Node.Node().remove_attribute(EncodedMarker);
    const QByteArray body = Base64Body(value);
    const QByteArray::FromBase64Result decoded
        = QByteArray::fromBase64Encoding(body, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return false;
    pugi::xml_document parsed;
    const pugi::xml_parse_result result = parsed.load_buffer(decoded.decoded.constData(),
        static_cast<size_t>(decoded.decoded.size()), pugi::parse_default, pugi::encoding_utf8);
    const pugi::xml_node root = parsed.document_element();
    if (!result || !root)
        return false;
    for (const pugi::xml_attribute attribute : root.attributes()) {
        pugi::xml_attribute own = Node.Node().attribute(attribute.name());
        if (!own)
            own = Node.Node().append_attribute(attribute.name());
        own.set_value(attribute.value());
    }
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        Node.Node().append_copy(child);
    }
    return true;
}
