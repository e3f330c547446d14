// The K700 echo diagram window's threshold editing: switches and the enabling chain, grabbing, dragging and
// releasing threshold points with the mouse, the mask point actions, the device requests and the files.

#include "echowindows/TK700EchoListMapWForm.h"

#include "devicewindows/TLevraChart.h"
#include "echo/TEchoInfoStorageHolder.h"
#include "echo/TThresholdMapItems.h"
#include "echowindows/TEchoInfoParamListView.h"
#include "echowindows/TThresholdSettingsItemEditForm.h"
#include "echowindows/TThresholdSettingsItemEditFrame.h"
#include "echowindows/TThresholdSettingsListView.h"
#include "echowindows/ThresholdEditHold.h"
#include "echowindows/rules/EchoListFrameRules.h"
#include "echowindows/rules/K700EchoDiagramRules.h"
#include "echowindows/rules/ThresholdFileRules.h"
#include "platform/UserDialogs.h"

#include "ui_TK700EchoListMapWForm.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

#include <cmath>
#include <string_view>

namespace {

using EditPos = TBaseListMapChartModel;

// One row of the action table. Name is the key by which Action() finds the action again; Caption
// and Hint hold source texts that are translated with tr() at each use, since QT_TRANSLATE_NOOP
// only marks them for extraction.
struct TK700ActionSpec {
    const char* Name;
    const char* Caption;
    // May be empty but never null: BuildThresholdActions reads its first character to see whether
    // there is a hint.
    const char* Hint;
    bool Checkable;
};

// The threshold actions, all disabled until the enabling chain says otherwise.
constexpr TK700ActionSpec K700ThresholdActions[] = {
    { "Action_EnabledThresholdEdit", QT_TRANSLATE_NOOP("TK700EchoListMapWForm", "Threshold Edit Enabled"), "", true },
    { "Action_AddNewThresholdMaskPoint", QT_TRANSLATE_NOOP("TK700EchoListMapWForm", "Add new Threshold mask point"), "",
        false },
    { "Action_AddNewThresholdMaskPoint2", QT_TRANSLATE_NOOP("TK700EchoListMapWForm", "Add new Threshold mask"), "",
        false },
    { "Action_DelCurrentThresholdMaskPoint",
        QT_TRANSLATE_NOOP("TK700EchoListMapWForm", "Del current Threshold mask point"), "", false },
    { "Action_LockedCurrentThresholdPoint", QT_TRANSLATE_NOOP("TK700EchoListMapWForm", "Locked"), "", true },
    { "Action_ReadThresholdSettingsFromDevice", QT_TRANSLATE_NOOP("TK700EchoListMapWForm", "Read Threshold settings"),
        QT_TRANSLATE_NOOP("TK700EchoListMapWForm", "Read Threshold settings from the device"), false },
    { "Action_ApplyAndSendThresholdSettingsToDevice",
        QT_TRANSLATE_NOOP("TK700EchoListMapWForm", "Apply Threshold settings"),
        QT_TRANSLATE_NOOP("TK700EchoListMapWForm", "Apply Threshold settings and send to device"), false },
    { "Action_ResetThresholdSettingsToDevice", QT_TRANSLATE_NOOP("TK700EchoListMapWForm", "Reset Threshold settings"),
        "", false },
    { "Action_ApplyThresholdOffsetParamAndOther", QT_TRANSLATE_NOOP("TK700EchoListMapWForm", "Apply"), "", false },
    { "Action_LoadTHSettingsFromFile", QT_TRANSLATE_NOOP("TK700EchoListMapWForm", "Load threshold settings from file"),
        "", false },
    { "Action_SaveTHSettingsToFile", QT_TRANSLATE_NOOP("TK700EchoListMapWForm", "Save threshold settings to file"), "",
        false },
};

// The actions whose states follow Apply's (K700ThresholdActionStatesOf).
bool K700FollowsApply(std::string_view Name)
{
    // Compared by content. The edit switch, the delete and lock actions and the offset Apply are
    // left out, so UpdateThresholdActions never replaces their tooltips with a reason.
    for (std::string_view follower :
        { "Action_ApplyAndSendThresholdSettingsToDevice", "Action_ResetThresholdSettingsToDevice",
            "Action_ReadThresholdSettingsFromDevice", "Action_LoadTHSettingsFromFile", "Action_SaveTHSettingsToFile",
            "Action_AddNewThresholdMaskPoint", "Action_AddNewThresholdMaskPoint2" })
        if (Name == follower)
            return true;
    return false;
}

// The point editor's buttons and the actions they run.
constexpr std::pair<const char*, const char*> K700EditorButtons[] = {
    { "ApplyAndSendToGomb", "Action_ApplyAndSendThresholdSettingsToDevice" },
    { "ResetThresholdGomb", "Action_ResetThresholdSettingsToDevice" },
    { "ResetThresholdGomb2", "Action_ResetThresholdSettingsToDevice" },
    { "ReadThSettingFromDevGomb", "Action_ReadThresholdSettingsFromDevice" },
    { "ReadThSettingFromDevGomb2", "Action_ReadThresholdSettingsFromDevice" },
    { "AddNewThMPointGomb", "Action_AddNewThresholdMaskPoint2" },
    { "AddNewThMPointGomb2", "Action_AddNewThresholdMaskPoint2" },
    { "MainTHOffsetValueApplyGomb", "Action_ApplyThresholdOffsetParamAndOther" },
};

// A push button that shows, enables and runs an action.
void k700BindButton(QPushButton* Button, QAction* Action)
{
    // A null button or action is skipped, and the other pairs of the caller's table are still
    // bound.
    if (!Button || !Action)
        return;
    // Captures the two pointers by value, because the lambda outlives this call as a slot.
    const auto follow = [Button, Action] {
        Button->setText(Action->text());
        Button->setToolTip(Action->toolTip());
        Button->setEnabled(Action->isEnabled());
    };
    // QAction::changed reports later changes only, so the present state has to be copied once by
    // hand.
    follow();
    // This lets UpdateThresholdActions deal with actions alone: setting an enabled state or
    // tooltip there reaches the buttons through this signal. Button is the context object, so the
    // connection ends with it and the lambda is not run on a deleted button.
    QObject::connect(Action, &QAction::changed, Button, follow);
    QObject::connect(Button, &QPushButton::clicked, Action, &QAction::trigger);
}

} // namespace

