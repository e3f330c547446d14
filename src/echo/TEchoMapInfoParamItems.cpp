/*
 * Keeps the ordered list of echo-map parameters and turns what happens to them into events. Items
 * are created by the collection and then described or copied into; lookups walk the list from the
 * front. Bulk operations go through ForAll or ForUsed, which hold back the list's change report
 * until all items are done. The hooks Notify, Update and DoChanged fire the registered links first
 * and then the list's own handler, and FDestroying silences the last two during teardown.
 */
#include "echo/TEchoMapInfoParamItems.h"

#include "echo/TEchoMapInfoParameters.h"
#include "platform/UpdateBracket.h"

// Fixes the class that Add and Insert create; the static_casts in AddNew, InsertNew and Notify
// rely on it.
TEchoMapInfoParamItems::TEchoMapInfoParamItems(TPersistent* AOwner)
    : TBaseItems(AOwner, ItemClassOf<TEchoMapInfoParamItem>)
{
}

TEchoMapInfoParamItems::~TEchoMapInfoParamItems()
{
    // Each item is reported while the list is still whole; the change of the list is not.
    FDestroying = true;
    // The list is emptied here and not left to the base destructor, where Notify would no longer
    // reach this class's override and the links would be gone. The loop relies on a freed item
    // leaving the collection, which lowers Count().
    while (Count() > 0)
        FreeObject(TCollection::GetItem(Count() - 1));
}

bool TEchoMapInfoParamItems::Delete(int aIndex)
{
    TEchoMapInfoParamItem* item = GetItem(aIndex);
    if (!item)
        return false;
    FEventLinks.Fire(&TEchoMapInfoParamItemsEventLink::GetOnItemDel, static_cast<TObject*>(this), item);
    // The event is copied before the call, so a handler that replaces OnItemDel does not destroy
    // the function it is running in. The same pattern is used for the other own events.
    CallEvent(TEchoMapInfoParamItemsItemDelEvent(OnItemDel), this, item);
    // A handler that moved or deleted the item already settled it.
    if (GetItem(aIndex) != item)
        return false;
    // Removing the item leads to Notify, which reports it a second time.
    return TBaseItems::Delete(aIndex);
}

void TEchoMapInfoParamItems::DelAllItems()
{
    InUpdate(*this, [&] {
        while (Count() > 0)
            if (!Delete(0))
                break;
    });
}

void TEchoMapInfoParamItems::DelAllSelectedItems()
{
    InUpdate(*this, [&] {
        // Runs backwards so that a deletion does not shift items still to be visited. With items 1
        // and 2 selected, going forwards would delete 1, move 2 into its place and step past it.
        // The null check covers handlers that shorten the list.
        for (int i = Count() - 1; i >= 0; --i)
            if (TEchoMapInfoParamItem* item = GetItem(i); item && item->GetSelected())
                Delete(i);
    });
}

namespace {

// Fills a fresh item in one bracket. Number and digit each trigger a rebinding through the owner,
// so aParamItem is set after them and has the last word, null included.
void Describe(TEchoMapInfoParamItem* Item, int32_t aNumber, TParamDigitSType aDigit, bool aUsedOn,
    TBaseParamItem* aParamItem, const QString& aCaption, int32_t aGroupID, uint16_t aSecurityLevel, bool aInserted)
{
    InUpdate(*Item, [&] {
        Item->SetUsedOn(aUsedOn);
        Item->SetItemNumberID(aNumber);
        Item->SetItemDigit(aDigit);
        // Both branches set the same two values; only the order differs between inserting and
        // appending.
        if (aInserted) {
            Item->SetParamItem(aParamItem);
            Item->SetGroupID(aGroupID);
        } else {
            Item->SetGroupID(aGroupID);
            Item->SetParamItem(aParamItem);
        }
        Item->SetValueOkValid(true);
        // Comes after the binding, so the caption is also written into the bound parameter item.
        Item->SetCaption(aCaption);
        Item->SetSecurityLevel(aSecurityLevel);
    });
}

} // namespace

TEchoMapInfoParamItem* TEchoMapInfoParamItems::AddNew(int32_t aParamItemNumberID, TParamDigitSType aParamItemDigit,
    bool aUsedOn, TBaseParamItem* aParamItem, const QString& aCaption, int32_t aGroupID, uint16_t aSecurityLevel)
{
    // Number and digit together form the key: P31_A and P31_B may stand side by side, a second
    // P31_A may not.
    if (FindItemByParamNumberIDAndDigitType(aParamItemNumberID, aParamItemDigit))
        return nullptr;
    // The item joins the list before it is described, so a handler told of the addition does not
    // yet see its number or caption.
    auto* item = static_cast<TEchoMapInfoParamItem*>(Add());
    Describe(item, aParamItemNumberID, aParamItemDigit, aUsedOn, aParamItem, aCaption, aGroupID, aSecurityLevel, false);
    return item;
}

