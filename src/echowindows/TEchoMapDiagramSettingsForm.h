#pragma once
// The chart settings dialog of the echo windows: the general dialog plus a "Selected Echo" page with the colour
// of the selected echo (the colour of the chart's "Selected Echo" series, tag -100), which the echo windows
// give the selected echo's bar and triangle. The colour is stored with the other settings.

#include "devicewindows/TGenDiagramSettingsForm.h"

class TChartColorBox;
class TChartSeries;

class TEchoMapDiagramSettingsForm : public TGenDiagramSettingsForm {
    Q_OBJECT
public:
    explicit TEchoMapDiagramSettingsForm(QWidget* AOwner = nullptr);

    TColor SelectedEchoColor() const { return FSelectedItemColor; }
    void ApplySettingsToChart() override;
    void ReloadFromChart() override;
    void RebuildFromChart() override;
    bool LoadExtraSettings(TCustomIniFile& IniFile, const QString& Section) override;

private:
    TChartSeries* SelectedEchoSeries() const;
    void ShowSelectedEchoColor();

    TChartColorBox* FSelectedEchoColorBox = nullptr;
};
