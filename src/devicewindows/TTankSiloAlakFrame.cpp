/*
 * Binds the shape page's controls to parameters 40 to 45 and keeps them consistent with the chosen
 * shape. A filled shape arrives in FillBound and a user's choice in ShapeSelected; both end in
 * ApplyShape, which enables the dimensions, sets "b:" and changes the picture. The fill runs with
 * events off, while the user's choice reports the variant and then the shape. The unit text and
 * the calculation system are stored first and then handed to virtual hooks that a derived page can
 * override.
 */
#include "devicewindows/TTankSiloAlakFrame.h"
#include "ui_TTankSiloAlakFrame.h"

#include "controls/SmallControlRoutines.h"
#include "devicewindows/NoValueControls.h"
#include "devicewindows/PageFrameTables.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>

namespace {

// Each row ties a control's object name to a parameter. The two choices share parameter 40 as its
// digits 1 and 2; the number rows have 0 there.
constexpr TFrameBinding TankSiloBindings[] = {
    { "TartalyAlak_Combobox", 40, 1, TBindingKind::Choice },
    { "TartalyAlak_b_Combobox", 40, 2, TBindingKind::Choice },
    { "TartalyAlak_P41_SpinEdit", 41, 0, TBindingKind::Number },
    { "TartalyAlak_P42_SpinEdit", 42, 0, TBindingKind::Number },
    { "TartalyAlak_P43_SpinEdit", 43, 0, TBindingKind::Number },
    { "TartalyAlak_P44_SpinEdit", 44, 0, TBindingKind::Number },
    { "TartalyAlak_P45_SpinEdit", 45, 0, TBindingKind::Number },
};

} // namespace

TTankSiloAlakFrame::TTankSiloAlakFrame(QWidget* Parent)
    : TPageFrameBase(Parent)
{
    setObjectName(QStringLiteral("TTankSiloAlakFrame"));
    // The ui struct can be local: the widgets it points to become children of this frame and
    // outlive it.
    Ui::TTankSiloAlakFrame ui;
    ui.setupUi(this);
    TartalyAlak_Combobox = ui.TartalyAlak_Combobox;
    TartalyAlak_b_Combobox = ui.TartalyAlak_b_Combobox;
    FDimensions = { ui.TartalyAlak_P41_SpinEdit, ui.TartalyAlak_P42_SpinEdit, ui.TartalyAlak_P43_SpinEdit,
        ui.TartalyAlak_P44_SpinEdit, ui.TartalyAlak_P45_SpinEdit };
    FUnitLabels = { ui.TartalyAlak_P41_UnitLabel, ui.TartalyAlak_P42_UnitLabel, ui.TartalyAlak_P43_UnitLabel,
        ui.TartalyAlak_P44_UnitLabel, ui.TartalyAlak_P45_UnitLabel };
    TankShapeImage = ui.TankShapeImage;
    for (QComboBox* combo : { TartalyAlak_Combobox, TartalyAlak_b_Combobox })
        combo->setCurrentIndex(-1);
    for (QDoubleSpinBox* edit : FDimensions)
        UnboundFloatEdit(edit);

    // activated fires on a user's choice and not on setCurrentIndex, so filling the page does not
    // run ShapeSelected.
    connect(TartalyAlak_Combobox, &QComboBox::activated, this, [this] { ShapeSelected(); });
    ReportsItself(TartalyAlak_Combobox);
    FillsNoItemItself(TartalyAlak_Combobox);
    SetBindings(TankSiloBindings);
}

void TTankSiloAlakFrame::FillBound(const TFrameBinding& Row, double Value)
{
    // The shape goes through its setter because the other controls depend on it; the base would
    // fill the combo box alone.
    if (IsRowOf(Row, TartalyAlak_Combobox))
        SetTartalyAlak_ItemIndex(static_cast<int>(Value));
    else
        TPageFrameBase::FillBound(Row, Value);
}

void TTankSiloAlakFrame::ApplyShape(int Shape)
{
    const TTankShapeState state = TankShapeState(Shape);
    // Entry 0 belongs to P42, which is FDimensions[1]. Without a P42ToP45 value the four fields
    // keep their enabled state, and P41 is not switched here at all.
    if (state.P42ToP45)
        for (int i = 0; i < 4; ++i)
            FDimensions[i + 1]->setEnabled((*state.P42ToP45)[i]);
    TartalyAlak_b_Combobox->setEnabled(state.BEnabled);
    // A shape with a "b:" chooses its first line, also of a "b:" the device gave no value for; one without
    // chooses none (a "b:" the device gave no value for keeps saying so).
    if (state.BEnabled) {
        EndNoValue(TartalyAlak_b_Combobox);
        TartalyAlak_b_Combobox->setCurrentIndex(0);
    } else if (!ShowsNoValue(TartalyAlak_b_Combobox)) {
        TartalyAlak_b_Combobox->setCurrentIndex(-1);
    }
    ShowPicture(TankShapeImage, GetTankShapePictureName(Shape));
}

void TTankSiloAlakFrame::ShapeSelected()
{
    const int shape = TartalyAlak_Combobox->currentIndex();
    // Has to come before the reports: it decides whether "b:" is enabled and which line it shows.
    ApplyShape(shape);
    WithEventsForcedOn([&] {
        // A disabled "b:" reports -1, which the parameter refuses: that digit keeps what the device gave (of a
        // P40 the device gave no value for, the list's default, once the shape is given).
        ReportBound(
            TartalyAlak_b_Combobox, TartalyAlak_b_Combobox->isEnabled() ? TartalyAlak_b_Combobox->currentIndex() : -1);
    });
    ReportBound(TartalyAlak_Combobox, shape);
}

void TTankSiloAlakFrame::SetCalcSystemType(int Value)
{
    WithEventsOff([&] {
        // Stored before the hook runs, so an override that calls the getter sees the new value.
        FMertekEgysegRendszerTyp = Value;
        CalcSystemTypeChanged(Value);
    });
}

void TTankSiloAlakFrame::SetMertekegyseg(const QString& Value)
{
    WithEventsOff([&] {
        FMertekegysegStr = Value;
        ShowMertekegyseg(Value);
    });
}

void TTankSiloAlakFrame::ShowMertekegyseg(const QString& Text)
{
    for (QLabel* label : FUnitLabels)
        label->setText(Text);
}

int TTankSiloAlakFrame::GetTartalyAlak_ItemIndex() const
{
    return TartalyAlak_Combobox->currentIndex();
}

void TTankSiloAlakFrame::SetTartalyAlak_ItemIndex(int Value)
{
    WithEventsOff([&] {
        TartalyAlak_Combobox->setCurrentIndex(Value);
        // This moves "b:" to its first line or to none, so a caller that restores both sets the
        // shape first and "b:" after it.
        ApplyShape(Value);
    });
}

int TTankSiloAlakFrame::GetTartalyAlak_b_ItemIndex() const
{
    return TartalyAlak_b_Combobox->currentIndex();
}

void TTankSiloAlakFrame::SetTartalyAlak_b_ItemIndex(int Value)
{
    SetSilently(TartalyAlak_b_Combobox, Value);
}

float TTankSiloAlakFrame::GetTartalySiloMeret(int P) const
{
    // P43 reads FDimensions[2]; a number outside 41 to 45 gives 0, and the setter ignores it.
    return P >= 41 && P <= 45 ? static_cast<float>(FDimensions[P - 41]->value()) : 0.0f;
}

void TTankSiloAlakFrame::SetTartalySiloMeret(int P, float Value)
{
    if (P >= 41 && P <= 45)
        SetSilently(FDimensions[P - 41], Value);
}
