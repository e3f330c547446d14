#pragma once
// What both parameter list frames do with their tree: group rows by caption, parameter rows found by their
// key cell, and the row look (bold red for a problem, bold for a changed value, blue for service
// parameters). Columns: caption, value, unit, status, read-only mark, changed mark, key (the last three
// hidden).

#include <QList>
#include <QString>

class QEvent;
class QWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace ParameterTreeColumns {
enum { Caption, Value, Unit, Status, ReadOnly, Changed, Key, Count };
}

// Sets the headers and widths and hides the three mark columns.
void SetupParameterTree(QTreeWidget* Tree, const QString& UnitHeader, int UnitWidth);
// The group row with that caption, made at the end when there is none.
QTreeWidgetItem* ParameterGroupRow(QTreeWidget* Tree, const QString& Caption);
// Every parameter row (a row with a key), in tree order.
QList<QTreeWidgetItem*> ParameterTreeRows(const QTreeWidget* Tree);
// The row of parameter Number; null when it is not listed.
QTreeWidgetItem* ParameterTreeRowOf(const QTreeWidget* Tree, int Number);
// A new checkable parameter row under its group (or at the top level without group view).
QTreeWidgetItem* AddParameterTreeRow(QTreeWidget* Tree, const QString& Group, bool GroupView, bool Checked);
void StyleParameterRow(QTreeWidgetItem* Row, bool Problem, bool Changed, bool Service);
// The group caption a parameter row was added under (also without group view).
QString ParameterRowGroupOf(const QTreeWidgetItem* Row);

// A dialog the frame Owner opened is still open (its value dialog, the critical-parameter question): it is
// brought to the front and true is returned, so the caller opens no second one over it. An event that
// reaches the list past the open dialog's modality (a click queued before it opened) must not hide the
// first dialog, with the value typed in it, behind another.
bool RaiseOpenDialogOf(const QWidget* Owner);

// Enter or Return without modifiers: the lists' key for editing the selected parameter.
bool IsParameterEditKey(const QEvent* Event);

// Check-box commands over every parameter row: all, none, the inverse, or exactly the rows of one group.
// Each changed row raises the tree's itemChanged, so the frames' own check handling runs for it.
enum class TParameterRowSelection { All, None, Invert, OnlyGroup };
void SelectParameterRows(QTreeWidget* Tree, TParameterRowSelection Selection, const QString& Group = QString());
