/*
 * Converts items of the older parameter model to and from "Item" XML elements, in a full form with
 * definition, limits and presentation, and in a short form with number, type and value. Reading
 * the full form is lenient: it finds or adds the item by its number, then applies the attributes
 * it can use in three stages, where the later ones rely on the value type and group set by the
 * first. Reading the short form touches no item; it fills a result record and is strict about the
 * value. The decimal separator is passed through the calls, so reader and writer have to agree on
 * it, though the full reader also tries the other one.
 */
#include "params/ParameterItemXml.h"

#include "params/SettingsFileErrorTexts.h"
#include "params/TParameterItems.h"
#include "platform/CheckedConvert.h"
#include "platform/NumberText.h"

#include <QCoreApplication>

#include <cmath>

namespace {

using parametercontener::TParamValueType;

QString NumberText(float Value, QChar DecimalSeparator)
{
    return GeneralFloatText(Value, DecimalSeparator);
}

// The attribute's text when present and not empty.
std::optional<QString> PresentAttribute(const TXmlNode& Node, const QString& Name)
{
    if (!Node.HasAttribute(Name))
        return std::nullopt;
    QString text = Node.Attribute(Name);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// Missing, empty and unreadable texts all give nullopt, so a caller cannot tell them apart and
// simply leaves its field as it was.
std::optional<int32_t> IntAttribute(const TXmlNode& Node, const QString& Name)
{
    const std::optional<QString> text = PresentAttribute(Node, Name);
    return text ? ParseIntegerText(*text) : std::nullopt;
}

std::optional<bool> BoolAttribute(const TXmlNode& Node, const QString& Name)
{
    const std::optional<QString> text = PresentAttribute(Node, Name);
    return text ? ParseXmlBool(*text) : std::nullopt;
}

std::optional<float> FloatAttribute(const TXmlNode& Node, const QString& Name, QChar DecimalSeparator)
{
    const std::optional<QString> text = PresentAttribute(Node, Name);
    if (!text)
        return std::nullopt;
    const std::optional<double> value = ParseParameterNumber(*text, DecimalSeparator);
    return value ? std::optional<float>(static_cast<float>(*value)) : std::nullopt;
}

// A number is tried before a name. A number outside 0 to 8 gives nullopt and an unknown name gives
// group 0, but both callers treat nullopt as pt_NotDefined, so the outcome is the same.
std::optional<TParamItemBesorolasType> GroupAttribute(const TXmlNode& Node)
{
    const std::optional<QString> text = PresentAttribute(Node, QStringLiteral("Group"));
    if (!text)
        return std::nullopt;
    if (const std::optional<int32_t> number = ParseIntegerText(*text))
        return ParamGroupByNumber(*number);
    // An unknown name gives group 0.
    return ParamGroupByName(*text).value_or(TParamItemBesorolasType::pt_NotDefined);
}

// Guards the cast: a number outside the four kinds must not become an enumeration value.
std::optional<TParamValueType> TypeOfNumber(int32_t Number)
{
    if (Number < 0 || Number >= parametercontener::ParamValueTypeCount)
        return std::nullopt;
    return static_cast<TParamValueType>(Number);
}

bool IsTextType(TParamValueType Type)
{
    return Type == TParamValueType::t_pvalue_string4 || Type == TParamValueType::t_pvalue_string;
}

// The value of a full or value element by the item's type: single the number, integer the number
// truncated, the text kinds their text.
void ApplyValueByType(TParameterItem* Item, const TXmlNode& Node, QChar DecimalSeparator)
{
    const std::optional<QString> text = PresentAttribute(Node, QStringLiteral("Value"));
    if (!text)
        return;
    // Depends on the item's type being set already; a text kind must take this branch, or a text
    // such as "12" would be parsed as a number.
    if (IsTextType(Item->GetValueType())) {
        Item->SetValueInStr(*text);
        return;
    }
    const std::optional<double> value = ParseParameterNumber(*text, DecimalSeparator);
    if (!value)
        return;
    if (Item->GetValueType() == TParamValueType::t_pvalue_integer) {
        // 12.9 is stored as 12. A number that is not finite or lies beyond the 64-bit range is
        // skipped and the item's value stays.
        if (const std::optional<int64_t> whole = TruncValue(*value))
            Item->SetValue(static_cast<float>(*whole));
    } else {
        Item->SetValue(static_cast<float>(*value));
    }
}

// The order inside matters: the value type has to be known before the default value, because the
// type decides whether that text is stored as it is or parsed.
void ReadDefinition(TParameterItem* Item, const TXmlNode& Node, QChar DecimalSeparator)
{
    // Set first so that an element without a usable "Used" attribute ends as unused, even for an
    // item just added through AddUsed.
    Item->SetUsed(false);
    if (const auto used = BoolAttribute(Node, QStringLiteral("Used")))
        Item->SetUsed(*used);
    if (const auto name = PresentAttribute(Node, QStringLiteral("Name")))
        Item->SetName(*name);
    if (const auto description = PresentAttribute(Node, QStringLiteral("Description")))
        Item->SetDescription(*description);
    // The same pattern as for "Used": reset first, then overwrite if the element gives a group.
    Item->SetParamGroup(TParamItemBesorolasType::pt_NotDefined);
    if (const auto group = GroupAttribute(Node))
        Item->SetParamGroup(*group);
    if (const auto type = IntAttribute(Node, QStringLiteral("Type")))
        if (const auto valueType = TypeOfNumber(*type))
            Item->SetValueType(*valueType);
    // The segmentation is applied once the value type is known: a single-precision item is never
    // segmented, so reading it first (while every re-initialised item is single) would drop it.
    if (const auto segmented = IntAttribute(Node, QStringLiteral("DigitSegmentedType")))
        if (*segmented >= 0 && *segmented < ParamDigitSegmentedTypeCount)
            Item->SetDigitSegmentedType(static_cast<TParamDigitSegmentedType>(*segmented));
    // Four-character items take the number branch here, matching the writer, which writes their
    // default as a number and not as text.
    if (const auto defaultText = PresentAttribute(Node, QStringLiteral("DefaultValue"))) {
        if (Item->GetValueType() == TParamValueType::t_pvalue_string)
            Item->SetDefaultValueInStr(*defaultText);
        else if (const auto value = ParseParameterNumber(*defaultText, DecimalSeparator))
            Item->SetDefaultValue(static_cast<float>(*value));
    }
}

// The limits and their check flags are applied before the value, so the value is set on an item
// that already carries the limits from the same element.
void ReadLimitsAndValue(TParameterItem* Item, const TXmlNode& Node, QChar DecimalSeparator)
{
    if (const auto value = FloatAttribute(Node, QStringLiteral("MaxValue"), DecimalSeparator))
        Item->SetMaxValue(*value);
    if (const auto check = BoolAttribute(Node, QStringLiteral("MaxValueCheck")))
        Item->SetMaxValueCheck(*check);
    if (const auto value = FloatAttribute(Node, QStringLiteral("MinValue"), DecimalSeparator))
        Item->SetMinValue(*value);
    if (const auto check = BoolAttribute(Node, QStringLiteral("MinValueCheck")))
        Item->SetMinValueCheck(*check);
    ApplyValueByType(Item, Node, DecimalSeparator);
}

void ReadPresentation(TParameterItem* Item, const TXmlNode& Node)
{
    // The range tests here and below protect the narrowing casts: without them 256 decimals would
    // turn into 0.
    if (const auto decimals = IntAttribute(Node, QStringLiteral("Decimal")))
        if (*decimals >= 0 && *decimals <= 255)
            Item->SetValueDecimalNum(static_cast<uint8_t>(*decimals));
    if (const auto length = IntAttribute(Node, QStringLiteral("MaxStrLength")))
        if (*length >= 0 && *length <= 65535)
            Item->SetValueInStrMaxLength(static_cast<uint16_t>(*length));
    if (const auto unit = PresentAttribute(Node, QStringLiteral("Unit")))
        Item->SetValueUnitDim(*unit);
    if (const auto code = IntAttribute(Node, QStringLiteral("UnitCode")))
        if (*code >= 0 && *code <= 255)
            Item->SetValueUnitDimCode(static_cast<uint8_t>(*code));
    if (const auto visible = BoolAttribute(Node, QStringLiteral("UnitVisible")))
        Item->SetValueUnitDimVisible(*visible);
    if (const auto security = IntAttribute(Node, QStringLiteral("SLCode")))
        if (*security >= 0 && *security <= 255)
            Item->SetSecurityLevel(static_cast<uint8_t>(*security));
    // Must follow both the group, read in ReadDefinition, and the security code just above. An
    // information parameter without a restriction of its own becomes read-only; one with a nonzero
    // code keeps that code.
    if (Item->GetParamGroup() == TParamItemBesorolasType::pt_Info && Item->GetSecurityLevel() == 0)
        Item->SetReadOnlyParameter(true);
    // The writer leaves this attribute out when it is off, so a missing one has to mean false.
    Item->SetLastChangedExcludedOn(BoolAttribute(Node, QStringLiteral("ExceptTimeStampON")).value_or(false));
}

} // namespace

// Accepts files written under another decimal setting. With a point as separator, "2,5" is refused
// by the first try and read as 2.5 by the second. The given separator has precedence, and the
// second try runs only when the first fails.
std::optional<double> ParseParameterNumber(const QString& Text, QChar DecimalSeparator)
{
    if (const std::optional<double> value = ParseFloatText(Text, DecimalSeparator))
        return value;
    const QChar other = DecimalSeparator == u'.' ? QChar(u',') : QChar(u'.');
    return ParseFloatText(Text, other);
}

QString ParameterValueText(const TParameterItem* Item, QChar DecimalSeparator)
{
    switch (Item->GetValueType()) {
    case TParamValueType::t_pvalue_integer:
        // Integer items keep their number in a float, so it is cut to a whole number for writing:
        // 12 is written without a decimal part. A value that TruncValue refuses, such as NaN,
        // falls back to the general number text.
        if (const std::optional<int64_t> whole = TruncValue(Item->GetValue()))
            return QString::number(*whole);
        return NumberText(Item->GetValue(), DecimalSeparator);
    case TParamValueType::t_pvalue_string4:
    case TParamValueType::t_pvalue_string:
        return Item->GetValueInStr();
    default:
        return NumberText(Item->GetValue(), DecimalSeparator);
    }
}

// Writes the attributes that ReadParameterItemXml looks for; a name changed on one side has to
// change on the other, or the reader silently treats the attribute as missing.
void WriteParameterItemXml(TXmlNode Parent, const TParameterItem* Item, QChar DecimalSeparator)
{
    TXmlNode node = Parent.AddChild(QStringLiteral("Item"));
    node.SetAttributeInt(QStringLiteral("ID"), Item->GetParameterNumberID());
    node.SetAttributeBool(QStringLiteral("Used"), Item->GetUsed());
    node.SetAttribute(QStringLiteral("Name"), Item->GetName());
    node.SetAttribute(QStringLiteral("Description"), Item->GetDescription());
    node.SetAttributeInt(QStringLiteral("DigitSegmentedType"), static_cast<int32_t>(Item->GetDigitSegmentedType()));
    // The group goes out as its number, although the reader also understands the name.
    node.SetAttributeInt(QStringLiteral("Group"), static_cast<int32_t>(Item->GetParamGroup()));
    node.SetAttributeInt(QStringLiteral("Type"), static_cast<int32_t>(Item->GetValueType()));
    // True for free text alone. Four-character items count as numbers for the default value and
    // get no length attribute, while their value is still written as text by ParameterValueText.
    const bool textItem = Item->GetValueType() == TParamValueType::t_pvalue_string;
    node.SetAttribute(QStringLiteral("DefaultValue"),
        textItem ? Item->GetDefaultValueInStr() : NumberText(Item->GetDefaultValue(), DecimalSeparator));
    node.SetAttribute(QStringLiteral("MaxValue"), NumberText(Item->GetMaxValue(), DecimalSeparator));
    node.SetAttributeBool(QStringLiteral("MaxValueCheck"), Item->GetMaxValueCheck());
    node.SetAttribute(QStringLiteral("MinValue"), NumberText(Item->GetMinValue(), DecimalSeparator));
    node.SetAttributeBool(QStringLiteral("MinValueCheck"), Item->GetMinValueCheck());
    node.SetAttribute(QStringLiteral("Value"), ParameterValueText(Item, DecimalSeparator));
    if (textItem)
        node.SetAttributeInt(QStringLiteral("MaxStrLength"), Item->GetValueInStrMaxLength());
    node.SetAttributeInt(QStringLiteral("Decimal"), Item->GetValueDecimalNum());
    node.SetAttribute(QStringLiteral("Unit"), Item->GetValueUnitDim());
    node.SetAttributeInt(QStringLiteral("UnitCode"), Item->GetValueUnitDimCode());
    node.SetAttributeBool(QStringLiteral("UnitVisible"), Item->GetValueUnitDimVisible());
    node.SetAttributeInt(QStringLiteral("SLCode"), Item->GetSecurityLevel());
    if (Item->GetLastChangedExcludedOn())
        node.SetAttributeBool(QStringLiteral("ExceptTimeStampON"), true);
}

// The checks come before the list is touched: a null list, another element name or an ID that is
// no integer returns false with no item added or changed. After that the element counts as read,
// and an unusable attribute does not make the call fail.
bool ReadParameterItemXml(const TXmlNode& Node, TParameterItems* Items, QChar DecimalSeparator)
{
    if (!Items || Node.IsNull() || Node.Name() != QLatin1String("Item"))
        return false;
    // An element with a missing or empty ID is handled under number -1, while an ID that is
    // present but unreadable refuses the element.
    int32_t number = -1;
    if (const std::optional<QString> idText = PresentAttribute(Node, QStringLiteral("ID"))) {
        const std::optional<int32_t> parsed = ParseIntegerText(*idText);
        if (!parsed)
            return false;
        number = *parsed;
    }
    TParameterItem* item = Items->GetItemByPID(number);
    if (item) {
        // Read again from its defaults; it keeps its number and its place in the list.
        const int32_t indexID = item->GetIndexID_SetByUser();
        item->Init();
        item->SetParameterNumberID(number);
        item->SetIndexID_SetByUser(indexID);
    } else {
        item = Items->AddUsed();
        item->SetParameterNumberID(number);
    }
    // The three readers run in this order inside one update bracket, because the value needs the
    // type from the first and the read-only rule in the last needs the group.
    item->BeginUpdate();
    ReadDefinition(item, Node, DecimalSeparator);
    ReadLimitsAndValue(item, Node, DecimalSeparator);
    ReadPresentation(item, Node);
    item->ValueChangeOK();
    item->EndUpdate();
    return true;
}

// The short form that ReadItemValueXml reads. The type is written beside the value so that a
// reader can interpret the text without having the item.
TXmlNode WriteItemValueXml(TXmlNode Parent, const TParameterItem* Item, QChar DecimalSeparator)
{
    TXmlNode node = Parent.AddChild(QStringLiteral("Item"));
    node.SetAttributeInt(QStringLiteral("ID"), Item->GetParameterNumberID());
    node.SetAttributeInt(QStringLiteral("Type"), static_cast<int32_t>(Item->GetValueType()));
    node.SetAttribute(QStringLiteral("Value"), ParameterValueText(Item, DecimalSeparator));
    return node;
}

// The result is cleared first and filled step by step, so after false it may still hold the
// number, group and security level read up to that point. A caller must go by the return value,
// not by the fields.
bool ReadItemValueXml(const TXmlNode& Node, QChar DecimalSeparator, TParamItemValueXml& Result)
{
    Result = {};
    if (Node.IsNull() || Node.Name() != QLatin1String("Item"))
        return false;
    if (Node.HasAttribute(QStringLiteral("ID"))) {
        const std::optional<int32_t> id = ParseIntegerText(Node.Attribute(QStringLiteral("ID")));
        if (!id)
            return false;
        Result.ID = *id;
    }
    Result.Group = GroupAttribute(Node).value_or(TParamItemBesorolasType::pt_NotDefined);
    const std::optional<int32_t> security = IntAttribute(Node, QStringLiteral("SLCode"));
    // A code outside 0 to 255 counts as 0 instead of being cut to its low byte.
    Result.SecurityLevel = security && *security >= 0 && *security <= 255 ? static_cast<uint8_t>(*security) : 0;
    // 0x80 is bit 7 of the security byte, read-only for everybody. It is the same rule that
    // ReadPresentation applies to a full item.
    if (Result.Group == TParamItemBesorolasType::pt_Info && Result.SecurityLevel == 0)
        Result.SecurityLevel = 0x80;
    // Tests presence and not content, so an empty value gets past here: it is a valid text for the
    // text kinds, and for a number it is left to the parser below.
    if (!Node.HasAttribute(QStringLiteral("Type")) || !Node.HasAttribute(QStringLiteral("Value")))
        return false;
    const std::optional<int32_t> typeNumber = ParseIntegerText(Node.Attribute(QStringLiteral("Type")));
    if (!typeNumber)
        return false;
    const QString valueText = Node.Attribute(QStringLiteral("Value"));
    const std::optional<TParamValueType> type = TypeOfNumber(*typeNumber);
    // A type number outside the known kinds does not refuse the element; its value is read as a
    // single.
    Result.Type = type.value_or(TParamValueType::t_pvalue_single);
    if (IsTextType(Result.Type)) {
        Result.Text = valueText;
        return true;
    }
    // Uses the strict parser: the given separator alone is accepted, and a number that a float
    // cannot represent acceptably is refused instead of rounded.
    const std::optional<float> value = ParseParameterSingle(valueText, DecimalSeparator);
    if (!value) {
        // Set in this one case of failure, which lets a caller tell an unusable value from an
        // element that is incomplete.
        Result.ValueFault = UnusableParameterValueText(Result.ID, valueText);
        return false;
    }
    Result.Value = *value;
    // For a known number type the text is rebuilt from the stored float and so may differ from the
    // file's spelling; for an unknown type it stays as cleared above.
    if (type)
        Result.Text = GeneralFloatText(Result.Value, DecimalSeparator);
    return true;
}

std::optional<float> ParseParameterSingle(const QString& Text, QChar DecimalSeparator)
{
    const std::optional<double> value = ParseFloatText(Text, DecimalSeparator);
    const std::optional<float> single = value ? CheckedNonZeroSingle(*value) : std::nullopt;
    // A whole number written with at most 15 digits is exact as written; beyond that the general text of
    // a large single is itself rounded, and the nearest single is what it stands for.
    constexpr double ExactWholeLimit = 1e15;
    // 16777217 has no float of its own and would become 16777216, so it is refused. 0.1 is not
    // exact in a float either, but it is no whole number and the nearest float is accepted.
    if (single && std::trunc(*value) == *value && std::fabs(*value) < ExactWholeLimit
        && static_cast<double>(*single) != *value)
        return std::nullopt;
    return single;
}

// The number is padded to two digits: 7 shows as P07 and 123 stays P123. An empty text gets its
// own message, since a quotation of it would show nothing.
QString UnusableParameterValueText(int32_t Number, const QString& Text)
{
    const QString number = QString::number(Number).rightJustified(2, u'0');
    if (Text.isEmpty())
        return QCoreApplication::translate("TParameterSaveAndLoader", "Parameter P%1: the value is empty.").arg(number);
    // Both placeholders are filled in one call, so a "%1" inside the quoted value is kept as text
    // and not replaced. The context name and the message are the keys for the translation and must
    // match the translation files.
    return QCoreApplication::translate(
        "TParameterSaveAndLoader", "Parameter P%1: the value \"%2\" is no number the device can hold.")
        .arg(number, SettingsFileQuote(Text));
}
