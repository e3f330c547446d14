#pragma once
// The open-channel flow page: the flume or weir (P40, digits 1 and 2 as one field), the parameters P41,
// P42 and P46 it uses, and a picture of the structure.

#include "devicewindows/TPageFrameBase.h"

// Aramlas meres: flow measurement. The flow measurement page.
class TAramlasMeresFrame : public TPageFrameBase {
    Q_OBJECT
public:
    explicit TAramlasMeresFrame(QWidget* Parent = nullptr);
    // The choice that opens the other controls fills through its setter.
    void FillBound(const TFrameBinding& Row, double Value) override;

    int GetCalcSystemType() const { return FMertekEgysegRendszerTyp; }
    void SetCalcSystemType(int Value);
    QString GetMertekegyseg() const { return FMertekegysegStr; }
    void SetMertekegyseg(const QString& Value);
    int GetAramlasMeresModszerei_ItemIndex() const;
    void SetAramlasMeresModszerei_ItemIndex(int Value);
    float GetP41_Value() const;
    void SetP41_Value(float Value);
    float GetP42_Value() const;
    void SetP42_Value(float Value);
    float GetP46_Value() const;
    void SetP46_Value(float Value);

protected:
    virtual void CalcSystemTypeChanged(int) { }

private:
    void ApplyMethod(int Method);

    int FMertekEgysegRendszerTyp = 0;
    QString FMertekegysegStr = QStringLiteral("m");
    QComboBox* AramlasMeresModszerei_Combobox;
    QDoubleSpinBox* AramlasMeresModszerei_P41_SpinEdit;
    QDoubleSpinBox* AramlasMeresModszerei_P42_SpinEdit;
    QDoubleSpinBox* AramlasMeresModszerei_P46_SpinEdit;
    QLabel* P46UnitLabel;
    QLabel* FlowStructureImage;
};
