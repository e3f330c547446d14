#pragma once
// The distances and amplitudes an echo-map file (".map", ".xml") holds, read as a reader of the settings files
// reads numbers: with the decimal separator the file's LocalSettings name. Empty when the file is no such
// document; a value that does not read is NaN.

#include "params/TMyLocalSettingsInfo.h"
#include "platform/NumberText.h"
#include "platform/TXmlDocument.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

inline std::vector<std::pair<double, double>> EchoMapFileValues(const QString& FileName)
{
    TXmlDocument document;
    if (!document.LoadFromFile(FileName))
        return {};
    const TXmlNode root = document.DocumentElement();
    QChar decimal;
    QChar list;
    QString timeFormat;
    QString dateFormat;
    if (!TMyLocalSettingsInfo::ReadLocalSettingsFromXmlNode(
            root.Child(QStringLiteral("Header")), decimal, list, timeFormat, dateFormat))
        return {};
    const auto number = [decimal](const TXmlNode& Item, const QString& Name) {
        return ParseFloatText(Item.Attribute(Name), decimal).value_or(std::nan(""));
    };
    std::vector<std::pair<double, double>> values;
    for (const TXmlNode& item : root.Child(QStringLiteral("Echomap_Data")).Children())
        values.emplace_back(
            number(item, QStringLiteral("Distance_Value")), number(item, QStringLiteral("Amplitude_Value")));
    return values;
}
