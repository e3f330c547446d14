#pragma once
// A light handle on an element of a TXmlDocument with the reads and writes every file format of the program
// needs: attributes and text-only child elements as text, integer, float and Boolean; children by name in
// document order. A handle stays valid while its document lives and the element is not removed. A null
// handle (IsNull) answers every read with the default; a write through it raises EInvalidOperation.
//
// Booleans are written "true"/"false"; floats in the general form with the decimal separator the caller
// gives (see NumberText.h), which the reader must give again. Attributes keep the order in which they were
// first written; setting an existing attribute changes its value in place.

#include <QList>
#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include <cstdint>
#include <optional>

class TXmlNode {
public:
    TXmlNode() = default;
    explicit TXmlNode(pugi::xml_node Node)
        : FNode(Node)
    {
    }

    bool IsNull() const { return !FNode; }
    explicit operator bool() const { return !IsNull(); }
    bool operator==(const TXmlNode& Other) const { return FNode == Other.FNode; }
    // The pugixml node, for walks the helpers do not cover (node kinds, mixed content).
    pugi::xml_node Node() const { return FNode; }
    QString Name() const;

    // Attributes. A missing attribute, or one whose text is not a number of the asked kind, gives Default.
    bool HasAttribute(const QString& Name) const;
    QString Attribute(const QString& Name, const QString& Default = {}) const;
    int32_t AttributeInt(const QString& Name, int32_t Default) const;
    double AttributeFloat(const QString& Name, double Default, QChar DecimalSeparator) const;
    bool AttributeBool(const QString& Name, bool Default) const;
    // Attribute names in document order.
    QStringList AttributeNames() const;
    void SetAttribute(const QString& Name, const QString& Value);
    void SetAttributeInt(const QString& Name, int32_t Value);
    void SetAttributeFloat(const QString& Name, double Value, QChar DecimalSeparator);
    void SetAttributeBool(const QString& Name, bool Value);
    bool RemoveAttribute(const QString& Name);

    // The element's whole text: its text and CDATA children joined (empty when it has none); anything else
    // among them (a child element, a comment) stands in it as written, so mixed content reads as no number.
    QString Text() const;
    // Replaces the element's text; an empty Value leaves the element without a text child.
    void SetText(const QString& Value);

    // Whole text (as Text) of the first child element called Name; Default when there is no such child (an
    // existing child with no text gives an empty text) or its text is not a number of the asked kind.
    QString ChildText(const QString& Name, const QString& Default = {}) const;
    int32_t ChildInt(const QString& Name, int32_t Default) const;
    double ChildFloat(const QString& Name, double Default, QChar DecimalSeparator) const;
    bool ChildBool(const QString& Name, bool Default) const;
    // Sets the text of the first child element called Name, appending the child when there is none.
    TXmlNode SetChildText(const QString& Name, const QString& Value);
    TXmlNode SetChildInt(const QString& Name, int32_t Value);
    TXmlNode SetChildFloat(const QString& Name, double Value, QChar DecimalSeparator);
    TXmlNode SetChildBool(const QString& Name, bool Value);

    // First child element called Name; a null handle when there is none.
    TXmlNode Child(const QString& Name) const;
    // Child elements in document order, all of them or those called Name.
    QList<TXmlNode> Children() const;
    QList<TXmlNode> Children(const QString& Name) const;
    TXmlNode AddChild(const QString& Name);
    // Removes Child (and everything below it) from this element; false when it is not a child of it.
    bool RemoveChild(const TXmlNode& Child);

private:
    pugi::xml_node WritableNode() const;
    pugi::xml_node FNode;
};

// A text or CDATA node: a piece of an element's text.
bool IsXmlTextPiece(pugi::xml_node Node);

// "true" or "false".
QString XmlBoolText(bool Value);
// "true"/"false" in any letter case, or an integer (non-zero is true); nullopt for anything else.
std::optional<bool> ParseXmlBool(const QString& Text);
