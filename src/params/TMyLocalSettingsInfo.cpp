/*
 * Keeps the separators and formats that texts in a settings file use, and moves them between the
 * user's regional settings, an XML element and a TFormatSettings record. The mode decides who may
 * write: loading the regional settings fills the fields directly, while the public setters work
 * only in Manual mode and behind a character check. Reading from XML therefore switches to Manual
 * before it stores anything. The date and time separators can also be derived from the format
 * texts, which is what the conversion record does.
 */
#include "params/TMyLocalSettingsInfo.h"

namespace {

// These lists are in upper case, so a format character has to be upper-cased before the lookup.
// The backslash is doubled only for the C++ literal and stands for one character.
const QString DateFormatChars = QStringLiteral("YMD.,;\\/: -");
// There is no N here, so a platform format such as "h:nn:ss" passes the check only after
// TimeFormatForFiles has turned it into "h:mm:ss".
const QString TimeFormatChars = QStringLiteral("HMS.:,;\\/ ");
const QString DecimalSeparatorChars = QStringLiteral(",.;");
const QString ListSeparatorChars = QStringLiteral(",.;\\/:");
const QString DateSeparatorChars = QStringLiteral(".,;\\/: -");
const QString TimeSeparatorChars = QStringLiteral(".:,;\\/ ");
const QString AmPmMarker = QStringLiteral("AMPM");

const QString LocalSettingsElement = QStringLiteral("LocalSettings");
const QString DecimalSeparatorAttr = QStringLiteral("DecimalSeparator");
const QString ListItemSeparatorAttr = QStringLiteral("ListItemSeparator");
const QString DateFormatAttr = QStringLiteral("DateFormat");
const QString DateSeparatorAttr = QStringLiteral("DateSeparator");
const QString TimeFormatAttr = QStringLiteral("TimeFormat");
const QString TimeSeparatorAttr = QStringLiteral("TimeSeparator");

// The order of Format decides, not that of Chars: "yyyy-mm.dd" gives '-'. Found stays untouched
// when nothing matches, so callers put their fallback into it beforehand.
bool FirstCharOf(const QString& Format, const QString& Chars, QChar& Found)
{
    for (const QChar c : Format)
        if (Chars.contains(c)) {
            Found = c;
            return true;
        }
    return false;
}

// The platform writes minutes as "n" to keep them apart from months; the file formats know minutes only as
// "m" after the hour, which the platform's formatting also reads as minutes.
QString TimeFormatForFiles(const QString& PlatformFormat)
{
    QString format = PlatformFormat;
    format.replace(QLatin1Char('n'), QLatin1Char('m')).replace(QLatin1Char('N'), QLatin1Char('M'));
    return format;
}

// Lets callers pass either the element itself or its parent. A null Node gives a null result,
// which callers test with IsNull.
TXmlNode FindLocalSettingsElement(TXmlNode Node)
{
    if (Node.IsNull())
        return {};
    return Node.Name() == LocalSettingsElement ? Node : Node.Child(LocalSettingsElement);
}

// An attribute's value, or nothing when the attribute is missing.
bool ReadAttribute(TXmlNode Node, const QString& Name, QString& Value)
{
    if (!Node.HasAttribute(Name))
        return false;
    Value = Node.Attribute(Name);
    return true;
}

// Takes just the first character of the text. A missing or empty attribute returns false and
// leaves Value as it was, which lets LoadSettingsFromXMLNode pass its own fields in directly.
bool ReadSeparatorAttribute(TXmlNode Node, const QString& Name, QChar& Value)
{
    QString text;
    if (!ReadAttribute(Node, Name, text) || text.isEmpty())
        return false;
    Value = text.at(0);
    return true;
}

} // namespace

TMyLocalSettingsInfo::TMyLocalSettingsInfo(TComponent* AOwner)
    : TComponent(AOwner)
{
    LoadSystemDefaultLocalSettings();
}

