/*
 * Presents one numbered parameter as a single value, backed by up to four parameter items held
 * through weak references. A plain type uses slot 0 alone, while a segmented type spreads the
 * decimal digits over the slots, lowest in slot 0. Reads assemble the value from the slots on each
 * call, so no copy of it is kept here. Writes pass through WriteValue, which brackets them as one
 * update, and then reach the items digit by digit or, for the string type, as text. Setters that
 * fill a slot also point the item back at this object, and removal undoes that link.
 */
#include "params/TRealParamItem.h"

#include "params/TBaseParamItem.h"
#include "platform/SysUtils.h"
#include "platform/UpdateBracket.h"

#include <cmath>

namespace {

const char SlotLetters[4] = { 'A', 'B', 'C', 'D' };

// The digit's ordinal serves directly as slot index and ParameterItemIsIn casts back the other
// way, so the order of the enumerators must match the slots.
int SlotOf(TParamDigitType aDigit)
{
    return static_cast<int>(aDigit);
}

} // namespace

void TRealParamItem::Create(TCollection* Collection, int32_t aParamNumberID, TRParamType aParamType)
{
    // Number and type are stored before the base Create runs, so whatever it triggers on this
    // object already sees them. Init does not reset either.
    FParamNumberID = aParamNumberID;
    FParamType = aParamType;
    TBaseItem::Create(Collection);
}

TRealParamItem::~TRealParamItem()
{
    for (TWeakRef<TBaseParamItem>& slot : FParamSegments) {
        // The items outlive this object, so their link back must go. An item that meanwhile points
        // to another owner keeps that link.
        if (TBaseParamItem* item = slot.Get(); item && item->GetMyRealParamItem() == this)
            item->SetMyRealParamItem(nullptr);
        slot.Reset();
    }
}

void TRealParamItem::Init()
{
    TBaseItem::Init();
    FNameCaption.clear();
    FDescription.clear();
    FSegmentedSize = 0;
    FStatusStr.clear();
    FStatusIndex = 0;
    FValueChangeingProgress = false;
    FUploadDownloadState = TRealParamUploadDownloadState::rpUDS_NotDef;
}

QString TRealParamItem::GetDisplayName() const
{
    if (FParamNumberID < 0)
        return QString();
    if (!IsSegmentedType())
        return Format(QStringLiteral("P%0.2d"), { FParamNumberID });
    // Letters run from the highest slot down, with "_" for an empty one: number 5 with slots A and
    // C filled gives "P05_SEGMENTED__C_A".
    QString letters;
    for (int i = 3; i >= 0; --i)
        letters += FParamSegments[i].Get() ? QChar::fromLatin1(SlotLetters[i]) : QChar(u'_');
    return Format(QStringLiteral("P%0.2d_SEGMENTED_%s"), { FParamNumberID, letters });
}

void TRealParamItem::AssignTo(TPersistent* Dest)
{
    auto* dest = dynamic_cast<TRealParamItem*>(Dest);
    if (!dest) {
        TBaseItem::AssignTo(Dest);
        return;
    }
    dest->FParamNumberID = FParamNumberID;
    dest->FParamType = FParamType;
    dest->FNameCaption = FNameCaption;
    dest->FDescription = FDescription;
    // The references are copied, not the items: both objects then refer to the same items, whose
    // link back is not touched here.
    dest->FParamSegments = FParamSegments;
    dest->RecountSegments();
    dest->FStatusStr = FStatusStr;
    dest->FStatusIndex = FStatusIndex;
    dest->FUploadDownloadState = FUploadDownloadState;
    TBaseItem::AssignTo(Dest);
}

bool TRealParamItem::IsSegmentedType() const
{
    return FParamType == TRParamType::ptype_Segmented || FParamType == TRParamType::ptype_Segmented_DC_BA
        || FParamType == TRParamType::ptype_Segmented_D_C_BA;
}

// Plain properties ------------------------------------------------------------------------------------------

void TRealParamItem::SetParameterNumberID(int32_t Value)
{
    // Setting the present value again ends here, so Changed runs only for a real change. The
    // setters below follow the same pattern.
    if (Value == FParamNumberID)
        return;
    FParamNumberID = Value;
    Changed(false);
}

void TRealParamItem::SetCaptionName(const QString& Value)
{
    if (Value == FNameCaption)
        return;
    FNameCaption = Value;
    Changed(false);
}

void TRealParamItem::SetDescription(const QString& Value)
{
    if (Value == FDescription)
        return;
    FDescription = Value;
    Changed(false);
}

void TRealParamItem::SetStatusStr(const QString& Value)
{
    if (Value == FStatusStr)
        return;
    FStatusStr = Value;
    Changed(false);
}

void TRealParamItem::SetStatusIndex(int32_t Value)
{
    if (Value == FStatusIndex)
        return;
    FStatusIndex = Value;
    Changed(false);
}

