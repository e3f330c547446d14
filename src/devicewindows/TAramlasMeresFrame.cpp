/*
 * Lets the user choose a flow measurement method and enter the parameters P41, P42 and P46 that go
 * with it. Both ways of choosing a method, the setter used for device values and the combo's
 * activated signal, end in ApplyMethod, which switches the parameter edits and the picture; a
 * user's choice is also reported. The numeric setters write silently, and the base class handles
 * their bindings.
 */
#include "devicewindows/TAramlasMeresFrame.h"
#include "ui_TAramlasMeresFrame.h"

#include "devicewindows/PageFrameTables.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>

namespace {

constexpr TFrameBinding FlowBindings[] = {
    { "AramlasMeresModszerei_Combobox", 40, 11, TBindingKind::Choice },
    { "AramlasMeresModszerei_P41_SpinEdit", 41, 0, TBindingKind::Number },
    { "AramlasMeresModszerei_P42_SpinEdit", 42, 0, TBindingKind::Number },
    { "AramlasMeresModszerei_P46_SpinEdit", 46, 0, TBindingKind::Number },
};

} // namespace

TAramlasMeresFrame::TAramlasMeresFrame(QWidget* Parent)
    : TPageFrameBase(Parent)
{
    setObjectName(QStringLiteral("TAramlasMeresFrame"));
    Ui::TAramlasMeresFrame ui;
    ui.setupUi(this);
    AramlasMeresModszerei_Combobox = ui.AramlasMeresModszerei_Combobox;
    AramlasMeresModszerei_P41_SpinEdit = ui.AramlasMeresModszerei_P41_SpinEdit;
    AramlasMeresModszerei_P42_SpinEdit = ui.AramlasMeresModszerei_P42_SpinEdit;
    AramlasMeresModszerei_P46_SpinEdit = ui.AramlasMeresModszerei_P46_SpinEdit;
    P46UnitLabel = ui.P46UnitLabel;
    FlowStructureImage = ui.FlowStructureImage;
    // Starts with no method shown, so the first list entry is not mistaken for a value of the
    // device.
    AramlasMeresModszerei_Combobox->setCurrentIndex(-1);
    for (QDoubleSpinBox* edit :
        { AramlasMeresModszerei_P41_SpinEdit, AramlasMeresModszerei_P42_SpinEdit, AramlasMeresModszerei_P46_SpinEdit })
        UnboundFloatEdit(edit);

    connect(AramlasMeresModszerei_Combobox, &QComboBox::activated, this, [this] {
        const int method = AramlasMeresModszerei_Combobox->currentIndex();
        if (method < 0)
            return;
        // Applied before the report, so the edits and the picture already fit the method when the
        // report goes out.
        ApplyMethod(method);
        ReportBound(AramlasMeresModszerei_Combobox, method);
    });
    ReportsItself(AramlasMeresModszerei_Combobox);
    FillsNoItemItself(AramlasMeresModszerei_Combobox);
    SetBindings(FlowBindings);
}

// The method takes its own setter so that ApplyMethod runs with it; a plain fill of the combo
// would leave the edits and the picture at the previous method.
void TAramlasMeresFrame::FillBound(const TFrameBinding& Row, double Value)
{
    if (IsRowOf(Row, AramlasMeresModszerei_Combobox))
        SetAramlasMeresModszerei_ItemIndex(static_cast<int>(Value));
    else
        TPageFrameBase::FillBound(Row, Value);
}

// The pair holds the state of P41 and then P42: true and false opens P41 and greys P42. A method
// without a pair leaves both edits as they were, but the picture is updated in either case. P46 is
// not switched here. Disabling only blocks typing; the getters still return the value the edit
// holds.
void TAramlasMeresFrame::ApplyMethod(int Method)
{
    if (const std::optional<std::array<bool, 2>> enabled = FlowMethodParamsEnabled(Method)) {
        AramlasMeresModszerei_P41_SpinEdit->setEnabled((*enabled)[0]);
        AramlasMeresModszerei_P42_SpinEdit->setEnabled((*enabled)[1]);
    }
    ShowPicture(FlowStructureImage, FlowMethodPictureName(Method));
}

void TAramlasMeresFrame::SetCalcSystemType(int Value)
{
    // The new type is stored before the hook runs, so an override can read it through
    // GetCalcSystemType, and controls it changes are written with events off.
    WithEventsOff([&] {
        FMertekEgysegRendszerTyp = Value;
        CalcSystemTypeChanged(Value);
    });
}

// Changes the caption beside P46 and converts no number.
void TAramlasMeresFrame::SetMertekegyseg(const QString& Value)
{
    FMertekegysegStr = Value;
    P46UnitLabel->setText(Value);
}

int TAramlasMeresFrame::GetAramlasMeresModszerei_ItemIndex() const
{
    return AramlasMeresModszerei_Combobox->currentIndex();
}

void TAramlasMeresFrame::SetAramlasMeresModszerei_ItemIndex(int Value)
{
    WithEventsOff([&] {
        AramlasMeresModszerei_Combobox->setCurrentIndex(Value);
        // setCurrentIndex does not emit activated, so the method has to be applied by hand. Unlike
        // the user's path, an index of -1 is passed on too.
        ApplyMethod(Value);
    });
}

float TAramlasMeresFrame::GetP41_Value() const
{
    // The spin box works in double; narrowing to float keeps about seven significant digits.
    return static_cast<float>(AramlasMeresModszerei_P41_SpinEdit->value());
}

void TAramlasMeresFrame::SetP41_Value(float Value)
{
    SetSilently(AramlasMeresModszerei_P41_SpinEdit, Value);
}

float TAramlasMeresFrame::GetP42_Value() const
{
    return static_cast<float>(AramlasMeresModszerei_P42_SpinEdit->value());
}

void TAramlasMeresFrame::SetP42_Value(float Value)
{
    SetSilently(AramlasMeresModszerei_P42_SpinEdit, Value);
}

float TAramlasMeresFrame::GetP46_Value() const
{
    return static_cast<float>(AramlasMeresModszerei_P46_SpinEdit->value());
}

void TAramlasMeresFrame::SetP46_Value(float Value)
{
    SetSilently(AramlasMeresModszerei_P46_SpinEdit, Value);
}
