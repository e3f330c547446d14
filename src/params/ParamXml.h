#pragma once
// Strict attribute reads and invariant number writes for the parameter model's XML elements. A read of a
// missing attribute, or of one whose text is not of the asked kind, raises EConvertError naming the
// attribute, so that a reader can refuse a broken element as a whole. Floating-point numbers are written
// and read in invariant form: the general format with a point as decimal separator.

#include "platform/TObject.h"
#include "platform/TXmlNode.h"

#include <QString>

#include <cstdint>

namespace ParamXml {

QString ReqStr(const TXmlNode& Node, const QString& Name);
int32_t ReqInt(const TXmlNode& Node, const QString& Name);
int64_t ReqInt64(const TXmlNode& Node, const QString& Name);
double ReqFloat(const TXmlNode& Node, const QString& Name);
bool ReqBool(const TXmlNode& Node, const QString& Name);

// The optional forms give Default for a missing attribute and raise for one that does not convert.
int32_t OptInt(const TXmlNode& Node, const QString& Name, int32_t Default);
bool OptBool(const TXmlNode& Node, const QString& Name, bool Default);

// An element as a file gives it, for a message that names what a reader refused: its name and attributes
// (<Item ID="x" Value="1" />), cut as SettingsFileQuote cuts a long one.
QString ElementText(const TXmlNode& Node);

// Invariant text of a floating-point number ("2.5", "-1", "1E20").
QString FloatText(double Value);
// Invariant number of a text; false when it is not one.
bool ParseFloat(const QString& Text, double& Value);

void SetFloat(TXmlNode& Node, const QString& Name, double Value);
void SetInt(TXmlNode& Node, const QString& Name, int64_t Value);
void SetBool(TXmlNode& Node, const QString& Name, bool Value);

} // namespace ParamXml

// An enumeration stored as its ordinal; raises EConvertError for a missing attribute or an ordinal
// outside 0 .. Last.
template <class E> E ReadEnumAttribute(const TXmlNode& Node, const QString& Name, E Last)
{
    const int32_t value = ParamXml::ReqInt(Node, Name);
    if (value < 0 || value > static_cast<int32_t>(Last))
        throw EConvertError(QStringLiteral("Attribute \"%1\" has no value %2").arg(Name).arg(value));
    return static_cast<E>(value);
}
