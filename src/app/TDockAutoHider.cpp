/*
 * Folds docked panels into tabs along the left, right or bottom edge of a main window and unfolds
 * them over its content, one at a time. Manage must come first for a panel; SetAutoHide then moves
 * it between its dock site and a hidden frame with a tab. FFolded has an entry for each
 * auto-hidden panel (area, extent, frame), and FUnfolded points to the open one. Hovering over or
 * clicking a tab leads to Unfold; a press elsewhere, focus moving away, Escape or the leave timer
 * leads to Fold. Timers and event filters drive the rest.
 */
#include "app/TDockAutoHider.h"

#include "app/DockPlacer.h"
#include "app/TDockFocusKeeper.h"
#include "platform/TClockTimer.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCursor>
#include <QDockWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// True where the extent is a width. Every area but the bottom counts as sideways, matching the
// switches below that fall back to the left edge.
bool autoHideSideways(Qt::DockWidgetArea Area)
{
    return Area != Qt::BottomDockWidgetArea;
}

// The title bar of a managed panel: its caption, then auto-hide, float and close buttons.
class TDockTitleBar : public QWidget {
public:
    TDockTitleBar(QDockWidget& Panel, TDockAutoHider& Hider)
        : QWidget(&Panel)
    {
        setObjectName(QStringLiteral("DockTitleBar"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(6, 1, 1, 1);
        row->setSpacing(1);
        auto* caption = new QLabel(Panel.windowTitle(), this);
        caption->setObjectName(QStringLiteral("DockTitle"));
        row->addWidget(caption, 1);
        connect(&Panel, &QWidget::windowTitleChanged, caption, &QLabel::setText);
        FPin = Button("AutoHideButton", QStyle::SP_ArrowLeft, TDockAutoHider::tr("Auto Hide"));
        QToolButton* pin = FPin;
        pin->setCheckable(true);
        // The new state comes from the hider, not from the button's own check mark, which the
        // click has already toggled. AutoHideChanged then sets the mark to what really happened.
        connect(pin, &QToolButton::clicked, &Hider,
            [&Panel, &Hider] { Hider.SetAutoHide(Panel, !Hider.IsAutoHidden(Panel)); });
        // The hider signals for all its panels, so each title bar picks out its own. Setting the
        // check mark here does not emit clicked, so this cannot loop back into SetAutoHide.
        connect(&Hider, &TDockAutoHider::AutoHideChanged, this, [this, &Panel, &Hider](QDockWidget* Changed, bool On) {
            if (Changed != &Panel)
                return;
            FPin->setChecked(On);
            ShowPinDirection(Hider.AreaOf(Panel), On);
        });
        connect(&Panel, &QDockWidget::dockLocationChanged, this,
            [this](Qt::DockWidgetArea Area) { ShowPinDirection(Area, false); });
        // A floating panel has no edge to fold to.
        connect(&Panel, &QDockWidget::topLevelChanged, pin, [pin](bool Floating) { pin->setEnabled(!Floating); });
        auto* floating = Button("FloatButton", QStyle::SP_TitleBarNormalButton, TDockAutoHider::tr("Float"));
        connect(floating, &QToolButton::clicked, &Panel, [&Panel, &Hider] {
            // A folded panel sits in a frame, not in the dock site, so it is put back first.
            // setFloating then starts from a docked panel.
            if (Hider.IsAutoHidden(Panel))
                Hider.SetAutoHide(Panel, false);
            Panel.setFloating(!Panel.isFloating());
        });
        auto* close = Button("CloseButton", QStyle::SP_TitleBarCloseButton, TDockAutoHider::tr("Close"));
        // For an auto-hidden panel the close arrives in eventFilter as HideToParent and goes on to
        // PanelHidden.
        connect(close, &QToolButton::clicked, &Panel, &QWidget::close);
        row->addWidget(pin);
        row->addWidget(floating);
        row->addWidget(close);
    }

private:
    // The button's arrow points to the edge the panel folds to, and away from it while folded.
    void ShowPinDirection(Qt::DockWidgetArea Area, bool Folded)
    {
        QStyle::StandardPixmap arrow = Folded ? QStyle::SP_ArrowRight : QStyle::SP_ArrowLeft;
        if (Area == Qt::RightDockWidgetArea)
            arrow = Folded ? QStyle::SP_ArrowLeft : QStyle::SP_ArrowRight;
        else if (Area == Qt::BottomDockWidgetArea)
            arrow = Folded ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown;
        FPin->setIcon(style()->standardIcon(arrow, nullptr, this));
    }

    QToolButton* FPin = nullptr;

    // Makes one title bar button but does not place it; the constructor adds the buttons to the
    // row in their display order.
    QToolButton* Button(const char* Name, QStyle::StandardPixmap Icon, const QString& Text)
    {
        // As the dock's own buttons: no focus, so that a click leaves the focus where it was.
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(Name));
        button->setIcon(style()->standardIcon(Icon, nullptr, this));
        button->setToolTip(Text);
        button->setAccessibleName(Text);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        // The square leaves 2 pixels around the icon on each side: a 16-pixel icon gives a
        // 20-pixel button.
        const int side = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this) + 4;
        button->setFixedSize(side, side);
        return button;
    }
};

