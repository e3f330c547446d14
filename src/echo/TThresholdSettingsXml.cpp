// The XML form of a list of threshold settings points (TThresholdSettings).

#include "echo/TThresholdSettings.h"
#include "platform/CheckedConvert.h"
#include "platform/NumberText.h"
#include "platform/UpdateBracket.h"

#include <QCoreApplication>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace {

using Item = TThresholdSettingsItem;

// ---- attribute values ------------------------------------------------------------------------------------

std::optional<QString> AttributeText(const TXmlNode& Node, const QString& Name)
{
    // An absent attribute gives nullopt, while one that is present but empty gives its empty text,
    // so callers can tell a value to leave alone from a value that has to convert.
    if (!Node.HasAttribute(Name))
        return std::nullopt;
    return Node.Attribute(Name);
}

std::optional<int32_t> ParseInt(const QString& Text)
{
    return ParseIntegerText(Text);
}

// An integer within Low .. High.
std::optional<int32_t> ParseRanged(const QString& Text, int32_t Low, int32_t High)
{
    const std::optional<int32_t> value = ParseIntegerText(Text);
    // Both bounds belong to the range. The check works on the full int32_t, before ParseWord or
    // ParseByte narrows the result.
    if (!value || *value < Low || *value > High)
        return std::nullopt;
    return value;
}

std::optional<uint16_t> ParseWord(const QString& Text)
{
    const auto value = ParseRanged(Text, 0, 0xFFFF);
    // The cast loses nothing once the range check has passed: "65535" gives 65535, while "70000"
    // gives nullopt instead of the 4464 a bare cast would leave.
    return value ? std::optional<uint16_t>(static_cast<uint16_t>(*value)) : std::nullopt;
}

std::optional<uint8_t> ParseByte(const QString& Text)
{
    const auto value = ParseRanged(Text, 0, 0xFF);
    // "255" is the highest number that passes; "256" gives nullopt instead of wrapping to 0.
    return value ? std::optional<uint8_t>(static_cast<uint8_t>(*value)) : std::nullopt;
}

QString BoolText(bool Value)
{
    return XmlBoolText(Value);
}

// One limit attribute of "LimitSettings": how it is written and read back. Read answers false when the
// text does not convert.
struct TLimitAttribute {
    // Only the pointer is kept, so the name must live as long as the table; LimitAttributes passes
    // string literals. The text is taken as Latin-1.
    const char* Name;
    // The QChar is the decimal separator. Only the functions made by FloatLimit use it; the other
    // kinds leave it unnamed.
    std::function<QString(const Item&, QChar)> Write;
    // On false the item keeps the value it had, because the setter is called only after a
    // successful conversion.
    std::function<bool(Item&, const QString&, QChar)> Read;
};

// The pointer types must match the item's methods exactly. A limit listed with the wrong helper,
// such as a uint16_t getter passed to IntLimit, therefore fails to compile instead of being
// converted silently.
template <class T> using TGetter = T (Item::*)() const;
template <class T> using TSetter = void (Item::*)(T);

TLimitAttribute WordLimit(const char* Name, TGetter<uint16_t> Get, TSetter<uint16_t> Set)
{
    // The member pointers are captured by value, because the two functions live on in the static
    // table after this call has returned.
    return { Name, [Get](const Item& item, QChar) { return QString::number((item.*Get)()); },
        [Set](Item& item, const QString& text, QChar) {
            const auto value = ParseWord(text);
            if (value)
                (item.*Set)(*value);
            return value.has_value();
        } };
}

TLimitAttribute IntLimit(const char* Name, TGetter<int32_t> Get, TSetter<int32_t> Set)
{
    return { Name, [Get](const Item& item, QChar) { return QString::number((item.*Get)()); },
        [Set](Item& item, const QString& text, QChar) {
            // Negative numbers are accepted here: the whole int32_t range is allowed, whereas
            // WordLimit refuses whatever lies outside 0 .. 65535.
            const auto value = ParseInt(text);
            if (value)
                (item.*Set)(*value);
            return value.has_value();
        } };
}

