// The XML form of a value-limit collection.

#include "params/LimitItemsCommon.h"
#include "params/LimitValueCasts.h"
#include "params/ParamXml.h"
#include "params/TBaseMaxMinEqLimitItems.h"
#include "params/TNumTypeMaxMinLimitItem.h"
#include "params/TStringParamEqualLimitItem.h"

#include <memory>

namespace {

// A bound as the file keeps it: Float limits in invariant form, Integer and Byte limits as integers.
void SetBound(TXmlNode& Node, const QString& Name, double Value, TMaxMinEqLimitValueType Type)
{
    // Integer and Byte bounds are converted to their own type before writing, so the file holds a
    // whole number that ReadBound can read with ReqInt.
    if (Type == TMaxMinEqLimitValueType::mmLvT_Integer)
        ParamXml::SetInt(Node, Name, LimitToInteger(Value));
    else if (Type == TMaxMinEqLimitValueType::mmLvT_Byte)
        ParamXml::SetInt(Node, Name, LimitToByte(Value));
    else
        ParamXml::SetFloat(Node, Name, Value);
}

// A bound read back: Integer and Byte limits take an integer (Byte limits its low byte).
double ReadBound(const TXmlNode& Node, const QString& Name, TMaxMinEqLimitValueType Type)
{
    if (Type == TMaxMinEqLimitValueType::mmLvT_Integer)
        return ParamXml::ReqInt(Node, Name);
    // The cast keeps the low byte without an error: 300 in the file is read as 44, since 300 - 256
    // = 44.
    if (Type == TMaxMinEqLimitValueType::mmLvT_Byte)
        return static_cast<uint8_t>(ParamXml::ReqInt(Node, Name));
    return ParamXml::ReqFloat(Node, Name);
}

} // namespace

// WriteItems gets the collection's type, count and modified flag and calls back once for a limit's
// element. The virtual AddLimitItemToXMLNode fills it, so a derived collection can change the form
// of a limit without touching the frame around it.
bool TBaseMaxMinEqLimitItems::AddMaxMinEqLimitItemsToXMLNode(TXmlNode aRoot) const
{
    return LimitItemsXml::WriteItems(aRoot, static_cast<int>(FMaxMinEqType), Count(), GetModified(),
        [this](int Index, TXmlNode Node) { return AddLimitItemToXMLNode(Index, Node); });
}

