#pragma once
// The measurement configuration page: the base keeps the measurement mode, the unit system and unit, the
// specific gravity and the string holder of modes and units, and runs the mode and unit combos the model
// frame hands it (refilled by mode, selected without reports); the model frames lay out the rest.

#include "devicewindows/TPageFrameBase.h"

#include <functional>

class QComboBox;
class TMultiStringHolder;

using TChange_EventMeasureMode = std::function<void(TObject* Sender, int AktMeasureModeIndex)>;

class TMeasureConfigFrame : public TPageFrameBase {
    Q_OBJECT
public:
    explicit TMeasureConfigFrame(QWidget* Parent = nullptr);
    // The defaults, then the first filling (through the model frame's operation).
    void AfterConstruction() override;

    int GetMertekEgysegRendszerType() const { return FMertekEgysegRendszerTyp; }
    void SetMertekEgysegRendszerType(int Value);
    QString GetMertekegyseg() const { return FMertekEgysegUnit; }
    void SetMertekegyseg(const QString& Value);
    QString GetVolumeMassMertekegyseg() const { return GetVolumeMassMertekegysegText(); }
    float GetSpecificGravity() const { return FSpecificGravity; }
    // Only a different value is taken (and SpecificGravityChanged run).
    void SetSpecificGravity(float Value);
    int GetMeresModNum() const { return FMeasureModeNum; }
    void SetMeresModNum(int Value) { FMeasureModeNum = Value; }
    // Belongs to the owning window and must outlive the frame.
    TMultiStringHolder* GetMeresiModAndMeasureUnitItemsTable() const { return FMERModAndME; }
    void SetMeresiModAndMeasureUnitItemsTable(TMultiStringHolder* Value);
    int GetMeasureModeIndex() const { return FMeasureModeIndex; }
    int GetMertekEgysegUnitIndex() const { return FMertekEgysegUnitIndex; }
    void SetMertekEgysegUnitIndex(int Value) { FMertekEgysegUnitIndex = Value; }
    int GetMeasurementModeIndex() const { return FMeasureModeIndex; }
    // Selects and stores the mode and tells OnMeasureModeIndexChange, without reporting a change.
    void SetMeasurementModeIndex(int Value);
    int GetMeasureUnitIndex() const { return FMertekEgysegUnitIndex; }
    // Refills the unit list for the current mode and selects the unit, without reporting.
    void SetMeasureUnitIndex(int Value);

    TChange_EventMeasureMode OnMeasureModeIndexChange;

    // The mode and unit combos fill through their setters (a mode refills the units).
    void FillBound(const TFrameBinding& Row, double Value) override;
    // The units listed are the measurement mode's: while the mode's row holds no value of the device's, the
    // unit combo lists none and shows none; while the unit's own row holds none, a new mode picks no unit.
    void MarkBoundNotRead(const TFrameBinding& Row, const QString& Reason) override;

protected:
    // The frame's mode and unit combos (P01 and P02 digits 1 and 2): a choice of mode refills the units
    // and reports both, a choice of unit reports the unit. Called once from the model frame's constructor.
    void SetModeAndUnitCombos(QComboBox* ModeCombo, QComboBox* UnitCombo);
    virtual void SpecificGravityChanged(float) { }
    // Stores the mode and tells OnMeasureModeIndexChange.
    virtual void SetMeasureModeIndex(int Index);
    // The unit system changed: the units of the current mode are refilled.
    virtual void MertekEgysegRendszerTypeChanged();
    // The engineering unit changed: the units of the current mode are refilled (a model frame shows the
    // unit beside its distances first).
    virtual void MertekegysegChanged(const QString& Text);
    // The text of the unit combo.
    virtual QString GetVolumeMassMertekegysegText() const;
    // Stores and reports the unit combo's choice.
    void UnitSelected();

    int FMeasureModeIndex = -1;
    int FMertekEgysegUnitIndex = -1;
    TMultiStringHolder* FMERModAndME = nullptr;
    int FMeasureModeNum = -1;
    int FMertekEgysegRendszerTyp = -1;
    QString FMertekEgysegUnit = QStringLiteral("m");
    float FSpecificGravity = 0;

private:
    // Both combos refilled for Mode with the unit UnitIndex selected; without a table both are emptied
    // and disabled.
    void FillMeasModeAndUnitItems();
    void RefillCombos(int Mode, int UnitIndex);
    // Both combos refilled for the selected mode with the stored unit index selected.
    void RefillKeepingUnit();
    void ModeSelected();

    QComboBox* FModeCombo = nullptr;
    QComboBox* FUnitCombo = nullptr;
    // The unit combo's own row holds no value of the device's: a new mode leaves the unit to pick.
    bool FUnitRowNotRead = false;
};
