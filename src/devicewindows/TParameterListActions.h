#pragma once
// The pop-up menu both parameter lists share: the check-box selection commands ("Select all", "Deselect
// all", "Select invert", "Only select the parameters", "Only select the Info parameters") and the edit
// commands ("Edit parameters", "Set to default value", "Set to last value"). The selection commands work
// on the tree itself; the edit commands call the frame back. The frame says when they are enabled.

#include <QObject>

#include <functional>

class QAction;
class QMenu;
class QTreeWidget;
class QWidget;

class TParameterListActions : public QObject {
    Q_OBJECT
public:
    // Opens the menu on a right click in Tree (only while rows exist).
    TParameterListActions(QTreeWidget* Tree, QWidget* Parent);

    // Without rows every entry is disabled; with rows the selection entries are enabled and the edit
    // entries follow EditEnabled.
    void UpdateEnabled(bool Rows, bool EditEnabled);
    QMenu* Menu() const { return FMenu; }

    QAction* Action_SelectAll;
    QAction* Action_DeselectAll;
    QAction* Action_SelectInvert;
    QAction* Action_OnlySelectParameters;
    QAction* Action_OnlySelectInfoParameters;
    QAction* Action_EditParameters;
    QAction* Action_SetToDefaultValue;
    QAction* Action_SetToLastValue;

    std::function<void()> OnEditParameters;
    std::function<void()> OnSetToDefaultValue;
    std::function<void()> OnSetToLastValue;

private:
    QAction* AddAction(const QString& Caption, const char* Name);

    QTreeWidget* FTree;
    QMenu* FMenu;
    bool FRows = false;
};
