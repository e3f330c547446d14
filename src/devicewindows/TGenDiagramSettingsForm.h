#pragma once
// The chart settings dialog: title, background, legend, the bottom axis' title colour, every editable
// vertical axis and every editable series of one chart. "Apply" and "Ok" write the edits into the chart
// and store them in one section of the program's settings file; attaching a chart reads that section
// back into it.

#include "devicewindows/DiagramSettingsFile.h"
#include "devicewindows/TChartModel.h"
#include "devicewindows/TDiagramSeriesSettingsFrame.h"
#include "platform/Events.h"

#include <QDialog>
#include <QString>

#include <map>
#include <memory>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TChartColorBox;
class TCustomIniFile;
class TDiagramAxisSettingsFrame;
class TMyAxisItem;
class TMyDiagramItem;
class TMySeriesItem;

enum class TSaveLoadSettingsModeType { sls_INI };

class TGenDiagramSettingsForm : public QDialog {
    Q_OBJECT
public:
    explicit TGenDiagramSettingsForm(QWidget* AOwner = nullptr);
    ~TGenDiagramSettingsForm() override;

    void SetChart(TChartModel* myChart);
    TChartModel* GetChart() const { return FMyChart; }
    void RefreshFromChart();
    void RefreshFromFile();

    const QString& GetSaveLoadSettingsFileName() const { return FSaveLoadSettingsFileName; }
    void SetSaveLoadSettingsFileName(const QString& Value) { FSaveLoadSettingsFileName = Value; }
    const QString& GetSaveLoadSettingsSectionName() const { return FSaveLoadSettingsSectionName; }
    void SetSaveLoadSettingsSectionName(const QString& Value) { FSaveLoadSettingsSectionName = Value; }
    bool GetSaveLoadSettingsEnabled() const { return FSaveLoadSettingsEnabled; }
    void SetSaveLoadSettingsEnabled(bool Value) { FSaveLoadSettingsEnabled = Value; }
    TSaveLoadSettingsModeType GetSaveLoadSettingMode() const { return FSaveLoadSettingsMode; }
    void SetSaveLoadSettingMode(TSaveLoadSettingsModeType Value) { FSaveLoadSettingsMode = Value; }
    bool GetAxisCaptionAddAllMenuItem() const { return FAxisNameAddAllMenuItem; }
    void SetAxisCaptionAddAllMenuItem(bool Value) { FAxisNameAddAllMenuItem = Value; }
    bool GetSeriesCaptionAddAllMenuItem() const { return FSeriesNameAddAllMenutItem; }
    void SetSeriesCaptionAddAllMenuItem(bool Value) { FSeriesNameAddAllMenutItem = Value; }
    TNotifyEvent OnSettingsApplyTo;

    bool GetSettingsChanged() const { return FSettingsChanged; }
    const std::vector<std::unique_ptr<TMyAxisItem>>& AxisItems() const { return FMyAxisList; }
    const std::vector<std::unique_ptr<TMySeriesItem>>& SeriesItems() const { return FMySeriesList; }
    // Stores the chart's settings in the file; false when there is no file name, section or chart, or
    // the file cannot be written.
    bool SaveSettingsToFile();
    bool LoadSettingsFromFile();

    virtual void ApplySettingsToChart();
    // Every axis with both limits set has its minimum below its maximum; otherwise says which does not.
    bool AxisRangesValid();
    virtual void RebuildFromChart();
    virtual void ReloadFromChart();
    virtual bool SaveExtraSettings(TCustomIniFile& IniFile, const QString& Section);
    virtual bool LoadExtraSettings(TCustomIniFile& IniFile, const QString& Section);

    void reject() override;

protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void MarkChanged();
    void ClearChanged();
    // Adds a top node with its own page (the echo dialog's extra page).
    QTreeWidgetItem* AddTopPage(const QString& NodeText, const QString& Caption, QWidget* Page);