TEchoMapInfoParamItem* TEchoMapInfoParamItems::InsertNew(int aIndex, int32_t aParamItemNumberID,
    TParamDigitSType aParamItemDigit, bool aUsedOn, TBaseParamItem* aParamItem, const QString& aCaption,
    int32_t aGroupID, uint16_t aSecurityLevel)
{
    if (FindItemByParamNumberIDAndDigitType(aParamItemNumberID, aParamItemDigit))
        return nullptr;
    auto* item = static_cast<TEchoMapInfoParamItem*>(Insert(aIndex));
    Describe(item, aParamItemNumberID, aParamItemDigit, aUsedOn, aParamItem, aCaption, aGroupID, aSecurityLevel, true);
    return item;
}

bool TEchoMapInfoParamItems::AddFromOtherItem(TBaseItem* aOtherItem)
{
    auto* other = dynamic_cast<TEchoMapInfoParamItem*>(aOtherItem);
    // The cast also turns a null argument into a plain false.
    if (!other || FindItemByParamNumberIDAndDigitType(other->GetItemNumberID(), other->GetItemDigit()))
        return false;
    // The copy brings the source's binding with it, so both items then follow the same parameter
    // item.
    Add()->Assign(other);
    return true;
}

void TEchoMapInfoParamItems::Assign(TPersistent* Source)
{
    auto* source = dynamic_cast<TEchoMapInfoParamItems*>(Source);
    // Assigning the list to itself must stop here, since Clear would otherwise remove the very
    // items to be copied. Null or a source of another type goes to the base class.
    if (!source || source == this) {
        if (!source)
            TBaseItems::Assign(Source);
        return;
    }
    InUpdate(*this, [&] {
        Clear();
        for (int i = 0; i < source->Count(); ++i)
            Add()->Assign(source->GetItem(i));
    });
}

TEchoMapInfoParamItem* TEchoMapInfoParamItems::FindItemByParamNumberID(int32_t aParamNumberID) const
{
    // Ignores the digit: if P31_B stands before P31_A, asking for 31 returns P31_B. The setters by
    // number below inherit this and reach only that first item.
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->GetItemNumberID() == aParamNumberID)
            return GetItem(i);
    return nullptr;
}

TEchoMapInfoParamItem* TEchoMapInfoParamItems::FindItemByParamNumberIDAndDigitType(
    int32_t aParamNumberID, TParamDigitSType aParamDigit) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->GetItemNumberID() == aParamNumberID && GetItem(i)->GetItemDigit() == aParamDigit)
            return GetItem(i);
    return nullptr;
}

// ---- setters by number -------------------------------------------------------------------------------------

bool TEchoMapInfoParamItems::SetUsedOnState(int32_t aParamItemNumberID, bool aUsedOn)
{
    TEchoMapInfoParamItem* item = FindItemByParamNumberID(aParamItemNumberID);
    if (item)
        item->SetUsedOn(aUsedOn);
    return item;
}

bool TEchoMapInfoParamItems::SetAndChangeCaptionValue(int32_t aParamItemNumberID, const QString& aCaptionValue)
{
    TEchoMapInfoParamItem* item = FindItemByParamNumberID(aParamItemNumberID);
    if (item)
        item->SetCaption(aCaptionValue);
    return item;
}

bool TEchoMapInfoParamItems::SetValueTo(int32_t aParamNumberID, double aValue)
{
    TEchoMapInfoParamItem* item = FindItemByParamNumberID(aParamNumberID);
    if (item)
        InUpdate(*item, [&] { item->SetValue(aValue); });
    return item;
}

bool TEchoMapInfoParamItems::SetValueTo(int32_t aParamNumberID, const QString& aValue)
{
    TEchoMapInfoParamItem* item = FindItemByParamNumberID(aParamNumberID);
    if (item)
        InUpdate(*item, [&] { item->SetValue(aValue); });
    return item;
}

// ---- bulk marks and counts -----------------------------------------------------------------------------------

