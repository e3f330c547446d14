#include "params/THMSUnitCodeTItems.h"

namespace {

constexpr uint16_t FirstManufacturerUnitCode = 240;
constexpr uint16_t LastManufacturerUnitCode = 249;

QString Text(const pugi::char_t* Value)
{
    return QString::fromUtf8(Value);
}

QByteArray Utf8(const QString& Value)
{
    return Value.toUtf8();
}

// A whole decimal number, nothing else around it.
bool ReadInteger(const pugi::xml_attribute& Attribute, int32_t& Value)
{
    if (!Attribute)
        return false;
    bool ok = false;
    const int32_t parsed = Text(Attribute.value()).toInt(&ok, 10);
    if (ok)
        Value = parsed;
    return ok;
}

void SetAttribute(pugi::xml_node& Node, const char* Name, const QString& Value)
{
    pugi::xml_attribute attribute = Node.attribute(Name);
    if (!attribute)
        attribute = Node.append_attribute(Name);
    attribute.set_value(Utf8(Value).constData());
}

void SetAttribute(pugi::xml_node& Node, const char* Name, long long Value)
{
    SetAttribute(Node, Name, QString::number(Value));
}

bool WriteUnit(pugi::xml_node& Parent, const THMSUnitCodeTItem& Unit, int Index)
{
    pugi::xml_node node = Parent.append_child("Item");
    if (!node)
        return false;
    SetAttribute(node, "ID", Index);
    SetAttribute(node, "UnitCode", Unit.GetUnitCode());
    SetAttribute(node, "UnitCodeStr", Unit.GetUnitStr());
    SetAttribute(node, "UnitLongName", Unit.GetLongName());
    SetAttribute(node, "UnitDescriptor", Unit.GetDescription());
    SetAttribute(node, "UnitClassType", static_cast<int>(Unit.GetUnitClassType()));
    return true;
}

// Fills Unit from an "Item" element; false when the node is not one or has no readable "ID".
bool ParseUnit(const pugi::xml_node& Node, THMSUnitCodeTItem& Unit)
{
    if (Node.type() != pugi::node_element || QLatin1String(Node.name()) != QLatin1String("Item"))
        return false;
    int32_t id = 0;
    if (Text(Node.attribute("ID").value()).isEmpty() || !ReadInteger(Node.attribute("ID"), id))
        return false;
    int32_t code = 0;
    const QString codeText = Text(Node.attribute("UnitCode").value());
    if (!codeText.isEmpty() && ReadInteger(Node.attribute("UnitCode"), code) && code >= 0 && code <= 0xFFFF)
        Unit.SetUnitCode(static_cast<uint16_t>(code));
    const QString unitStr = Text(Node.attribute("UnitCodeStr").value());
    if (!unitStr.isEmpty())
        Unit.SetUnitStr(unitStr);
    const QString description = Text(Node.attribute("UnitDescriptor").value());
    if (!description.isEmpty())
        Unit.SetDescription(description);
    if (const pugi::xml_attribute longName = Node.attribute("UnitLongName"))
        Unit.SetLongName(Text(longName.value()));
    return true;
}

} // namespace

// --- THMSUnitCodeTItem ---

void THMSUnitCodeTItem::Create(TCollection* Collection)
{
    // Defaults first, so the unit joins its collection already initialised.
    Init();
    TCollectionItem::Create(Collection);
    FUpdateCount = 0;
    FAnyChanged = false;
}

void THMSUnitCodeTItem::Init()
{
    FUnitCode = 0;
    FUnitStr.clear();
    FUnitLongName.clear();
    FUnitDescription.clear();
    FUnitClassType = THARTValueUnitClassType::hvucType_ManufacturerSpecific;
}

void THMSUnitCodeTItem::SetUnitCode(uint16_t Value)
{
    if (Value >= 256 || Value == FUnitCode)
        return;
    FUnitCode = Value;
    Changed(false);
}

void THMSUnitCodeTItem::SetUnitStr(const QString& Value)
{
    if (Value == FUnitStr)
        return;
    FUnitStr = Value;
    Changed(false);
}

void THMSUnitCodeTItem::SetLongName(const QString& Value)
{
    if (Value == FUnitLongName)
        return;
    FUnitLongName = Value;
    Changed(false);
}

