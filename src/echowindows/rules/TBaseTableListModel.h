#pragma once
// Row texts, images and check marks of a table list: the row number as "%0.2d", the row state's image
// and the status text; subclasses answer their own columns.

#include "echowindows/rules/BaseTableListRules.h"
#include "echowindows/rules/TTaggedListModel.h"
#include "foundation/TBaseTableItems.h"
#include "foundation/WeakRef.h"

class TBaseTableItem;

class TBaseTableListModel : public TTaggedListModel {
    Q_OBJECT
public:
    explicit TBaseTableListModel(QObject* Parent = nullptr);

    // The rows shown, held weakly: a freed row list reads as none.
    void SetItems(TBaseTableItems* Items) { FItems.Reset(Items); }
    TBaseTableItems* Items() const { return FItems.Get(); }
    TBaseTableItem* ItemAt(int Row) const;

    TBaseTableImageIndexes Images;

protected:
    QString CellText(int Row, int Tag) const override;
    int RowImageIndex(int Row) const override;
    std::optional<bool> RowChecked(int Row) const override;
    bool SetRowChecked(int Row, bool Value) override;

private:
    TWeakRef<TBaseTableItems> FItems;
};