// The inner edge of an unfolded panel: dragging it sets the width (left, right) or height (bottom) the panel
// unfolds to.
class TAutoHideResizeHandle : public QWidget {
public:
    // The handle changes no size itself. It reads the extent through Extent and hands the wanted
    // one to SetExtent, which may limit it.
    TAutoHideResizeHandle(
        QWidget* Parent, Qt::DockWidgetArea Area, std::function<int()> Extent, std::function<void(int)> SetExtent)
        : QWidget(Parent)
        , FArea(Area)
        , FExtent(std::move(Extent))
        , FSetExtent(std::move(SetExtent))
    {
        setObjectName(QStringLiteral("AutoHideResizeHandle"));
        const bool sideways = autoHideSideways(Area);
        setCursor(sideways ? Qt::SizeHorCursor : Qt::SizeVerCursor);
        const int thickness = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this) + 2;
        if (sideways)
            setFixedWidth(thickness);
        else
            setFixedHeight(thickness);
    }

protected:
    void mousePressEvent(QMouseEvent* Event) override
    {
        // Global coordinates are needed because the handle moves along with the edge it drags;
        // positions relative to the handle would shift under the mouse.
        FStart = Event->globalPosition().toPoint();
        FStartExtent = FExtent();
    }
    void mouseMoveEvent(QMouseEvent* Event) override
    {
        if (!(Event->buttons() & Qt::LeftButton))
            return;
        // Each move is measured from the press, not from the previous move, so an extent that was
        // limited on the way does not add up to an offset between mouse and edge.
        const QPoint moved = Event->globalPosition().toPoint() - FStart;
        switch (FArea) {
        // Right and bottom panels grow against the axis. A right panel 300 wide dragged 40 pixels
        // to the left has moved.x() = -40 and asks for 300 + 40 = 340.
        case Qt::RightDockWidgetArea:
            FSetExtent(FStartExtent - moved.x());
            break;
        case Qt::BottomDockWidgetArea:
            FSetExtent(FStartExtent - moved.y());
            break;
        default:
            // A left panel grows with the axis: 300 wide and dragged 40 pixels to the right, it
            // asks for 340.
            FSetExtent(FStartExtent + moved.x());
            break;
        }
    }

private:
    Qt::DockWidgetArea FArea;
    std::function<int()> FExtent;
    std::function<void(int)> FSetExtent;
    QPoint FStart;
    int FStartExtent = 0;
};

// Tab shape for an edge. It must name the same side as autoHideToolBarArea, so that the tabs run
// along the bar that holds them.
QTabBar::Shape autoHideShape(Qt::DockWidgetArea Area)
{
    switch (Area) {
    case Qt::RightDockWidgetArea:
        return QTabBar::RoundedEast;
    case Qt::BottomDockWidgetArea:
        return QTabBar::RoundedSouth;
    default:
        return QTabBar::RoundedWest;
    }
}

Qt::ToolBarArea autoHideToolBarArea(Qt::DockWidgetArea Area)
{
    switch (Area) {
    case Qt::RightDockWidgetArea:
        return Qt::RightToolBarArea;
    case Qt::BottomDockWidgetArea:
        return Qt::BottomToolBarArea;
    default:
        return Qt::LeftToolBarArea;
    }
}

} // namespace