void THMSUnitCodeTItem::SetDescription(const QString& Value)
{
    if (Value == FUnitDescription)
        return;
    FUnitDescription = Value;
    Changed(false);
}

QString THMSUnitCodeTItem::GetDisplayName() const
{
    return QStringLiteral("UCItem_") + QString::number(FUnitCode);
}

void THMSUnitCodeTItem::AssignTo(TPersistent* Dest)
{
    auto* unit = dynamic_cast<THMSUnitCodeTItem*>(Dest);
    if (!unit) {
        TCollectionItem::AssignTo(Dest);
        return;
    }
    unit->FUnitCode = FUnitCode;
    unit->FUnitStr = FUnitStr;
    unit->FUnitLongName = FUnitLongName;
    unit->FUnitDescription = FUnitDescription;
    unit->Changed(false);
}

void THMSUnitCodeTItem::BeginUpdate()
{
    if (FUpdateCount == 0)
        FAnyChanged = false;
    ++FUpdateCount;
}

void THMSUnitCodeTItem::EndUpdate()
{
    if (FUpdateCount <= 0)
        return;
    if (--FUpdateCount > 0)
        return;
    if (FAnyChanged)
        Changed(false);
    FAnyChanged = false;
}

void THMSUnitCodeTItem::Changed(bool AllItems)
{
    FAnyChanged = true;
    if (FUpdateCount == 0)
        TCollectionItem::Changed(AllItems);
}

// --- THMSUnitCodeTItems ---

THMSUnitCodeTItems::THMSUnitCodeTItems(TPersistent* AOwner)
    : TCollection(ItemClassOf<THMSUnitCodeTItem>)
    , FOwner(AOwner)
{
}

bool THMSUnitCodeTItems::MayAdd(uint16_t aUnitCode) const
{
    if (FMaxItemsNum >= 1 && Count() >= FMaxItemsNum)
        return false;
    return FDuplicates == TDuplicates::dupAccept || !FindItemByUnitCode(aUnitCode);
}

THMSUnitCodeTItem* THMSUnitCodeTItems::AddNew(
    uint16_t aUnitCode, const QString& aUnitStr, const QString& aUnitLongName, const QString& aUnitDescription)
{
    if (!MayAdd(aUnitCode))
        return nullptr;
    auto* unit = static_cast<THMSUnitCodeTItem*>(Add());
    unit->BeginUpdate();
    unit->SetUnitCode(aUnitCode);
    unit->SetUnitStr(aUnitStr);
    unit->SetLongName(aUnitLongName);
    unit->SetDescription(aUnitDescription);
    unit->EndUpdate();
    return unit;
}

THMSUnitCodeTItem* THMSUnitCodeTItems::InsertNew(int Index, uint16_t aUnitCode, const QString& aUnitStr,
    const QString& aUnitLongName, const QString& aUnitDescription)
{
    THMSUnitCodeTItem* unit = AddNew(aUnitCode, aUnitStr, aUnitLongName, aUnitDescription);
    if (unit)
        unit->SetIndex(Index);
    return unit;
}

bool THMSUnitCodeTItems::AddFromOtherItem(TCollectionItem* aOtherItem)
{
    auto* other = dynamic_cast<THMSUnitCodeTItem*>(aOtherItem);
    if (!other || !MayAdd(other->GetUnitCode()))
        return false;
    Add()->Assign(other);
    return true;
}

THMSUnitCodeTItem* THMSUnitCodeTItems::FindItemByUnitCode(uint16_t aUnitCode) const
{
    for (int i = 0; i < Count(); ++i) {
        THMSUnitCodeTItem* unit = Items(i);
        if (unit->GetUnitCode() == aUnitCode)
            return unit;
    }
    return nullptr;
}

uint16_t THMSUnitCodeTItems::GetNextFreeUnitCode() const
{
    for (uint16_t code = FirstManufacturerUnitCode; code <= LastManufacturerUnitCode; ++code)
        if (!FindItemByUnitCode(code))
            return code;
    return 0;
}

THMSUnitCodeTItem* THMSUnitCodeTItems::Items(int Index) const
{
    if (Index < 0 || Index >= Count())
        return nullptr;
    return static_cast<THMSUnitCodeTItem*>(GetItem(Index));
}

bool THMSUnitCodeTItems::MoveItem(int Index, int NewItemPoz)
{
    THMSUnitCodeTItem* unit = Items(Index);
    if (!unit || NewItemPoz < 0 || NewItemPoz >= Count() || NewItemPoz == Index)
        return false;
    unit->SetIndex(NewItemPoz);
    return true;
}

