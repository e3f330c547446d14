/*
 * Shows the parts of device parameter P00 in three combo boxes and reports what the user picks in
 * them. Device values come in through FillBound and the setters, which run with events off; user
 * picks come in through the combos' activated signal and leave through ReportBound and the two
 * callbacks. The unit list depends on the calculation system, so the system has to be set before
 * the unit. FP00NotRead, FMukodesiModChangeEnabled and the length of the mode list together decide
 * whether the mode can be changed.
 */
#include "devicewindows/TApplication_Frame.h"
#include "ui_TApplication_Frame.h"

#include "controls/ComboFilling.h"
#include "controls/TStringHolder.h"
#include "devicewindows/NoValueControls.h"

#include <QComboBox>

namespace {

// Keep the system row ahead of the unit row: SetCalculationSystem_ItemIndex refills the unit
// combo, so a unit filled before it would be lost.
constexpr TFrameBinding ApplicationBindings[] = {
    { "OperatingMode_ComboBox", 0, 1, TBindingKind::Choice },
    { "CalculationSystem_ComboBox", 0, 3, TBindingKind::Choice },
    { "EngineeringUnits_ComboBox", 0, 2, TBindingKind::Choice },
};

} // namespace

std::span<const TFrameBinding> TApplication_Frame::FamilyBindings()
{
    return ApplicationBindings;
}

TApplication_Frame::TApplication_Frame(QWidget* Parent)
    : TPageFrameBase(Parent)
{
    setObjectName(QStringLiteral("TApplication_Frame"));
    Ui::TApplication_Frame ui;
    ui.setupUi(this);
    OperatingMode_ComboBox = ui.OperatingMode_ComboBox;
    CalculationSystem_ComboBox = ui.CalculationSystem_ComboBox;
    EngineeringUnits_ComboBox = ui.EngineeringUnits_ComboBox;
    // No table is set yet, so this empties and disables both combos until
    // SetCalcSystemAndEngUnitsTable brings one.
    FillCalcSystemAndEngUnits();
    UpdateOperatingModeEnabled();

    // Qt emits activated for a user's choice and not for setCurrentIndex, so filling from code
    // does not enter these handlers.
    connect(EngineeringUnits_ComboBox, &QComboBox::activated, this, [this] { UnitSelected(); });
    connect(CalculationSystem_ComboBox, &QComboBox::activated, this, [this] { SystemSelected(); });
    ReportsItself(EngineeringUnits_ComboBox);
    ReportsItself(CalculationSystem_ComboBox);
    SetBindings(ApplicationBindings);
}

// System and unit go through their setters because more than an index hangs on them: the unit
// list, the unit text and the unit callback.
void TApplication_Frame::FillBound(const TFrameBinding& Row, double Value)
{
    if (IsRowOf(Row, CalculationSystem_ComboBox))
        SetCalculationSystem_ItemIndex(static_cast<int>(Value));
    else if (IsRowOf(Row, EngineeringUnits_ComboBox))
        SetEngineeringUnits_ItemIndex(static_cast<int>(Value));
    else
        TPageFrameBase::FillBound(Row, Value);
}

// An empty Reason means the value was read. All the rows belong to P00, so watching the mode row
// alone is enough to keep FP00NotRead current.
void TApplication_Frame::MarkBoundNotRead(const TFrameBinding& Row, const QString& Reason)
{
    TPageFrameBase::MarkBoundNotRead(Row, Reason);
    if (!IsRowOf(Row, OperatingMode_ComboBox))
        return;
    FP00NotRead = !Reason.isEmpty();
    WithEventsOff([this] { UpdateOperatingModeEnabled(); });
}

void TApplication_Frame::UpdateOperatingModeEnabled()
{
    // While P00 is not read the mode is the user's to pick, also from a list of one entry.
    const int count = OperatingMode_ComboBox->count();
    // A list of one entry is disabled once P00 was read and enabled while it is not; an empty list
    // stays disabled in both cases. FMukodesiModChangeEnabled set to false overrides all of this.
    OperatingMode_ComboBox->setEnabled((count > 1 || (FP00NotRead && count > 0)) && FMukodesiModChangeEnabled);
}

void TApplication_Frame::SetMukodesiModChangeEnabled(bool Value)
{
    WithEventsOff([&] {
        FMukodesiModChangeEnabled = Value;
        UpdateOperatingModeEnabled();
    });
}

void TApplication_Frame::SetOperatingModeTable(TStringHolder* Value)
{
    FOperatingModeTable = Value;
    WithEventsOff([&] {
        if (Value) {
            // Fill first: UpdateOperatingModeEnabled counts the entries now in the combo.
            FillComboFromStringHolder(0, Value, OperatingMode_ComboBox);
            UpdateOperatingModeEnabled();
        } else {
            OperatingMode_ComboBox->clear();
            OperatingMode_ComboBox->setEnabled(false);
        }
    });
}