void TRealParamItem::SetUploadDownloadState(TRealParamUploadDownloadState aValue)
{
    if (aValue == FUploadDownloadState)
        return;
    FUploadDownloadState = aValue;
    Changed(false);
}

// Slots ----------------------------------------------------------------------------------------------------

TBaseParamItem* TRealParamItem::GetParameter() const
{
    return IsSegmentedType() ? nullptr : FParamSegments[0].Get();
}

void TRealParamItem::SetParameter(TBaseParamItem* Value)
{
    // Segmented types are refused here and plain ones in SetParamSegment, so each kind has just
    // one way to fill its slots.
    if (IsSegmentedType() || FParamSegments[0].Holds(Value))
        return;
    FParamSegments[0].Reset(Value);
    // A plain type is read and written through slot 0 alone; the others are emptied so that
    // FilledItems and IsAssignedEmpty see no leftovers.
    for (int i = 1; i < 4; ++i)
        FParamSegments[i].Reset();
    if (Value)
        Value->SetMyRealParamItem(this);
    FSegmentedSize = 0;
    Changed(false);
}

TBaseParamItem* TRealParamItem::GetSegment(int aSlot) const
{
    // The index is not checked here, unlike in GetParamSubItem, so callers must pass 0 to 3. A
    // plain type gives null even when slot 0 is filled.
    return IsSegmentedType() ? FParamSegments[aSlot].Get() : nullptr;
}

void TRealParamItem::SetParamSegment(int aSlot, TBaseParamItem* Value)
{
    if (!IsSegmentedType() || aSlot < 0 || aSlot > 3 || FParamSegments[aSlot].Holds(Value))
        return;
    FParamSegments[aSlot].Reset(Value);
    if (Value)
        Value->SetMyRealParamItem(this);
    RecountSegments();
    Changed(false);
}

TBaseParamItem* TRealParamItem::GetParamSubItem(TParamDigitType aSubItemDigit) const
{
    return GetParamSubItem(SlotOf(aSubItemDigit));
}

TBaseParamItem* TRealParamItem::GetParamSubItem(int aSubItemDigitIndex) const
{
    if (aSubItemDigitIndex < 0 || aSubItemDigitIndex > 3)
        return nullptr;
    return FParamSegments[aSubItemDigitIndex].Get();
}

bool TRealParamItem::IsAssignedEmpty() const
{
    // Judged from the slots and not from FSegmentedSize, which SetParameter leaves at 0 even when
    // it has stored an item.
    return FilledItems().empty();
}

bool TRealParamItem::ParameterItemIsIn(const TBaseParamItem* aParameterItem, TParamDigitType& WhichDigit) const
{
    if (!aParameterItem)
        return false;
    // The lowest matching slot wins. WhichDigit is written only when the answer is true.
    for (int i = 0; i < 4; ++i)
        if (FParamSegments[i].Get() == aParameterItem) {
            WhichDigit = static_cast<TParamDigitType>(i);
            return true;
        }
    return false;
}

bool TRealParamItem::RemoveSubitemFromSegment(TParamDigitType Which)
{
    TBaseParamItem* item = GetParamSubItem(Which);
    if (!item)
        return false;
    // Only the link is cut and the item itself lives on; DelSubitemFromSegment is the variant that
    // also frees it.
    if (item->GetMyRealParamItem() == this)
        item->SetMyRealParamItem(nullptr);
    FParamSegments[SlotOf(Which)].Reset();
    RecountSegments();
    Changed(false);
    return true;
}

bool TRealParamItem::DelSubitemFromSegment(TParamDigitType Which)
{
    // The pointer must be fetched before the removal empties the slot. Freeing comes last, when
    // this object no longer refers to the item.
    TBaseParamItem* item = GetParamSubItem(Which);
    if (!RemoveSubitemFromSegment(Which))
        return false;
    FreeObject(item);
    return true;
}

void TRealParamItem::RecountSegments()
{
    // FSegmentedSize is a stored count, so code that changes a segmented slot has to call this
    // before it reports the change.
    FSegmentedSize = 0;
    for (const TWeakRef<TBaseParamItem>& slot : FParamSegments)
        if (slot.Get())
            ++FSegmentedSize;
}

std::vector<TBaseParamItem*> TRealParamItem::FilledItems() const
{
    std::vector<TBaseParamItem*> items;
    for (const TWeakRef<TBaseParamItem>& slot : FParamSegments)
        if (TBaseParamItem* item = slot.Get())
            items.push_back(item);
    return items;
}

