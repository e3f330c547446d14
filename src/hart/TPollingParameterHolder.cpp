/*
 * Owns one polling list and converts it to and from XML. Writing walks the list and stores one
 * element per item; reading collects the elements in a temporary list, compares its size with the
 * recorded count and only then copies it over the target. Both directions use the invariant number
 * format, so the regional decimal sign does not matter.
 */
#include "hart/TPollingParameterHolder.h"

#include "platform/SysUtils.h"

namespace {

const QString ItemElement = QStringLiteral("Item");

// One Item element into an item of List; false (nothing added) for an unreadable number or value, or a
// number the list already holds.
bool TakeItem(const TXmlNode& Element, TPollingParamItems& List)
{
    int32_t number = 0;
    double value = 0;
    // Number and value are required. The duplicate search comes last because it needs the number
    // already read.
    if (!TryStrToInt(Element.Attribute(QStringLiteral("PID")), number)
        || !TryStrToFloat(Element.Attribute(QStringLiteral("Value")), value, TFormatSettings::Invariant())
        || List.FoundItem(number))
        return false;
    int32_t unitCode = 0;
    int32_t group = -1;
    // Unit code and group are optional. The default is set again after a failed read, so it does
    // not depend on what the conversion left in the variable.
    if (!TryStrToInt(Element.Attribute(QStringLiteral("UnitCode")), unitCode))
        unitCode = 0;
    if (!TryStrToInt(Element.Attribute(QStringLiteral("Group")), group))
        group = -1;
    return List.AddNewItem(number, Element.Attribute(QStringLiteral("CaptionName")), group,
               Element.Attribute(QStringLiteral("Unit")), unitCode, value)
        != nullptr;
}

} // namespace

TPollingParameterHolder::TPollingParameterHolder(TComponent* AOwner)
    : TMyComponent(AOwner)
    , FParamterTable(std::make_unique<TPollingParamItems>(this))
{
}

TPollingParameterHolder::~TPollingParameterHolder()
{
    Destroying();
    // reset() empties the pointer before it deletes the list, so GetEnabled or SetEnabled called
    // meanwhile meets null, which both test for.
    FParamterTable.reset();
}

void TPollingParameterHolder::SetPollingParameterTable(TPollingParamItems* Items)
{
    // Null keeps the present list instead of clearing it.
    if (Items)
        FParamterTable->Assign(Items);
}

void TPollingParameterHolder::SetEnabled(bool Value)
{
    if (FParamterTable)
        FParamterTable->SetEnabled(Value);
}

void TPollingParameterHolder::Assign(TPersistent* Source)
{
    if (auto* source = dynamic_cast<TPollingParameterHolder*>(Source)) {
        SetPollingParameterTable(source->PollingParameterTable());
        return;
    }
    TMyComponent::Assign(Source);
}

bool TPollingParameterHolder::AddParametersToXMLNode(TXmlNode aXMLRoot, const QString& aItemsRootName) const
{
    if (aXMLRoot.IsNull() || aItemsRootName.isEmpty())
        return false;
    TXmlNode root = aXMLRoot.AddChild(aItemsRootName);
    // A placeholder, replaced by the real count once the items are written.
    root.SetAttributeInt(QStringLiteral("RecordCount"), 0);
    int written = 0;
    for (int i = 0; i < FParamterTable->Count(); ++i) {
        // The selected, checked, upload and valid flags are not written. After a load the items
        // have the default flags and count as valid, because AddNewItem marks them so.
        const TPollingParamItem& item = *FParamterTable->GetItem(i);
        TXmlNode element = root.AddChild(ItemElement);
        element.SetAttributeInt(QStringLiteral("PID"), item.GetNumberID());
        element.SetAttribute(QStringLiteral("CaptionName"), item.GetCaptionName());
        element.SetAttribute(QStringLiteral("Value"), FloatToStr(item.GetValue(), TFormatSettings::Invariant()));
        element.SetAttribute(QStringLiteral("Unit"), item.GetValueUnitStr());
        element.SetAttributeInt(QStringLiteral("UnitCode"), item.GetValueUnitCode());
        element.SetAttributeInt(QStringLiteral("Group"), item.GetGroupID());
        ++written;
    }
    root.SetAttributeInt(QStringLiteral("RecordCount"), written);
    return written == FParamterTable->Count();
}

bool TPollingParameterHolder::GetParametersFromXMLNode(
    TXmlNode aXMLRoot, TPollingParamItems* aParameterTable, const QString& aItemsRootName)
{
    if (aXMLRoot.IsNull() || aItemsRootName.isEmpty())
        return false;
    const TXmlNode root = aXMLRoot.Child(aItemsRootName);
    int32_t recordCount = 0;
    if (root.IsNull() || !TryStrToInt(root.Attribute(QStringLiteral("RecordCount")), recordCount))
        return false;
    TPollingParamItems loaded(nullptr);
    for (const TXmlNode& element : root.Children(ItemElement))
        TakeItem(element, loaded);
    // One rejected element spoils the whole load: with RecordCount 3 and two elements sharing a
    // PID, only 2 are taken and the target keeps its items.
    if (loaded.Count() != recordCount) {
        FLastLoadedPNum = -1;
        return false;
    }
    FLastLoadedPNum = recordCount;
    (aParameterTable ? aParameterTable : FParamterTable.get())->Assign(&loaded);
    return true;
}
