/*
 * Holds the main window's actions as one constant table and hands it out through a single
 * function; nothing here creates or changes an action. Each row gives a name, an English caption,
 * a shortcut and four flags for enabled, visible, checkable and checked, in that order. The flags
 * are starting values: MainFormAction_DelNetwork, for instance, starts visible but disabled, with
 * Ctrl+Shift+D as its shortcut. QT_TRANSLATE_NOOP leaves a caption as it is and only makes it
 * known to the translation tools, so whoever reads the table has to translate it.
 */
#include "app/MainFormActions.h"

#include <QtGlobal>

namespace {

// clang-format off
const TMainFormActionDef mainFormActionDefs[] = {
    { "MainFormAction_Exit", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Exit"), "Alt+F4", true, true, false, false },
    { "MainFormAction_AddNetwork", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Add Network"), "Ctrl+H", true, true, false, false },
    { "MainFormAction_DelNetwork", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Del Network"), "Ctrl+Shift+D", false, true, false, false },
    { "MainFormAction_DelAllNetwork", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Del All Network"), "", false, true, false, false },
    { "MainFormAction_DetectStartAllNode", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Detect start all node"), "", false, true, false, false },
    { "MainFormAction_ShowAllNetwork", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Show All Network"), "", false, false, false, false },
    { "MainFormAction_HideAllNetwork", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Hide All Network"), "", false, false, false, false },
    { "MainFormAction_FastPageRWModeEnabled", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Enabled"), "", true, true, true, true },
    { "MainFormAction_FastPageRWModeDisabled", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Disabled"), "", true, true, true, false },
    { "MainFormAction_ProjectWindowShowHide", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Project"), "F3", true, true, true, true },
    { "MainFormAction_NodeLogWindows", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Node Log Window(s)"), "", true, true, false, false },
    { "MainFormAction_ShowAllNodeLogWindows", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Show All"), "", true, true, false, false },
    { "MainFormAction_HideAllNodeLogWindows", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Hide All"), "", true, true, false, false },
    { "MainFormAction_OnOffNodeLogWindows", QT_TRANSLATE_NOOP("TLevra2_MainForm", "On/Off selected Node Log window"), "", true, true, true, false },
    { "MainFormAction_NextWindow", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Next window"), "", true, true, false, false },
    { "MainFormAction_PreviousWindow", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Previous window"), "", true, true, false, false },
    { "MainFormAction_AllWindowClose", QT_TRANSLATE_NOOP("TLevra2_MainForm", "All window close"), "", true, false, false, false },
    { "MainFormAction_WindowClose", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Close window"), "", false, false, false, false },
    { "MainFormAction_About", QT_TRANSLATE_NOOP("TLevra2_MainForm", "About..."), "", true, true, false, false },
    { "MainFormAction_ProgramBeallitasokPreferencies", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Preferences"), "", true, true, false, false },
    { "MainFormAction_TamogatottKeszulekekLista", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Device List..."), "", true, false, false, false },
    { "MainFormAction_Contents", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Contents"), "", false, false, false, false },
    { "MainFormAction_CheckNewProgramVersion", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Check New Program version..."), "", false, false, false, false },
    { "MainFormAction_MainLogFormShowHide", QT_TRANSLATE_NOOP("TLevra2_MainForm", "System Log"), "", false, false, true, false },
    { "MainFormAction_ParamterEditorAndViewer", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Show Parameter file Editor && Viewer"), "", true, true, false, false },
    { "MainFormAction_RecordViewer", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Show Record File Viewer"), "", true, false, false, false },
    { "MainFormAction_EchoListMapViewer", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Show Echo Map File Viewer"), "", true, true, false, false },
    { "MainFormAction_OldEchoListMapViewer", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Show Old Echo Map (Echo List) File  Viewer"), "", true, true, false, false },
    { "MainFormAction_LaserDistanceMeter", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Laser Distance meter"), "", true, false, false, false },
    { "MainFormAction_QKL8xxxLoggerReader", QT_TRANSLATE_NOOP("TLevra2_MainForm", "UniNODE - QKL8xxx logger reader"), "", true, false, false, false },
    { "MainFormAction_TryConnect", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Connect"), "", false, true, false, false },
    { "MainFormAction_Disconnect", QT_TRANSLATE_NOOP("TLevra2_MainForm", "Disconnect"), "", false, true, false, false },
};
// clang-format on

} // namespace

// Returns a view of the static table, so the caller owns nothing and may keep the span for as long
// as the program runs. A row without a shortcut holds an empty string rather than null, so its
// first character can be tested directly. The doubled ampersand in the caption of
// MainFormAction_ParamterEditorAndViewer is Qt's way to write a literal one in a menu text; a
// single one would mark a mnemonic.
std::span<const TMainFormActionDef> MainFormActionDefs()
{
    // The array converts to a span that carries its length, so rows can be added or removed
    // without a count to maintain here. Walking the span gives the rows in their written order.
    return mainFormActionDefs;
}
