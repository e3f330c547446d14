/*
 * Keeps three combos in step with the one code of P10. Device values come in through FillBound and
 * SetP10Value with events off, so they are not reported back. The user's picks arrive in
 * SystemChanged or UnitChanged, which refill the dependent lists where needed, ask AllPartsChosen,
 * fire the unit event and report the code. While FP10NotRead is set, FChosen gathers the picks and
 * no code is reported until all three parts are chosen.
 */
#include "models/hz800/TApplication_Frame_HZ800.h"

#include "devicewindows/MissingPartsLabel.h"
#include "devicewindows/NoValueControls.h"
#include "models/common/rules/CodedParameterParts.h"
#include "models/hz800/rules/HZ800Parameters.h"

#include <QComboBox>
#include <QLabel>

#include <algorithm>

namespace {

// The three combos together code the unit of P10: the unit combo's row stands for them.
constexpr TFrameBinding ApplicationBindings[] = {
    { "EngineeringUnits_ComboBox", HZ800Param::UnitCode, HZ800Param::UnitsDigit, TBindingKind::Code },
};

} // namespace

TApplication_Frame_HZ800::TApplication_Frame_HZ800(QWidget* Parent)
    : TApplication_Frame(Parent)
{
    setObjectName(QStringLiteral("TApplication_Frame_HZ800"));
    // The HZ800 keeps the other parameters when the unit changes: the family's warning does not apply.
    for (const char* name : { "AttentionLabel", "AttentionTextLabel" })
        if (auto* label = findChild<QLabel*>(QLatin1String(name)))
            label->hide();
    // The family reports its combos as digits of P00; the HZ800 codes them in P10.
    for (QComboBox* combo : { OperatingMode_ComboBox, CalculationSystem_ComboBox, EngineeringUnits_ComboBox })
        disconnect(combo, nullptr, this, nullptr);
    // Filled before SetUnitTable below, which picks the unit list by this combo's index.
    WithEventsOff([this] {
        OperatingMode_ComboBox->clear();
        OperatingMode_ComboBox->addItems(HZ800OperatingModes());
        OperatingMode_ComboBox->setCurrentIndex(0);
        OperatingMode_ComboBox->setEnabled(true);
    });
    // Qt sends activated only for a user's pick, also when the same entry is picked again. The
    // setCurrentIndex calls in this class therefore do not start these handlers, and a list of one
    // entry can still be chosen.
    connect(OperatingMode_ComboBox, &QComboBox::activated, this, [this] { SystemChanged(); });
    connect(CalculationSystem_ComboBox, &QComboBox::activated, this, [this] { SystemChanged(); });
    connect(EngineeringUnits_ComboBox, &QComboBox::activated, this, [this] { UnitChanged(); });
    for (const QComboBox* combo : { OperatingMode_ComboBox, CalculationSystem_ComboBox, EngineeringUnits_ComboBox })
        ReportsItself(combo);
    SetBindings(ApplicationBindings);
    SetUnitTable(&HZ800UnitTable(THZ800UnitTableKind::OpModeMERandME));
}

int TApplication_Frame_HZ800::GetP10Value() const
{
    return HZ800P10FromSelection(OperatingMode_ComboBox->currentIndex(), CalculationSystem_ComboBox->currentIndex(),
        EngineeringUnits_ComboBox->currentIndex());
}

// The mode is set first and the lists are filled next, because the unit text is read from the
// refilled combo. The event carries Value as it was given, not a code worked out again from the
// selection.
void TApplication_Frame_HZ800::SetP10Value(int Value)
{
    WithEventsOff([&] {
        const THZ800Selection selection = HZ800SelectionFromP10(Value);
        OperatingMode_ComboBox->setCurrentIndex(selection.Mode);
        FillMeasModeAndUnitCombos(selection.System, selection.UnitIndex, selection.Mode);
        SetMertekegyseg(EngineeringUnits_ComboBox->currentText());
        if (OnChangeEngineeringUnit)
            OnChangeEngineeringUnit(this, Value, GetMertekegyseg());
    });
}

void TApplication_Frame_HZ800::FillBound(const TFrameBinding& Row, double Value)
{
    if (IsRowOf(Row, EngineeringUnits_ComboBox))
        SetP10Value(static_cast<int>(Value));
}

