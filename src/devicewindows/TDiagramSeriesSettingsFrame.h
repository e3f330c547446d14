#pragma once
// The settings of one chart series: colour, width, pattern (shape series), marks and points (line
// series). Values set from code raise no change event; every edit by the user raises OnChanged with the
// kind of edit.

#include "devicewindows/ChartColors.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class TChartColorBox;

enum class TSeriesChangedType { cSColor, cSWidth, cSMarks, cSPoints, cSPattern };

class TDiagramSeriesSettingsFrame;
using TSeriesSettingsChangedEvent
    = std::function<void(TDiagramSeriesSettingsFrame* Sender, TSeriesChangedType ChangedType)>;

class TDiagramSeriesSettingsFrame : public QWidget {
    Q_OBJECT
public:
    explicit TDiagramSeriesSettingsFrame(QWidget* Parent = nullptr);

    TColor GetSeriesColor() const;
    void SetSeriesColor(TColor Value);
    void SetSeriesColorChangedEnabled(bool Value);
    int GetSeriesWidth() const;
    void SetSeriesWidth(int Value);
    bool GetSeriesMarkOn() const;
    void SetSeriesMarkOn(bool Value);
    bool GetSeriesPointsVisible() const;
    void SetSeriesPointsVisible(bool Value);
    bool GetSeriesPointsOn() const;
    void SetSeriesPointsOn(bool Value);
    int GetSeriesPointsSize() const;
    void SetSeriesPointsSize(int Value);
    bool GetSeriesPatternTypeVisible() const { return FPatternVisible; }
    void SetSeriesPatternTypeVisible(bool Value);
    int GetSeriesPatternType() const;
    void SetSeriesPatternType(int Value);
    TColor GetSeriesPatternColor() const;
    void SetSeriesPatternColor(TColor Value);
    int GetSeriesPatternTransparancy() const;
    void SetSeriesPatternTransparancy(int Value);

    // Red, width 1, no marks, points shown with size 4, solid silver pattern, opaque.
    void LoadDefault();

    TSeriesSettingsChangedEvent OnChanged;

private:
    void Edited(TSeriesChangedType Type);

    QGroupBox* FFormat = nullptr;
    TChartColorBox* FColor = nullptr;
    QSpinBox* FWidth = nullptr;
    QLabel* FPatternTypeLabel = nullptr;
    QComboBox* FPatternType = nullptr;
    QLabel* FPatternColorLabel = nullptr;
    TChartColorBox* FPatternColor = nullptr;
    QLabel* FTransparencyLabel = nullptr;
    QSpinBox* FTransparency = nullptr;
    QCheckBox* FMarks = nullptr;
    QGroupBox* FPoints = nullptr;
    QCheckBox* FPointsOn = nullptr;
    QSpinBox* FPointSize = nullptr;
    bool FPatternVisible = false;
    int FSetting = 0;
};
