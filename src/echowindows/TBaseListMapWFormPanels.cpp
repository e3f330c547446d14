// The echo list-map window: its panels (left, right, bottom, buttons, top), shown, hidden and allowed, and
// the action categories that follow them.

#include "echowindows/TBaseListMapWForm.h"

#include <QAction>
#include <QMenu>
#include <QSplitter>

#include <functional>
#include <initializer_list>
#include <utility>

// Panels ------------------------------------------------------------------------------------------------------

void TBaseListMapWForm::SetCategoryEnabled(const QString& Category, bool Enabled)
{
    // An action that has no "category" property yields an empty string here, so it matches only an
    // empty Category. Actions of other categories keep their state.
    for (const auto& [name, action] : FActions)
        if (action->property("category").toString() == Category)
            action->setEnabled(Enabled);
}

// Sets every panel check mark from what the panels really are, not from what was asked for, so
// each Show method calls it last. isVisibleTo(this) answers as if the window itself were shown,
// which keeps the marks right before the window is on screen.
void TBaseListMapWForm::UpdatePanelChecks()
{
    ActionByName(QStringLiteral("Action_ShowHideLeftPanel"))->setChecked(FBalPanel->isVisibleTo(this));
    ActionByName(QStringLiteral("Action_ShowHideRightPanel"))->setChecked(FJobbPanel->isVisibleTo(this));
    ActionByName(QStringLiteral("Action_ShowBottomPanel"))->setChecked(FBottomPanel->isVisibleTo(this));
    ActionByName(QStringLiteral("Action_ShowButtonsPanel"))->setChecked(FButtonsPanel->isVisibleTo(this));
    ActionByName(QStringLiteral("Action_ShowHideTopCPanel"))->setChecked(FTopCPanel->isVisibleTo(this));
    ActionByName(QStringLiteral("Action_ShowAllPanelOnOff"))->setChecked(AllPanelsShown());
}

namespace {

// Shows or hides a panel of a splitter. A panel shown again takes the size it had (Kept, 0 before the first
// time); the panel that fills the splitter (Filler) gives or takes the difference. Kept is updated on hiding.
void baseListMapShowSplitterPanel(QSplitter* Splitter, QWidget* Panel, QWidget* Filler, bool Show, int& Kept)
{
    // The splitter's direction decides whether the size kept in Kept is a width or a height.
    const bool horizontal = Splitter->orientation() == Qt::Horizontal;
    const QWidget* window = Panel->window();
    // A call that changes nothing must leave here, or a second hide would overwrite Kept with the
    // size of a panel that is already hidden.
    if (Show == Panel->isVisibleTo(window))
        return;
    if (!Show) {
        // Only a panel on screen has a size of its own.
        if (window->isVisible())
            Kept = horizontal ? Panel->width() : Panel->height();
        Panel->setVisible(false);
        return;
    }
    // The sizes are read before the panel appears. A hidden panel counts as 0 in them, so the
    // filler still holds the whole space that is about to be shared.
    QList<int> sizes = Splitter->sizes();
    Panel->setVisible(true);
    const int at = Splitter->indexOf(Panel);
    const int filler = Splitter->indexOf(Filler);
    // Without a kept size, or when the filler could not give that much and keep something for
    // itself, the splitter's own division stands.
    if (Kept <= 0 || at < 0 || filler < 0 || sizes.value(filler) <= Kept)
        return;
    // The total stays the same. With sizes 0, 800, 200 for panel, filler and a third widget, and
    // Kept at 250, the result is 250, 550, 200.
    sizes[filler] -= Kept;
    sizes[at] = Kept;
    Splitter->setSizes(sizes);
}

} // namespace

void TBaseListMapWForm::ShowLeftPanel(bool Show)
{
    // A request to show a panel that is not allowed becomes a request to hide it. The splitter's
    // second widget is the filler.
    baseListMapShowSplitterPanel(FHorizontalSplitter, FBalPanel, FHorizontalSplitter->widget(1),
        Show && FPossibleUseLeftPanel, FBalPanelOldWidth);
    // The category follows the panel's actual state, so a refused request to show leaves its
    // actions disabled.
    SetCategoryEnabled(QStringLiteral("LeftPanel"), FBalPanel->isVisibleTo(this));
    UpdatePanelChecks();
}

void TBaseListMapWForm::ShowRightPanel(bool Show)
{
    baseListMapShowSplitterPanel(FHorizontalSplitter, FJobbPanel, FHorizontalSplitter->widget(1),
        Show && FPossibleUseRightPanel, FJobbPanelOldWidth);
    SetCategoryEnabled(QStringLiteral("RightPanel"), FJobbPanel->isVisibleTo(this));
    UpdatePanelChecks();
}

void TBaseListMapWForm::ShowBottomPanel(bool Show)
{
    // Here the filler is the splitter's first widget, and the kept size is a height if the
    // splitter is vertical.
    baseListMapShowSplitterPanel(FBottomSplitter, FBottomPanel, FBottomSplitter->widget(0),
        Show && FPossibleUseBottomPanel, FBottomPanelOldHeight);
    SetCategoryEnabled(QStringLiteral("BottomPanel"), FBottomPanel->isVisibleTo(this));
    UpdatePanelChecks();
}

