/*
 * Builds the context menu of a parameter tree and routes its entries. Selection entries call
 * SelectParameterRows on the tree directly, while edit entries go out through callbacks the owner
 * sets. The owner reports its state through UpdateEnabled, which greys the entries and also
 * decides whether a right click opens the menu at all.
 */
#include "devicewindows/TParameterListActions.h"

#include "devicewindows/ParameterTreeRows.h"
#include "devicewindows/rules/ParameterRows.h"
#include "params/ParameterContainerTypes.h"

#include <QAction>
#include <QMenu>
#include <QTreeWidget>

// The menu and this object are both children of Parent and are deleted with it.
TParameterListActions::TParameterListActions(QTreeWidget* Tree, QWidget* Parent)
    : QObject(Parent)
    , FTree(Tree)
    , FMenu(new QMenu(Parent))
{
    FMenu->setObjectName(QStringLiteral("ParameterListPopupMenu"));
    Action_SelectAll = AddAction(tr("Select all"), "Action_SelectAll");
    Action_DeselectAll = AddAction(tr("Deselect all"), "Action_DeselectAll");
    Action_SelectInvert = AddAction(tr("Select invert"), "Action_SelectInvert");
    Action_OnlySelectParameters = AddAction(tr("Only select the parameters"), "Action_OnlySelectParameters");
    Action_OnlySelectInfoParameters
        = AddAction(tr("Only select the Info parameters"), "Action_OnlySelectInfoParameters");
    FMenu->addSeparator();
    Action_EditParameters = AddAction(tr("Edit parameters"), "Action_EditParameters");
    Action_SetToDefaultValue = AddAction(tr("Set to default value"), "Action_SetToDefaultValue");
    Action_SetToLastValue = AddAction(tr("Set to last value"), "Action_SetToLastValue");

    connect(Action_SelectAll, &QAction::triggered, this,
        [this] { SelectParameterRows(FTree, TParameterRowSelection::All); });
    connect(Action_DeselectAll, &QAction::triggered, this,
        [this] { SelectParameterRows(FTree, TParameterRowSelection::None); });
    connect(Action_SelectInvert, &QAction::triggered, this,
        [this] { SelectParameterRows(FTree, TParameterRowSelection::Invert); });
    // The group is handed over as its caption text, not as the enum value.
    connect(Action_OnlySelectParameters, &QAction::triggered, this, [this] {
        SelectParameterRows(
            FTree, TParameterRowSelection::OnlyGroup, ParameterGroupCaption(TParamItemBesorolasType::pt_Normal));
    });
    connect(Action_OnlySelectInfoParameters, &QAction::triggered, this, [this] {
        SelectParameterRows(
            FTree, TParameterRowSelection::OnlyGroup, ParameterGroupCaption(TParamItemBesorolasType::pt_Info));
    });
    connect(Action_EditParameters, &QAction::triggered, this, [this] {
        // The callback is looked up when the entry is triggered, so the owner can set it after
        // construction; while unset, the entry does nothing.
        if (OnEditParameters)
            OnEditParameters();
    });
    connect(Action_SetToDefaultValue, &QAction::triggered, this, [this] {
        if (OnSetToDefaultValue)
            OnSetToDefaultValue();
    });
    connect(Action_SetToLastValue, &QAction::triggered, this, [this] {
        if (OnSetToLastValue)
            OnSetToLastValue();
    });

    // Without this policy the tree does not emit customContextMenuRequested.
    FTree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FTree, &QWidget::customContextMenuRequested, this, [this](const QPoint& At) {
        // A scroll area gives this position in viewport coordinates; mapping it through the tree
        // itself would shift the menu by the header's height.
        if (FRows)
            FMenu->popup(FTree->viewport()->mapToGlobal(At));
    });
    UpdateEnabled(false, false);
}

QAction* TParameterListActions::AddAction(const QString& Caption, const char* Name)
{
    QAction* action = FMenu->addAction(Caption);
    action->setObjectName(QString::fromLatin1(Name));
    return action;
}

void TParameterListActions::UpdateEnabled(bool Rows, bool EditEnabled)
{
    // Kept for the right-click handler, which opens no menu while there are no rows.
    FRows = Rows;
    for (QAction* action : { Action_SelectAll, Action_DeselectAll, Action_SelectInvert, Action_OnlySelectParameters,
             Action_OnlySelectInfoParameters })
        action->setEnabled(Rows);
    // Rows alone are not enough here: (true, false) enables the five selection entries only, and
    // (false, true) enables nothing.
    for (QAction* action : { Action_EditParameters, Action_SetToDefaultValue, Action_SetToLastValue })
        action->setEnabled(Rows && EditEnabled);
}
