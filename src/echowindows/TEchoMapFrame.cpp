/*
 * Lists the echoes of a TEchoMapHolder that it does not own, and passes presses of Get to the host
 * through OnGetButton. The holder's link callbacks keep the rows in step with its items, and a
 * watcher drops the pointer when the holder is freed. Auto Refresh, its period and Get act as one
 * state machine, whose current mode is kept in FAutoRefreshModeIndex. Saving lends the holder to
 * the writer for one call, and the chart window receives the holder when it is opened.
 */
#include "echowindows/TEchoMapFrame.h"

#include "echo/TEchoMapHolder.h"
#include "echo/TEchomapEventsLink.h"
#include "echo/TEchomapSaveAndLoader.h"
#include "echowindows/TEchoMapWindowForm.h"
#include "echowindows/rules/EchoMapWindowRules.h"
#include "platform/TComponent.h"
#include "platform/UserDialogs.h"
#include "ui_TEchoMapFrame.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>

// Told by the holder when it is freed: the frame and its chart let go of it.
class TEchoMapFrame::THolderWatcher : public TComponent {
public:
    explicit THolderWatcher(TEchoMapFrame* Frame)
        : TComponent(nullptr)
        , FFrame(Frame)
    {
    }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        // The pointer is cleared before RefillList, which then counts no rows and disables saving
        // and the diagram. The dying holder is not asked to unregister anything.
        if (Operation == TOperation::opRemove && AComponent == FFrame->FEchoMapHolder) {
            FFrame->FEchoMapHolder = nullptr;
            FFrame->FEchomapSaveAndLoader->SetSavingEchomapHolder(nullptr);
            FFrame->RefillList();
        }
    }

private:
    TEchoMapFrame* FFrame;
};

TEchoMapFrame::TEchoMapFrame(QWidget* Parent)
    : QWidget(Parent)
    , FLinkEchoMapHolder(std::make_unique<TEchomapEventsLink>(nullptr))
    , FWatcher(std::make_unique<THolderWatcher>(this))
    , FEchomapSaveAndLoader(std::make_unique<TEchomapSaveAndLoader>(nullptr))
    // Owned by the frame's window: a window opened from a modal programming window must take input.
    , FEchoMapDiagram(std::make_unique<TEchoMapWindowForm>(this))
{
    setObjectName(QStringLiteral("EchoMapFrame"));
    FEchomapSaveAndLoader->GetEchomapSaveAndLoadSettings()->SetTitle(QStringLiteral("LEVRA - Echo map"));
    FEchomapSaveAndLoader->GetEchomapSaveAndLoadSettings()->SetDefaultFileExt(QStringLiteral(".map"));
    BuildLayout();
    // The callbacks use FList, so they are set after BuildLayout has filled it in.
    FLinkEchoMapHolder->SetOnChanged([this](TObject*) { RefillList(); });
    FLinkEchoMapHolder->SetOnItemChanged([this](TObject*, int32_t Index, auto*) { WriteRow(Index); });
    // A row the holder adds or inserts shows at once.
    FLinkEchoMapHolder->SetOnItemAdd([this](TObject*, int32_t, auto*) { RefillList(); });
    FLinkEchoMapHolder->SetOnItemInsert([this](TObject*, int32_t, auto*) { RefillList(); });
    // takeTopLevelItem hands over ownership of the row, so the unique_ptr deletes it; the rows
    // below move up by one.
    FLinkEchoMapHolder->SetOnItemDel([this](TObject*, int32_t Index) {
        const std::unique_ptr<QTreeWidgetItem> removed(FList->takeTopLevelItem(Index));
        UpdateSaveEnabled();
    });
    // The spin box reports only later changes, so its start value is fetched once.
    FRefreshEchoMapTime = FPeriod->value();
}

TEchoMapFrame::~TEchoMapFrame()
{
    // Runs while the link, the watcher and the chart window still exist; members are destroyed
    // only after this body.
    SetEchoMapHolder(nullptr);
}

