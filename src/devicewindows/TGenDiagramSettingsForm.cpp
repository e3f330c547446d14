/*
 * Carries one chart's settings into a tree of edit pages and back. Attaching a chart makes pages
 * for its axes and series, then reads the stored ini section into the chart itself; the controls
 * pick up those values when the dialog is shown, since showing reloads them from the chart. An
 * edit touches just the controls and raises FSettingsChanged, which enables Apply and makes
 * closing ask. Applying checks the axis ranges, writes the controls into the chart, tells the
 * listener and then stores the chart in the file.
 */
#include "devicewindows/TGenDiagramSettingsForm.h"
#include "ui_TGenDiagramSettingsForm.h"

#include "devicewindows/TChartColorBox.h"
#include "devicewindows/TCounterGuard.h"
#include "devicewindows/TDiagramAxisSettingsFrame.h"
#include "devicewindows/TDiagramSeriesSettingsFrame.h"
#include "devicewindows/TMyDiagramItem.h"
#include "platform/SysUtils.h"
#include "platform/TIniFile.h"
#include "platform/UserDialogs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>

TGenDiagramSettingsForm::TGenDiagramSettingsForm(QWidget* AOwner)
    : QDialog(AOwner)
{
    setObjectName(QStringLiteral("GenDiagramSettingsForm"));
    setWindowTitle(tr("Diagram Settings"));
    setFixedSize(734, 390);
    BuildPages();
    FTree->expandAll();
}

// Releases the items while the tree and page stack still exist; Qt deletes those child widgets
// later, in the base destructor. SetChart(nullptr) returns at once when no chart is attached,
// hence the second call.
TGenDiagramSettingsForm::~TGenDiagramSettingsForm()
{
    SetChart(nullptr);
    FreeAllItems();
}

