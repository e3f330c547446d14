/*
 * Adds one page to the general chart settings dialog, for the colour of the series tagged -100. A
 * choice goes from the colour box into FSelectedItemColor and reaches the series when the settings
 * are applied; reloading or rebuilding carries the series' colour the other way, into the box.
 * While FSelectedItemColor is clNone, nothing is written to the series or the box.
 */
#include "echowindows/TEchoMapDiagramSettingsForm.h"

#include "devicewindows/TChartColorBox.h"
#include "ui_TEchoMapDiagramSettingsForm.h"

namespace {

// The series that carries the selected echo's colour.
constexpr int selectedEchoSeriesTag = -100;

} // namespace

TEchoMapDiagramSettingsForm::TEchoMapDiagramSettingsForm(QWidget* AOwner)
    : TGenDiagramSettingsForm(AOwner)
{
    FSelectedItemOn = true;
    auto* page = new QWidget(this);
    Ui::TEchoMapDiagramSettingsForm ui;
    ui.setupUi(page);
    FSelectedEchoColorBox = ui.SelectedEchoColorBox;
    // A pick is just recorded here; the chart keeps its colour until ApplySettingsToChart runs.
    FSelectedEchoColorBox->OnChange = [this] {
        FSelectedItemColor = FSelectedEchoColorBox->GetColor();
        MarkChanged();
    };
    AddTopPage(tr("Selected Echo"), tr("Diagram - Selected Echo Settings"), page);
}

// Null without a chart or a tagged series, so callers test the result.
TChartSeries* TEchoMapDiagramSettingsForm::SelectedEchoSeries() const
{
    TChartModel* chart = GetChart();
    for (int i = 0; chart && i < chart->SeriesCount(); ++i)
        if (chart->Series(i)->Tag == selectedEchoSeriesTag)
            return chart->Series(i);
    return nullptr;
}

void TEchoMapDiagramSettingsForm::ReloadFromChart()
{
    TGenDiagramSettingsForm::ReloadFromChart();
    ShowSelectedEchoColor();
}

void TEchoMapDiagramSettingsForm::RebuildFromChart()
{
    TGenDiagramSettingsForm::RebuildFromChart();
    ShowSelectedEchoColor();
}

void TEchoMapDiagramSettingsForm::ShowSelectedEchoColor()
{
    if (const TChartSeries* selected = SelectedEchoSeries())
        FSelectedItemColor = selected->Color;
    if (FSelectedItemColor != clNone)
        FSelectedEchoColorBox->SetColor(FSelectedItemColor);
}

void TEchoMapDiagramSettingsForm::ApplySettingsToChart()
{
    // The colour goes into the chart before the general part stores the settings and reports them applied.
    TChartSeries* selected = SelectedEchoSeries();
    if (GetSettingsChanged() && selected && FSelectedItemColor != clNone) {
        selected->Color = FSelectedItemColor;
        GetChart()->Changed();
    }
    TGenDiagramSettingsForm::ApplySettingsToChart();
    // Set again after the general part, and without asking for a change mark, so that this colour
    // has the last word.
    if (selected && FSelectedItemColor != clNone)
        selected->Color = FSelectedItemColor;
}

// The colour must already be in FSelectedItemColor: IniFile is only handed on to the general part,
// after the series is coloured.
bool TEchoMapDiagramSettingsForm::LoadExtraSettings(TCustomIniFile& IniFile, const QString& Section)
{
    TChartSeries* selected = SelectedEchoSeries();
    if (selected && FSelectedItemOn && FSelectedItemColor != clNone) {
        selected->Color = FSelectedItemColor;
        GetChart()->Changed();
        FSelectedEchoColorBox->SetColor(FSelectedItemColor);
    }
    return TGenDiagramSettingsForm::LoadExtraSettings(IniFile, Section);
}
