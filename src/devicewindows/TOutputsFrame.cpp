/*
 * Keeps the current output's values in fields and mirrors them in controls supplied by the model
 * frame. Values from code pass through the setters, which store first and then call a virtual
 * display method with events off. Edits by the user arrive through the connected signals, update
 * the field and are reported with ReportBound. The generator mode and the fixed current have no
 * field and are read from their controls. The model frame must hand over its controls before
 * values can appear in them.
 */
#include "devicewindows/TOutputsFrame.h"

#include "devicewindows/PageFrameTables.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>

TOutputsFrame::TOutputsFrame(QWidget* Parent)
    : TPageFrameBase(Parent)
{
    setObjectName(QStringLiteral("TOutputsFrame"));
}

void TOutputsFrame::SetCalcSystemType(int Value)
{
    WithEventsOff([&] {
        FMertekEgysegRendszerTyp = Value;
        CalcSystemTypeChanged(Value);
    });
}

void TOutputsFrame::SetMertekegyseg(const QString& Value)
{
    WithEventsOff([&] {
        FMertekegysegStr = Value;
        ShowMertekegyseg(Value);
    });
}

void TOutputsFrame::SetMertekegysegCode(int Value)
{
    WithEventsOff([&] {
        // Saved before the hook runs, so that an override can see both codes. Starting from -1,
        // setting 2 and then 5 leaves 2 as the old code and 5 as the current one; setting 5 again
        // makes both 5.
        FMertekegysegCodeOld = FMertekegysegCode;
        FMertekegysegCode = Value;
        MertekegysegCodeChanged(Value);
    });
}

void TOutputsFrame::SetOutputValueFor4mA(float Value)
{
    WithEventsOff([&] {
        FOutputValue4mA = Value;
        // The base's display hook for the maximum is empty, so the limit is just stored unless a
        // model frame overrides it.
        ShowOutputValueFor4mA(Value);
    });
}

void TOutputsFrame::SetOutputMaxValueFor4mA(float Value)
{
    WithEventsOff([&] {
        FOutputMaxValue4mA = Value;
        ShowOutputMaxValueFor4mA(Value);
    });
}

void TOutputsFrame::SetOutputValueFor20mA(float Value)
{
    WithEventsOff([&] {
        FOutputValue20mA = Value;
        ShowOutputValueFor20mA(Value);
    });
}

void TOutputsFrame::SetOutputMAxValueFor20mA(float Value)
{
    WithEventsOff([&] {
        FOutputMaxValue20mA = Value;
        ShowOutputMaxValueFor20mA(Value);
    });
}

void TOutputsFrame::SetErrorIndication_ItemIndex(int Value)
{
    WithEventsOff([&] {
        FErrorIndicationMod = Value;
        ShowErrorIndication(Value);
    });
}

void TOutputsFrame::SetCurrentOutputControls(const TCurrentOutputControls& Controls)
{
    // The struct is copied because the caller may pass a temporary. The lambdas below capture this
    // and read the copy, not the parameter.
    FCurrentOutput = Controls;
    // The labels and the three controls are used here without a null test, so the model frame has
    // to fill in the whole struct.
    FCurrentOutput.Unit4mA->setText(FMertekegysegStr);
    FCurrentOutput.Unit20mA->setText(FMertekegysegStr);
    connect(Controls.For4mA, &QDoubleSpinBox::valueChanged, this, [this](double Value) {
        // valueChanged fires for changes from code too, hence the test. It matters for subclasses
        // that change the edit inside WithEventsOff.
        if (!GetEventChangeDisabled())
            AssignmentEdited(FCurrentOutput.For4mA, FOutputValue4mA, Value);
    });
    connect(Controls.For20mA, &QDoubleSpinBox::valueChanged, this, [this](double Value) {
        if (!GetEventChangeDisabled())
            AssignmentEdited(FCurrentOutput.For20mA, FOutputValue20mA, Value);
    });
    // activated is sent for a user's choice and not for setCurrentIndex, so this handler needs no
    // test of the event state.
    connect(Controls.ErrorIndication, &QComboBox::activated, this, [this](int Index) {
        FErrorIndicationMod = Index;
        ReportBound(FCurrentOutput.ErrorIndication, Index);
    });
    // These three are reported by the handlers above. The casts give the list one element type.
    for (const QObject* control : { static_cast<QObject*>(Controls.For4mA), static_cast<QObject*>(Controls.For20mA),
             static_cast<QObject*>(Controls.ErrorIndication) })
        ReportsItself(control);
}

