/*
 * Turns the user's clicks into read requests for the host and keeps the echo table, the chart
 * window and the file buttons bound to one echo store. The check and enable states of the QActions
 * are the working state: handlers read them to choose a read mode, and the check boxes and tool
 * buttons only mirror them. A request clears the shown values, locks the repetition controls if it
 * repeats, and then raises OnGetButton. The store is held through a watch, and changes of its list
 * arrive over an event link that re-evaluates whether saving is possible. Handlers hang on the
 * actions' triggered signal, so code that calls setChecked must set the dependent states itself.
 */
#include "echowindows/TEchoListMapFrame.h"

#include "ui_TEchoListMapFrame.h"

#include "controls/TComponentWatch.h"
#include "controls/TTimeOutMsgForm.h"
#include "echo/TEchoInfoStorageHolder.h"
#include "echo/TEchoListItem.h"
#include "echo/TEchoListItems.h"
#include "echo/TEchoMapItems.h"
#include "echowindows/TBaseListMapWForm.h"
#include "echowindows/TEchoListListView.h"
#include "echowindows/rules/EchoListFrameRules.h"
#include "foundation/TBaseTableEventLinks.h"
#include "platform/UserDialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QToolButton>

namespace {
// A free function has no tr() of the class, so the context is named here; it must stay equal to
// the context in the translation files or the texts fall back to the source strings.
QString FrameTr(const char* Text)
{
    return QCoreApplication::translate("TEchoListMapFrame", Text);
}
} // namespace

TEchoListMapFrame::TEchoListMapFrame(QWidget* Parent)
    : QFrame(Parent)
    , FUi(std::make_unique<Ui::TEchoListMapFrame>())
    , FEchoListEventLink(std::make_unique<TBaseTableEventLinks>(nullptr))
    , FHolder(std::make_unique<TComponentWatch<TEchoInfoStorageHolder>>([this] { HolderRemoved(); }))
{
    // The widgets exist only after setupUi, and BuildActions binds its actions to them, so this
    // order is fixed.
    FUi->setupUi(this);
    BuildActions();

    TEchoListListView* list = FUi->EchoListLV;
    list->CreateDefaultColumns();
    // Every value (a negative amplitude with its decimals too) and header is read whole.
    list->SetFitColumnsToContents(true);
    // Get, Auto Refresh and the file buttons beside the list stay where they are from one read to the next.
    list->SetWidthHintFollowsColumns(false);
    list->GetStyleSelectedPeak()->SetTextStyle({ TFontStyle::fsBold });
    list->GetValueValidVisibilitySettings()->SetNotValidValueReplacmentText(QStringLiteral("-"));
    TBaseTableImageIndexes& images = list->ImageIndexes();
    images = { 5, 4, 4, 0, 1, 2 };

    // Fires only while the link is registered with a list, which SetEchoInfoStorageHolder takes
    // care of.
    FEchoListEventLink->SetOnChanged([this](TObject*) { UpdateSaveState(); });
    FUi->WarningMsgEchoDrawNotSupportedLabel->setText(
        FrameTr("Attention! The echo diagram reading and drawing function is not supported on this unit! The minimum "
                "firmware version is %1.\r\nPlease upgrade your device to use this feature!")
            .arg(QStringLiteral("1.15")));
    // Matches the starting state from BuildActions, where echo maps count as not possible;
    // SetEchoMapPossibleUseEnabled(true) hides the label.
    FUi->WarningMsgEchoDrawNotSupportedLabel->setVisible(true);
}

TEchoListMapFrame::~TEchoListMapFrame()
{
    // Detaching first unregisters the event link from the store's list before the link is
    // destroyed with the members. It also updates the save state, so with a store still set the
    // event interface gets a last SaveEnabledChanged; that is why FEventIntf is cleared after this
    // and must still be alive here.
    SetEchoInfoStorageHolder(nullptr);
    FDeviceInfo = nullptr;
    FEventIntf = nullptr;
    CloseAndFreeEchoMapDiagram();
}

TEchoListListView* TEchoListMapFrame::EchoListLV() const
{
    return FUi->EchoListLV;
}

// ---- actions ------------------------------------------------------------------------------------------