// Also called with an empty Reason once P10 is given: the same path then drops the picks, turns
// FP10NotRead off and returns before the unit is blanked.
void TApplication_Frame_HZ800::MarkBoundNotRead(const TFrameBinding& Row, const QString& Reason)
{
    if (!IsRowOf(Row, EngineeringUnits_ComboBox)) {
        TApplication_Frame::MarkBoundNotRead(Row, Reason);
        return;
    }
    // The three combos code the row together: each shows the row's state.
    for (const QComboBox* combo : Parts()) {
        // Keeps the characters alive that the temporary binding points to during the call.
        const QByteArray name = combo->objectName().toLatin1();
        TApplication_Frame::MarkBoundNotRead({ name.constData(), Row.P, Row.Digit, Row.Kind }, Reason);
    }
    FChosen.clear();
    FDeviceGivenPart = nullptr;
    ShowMissingPartsText(this, QString());
    // Set before EnableUnitCombos, which reads it to decide whether a list of one entry can be
    // picked.
    FP10NotRead = !Reason.isEmpty();
    EnableUnitCombos();
    if (!FP10NotRead)
        return;
    // No unit is known: the labels that show it show none.
    WithEventsOff([this] {
        SetMertekegyseg(QString());
        if (OnChangeEngineeringUnit)
            OnChangeEngineeringUnit(this, -1, QString());
    });
}

void TApplication_Frame_HZ800::MarkUnitListsNotRead(const QString& Reason, const QString& Text)
{
    FUnitListsNotReadText = Text;
    if (Text.isEmpty())
        return;
    // The operating mode the device gave stands as given; the other two parts wait for lists to choose from.
    if (!FP10NotRead) {
        // P10 was read, yet its system and unit can't be shown, so the page waits as if it were
        // not. Marking the mode as given by the device keeps GetPartsPicked false until the user
        // picks something.
        FP10NotRead = true;
        FChosen = { OperatingMode_ComboBox };
        FDeviceGivenPart = OperatingMode_ComboBox;
    }
    // Earlier picks came from lists that no longer count; a pick of the operating mode stays.
    FChosen.removeAll(CalculationSystem_ComboBox);
    FChosen.removeAll(EngineeringUnits_ComboBox);
    WithEventsOff([&] {
        for (QComboBox* combo : { CalculationSystem_ComboBox, EngineeringUnits_ComboBox })
            ShowNoValue(combo, Reason);
        SetMertekegyseg(QString());
        if (OnChangeEngineeringUnit)
            OnChangeEngineeringUnit(this, -1, QString());
    });
    ShowMissingPartsText(this, Text);
}

bool TApplication_Frame_HZ800::GetPartsPicked() const
{
    return FP10NotRead && std::any_of(FChosen.begin(), FChosen.end(), [this](const QComboBox* Part) {
        return Part != FDeviceGivenPart;
    });
}

QList<QComboBox*> TApplication_Frame_HZ800::Parts() const
{
    return { OperatingMode_ComboBox, CalculationSystem_ComboBox, EngineeringUnits_ComboBox };
}

// Records the pick and tells the caller whether it may report. If the mode is picked first,
// FChosen holds one part, the other two combos go to -1 and are named on the page, and the result
// is false. The pick that completes the three ends the waiting state and returns true.
bool TApplication_Frame_HZ800::AllPartsChosen(QComboBox* Chosen)
{
    if (!FP10NotRead)
        return true;
    if (Chosen->currentIndex() >= 0 && !FChosen.contains(Chosen))
        FChosen << Chosen;
    // Picked again, the part the device gave is the user's choice too.
    if (Chosen->currentIndex() >= 0 && Chosen == FDeviceGivenPart)
        FDeviceGivenPart = nullptr;
    // The pick stays in FChosen, but nothing can be complete without unit lists, so the caller
    // never reports here.
    if (!FUnitListsNotReadText.isEmpty()) {
        ShowMissingPartsText(this, FUnitListsNotReadText);
        return false;
    }
    QStringList missing;
    WithEventsOff([&] {
        for (QComboBox* combo : Parts())
            if (!FChosen.contains(combo)) {
                // A refill selects an entry by itself; without this reset it would look like the
                // user's choice.
                combo->setCurrentIndex(-1);
                missing << PageCaptionOf(combo);
            }
    });
    ShowMissingPartsText(this, MissingPartsText(HZ800Param::UnitCode, missing));
    if (!missing.isEmpty())
        return false;
    // Sent whole: from here the combos show the row's new value.
    FP10NotRead = false;
    FChosen.clear();
    FDeviceGivenPart = nullptr;
    // With FP10NotRead off, a list of one entry is disabled again.
    EnableUnitCombos();
    return true;
}