void TEchoMapFrame::BuildLayout()
{
    const auto action = [this](const char* Name, const QString& Caption) {
        auto* a = new QAction(Caption, this);
        a->setObjectName(QString::fromLatin1(Name));
        addAction(a);
        return a;
    };
    FGetAction = action("Action_GetEchoMap", tr("Get"));
    FGetAction->setToolTip(tr("Get from device"));
    FAutoRefreshAction = action("Action_AutoRefresh", tr("Auto Refresh"));
    FAutoRefreshAction->setCheckable(true);
    FShowDiagramAction = action("Action_ShowDiagram", tr("Show Diagram"));
    FSaveAction = action("Action_EchoMapSaveToFile", tr("Save to file..."));
    FSaveAction->setToolTip(tr("Echo list save to file"));
    FSaveAction->setEnabled(false);
    FShowDiagramAction->setEnabled(false);

    Ui::TEchoMapFrame ui;
    ui.setupUi(this);
    FList = ui.EchoMapListView;
    FGetButton = ui.EchoMapLekerGomb;
    FAutoRefresh = ui.AutoRefreshCheckBox;
    FPeriod = ui.AutoRefreshTimeValue_SpinEdit;
    FSecLabel = ui.SecLabel;
    FList->header()->setSectionsClickable(false);
    // Wide enough for the six decimals the list shows.
    const int widths[] = { 35, 80, 35, 80, 35 };
    for (int i = 0; i < 5; ++i)
        FList->header()->resizeSection(i, widths[i]);
    for (QAction* a : { FGetAction, FAutoRefreshAction, FShowDiagramAction })
        FList->addAction(a);
    auto* separator = new QAction(FList);
    separator->setSeparator(true);
    FList->addAction(separator);
    FList->addAction(FSaveAction);
    // A tool button mirrors its default action, so Get, save and diagram are enabled or checked
    // through their actions alone.
    FGetButton->setDefaultAction(FGetAction);
    ui.SaveToFileButton->setDefaultAction(FSaveAction);
    ui.ShowDiagramButton->setDefaultAction(FShowDiagramAction);

    // Check box and action set each other; this ends after one round because Qt emits toggled only
    // when the state really changes.
    connect(FAutoRefresh, &QCheckBox::toggled, FAutoRefreshAction, &QAction::setChecked);
    connect(FAutoRefreshAction, &QAction::toggled, this, [this](bool Checked) {
        FAutoRefresh->setChecked(Checked);
        // With Auto Refresh on, Get stays down until it is pressed again.
        FGetAction->setCheckable(Checked);
        if (!Checked)
            FGetAction->setChecked(false);
    });
    connect(FPeriod, &QSpinBox::valueChanged, this, [this](int Value) { FRefreshEchoMapTime = Value; });
    connect(FGetAction, &QAction::triggered, this, &TEchoMapFrame::Action_GetEchoMapExecute);
    connect(FShowDiagramAction, &QAction::triggered, this, [this] {
        // Opening connects the chart to the list's holder; SetEchoMapHolder passes a change on
        // only to a chart that already has one.
        FEchoMapDiagram->SetEchoMapHolder(FEchoMapHolder);
        FEchoMapDiagram->show();
        FEchoMapDiagram->raise();
        FEchoMapDiagram->activateWindow();
    });
    connect(FSaveAction, &QAction::triggered, this, [this] { SaveToFile(); });
}

QAction* TEchoMapFrame::ActionByName(const QString& Name) const
{
    return findChild<QAction*>(Name);
}

// Leaves the old holder before the pointer changes and joins the new one after it. The early
// return keeps the link from being registered twice with the same holder. Null is allowed and
// empties the list.
void TEchoMapFrame::SetEchoMapHolder(TEchoMapHolder* Value)
{
    if (Value == FEchoMapHolder)
        return;
    if (FEchoMapHolder) {
        FEchoMapHolder->UnRegisterLink(FLinkEchoMapHolder.get());
        FEchoMapHolder->RemoveFreeNotification(FWatcher.get());
    }
    FEchoMapHolder = Value;
    if (Value) {
        Value->FreeNotification(FWatcher.get());
        Value->RegisterLink(FLinkEchoMapHolder.get());
    }
    // The chart shows the frame's holder, and lets go of it with the frame.
    if (FEchoMapDiagram->GetEchoMapHolder() && FEchoMapDiagram->GetEchoMapHolder() != Value)
        FEchoMapDiagram->SetEchoMapHolder(Value);
    RefillList();
}

void TEchoMapFrame::SetDeviceInfo(TDeviceIdentData* Value)
{
    FDeviceInfo = Value;
    FEchomapSaveAndLoader->SetDeviceInfo(Value);
}

bool TEchoMapFrame::GetShowNoiseSeriesInDiagram() const
{
    return FEchoMapDiagram->GetShowNoiseSeries();
}

void TEchoMapFrame::SetShowNoiseSeriesInDiagram(bool Value)
{
    FEchoMapDiagram->SetShowNoiseSeries(Value);
}

// Rebuilds all rows in the holder's order, so row 3 is item 3; WriteRow and the delete callback
// rely on that.
void TEchoMapFrame::RefillList()
{
    FList->clear();
    const int count = FEchoMapHolder ? FEchoMapHolder->GetTableSize() : 0;
    for (int i = 0; i < count; ++i) {
        FList->addTopLevelItem(new QTreeWidgetItem(FList));
        WriteRow(i);
    }
    UpdateSaveEnabled();
}

