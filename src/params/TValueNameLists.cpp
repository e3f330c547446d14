/*
 * Keeps the rows of the table together with a cached selection of those rows whose list carries
 * the selected group ID. Adding or removing rows only marks the cache outdated, and the next
 * GetSelectedGroupListsItems refills it, while SetSelectedGroupID and Assign bring it up to date
 * at once. The XML writer and reader walk the same nesting of table, rows, lists and entries.
 * Reading fills a separate table first and reaches this one through Assign, which also builds the
 * selection.
 */
#include "params/TValueNameLists.h"

#include "params/ParamXml.h"

#include <memory>

TValueNameLists::TValueNameLists(TPersistent* AOwner)
    : TMyOwnedCollection(AOwner, ItemClassOf<TValueNameListsItem>)
    , FSelectedGroupsListsItems(new TSelectedGroupsListsItems(this))
{
}

TValueNameLists::~TValueNameLists()
{
    // The selection refers to rows: it goes first.
    FSelectedGroupsListsItems.reset();
}

TValueNameListsItem* TValueNameLists::Add()
{
    auto* row = static_cast<TValueNameListsItem*>(TMyCollection::Add());
    // Count() already includes the new row here: added to a table of two, it makes the count 3 and
    // gets ordinal 2.
    row->SetNoIndex(Count() - 1);
    return row;
}

TValueNameListsItem* TValueNameLists::AddFromOtherValueNameList(TValueNameList* aOtherItem)
{
    if (!aOtherItem)
        return nullptr;
    TValueNameListsItem* row = Add();
    row->SetValueNameList(aOtherItem);
    return row;
}

TValueNameListsItem* TValueNameLists::Insert(int Index)
{
    // Sets no ordinal, unlike Add, so the new row keeps the default 0 until the caller uses
    // SetNoIndex.
    return static_cast<TValueNameListsItem*>(TMyCollection::Insert(Index));
}

TValueNameListsItem* TValueNameLists::GetItem(int Index) const
{
    return static_cast<TValueNameListsItem*>(TMyCollection::GetItem(Index));
}

TValueNameList* TValueNameLists::GetValueNameListByGroupID(int32_t aGroupID) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->GetValueNameList()->GetGroupID() == aGroupID)
            return GetItem(i)->GetValueNameList();
    return nullptr;
}

void TValueNameLists::SetSelectedGroupID(int32_t Value)
{
    if (Value == FSelectedGroupID)
        return;
    // Must be stored before RebuildSelection, which filters by this field.
    FSelectedGroupID = Value;
    if (Value < 0)
        FSelectedGroupsListsItems->Clear();
    else
        RebuildSelection();
}

TSelectedGroupsListsItems* TValueNameLists::GetSelectedGroupListsItems()
{
    if (FChangedListsTartalom)
        RebuildSelection();
    // The same object is returned on every call and refilled in place, so an index into it may
    // mean another row after a rebuild.
    return FSelectedGroupsListsItems.get();
}

void TValueNameLists::RebuildSelection()
{
    // Emptied first so that no row appears twice. Rows then enter in table order: with groups 1,
    // 2, 1 and group 1 selected, table rows 0 and 2 become selection entries 0 and 1.
    FSelectedGroupsListsItems->Clear();
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->GetValueNameList()->GetGroupID() == FSelectedGroupID)
            FSelectedGroupsListsItems->Add(GetItem(i));
    FChangedListsTartalom = false;
}

void TValueNameLists::Notify(TCollectionItem* Item, TCollectionNotification Action)
{
    TMyOwnedCollection::Notify(Item, Action);
    // Marking is enough here; several additions in a row then cost one rebuild at the next read.
    FChangedListsTartalom = true;
}

void TValueNameLists::DoChanged()
{
    if (!UpdateInProgress())
        CallEvent(OnChanged, this);
}

void TValueNameLists::Assign(TPersistent* Source)
{
    auto* source = dynamic_cast<TValueNameLists*>(Source);
    if (!source) {
        TMyOwnedCollection::Assign(Source);
        return;
    }
    BeginUpdate();
    try {
        FSelectedGroupID = source->FSelectedGroupID;
        TMyOwnedCollection::Assign(Source);
        // The selection refers to rows of this table, so it is refilled after the rows are copied,
        // and still inside the bracket.
        if (FSelectedGroupID < 0)
            FSelectedGroupsListsItems->Clear();
        else
            RebuildSelection();
    } catch (...) {
        // The bracket has to close on this path too, or UpdateInProgress would stay true and
        // DoChanged would hold back OnChanged from then on.
        EndUpdate();
        throw;
    }
    EndUpdate();
}