bool TRealParamItem::GetValueATDigit(TParamDigitType aParamDigit, uint8_t& value) const
{
    // GetSegment gives null for a plain type, so digits can be read only from segmented ones. On
    // false, value stays untouched.
    TBaseParamItem* item = GetSegment(SlotOf(aParamDigit));
    double digit = 0;
    if (!item || !item->GetValueAsDouble(digit))
        return false;
    // The cast drops a fraction. In the paired types slot 0 holds two digits, so the result there
    // can exceed 9.
    value = static_cast<uint8_t>(digit);
    return true;
}

bool TRealParamItem::SetValueATDigit(TParamDigitType aParamDigit, uint8_t new_value)
{
    TBaseParamItem* item = GetSegment(SlotOf(aParamDigit));
    if (!item)
        return false;
    // True means only that the slot has an item; whether the item accepted the value is not
    // reported.
    item->SetValueAsDouble(new_value);
    Changed(false);
    return true;
}

// Value ----------------------------------------------------------------------------------------------------

double TRealParamItem::GetValue() const
{
    if (!IsSegmentedType()) {
        double value = 0;
        TBaseParamItem* item = FParamSegments[0].Get();
        return item && item->GetValueAsDouble(value) ? value : 0;
    }
    // One table fits all segmented types, because a paired slot is weighted by its lowest digit.
    // 1205 is 5 + 0 + 200 + 1000 from four single digits, or 5 + 12 * 100 from slots 0 and 2.
    // Empty or unreadable slots add nothing.
    static const double weights[4] = { 1, 10, 100, 1000 };
    double sum = 0;
    for (int i = 0; i < 4; ++i) {
        double digit = 0;
        if (TBaseParamItem* item = FParamSegments[i].Get(); item && item->GetValueAsDouble(digit))
            sum += digit * weights[i];
    }
    return sum;
}

QString TRealParamItem::GetValueInStr() const
{
    if (!IsSegmentedType()) {
        TBaseParamItem* item = FParamSegments[0].Get();
        return item ? item->GetValueInStr() : QString();
    }
    if (FParamType != TRParamType::ptype_Segmented) {
        // A paired slot holds two digits (or the rest above them): joining the slots' own texts would
        // drop the inner zeros (1205 as "125"), so the text is the value's, which reads back unchanged.
        if (IsAssignedEmpty())
            return QString();
        return QString::number(static_cast<int64_t>(GetValue()));
    }
    // A slot without a readable number shows as "_", keeping the other digits in place: 1, none,
    // 0, 5 from the top gives "1_05".
    QString text;
    for (int i = 3; i >= 0; --i) {
        TBaseParamItem* item = FParamSegments[i].Get();
        double digit = 0;
        if (item && item->GetValueAsDouble(digit))
            text += QString::number(static_cast<int64_t>(digit));
        else
            text += u'_';
    }
    return text;
}

namespace {

// What an item holds, to see whether an assignment changed it: its text for a string item, else its number.
QString ValueSnapshot(const TBaseParamItem* aItem)
{
    double value = 0;
    if (aItem->GetParameterType() == TParamValueType::pvt_String || !aItem->GetValueAsDouble(value))
        return aItem->GetValueInStr();
    // Seventeen significant digits tell any two different doubles apart, so equal snapshots mean
    // an unchanged number.
    return QString::number(value, 'g', 17);
}

} // namespace

void TRealParamItem::AssignToSlot(int aSlot, double Value)
{
    TBaseParamItem* item = FParamSegments[aSlot].Get();
    // A digit whose slot is empty is dropped silently: writing 1205 with slot 3 empty leaves 205.
    if (!item)
        return;
    // The item's ValueChangedATLastAssignment keeps the answer of an earlier assignment when this one is
    // refused or changes nothing, so the change is judged from the value itself.
    const QString before = ValueSnapshot(item);
    item->SetValueAsDouble(Value);
    if (ValueSnapshot(item) != before)
        Changed(false);
}

void TRealParamItem::SpreadValue(double Value)
{
    if (!IsSegmentedType()) {
        AssignToSlot(0, Value);
        return;
    }
    // NaN, infinities and numbers beyond the int64_t range must not reach the cast below, whose
    // result would be undefined. Such a value leaves the slots as they are.
    if (!std::isfinite(Value) || std::fabs(Value) > 9.2e18)
        return;
    // Segmented types hold whole numbers only, so 12.9 is written as 12. A negative number yields
    // negative remainders, which GetValue sums back to the same number.
    int64_t n = static_cast<int64_t>(std::trunc(Value));
    switch (FParamType) {
    case TRParamType::ptype_Segmented:
        for (int slot = 0; slot < 3; ++slot) {
            AssignToSlot(slot, double(n % 10));
            n /= 10;
        }
        // The top slot takes all that remains, not just one digit: 12345 puts 5, 4 and 3 in the
        // lower slots and 12 here.
        AssignToSlot(3, double(n));
        break;
    case TRParamType::ptype_Segmented_DC_BA:
        // 1205 becomes 5 in slot 0 and 12 in slot 2; slots 1 and 3 are not written.
        AssignToSlot(0, double(n % 100));
        AssignToSlot(2, double(n / 100));
        break;
    default:
        // 1205 becomes 5 in slot 0, 2 in slot 2 and 1 in slot 3; slot 1 is not written.
        AssignToSlot(0, double(n % 100));
        AssignToSlot(2, double((n / 100) % 10));
        AssignToSlot(3, double(n / 1000));
        break;
    }
}

