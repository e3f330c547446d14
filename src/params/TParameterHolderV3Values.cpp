// The value exchange of a holder: the device parameters' current values (with their unit codes and, for
// digit-segmented parameters, the digits) as an XML element or text, and back, all or nothing.

#include "params/ParamXml.h"
#include "params/TParameterHolderV3.h"
#include "platform/UpdateBracket.h"
#include "platform/TXmlDocument.h"

#include <memory>

namespace {

// Writes one element per device parameter and reads such elements back into the holder. The text
// forms wrap the element forms and only add or check the document element around them. Reading
// works on a copy of the table: ReadValueItem applies the elements there, the number of successes
// decides whether the result is taken, and only then are units and values carried over. The
// holder's parameter objects stay in place, since they are set one by one and not replaced.
const QString kItem = QStringLiteral("Item");
const QString kRecordNumber = QStringLiteral("Record_Number");
// Writer and reader fall back to the same two names, so a text saved with empty names can be
// loaded with empty names.
const QString kDefaultElement = QStringLiteral("ParamHSettingsInXMLStr");
const QString kDefaultDocument = QStringLiteral("PHSMainRoot");

void WriteValueItem(const TRealParamItem* aParameter, TXmlNode aParent)
{
    TXmlNode item = aParent.AddChild(kItem);
    ParamXml::SetInt(item, QStringLiteral("PID"), aParameter->GetParameterNumberID());
    item.SetAttribute(QStringLiteral("CaptionName"), aParameter->GetCaptionName());
    // This is the enumeration's own number, which ReadValueItem compares with the parameter's
    // type. Renumbering the enumeration would make it refuse texts written before.
    ParamXml::SetInt(item, QStringLiteral("Type"), static_cast<int>(aParameter->GetParameterType()));
    item.SetAttribute(QStringLiteral("Value"),
        aParameter->GetParameterType() == TRParamType::ptype_String ? aParameter->GetValueInStr()
                                                                    : ParamXml::FloatText(aParameter->GetValue()));
    ParamXml::SetInt(item, QStringLiteral("UnitCode"), aParameter->GetValueUnitCode());
    if (!aParameter->IsSegmentedType())
        return;
    static const char* const names[] = { "DigA", "DigB", "DigC", "DigD" };
    TXmlNode digits = item.AddChild(QStringLiteral("SubItems"));
    for (int slot = 0; slot < 4; ++slot) {
        const TBaseParamItem* digit = aParameter->GetParamSubItem(slot);
        // An empty slot is left out without shifting the names: slot 2 is written as DigC even
        // when slot 1 holds no digit.
        if (!digit)
            continue;
        double value = 0;
        digit->GetValueAsDouble(value);
        TXmlNode node = digits.AddChild(QString::fromLatin1(names[slot]));
        ParamXml::SetInt(node, QStringLiteral("ID"), digit->GetParameterID());
        ParamXml::SetInt(node, QStringLiteral("Value"), static_cast<int64_t>(value));
        ParamXml::SetInt(node, QStringLiteral("UnitCode"), digit->GetValueUnitCode());
    }
}

// Reads one value element into aItems: the device parameter of "PID" with the same "Type" takes "Value"
// and "UnitCode" in one update (the digits follow from the value). False when it cannot be applied.
bool ReadValueItem(const TXmlNode& aNode, TParameterItemsPHV3* aItems)
{
    if (aNode.Name() != kItem)
        return false;
    try {
        TRealParamItem* parameter
            = aItems->GetRealParameterItems()->GetItemByParamNumberID(ParamXml::ReqInt(aNode, QStringLiteral("PID")));
        if (!parameter
            || ParamXml::ReqInt(aNode, QStringLiteral("Type")) != static_cast<int>(parameter->GetParameterType()))
            return false;
        const int32_t unitCode = ParamXml::ReqInt(aNode, QStringLiteral("UnitCode"));
        // The code is narrowed to uint8_t further down, where 256 would turn into 0, so the range
        // is checked first.
        if (unitCode < 0 || unitCode > 255)
            return false;
        const bool text = parameter->GetParameterType() == TRParamType::ptype_String;
        const QString value = ParamXml::ReqStr(aNode, QStringLiteral("Value"));
        // A string parameter skips the numeric read, because a text such as "abc" would otherwise
        // refuse the element.
        const double number = text ? 0 : ParamXml::ReqFloat(aNode, QStringLiteral("Value"));
        // Opened only after the attributes have been read, so an element with a bad attribute
        // leaves the parameter as it was.
        TUpdateBracket update(parameter);
        if (text)
            parameter->SetValueInStr(value);
        else
            parameter->SetValue(number);
        parameter->SetValueUnitCode(static_cast<uint8_t>(unitCode));
        return true;
    } catch (const Exception&) {
        return false;
    }
}

} // namespace