TFormatSettings TMyLocalSettingsInfo::GetUserActualFormatSettings()
{
    return SystemFormatSettings();
}

void TMyLocalSettingsInfo::LoadSystemDefaultLocalSettings()
{
    // The fields are assigned directly because the setters refuse every value in Auto mode, the
    // mode in which the constructor calls this.
    const TFormatSettings system = GetUserActualFormatSettings();
    FDateFormat = system.ShortDateFormat;
    FTimeFormat = TimeFormatForFiles(system.LongTimeFormat);
    FDecimalSeparator = system.DecimalSeparator;
    // The list separator has to differ from the decimal one, or a list could not be split:
    // "1,5;2,5" is two numbers only because of the ';'.
    FListItemSeparator = FDecimalSeparator == u',' ? QChar(u';') : QChar(u',');
    FDateSeparator = system.DateSeparator;
    FTimeSeparator = system.TimeSeparator;
}

void TMyLocalSettingsInfo::RefreshValues()
{
    if (FLocalSettingsMode == TMyLocalSettingsMode::LSMode_Auto)
        LoadSystemDefaultLocalSettings();
}

void TMyLocalSettingsInfo::InitDefaultLocalSettings()
{
    // In Auto mode these values last only until the next RefreshValues, which puts the regional
    // ones back.
    FDateFormat = QStringLiteral("yyyy.mm.dd");
    FTimeFormat = QStringLiteral("h:mm:ss");
    FDecimalSeparator = u',';
    FListItemSeparator = u';';
    FDateSeparator = u'.';
    FTimeSeparator = u':';
}

void TMyLocalSettingsInfo::SetLocalSettingsMode(TMyLocalSettingsMode Value)
{
    // Setting Auto while already in Auto does not reload anything; RefreshValues is the call for
    // that.
    if (FLocalSettingsMode == Value)
        return;
    if (Value == TMyLocalSettingsMode::LSMode_Auto)
        LoadSystemDefaultLocalSettings();
    // A switch to Manual keeps the current values, which become the starting point for later
    // edits.
    FLocalSettingsMode = Value;
}

bool TMyLocalSettingsInfo::CheckDateFormatIsOk(const QString& Value)
{
    if (Value.isEmpty())
        return false;
    // Only the character set is checked, not the order or number of the letters, so "dd.mm" and
    // "..." both pass.
    for (const QChar c : Value)
        if (!DateFormatChars.contains(c.toUpper()))
            return false;
    return true;
}

bool TMyLocalSettingsInfo::CheckTimeFormatIsOk(const QString& Value)
{
    if (Value.isEmpty())
        return false;
    const QString upper = Value.toUpper();
    qsizetype i = 0;
    // The index is moved by hand because an am/pm marker takes four characters at once. In "h:mm
    // ampm" the 'A' stands at 5, so the index jumps to 9, the length of the text, and the loop
    // ends.
    while (i < upper.size()) {
        if (upper.at(i) == u'A') {
            // An am/pm marker; an 'A' anywhere else is not part of a time format.
            if (!upper.mid(i).contains(AmPmMarker))
                return false;
            i += AmPmMarker.size();
            continue;
        }
        if (!TimeFormatChars.contains(upper.at(i)))
            return false;
        ++i;
    }
    return true;
}

bool TMyLocalSettingsInfo::CheckDecimalSeparatorIsOk(QChar Value)
{
    return DecimalSeparatorChars.contains(Value);
}

bool TMyLocalSettingsInfo::CheckListItemSeparatorIsOk(QChar Value)
{
    return ListSeparatorChars.contains(Value);
}

bool TMyLocalSettingsInfo::CheckDateSeparatorIsOk(QChar Value)
{
    return DateSeparatorChars.contains(Value);
}

bool TMyLocalSettingsInfo::CheckTimeSeparatorIsOk(QChar Value)
{
    return TimeSeparatorChars.contains(Value);
}

