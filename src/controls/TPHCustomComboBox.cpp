/*
 * Keeps a selection list and one parameter item in step through FBinding. A refresh rebuilds the
 * lines if the value-name list changed, then selects the line that carries the item's value. A
 * user's choice arrives in Change and is written at once, or in FocusKilled when immediate writing
 * is off. The binding's event lock separates the two directions: a change made under the lock does
 * not count as a user edit.
 */
#include "controls/TPHCustomComboBox.h"

#include "controls/CaptionValueLines.h"
#include "params/TBaseParamItem.h"
#include "params/TByteParamItem.h"
#include "params/TFloatParamItem.h"
#include "params/TIntegerParamItem.h"
#include "params/TParameterHolderV3.h"
#include "params/TStringParamItem.h"
#include "params/TValueNameList.h"
#include "params/TValueNameListItem.h"
#include "params/TValueNameListsItem.h"
#include "platform/SysUtils.h"

QStringList ValueNameListLines(const TValueNameList& List, QChar Separator, const QString& MultiSeparator)
{
    // Marks entries already appended to an earlier line, so that they get none of their own. With
    // ";" as MultiSeparator, the entries On 1, Off 0, On 2 give "On=1;2" and "Off=0"; with an
    // empty one they give three lines.
    std::vector<bool> joined(static_cast<size_t>(List.Count()), false);
    QStringList lines;
    for (int i = 0; i < List.Count(); ++i) {
        if (joined[static_cast<size_t>(i)])
            continue;
        const TValueNameListItem* entry = List.GetItem(i);
        const QString caption = entry->GetCaption().isEmpty() ? QStringLiteral(" ") : entry->GetCaption();
        QString line = caption + Separator + FloatToStr(entry->GetValue());
        if (!MultiSeparator.isEmpty())
            for (int j = i + 1; j < List.Count(); ++j)
                if (!joined[static_cast<size_t>(j)] && List.GetItem(j)->GetCaption() == entry->GetCaption()) {
                    line += MultiSeparator + FloatToStr(List.GetItem(j)->GetValue());
                    joined[static_cast<size_t>(j)] = true;
                }
        lines << line;
    }
    return lines;
}

TPHCustomComboBox::TPHCustomComboBox(QWidget* Parent)
    : TParamBoundControl<TMyBaseCustomComboBox>(Parent)
{
    SetCaptionValueMode(true);
    SetCaptionValueSeparator(u'=');
    FBinding = std::make_unique<TParamBinding>(this, [this] { RefreshFromParameterItem(); });
}

TPHCustomComboBox::~TPHCustomComboBox()
{
    // The binding goes first, while the control its refresh callback calls into is still whole.
    FBinding.reset();
}

bool TPHCustomComboBox::WriteImmediately() const
{
    const TCompPHSettings* settings = FBinding ? FBinding->GetCPHSettings() : nullptr;
    // Without settings a choice is written at once.
    return !settings || settings->GetImmediatelyRefreshFromEdit();
}

void TPHCustomComboBox::SetUseValueNameList(bool Value)
{
    if (FUseValueNameList == Value)
        return;
    FUseValueNameList = Value;
    if (Value) {
        // -1 stands for no list loaded. If no item is bound yet, the load below does nothing and
        // the mark stays for a later refresh.
        FLoadedValueNameListIndex = -1;
        LoadItemsFromValueNameList();
    }
}

bool TPHCustomComboBox::ValueNameListReloadNeeded() const
{
    const TBaseParamItem* item = FBinding->GetParameterItem();
    if (!FBinding->GetParameterHolder() || !item || !item->GetSelectedValueNameListsItem())
        return false;
    // The loaded list is recognised by its index and number of lines only; the captions and values
    // themselves are not compared.
    const TValueNameList* list = item->GetSelectedValueNameList();
    return item->GetSelectedValueNameListsItem()->GetIndex() != FLoadedValueNameListIndex || !list
        || count() != list->Count();
}

void TPHCustomComboBox::LoadItemsFromValueNameList()
{
    TBaseParamItem* item = FBinding->GetParameterItem();
    TParameterHolderV3* holder = FBinding->GetParameterHolder();
    if (!holder || !item)
        return;
    const TValueNameList* list = item->GetSelectedValueNameList();
    // With nothing to choose from, the control is emptied and disabled.
    if (!list || list->Count() == 0) {
        clear();
        setEnabled(false);
        return;
    }
    // Read before SetItems replaces the lines, so that the choice can be found again in the new
    // ones.
    const QString remembered = GetCaptionValue();
    const TCompPHSettings* settings = FBinding->GetCPHSettings();
    // The item's state counts only when the settings ask for it, and the holder's version check
    // only on top of that.
    if (!settings || !settings->GetCheckEnabledState())
        setEnabled(true);
    else
        setEnabled(item->GetEnabled() && (!settings->GetCheckVersionCInfo() || holder->GetVersionEditable(item)));
    // Filling the list may raise Change, which must not take it for a user edit. The earlier lock
    // state is put back at the end, as a caller may already hold the lock.
    const bool locked = FBinding->GetEventLocked();
    FBinding->SetEventLocked(true);
    SetItems(ValueNameListLines(*list, GetCaptionValueSeparator(), GetCaptionValueMultiValueSeparator()));
    FLoadedValueNameListIndex
        = item->GetSelectedValueNameListsItem() ? item->GetSelectedValueNameListsItem()->GetIndex() : -1;
    SetCaptionValue(remembered);
    // If the remembered value does not read back, the new lines do not carry it, and nothing is
    // selected.
    if (GetCaptionValue() != remembered)
        SetItemIndex(-1);
    FBinding->SetEventLocked(locked);
}