void TEchoMapFrame::WriteRow(int Row)
{
    const auto* item = FEchoMapHolder ? FEchoMapHolder->GetItem(Row) : nullptr;
    QTreeWidgetItem* row = FList->topLevelItem(Row);
    if (!item || !row)
        return;
    const TEchoMapRow texts
        = EchoMapListRow(item->GetNoIndex(), item->GetValueValidOk(), item->GetDistValue(), item->GetDistUnitStr(),
            item->GetAmplValue(), item->GetAmplUnitStr(), item->GetStatus(), item->IsSelectedPeak());
    row->setText(0, texts.Caption);
    // Column 0 holds the caption, so column 3 shows SubItems entry 2; value() gives an empty text
    // when an entry is absent.
    for (int column = 1; column < 6; ++column)
        row->setText(column, texts.SubItems.value(column - 1));
    // Starts from the list's own font, so a row that is no longer bold turns normal again.
    QFont font = FList->font();
    font.setBold(texts.Bold);
    for (int column = 1; column < 6; ++column)
        row->setFont(column, font);
}

void TEchoMapFrame::UpdateSaveEnabled()
{
    // Nothing read yet: nothing to save and no diagram to show.
    const bool any = FEchoMapHolder && FEchoMapHolder->GetTableSize() > 0;
    FSaveAction->setEnabled(any);
    FShowDiagramAction->setEnabled(any);
}

void TEchoMapFrame::ReportMode(int Mode)
{
    // Stored before the call, so a host that asks AutoRefreshModeIndex from its handler gets the
    // new mode.
    FAutoRefreshModeIndex = Mode;
    if (OnGetButton)
        OnGetButton(this, Mode);
}

// Qt flips a checkable action before it emits triggered, so isChecked tells the state after the
// press. With Auto Refresh on, the first press finds Get down and reports 2, the second finds it
// up and reports 0; with Auto Refresh off, each press reports 1.
void TEchoMapFrame::Action_GetEchoMapExecute()
{
    if (FAutoRefreshAction->isChecked()) {
        if (FGetAction->isChecked()) {
            if (FEchoMapHolder)
                FEchoMapHolder->ClearAllItemsValue();
            // The mode and the period cannot be altered while the repetition runs; StopLekeres
            // frees them.
            for (QWidget* w : std::initializer_list<QWidget*> { FAutoRefresh, FPeriod, FSecLabel })
                w->setEnabled(false);
            FAutoRefreshAction->setEnabled(false);
            ReportMode(2);
        } else {
            StopLekeres();
            ReportMode(0);
        }
        return;
    }
    if (FEchoMapHolder)
        FEchoMapHolder->ClearAllItemsValue();
    ReportMode(1);
}

void TEchoMapFrame::StopLekeres()
{
    for (QWidget* w : std::initializer_list<QWidget*> { FAutoRefresh, FPeriod, FSecLabel })
        w->setEnabled(true);
    FAutoRefreshAction->setEnabled(true);
    // Releasing Get by code emits toggled but not triggered, so Action_GetEchoMapExecute does not
    // run a second time.
    if (FGetAction->isChecked())
        FGetAction->setChecked(false);
}

int TEchoMapFrame::SaveToFile()
{
    FEchomapSaveAndLoader->SetSavingEchomapHolder(FEchoMapHolder);
    FEchomapSaveAndLoader->SetDeviceInfo(FDeviceInfo);
    const QString filter = tr("Echo list files|*.map|*.csv file|*.csv");
    int result = 0;
    // Asks again for a name after a refused overwrite. The other outcomes leave by break, so the
    // writer's holder is cleared at the end in each case.
    for (;;) {
        const std::optional<TSaveFileChoice> chosen
            = UserDialogs().SaveFileNameAndFilter(tr("Echo Map save to file..."), filter, QString());
        if (!chosen || chosen->FileName.isEmpty())
            break;
        // Filter 2 is the second pair of the filter text, *.csv. The existence check must use the
        // completed name, not the chosen one.
        const QString name = EchoMapSaveFileName(chosen->FileName, chosen->FilterIndex == 2);
        const bool exists = QFileInfo::exists(name);
        if (exists
            && UserDialogs().MessageDlg(tr("The file already exists!\r\nOverwrite?"), TMsgDlgType::mtWarning,
                   { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbCancel })
                != TModalResult::mrYes)
            continue;
        // The writer's answer decides: a failed write is reported, never passed over.
        if (FEchomapSaveAndLoader->SaveToFile(name, exists) > 0) {
            result = 1;
        } else {
            UserDialogs().MessageDlg(
                tr("The echo list could not be saved to\r\n%1").arg(name), TMsgDlgType::mtError, { TMsgDlgBtn::mbOK });
            result = -1;
        }
        break;
    }
    FEchomapSaveAndLoader->SetSavingEchomapHolder(nullptr);
    return result;
}
