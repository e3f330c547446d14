#pragma once
// Actions described as tables: object name, caption, hint, shortcut and state at start. A window makes
// its actions from its table and re-applies the captions when the language changes.

#include <QMap>
#include <QString>

#include <span>

class QAction;
class QWidget;

struct TActionDef {
    const char* Name;
    const char* Caption; // translated in the table's context
    const char* Hint;
    const char* Shortcut;
    bool Enabled;
    bool Visible;
    bool Checkable;
    bool Checked;
};

// One action per row, owned by Parent, in the order of the table.
QMap<QString, QAction*> MakeActions(QWidget* Parent, std::span<const TActionDef> Table);
// Captions and hints in the current language.
void RetranslateActions(const QMap<QString, QAction*>& Actions, std::span<const TActionDef> Table, const char* Context);

std::span<const TActionDef> MainFormActionDefs();
std::span<const TActionDef> NodeFormActionDefs();