void TOutputsFrame::AssignmentEdited(QDoubleSpinBox* Edit, float& Field, double Value)
{
    // Field refers to FOutputValue4mA or FOutputValue20mA. It is written before the report, so
    // whoever receives the report and calls the getter finds the new value.
    Field = static_cast<float>(Value);
    ReportBound(Edit, Value);
}

void TOutputsFrame::FillBound(const TFrameBinding& Row, double Value)
{
    // The setters are used so that the stored field and the control change together; a plain fill
    // of the control would leave the field behind.
    if (IsRowOf(Row, FCurrentOutput.For4mA))
        SetOutputValueFor4mA(static_cast<float>(Value));
    else if (IsRowOf(Row, FCurrentOutput.For20mA))
        SetOutputValueFor20mA(static_cast<float>(Value));
    else if (IsRowOf(Row, FCurrentOutput.ErrorIndication))
        SetErrorIndication_ItemIndex(static_cast<int>(Value));
    else if (IsRowOf(Row, FGeneratorModeCombo))
        SetCurrentGeneratorMode_ItemIndex(static_cast<int>(Value));
    else
        TPageFrameBase::FillBound(Row, Value);
}

void TOutputsFrame::SetFixedCurrentEdit(QDoubleSpinBox* Edit)
{
    FFixedCurrentEdit = Edit;
}

void TOutputsFrame::SetCurrentGeneratorModeCombo(QComboBox* Combo)
{
    FGeneratorModeCombo = Combo;
    connect(Combo, &QComboBox::activated, this, [this](int Index) {
        // The edits are enabled or disabled before the choice is reported.
        ApplyCurrentGeneratorMode(Index);
        ReportBound(FGeneratorModeCombo, Index);
    });
    ReportsItself(Combo);
}

void TOutputsFrame::ShowMertekegyseg(const QString& Text)
{
    // The labels are null until SetCurrentOutputControls has run. A unit set earlier is kept in
    // FMertekegysegStr and shown when the labels arrive.
    if (FCurrentOutput.Unit4mA)
        FCurrentOutput.Unit4mA->setText(Text);
    if (FCurrentOutput.Unit20mA)
        FCurrentOutput.Unit20mA->setText(Text);
}

void TOutputsFrame::ShowOutputValueFor4mA(float Value)
{
    if (FCurrentOutput.For4mA)
        SetSilently(FCurrentOutput.For4mA, Value);
}

void TOutputsFrame::ShowOutputValueFor20mA(float Value)
{
    if (FCurrentOutput.For20mA)
        SetSilently(FCurrentOutput.For20mA, Value);
}

void TOutputsFrame::ShowErrorIndication(int Index)
{
    if (FCurrentOutput.ErrorIndication)
        SetSilently(FCurrentOutput.ErrorIndication, Index);
}

int TOutputsFrame::GetCurrentGeneratorMode_ItemIndex() const
{
    return FGeneratorModeCombo ? FGeneratorModeCombo->currentIndex() : -1;
}

void TOutputsFrame::SetCurrentGeneratorMode_ItemIndex(int Value)
{
    if (!FGeneratorModeCombo)
        return;
    SetSilently(FGeneratorModeCombo, Value);
    // Selecting from code does not send activated, so the dependent edits have to be switched
    // here.
    ApplyCurrentGeneratorMode(Value);
}

float TOutputsFrame::GetFixOutputCurrent() const
{
    return FFixedCurrentEdit ? static_cast<float>(FFixedCurrentEdit->value()) : 0.0F;
}

void TOutputsFrame::SetFixOutputCurrent(float Value)
{
    if (FFixedCurrentEdit)
        SetSilently(FFixedCurrentEdit, Value);
}

void TOutputsFrame::ApplyCurrentGeneratorMode(int Mode)
{
    // A mode without a rule gives no value, and the edits keep their present state. For a mode
    // with one, the 4 mA and 20 mA edits must already be set; the fixed current edit may be
    // missing.
    const std::optional<TCurrentGeneratorEnables> enables = CurrentGeneratorModeEnables(Mode);
    if (!enables)
        return;
    FCurrentOutput.For4mA->setEnabled(enables->RangeEdits);
    FCurrentOutput.For20mA->setEnabled(enables->RangeEdits);
    if (FFixedCurrentEdit)
        FFixedCurrentEdit->setEnabled(enables->FixedCurrent);
}