TLimitAttribute FloatLimit(const char* Name, TGetter<double> Get, TSetter<double> Set)
{
    // This is the one kind of limit whose text depends on the separator, so a file has to be read
    // with the same separator it was written with.
    return { Name, [Get](const Item& item, QChar separator) { return GeneralFloatText((item.*Get)(), separator); },
        [Set](Item& item, const QString& text, QChar separator) {
            const auto value = ParseFloatText(text, separator);
            if (value)
                (item.*Set)(*value);
            return value.has_value();
        } };
}

TLimitAttribute BoolLimit(const char* Name, TGetter<bool> Get, TSetter<bool> Set)
{
    return { Name, [Get](const Item& item, QChar) { return BoolText((item.*Get)()); },
        [Set](Item& item, const QString& text, QChar) {
            const auto value = ParseXmlBool(text);
            if (value)
                (item.*Set)(*value);
            return value.has_value();
        } };
}

// The thirty-two limits in the order they are written and read.
const std::vector<TLimitAttribute>& LimitAttributes()
{
    // The table is built on the first call and then shared by WritePoint and ReadLimits, which
    // keeps names and order the same on both sides. The order matters when reading: ReadLimits
    // stops at the first missing entry, so a new limit placed in the middle would cut off the ones
    // behind it in files that lack it, while one placed at the end costs only itself.
    static const std::vector<TLimitAttribute> attributes = {
        BoolLimit("Max_ADC_ValueCheckOn", &Item::GetMax_ADC_ValueCheckOn, &Item::SetMax_ADC_ValueCheckOn),
        WordLimit("Max_ADC_Value", &Item::GetMax_ADC_Value, &Item::SetMax_ADC_Value),
        WordLimit("Min_ADC_Value", &Item::GetMin_ADC_Value, &Item::SetMin_ADC_Value),
        BoolLimit("Min_ADC_ValueCheckOn", &Item::GetMin_ADC_ValueCheckOn, &Item::SetMin_ADC_ValueCheckOn),
        WordLimit("Max_DevADC_Value", &Item::GetMax_DevADC_Value, &Item::SetMax_DevADC_Value),
        BoolLimit("Max_DevADC_ValueCheckOn", &Item::GetMax_DevADC_ValueCheckOn, &Item::SetMax_DevADC_ValueCheckOn),
        WordLimit("Min_DevADC_Value", &Item::GetMin_DevADC_Value, &Item::SetMin_DevADC_Value),
        BoolLimit("Min_DevADC_ValueCheckOn", &Item::GetMin_DevADC_ValueCheckOn, &Item::SetMin_DevADC_ValueCheckOn),
        IntLimit("Max_ADC_OffsetValue", &Item::GetMax_ADC_OffsetValue, &Item::SetMax_ADC_OffsetValue),
        BoolLimit(
            "Max_ADC_OffsetValueCheckOn", &Item::GetMax_ADC_OffsetValueCheckOn, &Item::SetMax_ADC_OffsetValueCheckOn),
        IntLimit("Min_ADC_OffsetValue", &Item::GetMin_ADC_OffsetValue, &Item::SetMin_ADC_OffsetValue),
        BoolLimit(
            "Min_ADC_OffsetValueCheckOn", &Item::GetMin_ADC_OffsetValueCheckOn, &Item::SetMin_ADC_OffsetValueCheckOn),
        FloatLimit("Max_AmplValue", &Item::GetMax_AmplValue, &Item::SetMax_AmplValue),
        BoolLimit("Max_AmplValueCheckOn", &Item::GetMax_AmplValueCheckOn, &Item::SetMax_AmplValueCheckOn),
        FloatLimit("Min_AmplValue", &Item::GetMin_AmplValue, &Item::SetMin_AmplValue),
        BoolLimit("Min_AmplValueCheckOn", &Item::GetMin_AmplValueCheckOn, &Item::SetMin_AmplValueCheckOn),
        WordLimit("Max_DistCoarseValue", &Item::GetMax_DistCoarseValue, &Item::SetMax_DistCoarseValue),
        BoolLimit(
            "Max_DistCoarseValueCheckOn", &Item::GetMax_DistCoarseValueCheckOn, &Item::SetMax_DistCoarseValueCheckOn),
        WordLimit("Min_DistCoarseValue", &Item::GetMin_DistCoarseValue, &Item::SetMin_DistCoarseValue),
        BoolLimit(
            "Min_DistCoarseValueCheckOn", &Item::GetMin_DistCoarseValueCheckOn, &Item::SetMin_DistCoarseValueCheckOn),
        WordLimit("Max_WidthCoarseValue", &Item::GetMax_WidthCoarseValue, &Item::SetMax_WidthCoarseValue),
        BoolLimit("Max_WidthCoarseValueCheckOn", &Item::GetMax_WidthCoarseValueCheckOn,
            &Item::SetMax_WidthCoarseValueCheckOn),
        WordLimit("Min_WidthCoarseValue", &Item::GetMin_WidthCoarseValue, &Item::SetMin_WidthCoarseValue),
        BoolLimit("Min_WidthCoarseValueCheckOn", &Item::GetMin_WidthCoarseValueCheckOn,
            &Item::SetMin_WidthCoarseValueCheckOn),
        FloatLimit("Max_DistValue", &Item::GetMax_DistValue, &Item::SetMax_DistValue),
        BoolLimit("Max_DistValueCheckOn", &Item::GetMax_DistValueCheckOn, &Item::SetMax_DistValueCheckOn),
        FloatLimit("Min_DistValue", &Item::GetMin_DistValue, &Item::SetMin_DistValue),
        BoolLimit("Min_DistValueCheckOn", &Item::GetMin_DistValueCheckOn, &Item::SetMin_DistValueCheckOn),
        FloatLimit("Max_DistWidthValue", &Item::GetMax_DistWidthValue, &Item::SetMax_DistWidthValue),
        BoolLimit(
            "Max_DistWidthValueCheckOn", &Item::GetMax_DistWidthValueCheckOn, &Item::SetMax_DistWidthValueCheckOn),
        FloatLimit("Min_DistWidthValue", &Item::GetMin_DistWidthValue, &Item::SetMin_DistWidthValue),
        BoolLimit(
            "Min_DistWidthValueCheckOn", &Item::GetMin_DistWidthValueCheckOn, &Item::SetMin_DistWidthValueCheckOn),
    };
    return attributes;
}