void TApplication_Frame::SetCalcSystemAndEngUnitsTable(TMultiStringHolder* Value)
{
    FMERAndME = Value;
    WithEventsOff([&] { FillCalcSystemAndEngUnits(); });
}

void TApplication_Frame::FillCalcSystemAndEngUnits()
{
    if (FMERAndME) {
        FillCalcSystemAndUnitCombos(0, FMERAndME, CalculationSystem_ComboBox, EngineeringUnits_ComboBox);
        return;
    }
    for (QComboBox* combo : { CalculationSystem_ComboBox, EngineeringUnits_ComboBox }) {
        combo->clear();
        combo->setCurrentIndex(-1);
        combo->setEnabled(false);
    }
}

// Without a table the index is dropped, not kept for later. The refill replaces the unit list but
// leaves the stored unit text alone, so SetEngineeringUnits_ItemIndex has to follow.
void TApplication_Frame::SetCalculationSystem_ItemIndex(int Index)
{
    if (!FMERAndME)
        return;
    WithEventsOff(
        [&] { FillCalcSystemAndUnitCombos(Index, FMERAndME, CalculationSystem_ComboBox, EngineeringUnits_ComboBox); });
}

QString TApplication_Frame::GetMertekegyseg() const
{
    return EngineeringUnits_ComboBox->currentIndex() < 0 ? QString() : FMertekEgyseg;
}

int TApplication_Frame::GetCalculationSystem_ItemIndex() const
{
    return CalculationSystem_ComboBox->currentIndex();
}

int TApplication_Frame::GetOperatingMode_ItemIndex() const
{
    return OperatingMode_ComboBox->currentIndex();
}

void TApplication_Frame::SetOperatingMode_ItemIndex(int Value)
{
    SetSilently(OperatingMode_ComboBox, Value);
}

int TApplication_Frame::GetEngineeringUnits_ItemIndex() const
{
    return EngineeringUnits_ComboBox->currentIndex();
}

void TApplication_Frame::SetEngineeringUnits_ItemIndex(int Value)
{
    WithEventsOff([&] {
        EngineeringUnits_ComboBox->setCurrentIndex(Value);
        // Read after the index is set: index -1 gives an empty text, and the callback then
        // receives -1 with no unit.
        FMertekEgyseg = EngineeringUnits_ComboBox->currentText();
        DoChangeEUnit(-1);
    });
}

// A negative Code stands for the combo's current index: with entry 2 selected, -1 passes 2, while
// a Code of 5 passes 5 whatever is selected.
void TApplication_Frame::DoChangeEUnit(int Code)
{
    if (!OnChangeEngineeringUnit)
        return;
    OnChangeEngineeringUnit(this, Code < 0 ? EngineeringUnits_ComboBox->currentIndex() : Code, FMertekEgyseg);
}

void TApplication_Frame::DoChangeCalcSystem(bool Metric)
{
    if (OnChangeCalcSystemMode)
        OnChangeCalcSystemMode(this, Metric);
}

void TApplication_Frame::UnitSelected()
{
    const int index = EngineeringUnits_ComboBox->currentIndex();
    if (index < 0)
        return;
    // The text is stored before the callback, so a handler that asks GetMertekegyseg already gets
    // the new unit.
    FMertekEgyseg = EngineeringUnits_ComboBox->currentText();
    DoChangeEUnit(-1);
    ReportBound(EngineeringUnits_ComboBox, index);
}

void TApplication_Frame::SystemSelected()
{
    const int system = CalculationSystem_ComboBox->currentIndex();
    if (FMERAndME) {
        // Refilling selects the new system's first unit, which is reported before the system; while P00 is
        // not read no unit is the device's, and the user picks one from the new list.
        FillCalcSystemAndUnitCombos(system, FMERAndME, CalculationSystem_ComboBox, EngineeringUnits_ComboBox);
        if (FP00NotRead) {
            WithEventsOff([&] {
                EngineeringUnits_ComboBox->setCurrentIndex(-1);
                FMertekEgyseg.clear();
            });
            // The combo is at -1 here, so the callback receives index -1 and an empty unit, which
            // takes back the unit of the old system.
            DoChangeEUnit(-1);
        } else if (EngineeringUnits_ComboBox->currentIndex() >= 0)
            WithEventsForcedOn([&] { UnitSelected(); });
    }
    // Reached also without a table; then the system is reported alone, with no unit before it.
    // Index 0 is the metric system, so picking entry 0 passes true to the callback and entry 1
    // passes false.
    ReportBound(CalculationSystem_ComboBox, system);
    if (system >= 0)
        DoChangeCalcSystem(system == 0);
}
