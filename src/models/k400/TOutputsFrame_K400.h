#pragma once
// The K400's outputs page: the 4 mA and 20 mA assignments (P10, P11), the error indication (P12 units
// digit), the current generator mode (P12 tens digit) and the fixed output current (P08), which is
// editable only in the manual generator mode.

#include "devicewindows/TOutputsFrame.h"

#include <memory>

namespace Ui {
class TOutputsFrame_K400;
}

class TOutputsFrame_K400 : public TOutputsFrame {
    Q_OBJECT
public:
    explicit TOutputsFrame_K400(QWidget* Parent = nullptr);
    ~TOutputsFrame_K400() override;

    float GetFixOutputCurrent() const;
    void SetFixOutputCurrent(float Value);
    int GetCurrentGeneratorMode_ItemIndex() const;
    // Selects the mode without reporting it and enables the edits it allows.
    void SetCurrentGeneratorMode_ItemIndex(int Value);

protected:
    void ShowMertekegyseg(const QString& Text) override;
    void ShowOutputValueFor4mA(float Value) override;
    void ShowOutputValueFor20mA(float Value) override;
    void ShowErrorIndication(int Index) override;

private:
    void ApplyGeneratorMode(int Mode);

    std::unique_ptr<Ui::TOutputsFrame_K400> FUi;
};
