#pragma once
// The outputs page: what the current output shows at 4 mA and 20 mA, the error indication and, in the
// model frames, the relay. The base keeps the values and the unit; the model frames show them.

#include "devicewindows/TPageFrameBase.h"

class TOutputsFrame : public TPageFrameBase {
    Q_OBJECT
public:
    explicit TOutputsFrame(QWidget* Parent = nullptr);

    int GetCalcSystemType() const { return FMertekEgysegRendszerTyp; }
    void SetCalcSystemType(int Value);
    virtual QString GetMertekegyseg() const { return FMertekegysegStr; }
    virtual void SetMertekegyseg(const QString& Value);
    int GetMertekegysegCode() const { return FMertekegysegCode; }
    // The current code becomes the old one first.
    void SetMertekegysegCode(int Value);
    int GetOldMertekegysegCode() const { return FMertekegysegCodeOld; }
    void SetOldMertekegysegCode(int Value) { FMertekegysegCodeOld = Value; }
    float GetOutputValueFor4mA() const { return FOutputValue4mA; }
    void SetOutputValueFor4mA(float Value);
    float GetOutputMaxValueFor4mA() const { return FOutputMaxValue4mA; }
    void SetOutputMaxValueFor4mA(float Value);
    float GetOutputValueFor20mA() const { return FOutputValue20mA; }
    void SetOutputValueFor20mA(float Value);
    float GetOutputMAxValueFor20mA() const { return FOutputMaxValue20mA; }
    void SetOutputMAxValueFor20mA(float Value);
    int GetErrorIndication_ItemIndex() const { return FErrorIndicationMod; }
    void SetErrorIndication_ItemIndex(int Value);

protected:
    virtual void CalcSystemTypeChanged(int) { }
    virtual void ShowMertekegyseg(const QString&) { }
    virtual void MertekegysegCodeChanged(int) { }
    virtual void ShowOutputValueFor4mA(float Value) = 0;
    virtual void ShowOutputMaxValueFor4mA(float) { }
    virtual void ShowOutputValueFor20mA(float Value) = 0;
    virtual void ShowOutputMaxValueFor20mA(float) { }
    virtual void ShowErrorIndication(int Index) = 0;

    int FMertekegysegCode = -1;
    int FMertekegysegCodeOld = -1;
    int FMertekEgysegRendszerTyp = 0;
    QString FMertekegysegStr = QStringLiteral("m");
    float FOutputValue4mA = 0;
    float FOutputMaxValue4mA = 0;
    float FOutputValue20mA = 0;
    float FOutputMaxValue20mA = 0;
    int FErrorIndicationMod = 0;
};