TDockAutoHider::TDockAutoHider(QMainWindow& Main)
    : QObject(&Main)
    , FMain(Main)
{
    setObjectName(QStringLiteral("DockAutoHider"));
    FHoverTimer = std::make_unique<TClockTimer>(
        HoverMs,
        [this] {
            // The hovered panel may have been destroyed or unfolded by a click since the timer
            // started.
            if (FHoverPanel && FHoverPanel != FUnfolded) {
                Unfold(*static_cast<QDockWidget*>(FHoverPanel.data()));
                // Set after Unfold, which clears the flag. FoldIfLeft folds on the mouse leaving
                // just when this is true.
                FUnfoldedByHover = true;
            }
        },
        TClockTimer::TKind::SingleShot);
    // The delay gives the mouse time to cross from the tab to the frame; FoldIfLeft looks at the
    // position again when it ends.
    FLeaveTimer = std::make_unique<TClockTimer>(
        LeaveMs, [this] { FoldIfLeft(); }, TClockTimer::TKind::SingleShot);
    // The focus going to another part of the main window folds the unfolded panel.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* Now) {
        // Now is null when the application loses the focus, and another window() means a dialog or
        // floating panel; in both cases the panel stays open.
        if (FUnfolded && Now && Now->window() == &FMain && !FFolded.value(FUnfolded).Frame->isAncestorOf(Now))
            Fold();
    });
    // The main window's resizes and layout requests are needed to keep the unfolded frame in
    // place.
    Main.installEventFilter(this);
}

// Defined here because deleting the timers needs the complete TClockTimer type.
TDockAutoHider::~TDockAutoHider() = default;

// Gives the one hider of a main window, creating it at the first call. It is a direct child of the
// window, which owns and deletes it.
TDockAutoHider& TDockAutoHider::Of(QMainWindow& Main)
{
    if (auto* hider = Main.findChild<TDockAutoHider*>(QString(), Qt::FindDirectChildrenOnly))
        return *hider;
    return *new TDockAutoHider(Main);
}

// Looks without creating: null if no hider has been made for this window.
const TDockAutoHider* TDockAutoHider::Find(const QMainWindow& Main)
{
    return Main.findChild<const TDockAutoHider*>(QString(), Qt::FindDirectChildrenOnly);
}

// Prepares a panel for auto-hiding; a second call does nothing. It must precede SetAutoHide, since
// Fold and the tab click use the panel's entry in FKeepers without a check.
void TDockAutoHider::Manage(QDockWidget& Panel)
{
    if (FKeepers.contains(&Panel))
        return;
    Panel.setTitleBarWidget(new TDockTitleBar(Panel, *this));
    FKeepers.insert(&Panel, new TDockFocusKeeper(Panel));
    Panel.installEventFilter(this);
    // By the time destroyed is emitted the panel is no longer a whole QDockWidget, so the plain
    // address is passed on and PanelGone uses it just as a key and for comparison.
    connect(&Panel, &QObject::destroyed, this, [this, panel = static_cast<QWidget*>(&Panel)] { PanelGone(panel); });
}

bool TDockAutoHider::IsAutoHidden(const QDockWidget& Panel) const
{
    return FFolded.contains(&Panel);
}

// NoDockWidgetArea means the panel is not auto-hidden; the area of a docked panel is not looked up
// here.
Qt::DockWidgetArea TDockAutoHider::AreaOf(const QDockWidget& Panel) const
{
    return FFolded.contains(&Panel) ? FFolded.value(&Panel).Area : Qt::NoDockWidgetArea;
}

int TDockAutoHider::ExtentOf(const QDockWidget& Panel) const
{
    return FFolded.value(&Panel).Extent;
}