void TApplication_Frame_HZ800::EnableUnitCombos()
{
    for (QComboBox* combo : { CalculationSystem_ComboBox, EngineeringUnits_ComboBox })
        combo->setEnabled(combo->count() > 1 || (FP10NotRead && combo->count() > 0));
}

void TApplication_Frame_HZ800::SetUnitTable(const THZ800UnitTable* Table)
{
    // Only the pointer is kept, so the table must live as long as the frame uses it.
    FUnitTable = Table;
    // A null table empties the combos but leaves the page's text, and with it the unknown-lists
    // state, in place.
    if (Table)
        FUnitListsNotReadText.clear();
    FLepesTav = Table ? Table->Step : 1;
    WithEventsOff([this] { FillCalcSystemAndEngUnits(); });
}

void TApplication_Frame_HZ800::FillCalcSystemAndEngUnits()
{
    // The base constructor asks before this frame has a table.
    if (FUnitTable) {
        // The indexes are read before the lists are cleared, so a selection carries over by
        // position, not by text.
        FillMeasModeAndUnitCombos(CalculationSystem_ComboBox->currentIndex(), EngineeringUnits_ComboBox->currentIndex(),
            OperatingMode_ComboBox->currentIndex());
        return;
    }
    for (QComboBox* combo : { CalculationSystem_ComboBox, EngineeringUnits_ComboBox }) {
        combo->clear();
        combo->setCurrentIndex(-1);
        combo->setEnabled(false);
    }
}

void TApplication_Frame_HZ800::FillMeasModeAndUnitCombos(int System, int UnitIndex, int Mode)
{
    if (!FUnitTable)
        return;
    const QStringList systems = FUnitTable->Systems();
    // The unit list depends on the corrected index: with two systems, System 5 becomes 0 and the
    // units of system 0 are listed.
    const int system = System >= 0 && System < systems.size() ? System : 0;
    CalculationSystem_ComboBox->clear();
    CalculationSystem_ComboBox->addItems(systems);
    CalculationSystem_ComboBox->setCurrentIndex(systems.isEmpty() ? -1 : system);
    const QStringList units = FUnitTable->Units(Mode < 0 ? 0 : Mode, system);
    EngineeringUnits_ComboBox->clear();
    EngineeringUnits_ComboBox->addItems(units);
    EngineeringUnits_ComboBox->setCurrentIndex(
        units.isEmpty() ? -1 : (UnitIndex >= 0 && UnitIndex < units.size() ? UnitIndex : 0));
    EnableUnitCombos();
}

void TApplication_Frame_HZ800::FireUnitEvent()
{
    SetMertekegyseg(EngineeringUnits_ComboBox->currentText());
    if (OnChangeEngineeringUnit)
        OnChangeEngineeringUnit(this, GetP10Value(), GetMertekegyseg());
}

void TApplication_Frame_HZ800::SystemChanged()
{
    // Two combos share this handler and sender() tells which one was picked. Called outside a
    // signal it is null, and AllPartsChosen is then skipped.
    auto* chosen = qobject_cast<QComboBox*>(sender());
    const int system = CalculationSystem_ComboBox->currentIndex();
    // Taken before the refill, since the same index may name another unit afterwards.
    const QString unit = EngineeringUnits_ComboBox->currentText();
    FillMeasModeAndUnitCombos(
        system, EngineeringUnits_ComboBox->currentIndex(), OperatingMode_ComboBox->currentIndex());
    // A unit chosen from another list is no choice of this one.
    if (FP10NotRead && EngineeringUnits_ComboBox->currentText() != unit)
        FChosen.removeAll(EngineeringUnits_ComboBox);
    if (chosen && !AllPartsChosen(chosen))
        return;
    if (EngineeringUnits_ComboBox->currentIndex() >= 0) {
        FireUnitEvent();
        WithEventsForcedOn([this] { UnitChanged(); });
    }
    ReportBound(EngineeringUnits_ComboBox, GetP10Value());
    // Uses the index from before the refill; -1 means no system was selected, and no change is
    // announced.
    if (system >= 0)
        DoChangeCalcSystem(system == 0);
}

void TApplication_Frame_HZ800::UnitChanged()
{
    // The index is tested first because AllPartsChosen changes state: an empty selection must not
    // get that far.
    if (EngineeringUnits_ComboBox->currentIndex() < 0 || !AllPartsChosen(EngineeringUnits_ComboBox))
        return;
    FireUnitEvent();
    ReportBound(EngineeringUnits_ComboBox, GetP10Value());
}
