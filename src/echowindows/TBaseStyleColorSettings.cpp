/*
 * Keeps the colours and text style of a list and reports their changes. Each setter compares
 * first, so an equal value notifies nobody. The three colours share ColorChanged, which stores the
 * value, then tells the list if it is still attached, then raises the event; the text style takes
 * the same order with its own call to the list. Assign goes through the setters, so copying
 * reports each property that differs.
 */
#include "echowindows/TBaseStyleColorSettings.h"

void TBaseStyleColorSettings::ColorChanged(TColor& Field, TColor Value, TBaseStyleChangedFlag Flag)
{
    if (Field == Value)
        return;
    Field = Value;
    if (FListView)
        FListView->StyleColorSettingsChanged(this, Flag);
    CallEvent(FOnChanged, this, Flag);
}

void TBaseStyleColorSettings::SetColor(TColor Value)
{
    ColorChanged(FColor, Value, TBaseStyleChangedFlag::tbsColor);
}

void TBaseStyleColorSettings::SetTextColor(TColor Value)
{
    ColorChanged(FTextColor, Value, TBaseStyleChangedFlag::tbsTextColor);
}

void TBaseStyleColorSettings::SetBorderColor(TColor Value)
{
    ColorChanged(FBorderColor, Value, TBaseStyleChangedFlag::tbsBorderColor);
}

void TBaseStyleColorSettings::SetTextStyle(TFontStyles Value)
{
    if (FTextStyle == Value)
        return;
    FTextStyle = Value;
    if (FListView)
        FListView->StyleTextStyleChanged(this);
    CallEvent(FOnChanged, this, TBaseStyleChangedFlag::tbsTextStyle);
}

void TBaseStyleColorSettings::Assign(TPersistent* Source)
{
    auto* source = dynamic_cast<TBaseStyleColorSettings*>(Source);
    if (!source) {
        // A null source or one of another type is left to the base class, and nothing is copied
        // here.
        TPersistent::Assign(Source);
        return;
    }
    SetColor(source->FColor);
    SetTextColor(source->FTextColor);
    SetBorderColor(source->FBorderColor);
    SetTextStyle(source->FTextStyle);
}