QAction* TEchoListMapFrame::NewAction(const char* Name, const QString& Caption, const QString& Hint, bool Checkable)
{
    // The frame is the parent, so it owns the action, and the object name set next is the key that
    // FindAction searches by.
    auto* action = new QAction(Caption, this);
    action->setObjectName(QString::fromLatin1(Name));
    action->setToolTip(Hint.isEmpty() ? Caption : Hint);
    action->setCheckable(Checkable);
    return action;
}

QAction* TEchoListMapFrame::FindAction(const QString& Name) const
{
    // Only direct children are searched, so an equally named action inside a child widget is not
    // found; an unknown name gives null.
    return findChild<QAction*>(Name, Qt::FindDirectChildrenOnly);
}

// Keeps the box a mirror of the action: the action holds the state, and the box is rewritten from
// it on every change. Writing to the box emits no clicked signal, so the two do not trigger each
// other in a loop.
void TEchoListMapFrame::BindCheckBox(QCheckBox* Box, QAction* Action)
{
    auto sync = [Box, Action] {
        Box->setText(Action->text());
        Box->setEnabled(Action->isEnabled());
        Box->setVisible(Action->isVisible());
        Box->setChecked(Action->isChecked());
        // A tooltip the box already has wins; the action's is copied only into an empty one, so
        // later changes of the action's hint do not reach the box.
        if (Box->toolTip().isEmpty())
            Box->setToolTip(Action->toolTip());
    };
    sync();
    connect(Action, &QAction::changed, Box, sync);
    connect(Action, &QAction::toggled, Box, sync);
    // A click runs the action (which checks itself), and the box shows the action's state afterwards.
    connect(Box, &QCheckBox::clicked, Action, [Box, Action, sync] {
        // The click has already flipped the box by itself. Triggering flips the action and runs
        // its handler, which may change states again; the sync afterwards also puts the box back
        // if the action did not accept the change, as a disabled one does not.
        Action->trigger();
        sync();
    });
}

void TEchoListMapFrame::BuildActions()
{
    FActionGetEchoFromDev = NewAction("Action_GetEchoFromDev", FrameTr("Get"), FrameTr("Get from device"), false);
    FActionShowDiagram = NewAction("Action_ShowDiagram", FrameTr("Show Diagram"), {}, false);
    FActionShowDiagram->setEnabled(false);
    FActionEchoSaveToFile
        = NewAction("Action_EchoSaveToFile", FrameTr("Save to file..."), FrameTr("Echo save to file"), false);
    FActionEchoSaveToFile->setEnabled(false);
    FActionEchoLoadFromFile
        = NewAction("Action_EchoLoadFromFile", FrameTr("Load from file..."), FrameTr("Echo load from file"), false);
    FActionEchoLoadFromFile->setVisible(false);
    FActionAutoRefresh = NewAction("Action_AutoRefresh", FrameTr("Auto Refresh"), {}, true);
    FActionLoadOnlyEchoList = NewAction(
        "Action_LoadOnlyEchoList", FrameTr("Only Echo list"), FrameTr("Load only Echo list from device"), true);
    // Disabled and ticked together is the "maps not possible" state, the same one that
    // SetEchoMapPossibleUseEnabled(false) leaves behind.
    FActionLoadOnlyEchoList->setEnabled(false);
    FActionLoadOnlyEchoList->setChecked(true);
    FActionSaveEchoDataWithExtendedData = NewAction("Action_SaveEchoDataWithExtendedData",
        FrameTr("Save full diagnostic"), FrameTr("Save data with extended info, all echo data"), true);

    // triggered comes from a user's click or trigger(), not from setChecked, so the handlers below
    // can set each other's ticks without running each other. A checkable action has already
    // changed its tick when its handler runs.
    connect(FActionGetEchoFromDev, &QAction::triggered, this, &TEchoListMapFrame::Action_GetEchoFromDevExecute);
    connect(FActionShowDiagram, &QAction::triggered, this, &TEchoListMapFrame::Action_ShowDiagramExecute);
    connect(FActionEchoSaveToFile, &QAction::triggered, this, &TEchoListMapFrame::Action_EchoSaveToFileExecute);
    connect(FActionEchoLoadFromFile, &QAction::triggered, this, &TEchoListMapFrame::Action_EchoLoadFromFileExecute);
    connect(FActionAutoRefresh, &QAction::triggered, this, &TEchoListMapFrame::Action_AutoRefreshExecute);
    connect(FActionLoadOnlyEchoList, &QAction::triggered, this, &TEchoListMapFrame::Action_LoadOnlyEchoListExecute);
    connect(FActionSaveEchoDataWithExtendedData, &QAction::triggered, this,
        &TEchoListMapFrame::Action_SaveEchoDataWithExtendedDataExecute);

    const std::pair<QToolButton*, QAction*> buttons[] = { { FUi->EchoMapLekerGomb, FActionGetEchoFromDev },
        { FUi->EchoMapMentesGomb, FActionEchoSaveToFile }, { FUi->EchoMapBetolteseGomb, FActionEchoLoadFromFile },
        { FUi->ShowEchoMapDiagramGomb, FActionShowDiagram } };
    for (const auto& [button, action] : buttons) {
        button->setDefaultAction(action);
        // A tool button follows its action's text and state, but not whether it is shown.
        QToolButton* shown = button;
        // Plain pointer copies for the lambda, because structured bindings cannot be captured
        // before C++20.
        QAction* source = action;
        shown->setVisible(source->isVisible());
        connect(source, &QAction::changed, shown, [shown, source] { shown->setVisible(source->isVisible()); });
    }
    BindCheckBox(FUi->OnlyEchoListCheckBox, FActionLoadOnlyEchoList);
    BindCheckBox(FUi->AutoRefreshCheckBox, FActionAutoRefresh);
    BindCheckBox(FUi->SaveEchoDataWithExtendedCheckBox, FActionSaveEchoDataWithExtendedData);
}