// Nearly all callers use the result without a null test, so an action has to be created before
// anything here names it.
QAction* TK700EchoListMapWForm::Action(const char* Name) const
{
    return ActionByName(QString::fromLatin1(Name));
}

// Creates the threshold actions from the table, then connects them. The echo data actions and
// Action_SaveSettingsSaveAllOnOff are connected here but are not in the table, so they must
// already exist when this runs. BuildMenus and BindEditorButtons need the actions made here and
// come later.
void TK700EchoListMapWForm::BuildThresholdActions()
{
    const QString category = QStringLiteral("Threshold");
    for (const TK700ActionSpec& spec : K700ThresholdActions) {
        QAction* action = NewAction(spec.Name, tr(spec.Caption), category, {}, spec.Checkable);
        if (*spec.Hint)
            action->setToolTip(tr(spec.Hint));
        action->setEnabled(false);
    }
    // The exception to the disabled start: UpdateThresholdActions does not touch this action, and
    // ApplyEchoInfoParamsExecute tests the storage and the editing mode itself when it runs.
    Action("Action_ApplyThresholdOffsetParamAndOther")->setEnabled(true);
    // The triggered signal is not sent by setChecked(), so SetClickEditOn can set this action's
    // check mark without calling itself again.
    connect(Action("Action_EnabledThresholdEdit"), &QAction::triggered, this, &TK700EchoListMapWForm::SetClickEditOn);
    // These handlers take no argument; the checked flag that triggered carries is dropped.
    // LockedCurrentThresholdPointExecute therefore asks the storage for the point's state.
    const std::pair<const char*, void (TK700EchoListMapWForm::*)()> handlers[] = {
        { "Action_AddNewThresholdMaskPoint", &TK700EchoListMapWForm::AddNewThresholdMaskPointExecute },
        { "Action_AddNewThresholdMaskPoint2", &TK700EchoListMapWForm::AddNewThresholdMaskExecute },
        { "Action_DelCurrentThresholdMaskPoint", &TK700EchoListMapWForm::DelCurrentThresholdMaskPointExecute },
        { "Action_LockedCurrentThresholdPoint", &TK700EchoListMapWForm::LockedCurrentThresholdPointExecute },
        { "Action_ReadThresholdSettingsFromDevice", &TK700EchoListMapWForm::ReadThresholdSettingsExecute },
        { "Action_ApplyAndSendThresholdSettingsToDevice", &TK700EchoListMapWForm::ApplyThresholdSettingsExecute },
        { "Action_ResetThresholdSettingsToDevice", &TK700EchoListMapWForm::ResetThresholdSettingsExecute },
        { "Action_ApplyThresholdOffsetParamAndOther", &TK700EchoListMapWForm::ApplyEchoInfoParamsExecute },
        { "Action_SaveDataToFile", &TK700EchoListMapWForm::SaveDataToFileExecute },
        { "Action_LoadDataFromFile", &TK700EchoListMapWForm::LoadDataFromFileExecute },
    };
    for (const auto& [name, handler] : handlers)
        connect(Action(name), &QAction::triggered, this, handler);
    // Loaded settings are the user's until they are applied.
    connect(Action("Action_LoadTHSettingsFromFile"), &QAction::triggered, this,
        [this] { LoadHeldThresholdSettingsFile(GetEchoInfoStorageHolder()); });
    connect(Action("Action_SaveTHSettingsToFile"), &QAction::triggered, this,
        [this] { SaveThresholdSettingsFile(GetEchoInfoStorageHolder()); });
    // FHost is tested when the action runs, not when it is connected, because the host can be set,
    // exchanged or removed later.
    connect(Action("Action_SaveSettingsSaveAllOnOff"), &QAction::triggered, this, [this](bool Checked) {
        if (FHost)
            FHost->SetSaveFullDiagnostic(Checked);
    });
    // Start state only: SetEchoListMapSaveLoadSettingsIntf and UpdateSelfFileActions decide on
    // both file actions afterwards.
    Action("Action_SaveDataToFile")->setEnabled(false);
    Action("Action_LoadDataFromFile")->setVisible(false);
    k700BindButton(FUi->ApplyThresholdSettingsGomb, Action("Action_ApplyAndSendThresholdSettingsToDevice"));
}

// Needs the actions and the chart's popup menu to exist. FThresholdMenu and FFileMenu stay null
// until this has run, and SetEditEnabled uses the first one without a test.
void TK700EchoListMapWForm::BuildMenus()
{
    QMenu* popup = ChartPopupMenu();
    FThresholdMenu = new QMenu(tr("Threshold settings"), popup);
    FThresholdMenu->setObjectName(QStringLiteral("ThresholdSettingsMenu"));
    // An empty name stands for a separator. The menu offers the action that adds a point where the
    // menu was opened; the editor's buttons run Action_AddNewThresholdMaskPoint2 instead, which
    // waits for a click on the chart, as a button press has no chart position.
    for (const char* name :
        { "Action_EnabledThresholdEdit", "Action_AddNewThresholdMaskPoint", "Action_DelCurrentThresholdMaskPoint",
            "Action_LockedCurrentThresholdPoint", "", "Action_ReadThresholdSettingsFromDevice",
            "Action_ApplyAndSendThresholdSettingsToDevice", "Action_ResetThresholdSettingsToDevice", "",
            "Action_LoadTHSettingsFromFile", "Action_SaveTHSettingsToFile" }) {
        if (*name)
            FThresholdMenu->addAction(Action(name));
        else
            FThresholdMenu->addSeparator();
    }
    // Puts the submenu before the first entry. With an empty popup, value(0) yields a null action
    // and insertMenu appends.
    popup->insertMenu(popup->actions().value(0), FThresholdMenu);
    FFileMenu = popup->addMenu(tr("File Operations"));
    FFileMenu->setObjectName(QStringLiteral("FileOperationsMenu"));
    FFileMenu->addAction(Action("Action_LoadDataFromFile"));
    FFileMenu->addAction(Action("Action_SaveDataToFile"));
    FFileMenu->addSeparator();
    FFileMenu->addAction(Action("Action_SaveSettingsSaveAllOnOff"));
}

