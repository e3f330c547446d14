#pragma once
// The HZ800's application page: operating mode (pressure or level), calculation system and engineering
// unit, coded together in the units digit of P10 (P10Value). The unit lists come from one of the firmware
// generations' unit tables; which list a selection shows follows the table's step.

#include "devicewindows/TApplication_Frame.h"
#include "models/hz800/rules/HZ800Units.h"

class TApplication_Frame_HZ800 : public TApplication_Frame {
    Q_OBJECT
public:
    explicit TApplication_Frame_HZ800(QWidget* Parent = nullptr);

    // The code of the selection (-1 for a combination without one).
    int GetP10Value() const;
    // Selects the code's mode, system and unit (a code without a row selects pressure, metric, mBar) without
    // reporting a parameter change, and fires the engineering-unit event with the code and the unit text.
    void SetP10Value(int Value);
    // P10 fills the three combos through SetP10Value.
    void FillBound(const TFrameBinding& Row, double Value) override;
    // While the device has given no P10, none of the three combos shows a choice and each says why; the
    // unit text is empty. A choice the user then makes is sent only once all three show one, and until
    // then the page names those still to choose.
    void MarkBoundNotRead(const TFrameBinding& Row, const QString& Reason) override;

    // While the row deciding the unit lists (the firmware version) is not read: the calculation system and
    // unit combos list nothing and show no value, with Reason as their hint; the operating mode shows what
    // the device gave, if it gave P10; nothing of P10 is reported, and the page says why (Text). A unit table
    // given later ends it.
    void MarkUnitListsNotRead(const QString& Reason, const QString& Text);
    bool GetUnitListsNotRead() const { return !FUnitListsNotReadText.isEmpty(); }
    // While the device has given no P10: whether the user picked some of its three parts, which wait for the
    // others (nothing of them is reported yet, so only the page holds them).
    bool GetPartsPicked() const;

    int GetLepesTav() const { return FLepesTav; }
    const THZ800UnitTable* GetUnitTable() const { return FUnitTable; }
    // The step and the table together: the combos are refilled for the current selection. Without a table
    // both unit combos are cleared and disabled.
    void SetUnitTable(const THZ800UnitTable* Table);

protected:
    void FillCalcSystemAndEngUnits() override;

private:
    // Fills the system combo from the table and the unit combo for (System, Mode), selecting System and
    // UnitIndex where they exist (else the first entry).
    void FillMeasModeAndUnitCombos(int System, int UnitIndex, int Mode);
    void SystemChanged();
    void UnitChanged();
    void FireUnitEvent();
    // While P10 is not read: the combos the user has not chosen show no choice again after a refill, and
    // the page names them; true when all three are chosen. A list of one entry is chosen as any other.
    bool AllPartsChosen(QComboBox* Chosen);
    QList<QComboBox*> Parts() const;
    // A unit combo offers a choice when its list has several entries, or any while P10 is not read: a part
    // of a value the device did not give is the user's to pick, also the only one there is.
    void EnableUnitCombos();

    int FLepesTav = 1;
    // The device gave no P10: the combos hold the user's choices only (FChosen).
    bool FP10NotRead = false;
    QList<const QComboBox*> FChosen;
    // The part among FChosen that the device gave (the operating mode of a P10 read while the unit lists are
    // not known), not the user; none otherwise.
    const QComboBox* FDeviceGivenPart = nullptr;
    // The page's text while the unit lists are not known (MarkUnitListsNotRead); empty otherwise.
    QString FUnitListsNotReadText;
    const THZ800UnitTable* FUnitTable = nullptr;
};
