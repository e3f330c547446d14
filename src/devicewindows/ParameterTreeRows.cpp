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

// The width the number and name column never goes below, however short the names are.
constexpr int ParameterTreeCaptionWidth = 150;

// Gives the caption column the room the other columns leave, but never less than its longest name: the
// names and their states are read whole, and when they do not fit beside each other the list scrolls
// sideways instead of cutting either.
class TCaptionColumnFitter : public QObject {
public:
    explicit TCaptionColumnFitter(QTreeWidget* Tree)
        : QObject(Tree)
        , FTree(Tree)
    {
        Tree->viewport()->installEventFilter(this);
        connect(Tree->header(), &QHeaderView::sectionResized, this, [this](int Column) {
            if (Column != ParameterTreeColumns::Caption)
                FitLater();
        });
        // New or renamed rows, and rows a group shows or hides, may change the longest name.
        QAbstractItemModel* model = Tree->model();
        connect(model, &QAbstractItemModel::rowsInserted, this, &TCaptionColumnFitter::FitLater);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &TCaptionColumnFitter::FitLater);
        connect(model, &QAbstractItemModel::modelReset, this, &TCaptionColumnFitter::FitLater);
        connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& From, const QModelIndex&) {
            if (From.column() == ParameterTreeColumns::Caption)
                FitLater();
        });
        connect(Tree, &QTreeView::expanded, this, &TCaptionColumnFitter::FitLater);
        connect(Tree, &QTreeView::collapsed, this, &TCaptionColumnFitter::FitLater);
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

    void Fit()
    {
        FFitPending = false;
        const QHeaderView* header = FTree->header();
        int others = 0;
        for (int column = 0; column < header->count(); ++column)
            if (column != ParameterTreeColumns::Caption && !header->isSectionHidden(column))
                others += header->sectionSize(column);
        // The longest name of the rows shown (group rows span the whole line and are left out).
        const int names
            = static_cast<const QAbstractItemView*>(FTree)->sizeHintForColumn(ParameterTreeColumns::Caption);
        FTree->setColumnWidth(ParameterTreeColumns::Caption,
            std::max({ ParameterTreeCaptionWidth, names, FTree->viewport()->width() - others }));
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
    // The values and states are read whole: their columns follow the longest text they hold. The names take
    // the room that is left, never less than 150 pixels nor than the longest name; what does not fit beside
    // each other scrolls sideways.
    QHeaderView* header = Tree->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(ParameterTreeColumns::Caption, QHeaderView::Interactive);
    Tree->setColumnWidth(ParameterTreeColumns::Caption, ParameterTreeCaptionWidth);
    for (int column : { ParameterTreeColumns::Value, ParameterTreeColumns::Status })
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    Tree->setColumnWidth(ParameterTreeColumns::Unit, UnitWidth);
    for (int hidden : { ParameterTreeColumns::ReadOnly, ParameterTreeColumns::Changed, ParameterTreeColumns::Key })
        Tree->setColumnHidden(hidden, true);
    Tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    new TCaptionColumnFitter(Tree);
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