// Returns the bar and tabs of an edge, building them at first use. Callers pass left, right or
// bottom; SetAutoHide turns any other area into left beforehand.
TDockAutoHider::TEdge& TDockAutoHider::EdgeOf(Qt::DockWidgetArea Area)
{
    TEdge& edge = FEdges[Area];
    if (edge.Bar)
        return edge;
    static const QHash<int, QString> names { { Qt::LeftDockWidgetArea, QStringLiteral("Left") },
        { Qt::RightDockWidgetArea, QStringLiteral("Right") }, { Qt::BottomDockWidgetArea, QStringLiteral("Bottom") } };
    edge.Bar = new QToolBar(&FMain);
    edge.Bar->setObjectName(QStringLiteral("AutoHideEdge") + names.value(Area));
    edge.Bar->setMovable(false);
    edge.Bar->setFloatable(false);
    // Takes the bar out of the main window's menu of panels and tool bars, since its visibility
    // follows the number of tabs.
    edge.Bar->toggleViewAction()->setVisible(false);
    edge.Bar->setContextMenuPolicy(Qt::PreventContextMenu);
    edge.Tabs = new QTabBar(edge.Bar);
    edge.Tabs->setObjectName(QStringLiteral("AutoHideTabs") + names.value(Area));
    edge.Tabs->setShape(autoHideShape(Area));
    edge.Tabs->setDrawBase(false);
    edge.Tabs->setExpanding(false);
    // Without tracking, mouse moves arrive only while a button is held, and hovering would not be
    // noticed.
    edge.Tabs->setMouseTracking(true);
    edge.Tabs->setFocusPolicy(Qt::NoFocus);
    edge.Tabs->installEventFilter(this);
    QTabBar* tabs = edge.Tabs;
    connect(tabs, &QTabBar::tabBarClicked, this, [this, tabs](int Index) {
        // A click beside the tabs gives index -1, whose empty tab data yields a null panel.
        auto* panel = static_cast<QDockWidget*>(tabs->tabData(Index).value<QObject*>());
        FHoverTimer->Stop();
        if (!panel)
            return;
        // A click on the tab of a panel opened by click folds it. If hovering opened it, the click
        // keeps it: Unfold returns at once and the focus given below stops FoldIfLeft from folding
        // it.
        if (panel == FUnfolded && !FUnfoldedByHover) {
            Fold();
            return;
        }
        Unfold(*panel);
        // A click opens for work: the panel takes the focus.
        FKeepers.value(panel)->Restore(true);
    });
    edge.Bar->addWidget(tabs);
    FMain.addToolBar(autoHideToolBarArea(Area), edge.Bar);
    // An edge without tabs takes no room; SetAutoHide shows the bar once it has added a tab.
    edge.Bar->hide();
    return edge;
}

QTabBar* TDockAutoHider::EdgeTabs(Qt::DockWidgetArea Area)
{
    return EdgeOf(Area).Tabs;
}

// Finds the tab by the panel stored in its data, because indexes shift when an earlier tab is
// removed. Gives -1 if the panel is not auto-hidden or has no tab. The panel is compared by
// address and not accessed.
int TDockAutoHider::TabIndexOf(const QWidget* Panel) const
{
    if (!FFolded.contains(Panel))
        return -1;
    const TEdge edge = FEdges.value(FFolded.value(Panel).Area);
    if (!edge.Tabs)
        return -1;
    for (int i = 0; i < edge.Tabs->count(); ++i)
        if (edge.Tabs->tabData(i).value<QObject*>() == Panel)
            return i;
    return -1;
}

// Must run while the panel is still in FFolded, as both the index and the edge are found through
// that entry. The bar disappears with its last tab.
void TDockAutoHider::RemoveTab(const QDockWidget& Panel)
{
    const int index = TabIndexOf(&Panel);
    const TEdge edge = FEdges.value(AreaOf(Panel));
    if (index < 0)
        return;
    edge.Tabs->removeTab(index);
    edge.Bar->setVisible(edge.Tabs->count() > 0);
}

