#include "devicewindows/ParameterTreeRows.h"

#include "controls/SmallControlRoutines.h"
#include "devicewindows/rules/ParameterRows.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>

#include <algorithm>

namespace {

// The widths the lists give their number and name column and their value column.
constexpr int ParameterTreeCaptionWidth = 150;
constexpr int ParameterTreeValueWidth = 60;

// Keeps the columns at the lists' widths: the number and name column at its own (150 pixels, or what the
// user drags it to), a name longer than that cut and read whole in its tooltip, so that every name is seen
// beside its value; the value column at 60 pixels, wider only for a value that would not fit; the status
// column takes the room the others leave, and at least what its longest state needs (the list then scrolls
// sideways, the name and value staying in view).
class TParameterColumnFitter : public QObject {
public:
    explicit TParameterColumnFitter(QTreeWidget* Tree)
        : QObject(Tree)
        , FTree(Tree)
    {
        Tree->viewport()->installEventFilter(this);
        connect(Tree->header(), &QHeaderView::sectionResized, this, [this](int Column) {
            if (Column != ParameterTreeColumns::Status)
                FitLater();
        });
        // New or changed rows, and rows a group shows or hides, may change the longest value or state.
        QAbstractItemModel* model = Tree->model();
        connect(model, &QAbstractItemModel::rowsInserted, this, &TParameterColumnFitter::FitLater);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &TParameterColumnFitter::FitLater);
        connect(model, &QAbstractItemModel::modelReset, this, &TParameterColumnFitter::FitLater);
        connect(model, &QAbstractItemModel::dataChanged, this, &TParameterColumnFitter::FitLater);
        connect(Tree, &QTreeView::expanded, this, &TParameterColumnFitter::FitLater);
        connect(Tree, &QTreeView::collapsed, this, &TParameterColumnFitter::FitLater);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Resize)
            Fit();
        return QObject::eventFilter(Watched, Event);
    }

private:
    // A list filled row by row is measured once, after the filling.
    void FitLater()
    {
        if (FFitPending)
            return;
        FFitPending = true;
        QMetaObject::invokeMethod(
            this, [this] { Fit(); }, Qt::QueuedConnection);
    }

    // The width the texts of Column need (group rows span the whole line and are left out), and at least
    // its caption's.
    int TextWidth(int Column) const
    {
        return std::max(static_cast<const QAbstractItemView*>(FTree)->sizeHintForColumn(Column),
            FTree->header()->sectionSizeHint(Column));
    }

    void Fit()
    {
        FFitPending = false;
        FTree->setColumnWidth(
            ParameterTreeColumns::Value, std::max(ParameterTreeValueWidth, TextWidth(ParameterTreeColumns::Value)));
        const QHeaderView* header = FTree->header();
        int others = 0;
        for (int column = 0; column < header->count(); ++column)
            if (column != ParameterTreeColumns::Status && !header->isSectionHidden(column))
                others += header->sectionSize(column);
        FTree->setColumnWidth(ParameterTreeColumns::Status,
            std::max(TextWidth(ParameterTreeColumns::Status), FTree->viewport()->width() - others));
    }

    QTreeWidget* FTree;
    bool FFitPending = false;
};

} // namespace

void SetupParameterTree(QTreeWidget* Tree, const QString& UnitHeader, int UnitWidth)
{
    Tree->setHeaderLabels(
        { QCoreApplication::translate("ParameterRows", "P.No."), QCoreApplication::translate("ParameterRows", "Value"),
            UnitHeader, QCoreApplication::translate("ParameterRows", "Status"), QString(), QString(), QString() });
    // Number and name 150 pixels, value 60, unit UnitWidth, status the rest (TParameterColumnFitter): a
    // name and its value are always seen together, a longer name is cut with dots and read whole in its
    // tooltip.
    QHeaderView* header = Tree->header();
    header->setStretchLastSection(false);
    for (int column = ParameterTreeColumns::Caption; column <= ParameterTreeColumns::Status; ++column)
        header->setSectionResizeMode(column, QHeaderView::Interactive);
    Tree->setColumnWidth(ParameterTreeColumns::Caption, ParameterTreeCaptionWidth);
    Tree->setColumnWidth(ParameterTreeColumns::Value, ParameterTreeValueWidth);
    Tree->setColumnWidth(ParameterTreeColumns::Unit, UnitWidth);
    for (int hidden : { ParameterTreeColumns::ReadOnly, ParameterTreeColumns::Changed, ParameterTreeColumns::Key })
        Tree->setColumnHidden(hidden, true);
    Tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    new TParameterColumnFitter(Tree);
    // Rows stay one line high, so a wrapped name would show only its first line, cut to the number ("P04 ...").
    Tree->setWordWrap(false);
}