void TGenDiagramSettingsForm::BuildPages()
{
    Ui::TGenDiagramSettingsForm ui;
    ui.setupUi(this);
    FTree = ui.SettingsTreeView;
    FHeader = ui.PageCaptionLabel;
    FPages = ui.SettingsPageControl;
    FOkButton = ui.OkButton;
    FCancelButton = ui.CancelButton;
    FApplyButton = ui.ApplyButton;
    connect(FOkButton, &QPushButton::clicked, this, &TGenDiagramSettingsForm::OkClicked);
    connect(FCancelButton, &QPushButton::clicked, this, &TGenDiagramSettingsForm::CancelClicked);
    connect(FApplyButton, &QPushButton::clicked, this, [this] { ApplySettingsToChart(); });
    connect(FTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* Node) { NodeSelected(Node); });

    FTitleEdit = ui.TitleEdit;
    FTitleColor = ui.TitleFontColorBox;
    FTitleVisible = ui.TitleVisibleCheckBox;
    FBackgroundColor = ui.BackgroundColorBox;
    FGradient = ui.GradientGroupBox;
    FGradientBoxes
        = { ui.GradientStartColorBox, ui.GradientMiddleColorBox, ui.GradientEndColorBox, ui.GradientNoMiddleCheckBox };
    FLegendBoxes = { ui.LegendStartColorBox, ui.LegendMiddleColorBox, ui.LegendEndColorBox, ui.LegendNoMiddleCheckBox };
    FLegendTransparent = ui.LegendTransparentCheckBox;
    FLegendVisible = ui.LegendVisibleCheckBox;
    FHorizontalAxisFrame = ui.HorizontalAxisFrame;
    // For the bottom axis the dialog edits the title colour alone: FillControlsFromChart and
    // ApplySettingsToChart exchange no scale with this frame, so its scale controls are fixed to
    // automatic, disabled and hidden.
    FHorizontalAxisFrame->SetScalesAutomatic(true);
    FHorizontalAxisFrame->SetEnabledScalesSettings(false);
    FHorizontalAxisFrame->SetVisibleScalesSettings(false);
    FAllSeriesFrame = ui.AllSeriesFrame;

    // The tree's fixed nodes and their pages; a parent node shows its first child's page.
    auto* diagram = new QTreeWidgetItem(FTree, { tr("Diagram") });
    auto* titleNode = new QTreeWidgetItem(diagram, { tr("Title") });
    AddPage(tr("Diagram - Title Settings"), titleNode, ui.TitlePage);
    FNodePages[diagram] = ui.TitlePage;
    AddPage(
        tr("Diagram - Background  Settings"), new QTreeWidgetItem(diagram, { tr("Background") }), ui.BackgroundPage);
    AddPage(tr("Diagram - Legend Settings"), new QTreeWidgetItem(diagram, { tr("Legend") }), ui.LegendPage);
    auto* axisNode = new QTreeWidgetItem(FTree, { tr("Axis") });
    AddPage(tr("Diagram - Horizontal Axis Settings"), new QTreeWidgetItem(axisNode, { tr("Horizontal Axis") }),
        ui.HorizontalAxisPage);
    FNodePages[axisNode] = ui.HorizontalAxisPage;
    FAxisItemParentIDInTreeView = new QTreeWidgetItem(axisNode, { tr("Vertical Axis") });
    AddPage(tr("Diagram - Vertical Axis Settings"), FAxisItemParentIDInTreeView, ui.VerticalAxisPage);
    FSeriesItemParentIDInTreeView = new QTreeWidgetItem(FTree, { tr("Series") });
    AddPage(tr("Diagram - All Series Settings"),
        new QTreeWidgetItem(FSeriesItemParentIDInTreeView, { tr("All Series") }), ui.AllSeriesPage);
    FNodePages[FSeriesItemParentIDInTreeView] = ui.AllSeriesPage;

    FHorizontalAxisFrame->OnChanged = [this](TObject*) { MarkChanged(); };
    FAllSeriesFrame->OnChanged
        = [this](TDiagramSeriesSettingsFrame*, TSeriesChangedType Type) { AllSeriesChanged(Type); };
    for (TChartColorBox* box : { FTitleColor, FBackgroundColor, FGradientBoxes.Start, FGradientBoxes.Middle,
             FGradientBoxes.End, FLegendBoxes.Start, FLegendBoxes.Middle, FLegendBoxes.End })
        box->OnChange = [this] { MarkChanged(); };
    // textEdited and clicked are not emitted by setText and setChecked, so filling these controls
    // from the chart leaves the changed flag alone.
    connect(FTitleEdit, &QLineEdit::textEdited, this, [this] { MarkChanged(); });
    for (QCheckBox* box :
        { FTitleVisible, FGradientBoxes.NoMiddle, FLegendTransparent, FLegendBoxes.NoMiddle, FLegendVisible })
        connect(box, &QCheckBox::clicked, this, [this] { MarkChanged(); });
    connect(FGradient, &QGroupBox::clicked, this, [this] { MarkChanged(); });
    // Selecting the node raises currentItemChanged, which brings up the title page and its
    // caption. This works because the signal is connected and the node's page is registered by
    // now.
    FTree->setCurrentItem(titleNode);
}

void TGenDiagramSettingsForm::TGradientBoxes::Show(const TChartGradient& Gradient) const
{
    Start->SetColor(Gradient.Start);
    Middle->SetColor(Gradient.Middle);
    End->SetColor(Gradient.End);
    NoMiddle->setChecked(Gradient.Middle == clNone);
}

// A ticked NoMiddle wins over whatever colour the middle box still holds: with red in the box and
// the tick set, Gradient.Middle becomes clNone, and Show later ticks the box again from that
// value.
void TGenDiagramSettingsForm::TGradientBoxes::ReadColours(TChartGradient& Gradient) const
{
    Gradient.Start = Start->GetColor();
    Gradient.End = End->GetColor();
    Gradient.Middle = NoMiddle->isChecked() ? clNone : Middle->GetColor();
}

QWidget* TGenDiagramSettingsForm::NewPage(const QString& Caption, QTreeWidgetItem* Node)
{
    auto* page = new QWidget(FPages);
    FPages->addWidget(page);
    AddPage(Caption, Node, page);
    return page;
}

void TGenDiagramSettingsForm::AddPage(const QString& Caption, QTreeWidgetItem* Node, QWidget* Page)
{
    FPageCaptions[Page] = Caption;
    if (Node)
        FNodePages[Node] = Page;
}

