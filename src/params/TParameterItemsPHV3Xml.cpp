// The "Item" elements of the parameter table document: one per parameter item (attributes, then its
// value limits, version limits, dependences and value-name lists) and one per device parameter.

#include "params/ParamTimeStamp.h"
#include "params/ParamXml.h"
#include "params/TBaseMaxMinEqLimitItems.h"
#include "params/TBaseParamItemDependenceSettings.h"
#include "params/TBaseVersionLimitMaxMinEqItems.h"
#include "params/TByteParamItem.h"
#include "params/TFloatParamItem.h"
#include "params/TIntegerParamItem.h"
#include "params/TParameterItemsPHV3.h"
#include "params/TStringParamItem.h"
#include "params/TValueNameLists.h"
#include "platform/UpdateBracket.h"

#include <memory>

namespace {

const QString kItem = QStringLiteral("Item");
const QString kValueLimits = QStringLiteral("ValueLimits");
const QString kVersionLimits = QStringLiteral("ParamVersionLimits");
const QString kDependences = QStringLiteral("DependenceSettings");
const QString kValueNames = QStringLiteral("ValueNameListsTable");

using namespace ParamXml;

// Value, default value and saved value of the typed items as attribute texts.
struct TValueTexts {
    // All three stay empty for an item whose class ValueTextsOf does not know.
    QString Value;
    QString Default;
    QString Saved;
};

// Meant for whole numbers only. QString::number keeps six significant digits of a floating value
// by default, so float items go through FloatText instead of coming here.
template <class TItem> TValueTexts NumericTexts(const TItem* aItem)
{
    return { QString::number(aItem->GetValue()), QString::number(aItem->GetDefaultValue()),
        QString::number(aItem->GetSavedValue()) };
}

// The choice follows the object's class, not GetParameterType. An item of no listed class yields
// three empty texts, and WriteAttributes still writes its Value, DefaultValue and SavedValue
// attributes, empty.
TValueTexts ValueTextsOf(const TBaseParamItem* aItem)
{
    if (auto* item = dynamic_cast<const TFloatParamItem*>(aItem))
        return { FloatText(item->GetValue()), FloatText(item->GetDefaultValue()), FloatText(item->GetSavedValue()) };
    if (auto* item = dynamic_cast<const TIntegerParamItem*>(aItem))
        return NumericTexts(item);
    if (auto* item = dynamic_cast<const TByteParamItem*>(aItem))
        return NumericTexts(item);
    if (auto* item = dynamic_cast<const TStringParamItem*>(aItem))
        return { item->GetValue(), item->GetDefaultValue(), item->GetSavedValue() };
    return {};
}

// The prefix selects which unit pair is written: an empty one gives "Unit" and "UnitCode",
// "Default" gives "DefaultUnit" and "DefaultUnitCode". ReadTypedValues spells these names out in
// full, so a change to the naming here has to be made there as well.
void WriteUnit(TXmlNode& aNode, const QString& aPrefix, const QString& aUnit, uint8_t aCode)
{
    aNode.SetAttribute(aPrefix + QStringLiteral("Unit"), aUnit);
    SetInt(aNode, aPrefix + QStringLiteral("UnitCode"), aCode);
}

// The attribute names are looked up again, letter for letter, by ReadTypedValues, ReadValues,
// ReadFlags, ReadTimeStamps and GetParamItemFromXMLNode. Rename or drop one only together with its
// reader, or documents written here no longer load as they were saved.
void WriteAttributes(const TBaseParamItem* aItem, TXmlNode& aNode)
{
    const TParamValueType type = aItem->GetParameterType();
    SetInt(aNode, QStringLiteral("ID"), aItem->GetParameterID());
    SetInt(aNode, QStringLiteral("Type"), static_cast<int>(type));
    // This is the attribute that decides the item's class on reading. ElementRealType falls back
    // on "SegmentType" and "Type" only where it is absent.
    SetInt(aNode, QStringLiteral("RType"), static_cast<int>(aItem->GetRealParamTypeValue()));
    SetInt(aNode, QStringLiteral("PID"), aItem->GetParameterNumberID());
    SetInt(aNode, QStringLiteral("SegmentType"), static_cast<int>(aItem->GetParameterSegmentedType()));
    SetInt(aNode, QStringLiteral("Group"), static_cast<int>(aItem->GetParamGroup()));
    aNode.SetAttribute(QStringLiteral("Caption"), aItem->GetCaption());
    SetBool(aNode, QStringLiteral("Used"), aItem->GetUsed());
    SetBool(aNode, QStringLiteral("Enabled"), aItem->GetEnabled());
    SetBool(aNode, QStringLiteral("Checked"), aItem->GetChecked());
    SetBool(aNode, QStringLiteral("UplDwnChecked"), aItem->GetUplDwnChecked());
    SetBool(aNode, QStringLiteral("Selected"), aItem->GetSelected());
    SetInt(aNode, QStringLiteral("SLCode"), aItem->GetSecurityLevel());
    SetInt(aNode, QStringLiteral("Attribute"), aItem->GetAttribute());
    // Written by value type, but read by the class that "RType" selects: ReadValues asks for
    // "Decimal" whenever it holds a TFloatParamItem. The value type and the real type therefore
    // have to agree for the element to read back.
    if (type == TParamValueType::pvt_Float) {
        SetInt(aNode, QStringLiteral("Decimal"), aItem->GetDecimalNum());
        SetInt(aNode, QStringLiteral("ValueLeadingZeroNum"), aItem->GetLeadingZeroNum());
        SetInt(aNode, QStringLiteral("ValueTrailingZeroNum"), aItem->GetTrailingZeroNum());
    } else if (type == TParamValueType::pvt_Integer) {
        SetInt(aNode, QStringLiteral("ValueLeadingZeroNum"), aItem->GetLeadingZeroNum());
    }
    const TValueTexts values = ValueTextsOf(aItem);
    aNode.SetAttribute(QStringLiteral("Value"), values.Value);
    // ReadTypedValues asks for this length in its string form only, and accepts 0 to 65535.
    if (type == TParamValueType::pvt_String)
        SetInt(aNode, QStringLiteral("MaxStrLength"), aItem->GetStrMaxLength());
    WriteUnit(aNode, QString(), aItem->GetValueUnit(), aItem->GetValueUnitCode());
    SetBool(aNode, QStringLiteral("UnitVisible"), aItem->GetValueUnitVisible());
    aNode.SetAttribute(QStringLiteral("DefaultValue"), values.Default);
    WriteUnit(aNode, QStringLiteral("Default"), aItem->GetDefaultValueUnit(), aItem->GetDefaultValueUnitCode());
    aNode.SetAttribute(QStringLiteral("SavedValue"), values.Saved);
    WriteUnit(aNode, QStringLiteral("Saved"), aItem->GetSavedValueUnit(), aItem->GetSavedValueUnitCode());
    SetBool(aNode, QStringLiteral("DisabledWrongValueAssignment"), aItem->GetDisabledWrongValueAssigment());
    SetBool(aNode, QStringLiteral("AutoValueConvertOnByUnitCode"), aItem->GetAutoValueConvertOnByUnitCode());
    SetBool(aNode, QStringLiteral("AutoValueConvertEnabledByUnitCode"), aItem->GetAutoValueConvertEnabledByUnitCode());
    SetBool(aNode, QStringLiteral("AutoValueUnitByValueUnitCodeOn"), aItem->GetAutoValueUnitByValueUnitCodeOn());
    SetBool(aNode, QStringLiteral("ValueInDateTimeModeOn"), aItem->GetValueInDateTimeModeOn());
    SetBool(aNode, QStringLiteral("ValueInsecure"), aItem->GetValueInsecure());
    aNode.SetAttribute(QStringLiteral("LastChangedTime"), ParamTimeStampText(aItem->GetLastChangedTimeStamp()));
    aNode.SetAttribute(
        QStringLiteral("LastValueChangedTime"), ParamTimeStampText(aItem->GetLastValueChangedTimeStamp()));
    SetInt(aNode, QStringLiteral("VisualGroupTag"), aItem->GetVisualGroupTag());
    SetBool(aNode, QStringLiteral("DisabledAutoValueConvertAtUpdateInProgress"),
        aItem->GetDisabledAutoValueConvertAtUpdateInProgress());
    SetInt(aNode, QStringLiteral("SelectedValueNameListIndex"), aItem->GetSelectedValueNameListIndex());
    SetInt(aNode, QStringLiteral("SelectedValueNameListGroupIndex"), aItem->GetSelectedValueNameListGroupIndex());
    // Written only when set. The reader takes a missing attribute as false, so leaving it out
    // loses nothing.
    if (aItem->GetLastChangedExcludedOn())
        SetBool(aNode, QStringLiteral("ExceptTimeStampON"), true);
}

// The && chain stops at the first part that fails, and the parts after it are neither created nor
// written. The element is then incomplete, and AddParamItemToXMLNode removes it as a whole.
bool WriteChildren(const TBaseParamItem* aItem, TXmlNode& aNode)
{
    // Each child element is created before its own writer runs, so a writer that fails leaves its
    // started element behind in the node.
    return aItem->GetValueLimits()->AddMaxMinEqLimitItemsToXMLNode(aNode.AddChild(kValueLimits))
        && aItem->GetVersionLimits()->AddMaxMinEqLimitItemsToXMLNode(aNode.AddChild(kVersionLimits))
        && aItem->GetDependenceSettings()->AddDependenceSettingsToXMLNode(aNode.AddChild(kDependences))
        && aItem->GetValueNameListsTable()->AddValueNameListsToXMLNode(aNode.AddChild(kValueNames));
}

// Reading ------------------------------------------------------------------------------------------------------

// The device parameter type of an item element: "RType" when present, else from the segment and "Type".
TRParamType ElementRealType(const TXmlNode& aNode, TParamSegmentedType aSegment)
{
    // An explicit real type wins over everything else in the element, including a segment type
    // that would suggest another one.
    if (aNode.HasAttribute(QStringLiteral("RType")))
        return ReadEnumAttribute(aNode, QStringLiteral("RType"), TRParamType::ptype_Segmented_D_C_BA);
    // The range test relies on the enumerators from pst_SegmentedA to pst_SegmentedD standing in
    // this order without strangers between them. A segment in that range gives ptype_Segmented
    // whatever "Type" says.
    if (aSegment >= TParamSegmentedType::pst_SegmentedA && aSegment <= TParamSegmentedType::pst_SegmentedD)
        return TRParamType::ptype_Segmented;
    // Numbers are matched here because the attribute holds the value type, while the result is a
    // device type. For example, 2 becomes ptype_Byte; 0 and every number not listed become
    // ptype_Float.
    switch (ReqInt(aNode, QStringLiteral("Type"))) {
    case 1:
        return TRParamType::ptype_Integer;
    case 2:
        return TRParamType::ptype_Byte;
    case 3:
        return TRParamType::ptype_String;
    default:
        return TRParamType::ptype_Float;
    }
}

// Real types without a case of their own, the segmented ones among them, are held in a byte item.
// A new real type that needs another class must get its own case, or it silently becomes a byte.
TBaseParamItemClass ClassOfRealType(TRParamType aType)
{
    switch (aType) {
    case TRParamType::ptype_Float:
        return ParamItemClassOf<TFloatParamItem>;
    case TRParamType::ptype_Integer:
        return ParamItemClassOf<TIntegerParamItem>;
    case TRParamType::ptype_String:
        return ParamItemClassOf<TStringParamItem>;
    default:
        return ParamItemClassOf<TByteParamItem>;
    }
}

// The range is checked before the cast, since narrowing would wrap: 256 would turn into 0 and -1
// into 255. The exception makes GetParamItemFromXMLNode give up the whole item.
uint8_t ReqByte(const TXmlNode& aNode, const QString& aName)
{
    const int32_t value = ReqInt(aNode, aName);
    if (value < 0 || value > 255)
        throw EConvertError(QStringLiteral("Attribute \"%1\" is not a byte").arg(aName));
    return static_cast<uint8_t>(value);
}

// Read as 64 bits and checked before narrowing, so that 70000 is refused instead of wrapping to
// 4464. The string length and the security level come through here.
uint16_t ReqWord(const TXmlNode& aNode, const QString& aName)
{
    const int64_t value = ReqInt64(aNode, aName);
    if (value < 0 || value > 0xFFFF)
        throw EConvertError(QStringLiteral("Attribute \"%1\" is not a 16-bit word").arg(aName));
    return static_cast<uint16_t>(value);
}

// Value, then unit, unit code and visibility, default value with its unit, saved value with its unit.
template <class TItem, class Read> void ReadTypedValues(TItem* aItem, const TXmlNode& aNode, Read&& aRead)
{
    // aRead is the parser that fits the item's value type (ReqFloat, ReqInt, ReqByte or ReqStr).
    // The same one serves the value, the default and the saved value, so all three obey the same
    // range and format.
    aItem->SetValue(aRead(QStringLiteral("Value")));
    // Decided at compile time: only the string form contains this call, which matches
    // WriteAttributes writing the length for strings alone.
    if constexpr (std::is_same_v<TItem, TStringParamItem>)
        aItem->SetStrMaxLength(ReqWord(aNode, QStringLiteral("MaxStrLength")));
    aItem->SetValueUnit(ReqStr(aNode, QStringLiteral("Unit")));
    aItem->SetValueUnitCode(ReqByte(aNode, QStringLiteral("UnitCode")));
    aItem->SetValueUnitVisible(ReqBool(aNode, QStringLiteral("UnitVisible")));
    aItem->SetDefaultValue(aRead(QStringLiteral("DefaultValue")));
    aItem->SetDefaultValueUnit(ReqStr(aNode, QStringLiteral("DefaultUnit")));
    aItem->SetDefaultValueUnitCode(ReqByte(aNode, QStringLiteral("DefaultUnitCode")));
    aItem->SetSavedValue(aRead(QStringLiteral("SavedValue")));
    aItem->SetSavedValueUnit(ReqStr(aNode, QStringLiteral("SavedUnit")));
    aItem->SetSavedValueUnitCode(ReqByte(aNode, QStringLiteral("SavedUnitCode")));
}

// Counterpart of ValueTextsOf, with the same choice by class. The digit settings of float and
// integer items are put in before their values, and an item of no listed class is left untouched.
void ReadValues(TBaseParamItem* aItem, const TXmlNode& aNode)
{
    if (auto* item = dynamic_cast<TFloatParamItem*>(aItem)) {
        item->SetDecimalNum(ReqByte(aNode, QStringLiteral("Decimal")));
        // A float element without the zero counts gets 0 for both, whereas "Decimal" has no
        // fallback value.
        item->SetLeadingZeroNum(static_cast<uint8_t>(OptInt(aNode, QStringLiteral("ValueLeadingZeroNum"), 0)));
        item->SetTrailingZeroNum(static_cast<uint8_t>(OptInt(aNode, QStringLiteral("ValueTrailingZeroNum"), 0)));
        ReadTypedValues(item, aNode, [&](const QString& name) { return ReqFloat(aNode, name); });
    } else if (auto* item = dynamic_cast<TIntegerParamItem*>(aItem)) {
        // Unlike the float case, a missing count keeps what the new integer item already has.
        item->SetLeadingZeroNum(
            static_cast<uint8_t>(OptInt(aNode, QStringLiteral("ValueLeadingZeroNum"), item->GetLeadingZeroNum())));
        ReadTypedValues(item, aNode, [&](const QString& name) { return ReqInt(aNode, name); });
    } else if (auto* item = dynamic_cast<TByteParamItem*>(aItem)) {
        ReadTypedValues(item, aNode, [&](const QString& name) { return ReqByte(aNode, name); });
    } else if (auto* item = dynamic_cast<TStringParamItem*>(aItem)) {
        ReadTypedValues(item, aNode, [&](const QString& name) { return ReqStr(aNode, name); });
    }
}

// Runs after ReadValues, so the conversion flags of the document are set only once the values and
// their unit codes are in place. "ValueInDateTimeModeOn" is the one flag here with a fallback,
// false; the others are asked for as required attributes.
void ReadFlags(TBaseParamItem* aItem, const TXmlNode& aNode)
{
    aItem->SetDisabledWrongValueAssigment(ReqBool(aNode, QStringLiteral("DisabledWrongValueAssignment")));
    aItem->SetAutoValueConvertOnByUnitCode(ReqBool(aNode, QStringLiteral("AutoValueConvertOnByUnitCode")));
    aItem->SetAutoValueConvertEnabledByUnitCode(ReqBool(aNode, QStringLiteral("AutoValueConvertEnabledByUnitCode")));
    aItem->SetAutoValueUnitByValueUnitCodeOn(ReqBool(aNode, QStringLiteral("AutoValueUnitByValueUnitCodeOn")));
    aItem->SetValueInDateTimeModeOn(OptBool(aNode, QStringLiteral("ValueInDateTimeModeOn"), false));
    aItem->SetValueInsecure(ReqBool(aNode, QStringLiteral("ValueInsecure")));
    aItem->SetVisualGroupTag(ReqInt(aNode, QStringLiteral("VisualGroupTag")));
    aItem->SetDisabledAutoValueConvertAtUpdateInProgress(
        ReqBool(aNode, QStringLiteral("DisabledAutoValueConvertAtUpdateInProgress")));
    aItem->SetSelectedValueNameListIndex(ReqInt(aNode, QStringLiteral("SelectedValueNameListIndex")));
    aItem->SetSelectedValueNameListGroupIndex(ReqInt(aNode, QStringLiteral("SelectedValueNameListGroupIndex")));
}

// The children present are read into the item's own objects; one that cannot be read fails the item.
void ReadChildren(TBaseParamItem* aItem, const TXmlNode& aNode)
{
    // Throwing instead of returning a result lets a failed child leave through the same catch as a
    // bad attribute, so ReadChildren needs no return value.
    auto fail = [](const QString& name) { throw EConvertError(QStringLiteral("<%1> cannot be read").arg(name)); };
    // Children are found by name, so their order in the document does not matter: the names are
    // read first here although WriteChildren puts them last. A child that is absent leaves the
    // item's own object as it was built.
    if (const TXmlNode node = aNode.Child(kValueNames); !node.IsNull())
        if (!aItem->GetValueNameListsTable()->GetValueNameListsFromXMLNode(node))
            fail(kValueNames);
    if (const TXmlNode node = aNode.Child(kValueLimits); !node.IsNull())
        if (!aItem->GetValueLimits()->GetMaxMinEqLimitItemsFromXMLNode(node))
            fail(kValueLimits);
    if (const TXmlNode node = aNode.Child(kVersionLimits); !node.IsNull())
        if (!aItem->GetVersionLimits()->GetMaxMinEqLimitItemsFromXMLNode(node))
            fail(kVersionLimits);
    if (const TXmlNode node = aNode.Child(kDependences); !node.IsNull())
        if (!aItem->GetDependenceSettings()->GetDependenceSettingsFromXMLNode(node))
            fail(kDependences);
}

// The two time stamps of an element; a stamp that is missing or does not parse stays as it is.
void ReadTimeStamps(const TXmlNode& aNode, TDateTime& aChanged, TDateTime& aValueChanged)
{
    // Parsing goes into a local, and a target is assigned only after success. The caller fills
    // both targets with the new item's own times beforehand, and those remain as the fallback.
    TDateTime stamp = 0;
    if (ParseParamTimeStamp(aNode.Attribute(QStringLiteral("LastChangedTime")), stamp))
        aChanged = stamp;
    if (ParseParamTimeStamp(aNode.Attribute(QStringLiteral("LastValueChangedTime")), stamp))
        aValueChanged = stamp;
}

// Owns the item that is being read and frees it on every way out of GetParamItemFromXMLNode:
// success, a refused Add or an exception halfway through the attributes.
struct TFreeParamItem {
    explicit TFreeParamItem(TBaseParamItem* aItem)
        : Item(aItem)
    {
    }
    ~TFreeParamItem() { FreeObject(Item); }
    // Copying is barred because two guards holding the same pointer would free the item twice.
    TFreeParamItem(const TFreeParamItem&) = delete;
    TFreeParamItem& operator=(const TFreeParamItem&) = delete;
    TBaseParamItem* Item;
};

} // namespace