bool TBaseMaxMinEqLimitItems::AddLimitItemToXMLNode(int Index, TXmlNode aNode) const
{
    TBaseMaxMinEqLimitItem* item = GetItem(Index);
    if (!item || aNode.IsNull())
        return false;
    // The type is the limit's own, not the collection's, because AddFromOtherItem may have put in
    // a limit of another type.
    const TMaxMinEqLimitValueType type = item->GetValueType();
    // ID and NoIndex carry the same number; reading takes it from NoIndex.
    ParamXml::SetInt(aNode, QStringLiteral("ID"), item->GetNoIndex());
    ParamXml::SetInt(aNode, QStringLiteral("NoIndex"), item->GetNoIndex());
    ParamXml::SetInt(aNode, QStringLiteral("ValueType"), static_cast<int>(type));
    aNode.SetAttribute(QStringLiteral("LimitCaption"), item->GetLimitCaption());
    ParamXml::SetBool(aNode, QStringLiteral("EqModeOn"), item->GetEqModeOn());
    ParamXml::SetBool(aNode, QStringLiteral("LimitCheckOnEnabled"), item->GetLimitCheckOnEnabled());
    ParamXml::SetBool(aNode, QStringLiteral("LimitCheckOn"), item->GetLimitCheckOn());
    ParamXml::SetBool(aNode, QStringLiteral("AutoConvertAtUnitCodeOn"), item->GetAutoConvertAtUnitCodeOn());
    ParamXml::SetBool(aNode, QStringLiteral("DependenceModeOn"), item->GetDependenceModeEnabled());
    ParamXml::SetFloat(aNode, QStringLiteral("DependenceValueInFloat"), item->GetDependenceValueInFloat());
    aNode.SetAttribute(QStringLiteral("DependenceValueInStr"), item->GetDependenceValueInStr());
    // The class of the limit decides which bounds are written. The attributes above are common to
    // both branches, and ReadCommonAttributes takes them back.
    if (auto* numeric = dynamic_cast<TNumTypeMaxMinLimitItem*>(item)) {
        ParamXml::SetBool(aNode, QStringLiteral("CheckUnitCodeOn"), numeric->GetCheckUnitCodeOn());
        ParamXml::SetBool(aNode, QStringLiteral("MaxValueCheckOn"), numeric->GetMaxValueCheckOn());
        ParamXml::SetInt(aNode, QStringLiteral("MaxValueUnitCode"), numeric->GetMaxValueUnitCode());
        ParamXml::SetBool(aNode, QStringLiteral("MinValueCheckOn"), numeric->GetMinValueCheckOn());
        ParamXml::SetInt(aNode, QStringLiteral("MinValueUnitCode"), numeric->GetMinValueUnitCode());
        if (numeric->GetEqModeOn()) {
            // An equality limit keeps its value in the maximum, so that one is written as
            // EqualValue, and ReadNumericBounds puts it back there. The minimum's number is not
            // written in this mode.
            SetBound(aNode, QStringLiteral("EqualValue"), numeric->GetMaxValueInFloat(), type);
            ParamXml::SetInt(aNode, QStringLiteral("EqualValueUnitCode"), numeric->GetEqualValueUnitCode());
        } else {
            SetBound(aNode, QStringLiteral("MaxValue"), numeric->GetMaxValueInFloat(), type);
            SetBound(aNode, QStringLiteral("MinValue"), numeric->GetMinValueInFloat(), type);
        }
        return true;
    }
    if (auto* text = dynamic_cast<TStringParamMaxMinLimitItem*>(item)) {
        ParamXml::SetBool(aNode, QStringLiteral("MaxValueCheckOn"), text->GetMaxValueCheckOn());
        ParamXml::SetBool(aNode, QStringLiteral("MinValueCheckOn"), text->GetMinValueCheckOn());
        // For strings the class tells an equality limit from a range, not the mode flag, because
        // only the Equal class has an equal value to give.
        if (auto* equal = dynamic_cast<TStringParamEqualLimitItem*>(text)) {
            aNode.SetAttribute(QStringLiteral("EqualValue"), equal->GetEqualValue());
        } else {
            // Each bound is a single character, made into a one-character string for the
            // attribute.
            aNode.SetAttribute(QStringLiteral("MaxValue"), QString(text->GetMaxValue()));
            aNode.SetAttribute(QStringLiteral("MinValue"), QString(text->GetMinValue()));
        }
        return true;
    }
    // A limit that is neither numeric nor string has no written form. The common attributes are
    // already in the element by then, so on false the caller must not use that element.
    return false;
}

bool TBaseMaxMinEqLimitItems::GetMaxMinEqLimitItemsFromXMLNode(const TXmlNode& aRoot)
{
    // Limits are read into a separate collection first. A limit joins its list before its
    // attributes are read, so an error halfway would otherwise leave a half-filled limit in this
    // one. The unique_ptr frees the helper on every way out.
    std::unique_ptr<TBaseMaxMinEqLimitItems> temporary(NewSameCollection());
    return LimitItemsXml::ReadItemsInto(*this, *temporary, aRoot, static_cast<int>(FMaxMinEqType),
        [](TBaseMaxMinEqLimitItems& List, const TXmlNode& Node) {
            TBaseMaxMinEqLimitItem* item = nullptr;
            return List.GetLimitItemFromXMLNode(Node, item);
        });
}

// An item handed in is filled as it is and keeps its own mode. Without one, EqModeOn is read
// before anything is created, so a missing attribute raises while the list is still unchanged.
bool TBaseMaxMinEqLimitItems::GetLimitItemFromXMLNode(const TXmlNode& aNode, TBaseMaxMinEqLimitItem*& aItem)
{
    if (aNode.Name() != LimitItemsXml::ItemTag())
        return false;
    if (!aItem)
        aItem = ParamXml::ReqBool(aNode, QStringLiteral("EqModeOn")) ? AddEqual() : Add();
    // The bounds go in before ReadCommonAttributes sets LimitCheckOn, so a limit switched on by
    // the file already has the bounds that belong to it.
    if (auto* numeric = dynamic_cast<TNumTypeMaxMinLimitItem*>(aItem))
        ReadNumericBounds(aNode, numeric);
    else if (dynamic_cast<TStringParamMaxMinLimitItem*>(aItem))
        ReadStringBounds(aNode, aItem);
    else
        return false;
    ReadCommonAttributes(aNode, aItem);
    return true;
}

