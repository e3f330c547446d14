#pragma once
// Shared helpers of the params tests: a collection owning test items, a record of link calls, the
// program-wide number format switched for one test, and a check of written XML with xmllint.

#include "params/TParameterItems.h"
#include "platform/FormatSettings.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <ostream>

// Test failures show texts as text.
inline void PrintTo(const QString& Text, std::ostream* Out)
{
    *Out << '"' << Text.toStdString() << '"';
}

// Restores the program-wide number format when it goes out of scope.
class TFormatSettingsGuard {
public:
    TFormatSettingsGuard()
        : FSaved(DefaultFormatSettings())
    {
    }
    ~TFormatSettingsGuard() { SetDefaultFormatSettings(FSaved); }
    // Decimal and thousands separators of the program-wide format.
    void Use(QChar Decimal, QChar Thousand)
    {
        TFormatSettings settings = DefaultFormatSettings();
        settings.DecimalSeparator = Decimal;
        settings.ThousandSeparator = Thousand;
        SetDefaultFormatSettings(settings);
    }

private:
    TFormatSettings FSaved;
};

using parametercontener::TParamValueType;

// A collection with items numbered as given, all used.
std::unique_ptr<TParameterItems> MakeItems(std::initializer_list<int> Numbers);

// Whether xmllint accepts the file (nullopt when xmllint is not installed), with its complaint in Output.
std::optional<bool> XmlLintAccepts(const QString& FileName, QString* Output = nullptr);

// Expects xmllint to accept the file; skips the check where xmllint is missing.
#define EXPECT_XMLLINT_OK(file)                                                                                        \
    do {                                                                                                               \
        QString lintOutput;                                                                                            \
        const std::optional<bool> lint = XmlLintAccepts(file, &lintOutput);                                            \
        if (lint) {                                                                                                    \
            EXPECT_TRUE(*lint) << qPrintable(lintOutput);                                                              \
        }                                                                                                              \
    } while (false)

// The heads of hand-made parameter-set files in the three forms (the program's own formats: decimal ',',
// list ';'), announcing Records items; the XML one is closed by ParameterSetXmlTail.
inline const QString ParameterSetCsvHead
    = QStringLiteral("Parameter Identification Number;Parameter Type;Parameter Value\r\n");
inline QString ParameterSetXmlHead(int Records)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><Parameter_Settings_File><Header>"
                          "<Title>t</Title><ModuleVersion>2.0.0.0</ModuleVersion>"
                          "<LocalSettings DecimalSeparator=\",\" ListItemSeparator=\";\" "
                          "DateFormat=\"yyyy.mm.dd\" DateSeparator=\".\" TimeFormat=\"hh:nn:ss\" "
                          "TimeSeparator=\":\"/><Record_Number>%1</Record_Number><CRC_Checksum/>"
                          "</Header><Parameters_Data>")
        .arg(Records);
}
inline const QString ParameterSetXmlTail = QStringLiteral("</Parameters_Data></Parameter_Settings_File>");
inline QString ParameterSetTextHead(int TypeID, int Records)
{
    return QStringLiteral("[TypeID=%1]\r\nTAG=\r\nDESCRIPTOR=\r\nMESSAGE=\r\nRECORD_NUMBER=%2\r\n")
        .arg(TypeID)
        .arg(Records);
}
