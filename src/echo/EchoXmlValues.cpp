/*
 * Reads typed attributes of an XML element and writes floats with a fixed "." separator. The
 * integer readers share one range-checked template, and the single reader builds on the float
 * reader. A failed read leaves Out empty, so no value from an earlier call survives it.
 */
#include "echo/EchoXmlValues.h"

#include "platform/CheckedConvert.h"
#include "platform/NumberText.h"

namespace {

constexpr QChar EchoDecimalSeparator = u'.';

// The text is first parsed as a 32-bit integer and only then compared with the bounds, before the
// narrowing cast could wrap it. For a byte, "255" is stored, while "256" answers false instead of
// becoming 0.
template <class T>
bool ReadRanged(const TXmlNode& Node, const QString& Name, std::optional<T>& Out, int64_t Low, int64_t High)
{
    Out.reset();
    if (!Node.HasAttribute(Name))
        return true;
    const std::optional<int32_t> value = ParseIntegerText(Node.Attribute(Name));
    if (!value || *value < Low || *value > High)
        return false;
    Out = static_cast<T>(*value);
    return true;
}

} // namespace

bool ReadXmlText(const TXmlNode& Node, const QString& Name, std::optional<QString>& Out)
{
    Out.reset();
    if (Node.HasAttribute(Name))
        Out = Node.Attribute(Name);
    return true;
}

bool ReadXmlInt(const TXmlNode& Node, const QString& Name, std::optional<int32_t>& Out)
{
    return ReadRanged(Node, Name, Out, INT32_MIN, INT32_MAX);
}

bool ReadXmlWord(const TXmlNode& Node, const QString& Name, std::optional<uint16_t>& Out)
{
    return ReadRanged(Node, Name, Out, 0, 0xFFFF);
}

bool ReadXmlByte(const TXmlNode& Node, const QString& Name, std::optional<uint8_t>& Out)
{
    return ReadRanged(Node, Name, Out, 0, 0xFF);
}

bool ReadXmlFloat(const TXmlNode& Node, const QString& Name, std::optional<double>& Out)
{
    Out.reset();
    if (!Node.HasAttribute(Name))
        return true;
    Out = ParseFloatText(Node.Attribute(Name), EchoDecimalSeparator);
    return Out.has_value();
}

bool ReadXmlSingle(const TXmlNode& Node, const QString& Name, std::optional<double>& Out)
{
    if (!ReadXmlFloat(Node, Name, Out))
        return false;
    // The text was parsed as a double, so 1e39 gets this far although a single ends near 3.4e38;
    // Out is emptied again to match the false answer.
    if (Out && !CheckedSingle(*Out)) {
        Out.reset();
        return false;
    }
    return true;
}

bool ReadXmlBool(const TXmlNode& Node, const QString& Name, std::optional<bool>& Out)
{
    Out.reset();
    if (!Node.HasAttribute(Name))
        return true;
    Out = ParseXmlBool(Node.Attribute(Name));
    return Out.has_value();
}

void WriteXmlFloat(TXmlNode Node, const QString& Name, double Value)
{
    Node.SetAttribute(Name, GeneralFloatText(Value, EchoDecimalSeparator));
}