// For a page built by the caller: addWidget makes the stack its parent, so the stack deletes it
// from then on.
QTreeWidgetItem* TGenDiagramSettingsForm::AddTopPage(const QString& NodeText, const QString& Caption, QWidget* Page)
{
    auto* node = new QTreeWidgetItem(FTree, { NodeText });
    FPages->addWidget(Page);
    FPageCaptions[Page] = Caption;
    FNodePages[node] = Page;
    return node;
}

void TGenDiagramSettingsForm::NodeSelected(QTreeWidgetItem* Node)
{
    const auto found = FNodePages.find(Node);
    if (found == FNodePages.end())
        return;
    FPages->setCurrentWidget(found->second);
    FHeader->setText(FPageCaptions[found->second]);
}

// While FFilling is above zero the change comes from the program copying chart values into the
// controls, not from the user, and must not enable Apply.
void TGenDiagramSettingsForm::MarkChanged()
{
    if (FFilling > 0 || FSettingsChanged)
        return;
    FSettingsChanged = true;
    FApplyButton->setEnabled(true);
}

void TGenDiagramSettingsForm::ClearChanged()
{
    FSettingsChanged = false;
    FApplyButton->setEnabled(false);
}

// ---- Chart and items ----

void TGenDiagramSettingsForm::SetChart(TChartModel* myChart)
{
    // Giving the attached chart again rebuilds the pages from its present contents; another chart
    // replaces the items, which refer to the old chart's axes and series. Null just detaches.
    if (myChart == FMyChart) {
        if (!myChart)
            return;
        RefreshFromChart();
    } else {
        FMyChart = myChart;
        FreeAllItems();
        if (!myChart)
            return;
        RebuildFromChart();
    }
    // Comes after the rebuild because AxisRefs and SeriesRefs are made from the items: read
    // earlier, the stored section would have no axes or series to go to.
    if (FSaveLoadSettingsEnabled)
        RefreshFromFile();
}

void TGenDiagramSettingsForm::RefreshFromChart()
{
    if (!FMyChart)
        return;
    setEnabled(false);
    RebuildFromChart();
    setEnabled(true);
    ClearChanged();
}

// Loads into the chart, not into the controls, which follow at the next showEvent. The result is
// ignored: with no file yet, the chart keeps the values it has.
void TGenDiagramSettingsForm::RefreshFromFile()
{
    if (!FMyChart || !FSaveLoadSettingsEnabled)
        return;
    setEnabled(false);
    LoadSettingsFromFile();
    setEnabled(true);
    ClearChanged();
}

void TGenDiagramSettingsForm::FreeAllItems()
{
    FMyAxisList.clear();
    FMySeriesList.clear();
}

void TGenDiagramSettingsForm::FillControlsFromChart()
{
    if (!FMyChart)
        return;
    // The guard holds FFilling up until the method returns, so a colour box that reports its new
    // colour is not taken for a user's edit.
    TCounterGuard filling(FFilling);
    const TChartModel& chart = *FMyChart;
    FTitleEdit->setText(chart.TitleText);
    FTitleVisible->setChecked(chart.TitleVisible);
    FTitleColor->SetColor(chart.TitleColor);
    FBackgroundColor->SetColor(chart.Color);
    FGradient->setChecked(chart.Gradient.Visible);
    FGradientBoxes.Show(chart.Gradient);
    FSubGradientStart = chart.SubGradientStart;
    FSubGradientVisible = chart.SubGradientVisible;
    FLegendVisible->setChecked(chart.LegendVisible);
    FLegendTransparent->setChecked(chart.LegendTransparent);
    FLegendBoxes.Show(chart.LegendGradient);
    FHorizontalAxisFrame->SetAxisColor(chart.BottomAxis.TitleColor);
}

// Builds the tree node, the page and the frame of one axis or series. The node comes first because
// NewPage registers the page under it. The item holds the page, so releasing the item takes the
// page out of the stack too.
template <class Frame>
Frame* TGenDiagramSettingsForm::AddItemPage(TMyDiagramItem& Item, QTreeWidgetItem* Parent, const QString& Text,
    const QString& Caption, const QString& FrameName)
{
    Item.TreeViewNodeItem = new QTreeWidgetItem(Parent, { Text });
    Item.PageItem.reset(NewPage(Caption, Item.TreeViewNodeItem));
    auto* layout = new QVBoxLayout(Item.PageItem.get());
    layout->setContentsMargins(0, 1, 0, 0);
    auto* frame = new Frame(Item.PageItem.get());
    frame->setObjectName(FrameName);
    layout->addWidget(frame);
    return frame;
}

