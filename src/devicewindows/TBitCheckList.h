#pragma once
// A list of named bits, each with a check mark that shows the bit's state. The user cannot change the
// marks. A set bit may paint its entry in its own colour.

#include "devicewindows/rules/DeviceWindowColors.h"

#include <QListWidget>

#include <vector>

class TBitCheckList : public QListWidget {
    Q_OBJECT
public:
    explicit TBitCheckList(QWidget* Parent = nullptr);

    // One entry per text (translated by the caller), bit 0 first; the colours (may be shorter) paint the
    // entries of set bits.
    void SetEntries(const QStringList& Texts, const std::vector<TWinColor>& Colors = {});
    // Entry i checked from bit i of Value, for as many entries as the list has (up to Bits).
    void SetBits(uint32_t Value, int Bits);
    bool IsBitChecked(int Index) const;
    // Any entry checked.
    bool AnyChecked() const;
    // Entries enabled or disabled (a disabled list shows no device data).
    void SetEntriesEnabled(bool Value);
    // The colour an entry is painted in (clNone: the list's own background).
    TWinColor EntryColor(int Index) const;
    // The entries in Columns columns, filled top to bottom (the first half in the first column when two);
    // 1 at creation.
    void SetColumns(int Columns);
    int Columns() const { return FColumns; }

    QSize sizeHint() const override;

private:
    // The width of the widest entry and the height of one, check mark and margins included.
    QSize EntrySize() const;

    std::vector<TWinColor> FColors;
    int FColumns = 1;
};
