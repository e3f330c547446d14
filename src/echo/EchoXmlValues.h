#pragma once
// Attribute reads of the echo documents that tell a missing attribute from one that does not convert.
//
// Each Read... answers false only when the attribute is present and its text is not a value of the asked
// kind (or lies outside the type's range); a missing attribute answers true and leaves Out empty, a good one
// answers true and fills Out. Numbers use "." as decimal separator, Booleans "true"/"false" (any letter
// case) or an integer.

#include "platform/TXmlNode.h"

#include <QString>

#include <cstdint>
#include <optional>

bool ReadXmlText(const TXmlNode& Node, const QString& Name, std::optional<QString>& Out);
bool ReadXmlInt(const TXmlNode& Node, const QString& Name, std::optional<int32_t>& Out);
bool ReadXmlWord(const TXmlNode& Node, const QString& Name, std::optional<uint16_t>& Out);
bool ReadXmlByte(const TXmlNode& Node, const QString& Name, std::optional<uint8_t>& Out);
bool ReadXmlFloat(const TXmlNode& Node, const QString& Name, std::optional<double>& Out);
// A number that goes to a device as a single: false also for NaN, an infinity and a magnitude beyond a
// single's range, which the device would take as it is.
bool ReadXmlSingle(const TXmlNode& Node, const QString& Name, std::optional<double>& Out);
bool ReadXmlBool(const TXmlNode& Node, const QString& Name, std::optional<bool>& Out);

// Writes a float in the general form with "." as decimal separator.
void WriteXmlFloat(TXmlNode Node, const QString& Name, double Value);
