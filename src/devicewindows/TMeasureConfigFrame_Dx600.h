#pragma once
// The measurement configuration page of the Dx600 group: measurement mode (P01 digit 1) with its units
// (P02 digit 2), bargraph (P01 digit 2), temperature (P02 digit 1), time unit (P02 digit 3), rounding (P03)
// and the measuring range P4, P5 and the far-end blocking P6, beside a diagram of the distances.

#include "devicewindows/TMeasureConfigFrame.h"

class TMeasureConfigFrame_Dx600 : public TMeasureConfigFrame {
    Q_OBJECT
public:
    // The tag of the distance unit labels, which the programming window's unit update sets.
    static constexpr int DistanceUnitLabelTag = 666;

    explicit TMeasureConfigFrame_Dx600(QWidget* Parent = nullptr);

    int GetMeasurementModeIndex() const { return FMeasureModeIndex; }
    void SetMeasurementModeIndex(int Value);
    int GetMeasureUnitIndex() const { return FMertekEgysegUnitIndex; }
    void SetMeasureUnitIndex(int Value);
    int GetTimeMode_ItemIndex() const;
    void SetTimeMode_ItemIndex(int Value);
    int GetTemperatureMode_ItemIndex() const;
    void SetTemperatureMode_ItemIndex(int Value);
    int GetBargraphMode_ItemIndex() const;
    void SetBargraphMode_ItemIndex(int Value);
    int GetRounding_ItemIndex() const;
    void SetRounding_ItemIndex(int Value);
    float GetP4_Value() const;
    void SetP4_Value(float Value);
    float GetP5_Value() const;
    void SetP5_Value(float Value);
    float GetP6_Value() const;
    void SetP6_Value(float Value);

protected:
    void SpecificGravityChanged(float Value) override;
    void FillMeasModeAndUnitItems() override;
    void MertekEgysegRendszerTypeChanged() override;
    void MertekegysegChanged(const QString& Text) override;
    QString GetVolumeMassMertekegysegText() const override;

private:
    // Both combos refilled for Mode with the unit UnitIndex selected.
    void RefillCombos(int Mode, int UnitIndex);
    void ModeSelected();
    void UnitSelected();

    QComboBox* MeasurementMode_ComboBox;
    QComboBox* BargraphMode_Combobox;
    QComboBox* TemperatureMod_Combobox;
    QComboBox* MeasurementUnit_Combobox;
    QComboBox* TimeMode_Combobox;
    QComboBox* Rounding_Combobox;
    QDoubleSpinBox* MaximalisMeresiTavolsagSpinEdit;
    QDoubleSpinBox* MinimalisMeresiTavolsagSpinEdit;
    QDoubleSpinBox* TavoliBlokkolasSpinEdit;
};