// Two buttons of the frame may share one action, as the reset, read and add pairs do. Each follows
// the action by its own connection, so they stay alike.
void TK700EchoListMapWForm::BindEditorButtons()
{
    for (const auto& [button, action] : K700EditorButtons)
        k700BindButton(FUi->ThresholdSettingsItemEditFrm->Button(button), Action(action));
}

// Switches and the enabling chain ---------------------------------------------------------------------------------

bool TK700EchoListMapWForm::CanAddMaskPoint() const
{
    // Without a storage no point can be added, so callers that got true may use the storage.
    const TEchoInfoStorageHolder* store = GetEchoInfoStorageHolder();
    return store && store->IsPossibleAddNewThresholdMaskPoint();
}

// The short update for when only the number of mask points or the editing mode has changed.
// UpdateThresholdActions sets the same two actions along with the rest.
void TK700EchoListMapWForm::UpdateAddMaskActions()
{
    const bool enabled = K700AddMaskActionsEnabled(EditingOn(), GetEchoInfoStorageHolder(), CanAddMaskPoint());
    Action("Action_AddNewThresholdMaskPoint")->setEnabled(enabled);
    Action("Action_AddNewThresholdMaskPoint2")->setEnabled(enabled);
}

// Takes all flags from one call of K700ThresholdActionStatesOf, so the actions agree with each
// other. The tooltip loop reads isEnabled() back and must therefore stay behind the setEnabled
// calls.
void TK700EchoListMapWForm::UpdateThresholdActions()
{
    const TK700ThresholdActionStates states = K700ThresholdActionStatesOf(GetRefreshEnabled(), FAutoRefreshOn,
        EditingOn(), GetEchoInfoStorageHolder(), CanAddMaskPoint(), GetRefreshPolling());
    Action("Action_ApplyAndSendThresholdSettingsToDevice")->setEnabled(states.Apply);
    Action("Action_ResetThresholdSettingsToDevice")->setEnabled(states.Reset);
    Action("Action_ReadThresholdSettingsFromDevice")->setEnabled(states.Read);
    Action("Action_LoadTHSettingsFromFile")->setEnabled(states.LoadFile);
    Action("Action_SaveTHSettingsToFile")->setEnabled(states.SaveFile);
    Action("Action_AddNewThresholdMaskPoint")->setEnabled(states.AddMaskPoint);
    Action("Action_AddNewThresholdMaskPoint2")->setEnabled(states.AddMask);
    // A greyed action says why (on its buttons too); an enabled one shows its own hint again.
    for (const TK700ActionSpec& spec : K700ThresholdActions)
        if (K700FollowsApply(spec.Name))
            Action(spec.Name)->setToolTip(
                Action(spec.Name)->isEnabled() || states.Reason.isEmpty() ? tr(spec.Hint) : states.Reason);
}

void TK700EchoListMapWForm::SetAutoRefreshOn(bool Value)
{
    if (FAutoRefreshOn == Value)
        return;
    // Stored before the two updates, which both read FAutoRefreshOn.
    FAutoRefreshOn = Value;
    UpdateRefreshAction();
    UpdateThresholdActions();
    // The offset edit follows the Read action, so this has to come after UpdateThresholdActions;
    // before it, the edit would get the previous state.
    FUi->ThresholdSettingsItemEditFrm->SetMainThresholdOffsetEditEnabled(
        Action("Action_ReadThresholdSettingsFromDevice")->isEnabled());
}

// Opens or closes access to the edit switch in the menu and on the panel. It leaves FClickEditOn
// as it is and does not run the enabling chain.
void TK700EchoListMapWForm::SetEditEnabled(bool Value)
{
    FEditEnabled = Value;
    Action("Action_EnabledThresholdEdit")->setEnabled(Value);
    FThresholdMenu->menuAction()->setVisible(Value);
    FUi->ThresholdEditEnabledGomb->setEnabled(Value);
}

// The one place that turns editing on or off by the user's switch. It brings the action, the panel
// button, the point markers, both lists, the top panel and the item editor into line, then redraws
// the line.
void TK700EchoListMapWForm::SetClickEditOn(bool Value)
{
    FClickEditOn = Value;
    Action("Action_EnabledThresholdEdit")->setChecked(Value);
    FUi->ThresholdEditEnabledGomb->setChecked(Value);
    UpdateAddMaskActions();
    UpdateThresholdActions();
    // From here on the views follow EditingOn() and not Value, so they show the mode that is in
    // force.
    const bool editing = EditingOn();
    ChartModel().SetSeriesPointerVisible(EditPos::ThresholdSeriesPos, editing);
    if (!editing)
        Chart()->PlotWidget()->unsetCursor();
    FUi->MainThresholdSettingsLV->SetEditModeOn(editing);
    FUi->MaskThresholdSettingsLV->SetEditModeOn(editing);
    ShowTopCPanel(editing, true);
    if (!editing)
        FUi->ThresholdSettingsItemEditFrm->SetThresholdSettingsItem(nullptr);
    // Reads the Read action's state, which UpdateThresholdActions has just set above.
    FUi->ThresholdSettingsItemEditFrm->SetMainThresholdOffsetEditEnabled(
        Action("Action_ReadThresholdSettingsFromDevice")->isEnabled());
    DrawThresholdLine();
}

void TK700EchoListMapWForm::UpdateRefreshAction()
{
    const TK700RefreshActionState state
        = K700RefreshActionStateOf(GetRefreshEnabled(), FAutoRefreshOn, GetRefreshPolling());
    QAction* refresh = ActionByName(QStringLiteral("Action_Refresh"));
    refresh->setEnabled(state.Enabled);
    refresh->setToolTip(state.ToolTip);
}

