#pragma once
// The HZ800's outputs page: what the current output shows at 4 mA (P00) and 20 mA (P01), and the error
// indication (P12, older firmware only). The assignments are shown in the unit of P10 (the frame's code),
// whatever unit the parameters hold them in: each is converted from the unit it is held in (SetHeldUnits)
// into the shown one, again whenever the shown unit changes, and a value the user types is reported in the
// held unit. The frame keeps each assignment as the parameters hold it, so a change of the shown unit
// converts nothing for the device and never rounds a value through another unit. An assignment the device
// gave without a unit is in the unit of P10: the user's change of P10 converts it into the new unit
// (ConvertAssignmentsInUnitOfP10). While P10 is not read, the unit of such an assignment is not known: it
// shows its number only as long as no unit is shown beside it, and no value, saying why, once a unit picked
// by the user is; a value the user types is in the unit shown.

#include "devicewindows/TOutputsFrame.h"

#include <memory>

namespace Ui {
class TOutputsFrame_HZ800;
}

class TOutputsFrame_HZ800 : public TOutputsFrame {
    Q_OBJECT
public:
    explicit TOutputsFrame_HZ800(QWidget* Parent = nullptr);
    ~TOutputsFrame_HZ800() override;

    // The error-indication caption and combo, shown or hidden together.
    bool GetErrorIndicationFieldOn() const;
    void SetErrorIndicationFieldOn(bool Value);
    // The unit (P10 code; -1: the shown one) the parameters hold an assignment in. InUnitOfP10: the device
    // named no unit for it; it is in the unit of P10.
    struct THeldUnit {
        int Code = -1;
        bool InUnitOfP10 = false;
    };
    // The held units of the 4 mA and 20 mA assignments; given before the assignments are filled.
    void SetHeldUnits(THeldUnit For4mA, THeldUnit For20mA);
    // The user changed P10 to the shown unit: each assignment held in the unit of P10 is converted into it
    // and reported as an edit when the change changes it (HZ800UnitChangeMarksAssignment).
    void ConvertAssignmentsInUnitOfP10();
    void FillBound(const TFrameBinding& Row, double Value) override;
    void MarkBoundNotRead(const TFrameBinding& Row, const QString& Reason) override;
    // The assignments (P00, P01) a change of the shown unit from code From to code To changes for the
    // device (HZ800UnitChangeMarksAssignment): the window sends them again.
    QList<int> AssignmentsChangedByUnit(int From, int To) const;

protected:
    void ShowMertekegyseg(const QString& Text) override;
    void MertekegysegCodeChanged(int Code) override;
    void AssignmentEdited(QDoubleSpinBox* Edit, float& Field, double Value) override;
    // A value given in the shown unit (SetOutputValueFor4mA, SetOutputValueFor20mA).
    void ShowOutputValueFor4mA(float Value) override;
    void ShowOutputValueFor20mA(float Value) override;

private:
    // An assignment as the parameters hold it: its value in the unit of its code.
    struct THeldAssignment {
        double Value = 0;
        THeldUnit Unit;
        // Its field shows no value because its unit is not known (UnitNotKnown).
        bool HiddenForUnit = false;
    };
    // Held in the unit of a P10 that was not read.
    static bool UnitNotKnown(const THeldAssignment& Held) { return Held.Unit.InUnitOfP10 && Held.Unit.Code < 0; }
    THeldAssignment& HeldOf(const QDoubleSpinBox* Edit);
    // Both assignments converted into the shown unit, into their fields and edits.
    void ShowAssignments();

    std::unique_ptr<Ui::TOutputsFrame_HZ800> FUi;
    THeldAssignment FHeld4mA;
    THeldAssignment FHeld20mA;
};
