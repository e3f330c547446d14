#pragma once
// Item-model adapter that shows one row list of the log model (main list or error list) in a list view:
// three columns (time, class word, text), the first centred, each row coloured by its type. It follows
// the list row by row, so appending to a long log costs one row, not a reset.

#include "foundation/TLogRowList.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <QStringList>

class TLogListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int ColumnCount = 3;
    // The row's TLogClassType as an int.
    static constexpr int LogClassTypeRole = Qt::UserRole;

    TLogListModel(const TLogRowList* Rows, QObject* parent = nullptr);

    // Column captions; exactly ColumnCount texts.
    void SetHeaders(const QStringList& Headers);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Row colours by type: background and text.
    static QColor BackgroundOf(TLogClassType Type);
    static QColor TextColorOf(TLogClassType Type);

private:
    QPointer<const TLogRowList> FRows;
    QStringList FHeaders;
};
