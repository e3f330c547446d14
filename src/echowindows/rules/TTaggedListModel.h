#pragma once
// The item model behind an owner-data list of the echo windows: the list keeps no rows, it asks the model
// for each cell when it paints it. Columns carry fixed tags (the view adds and removes them in any order),
// so a cell is answered by its row and its column's tag, never by its position. The row count is set by
// the view when it rebuilds from its bound model, as an owner-data list sets its item count.

#include <QAbstractTableModel>

#include <optional>
#include <vector>

namespace ListRole {
// Index into the view's image list (int; -1: no image).
constexpr int ImageIndex = Qt::UserRole + 1;
// State image number of the row (int; 1 marks the echo list's selected peak, -1 none).
constexpr int StateImage = Qt::UserRole + 2;
} // namespace ListRole

class TTaggedListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TTaggedListModel(QObject* Parent = nullptr);

    int rowCount(const QModelIndex& Parent = {}) const override;
    int columnCount(const QModelIndex& Parent = {}) const override;
    QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& Index, const QVariant& Value, int Role = Qt::EditRole) override;
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role = Qt::DisplayRole) const override;
    bool setHeaderData(
        int Section, Qt::Orientation Orientation, const QVariant& Value, int Role = Qt::EditRole) override;
    bool insertColumns(int Column, int Count, const QModelIndex& Parent = {}) override;
    bool removeColumns(int Column, int Count, const QModelIndex& Parent = {}) override;
    Qt::ItemFlags flags(const QModelIndex& Index) const override;

    // Columns by tag: a column added by the view is tagged right after it was inserted.
    void SetColumnTag(int Column, int Tag);
    int ColumnTag(int Column) const;
    int ColumnOfTag(int Tag) const;
    // Replaces every column (for lists built without a view).
    void SetColumns(const std::vector<int>& Tags);

    // The number of rows the list shows (owner data); a new count resets the view's rows.
    void SetRowCount(int Count);
    // Every visible cell may have changed.
    void InvalidateRows();

    // The cell of Row under the column with that tag.
    QString CellTextByTag(int Row, int Tag) const { return CellText(Row, Tag); }

protected:
    virtual QString CellText(int Row, int Tag) const = 0;
    virtual int RowImageIndex(int Row) const;
    virtual int RowStateImage(int Row) const;
    // The row's check mark, or none when the row has no model item.
    virtual std::optional<bool> RowChecked(int Row) const;
    // Writes a check mark into the row's model item; false when the row has none.
    virtual bool SetRowChecked(int Row, bool Value);

private:
    struct TColumn {
        int Tag = 0;
        QString Caption;
    };
    std::vector<TColumn> FColumns;
    int FRowCount = 0;
};
