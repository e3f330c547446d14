/*
 * Keeps a device maker's own units in a collection with a size limit and a duplicate rule, and
 * converts them to and from XML attributes. AddNew, InsertNew and AddFromOtherItem ask MayAdd
 * before they create a unit, and both Assign and the XML load add through AddFromOtherItem, so
 * copied and loaded units obey the same rules. Those two therefore set the limit and the duplicate
 * rule before they add anything. A unit's setters call Changed only for a real change, and the
 * collection raises OnChanged only outside an update.
 */
#include "params/THMSUnitCodeTItems.h"

#include "platform/NumberText.h"

#include <optional>

namespace {

constexpr uint16_t FirstManufacturerUnitCode = 240;
constexpr uint16_t LastManufacturerUnitCode = 249;

std::optional<int32_t> AttributeInteger(const TXmlNode& Node, const QString& Name)
{
    // A missing attribute gives no value rather than 0, so callers can tell it from a stored 0.
    if (!Node.HasAttribute(Name))
        return std::nullopt;
    return ParseIntegerText(Node.Attribute(Name));
}

bool WriteUnit(TXmlNode& Parent, const THMSUnitCodeTItem& Unit, int Index)
{
    TXmlNode node = Parent.AddChild(QStringLiteral("Item"));
    if (node.IsNull())
        return false;
    // The ID is the unit's position at the time of saving. ParseUnit requires it to be readable
    // but does not use it to order the units.
    node.SetAttributeInt(QStringLiteral("ID"), Index);
    node.SetAttributeInt(QStringLiteral("UnitCode"), Unit.GetUnitCode());
    node.SetAttribute(QStringLiteral("UnitCodeStr"), Unit.GetUnitStr());
    node.SetAttribute(QStringLiteral("UnitLongName"), Unit.GetLongName());
    node.SetAttribute(QStringLiteral("UnitDescriptor"), Unit.GetDescription());
    node.SetAttributeInt(QStringLiteral("UnitClassType"), static_cast<int32_t>(Unit.GetUnitClassType()));
    return true;
}

// Fills Unit from an "Item" element; false when the element is not one or has no readable "ID". Empty or
// unreadable fields keep the unit's defaults; the stored unit class is not read (it is always the same).
bool ParseUnit(const TXmlNode& Node, THMSUnitCodeTItem& Unit)
{
    if (Node.Name() != QLatin1String("Item") || !AttributeInteger(Node, QStringLiteral("ID")))
        return false;
    const std::optional<int32_t> code = AttributeInteger(Node, QStringLiteral("UnitCode"));
    // The range is tested before the cast, which would otherwise wrap 65776 to 240. Codes from 256
    // to 65535 pass this test but are then refused by SetUnitCode, so the unit keeps its code.
    if (code && *code >= 0 && *code <= 0xFFFF)
        Unit.SetUnitCode(static_cast<uint16_t>(*code));
    const QString unitStr = Node.Attribute(QStringLiteral("UnitCodeStr"));
    if (!unitStr.isEmpty())
        Unit.SetUnitStr(unitStr);
    const QString description = Node.Attribute(QStringLiteral("UnitDescriptor"));
    if (!description.isEmpty())
        Unit.SetDescription(description);
    if (Node.HasAttribute(QStringLiteral("UnitLongName")))
        Unit.SetLongName(Node.Attribute(QStringLiteral("UnitLongName")));
    return true;
}

} // namespace

// --- THMSUnitCodeTItem ---

void THMSUnitCodeTItem::Init()
{
    TBaseItem::Init();
    FUnitCode = 0;
    FUnitStr.clear();
    FUnitLongName.clear();
    FUnitDescription.clear();
    FUnitClassType = THARTValueUnitClassType::hvucType_ManufacturerSpecific;
}

void THMSUnitCodeTItem::SetUnitCode(uint16_t Value)
{
    // 255 is the highest code taken; 256 is dropped without any error, and setting the current
    // code again sends no notification.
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
    if (auto* unit = dynamic_cast<THMSUnitCodeTItem*>(Dest)) {
        // The fields are written directly, bypassing the receiver's setters and their Changed
        // calls. The unit class is left out because no setter ever makes it differ between units.
        unit->FUnitCode = FUnitCode;
        unit->FUnitStr = FUnitStr;
        unit->FUnitLongName = FUnitLongName;
        unit->FUnitDescription = FUnitDescription;
    }
    TBaseItem::AssignTo(Dest);
}

// --- THMSUnitCodeTItems ---

THMSUnitCodeTItems::THMSUnitCodeTItems(TPersistent* AOwner)
    : TBaseItems(AOwner, ItemClassOf<THMSUnitCodeTItem>)
{
}

bool THMSUnitCodeTItems::MayAdd(uint16_t aUnitCode) const
{
    // A limit of 0 or less switches this test off; with the default of 10 the eleventh unit is
    // refused.
    if (FMaxItemsNum >= 1 && Count() >= FMaxItemsNum)
        return false;
    // dupIgnore and dupError act alike here: both refuse a code that is already present, and the
    // caller sees only the refusal.
    return FDuplicates == TDuplicates::dupAccept || !FindItemByUnitCode(aUnitCode);
}