bool TValueNameLists::AddValueNameListsToXMLNode(TXmlNode aValueNameListXMLRoot) const
{
    if (aValueNameListXMLRoot.IsNull())
        return false;
    ParamXml::SetInt(aValueNameListXMLRoot, QStringLiteral("SelectedGroupID"), FSelectedGroupID);
    TXmlNode table = aValueNameListXMLRoot.AddChild(QStringLiteral("VNLTableItems"));
    // Informative only: ReadFromXml ignores the count and goes by the child elements.
    ParamXml::SetInt(table, QStringLiteral("ItemsCount"), Count());
    for (int i = 0; i < Count(); ++i) {
        const TValueNameListsItem* row = GetItem(i);
        const TValueNameList* list = row->GetValueNameList();
        TXmlNode rowNode = table.AddChild(QStringLiteral("Item"));
        ParamXml::SetInt(rowNode, QStringLiteral("ID"), row->GetNoIndex());
        ParamXml::SetInt(rowNode, QStringLiteral("NoIndex"), row->GetNoIndex());
        TXmlNode listNode = rowNode.AddChild(QStringLiteral("ValueNameList"));
        listNode.SetAttribute(QStringLiteral("Caption"), list->GetCaption());
        ParamXml::SetInt(listNode, QStringLiteral("GroupID"), list->GetGroupID());
        TXmlNode entries = listNode.AddChild(QStringLiteral("VNLItems"));
        ParamXml::SetInt(entries, QStringLiteral("ItemsCount"), list->Count());
        for (int j = 0; j < list->Count(); ++j) {
            const TValueNameListItem* entry = list->GetItem(j);
            TXmlNode entryNode = entries.AddChild(QStringLiteral("Item"));
            ParamXml::SetInt(entryNode, QStringLiteral("ID"), entry->GetNoIndex());
            ParamXml::SetInt(entryNode, QStringLiteral("NoIndex"), entry->GetNoIndex());
            entryNode.SetAttribute(QStringLiteral("Caption"), entry->GetCaption());
            ParamXml::SetFloat(entryNode, QStringLiteral("Value"), entry->GetValue());
            ParamXml::SetInt(entryNode, QStringLiteral("Code"), entry->GetCode());
        }
    }
    return true;
}

bool TValueNameLists::GetValueNameListsFromXMLNode(const TXmlNode& aValueNameListXMLRoot)
{
    if (aValueNameListXMLRoot.IsNull())
        return false;
    // Takes the partly read rows if parsing fails, and is then simply destroyed. Assign stands
    // outside the try block, so an error raised there reaches the caller instead of becoming
    // false.
    auto temporary = std::make_unique<TValueNameLists>(nullptr);
    try {
        temporary->ReadFromXml(aValueNameListXMLRoot);
    } catch (const Exception&) {
        return false;
    }
    Assign(temporary.get());
    return true;
}

// Appends to whatever rows exist, so it expects an empty table. It leaves the selection alone, as
// the caller's Assign builds it.
void TValueNameLists::ReadFromXml(const TXmlNode& aRoot)
{
    FSelectedGroupID = ParamXml::ReqInt(aRoot, QStringLiteral("SelectedGroupID"));
    const TXmlNode table = aRoot.Child(QStringLiteral("VNLTableItems"));
    if (table.IsNull())
        throw EConvertError(QStringLiteral("<VNLTableItems> is missing"));
    for (const TXmlNode& rowNode : table.Children()) {
        TValueNameListsItem* row = Add();
        // Replaces the ordinal Add gave, so stored ordinals survive even when they differ from the
        // positions.
        row->SetNoIndex(ParamXml::ReqInt(rowNode, QStringLiteral("NoIndex")));
        const TXmlNode listNode = rowNode.Child(QStringLiteral("ValueNameList"));
        // A row without this element stays in the table with an empty list, whose group is 0.
        if (listNode.IsNull())
            continue;
        TValueNameList* list = row->GetValueNameList();
        list->SetCaption(ParamXml::ReqStr(listNode, QStringLiteral("Caption")));
        list->SetGroupID(ParamXml::ReqInt(listNode, QStringLiteral("GroupID")));
        const TXmlNode entries = listNode.Child(QStringLiteral("VNLItems"));
        if (entries.IsNull())
            continue;
        for (const TXmlNode& entryNode : entries.Children()) {
            TValueNameListItem* entry = list->Add();
            entry->SetNoIndex(ParamXml::ReqInt(entryNode, QStringLiteral("NoIndex")));
            entry->SetCaption(ParamXml::ReqStr(entryNode, QStringLiteral("Caption")));
            entry->SetValue(ParamXml::ReqFloat(entryNode, QStringLiteral("Value")));
            entry->SetCode(ParamXml::ReqInt(entryNode, QStringLiteral("Code")));
        }
    }
}
