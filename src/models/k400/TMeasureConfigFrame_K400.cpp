/*
 * Drives the measurement configuration page and keeps its two distances at full precision. The
 * spin boxes are only a view: FMaximumDistance and FDeadZone hold the numbers, typing updates them
 * through valueChanged, and ShowDistance writes them back with the decimals of the current unit.
 * The P4 and P5 getters therefore answer from the held numbers, whatever the edits show.
 */
#include "models/k400/TMeasureConfigFrame_K400.h"

#include "devicewindows/NoValueControls.h"
#include "models/k400/rules/K400WindowRules.h"

#include "ui_TMeasureConfigFrame_K400.h"

#include <QDoubleSpinBox>

TMeasureConfigFrame_K400::TMeasureConfigFrame_K400(QWidget* Parent)
    : TMeasureConfigFrame(Parent)
    , FUi(std::make_unique<Ui::TMeasureConfigFrame_K400>())
{
    FUi->setupUi(this);
    setObjectName(QStringLiteral("TMeasureConfigFrame_K400"));
    ShowPicture(FUi->MeasureConfigDiagramImage, QStringLiteral("MeasureConfigDiagram"));
    SetMeresModNum(K400MeasurementModeCount);

    SetModeAndUnitCombos(FUi->MeasurementMode_ComboBox, FUi->MeasurementUnit_Combobox);
    SetBindings(K400Bindings(TK400Frame::Configuration));
    // The held values start from what the form's edits contain, before the handlers below are
    // connected.
    FDistanceUnit = GetMertekegyseg();
    FMaximumDistance = FUi->MaximalisMeresiTavolsagSpinEdit->value();
    FDeadZone = FUi->DeadZone_SpinEdit->value();
    // A typed distance is what the edit holds from then on.
    for (QDoubleSpinBox* edit : { FUi->MaximalisMeresiTavolsagSpinEdit, FUi->DeadZone_SpinEdit })
        connect(edit, &QDoubleSpinBox::valueChanged, this, [this, edit](double Value) {
            if (!FShowingDistance)
                HeldDistance(edit) = Value;
        });
}

TMeasureConfigFrame_K400::~TMeasureConfigFrame_K400() = default;

// Edits other than the dead zone one are taken for the maximum distance, so pass only one of these
// two.
double& TMeasureConfigFrame_K400::HeldDistance(const QDoubleSpinBox* Edit)
{
    return Edit == FUi->DeadZone_SpinEdit ? FDeadZone : FMaximumDistance;
}

void TMeasureConfigFrame_K400::ShowDistance(QDoubleSpinBox* Edit, double Value)
{
    // The number is stored before the edit is touched, and the flag then keeps valueChanged from
    // overwriting it. If a unit allows one decimal, 12.345 shows as 12.3 while 12.345 stays held,
    // and a later unit with three decimals shows it whole again.
    HeldDistance(Edit) = Value;
    FShowingDistance = true;
    WithEventsOff([&] {
        // Decimals go first, because a QDoubleSpinBox rounds to its current decimals on setValue.
        Edit->setDecimals(K400DistanceDecimals(FDistanceUnit, Value));
        // A distance no read gave stays without a number when the unit changes.
        if (ShowsNoValue(Edit))
            KeepNoValueShown(Edit);
        else
            Edit->setValue(Value);
    });
    FShowingDistance = false;
}

// The two distances bypass the base fill so that the value reaches the held number unrounded.
void TMeasureConfigFrame_K400::FillBound(const TFrameBinding& Row, double Value)
{
    if (IsRowOf(Row, FUi->MaximalisMeresiTavolsagSpinEdit))
        ShowDistance(FUi->MaximalisMeresiTavolsagSpinEdit, Value);
    else if (IsRowOf(Row, FUi->DeadZone_SpinEdit))
        ShowDistance(FUi->DeadZone_SpinEdit, Value);
    else
        TMeasureConfigFrame::FillBound(Row, Value);
}

void TMeasureConfigFrame_K400::MertekegysegChanged(const QString& Text)
{
    // The unit must be stored before the two calls, since ShowDistance takes the decimals from it.
    FDistanceUnit = Text;
    ShowDistance(FUi->MaximalisMeresiTavolsagSpinEdit, FMaximumDistance);
    ShowDistance(FUi->DeadZone_SpinEdit, FDeadZone);
    FUi->P4UnitLabel->setText(Text);
    FUi->P5UnitLabel->setText(Text);
    TMeasureConfigFrame::MertekegysegChanged(Text);
}

// Each use makes a getter and a silent setter for one combo; the getter gives -1 while no entry is
// selected.
#define K400_CONFIG_COMBO(Name, Combo)                                                                                 \
    int TMeasureConfigFrame_K400::Get##Name() const                                                                    \
    {                                                                                                                  \
        return FUi->Combo->currentIndex();                                                                             \
    }                                                                                                                  \
    void TMeasureConfigFrame_K400::Set##Name(int Value)                                                                \
    {                                                                                                                  \
        SetSilently(FUi->Combo, Value);                                                                                \
    }

K400_CONFIG_COMBO(TimeMode_ItemIndex, TimeMode_Combobox)
K400_CONFIG_COMBO(TemperatureMode_ItemIndex, TemperatureMod_Combobox)

#undef K400_CONFIG_COMBO

float TMeasureConfigFrame_K400::GetP4_Value() const
{
    return static_cast<float>(FMaximumDistance);
}

void TMeasureConfigFrame_K400::SetP4_Value(float Value)
{
    ShowDistance(FUi->MaximalisMeresiTavolsagSpinEdit, Value);
}

float TMeasureConfigFrame_K400::GetP5_Value() const
{
    return static_cast<float>(FDeadZone);
}

void TMeasureConfigFrame_K400::SetP5_Value(float Value)
{
    ShowDistance(FUi->DeadZone_SpinEdit, Value);
}
