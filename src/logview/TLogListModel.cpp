/*
 * Presents a list of log rows to a Qt view as a table of time, class word and text, coloured by
 * the row's class. It holds no rows itself: data() reads them from the list on demand, and the
 * list's paired signals before and after a change become the begin and end calls a Qt model must
 * make. Colours come from one table through ColorsOf, so both colours of a class are set in one
 * place.
 */
#include "logview/TLogListModel.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

// Window and ButtonFace follow the desktop palette; Red and Yellow are fixed colours, resolved in
// BackgroundOf.
enum class TRowBackground { Window, ButtonFace, Red, Yellow };

struct TRowColors {
    TRowBackground Background;
    QRgb Text;
};

constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb Blue = qRgb(0, 0, 255);
constexpr QRgb Green = qRgb(0, 128, 0);
constexpr QRgb Maroon = qRgb(128, 0, 0);

// Indexed by TLogClassType.
constexpr TRowColors RowColors[] = {
    { TRowBackground::Window, Black }, // LogClass_None
    { TRowBackground::Window, Black }, // LogClass_AutoByClassName
    { TRowBackground::Window, Blue }, // LogClass_STX
    { TRowBackground::Red, Black }, // LogClass_FERR
    { TRowBackground::Red, Black }, // LogClass_ERR
    { TRowBackground::Window, Green }, // LogClass_ACK
    { TRowBackground::ButtonFace, Blue }, // LogClass_Retry
    { TRowBackground::ButtonFace, Maroon }, // LogClass_Failure
    { TRowBackground::Yellow, Black }, // LogClass_Warning
};

// A type beyond the table gets the colours of its first entry. A negative value turns into a huge
// index in the cast and ends there too.
const TRowColors& ColorsOf(TLogClassType Type)
{
    const auto index = static_cast<size_t>(Type);
    return index < std::size(RowColors) ? RowColors[index] : RowColors[0];
}

} // namespace

TLogListModel::TLogListModel(const TLogRowList* Rows, QObject* parent)
    : QAbstractTableModel(parent)
    , FRows(Rows)
    , FHeaders(ColumnCount)
{
    // The begin call must come before the list changes and the end call after it, or the view
    // would work with a wrong row count.
    connect(Rows, &TLogRowList::RowAboutToBeAppended, this,
        [this](int index) { beginInsertRows(QModelIndex(), index, index); });
    connect(Rows, &TLogRowList::RowAppended, this, [this] { endInsertRows(); });
    connect(Rows, &TLogRowList::FirstRowAboutToBeRemoved, this, [this] { beginRemoveRows(QModelIndex(), 0, 0); });
    connect(Rows, &TLogRowList::FirstRowRemoved, this, [this] { endRemoveRows(); });
    connect(Rows, &TLogRowList::AboutToBeCleared, this, [this] { beginResetModel(); });
    connect(Rows, &TLogRowList::Cleared, this, [this] { endResetModel(); });
    // A list that goes away first leaves an empty view, never a dangling one.
    connect(Rows, &QObject::destroyed, this, [this] {
        // The reset makes the view drop its indexes and ask for the row count again.
        beginResetModel();
        endResetModel();
    });
}

void TLogListModel::SetHeaders(const QStringList& Headers)
{
    FHeaders = Headers;
    // A shorter list is filled up with empty titles and a longer one cut, so there is one title
    // per column.
    FHeaders.resize(ColumnCount);
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

int TLogListModel::rowCount(const QModelIndex& parent) const
{
    // Rows have no children, so a valid parent has none; without a list the table is empty.
    return parent.isValid() || !FRows ? 0 : FRows->Count();
}

int TLogListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TLogListModel::data(const QModelIndex& index, int role) const
{
    // rowCount() is 0 without a list, so this check also keeps FRows from being used when it is
    // null.
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const TLogRow& row = FRows->Row(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == 0 ? row.Time : index.column() == 1 ? row.ClassWord : row.Text;
    case Qt::TextAlignmentRole:
        return index.column() == 0 ? QVariant(Qt::AlignCenter) : QVariant();
    case Qt::BackgroundRole:
        return BackgroundOf(row.Type);
    case Qt::ForegroundRole:
        return TextColorOf(row.Type);
    case LogClassTypeRole:
        return static_cast<int>(row.Type);
    default:
        return QVariant();
    }
}

QVariant TLogListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QVariant();
    if (role == Qt::DisplayRole)
        return FHeaders.value(section);
    if (role == Qt::TextAlignmentRole && section == 0)
        return QVariant(Qt::AlignCenter);
    return QVariant();
}

// Palette colours are read at each call, so a changed desktop palette shows at the next repaint.
// Window leaves the switch and takes the palette's Base colour.
QColor TLogListModel::BackgroundOf(TLogClassType Type)
{
    switch (ColorsOf(Type).Background) {
    case TRowBackground::ButtonFace:
        return QGuiApplication::palette().color(QPalette::Button);
    case TRowBackground::Red:
        return QColor(255, 0, 0);
    case TRowBackground::Yellow:
        return QColor(255, 255, 0);
    case TRowBackground::Window:
        break;
    }
    return QGuiApplication::palette().color(QPalette::Base);
}

QColor TLogListModel::TextColorOf(TLogClassType Type)
{
    return QColor(ColorsOf(Type).Text);
}
