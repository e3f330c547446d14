#pragma once
// The settings of one chart axis: its colours and its scales (automatic, or a minimum and a maximum,
// each of which may scale itself), and whether it is inverted. Values set from code raise no change
// event; every edit by the user raises OnChanged.

#include "devicewindows/ChartColors.h"
#include "platform/Events.h"

#include <QWidget>

#include <cstdint>

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class TChartColorBox;

class TDiagramAxisSettingsFrame : public QWidget {
    Q_OBJECT
public:
    explicit TDiagramAxisSettingsFrame(QWidget* Parent = nullptr);

    bool GetEnabledScalesSettings() const { return FEnabledScalesSettings; }
    // Off: "Automatic" and the "Scales" group are disabled and the scale setters do nothing.
    void SetEnabledScalesSettings(bool Value);
    void SetVisibleScalesSettings(bool Value);

    bool GetScalesAutomatic() const;
    void SetScalesAutomatic(bool Value);
    bool GetScalesMinimumAuto() const;
    void SetScalesMinimumAuto(bool Value);
    double GetScalesMinimumValue() const;
    void SetScalesMinimumValue(double Value);
    bool GetScalesMaximumAuto() const;
    void SetScalesMaximumAuto(bool Value);
    double GetScalesMaximumValue() const;
    void SetScalesMaximumValue(double Value);
    uint8_t GetScalesDecimalNum() const { return FDecimalNum; }
    void SetScalesDecimalNum(uint8_t Value);
    // A limit of a spin edit and whether it is enforced.
    void SetScalesMinimumMinCheckMode(bool CheckOn, double MinVal);
    void SetScalesMinimumMaxCheckMode(bool CheckOn, double MaxVal);
    void SetScalesMaximumMinCheckMode(bool CheckOn, double MinVal);
    void SetScalesMaximumMaxCheckMode(bool CheckOn, double MaxVal);

    void SetEnabledScalesInvertedSettings(bool Value);
    void SetVisibleScalesInvertedSettings(bool Value);
    bool GetScalesInverted() const;
    void SetScalesInverted(bool Value);

    TColor GetAxisColor() const;
    void SetAxisColor(TColor Value);
    TColor GetLabelFontColor() const;
    void SetLabelFontColor(TColor Value);

    TNotifyEvent OnChanged;

private:
    void Edited();
    void AutomaticClicked();
    void AutoBoxClicked();
    void MinimumEdited();
    void CheckAutomaticWhenBothAuto();
    bool ScaleSettersActive() const { return FEnabledScalesSettings; }

    TChartColorBox* FAxisColor = nullptr;
    TChartColorBox* FLabelFontColor = nullptr;
    QCheckBox* FAutomatic = nullptr;
    QGroupBox* FScales = nullptr;
    QCheckBox* FMinimumAuto = nullptr;
    QDoubleSpinBox* FMinimum = nullptr;
    QCheckBox* FMaximumAuto = nullptr;
    QDoubleSpinBox* FMaximum = nullptr;
    QCheckBox* FInverted = nullptr;
    bool FEnabledScalesSettings = true;
    uint8_t FDecimalNum = 3;
    int FSetting = 0;
};