    bool FSelectedItemOn = false;
    TColor FSelectedItemColor = clNone;

private:
    // The colour boxes of a gradient and its "No Middle" box; a gradient without a middle colour holds
    // clNone there.
    struct TGradientBoxes {
        TChartColorBox* Start = nullptr;
        TChartColorBox* Middle = nullptr;
        TChartColorBox* End = nullptr;
        QCheckBox* NoMiddle = nullptr;
        void Show(const TChartGradient& Gradient) const;
        // The three colours (not the visibility) into Gradient.
        void ReadColours(TChartGradient& Gradient) const;
    };

    void BuildPages();
    QWidget* NewPage(const QString& Caption, QTreeWidgetItem* Node);
    // Page (already in the stack) shows Caption and is the page of Node (if any).
    void AddPage(const QString& Caption, QTreeWidgetItem* Node, QWidget* Page);
    void FillControlsFromChart();
    void FreeAllItems();
    // The item's node (Text, under Parent) and page (Caption), and on the page a frame named FrameName.
    template <class Frame>
    Frame* AddItemPage(TMyDiagramItem& Item, QTreeWidgetItem* Parent, const QString& Text, const QString& Caption,
        const QString& FrameName);
    void AddAxisItem(const TDiagramAxisRef& Ref);
    void AddSeriesItem(const TDiagramSeriesRef& Ref);
    void LoadAllSeriesFrameFromChart();
    void AllSeriesChanged(TSeriesChangedType Type);
    void NodeSelected(QTreeWidgetItem* Node);
    void OkClicked();
    void CancelClicked();
    // The close question; false keeps the dialog open.
    bool ConfirmClose();
    std::vector<TDiagramAxisRef> AxisRefs() const;
    std::vector<TDiagramSeriesRef> SeriesRefs() const;

    std::vector<std::unique_ptr<TMyAxisItem>> FMyAxisList;
    std::vector<std::unique_ptr<TMySeriesItem>> FMySeriesList;
    QTreeWidgetItem* FAxisItemParentIDInTreeView = nullptr;
    QTreeWidgetItem* FSeriesItemParentIDInTreeView = nullptr;
    TSaveLoadSettingsModeType FSaveLoadSettingsMode = TSaveLoadSettingsModeType::sls_INI;
    QString FSaveLoadSettingsFileName;
    QString FSaveLoadSettingsSectionName;
    bool FSaveLoadSettingsEnabled = true;
    bool FAxisNameAddAllMenuItem = true;
    bool FSeriesNameAddAllMenutItem = true;
    bool FSettingsChanged = false;
    TChartModel* FMyChart = nullptr;
    // Kept for the settings file: the sub-gradient has no control.
    TColor FSubGradientStart = clWindow;
    bool FSubGradientVisible = false;
    int FFilling = 0;

    QTreeWidget* FTree = nullptr;
    QLabel* FHeader = nullptr;
    QStackedWidget* FPages = nullptr;
    std::map<QTreeWidgetItem*, QWidget*> FNodePages;
    std::map<QWidget*, QString> FPageCaptions;
    QLineEdit* FTitleEdit = nullptr;
    TChartColorBox* FTitleColor = nullptr;
    QCheckBox* FTitleVisible = nullptr;
    TChartColorBox* FBackgroundColor = nullptr;
    QGroupBox* FGradient = nullptr;
    TGradientBoxes FGradientBoxes;
    TGradientBoxes FLegendBoxes;
    QCheckBox* FLegendTransparent = nullptr;
    QCheckBox* FLegendVisible = nullptr;
    TDiagramAxisSettingsFrame* FHorizontalAxisFrame = nullptr;
    TDiagramSeriesSettingsFrame* FAllSeriesFrame = nullptr;
    QPushButton* FOkButton = nullptr;
    QPushButton* FCancelButton = nullptr;
    QPushButton* FApplyButton = nullptr;
};