bool TMyLocalSettingsInfo::SetDateFormat(const QString& Value)
{
    // False also means "already has this value" or "not in Manual mode", so it does not prove that
    // the text is invalid. The other five setters follow the same pattern.
    if (FLocalSettingsMode != TMyLocalSettingsMode::LSMode_Manual || FDateFormat == Value
        || !CheckDateFormatIsOk(Value))
        return false;
    FDateFormat = Value;
    return true;
}

bool TMyLocalSettingsInfo::SetTimeFormat(const QString& Value)
{
    if (FLocalSettingsMode != TMyLocalSettingsMode::LSMode_Manual || FTimeFormat == Value
        || !CheckTimeFormatIsOk(Value))
        return false;
    FTimeFormat = Value;
    return true;
}

bool TMyLocalSettingsInfo::SetDecimalSeparator(QChar Value)
{
    if (FLocalSettingsMode != TMyLocalSettingsMode::LSMode_Manual || FDecimalSeparator == Value
        || !CheckDecimalSeparatorIsOk(Value))
        return false;
    FDecimalSeparator = Value;
    return true;
}

bool TMyLocalSettingsInfo::SetListItemSeparator(QChar Value)
{
    if (FLocalSettingsMode != TMyLocalSettingsMode::LSMode_Manual || FListItemSeparator == Value
        || !CheckListItemSeparatorIsOk(Value))
        return false;
    FListItemSeparator = Value;
    return true;
}

bool TMyLocalSettingsInfo::SetDateSeparator(QChar Value)
{
    if (FLocalSettingsMode != TMyLocalSettingsMode::LSMode_Manual || FDateSeparator == Value
        || !CheckDateSeparatorIsOk(Value))
        return false;
    FDateSeparator = Value;
    return true;
}

bool TMyLocalSettingsInfo::SetTimeSeparator(QChar Value)
{
    if (FLocalSettingsMode != TMyLocalSettingsMode::LSMode_Manual || FTimeSeparator == Value
        || !CheckTimeSeparatorIsOk(Value))
        return false;
    FTimeSeparator = Value;
    return true;
}

bool TMyLocalSettingsInfo::GetDateSeparatorFromDateFormatStr(const QString& Format, QChar& Separator)
{
    return FirstCharOf(Format, DateSeparatorChars, Separator);
}

bool TMyLocalSettingsInfo::GetTimeSepratorFromTimeFormatStr(const QString& Format, QChar& Separator)
{
    return FirstCharOf(Format, TimeSeparatorChars, Separator);
}

QChar TMyLocalSettingsInfo::DateSeparatorOfDateFormat() const
{
    // The fallback goes in first, since the search leaves it alone when the format has no
    // separator: "yyyymmdd" gives '.', "yyyy/mm/dd" gives '/'.
    QChar separator = u'.';
    GetDateSeparatorFromDateFormatStr(FDateFormat, separator);
    return separator;
}

QChar TMyLocalSettingsInfo::TimeSeparatorOfTimeFormat() const
{
    QChar separator = u':';
    GetTimeSepratorFromTimeFormatStr(FTimeFormat, separator);
    return separator;
}

bool TMyLocalSettingsInfo::GetValuesInXmlNode(const TMyLocalSettingsInfo* Settings, TXmlNode Parent)
{
    if (!Settings || Parent.IsNull())
        return false;
    // The stored fields are written whatever the mode is, so a file saved in Auto mode records the
    // regional values held at that moment.
    TXmlNode element = Parent.AddChild(LocalSettingsElement);
    element.SetAttribute(DecimalSeparatorAttr, QString(Settings->FDecimalSeparator));
    element.SetAttribute(ListItemSeparatorAttr, QString(Settings->FListItemSeparator));
    element.SetAttribute(DateFormatAttr, Settings->FDateFormat);
    element.SetAttribute(DateSeparatorAttr, QString(Settings->FDateSeparator));
    element.SetAttribute(TimeFormatAttr, Settings->FTimeFormat);
    element.SetAttribute(TimeSeparatorAttr, QString(Settings->FTimeSeparator));
    return true;
}