void TBaseListMapWForm::ShowButtonsPanel(bool Show)
{
    // Unlike the other panels, a disallowed buttons panel ignores hiding as well as showing.
    // Whoever withdraws the permission has to hide it first.
    if (!FPossibleUseButtonPanel)
        return;
    FButtonsPanel->setVisible(Show);
    UpdatePanelChecks();
}

void TBaseListMapWForm::ShowTopCPanel(bool Show, bool Force)
{
    // Force shows the panel even while it is not allowed, and leaves the permission flag as it is.
    baseListMapShowSplitterPanel(FTopCSplitter, FTopCPanel, FTopCSplitter->widget(1),
        Show && (FPossibleUseTopCPanel || Force), FTopCPanelOldHeight);
    SetCategoryEnabled(QStringLiteral("TopCPanel"), FTopCPanel->isVisibleTo(this));
    UpdatePanelChecks();
}

void TBaseListMapWForm::ShowAllPanels(bool Show)
{
    // Each call applies its own permission, so showing all brings up only the allowed panels.
    ShowLeftPanel(Show);
    ShowRightPanel(Show);
    ShowBottomPanel(Show);
    ShowButtonsPanel(Show);
    ShowTopCPanel(Show, false);
}

bool TBaseListMapWForm::AllPanelsShown() const
{
    const std::pair<bool, const QWidget*> panels[] = { { FPossibleUseLeftPanel, FBalPanel },
        { FPossibleUseRightPanel, FJobbPanel }, { FPossibleUseBottomPanel, FBottomPanel },
        { FPossibleUseButtonPanel, FButtonsPanel }, { FPossibleUseTopCPanel, FTopCPanel } };
    // Panels that are not allowed are passed over. If none is allowed the answer is therefore
    // true.
    for (const auto& [allowed, panel] : panels)
        if (allowed && !panel->isVisibleTo(this))
            return false;
    return true;
}

namespace {

void baseListMapAllowPanel(
    bool& Flag, bool Value, const std::function<void()>& Hide, std::initializer_list<QAction*> Actions, QMenu* Entry)
{
    // Hiding comes before the flag changes, because ShowButtonsPanel does nothing once its flag is
    // false and the panel would stay on screen. Allowing a panel does not show it, it only makes
    // its actions available again.
    if (!Value)
        Hide();
    Flag = Value;
    for (QAction* action : Actions)
        action->setVisible(Value);
    // A submenu is hidden in its parent menu through its menuAction. The entry is looked up by
    // name and may be null.
    if (Entry)
        Entry->menuAction()->setVisible(Value);
}

} // namespace

void TBaseListMapWForm::SetPossibleUseLeftPanel(bool Value)
{
    baseListMapAllowPanel(
        FPossibleUseLeftPanel, Value, [this] { ShowLeftPanel(false); },
        { ActionByName(QStringLiteral("Action_ShowHideLeftPanel")) },
        FPopupMenu->findChild<QMenu*>(QStringLiteral("Action_ShowHideLeftPanelMenu")));
}

void TBaseListMapWForm::SetPossibleUseRightPanel(bool Value)
{
    baseListMapAllowPanel(
        FPossibleUseRightPanel, Value, [this] { ShowRightPanel(false); },
        { ActionByName(QStringLiteral("Action_ShowHideRightPanel")) },
        FPopupMenu->findChild<QMenu*>(QStringLiteral("Action_ShowHideRightPanelMenu")));
}

void TBaseListMapWForm::SetPossibleUseBottomPanel(bool Value)
{
    // Showing and hiding have separate actions here, and both disappear together with the
    // permission.
    baseListMapAllowPanel(
        FPossibleUseBottomPanel, Value, [this] { ShowBottomPanel(false); },
        { ActionByName(QStringLiteral("Action_ShowBottomPanel")),
            ActionByName(QStringLiteral("Action_HideBottomPanel")) },
        FPopupMenu->findChild<QMenu*>(QStringLiteral("Action_ShowBottomPanelMenu")));
}

void TBaseListMapWForm::SetPossibleUseButtonPanel(bool Value)
{
    baseListMapAllowPanel(
        FPossibleUseButtonPanel, Value, [this] { ShowButtonsPanel(false); },
        { ActionByName(QStringLiteral("Action_ShowButtonsPanel")),
            ActionByName(QStringLiteral("Action_HideButtonsPanel")) },
        FPopupMenu->findChild<QMenu*>(QStringLiteral("Action_ShowButtonsPanelMenu")));
}

void TBaseListMapWForm::SetPossibleUseTopCPanel(bool Value)
{
    baseListMapAllowPanel(
        FPossibleUseTopCPanel, Value, [this] { ShowTopCPanel(false, false); },
        { ActionByName(QStringLiteral("Action_ShowHideTopCPanel")),
            ActionByName(QStringLiteral("Action_ShowTopCPanel")),
            ActionByName(QStringLiteral("Action_HideTopCPanel")) },
        FPopupMenu->findChild<QMenu*>(QStringLiteral("Action_ShowHideTopCPanelMenu")));
}
