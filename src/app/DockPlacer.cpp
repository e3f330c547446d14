/*
 * Turns a saved record into a placed QDockWidget, and a placed QDockWidget back into a record.
 * CreateDockPanel takes site, size and visibility from the record or the defaults, then either
 * floats the panel or hands it to DockIntoSite, and finally lets the main window's TDockAutoHider
 * manage it. RecordOfPanel goes the other way through SiteOfPanel; both consult the hider, because
 * it keeps the area and extent of a panel folded to an edge.
 */
#include "app/DockPlacer.h"

#include "app/TDockAutoHider.h"

#include <QMainWindow>

namespace DockPlacer {

Qt::DockWidgetArea AreaOfSite(int Site)
{
    switch (Site) {
    case 0:
        return Qt::NoDockWidgetArea;
    case 2:
        return Qt::RightDockWidgetArea;
    case 3:
        return Qt::BottomDockWidgetArea;
    default:
        return Qt::LeftDockWidgetArea;
    }
}

int SiteOfPanel(const QMainWindow& Main, const QDockWidget& Panel)
{
    if (Panel.isFloating())
        return 0;
    const TDockAutoHider* hider = TDockAutoHider::Find(Main);
    const Qt::DockWidgetArea area = hider && hider->IsAutoHidden(Panel)
        ? hider->AreaOf(Panel)
        : Main.dockWidgetArea(const_cast<QDockWidget*>(&Panel));
    switch (area) {
    case Qt::LeftDockWidgetArea:
        return 1;
    case Qt::RightDockWidgetArea:
        return 2;
    case Qt::BottomDockWidgetArea:
        return 3;
    default:
        return -1;
    }
}

namespace {

QDockWidget* dockPlacerFirstPanelIn(QMainWindow& Main, Qt::DockWidgetArea Area, const QDockWidget* Except)
{
    for (QDockWidget* panel : Main.findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
        if (panel != Except && !panel->isFloating() && Main.dockWidgetArea(panel) == Area)
            return panel;
    return nullptr;
}

// A saved index names its site; any index but 0, 2 and 3 (a missing one included) means the left site.
int dockPlacerSiteOfRecord(int Index)
{
    return Index == 0 || Index == 2 || Index == 3 ? Index : 1;
}

} // namespace

QDockWidget* CreateDockPanel(
    QMainWindow& Main, QWidget* Window, const QString& ObjectName, const TPanelPlacement& Placement)
{
    if (!Window)
        return nullptr;
    auto* panel = new QDockWidget(Window->windowTitle(), &Main);
    panel->setObjectName(ObjectName);
    panel->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);
    const bool fromRecord = Placement.Record && !Placement.UseDefaults;
    // The geometry is read before setWidget, which reparents the window and lets the panel's
    // layout resize it.
    QRect bounds = Window->geometry();
    if (fromRecord)
        bounds = QRect(
            Placement.Record->FLeft, Placement.Record->FTop, Placement.Record->FWidth, Placement.Record->FHeight);
    panel->setWidget(Window);
    Window->setWindowFlags(Qt::Widget);
    const int site = fromRecord ? dockPlacerSiteOfRecord(Placement.Record->FDockedStateIndex) : Placement.DefaultSite;
    const bool visible = fromRecord ? Placement.Record->FVisible : Placement.DefaultVisible;
    const Qt::DockWidgetArea area = AreaOfSite(site);
    if (area == Qt::NoDockWidgetArea) {
        // The panel is added to the main window before it floats, so it belongs to a dock area it
        // can return to.
        Main.addDockWidget(Qt::LeftDockWidgetArea, panel);
        panel->setFloating(true);
        if (fromRecord)
            panel->move(Placement.Record->FFloatLeft, Placement.Record->FFloatTop);
        if (bounds.width() > 0 && bounds.height() > 0)
            panel->resize(bounds.size());
    } else {
        // A bottom site is sized by height, the side sites by width: a 400 by 150 record with
        // index 3 asks for an extent of 150.
        DockIntoSite(Main, *panel, area, area != Qt::BottomDockWidgetArea ? bounds.width() : bounds.height());
    }
    // setWindowFlags hides the window, so it is shown again inside the panel; from here on the
    // panel's own visibility decides.
    Window->setVisible(true);
    panel->setVisible(visible);
    TDockAutoHider& hider = TDockAutoHider::Of(Main);
    hider.Manage(*panel);
    // A floating panel has no edge to fold to, so its auto-hide flag is ignored.
    if (fromRecord && Placement.Record->FAutoHide && area != Qt::NoDockWidgetArea)
        hider.SetAutoHide(*panel, true, area != Qt::BottomDockWidgetArea ? bounds.width() : bounds.height());
    return panel;
}

void DockIntoSite(QMainWindow& Main, QDockWidget& Panel, Qt::DockWidgetArea Area, int Extent)
{
    // When the site is taken, Extent is dropped and the panel takes the size of the tab group.
    if (QDockWidget* first = dockPlacerFirstPanelIn(Main, Area, &Panel)) {
        Main.tabifyDockWidget(first, &Panel);
        return;
    }
    Main.addDockWidget(Area, &Panel);
    if (Extent > 0) {
        const bool sideways = Area != Qt::BottomDockWidgetArea;
        Main.resizeDocks({ &Panel }, { Extent }, sideways ? Qt::Horizontal : Qt::Vertical);
    }
}

TOneDockedSettingsPersistent RecordOfPanel(const QMainWindow& Main, const QDockWidget& Panel)
{
    TOneDockedSettingsPersistent record;
    record.FDockedStateIndex = SiteOfPanel(Main, Panel);
    // isHidden tells whether the panel itself was hidden, so a panel in a main window that is not
    // on screen still counts as visible.
    record.FVisible = !Panel.isHidden();
    const TDockAutoHider* hider = TDockAutoHider::Find(Main);
    record.FAutoHide = hider && hider->IsAutoHidden(Panel);
    QRect frame = Panel.geometry();
    // An auto-hidden panel keeps the size it unfolds to.
    if (record.FAutoHide) {
        // hider is not null here, as FAutoHide is only true when one was found.
        if (hider->AreaOf(Panel) == Qt::BottomDockWidgetArea)
            frame.setHeight(hider->ExtentOf(Panel));
        else
            frame.setWidth(hider->ExtentOf(Panel));
    }
    record.SetBoundsFromForm(frame);
    record.FOriginalWidth = frame.width();
    record.FOriginalHeight = frame.height();
    if (record.FDockedStateIndex == 0) {
        record.FFloatTop = Panel.y();
        record.FFloatLeft = Panel.x();
    }
    return record;
}

} // namespace DockPlacer
