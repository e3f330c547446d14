/*
 * Reads and writes attributes and child texts of a pugixml element, converting between QString and
 * UTF-8 at the border. Typed reads first fetch an optional text, then hand it to a parser; a
 * missing text and an unreadable one both end in the caller's default. Typed writes turn the value
 * into text and go through SetAttribute or SetChildText. Reads pass a null handle on to pugixml,
 * which answers with nothing, while the setters and AddChild fetch their node through
 * WritableNode, which throws.
 */
#include "platform/TXmlNode.h"

#include "platform/NumberText.h"
#include "platform/TObject.h"

namespace {

// pugixml works on UTF-8 in char strings (its default build).
QByteArray Utf8(const QString& Text)
{
    return Text.toUtf8();
}

QString FromUtf8(const char* Text)
{
    return QString::fromUtf8(Text);
}

// Parser returns an optional, so two failures share one exit: no text at all, and text the parser
// rejects. A parser that needs more than the text, such as a decimal separator, is passed as a
// lambda that captures it.
template <class T, class Parse> T ParseOr(const std::optional<QString>& Text, T Default, Parse Parser)
{
    if (!Text)
        return Default;
    const auto value = Parser(*Text);
    return value ? T(*value) : Default;
}

// Tells a missing attribute (nullopt) from one that is present but empty (an empty text).
// HasAttribute depends on this, and Attribute gives its default only for the missing one.
std::optional<QString> AttributeText(pugi::xml_node Node, const QString& Name)
{
    const pugi::xml_attribute attribute = Node.attribute(Utf8(Name).constData());
    if (!attribute)
        return std::nullopt;
    return FromUtf8(attribute.value());
}

// Collects what pugixml prints of a node.
class TByteCollector : public pugi::xml_writer {
public:
    void write(const void* Data, size_t Size) override
    {
        Bytes.append(static_cast<const char*>(Data), qsizetype(Size));
    }
    QByteArray Bytes;
};

// The element's whole text: its text and CDATA pieces joined; empty when it has none (an element holding only
// elements). Anything else among the pieces (an element, a comment the document kept there) stands in the
// text as written, so that "3<b>x</b>" or "3<!--x-->4" never reads as its first piece, 3.
QString WholeText(pugi::xml_node Node)
{
    if (!Node.find_child(IsXmlTextPiece))
        return {};
    // Text pieces are added by value, with entities already resolved, and other nodes as raw
    // markup without indentation. The bytes are decoded once at the end, after the pieces are
    // joined.
    TByteCollector text;
    for (pugi::xml_node child = Node.first_child(); child; child = child.next_sibling()) {
        if (IsXmlTextPiece(child))
            text.Bytes.append(child.value());
        else
            child.print(text, "", pugi::format_raw);
    }
    return QString::fromUtf8(text.Bytes);
}

// The nullopt stands for a missing child only. A child that exists without text gives an empty
// string, so ChildText returns that and not its default.
std::optional<QString> ChildTextOf(pugi::xml_node Node, const QString& Name)
{
    const pugi::xml_node child = Node.child(Utf8(Name).constData());
    if (!child)
        return std::nullopt;
    return WholeText(child);
}

} // namespace

bool IsXmlTextPiece(pugi::xml_node Node)
{
    return Node.type() == pugi::node_pcdata || Node.type() == pugi::node_cdata;
}

QString XmlBoolText(bool Value)
{
    return Value ? QStringLiteral("true") : QStringLiteral("false");
}

// Surrounding blanks are dropped first, so " TRUE " reads as true. Other text is tried as an
// integer: "0" is false, "2" is true. A nullopt lets ParseOr fall back to the default.
std::optional<bool> ParseXmlBool(const QString& Text)
{
    const QString text = Text.trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    if (const auto number = ParseIntegerText(text))
        return *number != 0;
    return std::nullopt;
}

// Gate for writes that need an element. pugixml quietly ignores changes made through an empty
// node, so without this throw the value would be lost unnoticed.
pugi::xml_node TXmlNode::WritableNode() const
{
    if (!FNode)
        throw EInvalidOperation(QStringLiteral("XML write through an empty node"));
    return FNode;
}

QString TXmlNode::Name() const
{
    return FromUtf8(FNode.name());
}

bool TXmlNode::HasAttribute(const QString& Name) const
{
    return AttributeText(FNode, Name).has_value();
}

QString TXmlNode::Attribute(const QString& Name, const QString& Default) const
{
    return AttributeText(FNode, Name).value_or(Default);
}

int32_t TXmlNode::AttributeInt(const QString& Name, int32_t Default) const
{
    return ParseOr(AttributeText(FNode, Name), Default, ParseIntegerText);
}

double TXmlNode::AttributeFloat(const QString& Name, double Default, QChar DecimalSeparator) const
{
    return ParseOr(AttributeText(FNode, Name), Default,
        [DecimalSeparator](const QString& Text) { return ParseFloatText(Text, DecimalSeparator); });
}

bool TXmlNode::AttributeBool(const QString& Name, bool Default) const
{
    return ParseOr(AttributeText(FNode, Name), Default, ParseXmlBool);
}

QStringList TXmlNode::AttributeNames() const
{
    QStringList names;
    for (const pugi::xml_attribute attribute : FNode.attributes())
        names.append(FromUtf8(attribute.name()));
    return names;
}