// Returns false, with nothing added, for a null node or an empty name. An empty table still gets
// its element, with a count of 0.
bool TParameterHolderV3::GetParameterValuesInXmlNode(TXmlNode aXmlRootItem, const QString& aRNodeName) const
{
    if (aXmlRootItem.IsNull() || aRNodeName.isEmpty())
        return false;
    TXmlNode element = aXmlRootItem.AddChild(aRNodeName);
    const TRealParamItems* parameters = FParameters->GetRealParameterItems();
    ParamXml::SetInt(element, kRecordNumber, parameters->Count());
    for (int i = 0; i < parameters->Count(); ++i)
        WriteValueItem(parameters->GetItem(i), element);
    return true;
}

// aRootName names the element that holds the values and aNodeName the document element around it.
// LoadParameterValuesFromXmlStr pairs the two in the same way, so both calls need the same
// arguments.
QString TParameterHolderV3::GetParameterValuesInXmlStr(const QString& aRootName, const QString& aNodeName) const
{
    TXmlDocument document;
    TXmlNode root = document.CreateDocumentElement(aNodeName.isEmpty() ? kDefaultDocument : aNodeName);
    if (!GetParameterValuesInXmlNode(root, aRootName.isEmpty() ? kDefaultElement : aRootName))
        return QString();
    return document.SaveToString();
}

bool TParameterHolderV3::LoadParameterValuesFromXmlNode(
    const TXmlNode& aXmlRootItem, const QString& aRNodeName, bool aSkipErrorAndStepNext)
{
    if (aXmlRootItem.IsNull() || aRNodeName.isEmpty())
        return false;
    const TXmlNode element = aXmlRootItem.Child(aRNodeName);
    if (element.IsNull())
        return false;
    // The values go into a copy of the table first; the table itself changes only when the copy took them.
    auto copy = std::make_unique<TParameterItemsPHV3>(nullptr);
    copy->Assign(FParameters);
    // ReadValueItem sets the value before its unit code. With conversion by unit code left on in
    // the copy, that second step could change the number just read.
    copy->SetAllAutoValueConvertEnabledByUnitCode(false, false);
    int read = 0;
    for (const TXmlNode& node : element.Children()) {
        if (ReadValueItem(node, copy.get()))
            ++read;
        else if (!aSkipErrorAndStepNext)
            break;
    }
    // A missing count reads as -1, which no number of elements can equal. With 5 announced and
    // only the fourth bad, the strict mode stops at 3 and refuses, while the skipping mode goes on
    // and accepts 4. An element without items that announces 0 passes only in the strict mode.
    const bool taken = aSkipErrorAndStepNext ? read > 0 : read == element.AttributeInt(kRecordNumber, -1);
    if (!taken)
        return false;
    TRealParamItems* parameters = FParameters->GetRealParameterItems();
    // Runs over the whole table, not just the parameters the document named; the others get back
    // what the copy took from them.
    for (int i = 0; i < parameters->Count(); ++i) {
        TRealParamItem* parameter = parameters->GetItem(i);
        const TRealParamItem* from
            = copy->GetRealParameterItems()->GetItemByParamNumberID(parameter->GetParameterNumberID());
        if (!from)
            continue;
        TUpdateBracket update(parameter);
        // The units go first and the value last, so the copy's value is what remains even if a
        // unit change converts the old one.
        parameter->SetValueUnit(from->GetValueUnit());
        parameter->SetValueUnitCode(from->GetValueUnitCode());
        if (parameter->GetParameterType() == TRParamType::ptype_String)
            parameter->SetValueInStr(from->GetValueInStr());
        else
            parameter->SetValue(from->GetValue());
    }
    FParameters->GiveComponentsToItems();
    return true;
}

bool TParameterHolderV3::LoadParameterValuesFromXmlStr(
    const QString& aXmlStr, bool aSkipErrorAndStepNext, const QString& aRootName, const QString& aNodeName)
{
    if (aXmlStr.isEmpty())
        return false;
    const QString element = aRootName.isEmpty() ? kDefaultElement : aRootName;
    const QString documentName = aNodeName.isEmpty() ? kDefaultDocument : aNodeName;
    TXmlDocument document;
    if (!document.LoadFromString(aXmlStr))
        return false;
    const TXmlNode root = document.DocumentElement();
    if (root.IsNull() || root.Name() != documentName)
        return false;
    return LoadParameterValuesFromXmlNode(root, element, aSkipErrorAndStepNext);
}