// ---- writing ---------------------------------------------------------------------------------------------

void WritePoint(TXmlNode Parent, const Item& item, QChar Separator)
{
    TXmlNode node = Parent.AddChild(QStringLiteral("Item"));
    // ReadPoint insists on an integer here but does not store it in the new point. The value used
    // to match points with those of a list is TSItemID.
    node.SetAttributeInt(QStringLiteral("ID"), item.GetID());
    node.SetAttributeInt(QStringLiteral("TSItemID"), item.GetTSItemID());
    node.SetAttributeInt(QStringLiteral("ThGroupID"), item.GetThGroupID());
    node.SetAttributeBool(QStringLiteral("Enabled"), item.GetEnabled());
    node.SetAttribute(QStringLiteral("CaptionName"), item.GetCaptionName());
    node.SetAttributeBool(QStringLiteral("Modified"), item.GetModified());
    node.SetAttributeBool(QStringLiteral("DownloadedOk"), item.GetDownloadedOk());
    node.SetAttributeBool(QStringLiteral("Selected"), item.GetSelected());
    node.SetAttributeInt(QStringLiteral("ADCValue"), item.GetADCValue());
    node.SetAttributeInt(QStringLiteral("DevADCValue"), item.GetDevADCValue());
    node.SetAttributeFloat(QStringLiteral("AmplValue"), item.GetAmplValue(), Separator);
    node.SetAttributeInt(QStringLiteral("AmplValueUnitCode"), item.GetAmplValueUnitCode());
    node.SetAttribute(QStringLiteral("AmplValueUnit"), item.GetAmplValueUnitStr());
    node.SetAttributeInt(QStringLiteral("DistCoarseValue"), item.GetDistCoarse());
    node.SetAttributeInt(QStringLiteral("WidthCoarseValue"), item.GetWidthCoarse());
    node.SetAttributeFloat(QStringLiteral("DistValue"), item.GetDistValue(), Separator);
    node.SetAttributeInt(QStringLiteral("DistValueUnitCode"), item.GetDistValueUnitCode());
    node.SetAttribute(QStringLiteral("DistValueUnit"), item.GetDistValueUnitStr());
    node.SetAttributeFloat(QStringLiteral("DistWidthValue"), item.GetDistWidthValue(), Separator);
    node.SetAttributeBool(QStringLiteral("ValueOkValid"), item.GetValueOkValid());
    node.SetAttributeBool(QStringLiteral("Locked"), item.GetLocked());
    node.SetAttributeInt(QStringLiteral("Tag"), item.GetTag());
    node.SetAttributeInt(QStringLiteral("AdcOffset"), item.GetADCOffset());
    // Each limit is written whether or not its CheckOn switch is set, since a gap would make
    // ReadLimits stop there. ReadPoint looks the element up by this name.
    TXmlNode limits = node.AddChild(QStringLiteral("LimitSettings"));
    for (const TLimitAttribute& limit : LimitAttributes())
        limits.SetAttribute(QString::fromLatin1(limit.Name), limit.Write(item, Separator));
}