// With FAxisNameAddAllMenuItem set, an axis named Flow gets the node text "Flow Axis"; without it,
// "Flow". The item's own name becomes axis_name_Flow, and AxisRefs passes that form to both saving
// and loading, so the prefix has to stay the same for the two to agree.
void TGenDiagramSettingsForm::AddAxisItem(const TDiagramAxisRef& Ref)
{
    auto item = std::make_unique<TMyAxisItem>();
    item->AxisIndexID = Ref.AxisIndexID;
    item->Name = QStringLiteral("axis_name_") + Ref.Name;
    const QString text = FAxisNameAddAllMenuItem ? Ref.Name + u' ' + tr("Axis") : Ref.Name;
    item->AxisFrameItem = AddItemPage<TDiagramAxisSettingsFrame>(*item, FAxisItemParentIDInTreeView, text,
        Format(tr("Diagram - %s Axis Settings"), { Ref.Name }), QStringLiteral("AxisFrame_%1").arg(Ref.AxisIndexID));
    item->AxisFrameItem->OnChanged = [this](TObject*) { MarkChanged(); };
    TMyAxisItem* added = item.get();
    FMyAxisList.push_back(std::move(item));
    added->SetChartAxis(Ref.Axis);
}

void TGenDiagramSettingsForm::AddSeriesItem(const TDiagramSeriesRef& Ref)
{
    auto item = std::make_unique<TMySeriesItem>();
    item->SeriesIndexID = Ref.SeriesIndexID;
    item->Name = QStringLiteral("series_name_") + Ref.Name;
    const QString text = FSeriesNameAddAllMenutItem ? Ref.Name + u' ' + tr("Series") : Ref.Name;
    item->SeriesFrameItem = AddItemPage<TDiagramSeriesSettingsFrame>(*item, FSeriesItemParentIDInTreeView, text,
        Format(tr("Diagram - %s Series Settings"), { Ref.Name }),
        QStringLiteral("SeriesFrame_%1").arg(Ref.SeriesIndexID));
    item->SeriesFrameItem->OnChanged = [this](TDiagramSeriesSettingsFrame*, TSeriesChangedType) { MarkChanged(); };
    TMySeriesItem* added = item.get();
    FMySeriesList.push_back(std::move(item));
    added->SetChartSeries(Ref.Series);
}

void TGenDiagramSettingsForm::LoadAllSeriesFrameFromChart()
{
    if (FMyChart && FMyChart->SeriesCount() > 0)
        FillSeriesFrameFromSeries(*FAllSeriesFrame, *FMyChart->Series(0));
}

// Discards the items and makes new ones, for a chart whose axes or series may differ from before.
// ReloadFromChart keeps the items and just refills them.
void TGenDiagramSettingsForm::RebuildFromChart()
{
    FillControlsFromChart();
    FreeAllItems();
    if (FMyChart) {
        for (const TDiagramAxisRef& ref : DiagramAxisRefs(*FMyChart))
            AddAxisItem(ref);
        for (const TDiagramSeriesRef& ref : DiagramSeriesRefs(*FMyChart))
            AddSeriesItem(ref);
        LoadAllSeriesFrameFromChart();
    }
    // The item frames are filled outside the FFilling guard, which ended with
    // FillControlsFromChart, so a mark they may have raised is cleared at the end.
    ClearChanged();
    FTree->expandAll();
}

void TGenDiagramSettingsForm::ReloadFromChart()
{
    FillControlsFromChart();
    for (const auto& item : FMyAxisList)
        item->RefreshFromChartAxis();
    // Resets the common frame first, since LoadAllSeriesFrameFromChart does nothing when the chart
    // has no series and old values would stay.
    FAllSeriesFrame->LoadDefault();
    LoadAllSeriesFrameFromChart();
    for (const auto& item : FMySeriesList)
        item->RefreshFromChartSeries();
    ClearChanged();
    FTree->expandAll();
}

