#pragma once
// The number, list, date and time formats a settings file is written and read with. In Auto mode they
// follow the user's regional settings; in Manual mode they are set by hand or from a file, and each new
// value is checked against the characters the file formats allow. Every XML settings file carries them in
// its LocalSettings element, so a file is read back with the separators it was written with.

#include "platform/FormatSettings.h"
#include "platform/TComponent.h"
#include "platform/TXmlNode.h"

#include <QChar>
#include <QString>

#include <cstdint>

enum class TMyLocalSettingsMode : uint8_t { LSMode_Auto, LSMode_Manual };

class TMyLocalSettingsInfo : public TComponent {
public:
    // Auto mode with the user's regional settings.
    explicit TMyLocalSettingsInfo(TComponent* AOwner);

    // Date format := the short date format, time format := the long time format, and the four separators
    // of the user's regional settings. Linux has no list-separator setting: ";" when the decimal separator
    // is ",", else ",".
    void LoadSystemDefaultLocalSettings();
    // Auto mode: reloads the regional settings; Manual mode: nothing.
    void RefreshValues();
    // The program's own formats, the mode unchanged: "yyyy.mm.dd", "h:mm:ss", decimal ',', list ';',
    // date '.', time ':'.
    void InitDefaultLocalSettings();

    TMyLocalSettingsMode GetLocalSettingsMode() const { return FLocalSettingsMode; }
    // Going from Manual to Auto reloads the regional settings first.
    void SetLocalSettingsMode(TMyLocalSettingsMode Value);

    // The user's regional format record.
    static TFormatSettings GetUserActualFormatSettings();

    // A date format is valid when it is not empty and every character, upper-cased, is one of
    // Y M D . , ; \ / : space -.
    static bool CheckDateFormatIsOk(const QString& Value);
    // A time format is valid when it is not empty and every character, upper-cased, is one of
    // H M S . : , ; \ / space, or starts an "AMPM" (any case) that the check then skips.
    static bool CheckTimeFormatIsOk(const QString& Value);
    static bool CheckDecimalSeparatorIsOk(QChar Value);
    static bool CheckListItemSeparatorIsOk(QChar Value);
    static bool CheckDateSeparatorIsOk(QChar Value);
    static bool CheckTimeSeparatorIsOk(QChar Value);

    // Each setter takes the value only in Manual mode, only when it differs and only when its check passes,
    // and tells whether it did.
    bool SetDateFormat(const QString& Value);
    bool SetTimeFormat(const QString& Value);
    bool SetDecimalSeparator(QChar Value);
    bool SetListItemSeparator(QChar Value);
    bool SetDateSeparator(QChar Value);
    bool SetTimeSeparator(QChar Value);
    const QString& GetDateFormat() const { return FDateFormat; }
    const QString& GetTimeFormat() const { return FTimeFormat; }
    QChar GetDecimalSeparator() const { return FDecimalSeparator; }
    QChar GetListItemSeparator() const { return FListItemSeparator; }
    QChar GetDateSeparator() const { return FDateSeparator; }
    QChar GetTimeSeparator() const { return FTimeSeparator; }

    // The first date-separator character of Format into Separator (true); false and Separator untouched
    // when there is none.
    static bool GetDateSeparatorFromDateFormatStr(const QString& Format, QChar& Separator);
    static bool GetTimeSepratorFromTimeFormatStr(const QString& Format, QChar& Separator);
    // The separator found in DateFormat, '.' when none; in TimeFormat, ':' when none.
    QChar DateSeparatorOfDateFormat() const;
    QChar TimeSeparatorOfTimeFormat() const;

    // Adds the LocalSettings element with its six attributes to Parent; false when either is missing.
    static bool GetValuesInXmlNode(const TMyLocalSettingsInfo* Settings, TXmlNode Parent);
    // Reads Node itself when it is the LocalSettings element, else its child of that name. False when there
    // is none or a separator or format attribute is missing or empty; the out values are then untouched.
    static bool ReadLocalSettingsFromXmlNode(
        TXmlNode Node, QChar& DecimalSeparator, QChar& ListSeparator, QString& TimeFormat, QString& DateFormat);
    bool GetSettingsInXMLNode(TXmlNode Node) const { return GetValuesInXmlNode(this, Node); }
    // Finds the element as ReadLocalSettingsFromXmlNode, switches to Manual mode and takes its values through
    // the checking setters (the date and time separators unchecked from their attributes, or derived from the
    // formats when absent). False, with nothing changed, when the element or one of its four main attributes
    // is missing or a separator is empty.
    bool LoadSettingsFromXMLNode(TXmlNode Node);

    // A format record for converting a file's texts: the user's regional settings with these separators
    // and formats, the date and time separators taken from the formats (the regional ones when a format
    // has none).
    TFormatSettings FileFormatSettings() const;
    static TFormatSettings FileFormatSettings(
        QChar DecimalSeparator, QChar ListSeparator, const QString& DateFormat, const QString& TimeFormat);

private:
    TMyLocalSettingsMode FLocalSettingsMode = TMyLocalSettingsMode::LSMode_Auto;
    QString FDateFormat;
    QString FTimeFormat;
    QChar FDecimalSeparator;
    QChar FListItemSeparator;
    QChar FDateSeparator;
    QChar FTimeSeparator;
};