void TPHCustomComboBox::Loaded()
{
    TMyBaseCustomComboBox::Loaded();
    FBinding->Loaded();
}

void TPHCustomComboBox::RefreshFromParameterItem()
{
    if (!FBinding)
        return;
    FBinding->RunRefresh([this](bool readOnly) { SetReadOnly(readOnly); },
        [this](TBaseParamItem* item) {
            // An empty list is loaded (cleared and disabled) at every refresh: the common steps have just
            // enabled the control by the item's state.
            const TValueNameList* list = item->GetSelectedValueNameList();
            if (FUseValueNameList && (ValueNameListReloadNeeded() || (list && list->Count() == 0)))
                LoadItemsFromValueNameList();
            // A value the device never gave selects nothing (what follows the choice hears of it); choosing
            // a line gives it.
            if (item->GetValueNotRead()) {
                SetCaptionValue(QString());
                return;
            }
            QString value;
            // The value must be formatted as ValueNameListLines wrote it, since the line is found
            // by text; an item of another type leaves it empty.
            if (auto* real = dynamic_cast<TFloatParamItem*>(item))
                value = FloatToStr(real->GetValue());
            else if (auto* integer = dynamic_cast<TIntegerParamItem*>(item))
                value = IntToStr(integer->GetValue());
            else if (auto* byte = dynamic_cast<TByteParamItem*>(item))
                value = IntToStr(byte->GetValue());
            else if (auto* text = dynamic_cast<TStringParamItem*>(item))
                value = text->GetValue();
            SetCaptionValue(value);
            // A value no line carries selects nothing, rather than leaving the last choice on show.
            if (CaptionValueFindByValue(
                    GetItems(), value, GetCaptionValueSeparator(), GetCaptionValueMultiValueSeparator())
                < 0)
                SetItemIndex(-1);
        });
}

void TPHCustomComboBox::WriteToParameterItem()
{
    TBaseParamItem* item = FBinding->BeginWrite();
    if (!item)
        return;
    // An item that refuses wrong values is asked first; on refusal the write ends here and the
    // item keeps its value.
    if (item->GetDisabledWrongValueAssigment()) {
        if (!item->NewValueIsPossibleAssignIn(GetCaptionValue())) {
            FBinding->Refuse();
            return;
        }
        FBinding->Accept();
    }
    FBinding->WriteValue([&] {
        if (auto* real = dynamic_cast<TFloatParamItem*>(item))
            real->SetValue(GetCaptionValueInFloat());
        else if (auto* integer = dynamic_cast<TIntegerParamItem*>(item))
            integer->SetValue(GetCaptionValueInInteger());
        else if (auto* byte = dynamic_cast<TByteParamItem*>(item))
            byte->SetValue(static_cast<uint8_t>(GetCaptionValueInInteger()));
        else if (auto* text = dynamic_cast<TStringParamItem*>(item))
            text->SetValue(GetCaptionValue());
    });
}

void TPHCustomComboBox::Change()
{
    // The edit is marked before the write, and the inherited Change runs last, when an immediate
    // write has already been tried. FBinding is tested because it does not exist during the base
    // class's construction.
    if (FBinding && !FBinding->GetEventLocked())
        FBinding->SetUserEdited(true);
    if (FBinding && WriteImmediately())
        WriteToParameterItem();
    TMyBaseCustomComboBox::Change();
}

void TPHCustomComboBox::FocusSet()
{
    TMyBaseCustomComboBox::FocusSet();
    FBinding->ShowNotValidParamHint();
}

// Leaving writes back only a choice the user made since the last refresh.
void TPHCustomComboBox::FocusKilled()
{
    TMyBaseCustomComboBox::FocusKilled();
    FBinding->HideNotValidParamHint();
    FBinding->HideNotAssignedHint();
    // The write must come before the refresh, which selects the item's value again and would lose
    // a pending choice. After a refused write the same refresh brings back the value the item
    // still holds.
    if (!WriteImmediately() && FBinding->GetUserEdited())
        WriteToParameterItem();
    RefreshFromParameterItem();
}

TValueComboBox::TValueComboBox(QWidget* Parent)
    : TPHCustomComboBox(Parent)
{
    SetUseExternalCPHSettings(true);
}