// Copies just the property that was changed in the common frame, so setting a common width leaves
// the differing colours of the series alone. The chart itself is not touched until the settings
// are applied.
void TGenDiagramSettingsForm::AllSeriesChanged(TSeriesChangedType Type)
{
    for (const auto& item : FMySeriesList) {
        TDiagramSeriesSettingsFrame& frame = *item->SeriesFrameItem;
        switch (Type) {
        case TSeriesChangedType::cSColor:
            frame.SetSeriesColor(FAllSeriesFrame->GetSeriesColor());
            break;
        case TSeriesChangedType::cSWidth:
            frame.SetSeriesWidth(FAllSeriesFrame->GetSeriesWidth());
            break;
        case TSeriesChangedType::cSMarks:
            frame.SetSeriesMarkOn(FAllSeriesFrame->GetSeriesMarkOn());
            break;
        case TSeriesChangedType::cSPoints:
            if (frame.GetSeriesPointsVisible()) {
                frame.SetSeriesPointsOn(FAllSeriesFrame->GetSeriesPointsOn());
                frame.SetSeriesPointsSize(FAllSeriesFrame->GetSeriesPointsSize());
            }
            break;
        case TSeriesChangedType::cSPattern:
            break;
        }
    }
    MarkChanged();
}

// ---- Apply, store, load ----