template <class Body> void TEchoMapInfoParamItems::ForAll(Body&& body)
{
    // The bracket folds the list's change reports into one: marking 50 items gives a single
    // OnChanged at the end, unless an outer bracket is still open.
    InUpdate(*this, [&] {
        for (int i = 0; i < Count(); ++i)
            body(GetItem(i));
    });
}

template <class Body> void TEchoMapInfoParamItems::ForUsed(Body&& body)
{
    // Unused items are passed over and keep whatever mark they had.
    ForAll([&](TEchoMapInfoParamItem* item) {
        if (item->GetUsedOn())
            body(item);
    });
}

namespace {

bool InGroup(const TEchoMapInfoParamItem* Item, int32_t aGroupID)
{
    // -1 matches every item, and it is also the group of a new item, so items without a group
    // cannot be picked out on their own.
    return aGroupID == -1 || Item->GetGroupID() == aGroupID;
}

template <class Predicate> int CountUsed(const TEchoMapInfoParamItems& List, Predicate&& predicate)
{
    // Counted afresh on each call; nothing is cached that a changed mark could leave stale.
    int count = 0;
    for (int i = 0; i < List.Count(); ++i)
        if (List.GetItem(i)->GetUsedOn() && predicate(List.GetItem(i)))
            ++count;
    return count;
}

} // namespace

void TEchoMapInfoParamItems::SetAllUsedOnState(bool aAllUsedOn)
{
    // Uses ForAll because ForUsed would skip exactly those items that have to be switched on
    // again.
    ForAll([&](TEchoMapInfoParamItem* item) { item->SetUsedOn(aAllUsedOn); });
}

int TEchoMapInfoParamItems::GetUsedOnItemCount() const
{
    return CountUsed(*this, [](TEchoMapInfoParamItem*) { return true; });
}

int TEchoMapInfoParamItems::GetCheckedItemCount() const
{
    return CountUsed(*this, [](TEchoMapInfoParamItem* item) { return item->GetChecked(); });
}

int TEchoMapInfoParamItems::GetDwnlUplCheckedItemCount() const
{
    return CountUsed(*this, [](TEchoMapInfoParamItem* item) { return item->GetUplDwnChecked(); });
}

int TEchoMapInfoParamItems::GetSelectedToDownloadItemCount() const
{
    return CountUsed(*this, [](TEchoMapInfoParamItem* item) { return item->GetSelectedToDownload(); });
}

void TEchoMapInfoParamItems::CheckedAll(int32_t aGroupID)
{
    // Writes the mark of each used item, matching or not: with groups 1, 2, 1 a call for group 1
    // gives checked, unchecked, checked.
    ForUsed([&](TEchoMapInfoParamItem* item) { item->SetChecked(InGroup(item, aGroupID)); });
}

void TEchoMapInfoParamItems::UnCheckedAll()
{
    ForUsed([](TEchoMapInfoParamItem* item) { item->SetChecked(false); });
}

void TEchoMapInfoParamItems::CheckedInvert()
{
    ForUsed([](TEchoMapInfoParamItem* item) { item->SetChecked(!item->GetChecked()); });
}

void TEchoMapInfoParamItems::DwnlUplCheckedAll(int32_t aGroupID)
{
    ForUsed([&](TEchoMapInfoParamItem* item) { item->SetUplDwnChecked(InGroup(item, aGroupID)); });
}

void TEchoMapInfoParamItems::DwnlUplUnCheckedAll()
{
    ForUsed([](TEchoMapInfoParamItem* item) { item->SetUplDwnChecked(false); });
}

void TEchoMapInfoParamItems::DwnlUplCheckedInvert()
{
    ForUsed([](TEchoMapInfoParamItem* item) { item->SetUplDwnChecked(!item->GetUplDwnChecked()); });
}

void TEchoMapInfoParamItems::SetValueValidStateAll(int32_t aGroupID, bool aValidState)
{
    ForUsed([&](TEchoMapInfoParamItem* item) {
        // Unlike the check marks, items of other groups keep their state here.
        if (InGroup(item, aGroupID))
            item->SetValueValid(aValidState);
    });
}

void TEchoMapInfoParamItems::SetAllSelectedToDownloadStateTo(int32_t aGroupID, bool aNewSelectedToDownloadState)
{
    ForUsed([&](TEchoMapInfoParamItem* item) {
        if (InGroup(item, aGroupID))
            item->SetSelectedToDownload(aNewSelectedToDownloadState);
    });
}

void TEchoMapInfoParamItems::SelectAll()
{
    // The bracket does not hold back selection events: each item whose state really changes fires
    // OnItemSelected at once.
    ForAll([](TEchoMapInfoParamItem* item) { item->SetSelected(true); });
}