// Runs when refreshing becomes possible and when it stops being so. The actions are updated both
// ways; the map is rebuilt only on the change to enabled, and only if a request of this window set
// FReadThSettingsStarted.
void TK700EchoListMapWForm::RefreshEnabledChanged()
{
    UpdateThresholdActions();
    FUi->ThresholdSettingsItemEditFrm->SetMainThresholdOffsetEditEnabled(
        Action("Action_ReadThresholdSettingsFromDevice")->isEnabled());
    // A read, reset or parameter write has ended: the map is rebuilt from what the device sent.
    if (GetRefreshEnabled() && FReadThSettingsStarted) {
        // One request gives one rebuild: with the flag cleared, later refresh changes that belong
        // to no request leave the map alone.
        FReadThSettingsStarted = false;
        if (TEchoInfoStorageHolder* store = GetEchoInfoStorageHolder())
            store->StartReCalcThresholdMaps();
    }
    // A change in either direction ends the wait for a click, so no point is added under
    // conditions other than those the mode was started in.
    if (FAddNewThMPointProcessing)
        CancelAddMaskPointMode();
}

// Pixels and points -----------------------------------------------------------------------------------------------

QPointF TK700EchoListMapWForm::ValueAtPixel(const QPoint& Pixel)
{
    TChartModel& chart = Chart()->Model();
    // The vertical axis is the one the threshold series is drawn on. Another axis would give an
    // amplitude on a different scale for the same pixel.
    const TChartAxis* vertical = chart.VertAxisOf(chart.Series(EditPos::ThresholdSeriesPos));
    return { Chart()->AxisValueAtPixel(&chart.BottomAxis, Pixel.x()), Chart()->AxisValueAtPixel(vertical, Pixel.y()) };
}

// The inverse of ValueAtPixel. Example: if X is 0 at pixel 0 and 5 at pixel 100, one pixel is
// 0.05, and X = 2 lies at pixel 40. Downward pixels make the Y scale negative, which the division
// handles: with 100 at pixel 0 and 80 at pixel 100 the scale is -0.2, and Y = 90 gives (90 - 100)
// / -0.2 = 50.
QPoint TK700EchoListMapWForm::PixelOfThresholdValue(double X, double Y)
{
    // Both axes are linear: two pixels give each axis's scale.
    const QPointF origin = ValueAtPixel({ 0, 0 });
    const QPointF step = ValueAtPixel({ 100, 100 });
    const double perPixelX = (step.x() - origin.x()) / 100;
    const double perPixelY = (step.y() - origin.y()) / 100;
    // An axis on which 100 pixels make no difference has no scale; the marker value is returned
    // instead of dividing by zero.
    if (perPixelX == 0 || perPixelY == 0)
        return { -1, -1 };
    return { static_cast<int>(std::lround((X - origin.x()) / perPixelX)),
        static_cast<int>(std::lround((Y - origin.y()) / perPixelY)) };
}

// Returns an index into the threshold map, not into the series, or -1 when the series is inactive,
// there is no storage or no point is near enough. Grab counts only while editing; callers pass it
// when they want a point to drag.
int TK700EchoListMapWForm::ThresholdPointAtPixel(const QPoint& Pixel, bool Grab)
{
    const TChartSeries* series = ChartModel().Series(EditPos::ThresholdSeriesPos);
    const TEchoInfoStorageHolder* store = GetEchoInfoStorageHolder();
    if (!series->Active || !store)
        return -1;
    const TThresholdMapItems& map = *store->GetThresholdMap();
    const double pressAmplitude = ValueAtPixel(Pixel).y();
    // Markers may lie on top of each other (a mask's lower corner on the other mask's top edge): while
    // editing, a point that may be dragged wins over one that may not.
    const bool editing = EditingOn();
    std::vector<TThresholdPointNearPress> points;
    points.reserve(FSeriesMapIndexes.size());
    // FSeriesMapIndexes gives the map index for each drawn point. Stopping at the shorter of the
    // two keeps the lookup in range if the series and the table differ in length.
    for (int s = 0; s < series->Count() && s < static_cast<int>(FSeriesMapIndexes.size()); ++s) {
        const QPoint point = PixelOfThresholdValue(series->X(s), series->Y(s));
        const int index = FSeriesMapIndexes[static_cast<size_t>(s)];
        const TThresholdMapItem* item = map.GetItem(index);
        // For each point: map index, horizontal distance in pixels, straight distance in pixels,
        // amplitude difference in axis units, and whether it may be dragged now. A point at pixel
        // (103, 54) with a press at (100, 50) gives 3 and 5 for the two pixel distances.
        points.push_back(
            { index, std::abs(double(point.x() - Pixel.x())), std::hypot(point.x() - Pixel.x(), point.y() - Pixel.y()),
                std::abs(series->Y(s) - pressAmplitude), editing && item && item->GetEditableThisPoint() });
    }
    // All points are collected first, because the choice between overlapping markers needs them
    // together.
    return ThresholdPointHitByPress(points, Grab && editing, PointHitPixels);
}

// Mouse -----------------------------------------------------------------------------------------------------------

bool TK700EchoListMapWForm::eventFilter(QObject* Watched, QEvent* Event)
{
    // Only events of the plot widget are treated here. Returning true keeps an event from the
    // chart; the others go on to the base class.
    if (Watched == Chart()->PlotWidget()) {
        switch (Event->type()) {
        case QEvent::MouseButtonPress:
            if (ChartMousePress(static_cast<QMouseEvent*>(Event)))
                return true;
            break;
        case QEvent::MouseMove:
            // During a drag the moves are withheld from the chart, which would otherwise react to
            // them as well.
            if (FClickProgress) {
                ChartMouseMove(static_cast<QMouseEvent*>(Event));
                return true;
            }
            if (EditingOn()) {
                // Looks the point up with Grab set, as a left press does, so the hand cursor
                // appears over the same point that a press would choose.
                const int hit = ThresholdPointAtPixel(static_cast<QMouseEvent*>(Event)->pos(), true);
                // A hit of 0 or more implies a storage, since ThresholdPointAtPixel returns -1
                // without one; hence no null test.
                const TThresholdMapItem* item
                    = hit >= 0 ? GetEchoInfoStorageHolder()->GetThresholdMap()->GetItem(hit) : nullptr;
                if (item && item->GetEditableThisPoint())
                    Chart()->PlotWidget()->setCursor(Qt::PointingHandCursor);
                else
                    Chart()->PlotWidget()->unsetCursor();
            }
            break;
        case QEvent::MouseButtonRelease:
            // The button is not examined: releasing any button ends the drag.
            if (FClickProgress) {
                ChartMouseRelease();
                return true;
            }
            break;
        case QEvent::ContextMenu:
            // Stored for EchoMapWinPopupMenuPopup, which works from this pixel. A context menu
            // event can come from the keyboard too, with no right press before it.
            FPopupPixel = static_cast<QContextMenuEvent*>(Event)->pos();
            break;
        default:
            break;
        }
    }
    return TBaseListMapWForm::eventFilter(Watched, Event);
}

