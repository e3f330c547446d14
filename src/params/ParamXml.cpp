/*
 * Reads typed values from XML attributes and writes them back as text that does not depend on the
 * user's locale. The required reads share one path: the attribute must be present, its text is
 * parsed, and a failure in either step raises through one routine that names the attribute and the
 * element. The optional reads use the same path once the attribute exists, so a default never
 * hides a malformed text. FloatText and ParseFloat form a pair and must keep the same decimal
 * separator.
 */
#include "params/ParamXml.h"

#include "params/SettingsFileErrorTexts.h"
#include "platform/NumberText.h"
#include "platform/SysUtils.h"

#include <limits>

namespace ParamXml {

// Attribute values are put in as they are, without XML escaping, so the result is meant for
// reading in a message and not for parsing.
QString ElementText(const TXmlNode& Node)
{
    QString text = u'<' + Node.Name();
    for (const QString& name : Node.AttributeNames())
        text += QStringLiteral(" %1=\"%2\"").arg(name, Node.Attribute(name));
    return SettingsFileQuote(text + QStringLiteral(" />"));
}

namespace {

// Does not return, which is what lets the readers below dereference their optional right after the
// check.
[[noreturn]] void Fail(const TXmlNode& Node, const QString& Name, const QString& Why)
{
    throw EConvertError(QStringLiteral("Attribute \"%1\" of <%2> %3").arg(Name, Node.Name(), Why));
}

QString Present(const TXmlNode& Node, const QString& Name)
{
    if (Node.IsNull() || !Node.HasAttribute(Name))
        Fail(Node, Name, QStringLiteral("is missing"));
    return Node.Attribute(Name);
}

} // namespace

QString ReqStr(const TXmlNode& Node, const QString& Name)
{
    return Present(Node, Name);
}

int32_t ReqInt(const TXmlNode& Node, const QString& Name)
{
    const std::optional<int32_t> value = ParseIntegerText(Present(Node, Name));
    if (!value)
        Fail(Node, Name, QStringLiteral("is not an integer"));
    return *value;
}

int64_t ReqInt64(const TXmlNode& Node, const QString& Name)
{
    int64_t value = 0;
    // Blanks around the number are removed here before the conversion.
    if (!TryStrToInt64(Present(Node, Name).trimmed(), value))
        Fail(Node, Name, QStringLiteral("is not an integer"));
    return value;
}

double ReqFloat(const TXmlNode& Node, const QString& Name)
{
    double value = 0;
    if (!ParseFloat(Present(Node, Name), value))
        Fail(Node, Name, QStringLiteral("is not a number"));
    return value;
}

bool ReqBool(const TXmlNode& Node, const QString& Name)
{
    const std::optional<bool> value = ParseXmlBool(Present(Node, Name));
    if (!value)
        Fail(Node, Name, QStringLiteral("is not a Boolean"));
    return *value;
}

int32_t OptInt(const TXmlNode& Node, const QString& Name, int32_t Default)
{
    return Node.HasAttribute(Name) ? ReqInt(Node, Name) : Default;
}

bool OptBool(const TXmlNode& Node, const QString& Name, bool Default)
{
    return Node.HasAttribute(Name) ? ReqBool(Node, Name) : Default;
}

QString FloatText(double Value)
{
    return GeneralFloatText(Value, u'.');
}

// Value is written on success alone; after false it still holds what the caller had in it.
bool ParseFloat(const QString& Text, double& Value)
{
    const QString trimmed = Text.trimmed();
    // The general form writes the non-finite values as words; read them back.
    if (trimmed.compare(QLatin1String("NAN"), Qt::CaseInsensitive) == 0) {
        Value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (trimmed.compare(QLatin1String("INF"), Qt::CaseInsensitive) == 0
        || trimmed.compare(QLatin1String("-INF"), Qt::CaseInsensitive) == 0) {
        // The comparison above has already limited the text to the two spellings, so the first
        // character is enough to tell the sign.
        Value = trimmed.startsWith(u'-') ? -std::numeric_limits<double>::infinity()
                                         : std::numeric_limits<double>::infinity();
        return true;
    }
    const std::optional<double> value = ParseFloatText(trimmed, u'.');
    if (!value)
        return false;
    Value = *value;
    return true;
}

void SetFloat(TXmlNode& Node, const QString& Name, double Value)
{
    Node.SetAttribute(Name, FloatText(Value));
}

// Takes 64 bits so that values read by ReqInt and by ReqInt64 can both be written without loss.
void SetInt(TXmlNode& Node, const QString& Name, int64_t Value)
{
    Node.SetAttribute(Name, QString::number(Value));
}

void SetBool(TXmlNode& Node, const QString& Name, bool Value)
{
    Node.SetAttribute(Name, XmlBoolText(Value));
}

} // namespace ParamXml