QTreeWidgetItem* ParameterGroupRow(QTreeWidget* Tree, const QString& Caption)
{
    for (int i = 0; i < Tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = Tree->topLevelItem(i);
        if (row->text(ParameterTreeColumns::Key).isEmpty() && row->text(ParameterTreeColumns::Caption) == Caption)
            return row;
    }
    auto* group = new QTreeWidgetItem(Tree, QStringList(Caption));
    QFont bold = group->font(ParameterTreeColumns::Caption);
    bold.setBold(true);
    group->setFont(ParameterTreeColumns::Caption, bold);
    group->setFlags(Qt::ItemIsEnabled);
    group->setFirstColumnSpanned(true);
    return group;
}

QList<QTreeWidgetItem*> ParameterTreeRows(const QTreeWidget* Tree)
{
    QList<QTreeWidgetItem*> rows;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(Tree)); *it; ++it)
        if (!(*it)->text(ParameterTreeColumns::Key).isEmpty())
            rows << *it;
    return rows;
}

QTreeWidgetItem* ParameterTreeRowOf(const QTreeWidget* Tree, int Number)
{
    for (QTreeWidgetItem* row : ParameterTreeRows(Tree))
        if (ParameterRowNumber(row->text(ParameterTreeColumns::Key)) == Number)
            return row;
    return nullptr;
}

QTreeWidgetItem* AddParameterTreeRow(QTreeWidget* Tree, const QString& Group, bool GroupView, bool Checked)
{
    QTreeWidgetItem* parent = GroupView ? ParameterGroupRow(Tree, Group) : nullptr;
    auto* row = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(Tree);
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    row->setCheckState(ParameterTreeColumns::Caption, Checked ? Qt::Checked : Qt::Unchecked);
    row->setData(ParameterTreeColumns::Key, Qt::UserRole, Group);
    return row;
}

QString ParameterRowGroupOf(const QTreeWidgetItem* Row)
{
    return Row ? Row->data(ParameterTreeColumns::Key, Qt::UserRole).toString() : QString();
}

void SelectParameterRows(QTreeWidget* Tree, TParameterRowSelection Selection, const QString& Group)
{
    for (QTreeWidgetItem* row : ParameterTreeRows(Tree)) {
        const bool checked = row->checkState(ParameterTreeColumns::Caption) == Qt::Checked;
        bool wanted = checked;
        switch (Selection) {
        case TParameterRowSelection::All:
            wanted = true;
            break;
        case TParameterRowSelection::None:
            wanted = false;
            break;
        case TParameterRowSelection::Invert:
            wanted = !checked;
            break;
        case TParameterRowSelection::OnlyGroup:
            wanted = ParameterRowGroupOf(row) == Group;
            break;
        }
        if (wanted != checked)
            row->setCheckState(ParameterTreeColumns::Caption, wanted ? Qt::Checked : Qt::Unchecked);
    }
}

void StyleParameterRow(QTreeWidgetItem* Row, bool Problem, bool Changed, bool Service)
{
    QFont font = Row->font(ParameterTreeColumns::Caption);
    font.setBold(Problem || Changed);
    const QColor color = Problem ? QColor(Qt::red) : Service ? QColor(Qt::blue) : QColor();
    for (int column = ParameterTreeColumns::Caption; column <= ParameterTreeColumns::Status; ++column) {
        Row->setFont(column, font);
        Row->setForeground(column, color.isValid() ? QBrush(color) : QBrush());
    }
}

bool IsParameterEditKey(const QEvent* Event)
{
    return IsEnterKeyPress(Event) && static_cast<const QKeyEvent*>(Event)->modifiers() == Qt::NoModifier;
}

bool RaiseOpenDialogOf(const QWidget* Owner)
{
    for (QDialog* dialog : Owner->findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
        if (dialog->isVisible()) {
            dialog->raise();
            dialog->activateWindow();
            return true;
        }
    }
    return false;
}