// The caller must have checked that aItem is a numeric limit, as the cast is not checked here.
// Unit codes are cut to one byte.
void TBaseMaxMinEqLimitItems::ReadNumericBounds(const TXmlNode& aNode, TBaseMaxMinEqLimitItem* aItem) const
{
    auto* item = static_cast<TNumTypeMaxMinLimitItem*>(aItem);
    const TMaxMinEqLimitValueType type = item->GetValueType();
    item->SetCheckUnitCodeOn(ParamXml::ReqBool(aNode, QStringLiteral("CheckUnitCodeOn")));
    item->SetMaxValueCheckOn(ParamXml::ReqBool(aNode, QStringLiteral("MaxValueCheckOn")));
    item->SetMaxValueUnitCode(static_cast<uint8_t>(ParamXml::ReqInt(aNode, QStringLiteral("MaxValueUnitCode"))));
    item->SetMinValueCheckOn(ParamXml::ReqBool(aNode, QStringLiteral("MinValueCheckOn")));
    item->SetMinValueUnitCode(static_cast<uint8_t>(ParamXml::ReqInt(aNode, QStringLiteral("MinValueUnitCode"))));
    // The item's mode, not the EqModeOn attribute, selects the names to read. An equality limit
    // needs EqualValue and EqualValueUnitCode, a range needs MaxValue and MinValue; a missing one
    // raises.
    if (item->GetEqModeOn()) {
        item->SetMaxValueInFloat(ReadBound(aNode, QStringLiteral("EqualValue"), type));
        item->SetEqualValueUnitCode(
            static_cast<uint8_t>(ParamXml::ReqInt(aNode, QStringLiteral("EqualValueUnitCode"))));
    } else {
        item->SetMaxValueInFloat(ReadBound(aNode, QStringLiteral("MaxValue"), type));
        item->SetMinValueInFloat(ReadBound(aNode, QStringLiteral("MinValue"), type));
    }
}

void TBaseMaxMinEqLimitItems::ReadStringBounds(const TXmlNode& aNode, TBaseMaxMinEqLimitItem* aItem) const
{
    auto* item = static_cast<TStringParamMaxMinLimitItem*>(aItem);
    item->SetMaxValueCheckOn(ParamXml::ReqBool(aNode, QStringLiteral("MaxValueCheckOn")));
    item->SetMinValueCheckOn(ParamXml::ReqBool(aNode, QStringLiteral("MinValueCheckOn")));
    // Mirrors the writing side: the Equal class takes the whole text, which may be empty or longer
    // than one character.
    if (auto* equal = dynamic_cast<TStringParamEqualLimitItem*>(item)) {
        equal->SetEqualValue(ParamXml::ReqStr(aNode, QStringLiteral("EqualValue")));
        return;
    }
    const QString maxText = ParamXml::ReqStr(aNode, QStringLiteral("MaxValue"));
    const QString minText = ParamXml::ReqStr(aNode, QStringLiteral("MinValue"));
    // Without this test at(0) would reach into an empty string. Longer text is accepted, but only
    // its first character counts: "AZ" gives the bound A.
    if (maxText.isEmpty() || minText.isEmpty())
        throw EConvertError(QStringLiteral("A string limit needs one character for each bound"));
    // Set only after both texts have passed, so a bad minimum does not leave a new maximum next to
    // the old minimum.
    item->SetMaxValue(maxText.at(0));
    item->SetMinValue(minText.at(0));
}

void TBaseMaxMinEqLimitItems::ReadCommonAttributes(const TXmlNode& aNode, TBaseMaxMinEqLimitItem* aItem)
{
    aItem->SetNoIndex(ParamXml::ReqInt(aNode, QStringLiteral("NoIndex")));
    aItem->SetLimitCheckOnEnabled(ParamXml::ReqBool(aNode, QStringLiteral("LimitCheckOnEnabled")));
    aItem->SetLimitCheckOn(ParamXml::ReqBool(aNode, QStringLiteral("LimitCheckOn")));
    // This attribute is optional; without it the limit keeps the setting it already has.
    if (aNode.HasAttribute(QStringLiteral("AutoConvertAtUnitCodeOn")))
        aItem->SetAutoConvertAtUnitCodeOn(ParamXml::ReqBool(aNode, QStringLiteral("AutoConvertAtUnitCodeOn")));
    // The dependence values are required only when DependenceModeOn is present. An element without
    // it ends here, and the limit keeps its dependence fields and caption.
    if (!aNode.HasAttribute(QStringLiteral("DependenceModeOn")))
        return;
    aItem->SetDependenceModeEnabled(ParamXml::ReqBool(aNode, QStringLiteral("DependenceModeOn")));
    aItem->SetDependenceValueInFloat(ParamXml::ReqFloat(aNode, QStringLiteral("DependenceValueInFloat")));
    aItem->SetDependenceValueInStr(ParamXml::ReqStr(aNode, QStringLiteral("DependenceValueInStr")));
    aItem->SetLimitCaption(ParamXml::ReqStr(aNode, QStringLiteral("LimitCaption")));
}
