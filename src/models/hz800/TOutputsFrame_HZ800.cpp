/*
 * Keeps two assignments in the units the parameters hold them in and shows them converted into the
 * unit selected on the page. SetHeldUnits and FillBound supply the held side, and ShowAssignments
 * derives the fields and edits from it after each change. Typed values go the other way, through
 * AssignmentEdited, and are reported in the held unit. Because the held value is the source,
 * switching the shown unit back and forth adds no rounding. A field can show no value for two
 * reasons, a parameter not read or a unit not known, and HiddenForUnit tells them apart.
 */
#include "models/hz800/TOutputsFrame_HZ800.h"

#include "devicewindows/NoValueControls.h"
#include "models/hz800/rules/HZ800Parameters.h"
#include "models/hz800/rules/HZ800Units.h"
#include "ui_TOutputsFrame_HZ800.h"

#include <tuple>
#include <utility>

using HZ800Param::ErrorIndication;
using HZ800Param::Output20mA;
using HZ800Param::Output4mA;
using HZ800Param::UnitsDigit;
using HZ800Param::WholeValue;

namespace {

constexpr TFrameBinding OutputsBindings[] = {
    { "OutputValueFor4mA_SpinEdit", Output4mA, WholeValue, TBindingKind::Number },
    { "OutputValueFor20mA_SpinEdit", Output20mA, WholeValue, TBindingKind::Number },
    { "ErrorIndication_Combobox", ErrorIndication, UnitsDigit, TBindingKind::Choice },
};

} // namespace

TOutputsFrame_HZ800::TOutputsFrame_HZ800(QWidget* Parent)
    : TOutputsFrame(Parent)
    , FUi(std::make_unique<Ui::TOutputsFrame_HZ800>())
{
    FUi->setupUi(this);
    setObjectName(QStringLiteral("TOutputsFrame_HZ800"));
    SetCurrentOutputControls({ FUi->OutputValueFor4mA_SpinEdit, FUi->OutputValueFor20mA_SpinEdit, FUi->Unit4mALabel,
        FUi->Unit20mALabel, FUi->ErrorIndication_Combobox });
    SetBindings(OutputsBindings);
}

TOutputsFrame_HZ800::~TOutputsFrame_HZ800() = default;

bool TOutputsFrame_HZ800::GetErrorIndicationFieldOn() const
{
    return !FUi->ErrorIndication_Label->isHidden() && !FUi->ErrorIndication_Combobox->isHidden();
}

void TOutputsFrame_HZ800::SetErrorIndicationFieldOn(bool Value)
{
    FUi->ErrorIndication_Label->setVisible(Value);
    FUi->ErrorIndication_Combobox->setVisible(Value);
}

// Only stores the codes and redraws nothing; the next fill or unit change shows their effect.
void TOutputsFrame_HZ800::SetHeldUnits(THeldUnit For4mA, THeldUnit For20mA)
{
    FHeld4mA.Unit = For4mA;
    FHeld20mA.Unit = For20mA;
}

void TOutputsFrame_HZ800::ConvertAssignmentsInUnitOfP10()
{
    for (QDoubleSpinBox* edit : { FUi->OutputValueFor4mA_SpinEdit, FUi->OutputValueFor20mA_SpinEdit }) {
        THeldAssignment& held = HeldOf(edit);
        // One in a unit not known stays so: the unit picked is not the one the device holds it in.
        if (ShowsNoValue(edit) || !held.Unit.InUnitOfP10 || held.Unit.Code < 0 || held.Unit.Code == FMertekegysegCode)
            continue;
        // Decided first, while the held value and code are still the old ones; the next two lines
        // overwrite them, value before code, since the conversion needs the old code.
        const bool changes = HZ800UnitChangeMarksAssignment(held.Unit.Code, FMertekegysegCode, held.Value);
        held.Value = HZ800ConvertAssignment(held.Value, held.Unit.Code, FMertekegysegCode);
        held.Unit.Code = FMertekegysegCode;
        // The held unit is already the new one here, so the reported number is in the unit just
        // picked.
        if (changes)
            ReportBound(edit, held.Value);
    }
    ShowAssignments();
}

// Any edit other than the 4 mA one yields the 20 mA assignment, so pass only these two.
TOutputsFrame_HZ800::THeldAssignment& TOutputsFrame_HZ800::HeldOf(const QDoubleSpinBox* Edit)
{
    return Edit == FUi->OutputValueFor4mA_SpinEdit ? FHeld4mA : FHeld20mA;
}

