#include "devicewindows/TBitCheckList.h"

TBitCheckList::TBitCheckList(QWidget* Parent)
    : QListWidget(Parent)
{
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always as tall as its entries: a status list that scrolls hides set bits.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TBitCheckList::SetEntries(const QStringList& Texts, const std::vector<TWinColor>& Colors)
{
    clear();
    FColors = Colors;
    for (const QString& text : Texts) {
        auto* item = new QListWidgetItem(text, this);
        item->setFlags(Qt::ItemIsEnabled);
        item->setCheckState(Qt::Unchecked);
    }
    if (FColumns > 1)
        setGridSize(EntrySize());
    updateGeometry();
}

void TBitCheckList::SetBits(uint32_t Value, int Bits)
{
    const int n = std::min(count(), Bits);
    for (int i = 0; i < n; ++i) {
        QListWidgetItem* entry = item(i);
        const bool set = (Value >> i) & 1U;
        entry->setCheckState(set ? Qt::Checked : Qt::Unchecked);
        const QColor color = set ? WinColorToQColor(EntryColor(i)) : QColor();
        entry->setBackground(color.isValid() ? QBrush(color) : QBrush());
    }
}

bool TBitCheckList::IsBitChecked(int Index) const
{
    const QListWidgetItem* entry = item(Index);
    return entry && entry->checkState() == Qt::Checked;
}

bool TBitCheckList::AnyChecked() const
{
    for (int i = 0; i < count(); ++i)
        if (IsBitChecked(i))
            return true;
    return false;
}

void TBitCheckList::SetEntriesEnabled(bool Value)
{
    for (int i = 0; i < count(); ++i)
        item(i)->setFlags(Value ? Qt::ItemIsEnabled : Qt::NoItemFlags);
}

TWinColor TBitCheckList::EntryColor(int Index) const
{
    return Index >= 0 && Index < static_cast<int>(FColors.size()) ? FColors[Index] : TWinColor::clNone;
}

void TBitCheckList::SetColumns(int Columns)
{
    FColumns = std::max(Columns, 1);
    // Filled top to bottom and wrapped into the next column at the list's height, which sizeHint makes
    // exactly the rows of one column; the grid keeps the columns one width, whatever the texts.
    setFlow(QListView::TopToBottom);
    setWrapping(FColumns > 1);
    setResizeMode(QListView::Adjust);
    setGridSize(FColumns > 1 ? EntrySize() : QSize());
    updateGeometry();
}

QSize TBitCheckList::EntrySize() const
{
    const int rowHeight = count() ? sizeHintForRow(0) : fontMetrics().height();
    const int width = count() ? sizeHintForColumn(0) : 0;
    return { width + 8, rowHeight };
}

QSize TBitCheckList::sizeHint() const
{
    // Tall enough for every entry: the status lists are short and must not scroll.
    const QSize entry = EntrySize();
    const int rows = std::max((count() + FColumns - 1) / FColumns, 1);
    return { std::max(FColumns * entry.width() + 2 * frameWidth(), 180), rows * entry.height() + 2 * frameWidth() + 2 };
}