// ---- reading ---------------------------------------------------------------------------------------------

// A point outside any list, freed through its tear-down hooks.
struct TFreeItem {
    void operator()(Item* item) const { FreeObject(item); }
};
using TScratchPoint = std::unique_ptr<Item, TFreeItem>;

TScratchPoint NewScratchPoint()
{
    // The smart pointer takes the item before Create runs, so an exception thrown by Create still
    // frees it through TFreeItem.
    TScratchPoint item(new Item());
    item->Create(nullptr);
    return item;
}

QString ReadTr(const char* Text)
{
    // Free functions have no tr() of their own, so the context is spelled out. A translation is
    // found only when it is filed under "TThresholdSettings".
    return QCoreApplication::translate("TThresholdSettings", Text);
}

// Reads the attribute Name when present; Parse gives nullopt for a text that does not convert (or lies
// outside the field's range), and then OnBad (when given) decides the value. Without OnBad a number that
// does not convert fails the point, as it would otherwise go to the device as the new point's default:
// Fault (the first one only) names the attribute and its text. A flag without OnBad keeps its default.
template <class T, class Parse>
void ReadAttribute(const TXmlNode& Node, const char* Name, Parse parse, const std::function<void(T)>& Store,
    QString& Fault, std::optional<T> OnBad = std::nullopt)
{
    // An absent attribute is no fault: nothing is stored, and the point keeps the value it has had
    // since NewScratchPoint.
    const std::optional<QString> text = AttributeText(Node, QString::fromLatin1(Name));
    if (!text)
        return;
    const std::optional<T> value = parse(*text);
    // For example, Tag="abc" stores its OnBad value -1; ADCValue="70000" is outside the word range
    // and has no OnBad, so nothing is stored and Fault names it; a Modified text that does not
    // convert stores nothing and leaves Fault alone. Reading goes on in each case, and a later bad
    // number does not replace the first Fault.
    if (value)
        Store(*value);
    else if (OnBad)
        Store(*OnBad);
    else if (!std::is_same_v<T, bool> && Fault.isEmpty())
        Fault = ReadTr("%1 \"%2\" is no valid value").arg(QString::fromLatin1(Name), *text);
}

