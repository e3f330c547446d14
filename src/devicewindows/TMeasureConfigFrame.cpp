#include "devicewindows/TMeasureConfigFrame.h"

#include "controls/ComboFilling.h"
#include "devicewindows/NoValueControls.h"

#include <QComboBox>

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

// A change of the calculation system refills the unit lists for it, keeping the unit the parameter holds.
void TMeasureConfigFrame::MertekEgysegRendszerTypeChanged()
{
    RefillKeepingUnit();
}

void TMeasureConfigFrame::SetMertekegyseg(const QString& Value)
{
    FMertekEgysegUnit = Value;
    MertekegysegChanged(Value);
}

void TMeasureConfigFrame::MertekegysegChanged(const QString&)
{
    RefillKeepingUnit();
}

void TMeasureConfigFrame::RefillKeepingUnit()
{
    // A new system or engineering unit is no edit of the measurement unit: the combo keeps showing the unit
    // index the parameter holds (the device reads it in the new system), not the first unit of the list.
    if (FMERModAndME && FModeCombo)
        RefillCombos(FModeCombo->currentIndex(), FMertekEgysegUnitIndex);
}

QString TMeasureConfigFrame::GetVolumeMassMertekegysegText() const
{
    return FUnitCombo ? FUnitCombo->currentText() : QString();
}

void TMeasureConfigFrame::SetModeAndUnitCombos(QComboBox* ModeCombo, QComboBox* UnitCombo)
{
    FModeCombo = ModeCombo;
    FUnitCombo = UnitCombo;
    connect(FModeCombo, &QComboBox::activated, this, [this] { ModeSelected(); });
    connect(FUnitCombo, &QComboBox::activated, this, [this] { UnitSelected(); });
    ReportsItself(FModeCombo);
    ReportsItself(FUnitCombo);
    // A mode no read gave is no mode (-1) for the units and pages that follow it, not the last one shown.
    FillsNoItemItself(FModeCombo);
}

void TMeasureConfigFrame::FillBound(const TFrameBinding& Row, double Value)
{
    if (IsRowOf(Row, FModeCombo)) {
        SetMeasurementModeIndex(static_cast<int>(Value));
        // A unit combo that is no row of its own lists the units of the mode shown.
        if (FUnitCombo && !FindFrameBinding(Bindings(), FUnitCombo->objectName()))
            WithEventsOff([this] { RefillKeepingUnit(); });
    } else if (IsRowOf(Row, FUnitCombo))
        SetMeasureUnitIndex(static_cast<int>(Value));
    else
        TPageFrameBase::FillBound(Row, Value);
}

void TMeasureConfigFrame::MarkBoundNotRead(const TFrameBinding& Row, const QString& Reason)
{
    TPageFrameBase::MarkBoundNotRead(Row, Reason);
    if (FUnitCombo && IsRowOf(Row, FUnitCombo))
        FUnitRowNotRead = !Reason.isEmpty();
    if (!FUnitCombo || !IsRowOf(Row, FModeCombo))
        return;
    // A unit combo that is no row of its own follows the mode's row entirely.
    const bool ownRow = FindFrameBinding(Bindings(), FUnitCombo->objectName()) != nullptr;
    if (Reason.isEmpty()) {
        if (!ownRow)
            EndNoValue(FUnitCombo);
        return;
    }
    WithEventsOff([&] {
        if (FMERModAndME)
            RefillCombos(-1, -1);
        SetMeasureModeIndex(-1);
        if (!ownRow)
            ShowNoValue(FUnitCombo, Reason);
    });
}

void TMeasureConfigFrame::RefillCombos(int Mode, int UnitIndex)
{
    FillMeasModeAndUnitCombos(Mode, FMERModAndME, FModeCombo, FUnitCombo, FMertekEgysegRendszerTyp, FMertekEgysegUnit,
        FMeasureModeNum, UnitIndex);
}

void TMeasureConfigFrame::FillMeasModeAndUnitItems()
{
    if (!FModeCombo)
        return;
    if (!FMERModAndME) {
        for (QComboBox* combo : { FModeCombo, FUnitCombo }) {
            combo->clear();
            combo->setCurrentIndex(-1);
            combo->setEnabled(false);
        }
        return;
    }
    if (FMertekEgysegRendszerTyp == -1)
        SetMertekEgysegRendszerType(0);
    RefillCombos(0, -1);
    SetMeasureModeIndex(FModeCombo->currentIndex());
}

void TMeasureConfigFrame::SetMeasurementModeIndex(int Value)
{
    WithEventsOff([&] {
        if (FModeCombo)
            FModeCombo->setCurrentIndex(Value);
        SetMeasureModeIndex(Value);
    });
}

void TMeasureConfigFrame::SetMeasureUnitIndex(int Value)
{
    if (!FUnitCombo)
        return;
    WithEventsOff([&] {
        if (FMERModAndME)
            RefillCombos(FModeCombo->currentIndex(), Value);
        FUnitCombo->setCurrentIndex(Value);
        SetMertekEgysegUnitIndex(FUnitCombo->currentIndex());
    });
}

void TMeasureConfigFrame::ModeSelected()
{
    const int mode = FModeCombo->currentIndex();
    SetMeasureModeIndex(mode);
    if (mode < 0)
        return;
    if (FMERModAndME)
        RefillCombos(mode, -1);
    // While the unit's row is not read no unit is the device's: the user picks one from the new list.
    if (FUnitRowNotRead)
        WithEventsOff([&] {
            FUnitCombo->setCurrentIndex(-1);
            SetMertekEgysegUnitIndex(-1);
        });
    // The unit of the new mode is reported even while reports are off for a programmatic update.
    else if (FUnitCombo->currentIndex() >= 0)
        WithEventsForcedOn([&] { UnitSelected(); });
    ReportBound(FModeCombo, mode);
}

void TMeasureConfigFrame::UnitSelected()
{
    SetMertekEgysegUnitIndex(FUnitCombo ? FUnitCombo->currentIndex() : -1);
    if (FUnitCombo)
        ReportBound(FUnitCombo, FMertekEgysegUnitIndex);
}

void TMeasureConfigFrame::SetSpecificGravity(float Value)
{
    if (Value == FSpecificGravity)
        return;
    FSpecificGravity = Value;
    SpecificGravityChanged(Value);
}
