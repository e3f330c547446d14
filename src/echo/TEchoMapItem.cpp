/*
 * Adds a sign flag to the curve point; copying stores the flag before the base step, so the
 * target's notification finds it set.
 */
#include "echo/TEchoMapItem.h"

void TEchoMapItem::Init()
{
    TEchoCurvePoint::Init();
    FNegativ = false;
}

void TEchoMapItem::SetNegativ(bool Value)
{
    if (Value == FNegativ)
        return;
    FNegativ = Value;
    Changed(false);
}

void TEchoMapItem::AssignTo(TPersistent* Dest)
{
    if (auto* dest = dynamic_cast<TEchoMapItem*>(Dest)) {
        CopyCurveValuesTo(dest);
        dest->FNegativ = FNegativ;
    }
    TEchoCurvePoint::AssignTo(Dest);
}