// Reads the point's own values; Fault names the first one that does not convert.
void ReadPointValues(const TXmlNode& Node, Item& item, QChar Separator, QString& Fault)
{
    // ReadAttribute calls its parser with the text alone, so the separator is bound here.
    const auto asFloat = [Separator](const QString& text) { return ParseFloatText(text, Separator); };
    // A text converts whatever it holds, so the attributes read with this parser cannot set Fault.
    const auto asText = [](const QString& text) { return std::optional<QString>(text); };
    using std::placeholders::_1;
    // The type is named in each of these calls because it cannot be deduced from a bind expression
    // or a lambda passed as std::function. The three integers up to ThGroupID fall back to -1, so
    // a bad text in them does not refuse the point. A TSItemID that became -1 then counts in a
    // direct load only if the list has a point with that number.
    ReadAttribute<int32_t>(Node, "Tag", ParseInt, std::bind(&Item::SetTag, &item, _1), Fault, -1);
    ReadAttribute<int32_t>(Node, "TSItemID", ParseInt, std::bind(&Item::SetTSItemID, &item, _1), Fault, -1);
    ReadAttribute<int32_t>(Node, "ThGroupID", ParseInt, std::bind(&Item::SetThGroupID, &item, _1), Fault, -1);
    // Enabled, ValueOkValid and Locked are switched off by a text that does not convert. Modified,
    // DownloadedOk and Selected have no fallback and keep the new point's state.
    ReadAttribute<bool>(Node, "Enabled", ParseXmlBool, std::bind(&Item::SetEnabled, &item, _1), Fault, false);
    ReadAttribute<QString>(
        Node, "CaptionName", asText, [&item](const QString& text) { item.SetCaptionName(text); }, Fault);
    ReadAttribute<bool>(Node, "Modified", ParseXmlBool, std::bind(&Item::SetModified, &item, _1), Fault);
    ReadAttribute<bool>(Node, "DownloadedOk", ParseXmlBool, std::bind(&Item::SetDownloadedOk, &item, _1), Fault);
    ReadAttribute<bool>(Node, "Selected", ParseXmlBool, std::bind(&Item::SetSelected, &item, _1), Fault);
    // From here on the numbers have no fallback, so one bad text among them makes ReadPoint refuse
    // the point.
    ReadAttribute<uint16_t>(Node, "ADCValue", ParseWord, std::bind(&Item::SetADCValue, &item, _1), Fault);
    ReadAttribute<uint16_t>(Node, "DevADCValue", ParseWord, std::bind(&Item::SetDevADCValue, &item, _1), Fault);
    ReadAttribute<int32_t>(Node, "AdcOffset", ParseInt, std::bind(&Item::SetADCOffset, &item, _1), Fault);
    ReadAttribute<double>(Node, "AmplValue", asFloat, std::bind(&Item::SetAmplValue, &item, _1), Fault);
    // The unit code is read before its unit text. Where storing a code also brings a table text
    // along, as StoreItemUnitCode does, the opposite order would let that table text replace the
    // one from the file.
    ReadAttribute<uint8_t>(
        Node, "AmplValueUnitCode", ParseByte, std::bind(&Item::SetAmplValueUnitCode, &item, _1), Fault);
    ReadAttribute<QString>(
        Node, "AmplValueUnit", asText, [&item](const QString& text) { item.SetAmplValueUnitStr(text); }, Fault);
    ReadAttribute<uint16_t>(Node, "DistCoarseValue", ParseWord, std::bind(&Item::SetDistCoarse, &item, _1), Fault);
    ReadAttribute<uint16_t>(Node, "WidthCoarseValue", ParseWord, std::bind(&Item::SetWidthCoarse, &item, _1), Fault);
    ReadAttribute<double>(Node, "DistValue", asFloat, std::bind(&Item::SetDistValue, &item, _1), Fault);
    ReadAttribute<uint8_t>(
        Node, "DistValueUnitCode", ParseByte, std::bind(&Item::SetDistValueUnitCode, &item, _1), Fault);
    ReadAttribute<QString>(
        Node, "DistValueUnit", asText, [&item](const QString& text) { item.SetDistValueUnitStr(text); }, Fault);
    ReadAttribute<double>(Node, "DistWidthValue", asFloat, std::bind(&Item::SetDistWidthValue, &item, _1), Fault);
    ReadAttribute<bool>(Node, "ValueOkValid", ParseXmlBool, std::bind(&Item::SetValueOkValid, &item, _1), Fault, false);
    ReadAttribute<bool>(Node, "Locked", ParseXmlBool, std::bind(&Item::SetLocked, &item, _1), Fault, false);
}