// Returns true when the press is used up and must not reach the chart. The add-mask-point mode
// comes first, so while it waits a left click places the point even on top of an existing one.
bool TK700EchoListMapWForm::ChartMousePress(QMouseEvent* Event)
{
    const QPoint pixel = Event->pos();
    if (Event->button() == Qt::RightButton)
        FPopupPixel = pixel;
    if (FAddNewThMPointProcessing && Event->button() == Qt::LeftButton) {
        const QPointF value = ValueAtPixel(pixel);
        AddMaskPointAtCursor(value.x(), value.y());
        // The click is used up even if no point could be added, so it does not start a chart
        // action as well.
        return true;
    }
    // A second press during a drag must not grab another point, as that would overwrite the
    // remembered start of the first.
    const bool grab = Event->button() == Qt::LeftButton && EditingOn() && !FClickProgress;
    const int hit = ThresholdPointAtPixel(pixel, grab);
    if (hit < 0) {
        // A click on another series (the echo line, an echo's bar or triangle) leaves the editor empty; one on
        // the threshold line out of a point's reach keeps its item.
        const TChartSeries* series = Chart()->SeriesAtPixel(pixel);
        if (series && series != ChartModel().Series(EditPos::ThresholdSeriesPos))
            ShowEditorItem(nullptr);
        return false;
    }
    // Any hit drops the point chosen for an earlier menu; only the right press below sets a new
    // one.
    FClickSelectedThresholdPointIndex = -1;
    TEchoInfoStorageHolder* store = GetEchoInfoStorageHolder();
    if (Event->button() == Qt::RightButton && EditingOn() && store) {
        FClickSelectedThresholdPointIndex = ThresholdPointChosenForMaskMenu(*store->GetThresholdMap(), hit);
        // Not consumed, so that the press can still lead to the popup menu.
        return false;
    }
    if (grab && store) {
        // The grab may be refused. FClickProgress then stays false and the press goes on to the
        // chart like any other.
        GrabThresholdPoint(hit, pixel);
        // A grabbed point is dragged; the chart draws no zoom rectangle for it.
        return FClickProgress;
    }
    // Reached by a press on a point that neither grabs nor chooses it, for example while editing
    // is off. The editor is then emptied.
    ShowEditorItem(nullptr);
    return false;
}

// Records what the drag needs: the cursor's start, the point's values and width, the chart points
// and the state that release compares with. Storage must exist and Index must come from
// ThresholdPointAtPixel. If the point may not be grabbed, only the cursor values have changed.
void TK700EchoListMapWForm::GrabThresholdPoint(int Index, const QPoint& Pixel)
{
    const QPointF cursor = ValueAtPixel(Pixel);
    FClickCursorValueX = cursor.x();
    FClickCursorValueY = cursor.y();
    TThresholdMapItems& map = *GetEchoInfoStorageHolder()->GetThresholdMap();
    if (!CanGrabThresholdPoint(map, Index, cursor.y()))
        return;
    const TThresholdMapItem* item = map.GetItem(Index);
    FClickX = item->GetDistValue();
    FClickY = item->GetAmplValue();
    FClickValueIndex = Index;
    TThresholdSettingsItem* settings = item->GetThresholdSettingsItem();
    // A point without a settings item has no width of its own and is dragged with 0.
    FClickWidthValue = settings ? settings->GetDistWidthValue() : 0;
    // The drag works with this copy of the points, taken before the first move changes anything.
    FChartPoints = ThresholdChartPointsOf(map);
    // ChartMouseRelease checks against this whether the point is still the one that was grabbed.
    RememberGrabbedPoint(*item);
    FClickProgress = true;
    // A point without a settings item empties the editor, since settings is null then.
    ShowEditorItem(settings);
}

void TK700EchoListMapWForm::ShowEditorItem(TThresholdSettingsItem* Item)
{
    FUi->ThresholdSettingsItemEditFrm->SetThresholdSettingsItem(Item);
}

