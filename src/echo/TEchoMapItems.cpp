/*
 * Builds, copies and links a curve of distance and amplitude samples on top of the shared curve
 * template. The adding methods create a point with Add or Insert and hand it to a shared helper
 * that fills it in. A new sibling reference and a change in the owned window information both end
 * in the curve's Changed.
 */
#include "echo/TEchoMapItems.h"

TEchoMapItems::TEchoMapItems(TPersistent* AOwner)
    : TCurve(AOwner)
    , FEchoMapWinInfo(std::make_unique<TEchoMapWinInfo>(this))
{
    // A change of the window information is a change of the curve as a whole.
    FEchoMapWinInfo->SetOnChanged([this](TObject*) { Changed(); });
}

TEchoMapItems::~TEchoMapItems()
{
    // The points go first, while handlers of their deletion still meet a whole curve.
    FreeAllItemsReportingDeletion();
}

void TEchoMapItems::Assign(TPersistent* Source)
{
    auto* source = dynamic_cast<TEchoMapItems*>(Source);
    if (!source) {
        TCurve::Assign(Source);
        return;
    }
    // The bracket groups the notifications of clearing, the sibling, the window information and
    // the added points, which would otherwise go out step by step.
    InUpdate(*this, [&] {
        Clear();
        CopyPlainFlags(source->GetUplDwlChecked(), source->GetEnabled());
        CopyUnitsAndGeometryFrom(*source);
        SetSiblingEchoMapItems(source->GetSiblingEchoMapItems());
        FEchoMapWinInfo->Assign(source->GetEchoMapWinInfo());
        for (int i = 0; i < source->Count(); ++i)
            AddFromOtherItem(source->GetItem(i));
        SetModified(true);
    });
}

TEchoMapItem* TEchoMapItems::AddNewItem(double aDistValue, const QString& aDistValueUnitStr, uint8_t aDistValueUnitCode,
    double aAmplValue, const QString& aAmplValueUnitStr, uint8_t aAmplValueUnitCode, uint16_t aADValue)
{
    return SetNewPoint(Add(), aDistValue, aDistValueUnitStr, aDistValueUnitCode, aAmplValue, aAmplValueUnitStr,
        aAmplValueUnitCode, aADValue);
}

TEchoMapItem* TEchoMapItems::AddNewItem(uint16_t aADValue, double aDistValue, double aAmplValue)
{
    return SetNewPointInCurveUnits(Add(), aADValue, aDistValue, aAmplValue);
}

TEchoMapItem* TEchoMapItems::InsertNewItem(int aIndex, double aDistValue, const QString& aDistValueUnitStr,
    uint8_t aDistValueUnitCode, double aAmplValue, const QString& aAmplValueUnitStr, uint8_t aAmplValueUnitCode,
    uint16_t aADValue)
{
    return SetNewPoint(Insert(aIndex), aDistValue, aDistValueUnitStr, aDistValueUnitCode, aAmplValue, aAmplValueUnitStr,
        aAmplValueUnitCode, aADValue);
}

// One-sided: the other curve's own sibling is left as it was, so pairing two curves takes a call
// on each.
void TEchoMapItems::SetSiblingEchoMapItems(TEchoMapItems* Value)
{
    if (FSiblingEchoMapItems.Holds(Value))
        return;
    FSiblingEchoMapItems.Reset(Value);
    Changed();
}

void TEchoMapItems::SetEchoMapWinInfo(TEchoMapWinInfo* Value)
{
    if (!Value || Value == FEchoMapWinInfo.get())
        return;
    // Changed is not called here; the handler set in the constructor calls it when the copy
    // reports a change.
    FEchoMapWinInfo->Assign(Value);
}