bool TMyLocalSettingsInfo::ReadLocalSettingsFromXmlNode(
    TXmlNode Node, QChar& DecimalSeparator, QChar& ListSeparator, QString& TimeFormat, QString& DateFormat)
{
    const TXmlNode element = FindLocalSettingsElement(Node);
    if (element.IsNull())
        return false;
    // Values are collected in locals and copied out only after all four reads succeed, so a
    // failure halfway cannot leave the caller with a mixture.
    QChar decimal;
    QChar list;
    QString dateFormat;
    QString timeFormat;
    // Separators must have at least one character, but a format attribute only has to exist. An
    // empty format passes here and is turned down later by the setter in LoadSettingsFromXMLNode.
    if (!ReadSeparatorAttribute(element, DecimalSeparatorAttr, decimal)
        || !ReadSeparatorAttribute(element, ListItemSeparatorAttr, list)
        || !ReadAttribute(element, DateFormatAttr, dateFormat) || !ReadAttribute(element, TimeFormatAttr, timeFormat))
        return false;
    DecimalSeparator = decimal;
    ListSeparator = list;
    DateFormat = dateFormat;
    TimeFormat = timeFormat;
    return true;
}

bool TMyLocalSettingsInfo::LoadSettingsFromXMLNode(TXmlNode Node)
{
    QChar decimal;
    QChar list;
    QString dateFormat;
    QString timeFormat;
    // This comes before any change to the object, so a failed read leaves both the mode and the
    // values alone.
    if (!ReadLocalSettingsFromXmlNode(Node, decimal, list, timeFormat, dateFormat))
        return false;
    const TXmlNode element = FindLocalSettingsElement(Node);
    // Must precede the setters, which refuse everything in Auto mode. Their results are ignored: a
    // value that fails its check leaves the earlier one in place, and the load still returns true.
    SetLocalSettingsMode(TMyLocalSettingsMode::LSMode_Manual);
    SetDecimalSeparator(decimal);
    SetListItemSeparator(list);
    SetDateFormat(dateFormat);
    SetTimeFormat(timeFormat);
    // Has to follow SetDateFormat, because the fallback searches the format now stored in
    // FDateFormat. With "yyyy-mm-dd" and no attribute the separator becomes '-'.
    if (!ReadSeparatorAttribute(element, DateSeparatorAttr, FDateSeparator))
        FDateSeparator = DateSeparatorOfDateFormat();
    if (!ReadSeparatorAttribute(element, TimeSeparatorAttr, FTimeSeparator))
        FTimeSeparator = TimeSeparatorOfTimeFormat();
    return true;
}

TFormatSettings TMyLocalSettingsInfo::FileFormatSettings() const
{
    // FDateSeparator and FTimeSeparator are not passed on; the record gets its date and time
    // separators from the format texts.
    return FileFormatSettings(FDecimalSeparator, FListItemSeparator, FDateFormat, FTimeFormat);
}

TFormatSettings TMyLocalSettingsInfo::FileFormatSettings(
    QChar DecimalSeparator, QChar ListSeparator, const QString& DateFormat, const QString& TimeFormat)
{
    // Starting from the regional record gives a value to the members not set below, and to the two
    // separators when a format contains none.
    TFormatSettings settings = GetUserActualFormatSettings();
    settings.DecimalSeparator = DecimalSeparator;
    settings.ListSeparator = ListSeparator;
    settings.ShortDateFormat = DateFormat;
    settings.LongTimeFormat = TimeFormat;
    GetDateSeparatorFromDateFormatStr(DateFormat, settings.DateSeparator);
    GetTimeSepratorFromTimeFormatStr(TimeFormat, settings.TimeSeparator);
    return settings;
}