THMSUnitCodeTItem* THMSUnitCodeTItems::AddNew(
    uint16_t aUnitCode, const QString& aUnitStr, const QString& aUnitLongName, const QString& aUnitDescription)
{
    if (!MayAdd(aUnitCode))
        return nullptr;
    // The cast holds because the constructor gives the base collection THMSUnitCodeTItem as its
    // item class.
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
    // The unit is added first and moved afterwards, so a refused unit leaves the existing order
    // alone.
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
    // The new unit receives a copy, so the caller keeps its own; LoadValuesFromXmlNode relies on
    // this when it passes a local variable.
    Add()->Assign(other);
    return true;
}

THMSUnitCodeTItem* THMSUnitCodeTItems::FindItemByUnitCode(uint16_t aUnitCode) const
{
    // The search runs from the front, so where duplicates are accepted the unit with the lowest
    // index is found.
    for (int i = 0; i < Count(); ++i) {
        THMSUnitCodeTItem* unit = Items(i);
        if (unit->GetUnitCode() == aUnitCode)
            return unit;
    }
    return nullptr;
}

uint16_t THMSUnitCodeTItems::GetNextFreeUnitCode() const
{
    // With 240, 241 and 243 in use the result is 242. Units with codes outside 240 to 249 do not
    // affect it.
    for (uint16_t code = FirstManufacturerUnitCode; code <= LastManufacturerUnitCode; ++code)
        if (!FindItemByUnitCode(code))
            return code;
    return 0;
}

void THMSUnitCodeTItems::Assign(TPersistent* Source)
{
    auto* source = dynamic_cast<THMSUnitCodeTItems*>(Source);
    if (!source) {
        TBaseItems::Assign(Source);
        return;
    }
    // Without this test, Clear would empty the source as well when a collection is assigned to
    // itself.
    if (source == this)
        return;
    BeginUpdate();
    Clear();
    // The rules must be taken over before the units: a source with limit 20 and 15 units would
    // otherwise be cut off at an old limit of 10.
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
        // For text "mBar", code 240 and separator "=" this gives "mBar=240"; the other form is
        // "mBar(Code: 240)".
        if (aCaptionValueModeOn)
            aStrings->append(unit->GetUnitStr() + aCaptionValueSeparator + code);
        else
            aStrings->append(unit->GetUnitStr() + QStringLiteral("(Code: ") + code + QLatin1Char(')'));
    }
    return !aStrings->isEmpty();
}

bool THMSUnitCodeTItems::GetValuesInXmlNode(TXmlNode aXmlRootItem) const
{
    if (aXmlRootItem.IsNull())
        return false;
    aXmlRootItem.SetAttributeInt(QStringLiteral("MaxItemsNum"), FMaxItemsNum);
    aXmlRootItem.SetAttributeInt(QStringLiteral("Duplicates"), static_cast<int32_t>(FDuplicates));
    aXmlRootItem.SetAttributeInt(QStringLiteral("Record_Number"), Count());
    int written = 0;
    for (int i = 0; i < Count(); ++i)
        if (WriteUnit(aXmlRootItem, *Items(i), i))
            ++written;
    // An empty collection succeeds here, 0 of 0 units being written, so this test has to come
    // before the one for 0 written.
    if (written == Count())
        return true;
    if (written == 0)
        return false;
    // Only some units made it: the count tells readers what is really there.
    aXmlRootItem.SetAttributeInt(QStringLiteral("Record_Number"), written);
    return true;
}

bool THMSUnitCodeTItems::LoadValuesFromXmlNode(const TXmlNode& aXmlRootItem)
{
    if (aXmlRootItem.IsNull())
        return false;
    const std::optional<int32_t> maxItems = AttributeInteger(aXmlRootItem, QStringLiteral("MaxItemsNum"));
    const std::optional<int32_t> duplicates = AttributeInteger(aXmlRootItem, QStringLiteral("Duplicates"));
    const std::optional<int32_t> expected = AttributeInteger(aXmlRootItem, QStringLiteral("Record_Number"));
    if (!maxItems || !duplicates || !expected)
        return false;
    // A duplicate rule outside the three known values is as unreadable as a non-number.
    if (*duplicates < static_cast<int32_t>(TDuplicates::dupIgnore)
        || *duplicates > static_cast<int32_t>(TDuplicates::dupError))
        return false;
    // Every check that can refuse the node's own attributes lies above this point, because Clear
    // discards the present units.
    BeginUpdate();
    Clear();
    FMaxItemsNum = *maxItems;
    FDuplicates = static_cast<TDuplicates>(*duplicates);
    bool parsed = true;
    int added = 0;
    for (const TXmlNode& child : aXmlRootItem.Children()) {
        // A fresh unit for each element keeps values of the previous one from showing through
        // where an attribute is missing.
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
    // Units refused by MayAdd count as missing: three announced units with codes 240, 241 and 240
    // under dupIgnore give 2 added, hence false.
    return parsed && added == *expected;
}

void THMSUnitCodeTItems::DoChanged()
{
    if (UpdateInProgress())
        return;
    CallEvent(OnChanged, this);
}