void TOutputsFrame_HZ800::FillBound(const TFrameBinding& Row, double Value)
{
    for (QDoubleSpinBox* edit : { FUi->OutputValueFor4mA_SpinEdit, FUi->OutputValueFor20mA_SpinEdit })
        if (IsRowOf(Row, edit)) {
            // Value comes in the held unit and is stored unconverted; ShowAssignments does the
            // conversion for display.
            HeldOf(edit).Value = Value;
            ShowAssignments();
            return;
        }
    TOutputsFrame::FillBound(Row, Value);
}

void TOutputsFrame_HZ800::MarkBoundNotRead(const TFrameBinding& Row, const QString& Reason)
{
    // The row's own mark replaces one the unit made.
    for (QDoubleSpinBox* edit : { FUi->OutputValueFor4mA_SpinEdit, FUi->OutputValueFor20mA_SpinEdit })
        if (IsRowOf(Row, edit))
            HeldOf(edit).HiddenForUnit = false;
    TOutputsFrame::MarkBoundNotRead(Row, Reason);
}

// Only names the assignments and changes nothing; fields showing no value are left out, as they
// have no number to send.
QList<int> TOutputsFrame_HZ800::AssignmentsChangedByUnit(int From, int To) const
{
    QList<int> changed;
    for (const auto& [number, held, edit] : { std::tuple { Output4mA, FHeld4mA, FUi->OutputValueFor4mA_SpinEdit },
             std::tuple { Output20mA, FHeld20mA, FUi->OutputValueFor20mA_SpinEdit } })
        if (!ShowsNoValue(edit) && HZ800UnitChangeMarksAssignment(From, To, held.Value))
            changed << number;
    return changed;
}

void TOutputsFrame_HZ800::ShowMertekegyseg(const QString& Text)
{
    TOutputsFrame::ShowMertekegyseg(Text);
    ShowAssignments();
}

void TOutputsFrame_HZ800::MertekegysegCodeChanged(int)
{
    ShowAssignments();
}

void TOutputsFrame_HZ800::AssignmentEdited(QDoubleSpinBox* Edit, float& Field, double Value)
{
    // What the user typed is in the shown unit; the parameters keep it in the unit they hold it in.
    THeldAssignment& held = HeldOf(Edit);
    Field = static_cast<float>(Value);
    // With no known unit to convert back to, the typed value fixes it: the assignment is now held
    // in the shown unit and no longer follows P10, so ConvertAssignmentsInUnitOfP10 passes it
    // over.
    if (UnitNotKnown(held)) {
        held.Unit = { FMertekegysegCode, false };
        held.HiddenForUnit = false;
    }
    // If the value is held in bar and shown in mbar, for instance, a typed 500 is kept and
    // reported as 0.5.
    held.Value = HZ800ConvertAssignment(Value, FMertekegysegCode, held.Unit.Code);
    ReportBound(Edit, held.Value);
}

void TOutputsFrame_HZ800::ShowOutputValueFor4mA(float Value)
{
    // Converted back into the held unit first, because ShowAssignments computes the display from
    // the held value and would otherwise convert twice.
    FHeld4mA.Value = HZ800ConvertAssignment(Value, FMertekegysegCode, FHeld4mA.Unit.Code);
    ShowAssignments();
}

void TOutputsFrame_HZ800::ShowOutputValueFor20mA(float Value)
{
    FHeld20mA.Value = HZ800ConvertAssignment(Value, FMertekegysegCode, FHeld20mA.Unit.Code);
    ShowAssignments();
}

void TOutputsFrame_HZ800::ShowAssignments()
{
    // Events are off so that redrawing is not taken for the user's edit.
    WithEventsOff([this] {
        const auto show = [this](THeldAssignment& Held, float& Field, QDoubleSpinBox* Edit) {
            const bool hide = UnitNotKnown(Held) && !FMertekegysegStr.isEmpty();
            // A field already without a value keeps its own reason, and HiddenForUnit stays false,
            // so the branch below ends only marks made here.
            if (hide && !ShowsNoValue(Edit)) {
                ShowNoValue(Edit, tr("The device holds this value in the unit of P10, which was not read"));
                Held.HiddenForUnit = true;
            } else if (!hide && Held.HiddenForUnit) {
                EndNoValue(Edit);
                Held.HiddenForUnit = false;
            }
            // An assignment no read gave shows no number in any unit.
            if (ShowsNoValue(Edit))
                return;
            const double shown = HZ800ConvertAssignment(Held.Value, Held.Unit.Code, FMertekegysegCode);
            Field = static_cast<float>(shown);
            SetSilently(Edit, shown);
        };
        show(FHeld4mA, FOutputValue4mA, FUi->OutputValueFor4mA_SpinEdit);
        show(FHeld20mA, FOutputValue20mA, FUi->OutputValueFor20mA_SpinEdit);
    });
}
