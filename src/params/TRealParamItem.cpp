#include "params/TRealParamItem.h"

#include "params/TBaseParamItem.h"
#include "platform/SysUtils.h"

#include <cmath>

void TRealParamItem::Create(TCollection* Collection, int32_t aParamNumberID, TRParamType aParamType)
{
    FParamNumberID = aParamNumberID;
    FParamType = aParamType;
    TBaseItem::Create(Collection);
}

TRealParamItem::~TRealParamItem()
{
    for (TWeakRef<TBaseParamItem>& slot : FParamSegments) {
        if (TBaseParamItem* item = slot.Get(); item && item->GetMyRealParamItem() == this)
            item->SetMyRealParamItem(nullptr);
        slot.Reset();
    }
}

void TRealParamItem::Init()
{
    TBaseItem::Init();
    FSegmentedSize = 0;
    FValueChangeingProgress = false;
}

bool TRealParamItem::IsSegmentedType() const
{
    return FParamType == TRParamType::ptype_Segmented || FParamType == TRParamType::ptype_Segmented_DC_BA
        || FParamType == TRParamType::ptype_Segmented_D_C_BA;
}

TBaseParamItem* TRealParamItem::GetParameter() const
{
    return IsSegmentedType() ? nullptr : FParamSegments[0].Get();
}

void TRealParamItem::SetParameter(TBaseParamItem* Value)
{
    if (IsSegmentedType() || FParamSegments[0].Holds(Value))
        return;
    FParamSegments[0].Reset(Value);
    for (int i = 1; i < 4; ++i)
        FParamSegments[i].Reset();
    if (Value)
        Value->SetMyRealParamItem(this);
    FSegmentedSize = 0;
    Changed(false);
}

TBaseParamItem* TRealParamItem::GetParamSubItem(int aSubItemDigitIndex) const
{
    if (aSubItemDigitIndex < 0 || aSubItemDigitIndex > 3)
        return nullptr;
    return FParamSegments[aSubItemDigitIndex].Get();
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

void TRealParamItem::RecountSegments()
{
    FSegmentedSize = 0;
    for (const TWeakRef<TBaseParamItem>& slot : FParamSegments)
        if (slot.Get())
            ++FSegmentedSize;
}

double TRealParamItem::GetValue() const
{
    if (!IsSegmentedType()) {
        double value = 0;
        TBaseParamItem* item = FParamSegments[0].Get();
        return item && item->GetValueAsDouble(value) ? value : 0;
    }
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
    QString text;
    for (int i = 3; i >= 0; --i) {
        TBaseParamItem* item = FParamSegments[i].Get();
        double digit = 0;
        if (item && item->GetValueAsDouble(digit))
            text += QString::number(static_cast<int64_t>(digit));
        else if (FParamType == TRParamType::ptype_Segmented)
            text += u'_';
    }
    return text;
}

void TRealParamItem::AssignToSlot(int aSlot, double Value)
{
    TBaseParamItem* item = FParamSegments[aSlot].Get();
    if (!item)
        return;
    item->SetValueAsDouble(Value);
    if (item->GetValueChangedATLastAssignment())
        Changed(false);
}

void TRealParamItem::SpreadValue(double Value)
{
    if (!IsSegmentedType()) {
        AssignToSlot(0, Value);
        return;
    }
    if (!std::isfinite(Value) || std::fabs(Value) > 9.2e18)
        return;
    int64_t n = static_cast<int64_t>(std::trunc(Value));
    switch (FParamType) {
    case TRParamType::ptype_Segmented:
        for (int slot = 0; slot < 3; ++slot) {
            AssignToSlot(slot, double(n % 10));
            n /= 10;
        }
        AssignToSlot(3, double(n));
        break;
    case TRParamType::ptype_Segmented_DC_BA:
        AssignToSlot(0, double(n % 100));
        AssignToSlot(2, double(n / 100));
        break;
    default:
        AssignToSlot(0, double(n % 100));
        AssignToSlot(2, double((n / 100) % 10));
        AssignToSlot(3, double(n / 1000));
        break;
    }
}

void TRealParamItem::SetValue(double Value)
{
    if (Value == GetValue())
        return;
    BeginUpdate();
    FValueChangeingProgress = true;
    try {
        SpreadValue(Value);
    } catch (...) {
        FValueChangeingProgress = false;
        EndUpdate();
        throw;
    }
    FValueChangeingProgress = false;
    EndUpdate();
}

void TRealParamItem::SetValueInStr(const QString& Value)
{
    if (Value == GetValueInStr())
        return;
    BeginUpdate();
    FValueChangeingProgress = true;
    try {
        if (FParamType == TRParamType::ptype_String) {
            if (TBaseParamItem* item = FParamSegments[0].Get()) {
                item->SetValueInStr(Value);
                if (item->GetValueChangedATLastAssignment())
                    Changed(false);
            }
        } else {
            QString text = Value;
            if (IsSegmentedType())
                text.replace(u'_', u'0');
            double number = 0;
            if (TryStrToFloat(text, number))
                SpreadValue(number);
        }
    } catch (...) {
        FValueChangeingProgress = false;
        EndUpdate();
        throw;
    }
    FValueChangeingProgress = false;
    EndUpdate();
}

void TRealParamItem::BeginUpdate()
{
    TBaseItem::BeginUpdate();
    for (const TWeakRef<TBaseParamItem>& slot : FParamSegments)
        if (TBaseParamItem* item = slot.Get())
            item->BeginUpdate();
}

void TRealParamItem::EndUpdate()
{
    TBaseItem::EndUpdate();
    for (const TWeakRef<TBaseParamItem>& slot : FParamSegments)
        if (TBaseParamItem* item = slot.Get())
            item->EndUpdate();
}
