#pragma once
// The outputs page of the Dx600 group: the 4 mA and 20 mA assignments (P10, P11), the error indication
// (P12) and the relay with its function (P13), energised and de-energised values (P14, P15) and pulse rate
// (P16).

#include "devicewindows/TOutputsFrame.h"

class TOutputsFrame_Dx600 : public TOutputsFrame {
    Q_OBJECT
public:
    explicit TOutputsFrame_Dx600(QWidget* Parent = nullptr);

    int GetRelayFunction_ItemIndex() const;
    void SetRelayFunction_ItemIndex(int Value);
    float GetRelayMeghuzasiErtek() const;
    void SetRelayMeghuzasiErtek(float Value);
    float GetRelayElengedesiErtek() const;
    void SetRelayElengedesiErtek(float Value);
    int GetRelayImpulzusArany() const;
    void SetRelayImpulzusArany(int Value);
    bool GetRelayBoxVisible() const;
    void SetRelayBoxVisible(bool Value);

protected:
    void ShowMertekegyseg(const QString& Text) override;
    void ShowOutputValueFor4mA(float Value) override;
    void ShowOutputValueFor20mA(float Value) override;
    void ShowErrorIndication(int Index) override;

private:
    // The controls and picture of a relay function.
    void ApplyRelayFunction(int Index);
    void RelayFunctionSelected();

    QDoubleSpinBox* OutputValueFor4mA_SpinEdit;
    QDoubleSpinBox* OutputValueFor20mA_SpinEdit;
    QLabel* Unit4mALabel;
    QLabel* Unit20mALabel;
    QComboBox* ErrorIndication_Combobox;
    QGroupBox* RelayGroupBox;
    QComboBox* RelayFunction_Combobox;
    QDoubleSpinBox* ReleParameter_MeghuzasiErtek_SpinEdit;
    QDoubleSpinBox* ReleParameter_ElengedesiErtek_SpinEdit;
    QComboBox* ReleImpulzusArany_Combobox;
    QLabel* RelayFunctionImage;
};
