/*
 * Keeps the unit text and code of a table column in step with the parameter item bound to it. A
 * column is looked up again when its parameter number or digit is set, when another holder is
 * given and when the holder's item list reports a change. Finding a different item moves the
 * column's link to it and copies its unit; later changes of that item arrive through the link and
 * copy the unit again.
 */
#include "hart/TCalTableItems_V3.h"

#include "params/TBaseParamItem.h"
#include "params/TParamItemEventLink.h"
#include "params/TParameterHolderV3.h"
#include "params/TParameterItemsPHV3.h"
#include "params/TParameterItemsPHV3EventLink.h"

void TCalTableItems_V3::InitBindings()
{
    FPHItemsLink = std::make_unique<TParameterItemsPHV3EventLink>(nullptr);
    FPHItemsLink->SetOnChanged([this](TObject*) { BindAllColumns(); });
    // The holder's items go first when the holder is freed; forget it then, so nothing refers to it.
    FPHItemsLink->SetOnBeforeDestroy([this](TObject*) {
        FParameterHolder = nullptr;
        UnbindAllColumns();
    });
    for (int i = 0; i < CalColumnCount; ++i) {
        const auto column = static_cast<TCalColumn>(i);
        TColumnBinding& binding = Bind(column);
        binding.Link = std::make_unique<TParamItemEventLink>(nullptr);
        // The column is captured by value, as the handler outlives the loop pass that made it.
        binding.Link->SetOnChanged([this, column](TObject*) { TakeUnitFromItem(column); });
    }
}

TBaseParamItem* TCalTableItems_V3::GetUnitParamItem(TCalColumn Column) const
{
    return Bind(Column).Item.Get();
}

void TCalTableItems_V3::BindUnitsToParameterHolder(TParameterHolderV3* Holder)
{
    if (Holder == FParameterHolder)
        return;
    if (FParameterHolder) {
        FParameterHolder->UnRegisterLink(FPHItemsLink.get());
        // Needed above all for a null Holder: no later step would then take the links off the old
        // items.
        UnbindAllColumns();
    }
    FParameterHolder = Holder;
    if (Holder) {
        BindAllColumns();
        Holder->RegisterLink(FPHItemsLink.get());
    }
}

void TCalTableItems_V3::SetUnitParamID(TCalColumn Column, int32_t Value)
{
    // Without a holder this only records the number; BindUnitsToParameterHolder uses it later,
    // when it binds all columns.
    Bind(Column).ParamID = Value;
    BindColumn(Column);
}

void TCalTableItems_V3::SetUnitParamDigit(TCalColumn Column, TParamDigitSType Value)
{
    Bind(Column).ParamDigit = Value;
    BindColumn(Column);
}

void TCalTableItems_V3::BindColumn(TCalColumn Column)
{
    TParameterItemsPHV3* items = FParameterHolder ? FParameterHolder->GetParameters() : nullptr;
    const TColumnBinding& binding = Bind(Column);
    BindColumnToItem(
        Column, items ? items->GetItemByParamNumberIDAndParamDigitSType(binding.ParamID, binding.ParamDigit) : nullptr);
}

void TCalTableItems_V3::BindColumnToItem(TCalColumn Column, TBaseParamItem* Item)
{
    TColumnBinding& binding = Bind(Column);
    // An unchanged item ends here, so a list change does not rewrite the units of columns whose
    // item stayed.
    if (binding.Item.Holds(Item))
        return;
    if (TBaseParamItem* old = binding.Item.Get())
        old->UnRegisterLink(binding.Link.get());
    binding.Item.Reset(Item);
    // Unbinding leaves the column with the last unit it took.
    if (!Item)
        return;
    Item->RegisterLink(binding.Link.get());
    TakeUnitFromItem(Column);
}

void TCalTableItems_V3::BindAllColumns()
{
    for (int i = 0; i < CalColumnCount; ++i)
        BindColumn(static_cast<TCalColumn>(i));
}

void TCalTableItems_V3::UnbindAllColumns()
{
    for (int i = 0; i < CalColumnCount; ++i)
        BindColumnToItem(static_cast<TCalColumn>(i), nullptr);
}

void TCalTableItems_V3::TakeUnitFromItem(TCalColumn Column)
{
    if (TBaseParamItem* item = Bind(Column).Item.Get())
        SetColumnUnit(Column, item->GetValueUnit(), item->GetValueUnitCode());
}