void TXmlNode::SetAttribute(const QString& Name, const QString& Value)
{
    pugi::xml_node node = WritableNode();
    const QByteArray name = Utf8(Name);
    // Looked up before appending, because append_attribute does not check for an existing name and
    // would write the attribute twice.
    pugi::xml_attribute attribute = node.attribute(name.constData());
    if (!attribute)
        attribute = node.append_attribute(name.constData());
    attribute.set_value(Utf8(Value).constData());
}

void TXmlNode::SetAttributeInt(const QString& Name, int32_t Value)
{
    SetAttribute(Name, QString::number(Value));
}

void TXmlNode::SetAttributeFloat(const QString& Name, double Value, QChar DecimalSeparator)
{
    SetAttribute(Name, GeneralFloatText(Value, DecimalSeparator));
}

void TXmlNode::SetAttributeBool(const QString& Name, bool Value)
{
    SetAttribute(Name, XmlBoolText(Value));
}

// False means that there was no such attribute; a null handle throws instead.
bool TXmlNode::RemoveAttribute(const QString& Name)
{
    return WritableNode().remove_attribute(Utf8(Name).constData());
}

QString TXmlNode::Text() const
{
    return WholeText(FNode);
}

// Child elements are kept, and the new text goes in front of them: setting "x" on "a<b/>c" gives
// "x<b/>". Comments and processing instructions go as well, since WholeText would otherwise print
// them into the text read back.
void TXmlNode::SetText(const QString& Value)
{
    pugi::xml_node node = WritableNode();
    // Drop every text piece first (and any comment among them) so that the element ends up with exactly one
    // (or none for an empty text).
    for (pugi::xml_node child = node.first_child(); child;) {
        // Fetched before the removal, which destroys the child and its link to the next sibling.
        const pugi::xml_node next = child.next_sibling();
        if (IsXmlTextPiece(child) || child.type() == pugi::node_comment || child.type() == pugi::node_pi)
            node.remove_child(child);
        child = next;
    }
    if (!Value.isEmpty())
        node.prepend_child(pugi::node_pcdata).set_value(Utf8(Value).constData());
}

QString TXmlNode::ChildText(const QString& Name, const QString& Default) const
{
    return ChildTextOf(FNode, Name).value_or(Default);
}

int32_t TXmlNode::ChildInt(const QString& Name, int32_t Default) const
{
    return ParseOr(ChildTextOf(FNode, Name), Default, ParseIntegerText);
}

double TXmlNode::ChildFloat(const QString& Name, double Default, QChar DecimalSeparator) const
{
    return ParseOr(ChildTextOf(FNode, Name), Default,
        [DecimalSeparator](const QString& Text) { return ParseFloatText(Text, DecimalSeparator); });
}

bool TXmlNode::ChildBool(const QString& Name, bool Default) const
{
    return ParseOr(ChildTextOf(FNode, Name), Default, ParseXmlBool);
}

// Changes the first match and leaves later children of the same name alone. On a null handle the
// lookup finds nothing and AddChild then throws. The returned handle lets the caller go on with
// the child, for example to set attributes.
TXmlNode TXmlNode::SetChildText(const QString& Name, const QString& Value)
{
    TXmlNode child = Child(Name);
    if (!child)
        child = AddChild(Name);
    child.SetText(Value);
    return child;
}

TXmlNode TXmlNode::SetChildInt(const QString& Name, int32_t Value)
{
    return SetChildText(Name, QString::number(Value));
}

TXmlNode TXmlNode::SetChildFloat(const QString& Name, double Value, QChar DecimalSeparator)
{
    return SetChildText(Name, GeneralFloatText(Value, DecimalSeparator));
}

TXmlNode TXmlNode::SetChildBool(const QString& Name, bool Value)
{
    return SetChildText(Name, XmlBoolText(Value));
}

// A null handle gives a null handle back, so lookups can be chained through absent levels and the
// final read still gives its default.
TXmlNode TXmlNode::Child(const QString& Name) const
{
    return TXmlNode(FNode.child(Utf8(Name).constData()));
}

// pugixml also lists text, comments and other node kinds as children, so the type test keeps these
// out of the result.
QList<TXmlNode> TXmlNode::Children() const
{
    QList<TXmlNode> children;
    for (const pugi::xml_node child : FNode.children())
        if (child.type() == pugi::node_element)
            children.append(TXmlNode(child));
    return children;
}

QList<TXmlNode> TXmlNode::Children(const QString& Name) const
{
    QList<TXmlNode> children;
    // The range walks with the name it was given, so the bytes must outlive the loop.
    const QByteArray name = Utf8(Name);
    for (const pugi::xml_node child : FNode.children(name.constData()))
        children.append(TXmlNode(child));
    return children;
}

// Appends at the end without looking for the name: calling it twice makes two elements, and Child
// keeps finding the first. Use SetChildText to reuse an existing one.
TXmlNode TXmlNode::AddChild(const QString& Name)
{
    return TXmlNode(WritableNode().append_child(Utf8(Name).constData()));
}

bool TXmlNode::RemoveChild(const TXmlNode& Child)
{
    // Only a direct child is removed; a grandchild has another parent and gives false. A null
    // handle also gives false here instead of throwing. After a removal, handles to Child or to
    // elements below it must not be used.
    return !IsNull() && Child.FNode.parent() == FNode && FNode.remove_child(Child.FNode);
}
