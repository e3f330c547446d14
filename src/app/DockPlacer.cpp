#include "app/DockPlacer.h"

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
    switch (Main.dockWidgetArea(const_cast<QDockWidget*>(&Panel))) {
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
        Main.addDockWidget(Qt::LeftDockWidgetArea, panel);
        panel->setFloating(true);
        if (fromRecord)
            panel->move(Placement.Record->FFloatLeft, Placement.Record->FFloatTop);
        if (bounds.width() > 0 && bounds.height() > 0)
            panel->resize(bounds.size());
    } else if (QDockWidget* first = dockPlacerFirstPanelIn(Main, area, panel)) {
        Main.tabifyDockWidget(first, panel);
    } else {
        Main.addDockWidget(area, panel);
        const bool sideways = area != Qt::BottomDockWidgetArea;
        const int extent = sideways ? bounds.width() : bounds.height();
        if (extent > 0)
            Main.resizeDocks({ panel }, { extent }, sideways ? Qt::Horizontal : Qt::Vertical);
    }
    Window->setVisible(true);
    panel->setVisible(visible);
    return panel;
}

TOneDockedSettingsPersistent RecordOfPanel(const QMainWindow& Main, const QDockWidget& Panel)
{
    TOneDockedSettingsPersistent record;
    record.FDockedStateIndex = SiteOfPanel(Main, Panel);
    record.FVisible = !Panel.isHidden();
    record.FAutoHide = false;
    const QRect frame = Panel.geometry();
    record.SetBounds(frame);
    record.FOriginalWidth = frame.width();
    record.FOriginalHeight = frame.height();
    if (record.FDockedStateIndex == 0) {
        record.FFloatTop = Panel.y();
        record.FFloatLeft = Panel.x();
    }
    return record;
}

} // namespace DockPlacer
