#pragma once
// A concrete device table for the tests: rows with one integer value, a scripted pair check and an
// InitNewItem that can be told to refuse.

#include "foundation/TBaseTableHolder.h"
#include "foundation/TBaseTableItems.h"

#include <QStringList>

#include <map>
#include <utility>

class TTestRow : public TBaseTableItem {
public:
    int GetValue() const { return FValue; }
    // As subclasses do after a value change: record it and step the row state, as one change.
    void SetValue(int Value)
    {
        if (Value == FValue)
            return;
        BeginUpdate();
        FValue = Value;
        ValueChanged();
        StepItemState();
        EndUpdate();
    }
    void AssignTo(TPersistent* Dest) override
    {
        if (auto* dest = dynamic_cast<TTestRow*>(Dest))
            dest->FValue = FValue;
        TBaseTableItem::AssignTo(Dest);
    }
    void SetValueChangedFlag(bool Value) { FValueChangedState = Value; }
    int UnitConverterChanges = 0;

protected:
    void UnitConverterChanged() override { ++UnitConverterChanges; }

private:
    int FValue = 0;
};

class TTestTable : public TBaseTableItems {
public:
    explicit TTestTable(TPersistent* owner = nullptr)
        : TBaseTableItems(owner, ItemClassOf<TTestRow>)
    {
    }
    TTestRow* Row(int i) const { return dynamic_cast<TTestRow*>(GetItem(i)); }
    // Adds n rows holding valid values 10, 20, ...
    void AddValidRows(int n)
    {
        for (int i = 0; i < n; ++i) {
            auto* row = dynamic_cast<TTestRow*>(Add());
            row->SetValue((Count()) * 10);
            row->SetValueOkValid(true);
        }
    }
    std::vector<int> Numbers() const
    {
        std::vector<int> numbers;
        for (int i = 0; i < Count(); ++i)
            numbers.push_back(GetItem(i)->GetNoIndex());
        return numbers;
    }
    int SelectedIndex() const
    {
        int found = -1;
        for (int i = 0; i < Count(); ++i)
            if (GetItem(i)->GetSelected())
                found = found == -1 ? i : -2;
        return found;
    }

    int AcceptedInits = 1000;
    int InitCalls = 0;
    int CheckCalls = 0;
    // Pair codes by (row index, next row index or -1 for a row alone); missing pairs are fine (0).
    std::map<std::pair<int, int>, int> PairCodes;
    int ShownErrorCode = 77;

protected:
    bool InitNewItem(TBaseTableItem*) override { return ++InitCalls <= AcceptedInits; }
    int32_t CheckItemPair(TBaseTableItem* Item, TBaseTableItem* NextItem) override
    {
        ++CheckCalls;
        auto it = PairCodes.find({ Item->GetIndex(), NextItem ? NextItem->GetIndex() : -1 });
        const int code = it == PairCodes.end() ? 0 : it->second;
        if ((code & 0x7F) == 14)
            FTableCheckErrorCode = ShownErrorCode;
        return code;
    }
};

class TTestTableHolder : public TBaseTableHolder {
public:
    using TBaseTableHolder::TBaseTableHolder;
    TTestTable* Table() const { return static_cast<TTestTable*>(GetBaseTableItems()); }
    using TCustomBaseTableHolder::DoLoadComplete;
    using TCustomBaseTableHolder::DoLoadProgressItems;

protected:
    TBaseTableItems* CreateTableItems() override { return new TTestTable(this); }
};