template <class F> void TRealParamItem::WriteValue(F&& aWrite)
{
    // Declared first, so the bracket is released last, after the progress flag has been cleared,
    // on the normal path and on an exception alike.
    TUpdateBracket update(this);
    FValueChangeingProgress = true;
    try {
        aWrite();
    } catch (...) {
        FValueChangeingProgress = false;
        throw;
    }
    FValueChangeingProgress = false;
}

void TRealParamItem::SetValue(double Value)
{
    if (Value == GetValue())
        return;
    WriteValue([&] { SpreadValue(Value); });
}

void TRealParamItem::SetValueInStr(const QString& Value)
{
    if (Value == GetValueInStr())
        return;
    WriteValue([&] {
        // The string type hands its text to the item unparsed, so text that looks like a number is
        // not reformatted on the way.
        if (FParamType == TRParamType::ptype_String) {
            if (TBaseParamItem* item = FParamSegments[0].Get()) {
                const QString before = ValueSnapshot(item);
                item->SetValueInStr(Value);
                if (ValueSnapshot(item) != before)
                    Changed(false);
            }
            return;
        }
        QString text = Value;
        // Accepts the placeholders GetValueInStr writes: "1_05" is read as 1005.
        if (IsSegmentedType())
            text.replace(u'_', u'0');
        double number = 0;
        // Text that is no number changes nothing and raises no error here.
        if (TryStrToFloat(text, number))
            SpreadValue(number);
    });
}

namespace {

// Suspends the refusal of out-of-limit values on the given items and restores each item's own setting
// when it goes, also when the write in between fails.
class TRefusalSuspension {
public:
    explicit TRefusalSuspension(std::vector<TBaseParamItem*> aItems)
        : FItems(std::move(aItems))
    {
        // Settings are saved in item order, as the destructor pairs them by index. The pointers
        // are plain ones, so the items must outlive this object.
        for (TBaseParamItem* item : FItems) {
            FSaved.push_back(item->GetDisabledWrongValueAssigment());
            item->SetDisabledWrongValueAssigment(false);
        }
    }
    ~TRefusalSuspension()
    {
        for (size_t i = 0; i < FItems.size(); ++i)
            FItems[i]->SetDisabledWrongValueAssigment(FSaved[i]);
    }
    // A copy would restore the saved settings a second time, possibly over a newer one.
    TRefusalSuspension(const TRefusalSuspension&) = delete;
    TRefusalSuspension& operator=(const TRefusalSuspension&) = delete;

private:
    std::vector<TBaseParamItem*> FItems;
    std::vector<bool> FSaved;
};

} // namespace

void TRealParamItem::SetForcedValue(double Value)
{
    TUpdateBracket update(this);
    // Declared after the bracket and so destroyed before it: the items have their own refusal
    // setting back while the update is still open.
    TRefusalSuspension suspension(FilledItems());
    SetValue(Value);
}

void TRealParamItem::SetForcedValue(const QString& Value)
{
    TUpdateBracket update(this);
    TRefusalSuspension suspension(FilledItems());
    SetValueInStr(Value);
}

// Update brackets ----------------------------------------------------------------------------------------

void TRealParamItem::BeginUpdate()
{
    TBaseItem::BeginUpdate();
    std::vector<TWeakRef<TBaseParamItem>> bracketed;
    for (TBaseParamItem* item : FilledItems()) {
        item->BeginUpdate();
        bracketed.emplace_back(item);
    }
    // One entry is kept per nested call. It records the items opened now, since the slots may hold
    // others by the time of the matching EndUpdate.
    FBracketedItems.push_back(std::move(bracketed));
}

void TRealParamItem::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored and does not reach the base class.
    if (FBracketedItems.empty())
        return;
    // The entry is taken off before the base EndUpdate runs, so a bracket opened from within that
    // call finds the stack already in order.
    const std::vector<TWeakRef<TBaseParamItem>> bracketed = std::move(FBracketedItems.back());
    FBracketedItems.pop_back();
    TBaseItem::EndUpdate();
    // Closes exactly the items that were opened, including those since moved out of their slot;
    // items destroyed in between are skipped.
    for (const TWeakRef<TBaseParamItem>& ref : bracketed)
        if (TBaseParamItem* item = ref.Get())
            item->EndUpdate();
}
