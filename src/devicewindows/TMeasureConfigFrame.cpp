#include "devicewindows/TMeasureConfigFrame.h"

TMeasureConfigFrame::TMeasureConfigFrame(QWidget* Parent)
    : TPageFrameBase(Parent)
{
    setObjectName(QStringLiteral("TMeasureConfigFrame"));
}

void TMeasureConfigFrame::AfterConstruction()
{
    TPageFrameBase::AfterConstruction();
    FillMeasModeAndUnitItems();
}

void TMeasureConfigFrame::SetMeasureModeIndex(int Index)
{
    FMeasureModeIndex = Index;
    if (OnMeasureModeIndexChange)
        OnMeasureModeIndexChange(this, Index);
}

void TMeasureConfigFrame::SetMeresiModAndMeasureUnitItemsTable(TMultiStringHolder* Value)
{
    FMERModAndME = Value;
    FillMeasModeAndUnitItems();
}

void TMeasureConfigFrame::SetMertekEgysegRendszerType(int Value)
{
    FMertekEgysegRendszerTyp = Value;
    MertekEgysegRendszerTypeChanged();
}

void TMeasureConfigFrame::SetMertekegyseg(const QString& Value)
{
    FMertekEgysegUnit = Value;
    MertekegysegChanged(Value);
}

void TMeasureConfigFrame::SetSpecificGravity(float Value)
{
    if (Value == FSpecificGravity)
        return;
    FSpecificGravity = Value;
    SpecificGravityChanged(Value);
}