void THMSUnitCodeTItems::Assign(TPersistent* Source)
{
    auto* source = dynamic_cast<THMSUnitCodeTItems*>(Source);
    if (!source) {
        TCollection::Assign(Source);
        return;
    }
    if (source == this)
        return;
    BeginUpdate();
    Clear();
    FMaxItemsNum = source->FMaxItemsNum;
    FDuplicates = source->FDuplicates;
    for (int i = 0; i < source->Count(); ++i)
        AddFromOtherItem(source->Items(i));
    EndUpdate();
}

bool THMSUnitCodeTItems::GetAndFillUnitCodeListTo(
    QStringList* aStrings, bool aCaptionValueModeOn, QChar aCaptionValueSeparator, bool aClearItemsBeforeFill) const
{
    if (!aStrings)
        return false;
    if (aClearItemsBeforeFill)
        aStrings->clear();
    for (int i = 0; i < Count(); ++i) {
        const THMSUnitCodeTItem* unit = Items(i);
        const QString code = QString::number(unit->GetUnitCode());
        if (aCaptionValueModeOn)
            aStrings->append(unit->GetUnitStr() + aCaptionValueSeparator + code);
        else
            aStrings->append(unit->GetUnitStr() + QStringLiteral("(Code: ") + code + QLatin1Char(')'));
    }
    return !aStrings->isEmpty();
}

bool THMSUnitCodeTItems::GetValuesInXmlNode(pugi::xml_node aXmlRootItem) const
{
    if (!aXmlRootItem)
        return false;
    SetAttribute(aXmlRootItem, "MaxItemsNum", FMaxItemsNum);
    SetAttribute(aXmlRootItem, "Duplicates", static_cast<int>(FDuplicates));
    SetAttribute(aXmlRootItem, "Record_Number", Count());
    int written = 0;
    for (int i = 0; i < Count(); ++i)
        if (WriteUnit(aXmlRootItem, *Items(i), i))
            ++written;
    if (written == Count())
        return true;
    if (written == 0)
        return false;
    // Only some units made it: the count tells readers what is really there.
    SetAttribute(aXmlRootItem, "Record_Number", written);
    return true;
}

bool THMSUnitCodeTItems::LoadValuesFromXmlNode(const pugi::xml_node& aXmlRootItem)
{
    if (!aXmlRootItem)
        return false;
    int32_t maxItems = 0;
    int32_t duplicates = 0;
    int32_t expected = 0;
    if (!ReadInteger(aXmlRootItem.attribute("MaxItemsNum"), maxItems)
        || !ReadInteger(aXmlRootItem.attribute("Duplicates"), duplicates)
        || !ReadInteger(aXmlRootItem.attribute("Record_Number"), expected))
        return false;
    // A duplicate rule outside the three known values is as unreadable as a non-number.
    if (duplicates < static_cast<int>(TDuplicates::dupIgnore) || duplicates > static_cast<int>(TDuplicates::dupError))
        return false;
    BeginUpdate();
    Clear();
    FMaxItemsNum = maxItems;
    FDuplicates = static_cast<TDuplicates>(duplicates);
    bool parsed = true;
    int added = 0;
    for (pugi::xml_node child = aXmlRootItem.first_child(); child; child = child.next_sibling()) {
        THMSUnitCodeTItem unit;
        unit.Create(nullptr);
        if (!ParseUnit(child, unit)) {
            parsed = false;
            break;
        }
        if (AddFromOtherItem(&unit))
            ++added;
    }
    EndUpdate();
    return parsed && added == expected;
}

void THMSUnitCodeTItems::BeginUpdate()
{
    if (FUpdateCount == 0)
        FChanged = false;
    ++FUpdateCount;
}

void THMSUnitCodeTItems::EndUpdate()
{
    if (FUpdateCount <= 0)
        return;
    if (--FUpdateCount > 0)
        return;
    if (FChanged)
        DoChanged();
    FChanged = false;
}

void THMSUnitCodeTItems::Update(TCollectionItem* Item)
{
    FChanged = true;
    DoChanged();
}

void THMSUnitCodeTItems::DoChanged()
{
    if (UpdateInProgress())
        return;
    CallEvent(OnChanged, this);
}