// All or nothing: on success the parent has one more complete "Item", on failure it has none. A
// null item or null parent is refused before anything is added.
bool TParameterItemsPHV3::AddParamItemToXMLNode(const TBaseParamItem* aItem, TXmlNode aParent) const
{
    if (!aItem || aParent.IsNull())
        return false;
    TXmlNode node = aParent.AddChild(kItem);
    WriteAttributes(aItem, node);
    if (WriteChildren(aItem, node))
        return true;
    // The attributes and perhaps some children are already in the node at this point, so it has to
    // go, or the document would keep half an item.
    aParent.RemoveChild(node);
    return false;
}

// The element is read into a separate item first, and Add is reached only when all of it has been
// read. A bad attribute or child therefore costs only that separate item, and no half-filled entry
// appears among the items.
bool TParameterItemsPHV3::GetParamItemFromXMLNode(const TXmlNode& aNode)
{
    if (aNode.IsNull() || aNode.Name() != kItem)
        return false;
    try {
        const int32_t id = ReqInt(aNode, QStringLiteral("ID"));
        const int32_t number = ReqInt(aNode, QStringLiteral("PID"));
        // The result is dropped on purpose: the class comes from realType, so this call only
        // checks that the attribute holds a usable value.
        ReadEnumAttribute(aNode, QStringLiteral("Type"), TParamValueType::pvt_String);
        const auto segment
            = ReadEnumAttribute(aNode, QStringLiteral("SegmentType"), TParamSegmentedType::pst_SegmentedD);
        // The segment has to be known before this call, because it takes part in the choice when
        // "RType" is missing.
        const TRParamType realType = ElementRealType(aNode, segment);
        TFreeParamItem read(NewParamItem(ClassOfRealType(realType), nullptr, id));
        TBaseParamItem* item = read.Item;
        item->SetRealParamTypeValue(realType);
        // Starting values for ReadTimeStamps, which changes them only where the document has a
        // time that parses.
        TDateTime changed = item->GetLastChangedTimeStamp();
        TDateTime valueChanged = item->GetLastValueChangedTimeStamp();
        {
            // The inner block limits the bracket to the reading. It closes before Add and Assign
            // below, so the copy is taken from an item whose update has ended.
            TUpdateBracket update(item);
            item->SetParameterNumberID(number);
            item->SetParameterSegmentedType(segment);
            item->SetParamGroup(ReadEnumAttribute(aNode, QStringLiteral("Group"), TParamItemGroupType::pt_Hidden));
            item->SetCaption(ReqStr(aNode, QStringLiteral("Caption")));
            item->SetUsed(ReqBool(aNode, QStringLiteral("Used")));
            item->SetEnabled(ReqBool(aNode, QStringLiteral("Enabled")));
            item->SetChecked(ReqBool(aNode, QStringLiteral("Checked")));
            item->SetUplDwnChecked(ReqBool(aNode, QStringLiteral("UplDwnChecked")));
            item->SetSelected(ReqBool(aNode, QStringLiteral("Selected")));
            item->SetSecurityLevel(ReqWord(aNode, QStringLiteral("SLCode")));
            // A missing "Attribute" is accepted and read as -1, unlike the attributes around it.
            item->SetAttribute(OptInt(aNode, QStringLiteral("Attribute"), -1));
            // The values go in before the limits: a value outside the element's limits is kept as it is,
            // and the item turns not valid once the limits are read.
            ReadValues(item, aNode);
            ReadFlags(item, aNode);
            ReadTimeStamps(aNode, changed, valueChanged);
            ReadChildren(item, aNode);
            item->SetLastChangedExcludedOn(OptBool(aNode, QStringLiteral("ExceptTimeStampON"), false));
            // Comes last so that the state is judged with the value, flags and limits all in
            // place. Moved above ReadChildren, it would judge the value against limits not yet
            // read.
            item->RecheckValueState();
        }
        // The item in the list is a second object, made from the same four keys. The one read
        // above stays with its guard and is freed when the function ends.
        TBaseParamItem* added = Add(id, realType, number, segment);
        if (!added)
            return false;
        added->Assign(item);
        // Reading an item is no change of it: it keeps the times of the document.
        added->SetLastChangedTimeStamp(changed);
        // Both times are set after Assign, so that whatever the copying does to them is
        // overwritten by the times read.
        added->SetLastValueChangedTimeStamp(valueChanged);
        return true;
    } catch (const Exception&) {
        // The message is dropped and the caller learns only that the element was not taken. The
        // guard has already freed the item read by the time control arrives here.
        return false;
    }
}