bool TGenDiagramSettingsForm::AxisRangesValid()
{
    // An axis with an automatic limit is skipped, as there are then not two fixed values to
    // compare. Limits 0 and 10 pass; 10 and 0 are refused, and so are 5 and 5, because the minimum
    // has to be strictly lower. The first bad axis ends the check with one message.
    for (const auto& item : FMyAxisList) {
        const TDiagramAxisSettingsFrame* frame = item->AxisFrameItem;
        if (!frame || !item->GetChartAxis() || frame->GetScalesAutomatic() || frame->GetScalesMinimumAuto()
            || frame->GetScalesMaximumAuto() || frame->GetScalesMinimumValue() < frame->GetScalesMaximumValue())
            continue;
        UserDialogs().MessageDlg(
            Format(tr("%s axis: the minimum must be below the maximum! Nothing was applied."), { item->Name }),
            TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
        return false;
    }
    return true;
}

void TGenDiagramSettingsForm::ApplySettingsToChart()
{
    // A range that would turn over is refused as a whole, with a word, instead of being dropped unseen.
    if (!FSettingsChanged || !AxisRangesValid())
        return;
    if (FMyChart) {
        TChartModel& chart = *FMyChart;
        chart.TitleText = FTitleEdit->text();
        chart.TitleVisible = FTitleVisible->isChecked();
        chart.TitleColor = FTitleColor->GetColor();
        chart.Color = FBackgroundColor->GetColor();
        chart.Gradient.Visible = FGradient->isChecked();
        FGradientBoxes.ReadColours(chart.Gradient);
        chart.SubGradientStart = FSubGradientStart;
        chart.SubGradientVisible = FSubGradientVisible;
        chart.LegendVisible = FLegendVisible->isChecked();
        // With the legend switched off, its colours and transparency in the chart stay as they
        // were.
        if (chart.LegendVisible) {
            chart.LegendTransparent = FLegendTransparent->isChecked();
            FLegendBoxes.ReadColours(chart.LegendGradient);
        }
        chart.BottomAxis.TitleColor = FHorizontalAxisFrame->GetAxisColor();
        for (const auto& item : FMyAxisList)
            item->SaveToChartAxis();
        for (const auto& item : FMySeriesList)
            item->SaveToChartSeries();
        chart.Changed();
    }
    // Cleared before the event, so a handler that asks GetSettingsChanged gets false. Saving
    // follows the handler and reads from the chart, so anything the handler changes there is
    // stored as well.
    ClearChanged();
    if (OnSettingsApplyTo)
        OnSettingsApplyTo(nullptr);
    if (FSaveLoadSettingsEnabled)
        SaveSettingsToFile();
}

std::vector<TDiagramAxisRef> TGenDiagramSettingsForm::AxisRefs() const
{
    std::vector<TDiagramAxisRef> refs;
    for (const auto& item : FMyAxisList)
        if (item->GetChartAxis())
            refs.push_back({ item->AxisIndexID, item->GetChartAxis(), item->Name });
    return refs;
}

std::vector<TDiagramSeriesRef> TGenDiagramSettingsForm::SeriesRefs() const
{
    std::vector<TDiagramSeriesRef> refs;
    for (const auto& item : FMySeriesList)
        if (item->GetChartSeries())
            refs.push_back({ item->SeriesIndexID, item->GetChartSeries(), item->Name });
    return refs;
}

bool TGenDiagramSettingsForm::SaveSettingsToFile()
{
    if (FSaveLoadSettingsMode != TSaveLoadSettingsModeType::sls_INI || FSaveLoadSettingsFileName.isEmpty()
        || FSaveLoadSettingsSectionName.isEmpty() || !FMyChart)
        return false;
    try {
        TMemIniFile ini(FSaveLoadSettingsFileName);
        WriteDiagramSettings(ini, FSaveLoadSettingsSectionName, *FMyChart, AxisRefs(), SeriesRefs(),
            { FSelectedItemOn, FSelectedItemColor });
        // TMemIniFile collects the values in memory and UpdateFile writes them out, so a subclass
        // must add its extra values before that call. A false from SaveExtraSettings is returned,
        // but the file is written all the same.
        const bool result = SaveExtraSettings(ini, FSaveLoadSettingsSectionName);
        ini.UpdateFile();
        return result;
    } catch (const EIniFileException&) {
        return false;
    }
}

bool TGenDiagramSettingsForm::LoadSettingsFromFile()
{
    if (FSaveLoadSettingsMode != TSaveLoadSettingsModeType::sls_INI || FSaveLoadSettingsFileName.isEmpty()
        || FSaveLoadSettingsSectionName.isEmpty() || !FMyChart || !QFileInfo::exists(FSaveLoadSettingsFileName))
        return false;
    TMemIniFile ini(FSaveLoadSettingsFileName);
    TDiagramSelectedItem selected { FSelectedItemOn, FSelectedItemColor };
    ReadDiagramSettings(ini, FSaveLoadSettingsSectionName, *FMyChart, AxisRefs(), SeriesRefs(), selected);
    FSelectedItemColor = selected.Color;
    return LoadExtraSettings(ini, FSaveLoadSettingsSectionName);
}

bool TGenDiagramSettingsForm::SaveExtraSettings(TCustomIniFile&, const QString&)
{
    return true;
}

bool TGenDiagramSettingsForm::LoadExtraSettings(TCustomIniFile&, const QString&)
{
    return true;
}

// ---- Showing and closing ----

void TGenDiagramSettingsForm::showEvent(QShowEvent* Event)
{
    // Brings the controls up to date with the chart, which may have been changed by the settings
    // file or by other code since the pages were built.
    ReloadFromChart();
    QDialog::showEvent(Event);
}

void TGenDiagramSettingsForm::OkClicked()
{
    // ApplySettingsToChart returns nothing, so the ranges are checked here first; a bad range
    // keeps the dialog open for correction.
    if (FSettingsChanged && !AxisRangesValid())
        return;
    if (FSettingsChanged)
        ApplySettingsToChart();
    accept();
}

// Drops the edits without a question. It calls QDialog::reject directly, past the override below
// that asks; Escape and the close box do go through the question.
void TGenDiagramSettingsForm::CancelClicked()
{
    ClearChanged();
    QDialog::reject();
}

bool TGenDiagramSettingsForm::ConfirmClose()
{
    if (!FSettingsChanged)
        return true;
    const TModalResult answer = UserDialogs().MessageDlg(tr("The settings changed!\r\nSave the new settings?"),
        TMsgDlgType::mtConfirmation, { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel });
    if (answer == TModalResult::mrYes) {
        ApplySettingsToChart();
        return true;
    }
    if (answer == TModalResult::mrNo) {
        // Clearing the flag also prevents a second question: QDialog::closeEvent calls reject,
        // which comes back to this method and now returns at once.
        ClearChanged();
        return true;
    }
    return false;
}

void TGenDiagramSettingsForm::reject()
{
    if (ConfirmClose())
        QDialog::reject();
}

void TGenDiagramSettingsForm::closeEvent(QCloseEvent* Event)
{
    if (!ConfirmClose()) {
        Event->ignore();
        return;
    }
    QDialog::closeEvent(Event);
}