// Reads the limits up to the first one that is missing or does not convert.
void ReadLimits(const TXmlNode& Limits, Item& item, QChar Separator)
{
    // A point without a "LimitSettings" element is accepted and keeps the limits of a new item,
    // against which it is then checked.
    if (Limits.IsNull())
        return;
    for (const TLimitAttribute& limit : LimitAttributes()) {
        const std::optional<QString> text = AttributeText(Limits, QString::fromLatin1(limit.Name));
        // Limits stored before the gap stay in force and the rest keep their defaults; no fault is
        // reported. If Min_ADC_Value, the third entry, is missing, only Max_ADC_ValueCheckOn and
        // Max_ADC_Value come from the file, even when later attributes are present.
        if (!text || !limit.Read(item, *text, Separator))
            return;
    }
}

// One "Item" element as a new point; null when the element is no point (wrong name, no integer "ID") or
// when the point cannot stand as the file gives it, with Reason then telling why. Every value is read
// first and checked against the element's own limits afterwards.
TScratchPoint ReadPoint(const TXmlNode& Node, QChar Separator, QString& Reason)
{
    // The loader gives up at the first null point, so a single child of "ItemsData" with another
    // name refuses the whole node.
    if (Node.Name() != QLatin1String("Item")) {
        Reason = ReadTr("The element \"%1\" is no threshold point.").arg(Node.Name());
        return nullptr;
    }
    const std::optional<QString> id = AttributeText(Node, QStringLiteral("ID"));
    // The ID is only tested for being an integer. A missing one is reported like a bad one, with
    // an empty text between the quotes.
    if (!id || !ParseInt(*id)) {
        Reason = ReadTr("A threshold point's ID \"%1\" is no number.").arg(id.value_or(QString()));
        return nullptr;
    }
    TScratchPoint item = NewScratchPoint();
    // The fault is collected apart from Reason because the message built by refuse also needs the
    // caption and TSItemID, which are complete only after all values have been read.
    QString valueFault;
    ReadPointValues(Node, *item, Separator, valueFault);
    ReadLimits(Node.Child(QStringLiteral("LimitSettings")), *item, Separator);
    // The item is captured by reference, so the message shows the caption and TSItemID as read by
    // then. The three texts go into one arg() call, which replaces the markers in a single pass; a
    // caption that itself contains "%2" is therefore left as it is.
    const auto refuse = [&](const QString& Fault) {
        Reason = ReadTr("Threshold point \"%1\" (TSItemID %2): %3.")
                     .arg(item->GetCaptionName(), QString::number(item->GetTSItemID()), Fault);
        return nullptr;
    };
    // A value that does not convert would otherwise reach the device as the new point's default (0).
    if (!valueFault.isEmpty())
        return refuse(valueFault);
    // The distances and amplitudes go to the device as singles: a number a single cannot hold (NaN, an
    // infinity, beyond its range) makes the element no point.
    for (const char* name : { "AmplValue", "DistValue", "DistWidthValue" }) {
        // The text is fetched again from the node so that the message quotes what the file says,
        // not a number formatted anew.
        const std::optional<QString> text = AttributeText(Node, QString::fromLatin1(name));
        // A text that does not convert has already been refused through valueFault, so an empty
        // value here means that the attribute is absent, and there is nothing to check.
        const std::optional<double> value = text ? ParseFloatText(*text, Separator) : std::nullopt;
        // For instance, 1e39 is an ordinary double but lies above the largest single, about
        // 3.4e38, so the point is refused.
        if (value && !CheckedSingle(*value))
            return refuse(ReadTr("%1 %2 is no number the device can hold").arg(QString::fromLatin1(name), *text));
    }
    // A point outside its own limits would go to the device as it stands, or be cut to them without a word
    // on the way: the file is refused instead.
    const QString fault = item->LimitFaultText();
    // An empty text means that the point lies within its limits. The question makes sense only
    // after ReadLimits, as the item judges itself by the limits it holds at that moment.
    if (!fault.isEmpty())
        return refuse(fault);
    return item;
}