void TEchoMapInfoParamItems::DeSelectAll()
{
    ForAll([](TEchoMapInfoParamItem* item) { item->SetSelected(false); });
}

void TEchoMapInfoParamItems::SelectInvert()
{
    ForAll([](TEchoMapInfoParamItem* item) { item->SetSelected(!item->GetSelected()); });
}

// ---- notifications ---------------------------------------------------------------------------------------

void TEchoMapInfoParamItems::SetEnabled(bool Value)
{
    if (FEnabled == Value)
        return;
    // Stored before the events, so handlers read the new state.
    FEnabled = Value;
    FEventLinks.Fire(&TEchoMapInfoParamItemsEventLink::GetOnEnabledStateChanged, static_cast<TObject*>(this));
    CallEvent(TNotifyEvent(OnEnabledStateChanged), this);
}

// Also called when an item is deselected; a handler has to ask the item for its state.
void TEchoMapInfoParamItems::DoSelectedItem(TEchoMapInfoParamItem* Item)
{
    FEventLinks.Fire(&TEchoMapInfoParamItemsEventLink::GetOnItemSelected, static_cast<TObject*>(this), Item);
    CallEvent(TEchoMapInfoParamItemSelectedEvent(OnItemSelected), this, Item);
}

void TEchoMapInfoParamItems::RebindItem(TEchoMapInfoParamItem* Item)
{
    // With an owner of another kind nothing happens and the item keeps its present binding.
    if (auto* component = dynamic_cast<TEchoMapInfoParameters*>(GetOwner()))
        component->BindItem(Item);
}

void TEchoMapInfoParamItems::FireUserSecurityLevelChanged()
{
    // Goes to the links only; the list has no own event for this.
    FEventLinks.Fire(&TEchoMapInfoParamItemsEventLink::GetOnUserSecurityLevelChanged, static_cast<TObject*>(this));
}

void TEchoMapInfoParamItems::Notify(TCollectionItem* Item, TCollectionNotification Action)
{
    TBaseItems::Notify(Item, Action);
    auto* item = static_cast<TEchoMapInfoParamItem*>(Item);
    // Every action other than cnAdded is treated as the item leaving. FDestroying is not tested
    // here, so removals are still reported while the list is being freed.
    if (Action == TCollectionNotification::cnAdded) {
        FEventLinks.Fire(&TEchoMapInfoParamItemsEventLink::GetOnItemAdd, static_cast<TObject*>(this), item);
        CallEvent(TEchoMapInfoParamItemsItemChangedEvent(OnItemChanged), this, item);
    } else {
        FEventLinks.Fire(&TEchoMapInfoParamItemsEventLink::GetOnItemDel, static_cast<TObject*>(this), item);
        CallEvent(TEchoMapInfoParamItemsItemDelEvent(OnItemDel), this, item);
    }
}

void TEchoMapInfoParamItems::Update(TCollectionItem* Item)
{
    if (FDestroying)
        return;
    // A null Item stands for a change of no single item; the cast then fails and only the base
    // step runs.
    if (auto* item = dynamic_cast<TEchoMapInfoParamItem*>(Item)) {
        FEventLinks.Fire(&TEchoMapInfoParamItemsEventLink::GetOnItemChanged, static_cast<TObject*>(this), item);
        CallEvent(TEchoMapInfoParamItemsItemChangedEvent(OnItemChanged), this, item);
    }
    TBaseItems::Update(Item);
}

void TEchoMapInfoParamItems::DoBeginUpdate()
{
    FEventLinks.Fire(&TEchoMapInfoParamItemsEventLink::GetOnBeginUpdate, static_cast<TObject*>(this));
    CallEvent(TNotifyEvent(OnBeginUpdate), this);
}

void TEchoMapInfoParamItems::DoEndUpdate()
{
    FEventLinks.Fire(&TEchoMapInfoParamItemsEventLink::GetOnEndUpdate, static_cast<TObject*>(this));
    CallEvent(TNotifyEvent(OnEndUpdate), this);
}

void TEchoMapInfoParamItems::DoChanged()
{
    // Inside a bracket the change stays unreported here; the report is due when the outermost
    // bracket closes.
    if (UpdateInProgress() || FDestroying)
        return;
    FEventLinks.Fire(&TEchoMapInfoParamItemsEventLink::GetOnChanged, static_cast<TObject*>(this));
    CallEvent(TNotifyEvent(OnChanged), this);
}