void TK700EchoListMapWForm::ChartMouseMove(QMouseEvent* Event)
{
    if (!EditingOn() || !GetEchoInfoStorageHolder())
        return;
    const QPointF cursor = ValueAtPixel(Event->pos());
    // Compared with the place of the press, not with the previous move, so a press whose cursor
    // has not left its start moves nothing.
    if (cursor.x() == FClickCursorValueX && cursor.y() == FClickCursorValueY)
        return;
    TThresholdMapItems& map = *GetEchoInfoStorageHolder()->GetThresholdMap();
    // A differing count means that the map was rebuilt during the drag. The copy must have one
    // entry per map item, because FClickValueIndex is used with both.
    if (FChartPoints.size() != static_cast<size_t>(map.Count()))
        FChartPoints = ThresholdChartPointsOf(map);
    const TThresholdDragResult result
        = DragThresholdPoint(map, FChartPoints, FClickValueIndex, cursor.x(), cursor.y(), FClickWidthValue);
    switch (result.Outcome) {
    case TThresholdDragOutcome::Locked:
        // The drag is ended before the message opens, so moves that arrive afterwards are no
        // longer taken as dragging and do not bring up the message again.
        FClickProgress = false;
        ShowDraggedPointLabel(nullptr);
        UserDialogs().MessageDlg(tr("This point cannot be moved, locked!\r\nUnlock the specified point."),
            TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
        return;
    case TThresholdDragOutcome::NoPoint:
        // Nothing was moved, but the drag goes on and the next move tries again.
        return;
    case TThresholdDragOutcome::Moved:
        // The resulting width goes into the next step of the drag, and the last one is written
        // back on release.
        FClickWidthValue = result.WidthValue;
        UpdateThresholdPointLabel(map.GetItem(FClickValueIndex));
        ShowDraggedPointLabel(map.GetItem(FClickValueIndex));
        return;
    }
}

// A null item clears and hides the label. The label text separates its lines with carriage
// returns, which are turned into line feeds for display.
void TK700EchoListMapWForm::ShowDraggedPointLabel(const TThresholdMapItem* Item)
{
    // The chart draws no labels on the threshold points (too many lie close together); the dragged
    // point's distance and amplitude show in the chart's corner instead.
    SetInfoLabelText(Item ? K700ThresholdPointLabel(*Item).replace(QLatin1Char('\r'), QLatin1Char('\n')) : QString());
    SetInfoLabelVisible(Item != nullptr);
}

// Ends the drag and takes over its result: the point is compared with the remembered one, written
// back to its settings, and the map is calculated again from those.
void TK700EchoListMapWForm::ChartMouseRelease()
{
    // Cleared before any of the early returns, so the drag is over whichever way this method is
    // left.
    FClickProgress = false;
    ShowDraggedPointLabel(nullptr);
    TEchoInfoStorageHolder* store = GetEchoInfoStorageHolder();
    if (!EditingOn() || !store)
        return;
    const TThresholdMapItem* item = store->GetThresholdMap()->GetItem(FClickValueIndex);
    // The map may have been rebuilt under the drag and no longer hold this index.
    if (!item)
        return;
    if (!GrabbedPointUnchanged(*item)) {
        // The device's set was read under the drag: the map is built again from it, nothing is written.
        store->StartReCalcThresholdMaps();
        return;
    }
    // The edits count as held only if the write-back reports true; otherwise the held state stays
    // as it was.
    if (WriteBackReleasedThresholdPoint(item, FClickWidthValue))
        store->SetThresholdEditsHeld(true);
    UpdateThresholdPointLabel(item);
    // Stays last: item points into the map that is about to be rebuilt and must not be used after
    // this.
    store->StartReCalcThresholdMaps();
}

void TK700EchoListMapWForm::mousePressEvent(QMouseEvent* Event)
{
    // A press on the window outside the chart ends the add-mask-point mode.
    if (FAddNewThMPointProcessing)
        CancelAddMaskPointMode();
    TBaseListMapWForm::mousePressEvent(Event);
}

bool TK700EchoListMapWForm::FormKeyDown(int Key, Qt::KeyboardModifiers Shift)
{
    // The base class sees the key first, but an Escape that ends the add mode is reported as used
    // whatever the base answered.
    const bool used = TBaseListMapWForm::FormKeyDown(Key, Shift);
    if (Key == Qt::Key_Escape && FAddNewThMPointProcessing) {
        CancelAddMaskPointMode();
        return true;
    }
    return used;
}

// Popup menu and mask points --------------------------------------------------------------------------------------

void TK700EchoListMapWForm::EchoMapWinPopupMenuPopup()
{
    TBaseListMapWForm::EchoMapWinPopupMenuPopup();
    // Opening the menu abandons a pending add mode, so the menu's own add action cannot leave a
    // second point waiting for a click.
    if (FAddNewThMPointProcessing)
        CancelAddMaskPointMode();
    // Looked up from the stored pixel without Grab. The delete and lock actions use this index
    // when they are chosen.
    FClickSelectedThresholdPointIndex = ThresholdPointAtPixel(FPopupPixel);
    const QPointF cursor = ValueAtPixel(FPopupPixel);
    // AddMaskPoint takes its position from these two, so a point added from the menu lands where
    // the menu was opened.
    FClickX = cursor.x();
    FClickY = cursor.y();
    const bool chosen = FClickSelectedThresholdPointIndex != -1;
    Action("Action_DelCurrentThresholdMaskPoint")->setEnabled(chosen);
    QAction* locked = Action("Action_LockedCurrentThresholdPoint");
    locked->setEnabled(chosen);
    if (TEchoInfoStorageHolder* store = GetEchoInfoStorageHolder()) {
        UpdateAddMaskActions();
        // The index may be -1 here; the action is greyed then, yet the storage is still asked with
        // it.
        locked->setChecked(store->GetCurrentThresholdPointLockedState(FClickSelectedThresholdPointIndex));
    }
}

void TK700EchoListMapWForm::ShowMaskPointLimitWarning()
{
    UserDialogs().MessageDlg(tr("You have reached the maximum number of \"threshold mask\" points!\r\nIt is not "
                                "possible to add another point!"),
        TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
}

// Adds a point at FClickX and FClickY, which the caller has to set first as chart values, not
// pixels. The storage must exist, as it is not tested here. Returns false if the limit is reached,
// after a warning, or if the storage refuses the point.
bool TK700EchoListMapWForm::AddMaskPoint()
{
    TEchoInfoStorageHolder* store = GetEchoInfoStorageHolder();
    if (!store->IsPossibleAddNewThresholdMaskPoint()) {
        ShowMaskPointLimitWarning();
        return false;
    }
    // Added without a width: the map builder gives it the default width, drawn and written alike.
    if (!store->AddToNewThreholdMaskPoint(0, ThresholdADCValueOf(FClickY), 0, FClickX, true))
        return false;
    // Set only once the storage has taken the point, so a refused one does not count as an edit.
    store->SetThresholdEditsHeld(true);
    return true;
}

void TK700EchoListMapWForm::AddNewThresholdMaskPointExecute()
{
    if (!GetEchoInfoStorageHolder() || !EditingOn())
        return;
    AddMaskPoint();
    // The new point may have been the last one allowed; both add actions are greyed then.
    UpdateAddMaskActions();
}

// Adds nothing itself: it starts the mode in which the next left press on the chart goes to
// AddMaskPointAtCursor. The mode is already on when the message appears.
void TK700EchoListMapWForm::AddNewThresholdMaskExecute()
{
    if (!GetEchoInfoStorageHolder() || !EditingOn())
        return;
    if (!CanAddMaskPoint())
        ShowMaskPointLimitWarning();
    else if (StartAddMaskPointMode())
        UserDialogs().MessageDlg(tr("Click on the digram where you want to insert the new threshold mask point!\r\nTo "
                                    "cancel the process, press ESC."),
            TMsgDlgType::mtInformation, { TMsgDlgBtn::mbOK });
    UpdateAddMaskActions();
}

bool TK700EchoListMapWForm::StartAddMaskPointMode()
{
    if (!CanAddMaskPoint())
        return false;
    FAddNewThMPointProcessing = true;
    return true;
}

// Called for the click that the add mode was waiting for.
bool TK700EchoListMapWForm::AddMaskPointAtCursor(double X, double Y)
{
    // Cleared first, so one start of the mode gives at most one point, even if the attempt fails.
    FAddNewThMPointProcessing = false;
    if (!CanAddMaskPoint())
        return false;
    FClickX = X;
    FClickY = Y;
    const bool added = AddMaskPoint();
    if (added)
        UpdateAddMaskActions();
    return added;
}

void TK700EchoListMapWForm::CancelAddMaskPointMode()
{
    FAddNewThMPointProcessing = false;
    UpdateAddMaskActions();
    // Gives the keyboard focus back to the chart.
    Chart()->PlotWidget()->setFocus();
}

void TK700EchoListMapWForm::DelCurrentThresholdMaskPointExecute()
{
    TEchoInfoStorageHolder* store = GetEchoInfoStorageHolder();
    if (!store || !EditingOn() || FClickSelectedThresholdPointIndex == -1)
        return;
    // Set before the deletion, so whatever the deletion sets off already finds the edits held.
    store->SetThresholdEditsHeld(true);
    store->DelCurrentThresholdMaskPoint(FClickSelectedThresholdPointIndex, true);
    // The index belonged to the map as it was before the deletion and could now name another
    // point.
    FClickSelectedThresholdPointIndex = -1;
}

void TK700EchoListMapWForm::LockedCurrentThresholdPointExecute()
{
    TEchoInfoStorageHolder* store = GetEchoInfoStorageHolder();
    if (!store || !EditingOn() || FClickSelectedThresholdPointIndex == -1)
        return;
    QAction* locked = Action("Action_LockedCurrentThresholdPoint");
    // The check mark was the point's state when the menu opened; the click toggled it already.
    const bool wasLocked = store->GetCurrentThresholdPointLockedState(FClickSelectedThresholdPointIndex);
    // The new state is derived from the storage, not from the check mark. For an unlocked point
    // the mark is already on after the click, wasLocked is false, and the storage is told true.
    store->SetCurrentThresholdPointLockedStateTo(FClickSelectedThresholdPointIndex, !wasLocked, true);
    // Read back from the storage, so the mark shows the state that resulted even if the change was
    // not accepted.
    locked->setChecked(store->GetCurrentThresholdPointLockedState(FClickSelectedThresholdPointIndex));
    FClickSelectedThresholdPointIndex = -1;
}

// The list expects its answer in Success, which is set to the result of the edit in every case.
void TK700EchoListMapWForm::EditItemFromList(TThresholdSettingsItem* Item, bool& Success)
{
    Success = EditHeldThresholdPoint(this, Item, GetEchoInfoStorageHolder());
}

// Device requests -------------------------------------------------------------------------------------------------

void TK700EchoListMapWForm::ApplyThresholdSettingsExecute()
{
    TEchoInfoStorageHolder* store = GetEchoInfoStorageHolder();
    if (!store || !EditingOn())
        return;
    // If the user declines, nothing goes to the device. Unlike the three requests below, this one
    // does not set FReadThSettingsStarted, so it asks for no map rebuild when refreshing is
    // enabled again.
    if (!ConfirmApplyThresholdSettings(store))
        return;
    if (OnApplyThresholdSettingsToDevice)
        OnApplyThresholdSettingsToDevice(this);
}

void TK700EchoListMapWForm::ReadThresholdSettingsExecute()
{
    TEchoInfoStorageHolder* store = GetEchoInfoStorageHolder();
    if (!store || !EditingOn() || !OnReadThresholdSettingsFromDevice)
        return;
    // A read replaces the set in the window, so the user may keep unsent edits by refusing here.
    if (!MayDiscardThresholdEdits(store))
        return;
    // Set before the call, because the handler may complete or change the refresh state before it
    // returns, and RefreshEnabledChanged has to find the flag.
    FReadThSettingsStarted = true;
    OnReadThresholdSettingsFromDevice(this);
}

void TK700EchoListMapWForm::ResetThresholdSettingsExecute()
{
    if (!GetEchoInfoStorageHolder() || !EditingOn())
        return;
    const TModalResult answer = UserDialogs().MessageDlg(
        tr("Attention!\r\nYou are about to reset the threshold settings, are you sure you want to perform this "
           "operation?\r\nThis operation cannot be undone, it will be performed immediately in the device!"),
        TMsgDlgType::mtWarning, { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbCancel });
    // Anything but an explicit Yes leaves the device alone, including a closed message box.
    if (answer != TModalResult::mrYes)
        return;
    if (OnResetThresholdSettingsFromDevice) {
        // The held edits stay held until the reset's own descriptor read replaces them: a host that
        // refuses the reset (the network busy) leaves them as they were.
        FReadThSettingsStarted = true;
        OnResetThresholdSettingsFromDevice(this);
    }
    // The editor lets go of its item, since the reset is meant to replace the settings it belongs
    // to.
    ShowEditorItem(nullptr);
}

void TK700EchoListMapWForm::ApplyEchoInfoParamsExecute()
{
    if (!GetEchoInfoStorageHolder() || !EditingOn() || !OnWriteEchoInfoParamsToDevice)
        return;
    // If the entered values cannot be taken over, nothing is sent and no flag is left set.
    if (!FUi->ThresholdSettingsItemEditFrm->ApplyToParamItemsTo(false))
        return;
    EchoInfoParamsChanged();
    FReadThSettingsStarted = true;
    OnWriteEchoInfoParamsToDevice(this);
}

// Echo data files -------------------------------------------------------------------------------------------------

void TK700EchoListMapWForm::SetEchoListMapSaveLoadSettingsIntf(IEchoListMapSaveLoadSettingsIntf* Value)
{
    if (Value != FHost) {
        // The former host is told to drop this window before the pointer changes, otherwise it
        // would go on reporting its states here.
        if (FHost)
            FHost->SetSaveLoadEventIntf(nullptr);
        FHost = Value;
    }
    QAction* save = Action("Action_SaveDataToFile");
    QAction* load = Action("Action_LoadDataFromFile");
    QAction* full = Action("Action_SaveSettingsSaveAllOnOff");
    // Also runs when the same host is set again, which brings the actions up to date with its
    // present answers.
    if (FHost) {
        FHost->SetSaveLoadEventIntf(this);
        full->setChecked(FHost->GetSaveFullDiagnostic());
        save->setVisible(FHost->GetSaveVisible());
        save->setEnabled(FHost->GetSaveEnabled());
        load->setVisible(FHost->GetLoadVisible());
        load->setEnabled(FHost->GetLoadEnabled());
    } else {
        full->setChecked(false);
        // Without a host the window's own file switches, kept up to date all along, take effect
        // again.
        UpdateSelfFileActions();
    }
    // FFileMenu is used without a test, so BuildMenus must have run. The menu shows if either a
    // host or the window's own methods can serve it.
    FFileMenu->menuAction()->setVisible(FEnabledSelfFileSaveLoadMethods || FHost);
}

void TK700EchoListMapWForm::UpdateSelfFileActions()
{
    const TEchoInfoStorageHolder* store = GetEchoInfoStorageHolder();
    // Either source is enough: an empty echo list with 12 points in the LF echo map still counts
    // as data. That map may be absent and is tested for null; the echo list is taken to exist.
    const bool hasData
        = store && (store->GetEchoList()->Count() > 0 || (store->GetLFEchoMap() && store->GetLFEchoMap()->Count() > 0));
    QAction* save = Action("Action_SaveDataToFile");
    QAction* load = Action("Action_LoadDataFromFile");
    save->setVisible(FVisibleSelfFileSave);
    // Saving needs both the switch and some data; loading below needs only its switch.
    save->setEnabled(FEnabledSelfFileSave && hasData);
    load->setVisible(FVisibleSelfFileLoad);
    load->setEnabled(FEnabledSeflFileLoad);
}

void TK700EchoListMapWForm::SetEnabledSelfFileSaveLoadMethods(bool Value)
{
    FEnabledSelfFileSaveLoadMethods = Value;
    // May be called before BuildMenus, when there is no menu yet.
    if (FFileMenu)
        FFileMenu->menuAction()->setVisible(Value || FHost);
    if (Value && !FHost)
        UpdateSelfFileActions();
}

// Like the three setters after it, this only stores the value while a host is set, because the
// host decides on the actions then. The stored value is applied once the host is removed.
void TK700EchoListMapWForm::SetEnabledSelfFileSave(bool Value)
{
    FEnabledSelfFileSave = Value;
    if (!FHost)
        UpdateSelfFileActions();
}

void TK700EchoListMapWForm::SetVisibleSelfFileSave(bool Value)
{
    FVisibleSelfFileSave = Value;
    if (!FHost)
        UpdateSelfFileActions();
}

void TK700EchoListMapWForm::SetEnabledSeflFileLoad(bool Value)
{
    FEnabledSeflFileLoad = Value;
    if (!FHost)
        UpdateSelfFileActions();
}

void TK700EchoListMapWForm::SetVisibleSelfFileLoad(bool Value)
{
    FVisibleSelfFileLoad = Value;
    if (!FHost)
        UpdateSelfFileActions();
}

// Whether the full data is saved is taken from the check mark of the save-all action at this
// moment. The result code comes from SaveEchoRecording unchanged.
int32_t TK700EchoListMapWForm::SelfSaveDataToFile(const QString& FileName, bool ShowMessages)
{
    return SaveEchoRecording(
        GetEchoInfoStorageHolder(), Action("Action_SaveSettingsSaveAllOnOff")->isChecked(), FileName, ShowMessages);
}

int32_t TK700EchoListMapWForm::SelfLoadDataFromFile(const QString& FileName, bool ShowMessages)
{
    return LoadEchoRecording(GetEchoInfoStorageHolder(), FileName, ShowMessages);
}

// The host has priority. The window's own routine runs only without a host and with its methods
// switched on; its result code is not used here, as messages are requested instead.
void TK700EchoListMapWForm::SaveDataToFileExecute()
{
    if (FHost)
        FHost->SaveEchoDataToFile(QString(), true);
    else if (FEnabledSelfFileSaveLoadMethods)
        SelfSaveDataToFile(QString(), true);
}

void TK700EchoListMapWForm::LoadDataFromFileExecute()
{
    if (FHost)
        FHost->LoadEchoDataFromFile(QString(), true);
    else if (FEnabledSelfFileSaveLoadMethods)
        SelfLoadDataFromFile(QString(), true);
}

// A notice from the host. setChecked() does not send triggered, so the value is not passed back to
// the host.
void TK700EchoListMapWForm::SaveFullDiagnosticChanged(bool Checked)
{
    Action("Action_SaveSettingsSaveAllOnOff")->setChecked(Checked);
}

// Sets the action directly, without the data test that UpdateSelfFileActions applies; the host
// answers for the state.
void TK700EchoListMapWForm::SaveEnabledChanged(bool Enabled)
{
    Action("Action_SaveDataToFile")->setEnabled(Enabled);
}

void TK700EchoListMapWForm::LoadEnabledChanged(bool Enabled)
{
    Action("Action_LoadDataFromFile")->setEnabled(Enabled);
}