// Reads the states as they are after the press. With Auto Refresh and Only Echo list ticked,
// pressing Get down gives mode 102: values are cleared, the controls locked,
// RepeatingChanged(true) called and 102 reported. The next press releases Get and gives 0, which
// goes through StopLekeres before it is reported.
void TEchoListMapFrame::Action_GetEchoFromDevExecute()
{
    const int mode = EchoListGetMode(
        FActionAutoRefresh->isChecked(), FActionGetEchoFromDev->isChecked(), FActionLoadOnlyEchoList->isChecked());
    if (mode == EchoGetMode::Stop) {
        StopLekeres();
    } else {
        ClearEchoListValues();
        if (mode == EchoGetMode::ListAndMapsRepeated || mode == EchoGetMode::ListOnlyRepeated)
            SetAutoRefreshLocked(true);
    }
    if (mode == EchoGetMode::ListAndMapsRepeated || mode == EchoGetMode::ListOnlyRepeated)
        RepeatingChanged(true);
    // Reported last, so a host that calls StopLekeres from within the event finds the lock already
    // set and can undo it.
    ReportGetMode(mode);
}

void TEchoListMapFrame::ReportGetMode(int Mode)
{
    // Stored before the event so that the host can read the new mode inside it. StopLekeres does
    // not reset it, so it tells the last request, not whether a repetition is running; ask
    // IsRepeating for that.
    FAutoRefreshModeIndex = Mode;
    if (OnGetButton)
        OnGetButton(this, Mode);
}

void TEchoListMapFrame::DiagramRefreshRequested()
{
    // Not Get's own rule: a released Get with Auto Refresh ticked would stop a repetition that is not
    // running, and the chart would wait for a read that nobody asked for.
    const TEchoDiagramRefresh refresh = EchoDiagramRefreshOf(IsRepeating(), FActionLoadOnlyEchoList->isChecked());
    // A refused refresh leaves the shown values and the stored mode untouched; they change only
    // when a read is really requested.
    if (!refresh.Reads()) {
        UserDialogs().MessageDlg(refresh.Refusal, TMsgDlgType::mtInformation, { TMsgDlgBtn::mbOK });
        return;
    }
    ClearEchoListValues();
    ReportGetMode(refresh.Mode);
}

void TEchoListMapFrame::SetAutoRefreshLocked(bool Locked)
{
    // The enabled state of this action doubles as the "repetition runs" flag that IsRepeating
    // reads, so enabling or disabling it for another reason would falsify that answer.
    FActionAutoRefresh->setEnabled(!Locked);
    FUi->AutoRefreshTimeValueSPE->setEnabled(!Locked);
    FUi->AutoRefreshTimeValueUnitLabel->setEnabled(!Locked);
}