// Moves a panel into or out of auto-hide. Nothing happens if it is already in that state, or if a
// floating panel is to be folded. Extent is the width or height to unfold to; zero or less takes
// the panel's present size.
void TDockAutoHider::SetAutoHide(QDockWidget& Panel, bool On, int Extent)
{
    if (On == IsAutoHidden(Panel) || (On && Panel.isFloating()))
        return;
    // Moving the panel between parents hides it for a moment; the flag keeps eventFilter from
    // taking that for the user closing it.
    FMoving = true;
    if (On) {
        Fold();
        TFolded folded;
        // Area, size and shown state are read before removeDockWidget, which takes the panel out
        // of the layout and hides it.
        folded.Area = FMain.dockWidgetArea(&Panel);
        // There is no top edge, so a panel docked at the top, or nowhere, folds to the left.
        if (folded.Area == Qt::NoDockWidgetArea || folded.Area == Qt::TopDockWidgetArea)
            folded.Area = Qt::LeftDockWidgetArea;
        const bool sideways = autoHideSideways(folded.Area);
        folded.Extent = Extent > 0 ? Extent : (sideways ? Panel.width() : Panel.height());
        const bool shown = !Panel.isHidden();
        FMain.removeDockWidget(&Panel);
        folded.Frame = new QFrame(&FMain);
        folded.Frame->setObjectName(QStringLiteral("AutoHideFrame"));
        folded.Frame->setFrameShape(QFrame::StyledPanel);
        folded.Frame->setAutoFillBackground(true);
        folded.Frame->installEventFilter(this);
        // The panel, and its resize handle on the side away from the edge.
        auto* row = new QBoxLayout(sideways ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, folded.Frame);
        row->setContentsMargins(1, 1, 1, 1);
        row->setSpacing(0);
        auto* handle = new TAutoHideResizeHandle(
            folded.Frame, folded.Area, [this, panel = &Panel] { return ExtentOf(*panel); },
            [this, panel = &Panel, sideways](int Extent) {
                TFolded& changed = FFolded[panel];
                // At least 1, because SetAutoHide and the handle's arithmetic can go to zero or
                // below when dragged past the edge.
                changed.Extent = std::max(Extent, 1);
                PlaceUnfolded();
                // What the window left room for.
                changed.Extent = sideways ? changed.Frame->width() : changed.Frame->height();
            });
        // The handle lies on the inner side: right of a left panel, left of a right one, above a
        // bottom one.
        const bool handleFirst = folded.Area != Qt::LeftDockWidgetArea;
        if (handleFirst)
            row->addWidget(handle);
        row->addWidget(&Panel, 1);
        if (!handleFirst)
            row->addWidget(handle);
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), folded.Frame);
        // Escape folds the panel only while the focus is inside the frame; elsewhere in the window
        // the key keeps its use.
        escape->setContext(Qt::WidgetWithChildrenShortcut);
        connect(escape, &QShortcut::activated, this, &TDockAutoHider::Fold);
        folded.Frame->hide();
        // Restores the panel's own shown state inside the hidden frame. From here on isHidden()
        // tells a closed panel from one that is merely folded.
        Panel.setVisible(shown);
        FFolded.insert(&Panel, folded);
        TEdge& edge = EdgeOf(folded.Area);
        const int index = edge.Tabs->addTab(Panel.windowTitle());
        // Stored as QObject*, and read back as the same type before the cast to QDockWidget*.
        edge.Tabs->setTabData(index, QVariant::fromValue<QObject*>(&Panel));
        edge.Tabs->setTabToolTip(index, Panel.windowTitle());
        // The frame is the context object, so the connection ends with the frame and folding again
        // does not add a second one.
        connect(&Panel, &QWidget::windowTitleChanged, folded.Frame, [this, panel = &Panel](const QString& Title) {
            const int at = TabIndexOf(panel);
            // The frame is deleted later, so a title can still change after the tab has gone; the
            // index is then -1.
            if (at >= 0)
                FEdges.value(AreaOf(*panel)).Tabs->setTabText(at, Title);
        });
        edge.Bar->show();
    } else {
        // Folding and removing the tab both look the panel up in FFolded, so they come before the
        // entry is taken out.
        if (FUnfolded == &Panel)
            Fold();
        RemoveTab(Panel);
        const TFolded folded = FFolded.take(&Panel);
        const bool shown = !Panel.isHidden();
        DockPlacer::DockIntoSite(FMain, Panel, folded.Area, folded.Extent);
        Panel.setVisible(shown);
        // Deleted after the panel has been docked again, since a frame deletes its remaining
        // children: the handle and the Escape shortcut. Deferred because the call may come from a
        // handler still running.
        folded.Frame->deleteLater();
    }
    FMoving = false;
    // The dock ticks its view action on its own show and hide only, which a folded panel does not see.
    Panel.toggleViewAction()->setChecked(!Panel.isHidden());
    // Emitted last, so that listeners asking IsAutoHidden or AreaOf see the finished state.
    emit AutoHideChanged(&Panel, On);
}

