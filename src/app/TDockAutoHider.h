#pragma once
// Auto-hide for the dock panels of a main window, built on QDockWidget (Qt has none of its own). A panel in
// auto-hide mode leaves its dock site and folds to a tab on the window's edge beside that site (left, right
// or bottom); a click on the tab, or resting the mouse on it, unfolds the panel over the window's edge, and
// a click or the focus elsewhere, Escape, or the tab again folds it. The panel keeps its title bar with an
// auto-hide button (which also switches the mode off, docking the panel back into its site), a float button
// and a close button; closing an auto-hidden panel docks it back hidden.
//
// While auto-hidden the panel is no longer a dock of the main window but a child of the unfolding frame: it
// keeps its content and whoever owns it may free it as before. A panel counts as shown while auto-hidden.

#include <QHash>
#include <QObject>
#include <QPointer>

#include <memory>

class QDockWidget;
class QFrame;
class QMainWindow;
class QTabBar;
class TClockTimer;
class TDockFocusKeeper;
class QToolBar;

class TDockAutoHider : public QObject {
    Q_OBJECT
public:
    // How long the mouse rests on a tab before its panel unfolds, and how long it may be away from a panel it
    // unfolded before that folds again.
    static constexpr int HoverMs = 400;
    static constexpr int LeaveMs = 700;

    // The hider of Main, made on first use (a child of Main).
    static TDockAutoHider& Of(QMainWindow& Main);

    // Gives Panel the title bar with the auto-hide button and keeps its focus across docking and hiding.
    void Manage(QDockWidget& Panel);
    bool IsAutoHidden(const QDockWidget& Panel) const;
    // On: the panel leaves its dock site (not when it floats) for a folded tab on the window's edge, its
    // unfolded size the given one (its docked size when 0). Off: back into the site it left, shown.
    void SetAutoHide(QDockWidget& Panel, bool On, int Extent = 0);
    // The dock area an auto-hidden panel folds towards; Qt::NoDockWidgetArea when it is not auto-hidden.
    Qt::DockWidgetArea AreaOf(const QDockWidget& Panel) const;
    // The unfolded width (left, right) or height (bottom) of an auto-hidden panel.
    int ExtentOf(const QDockWidget& Panel) const;

    void Unfold(QDockWidget& Panel);
    void Fold();
    // The panel that is unfolded now, or null.
    QDockWidget* Unfolded() const;
    // The tab bar on the edge of an area (made on first use).
    QTabBar* EdgeTabs(Qt::DockWidgetArea Area);
    // The hider of Main when it has one.
    static const TDockAutoHider* Find(const QMainWindow& Main);

signals:
    void AutoHideChanged(QDockWidget* Panel, bool On);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    explicit TDockAutoHider(QMainWindow& Main);
    ~TDockAutoHider() override;
    struct TEdge {
        QToolBar* Bar = nullptr;
        QTabBar* Tabs = nullptr;
    };
    struct TFolded {
        Qt::DockWidgetArea Area = Qt::LeftDockWidgetArea;
        int Extent = 0;
        // Holds the panel; shown while it is unfolded.
        QFrame* Frame = nullptr;
    };
    TEdge& EdgeOf(Qt::DockWidgetArea Area);
    int TabIndexOf(const QWidget* Panel) const;
    void RemoveTab(const QDockWidget& Panel);
    void PlaceUnfolded();
    void PanelHidden(QDockWidget& Panel);
    void PanelGone(const QWidget* Panel);
    bool IsOverUnfoldedOrTabs(const QPoint& GlobalPos) const;
    bool IsEdgeTabs(const QObject* Object) const;
    void HoverOverTabs(QTabBar& Tabs, const QPoint& Pos);
    void FoldIfLeft();

    QMainWindow& FMain;
    QHash<const QWidget*, TDockFocusKeeper*> FKeepers;
    // Keyed and pointed to as widgets: a panel being freed is no dock any more while it hides.
    QHash<const QWidget*, TFolded> FFolded;
    QHash<int, TEdge> FEdges;
    QPointer<QWidget> FUnfolded;
    bool FUnfoldedByHover = false;
    bool FMoving = false;
    // On the program's clock, so that tests move the hover along.
    std::unique_ptr<TClockTimer> FHoverTimer;
    QPointer<QWidget> FHoverPanel;
    std::unique_ptr<TClockTimer> FLeaveTimer;
};