// The initial values stand in for optional attributes that are absent. Because a successful load
// copies all of them, a node without "Valid" sets the settings to not valid instead of keeping
// their current state.
struct THeader {
    int32_t RecordNumber = 0;
    bool Valid = false;
    int32_t MaxADAmplValue = 4096;
    int32_t MinADAmplValue = 0;
};

// "RecordNumber" is required; the others are optional but must convert when present.
std::optional<THeader> ReadHeader(const TXmlNode& Node)
{
    THeader header;
    const std::optional<QString> records = AttributeText(Node, QStringLiteral("RecordNumber"));
    const std::optional<int32_t> recordNumber = records ? ParseInt(*records) : std::nullopt;
    // A missing count and one that is no integer are treated alike, since the loader has nothing
    // to compare its points with in either case.
    if (!recordNumber)
        return std::nullopt;
    header.RecordNumber = *recordNumber;
    bool ok = true;
    // The field's type follows from the member passed in, so one lambda serves the flag and the
    // integers. Once ok is false it stays false, and a later attribute that converts does not
    // rescue the header.
    auto optional = [&](const char* name, auto parse, auto& field) {
        const std::optional<QString> text = AttributeText(Node, QString::fromLatin1(name));
        if (!text)
            return;
        const auto value = parse(*text);
        if (value)
            field = *value;
        else
            ok = false;
    };
    optional("Valid", ParseXmlBool, header.Valid);
    optional("MaxADAmplValue", ParseInt, header.MaxADAmplValue);
    optional("MinADAmplValue", ParseInt, header.MinADAmplValue);
    return ok ? std::optional<THeader>(header) : std::nullopt;
}

// How many of Points the list would take: with Direct those with a TSItemID the list has; otherwise as many as
// an emptied list accepts within its adding lock and maximum.
int CountTaken(const TThresholdSettingsItems& Items, const std::vector<TScratchPoint>& Points, bool Direct)
{
    const int count = static_cast<int>(Points.size());
    if (Direct) {
        int taken = 0;
        // Each point is looked up on its own, so two points with the same TSItemID count twice
        // when the list has that ID.
        for (const TScratchPoint& point : Points)
            if (Items.FoundItemByTSItemID(point->GetTSItemID()))
                ++taken;
        return taken;
    }
    // A list locked against adding takes nothing, so such a load succeeds only for a node that
    // announces 0 points and has none to refuse.
    if (!Items.GetItemAddingEnabled())
        return 0;
    // A negative maximum means no maximum. With a maximum of 8, ten points give 8, which does not
    // match an announced 10, and the load is refused. The list's present points are left out of
    // the sum because the loader clears them before adding.
    return Items.GetMaxItemCount() < 0 ? count : std::min(count, Items.GetMaxItemCount());
}

} // namespace

