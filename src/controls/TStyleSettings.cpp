/*
 * Holds a pen and a brush and notifies only when a new value differs; Assign uses both setters, so
 * one call may notify twice.
 */
#include "controls/TStyleSettings.h"

void TStyleSettings::SetPen(const QPen& Value)
{
    if (FPen != Value) {
        FPen = Value;
        CallEvent(FOnChanged, this);
    }
}

void TStyleSettings::SetBrush(const QBrush& Value)
{
    if (FBrush != Value) {
        FBrush = Value;
        CallEvent(FOnChanged, this);
    }
}

void TStyleSettings::Assign(TPersistent* Source)
{
    if (auto* style = dynamic_cast<TStyleSettings*>(Source)) {
        SetPen(style->FPen);
        SetBrush(style->FBrush);
        return;
    }
    TPersistent::Assign(Source);
}