void TEchoListMapFrame::ClearEchoListValues()
{
    // Both the store and its list may be absent; then there is nothing to clear and the read
    // request still goes out.
    TEchoInfoStorageHolder* holder = FHolder->Get();
    TEchoListItems* list = holder ? holder->GetEchoList() : nullptr;
    if (list)
        list->ClearAllItemsValue();
}

void TEchoListMapFrame::Action_AutoRefreshExecute()
{
    // While Auto Refresh is on, Get holds down for the repetition and is released to stop it.
    const bool twoState = FActionAutoRefresh->isChecked();
    // Get is released while it is still checkable, so no held-down state is left when it turns
    // back into a plain push button.
    if (!twoState)
        FActionGetEchoFromDev->setChecked(false);
    FActionGetEchoFromDev->setCheckable(twoState);
}

// Reached both from a released Get and from the host. A second call is harmless: the controls are
// already unlocked, so RepeatingChanged(false) is not called again.
void TEchoListMapFrame::StopLekeres()
{
    // Auto Refresh keeps its tick: the next press of Get starts the repetition again.
    const bool wasRepeating = IsRepeating();
    // The running state must be read before this line, since unlocking is what makes IsRepeating
    // return false.
    SetAutoRefreshLocked(false);
    FActionGetEchoFromDev->setChecked(false);
    if (wasRepeating)
        RepeatingChanged(false);
}

bool TEchoListMapFrame::IsRepeating() const
{
    // Locked exactly while the repetition runs.
    return !FActionAutoRefresh->isEnabled();
}

int TEchoListMapFrame::GetAutoRefreshTimeValue() const
{
    return FUi->AutoRefreshTimeValueSPE->value();
}

// ---- chart window ---------------------------------------------------------------------------------------

TBaseListMapWForm* TEchoListMapFrame::CreateEchoListMapDiagramForm()
{
    auto* form = new TBaseListMapWForm(nullptr);
    // Qt::Window keeps the chart a separate top-level window although the frame is its parent and
    // owner.
    form->setParent(this, Qt::Window);
    return form;
}

// Creates the chart window on first use and later shows the same one again. If creation yields no
// form, the flag is cleared and nothing is shown, so the next call tries again.
void TEchoListMapFrame::Action_ShowDiagramExecute()
{
    if (FCreatingDiagram)
        return;
    if (!FEchoListMapDiagramForm) {
        FCreatingDiagram = true;
        {
            // Painted at once with repaint(): turning the event loop here would let a second Show Diagram, a
            // Get or a network reply run inside the creation.
            TTimeOutMsgForm message(this);
            message.Show(
                QString(), FrameTr("Loading progress... please wait!"), FrameTr("Loading progress... please wait!"), 5);
            message.repaint();
            TBaseListMapWForm* form = CreateEchoListMapDiagramForm();
            if (form) {
                form->OnRefreshStart = [this](TObject*) { DiagramRefreshRequested(); };
                // Settings made on the frame before the window existed are handed over here;
                // afterwards the setters pass them straight on.
                form->SetShowNoiseSeries(FDiagramShowNoiseSeriesOnInDiagram);
                form->SetRefreshVisible(true);
                form->SetRefreshEnabled(FDiagramRefreshEnabled);
                FEchoListMapDiagramForm = form;
            }
            message.close();
        }
        FCreatingDiagram = false;
    }
    if (!FEchoListMapDiagramForm)
        return;
    // Needed for a newly created window, which has missed the earlier SetEchoInfoStorageHolder
    // calls; the store may be null.
    FEchoListMapDiagramForm->SetEchoInfoStorageHolder(FHolder->Get());
    FEchoListMapDiagramForm->show();
}

bool TEchoListMapFrame::IsEchoMapDiagramShowing() const
{
    return FEchoListMapDiagramForm && FEchoListMapDiagramForm->isVisible();
}

void TEchoListMapFrame::ShowEchoMapDiagram()
{
    // Goes through the action, so nothing happens while Show Diagram is disabled.
    FActionShowDiagram->trigger();
}

void TEchoListMapFrame::CloseAndFreeEchoMapDiagram()
{
    // Deleting a child also removes it from the frame's children, so Qt does not delete it twice.
    // The cleared pointer makes the next Show Diagram build a new window.
    delete FEchoListMapDiagramForm;
    FEchoListMapDiagramForm = nullptr;
}