void TDockAutoHider::Unfold(QDockWidget& Panel)
{
    if (!IsAutoHidden(Panel) || FUnfolded == &Panel)
        return;
    Fold();
    if (Panel.isHidden())
        Panel.show();
    // Set before PlaceUnfolded, which does nothing without an unfolded panel, and before the frame
    // shows, so that it appears at its final place.
    FUnfolded = &Panel;
    FUnfoldedByHover = false;
    const TFolded folded = FFolded.value(&Panel);
    PlaceUnfolded();
    folded.Frame->show();
    folded.Frame->raise();
    const TEdge edge = FEdges.value(folded.Area);
    edge.Tabs->setCurrentIndex(TabIndexOf(&Panel));
    // Presses go to whichever widget is under the mouse, so the whole application is watched, but
    // just until Fold. Objects with a filter of their own are then seen twice, which the branches
    // of eventFilter must tolerate.
    qApp->installEventFilter(this);
}

QDockWidget* TDockAutoHider::Unfolded() const
{
    return static_cast<QDockWidget*>(FUnfolded.data());
}

// Safe to call with nothing unfolded: it then just stops the leave timer.
void TDockAutoHider::Fold()
{
    FLeaveTimer->Stop();
    QWidget* panel = FUnfolded;
    if (!panel)
        return;
    // Cleared before the frame hides, because hiding can move the focus and the focusChanged
    // handler would otherwise call Fold again.
    FUnfolded = nullptr;
    FUnfoldedByHover = false;
    qApp->removeEventFilter(this);
    // The keeper is called before hiding, which takes the focus away from the panel's widgets.
    FKeepers.value(panel)->Remember();
    FFolded.value(panel).Frame->hide();
}

void TDockAutoHider::PlaceUnfolded()
{
    if (!FUnfolded)
        return;
    // Frame and bar are both children of the main window, so the bar's geometry can be used for
    // the frame directly.
    const TFolded folded = FFolded.value(FUnfolded);
    const QRect bar = FEdges.value(folded.Area).Bar->geometry();
    const bool sideways = autoHideSideways(folded.Area);
    // Never wider or higher than most of the window, never narrower than the panel's least.
    const int most = (sideways ? FMain.width() : FMain.height()) * 4 / 5;
    const QSize least = FUnfolded->minimumSizeHint();
    // In a window 1000 wide the limit is 800: an extent of 950 becomes 800, and 40 becomes the
    // panel's minimum, say 120. The minimum wins even where it exceeds the limit.
    const int extent = std::max(std::min(folded.Extent, most), sideways ? least.width() : least.height());
    QRect place;
    switch (folded.Area) {
    case Qt::RightDockWidgetArea:
        place = QRect(bar.left() - extent, bar.top(), extent, bar.height());
        break;
    case Qt::BottomDockWidgetArea:
        place = QRect(bar.left(), bar.top() - extent, bar.width(), extent);
        break;
    default:
        // right() is the last pixel inside the bar: a bar at 0 with width 24 has right() = 23, and
        // the frame starts at 24.
        place = QRect(bar.right() + 1, bar.top(), extent, bar.height());
        break;
    }
    folded.Frame->setGeometry(place);
}

// The edge's tabs count as inside because they handle clicks themselves; if a press there folded
// the panel first, the click would unfold it again.
bool TDockAutoHider::IsOverUnfoldedOrTabs(const QPoint& GlobalPos) const
{
    if (!FUnfolded)
        return false;
    const TFolded folded = FFolded.value(FUnfolded);
    const QTabBar* tabs = FEdges.value(folded.Area).Tabs;
    return folded.Frame->rect().contains(folded.Frame->mapFromGlobal(GlobalPos))
        || tabs->rect().contains(tabs->mapFromGlobal(GlobalPos));
}

// Guards the cast to QTabBar in eventFilter, which also receives events of unrelated objects.
bool TDockAutoHider::IsEdgeTabs(const QObject* Object) const
{
    for (const TEdge& edge : FEdges)
        if (edge.Tabs == Object)
            return true;
    return false;
}

void TDockAutoHider::HoverOverTabs(QTabBar& Tabs, const QPoint& Pos)
{
    const int index = Tabs.tabAt(Pos);
    auto* panel = index >= 0 ? static_cast<QDockWidget*>(Tabs.tabData(index).value<QObject*>()) : nullptr;
    if (panel == FUnfolded) {
        FLeaveTimer->Stop();
        return;
    }
    // The timer restarts only for a different tab or when it is not running, so small movements
    // over one tab do not keep putting off the unfolding.
    if (panel != FHoverPanel || !FHoverTimer->IsRunning()) {
        FHoverPanel = panel;
        if (panel)
            FHoverTimer->Start();
        else
            FHoverTimer->Stop();
    }
}

