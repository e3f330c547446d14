#pragma once
// Fills pairs of combo boxes (calculation system and unit, measurement mode and unit) and single combos
// from string holders.

#include <QComboBox>
#include <QString>

class TMultiStringHolder;
class TStringHolder;

// The marker line of a unit list at which the fixed unit text stands instead.
inline constexpr char16_t EmptyFixTextMarker[] = u"$EMPTY_FIX_TEXT$";

// System combo from list 0 with SystemIndex selected (disabled when it has exactly one item); unit combo
// from list SystemIndex + 1 with item 0 selected, or disabled and empty without such a list.
void FillCalcSystemAndUnitCombos(
    int SystemIndex, const TMultiStringHolder* Holder, QComboBox* SystemCombo, QComboBox* UnitCombo);

// Mode combo from list 0 with ModeIndex selected; unit combo from list
// ModeIndex + ModeCount * UnitSystemIndex + 1 up to a "$EMPTY_FIX_TEXT$" line, where FixUnitText (when not
// empty) is added instead and the combo disabled; UnitIndex selected (item 0 for -1). With no mode (ModeIndex
// -1) or no unit system (UnitSystemIndex -1, the mode combo then left as it is) the unit combo is left empty
// and disabled. Nothing without a holder.
void FillMeasModeAndUnitCombos(int ModeIndex, const TMultiStringHolder* Holder, QComboBox* ModeCombo,
    QComboBox* UnitCombo, int UnitSystemIndex, const QString& FixUnitText, int ModeCount, int UnitIndex);

// The holder's lines with Index selected; disabled with at most one item.
void FillComboFromStringHolder(int Index, const TStringHolder* Holder, QComboBox* Combo);