bool TEchoListMapFrame::GetShowNoiseSeriesOnInDiagram() const
{
    // While the window exists its own value counts; without one, the last value set through the
    // frame is returned. GetRefreshEnabled follows the same rule.
    return FEchoListMapDiagramForm ? FEchoListMapDiagramForm->GetShowNoiseSeries() : FDiagramShowNoiseSeriesOnInDiagram;
}

void TEchoListMapFrame::SetShowNoiseSeriesOnInDiagram(bool Value)
{
    FDiagramShowNoiseSeriesOnInDiagram = Value;
    if (FEchoListMapDiagramForm)
        FEchoListMapDiagramForm->SetShowNoiseSeries(Value);
}

bool TEchoListMapFrame::GetRefreshEnabled() const
{
    return FEchoListMapDiagramForm ? FEchoListMapDiagramForm->GetRefreshEnabled() : FDiagramRefreshEnabled;
}

void TEchoListMapFrame::SetRefreshEnabled(bool Value)
{
    FDiagramRefreshEnabled = Value;
    if (FEchoListMapDiagramForm)
        FEchoListMapDiagramForm->SetRefreshEnabled(Value);
}

void TEchoListMapFrame::SetUserSecurityLevel(uint8_t Value)
{
    if (FUserSecurityLevel == Value)
        return;
    FUserSecurityLevel = Value;
    UserSecurityLevelChanged(Value);
}

// ---- store ----------------------------------------------------------------------------------------------

TEchoInfoStorageHolder* TEchoListMapFrame::GetEchoInfoStorageHolder() const
{
    return FHolder->Get();
}

void TEchoListMapFrame::SetEchoInfoStorageHolder(TEchoInfoStorageHolder* Value)
{
    TEchoInfoStorageHolder* old = FHolder->Get();
    if (old == Value)
        return;
    // The table, the chart and the link all let go of the old store before any of them gets the
    // new one, so they never show two stores at once. Assigning the same store returns above
    // without any effect.
    if (old && old->GetEchoList())
        old->GetEchoList()->UnRegisterLink(FEchoListEventLink.get());
    FHolder->Set(nullptr);
    FUi->EchoListLV->SetEchoInfoStorageHolder(nullptr);
    if (FEchoListMapDiagramForm)
        FEchoListMapDiagramForm->SetEchoInfoStorageHolder(nullptr);
    if (Value) {
        if (Value->GetEchoList())
            Value->GetEchoList()->RegisterLink(FEchoListEventLink.get());
        FHolder->Set(Value);
        FUi->EchoListLV->SetEchoInfoStorageHolder(Value);
        if (FEchoListMapDiagramForm)
            FEchoListMapDiagramForm->SetEchoInfoStorageHolder(Value);
    }
    UpdateSaveState();
}

void TEchoListMapFrame::HolderRemoved()
{
    // Only the save state is redone here; the table has a watch of its own on the store.
    UpdateSaveState();
}

void TEchoListMapFrame::UpdateSaveState()
{
    SetSaveEnabled(EchoListSaveIsPossible(FHolder->Get()));
}

// ---- echo maps ------------------------------------------------------------------------------------------

bool TEchoListMapFrame::GetEchoMapPossibleUseEnabled() const
{
    // There is no separate field: the enabled state of Only Echo list is the record of whether
    // maps can be used.
    return FActionLoadOnlyEchoList->isEnabled();
}

void TEchoListMapFrame::SetEchoMapPossibleUseEnabled(bool Value)
{
    if (GetEchoMapPossibleUseEnabled() == Value)
        return;
    if (Value) {
        // With the tick removed, the next single Get asks for mode 1, list and maps, instead of
        // 101. The setChecked call does not run Action_LoadOnlyEchoListExecute, so Show Diagram is
        // enabled here by hand.
        FActionLoadOnlyEchoList->setEnabled(true);
        FActionLoadOnlyEchoList->setChecked(false);
        FActionShowDiagram->setEnabled(true);
        FUi->WarningMsgEchoDrawNotSupportedLabel->setVisible(false);
        return;
    }
    FActionLoadOnlyEchoList->setEnabled(false);
    FActionLoadOnlyEchoList->setChecked(true);
    if (IsEchoMapDiagramShowing())
        FEchoListMapDiagramForm->close();
    FActionShowDiagram->setEnabled(false);
    FActionSaveEchoDataWithExtendedData->setChecked(false);
    FUi->WarningMsgEchoDrawNotSupportedLabel->setVisible(true);
}