void TDockAutoHider::FoldIfLeft()
{
    // Only a panel the mouse opened folds when the mouse leaves it; one that has the focus stays.
    if (!FUnfolded || !FUnfoldedByHover)
        return;
    QWidget* focus = FMain.focusWidget();
    // The focus inside the frame means the user is working in the panel, even if hovering opened
    // it.
    if (focus && FFolded.value(FUnfolded).Frame->isAncestorOf(focus))
        return;
    // The mouse may have come back, or gone from the frame to the tabs, since the timer started.
    if (!IsOverUnfoldedOrTabs(QCursor::pos()))
        Fold();
}

void TDockAutoHider::PanelHidden(QDockWidget& Panel)
{
    if (FUnfolded == &Panel)
        Fold();
    // Closed while auto-hidden: back into its site, hidden, as a closed docked panel is (after the hiding is
    // done with).
    QTimer::singleShot(0, this, [this, panel = QPointer<QDockWidget>(&Panel)] {
        // Checked again as the panel may have been deleted, shown or docked in the meantime.
        // SetAutoHide keeps it hidden while docking it.
        if (panel && panel->isHidden() && IsAutoHidden(*panel))
            SetAutoHide(*panel, false);
    });
}

// Clears what is kept for a destroyed panel. Panel is an address to look up and must not be
// dereferenced.
void TDockAutoHider::PanelGone(const QWidget* Panel)
{
    FKeepers.remove(Panel);
    if (!FFolded.contains(Panel))
        return;
    // FUnfolded may already read null for the destroyed panel, so null is treated like a match.
    // Removing a filter that is not installed has no effect.
    if (FUnfolded == Panel || !FUnfolded)
        qApp->removeEventFilter(this);
    // Found before take, because TabIndexOf needs the panel's entry in FFolded.
    const int index = TabIndexOf(Panel);
    const TFolded folded = FFolded.take(Panel);
    const TEdge edge = FEdges.value(folded.Area);
    if (index >= 0) {
        edge.Tabs->removeTab(index);
        edge.Bar->setVisible(edge.Tabs->count() > 0);
    }
    folded.Frame->deleteLater();
}

bool TDockAutoHider::eventFilter(QObject* Watched, QEvent* Event)
{
    switch (Event->type()) {
    case QEvent::MouseButtonPress:
        // A press anywhere else in the main window folds the unfolded panel.
        if (auto* widget = qobject_cast<QWidget*>(Watched); FUnfolded && widget && widget->window() == &FMain) {
            const auto* press = static_cast<QMouseEvent*>(Event);
            if (!IsOverUnfoldedOrTabs(press->globalPosition().toPoint()))
                Fold();
        }
        break;
    case QEvent::MouseMove:
        if (IsEdgeTabs(Watched))
            HoverOverTabs(*static_cast<QTabBar*>(Watched), static_cast<QMouseEvent*>(Event)->position().toPoint());
        break;
    case QEvent::Leave:
        if (IsEdgeTabs(Watched))
            FHoverTimer->Stop();
        // Panels opened by click do not start the timer and stay when the mouse leaves.
        if (FUnfoldedByHover && (IsEdgeTabs(Watched) || Watched == FFolded.value(FUnfolded).Frame))
            FLeaveTimer->Start();
        break;
    case QEvent::Enter:
        // Reaching the frame in time cancels the fold; on the panel's own tab HoverOverTabs does
        // the same.
        if (FUnfolded && Watched == FFolded.value(FUnfolded).Frame)
            FLeaveTimer->Stop();
        break;
    case QEvent::Resize:
    case QEvent::LayoutRequest:
        // The filter runs before the window handles the event, so the bars still have their old
        // geometry; the placing waits for the event loop.
        if (Watched == &FMain)
            QTimer::singleShot(0, this, [this] { PlaceUnfolded(); });
        break;
    // Sent when a widget itself is hidden, not when its parent is, so folding the frame does not
    // bring a panel here.
    case QEvent::HideToParent:
        // Hidden on purpose (closed, switched off), folded or not.
        if (auto* panel = qobject_cast<QDockWidget*>(Watched); panel && !FMoving && IsAutoHidden(*panel))
            PanelHidden(*panel);
        break;
    default:
        break;
    }
    // Events are just observed, so each one still reaches its receiver.
    return false;
}
