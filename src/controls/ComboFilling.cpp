/*
 * Rebuilds combo boxes from string holders: old items are cleared, the holder's lines added, an
 * index selected and the enabled state set. A null holder returns before any combo is touched, so
 * the earlier content stays. In a multi-list holder, list 0 fills the first combo and the lists
 * after it hold units, so the index selected in the first combo also decides which unit list is
 * read.
 */
#include "controls/ComboFilling.h"

#include "controls/TStringHolder.h"

void FillCalcSystemAndUnitCombos(
    int SystemIndex, const TMultiStringHolder* Holder, QComboBox* SystemCombo, QComboBox* UnitCombo)
{
    if (!Holder)
        return;
    SystemCombo->clear();
    if (const QStringList* systems = Holder->GetStrings(0))
        SystemCombo->addItems(*systems);
    SystemCombo->setCurrentIndex(SystemIndex);
    // Only a count of exactly one disables the combo here; an empty one stays enabled, unlike in
    // FillComboFromStringHolder.
    SystemCombo->setEnabled(SystemCombo->count() != 1);
    UnitCombo->clear();
    const QStringList* units = Holder->GetStrings(SystemIndex + 1);
    if (units && !units->isEmpty()) {
        UnitCombo->setEnabled(true);
        UnitCombo->addItems(*units);
        UnitCombo->setCurrentIndex(0);
    } else {
        UnitCombo->setEnabled(false);
        UnitCombo->setCurrentIndex(-1);
    }
}

void FillMeasModeAndUnitCombos(int ModeIndex, const TMultiStringHolder* Holder, QComboBox* ModeCombo,
    QComboBox* UnitCombo, int UnitSystemIndex, const QString& FixUnitText, int ModeCount, int UnitIndex)
{
    if (!Holder)
        return;
    // No unit system known: the mode stays, and no unit list can be told.
    if (UnitSystemIndex < 0) {
        UnitCombo->clear();
        UnitCombo->setCurrentIndex(-1);
        UnitCombo->setEnabled(false);
        return;
    }
    ModeCombo->clear();
    if (const QStringList* modes = Holder->GetStrings(0))
        ModeCombo->addItems(*modes);
    ModeCombo->setCurrentIndex(ModeIndex);
    ModeCombo->setEnabled(true);
    UnitCombo->clear();
    // No mode chosen (or none known): no list of units either, until one is.
    if (ModeIndex < 0) {
        UnitCombo->setEnabled(false);
        UnitCombo->setCurrentIndex(-1);
        return;
    }
    // After list 0 the unit lists lie in blocks of ModeCount, one block per unit system. ModeIndex
    // 2, ModeCount 5 and UnitSystemIndex 1 give list 2 + 5 * 1 + 1 = 8.
    const QStringList* units = Holder->GetStrings(ModeIndex + ModeCount * UnitSystemIndex + 1);
    if (!units || units->isEmpty()) {
        UnitCombo->setEnabled(false);
        UnitCombo->setCurrentIndex(-1);
        return;
    }
    UnitCombo->setEnabled(true);
    for (const QString& line : *units) {
        // Lines before the marker stay in the combo and lines after it are dropped. The combo is
        // disabled even when FixUnitText is empty.
        if (line == QStringView(EmptyFixTextMarker)) {
            if (!FixUnitText.isEmpty())
                UnitCombo->addItem(FixUnitText);
            UnitCombo->setEnabled(false);
            break;
        }
        UnitCombo->addItem(line);
    }
    UnitCombo->setCurrentIndex(UnitIndex == -1 ? 0 : UnitIndex);
}

void FillComboFromStringHolder(int Index, const TStringHolder* Holder, QComboBox* Combo)
{
    if (!Holder)
        return;
    Combo->clear();
    Combo->addItems(Holder->GetStrings());
    Combo->setCurrentIndex(Index);
    Combo->setEnabled(Combo->count() > 1);
}
