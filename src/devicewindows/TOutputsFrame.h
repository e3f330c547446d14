#pragma once
// The outputs page: what the current output shows at 4 mA and 20 mA, the error indication, the current
// generator and, in the model frames, the relay. The base keeps the values and the unit and runs the
// current-output controls the model frame hands it; the model frames lay them out and add the rest.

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
    // The current generator mode (P12 digit 2) and the fixed output current (P08), where the frame has
    // them: -1 and 0 without the control.
    int GetCurrentGeneratorMode_ItemIndex() const;
    // Selects the mode and opens the edits it needs, without reporting.
    void SetCurrentGeneratorMode_ItemIndex(int Value);
    float GetFixOutputCurrent() const;
    void SetFixOutputCurrent(float Value);

    // The current output's values, the generator mode and the fixed current fill through their setters.
    void FillBound(const TFrameBinding& Row, double Value) override;

protected:
    // The current output's controls and the parameters they report: the 4 mA and 20 mA assignments (whole
    // values) with their unit labels and the error indication (digit 1).
    struct TCurrentOutputControls {
        QDoubleSpinBox* For4mA = nullptr;
        QDoubleSpinBox* For20mA = nullptr;
        QLabel* Unit4mA = nullptr;
        QLabel* Unit20mA = nullptr;
        QComboBox* ErrorIndication = nullptr;
    };
    // Shows the unit beside the assignments and reports what the user changes (the rows of the frame's
    // table). Called once from the model frame's constructor, before it gives its table.
    void SetCurrentOutputControls(const TCurrentOutputControls& Controls);
    // The fixed output current edit.
    void SetFixedCurrentEdit(QDoubleSpinBox* Edit);
    // The current generator mode combo: a choice opens the edits it needs and is reported.
    void SetCurrentGeneratorModeCombo(QComboBox* Combo);

    virtual void CalcSystemTypeChanged(int) { }
    // The user changed an assignment's edit to Value (as shown): the base keeps it in Field and reports it as
    // it stands.
    virtual void AssignmentEdited(QDoubleSpinBox* Edit, float& Field, double Value);
    virtual void ShowMertekegyseg(const QString& Text);
    virtual void MertekegysegCodeChanged(int) { }
    virtual void ShowOutputValueFor4mA(float Value);
    virtual void ShowOutputMaxValueFor4mA(float) { }
    virtual void ShowOutputValueFor20mA(float Value);
    virtual void ShowOutputMaxValueFor20mA(float) { }
    virtual void ShowErrorIndication(int Index);
    const TCurrentOutputControls& CurrentOutputControls() const { return FCurrentOutput; }

    int FMertekegysegCode = -1;
    int FMertekegysegCodeOld = -1;
    int FMertekEgysegRendszerTyp = 0;
    QString FMertekegysegStr = QStringLiteral("m");
    float FOutputValue4mA = 0;
    float FOutputMaxValue4mA = 0;
    float FOutputValue20mA = 0;
    float FOutputMaxValue20mA = 0;
    int FErrorIndicationMod = 0;

private:
    void ApplyCurrentGeneratorMode(int Mode);

    TCurrentOutputControls FCurrentOutput;
    QDoubleSpinBox* FFixedCurrentEdit = nullptr;
    QComboBox* FGeneratorModeCombo = nullptr;
};
