#pragma once
// Puts a panel (a log window or the project tree in a QDockWidget) where its saved layout says, and reads
// a panel's layout back for the settings file. Sites: 1 left, 2 right, 3 bottom; 0 floating. A panel put
// on a site that holds a panel already joins the first one there as a tab.

#include "app/rules/ProgramSettingsFile.h"

#include <QDockWidget>

class QMainWindow;

namespace DockPlacer {

// The dock area of a site index; Qt::NoDockWidgetArea for 0 (floating).
Qt::DockWidgetArea AreaOfSite(int Site);
// 0 floating, 1/2/3 left/right/bottom, -1 any other place.
int SiteOfPanel(const QMainWindow& Main, const QDockWidget& Panel);

struct TPanelPlacement {
    int DefaultSite = 1;
    // A saved layout, or null to use the defaults.
    const TOneDockedSettingsPersistent* Record = nullptr;
    bool UseDefaults = false;
    bool DefaultVisible = true;
};

// A new panel holding Window (which loses its frame and fills the panel; the panel takes its caption),
// placed as Placement says, with the auto-hide title bar; a saved layout in auto-hide mode folds it to its
// site's edge. Null when Window is null.
QDockWidget* CreateDockPanel(
    QMainWindow& Main, QWidget* Window, const QString& ObjectName, const TPanelPlacement& Placement);

// Docks Panel into the site of Area: it joins the first panel there as a tab, or takes the site alone with
// Extent as its width (left, right) or height (bottom) when Extent is above 0.
void DockIntoSite(QMainWindow& Main, QDockWidget& Panel, Qt::DockWidgetArea Area, int Extent);

// The panel's layout as the settings file keeps it.
TOneDockedSettingsPersistent RecordOfPanel(const QMainWindow& Main, const QDockWidget& Panel);

} // namespace DockPlacer
