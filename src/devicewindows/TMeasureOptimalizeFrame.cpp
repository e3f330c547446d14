/*
 * Stores the page's common values and hands new ones to the model frame's virtual display methods.
 * The setters do this with events switched off, so that showing a value from code is not taken for
 * an edit by the user. FillBound sends the damping and density rows of the binding table through
 * these setters and leaves other rows to the base.
 */
#include "devicewindows/TMeasureOptimalizeFrame.h"

#include <cmath>

TMeasureOptimalizeFrame::TMeasureOptimalizeFrame(QWidget* Parent)
    : TPageFrameBase(Parent)
{
    setObjectName(QStringLiteral("TMeasureOptimalizeFrame"));
}

void TMeasureOptimalizeFrame::AfterConstruction()
{
    // The setters below end in pure virtual display methods, so they have to run after the model
    // frame's constructor, once its controls exist.
    TPageFrameBase::AfterConstruction();
    SetCalcSystemType(0);
    SetSpecificGravity(0);
    SetDampingTime(0);
}

void TMeasureOptimalizeFrame::SetCalcSystemType(int Value)
{
    WithEventsOff([&] {
        FCalcSystemTyp = Value;
        ShowSpecificGravityUnit(Value == 0 ? QStringLiteral("kg/dm3")
                : Value == 1               ? QStringLiteral("lb/ft3")
                                           : QString());
        CalcSystemTypeChanged(Value);
    });
}

void TMeasureOptimalizeFrame::SetMertekegyseg(const QString& Value)
{
    WithEventsOff([&] {
        FMertekegysegStr = Value;
        ShowMertekegyseg(Value);
    });
}

void TMeasureOptimalizeFrame::SetSpecificGravity(float Value)
{
    FSpecificGravity = Value;
    WithEventsOff([&] { ShowSpecificGravity(Value); });
    // Called outside the events-off block, and also when the new value equals the old one.
    if (OnChangeSpecificGravity)
        OnChangeSpecificGravity(this, Value);
}

void TMeasureOptimalizeFrame::FillBound(const TFrameBinding& Row, double Value)
{
    if (IsRowOf(Row, FDampingControl))
        // Whole seconds or an index; a value no integer holds shows 0.
        SetDampingTime(std::isfinite(Value) && std::fabs(Value) < 1e9 ? static_cast<int>(std::trunc(Value)) : 0);
    else if (IsRowOf(Row, FGravityControl))
        SetSpecificGravity(static_cast<float>(Value));
    else
        TPageFrameBase::FillBound(Row, Value);
}

void TMeasureOptimalizeFrame::SetDampingTime(int Value)
{
    FDampingTime = Value;
    WithEventsOff([&] { ShowDampingTime(Value); });
}
