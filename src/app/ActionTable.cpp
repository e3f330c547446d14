/*
 * Builds QAction objects from constant rows and keeps their texts in step with the language. A
 * row's name ties the two steps together: MakeActions sets it as object name and map key, and
 * RetranslateActions finds the action by it again. MakeActions sets state and shortcut but no
 * text, so actions have no caption until RetranslateActions has run once; later runs replace texts
 * and leave the enabled, visible and checked states alone. Rows hold an empty string, not null,
 * where there is no hint or shortcut, because the first character is read without a null check.
 */
#include "app/ActionTable.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QWidget>

#include <QtGlobal>

namespace {

// clang-format off
const TActionDef mainFormActionDefs[] = {
    { "MainFormAction_Exit", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Exit"), "", "Alt+F4", true, true, false, false },
    { "MainFormAction_AddNetwork", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Add Network"), "", "Ctrl+H", true, true, false, false },
    { "MainFormAction_DelNetwork", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Del Network"), "", "Ctrl+Shift+D", false, true, false, false },
    { "MainFormAction_DelAllNetwork", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Del All Network"), "", "", false, true, false, false },
    { "MainFormAction_DetectStartAllNode", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Detect start all node"), "", "", false, true, false, false },
    { "MainFormAction_ShowAllNetwork", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Show All Network"), "", "", false, false, false, false },
    { "MainFormAction_HideAllNetwork", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Hide All Network"), "", "", false, false, false, false },
    { "MainFormAction_FastPageRWModeEnabled", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Enabled"), "", "", true, true, true, true },
    { "MainFormAction_FastPageRWModeDisabled", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Disabled"), "", "", true, true, true, false },
    { "MainFormAction_ProjectWindowShowHide", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Project"), "", "F3", true, true, true, true },
    { "MainFormAction_NodeLogWindows", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Node Log Window(s)"), "", "", true, true, false, false },
    { "MainFormAction_ShowAllNodeLogWindows", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Show All"), "", "", true, true, false, false },
    { "MainFormAction_HideAllNodeLogWindows", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Hide All"), "", "", true, true, false, false },
    { "MainFormAction_OnOffNodeLogWindows", QT_TRANSLATE_NOOP("TLevra2_MainForm", "On/Off selected Node Log window"), "", "", true, true, true, false },
    { "MainFormAction_NextWindow", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Next window"), "", "", true, true, false, false },
    { "MainFormAction_PreviousWindow", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Previous window"), "", "", true, true, false, false },
    { "MainFormAction_AllWindowClose", QT_TRANSLATE_NOOP("TLevra2_MainForm", "All window close"), "", "", true, false, false, false },
    { "MainFormAction_WindowClose", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Close window"), "", "", false, false, false, false },
    { "MainFormAction_About", QT_TRANSLATE_NOOP("TLevra2_MainForm", "About..."), "", "", true, true, false, false },
    { "MainFormAction_ProgramBeallitasokPreferencies", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Preferences"), "", "", true, true, false, false },
    { "MainFormAction_TamogatottKeszulekekLista", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Device List..."), "", "", true, false, false, false },
    { "MainFormAction_Contents", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Contents"), "", "", false, false, false, false },
    { "MainFormAction_CheckNewProgramVersion", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Check New Program version..."), "", "", false, false, false, false },
    { "MainFormAction_MainLogFormShowHide", QT_TRANSLATE_NOOP("TLevra2_MainForm", "System Log"), "", "", false, false, true, false },
    { "MainFormAction_ParamterEditorAndViewer", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Show Parameter file Editor && Viewer"), "", "", true, true, false, false },
    { "MainFormAction_RecordViewer", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Show Record File Viewer"), "", "", true, false, false, false },
    { "MainFormAction_EchoListMapViewer", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Show Echo Map File Viewer"), "", "", true, true, false, false },
    { "MainFormAction_OldEchoListMapViewer", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Show Old Echo Map (Echo List) File  Viewer"), "", "", true, true, false, false },
    { "MainFormAction_LaserDistanceMeter", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Laser Distance meter"), "", "", true, false, false, false },
    { "MainFormAction_QKL8xxxLoggerReader", QT_TRANSLATE_NOOP("TLevra2_MainForm", "UniNODE - QKL8xxx logger reader"), "", "", true, false, false, false },
    { "MainFormAction_TryConnect", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Connect"), "", "", false, true, false, false },
    { "MainFormAction_Disconnect", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Disconnect"), "", "", false, true, false, false },
};
// clang-format on

// clang-format off
const TActionDef nodeFormActionDefs[] = {
    { "Action_DeviceDetecting", QT_TRANSLATE_NOOP("TNodeListForm", "Detect"), QT_TRANSLATE_NOOP("TNodeListForm", "Search device"), "", true, true, false, false },
    { "Action_DeviceDetectingAll", QT_TRANSLATE_NOOP("TNodeListForm", "Detect All"), QT_TRANSLATE_NOOP("TNodeListForm", "All Device search for the entire address range"), "", true, true, false, false },
    { "Action_StopDeviceDetecting", QT_TRANSLATE_NOOP("TNodeListForm", "Stop detect"), "", "", false, true, false, false },
    { "Action_PollingStartStop", QT_TRANSLATE_NOOP("TNodeListForm", "Polling"), "", "", false, true, true, false },
    { "Action_NodeSettings", QT_TRANSLATE_NOOP("TNodeListForm", "Node Settings"), "", "", true, true, false, false },
    { "Action_Connect", QT_TRANSLATE_NOOP("TNodeListForm", "Connect"), "", "", true, true, false, false },
    { "Action_Disconnect", QT_TRANSLATE_NOOP("TNodeListForm", "Disconnect"), "", "", true, true, false, false },
    { "Action_DeviceSettings", QT_TRANSLATE_NOOP("TNodeListForm", "Device Settings"), QT_TRANSLATE_NOOP("TNodeListForm", "Remote Programming"), "", false, true, false, false },
    { "Action_LoadDeviceSettingsFromFile", QT_TRANSLATE_NOOP("TNodeListForm", "Load Settings from file..."), QT_TRANSLATE_NOOP("TNodeListForm", "Load Device Settings from file"), "", true, true, false, false },
    { "Action_SaveDeviceSettingsToFile", QT_TRANSLATE_NOOP("TNodeListForm", "Save Settings to file..."), QT_TRANSLATE_NOOP("TNodeListForm", "Save Device Settings to file"), "", true, true, false, false },
    { "Action_DeviceUserCalibration", QT_TRANSLATE_NOOP("TNodeListForm", "Calibration"), QT_TRANSLATE_NOOP("TNodeListForm", "Remote Calibration"), "", false, true, false, false },
    // Hidden from the start and shown by nothing: none of these can be chosen.
    { "Action_HideNodeCloseNode", QT_TRANSLATE_NOOP("TNodeListForm", "Hide Node"), "", "", false, false, false, false },
    { "Action_DeleteDevice", QT_TRANSLATE_NOOP("TNodeListForm", "Delete device"), "", "", false, false, false, false },
    { "Action_MeasWindowOn", QT_TRANSLATE_NOOP("TNodeListForm", "Measuring window On"), "", "", false, false, false, false },
    { "Action_DeviceFactoryCalibration", QT_TRANSLATE_NOOP("TNodeListForm", "Calibration"), QT_TRANSLATE_NOOP("TNodeListForm", "Device factory calibration"), "", false, false, false, false },
    { "Action_CloseFactoryCalWindow", QT_TRANSLATE_NOOP("TNodeListForm", "Close cal. window"), "", "", false, false, false, false },
    { "Action_ClearSelectedDeviceCounters", QT_TRANSLATE_NOOP("TNodeListForm", "Clear Device counters"), QT_TRANSLATE_NOOP("TNodeListForm", "Clear selected device TX, RX counters"), "", false, true, false, false },
    { "Action_ClearAllDeviceCounters", QT_TRANSLATE_NOOP("TNodeListForm", "Clear all device counters"), QT_TRANSLATE_NOOP("TNodeListForm", "Clear all Device TX, RX counters"), "", false, true, false, false },
    { "Action_ShowDeviceEchoMapWindow", QT_TRANSLATE_NOOP("TNodeListForm", "Echo Diagram"), QT_TRANSLATE_NOOP("TNodeListForm", "Show Echo Diagram window"), "", false, true, false, false },
    { "Action_CloseEchoMapWindow", QT_TRANSLATE_NOOP("TNodeListForm", "Echo Diagram Close"), QT_TRANSLATE_NOOP("TNodeListForm", "Close Echo diagram window"), "", false, true, false, false },
    { "Action_AllMeasWindowOn", QT_TRANSLATE_NOOP("TNodeListForm", "All measuring window On"), "", "", false, true, false, false },
    { "Action_AllMeasWindowClose", QT_TRANSLATE_NOOP("TNodeListForm", "Close all measure window"), "", "", false, true, false, false },
    { "Action_SelectInvertMeasWindow", QT_TRANSLATE_NOOP("TNodeListForm", "Select invert"), "", "", false, true, false, false },
    { "Action_TrendWindowOn", QT_TRANSLATE_NOOP("TNodeListForm", "Trend On"), QT_TRANSLATE_NOOP("TNodeListForm", "Show Device Trend Window"), "", false, true, false, false },
    { "Action_TrendWindowClose", QT_TRANSLATE_NOOP("TNodeListForm", "Trend Close"), QT_TRANSLATE_NOOP("TNodeListForm", "Close Device Trend Window"), "", false, true, false, false },
    { "Action_AllTrendWindowOn", QT_TRANSLATE_NOOP("TNodeListForm", "All Trend Window On"), "", "", false, true, false, false },
    { "Action_AllTrendWindowClose", QT_TRANSLATE_NOOP("TNodeListForm", "Close All Trend Window"), "", "", false, true, false, false },
    { "Action_ShowDeviceStatusWindow", QT_TRANSLATE_NOOP("TNodeListForm", "Show Device Status Window"), "", "", false, true, false, false },
    { "Action_LogWindowOnOff", QT_TRANSLATE_NOOP("TNodeListForm", "Log Window On/Off"), "", "", false, false, true, false },
    { "Action_ShowDeviceMarkersWindow", QT_TRANSLATE_NOOP("TNodeListForm", "Markers"), QT_TRANSLATE_NOOP("TNodeListForm", "Show Markers Window"), "", true, false, false, false },
    { "Action_DeviceRecording", QT_TRANSLATE_NOOP("TNodeListForm", "Recording"), QT_TRANSLATE_NOOP("TNodeListForm", "Device Recording..."), "", true, false, false, false },
    { "Action_TrendWindowExist", QT_TRANSLATE_NOOP("TNodeListForm", "Trend Window Exist"), "", "", false, true, true, false },
};
// clang-format on

} // namespace

// Gives a view of the table above, not a copy. The array has static storage, so the span and the
// strings its rows point to stay valid until the program ends. The captions are source texts
// marked for the context TLevra2_MainForm, and RetranslateActions must be given that same context
// to find their translations.
std::span<const TActionDef> MainFormActionDefs()
{
    return mainFormActionDefs;
}

// The same kind of view for the node window's rows, whose captions and hints are marked for
// TNodeListForm. That window passes the table to MakeActions in its constructor and to
// RetranslateActions at each language change, so both steps work on the same rows.
std::span<const TActionDef> NodeFormActionDefs()
{
    return nodeFormActionDefs;
}

// Makes an action for each row and returns them by name. Creation follows the table, so the
// actions join Parent's children in that order, while the map itself iterates in the order of its
// keys. For example, the row MainFormAction_ProjectWindowShowHide gives an action that is enabled,
// visible, checkable and checked from the start, with F3 as its shortcut. An empty table gives an
// empty map.
QMap<QString, QAction*> MakeActions(QWidget* Parent, std::span<const TActionDef> Table)
{
    QMap<QString, QAction*> actions;
    for (const TActionDef& def : Table) {
        // Parent owns the action through Qt's object tree, so the map holds borrowed pointers that
        // dangle once Parent is destroyed.
        auto* action = new QAction(Parent);
        action->setObjectName(QString::fromLatin1(def.Name));
        // Enabled and Visible are set separately. Qt treats a hidden action as disabled, so a row
        // such as MainFormAction_RecordViewer, enabled but not visible, becomes usable as soon as
        // something shows it.
        action->setEnabled(def.Enabled);
        action->setVisible(def.Visible);
        // Checkable has to come before Checked, since a checked state has no effect on an action
        // that is not checkable. Nobody is connected to the new action yet, so a row that starts
        // checked triggers no handler.
        action->setCheckable(def.Checkable);
        action->setChecked(def.Checked);
        // An empty string means no shortcut, and the call is skipped; otherwise text such as
        // Ctrl+Shift+D is parsed into one key combination.
        if (def.Shortcut[0] != '\0')
            action->setShortcut(QKeySequence(QString::fromLatin1(def.Shortcut)));
        // A name used twice in a table would replace the earlier entry here: that action would
        // live on under Parent but could no longer be reached through the map. Names therefore
        // have to be unique within a table.
        actions.insert(action->objectName(), action);
    }
    return actions;
}

// Starts from the source strings in the table, never from the action's present text, so it can run
// any number of times and switch between languages in any direction. Where no translation is
// installed, translate returns the source text, and the caption falls back to the wording in the
// table.
void RetranslateActions(const QMap<QString, QAction*>& Actions, std::span<const TActionDef> Table, const char* Context)
{
    for (const TActionDef& def : Table) {
        // value gives a null pointer for a name that is not in the map, so a table with more rows
        // than the map is accepted and the surplus rows are skipped.
        QAction* action = Actions.value(QString::fromLatin1(def.Name));
        if (!action)
            continue;
        action->setText(QCoreApplication::translate(Context, def.Caption));
        // Without a hint the tool tip is left unset, and Qt then derives it from the caption:
        // Action_StopDeviceDetecting shows Stop detect, while Action_DeviceDetecting shows its
        // hint, Search device, instead of Detect.
        if (def.Hint[0] != '\0')
            action->setToolTip(QCoreApplication::translate(Context, def.Hint));
    }
}
