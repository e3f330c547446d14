#pragma once
// The tank or silo shape page: the shape (P40 digit 1), its "b:" variant (P40 digit 2) and the dimensions
// P41 to P45 that the shape uses, with a picture of the shape.

#include "devicewindows/TPageFrameBase.h"

#include <array>

// Alak: shape. The tank or silo shape page.
class TTankSiloAlakFrame : public TPageFrameBase {
    Q_OBJECT
public:
    explicit TTankSiloAlakFrame(QWidget* Parent = nullptr);
    // The choice that opens the other controls fills through its setter.
    void FillBound(const TFrameBinding& Row, double Value) override;

    int GetCalcSystemType() const { return FMertekEgysegRendszerTyp; }
    void SetCalcSystemType(int Value);
    QString GetMertekegyseg() const { return FMertekegysegStr; }
    void SetMertekegyseg(const QString& Value);
    int GetTartalyAlak_ItemIndex() const;
    void SetTartalyAlak_ItemIndex(int Value);
    int GetTartalyAlak_b_ItemIndex() const;
    void SetTartalyAlak_b_ItemIndex(int Value);
    // Dimension n (41 to 45).
    float GetTartalySiloMeret(int P) const;
    void SetTartalySiloMeret(int P, float Value);
    float GetTartalySiloMeret_P41() const { return GetTartalySiloMeret(41); }
    void SetTartalySiloMeret_P41(float Value) { SetTartalySiloMeret(41, Value); }
    float GetTartalySiloMeret_P42() const { return GetTartalySiloMeret(42); }
    void SetTartalySiloMeret_P42(float Value) { SetTartalySiloMeret(42, Value); }
    float GetTartalySiloMeret_P43() const { return GetTartalySiloMeret(43); }
    void SetTartalySiloMeret_P43(float Value) { SetTartalySiloMeret(43, Value); }
    float GetTartalySiloMeret_P44() const { return GetTartalySiloMeret(44); }
    void SetTartalySiloMeret_P44(float Value) { SetTartalySiloMeret(44, Value); }
    float GetTartalySiloMeret_P45() const { return GetTartalySiloMeret(45); }
    void SetTartalySiloMeret_P45(float Value) { SetTartalySiloMeret(45, Value); }

protected:
    virtual void CalcSystemTypeChanged(int) { }
    // The five unit labels next to P41 to P45.
    virtual void ShowMertekegyseg(const QString& Text);

private:
    void ApplyShape(int Shape);
    void ShapeSelected();

    int FMertekEgysegRendszerTyp = 0;
    QString FMertekegysegStr = QStringLiteral("m");
    QComboBox* TartalyAlak_Combobox;
    QComboBox* TartalyAlak_b_Combobox;
    std::array<QDoubleSpinBox*, 5> FDimensions {};
    std::array<QLabel*, 5> FUnitLabels {};
    QLabel* TankShapeImage;
};