void TEchoListMapFrame::Action_LoadOnlyEchoListExecute()
{
    // A list-only read brings no maps, so ticking closes the chart, blocks it and switches the
    // full diagnostic off. Unticking gives back only the chart, not the full diagnostic.
    if (FActionLoadOnlyEchoList->isChecked()) {
        if (IsEchoMapDiagramShowing())
            FEchoListMapDiagramForm->close();
        FActionShowDiagram->setEnabled(false);
        SetSaveFullDiagnostic(false);
    } else {
        FActionShowDiagram->setEnabled(true);
    }
}

void TEchoListMapFrame::Action_SaveEchoDataWithExtendedDataExecute()
{
    SetSaveFullDiagnostic(FActionSaveEchoDataWithExtendedData->isChecked());
}

void TEchoListMapFrame::SetSaveFullDiagnostic(bool Value)
{
    // A full diagnostic needs the maps, so list-only is unticked first; otherwise the branch below
    // would still see the tick and switch the map's flag off.
    if (Value) {
        FActionLoadOnlyEchoList->setChecked(false);
        FActionShowDiagram->setEnabled(true);
    }
    if (TEchoInfoStorageHolder* holder = FHolder->Get(); holder && holder->GetLWEchoMap()) {
        TEchoMapItems* lw = holder->GetLWEchoMap();
        if (FActionLoadOnlyEchoList->isChecked())
            lw->SetUplDwlChecked(false);
        else
            lw->SetUplDwlChecked(Value && lw->GetEnabled());
    }
    FActionSaveEchoDataWithExtendedData->setChecked(Value);
    if (FEventIntf)
        FEventIntf->SaveFullDiagnosticChanged(FActionSaveEchoDataWithExtendedData->isChecked());
}

bool TEchoListMapFrame::GetSaveFullDiagnostic() const
{
    // The map's own flag outranks the tick, so this can be false with the action ticked, for
    // example when the map was disabled at the time of setting.
    if (TEchoInfoStorageHolder* holder = FHolder->Get(); holder && holder->GetLWEchoMap())
        return holder->GetLWEchoMap()->GetUplDwlChecked();
    return FActionSaveEchoDataWithExtendedData->isChecked();
}

// ---- files ----------------------------------------------------------------------------------------------

void TEchoListMapFrame::SetSaveEnabled(bool Value)
{
    // Each call informs the event interface, even with an unchanged value, and UpdateSaveState
    // calls this on every change of the list.
    FSaveEnabled = Value;
    FActionEchoSaveToFile->setEnabled(Value);
    if (FEventIntf)
        FEventIntf->SaveEnabledChanged(Value);
}

void TEchoListMapFrame::SetLoadEnabled(bool Value)
{
    FLoadEnabled = Value;
    // Enabling does not make the action visible; it starts hidden, and its button follows that.
    FActionEchoLoadFromFile->setEnabled(Value);
    if (FEventIntf)
        FEventIntf->LoadEnabledChanged(Value);
}

bool TEchoListMapFrame::GetSaveEnabled() const
{
    return FSaveEnabled;
}

bool TEchoListMapFrame::GetLoadEnabled() const
{
    return FLoadEnabled;
}

bool TEchoListMapFrame::GetSaveVisible() const
{
    return FActionEchoSaveToFile->isVisible();
}

bool TEchoListMapFrame::GetLoadVisible() const
{
    return FActionEchoLoadFromFile->isVisible();
}

void TEchoListMapFrame::Action_EchoSaveToFileExecute()
{
    SaveEchoDataToFile({}, true);
}

void TEchoListMapFrame::Action_EchoLoadFromFileExecute()
{
    LoadEchoDataFromFile({}, true);
}

int32_t TEchoListMapFrame::SaveEchoDataToFile(const QString& FileName, bool ShowMessages)
{
    // The action's tick decides the extent of the file, not GetSaveFullDiagnostic. The store is
    // passed on as it is, null if none is set, and the result code is returned unchanged.
    return SaveEchoRecording(FHolder->Get(), FActionSaveEchoDataWithExtendedData->isChecked(), FileName, ShowMessages);
}

int32_t TEchoListMapFrame::LoadEchoDataFromFile(const QString& FileName, bool ShowMessages)
{
    return LoadEchoRecording(FHolder->Get(), FileName, ShowMessages);
}