// The element is flat, without children, so nothing after the opening check can fail and no
// clean-up is needed. "Type" holds the device parameter type here, while in the item elements that
// type is under "RType" and "Type" is the value type.
bool TParameterItemsPHV3::AddRealParamItemToXMLNode(const TRealParamItem* aItem, TXmlNode aParent) const
{
    if (!aItem || aParent.IsNull())
        return false;
    TXmlNode node = aParent.AddChild(kItem);
    SetInt(node, QStringLiteral("PID"), aItem->GetParameterNumberID());
    SetInt(node, QStringLiteral("Type"), static_cast<int>(aItem->GetParameterType()));
    node.SetAttribute(QStringLiteral("CaptionName"), aItem->GetCaptionName());
    node.SetAttribute(QStringLiteral("Description"), aItem->GetDescription());
    SetInt(node, QStringLiteral("Group"), static_cast<int>(aItem->GetParamGroup()));
    node.SetAttribute(QStringLiteral("StatusStr"), aItem->GetStatusStr());
    SetInt(node, QStringLiteral("StatusIndex"), aItem->GetStatusIndex());
    return true;
}

// All attributes are read into locals before the list is touched, so an element that fails to read
// neither adds a parameter nor changes an existing one.
bool TParameterItemsPHV3::GetRealParamItemFromXMLNode(const TXmlNode& aNode)
{
    if (aNode.IsNull() || aNode.Name() != kItem)
        return false;
    try {
        const int32_t number = ReqInt(aNode, QStringLiteral("PID"));
        const auto type = ReadEnumAttribute(aNode, QStringLiteral("Type"), TRParamType::ptype_Segmented_D_C_BA);
        const QString caption = ReqStr(aNode, QStringLiteral("CaptionName"));
        const QString description = ReqStr(aNode, QStringLiteral("Description"));
        // The group belongs to the items; it is read to check the element, not applied.
        ReadEnumAttribute(aNode, QStringLiteral("Group"), TParamItemGroupType::pt_Hidden);
        const QString status = ReqStr(aNode, QStringLiteral("StatusStr"));
        const int32_t statusIndex = ReqInt(aNode, QStringLiteral("StatusIndex"));
        // A parameter already known by this number is updated in place and keeps its type; the
        // type read is used only when a new one has to be added.
        TRealParamItem* parameter = FRealParamItems->GetItemByParamNumberID(number);
        if (!parameter)
            parameter = FRealParamItems->Add(number, type);
        if (!parameter)
            return false;
        // Holds the four setters together as one update of the parameter. It opens only after the
        // null check, as it needs a real object.
        TUpdateBracket update(parameter);
        parameter->SetCaptionName(caption);
        parameter->SetDescription(description);
        parameter->SetStatusStr(status);
        parameter->SetStatusIndex(statusIndex);
        return true;
    } catch (const Exception&) {
        return false;
    }
}