bool TThresholdSettings::GetThresholdSettingsItemsValuesInXmlNode(
    TXmlNode aXmlRootItem, TThresholdSettingsItems* aSaveItems, QChar DecimalSeparator)
{
    if (aXmlRootItem.IsNull() || !aSaveItems)
        return false;
    // The attributes and elements go straight into the caller's node and are not taken back on a
    // fault, so after false the node may hold part of the data.
    try {
        const int count = aSaveItems->Count();
        aXmlRootItem.SetAttributeInt(QStringLiteral("RecordNumber"), count);
        aXmlRootItem.SetAttributeBool(QStringLiteral("Valid"), FValid);
        aXmlRootItem.SetAttributeInt(QStringLiteral("MaxADAmplValue"), FMaxADAmplValue);
        aXmlRootItem.SetAttributeInt(QStringLiteral("MinADAmplValue"), FMinADAmplValue);
        TXmlNode itemsData = aXmlRootItem.AddChild(QStringLiteral("ItemsData"));
        int written = 0;
        for (int i = 0; i < count; ++i) {
            try {
                WritePoint(itemsData, *aSaveItems->GetItem(i), DecimalSeparator);
                ++written;
            } catch (const Exception&) {
                // The point's element ends where the fault left it; the point counts as not written.
            }
        }
        // This test has to come before the one for 0: an empty list has written and count both 0
        // and is a success, whereas 0 written out of 5 is a failure.
        if (written == count)
            return true;
        if (written == 0)
            return false;
        aXmlRootItem.SetAttributeInt(QStringLiteral("RecordNumber"), written);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

bool TThresholdSettings::LoadThresholdSettingsItemsValuesFromXmlNode(
    TXmlNode aXmlRootItem, TThresholdSettingsItems* aLoadItems, bool aCopyDataToDirect, QChar DecimalSeparator)
{
    if (aXmlRootItem.IsNull() || !aLoadItems)
        return false;
    // Both results are reset before reading starts, so a refused load shows -1 and its own error
    // text instead of those of the load before.
    FAktLoadedItemCount = -1;
    FLastLoadErrorText.clear();
    const std::optional<THeader> header = ReadHeader(aXmlRootItem);
    const TXmlNode itemsData = aXmlRootItem.Child(QStringLiteral("ItemsData"));
    // The header is judged first: when it is bad and "ItemsData" is missing too, the message
    // speaks of the header.
    if (!header || itemsData.IsNull()) {
        FLastLoadErrorText = !header ? ReadTr("The threshold list %1 has no valid RecordNumber, Valid, "
                                              "MaxADAmplValue or MinADAmplValue.")
                                           .arg(aXmlRootItem.Name())
                                     : ReadTr("The threshold list %1 has no ItemsData.").arg(aXmlRootItem.Name());
        return false;
    }

    // Everything is read and counted first; the list changes only when the whole node is good.
    std::vector<TScratchPoint> points;
    // The points are read in document order and reading ends at the first bad one, whose Reason
    // lands directly in FLastLoadErrorText. The points read so far are freed with the vector.
    for (const TXmlNode& child : itemsData.Children()) {
        TScratchPoint point = ReadPoint(child, DecimalSeparator, FLastLoadErrorText);
        if (!point)
            return false;
        points.push_back(std::move(point));
    }
    const int taken = CountTaken(*aLoadItems, points, aCopyDataToDirect);
    // The announced number must match exactly, which also rules out a negative one. In a direct
    // load of five points where the list knows four of the TSItemIDs, taken is 4, so an announced
    // 5 is refused before anything has changed.
    if (taken != header->RecordNumber) {
        FLastLoadErrorText = ReadTr("The threshold list %1 announces %2 points; %3 of them could be taken.")
                                 .arg(aXmlRootItem.Name())
                                 .arg(header->RecordNumber)
                                 .arg(taken);
        return false;
    }

    // Clearing and filling run inside one update bracket of the list, so they form a single
    // change.
    InUpdate(*aLoadItems, [&] {
        // A direct load writes into points the list already has, so they must stay. Otherwise the
        // list is emptied first, which is what CountTaken assumed.
        if (!aCopyDataToDirect)
            aLoadItems->Clear();
        // The vector keeps ownership of the points and frees them when the method ends; the list
        // is only lent each one for the length of the call.
        for (const TScratchPoint& point : points) {
            if (aCopyDataToDirect)
                aLoadItems->CopyFromOtherItem(point.get());
            else
                aLoadItems->AddFromOtherItem(point.get());
        }
    });
    // The header's values are taken over last, so a refused load leaves the previous range and
    // valid flag in place. The loaded count turns from -1 into the real number only here.
    FMinADAmplValue = header->MinADAmplValue;
    FMaxADAmplValue = header->MaxADAmplValue;
    FValid = header->Valid;
    FAktLoadedItemCount = taken;
    return true;
}
