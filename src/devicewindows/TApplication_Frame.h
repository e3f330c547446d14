#pragma once
// The application page: operating mode (P00 digit 1), engineering unit (P00 digit 2) and calculation
// system (P00 digit 3), filled from the owning window's string holders. A change here resets the device's
// other parameters, which the page says permanently.

#include "devicewindows/TPageFrameBase.h"

#include <functional>

class TMultiStringHolder;
class TStringHolder;

// (Sender, metric system chosen).
using TChange_Event_CSMode = std::function<void(TObject* Sender, bool CMode_MetricOn)>;
// (Sender, unit code or index, unit text).
using TChange_Event_EUnit = std::function<void(TObject* Sender, int EUnitCode, const QString& EUnit)>;

class TApplication_Frame : public TPageFrameBase {
    Q_OBJECT
public:
    explicit TApplication_Frame(QWidget* Parent = nullptr);

    // The family's rows: operating mode P00 digit 1, calculation system digit 3, unit digit 2 (filled in
    // this order: a new system refills the units).
    static std::span<const TFrameBinding> FamilyBindings();
    void FillBound(const TFrameBinding& Row, double Value) override;
    // While P00 is not read the parts are the user's: a one-entry mode list is offered, and a new system
    // leaves its unit to pick.
    void MarkBoundNotRead(const TFrameBinding& Row, const QString& Reason) override;

    bool GetMukodesiModChangeEnabled() const { return FMukodesiModChangeEnabled; }
    void SetMukodesiModChangeEnabled(bool Value);
    int GetOperatingMode_ItemIndex() const;
    void SetOperatingMode_ItemIndex(int Value);
    int GetCalculationSystem_ItemIndex() const;
    void SetCalculationSystem_ItemIndex(int Index);
    int GetEngineeringUnits_ItemIndex() const;
    void SetEngineeringUnits_ItemIndex(int Value);
    // The unit the unit combo shows: none while it shows no choice (the device gave no value for it).
    QString GetMertekegyseg() const;
    // The holders belong to the owning window and must outlive the frame.
    TMultiStringHolder* GetCalcSystemAndEngUnitsTable() const { return FMERAndME; }
    void SetCalcSystemAndEngUnitsTable(TMultiStringHolder* Value);
    TStringHolder* GetOperatingModeTable() const { return FOperatingModeTable; }
    void SetOperatingModeTable(TStringHolder* Value);

    TChange_Event_CSMode OnChangeCalcSystemMode;
    TChange_Event_EUnit OnChangeEngineeringUnit;

protected:
    virtual void FillCalcSystemAndEngUnits();
    // Fired whatever the event switch says: the window follows the unit also when it set it.
    void DoChangeEUnit(int Code);
    void DoChangeCalcSystem(bool Metric);
    // Stores the unit text without any event.
    void SetMertekegyseg(const QString& Value) { FMertekEgyseg = Value; }

    QComboBox* OperatingMode_ComboBox;
    QComboBox* EngineeringUnits_ComboBox;
    QComboBox* CalculationSystem_ComboBox;

private:
    // The operating mode offers a choice when its list has several entries, or any while P00 is not read: a
    // part of a value the device did not give is the user's to pick, also the only one there is.
    void UpdateOperatingModeEnabled();
    void UnitSelected();
    void SystemSelected();

    bool FMukodesiModChangeEnabled = true;
    bool FP00NotRead = false;
    QString FMertekEgyseg;
    TMultiStringHolder* FMERAndME = nullptr;
    TStringHolder* FOperatingModeTable = nullptr;
};
