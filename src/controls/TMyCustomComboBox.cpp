/*
 * Keeps the selection of a combo box and one digit of a parameter in step. A new holder or
 * parameter number runs Rebind, which registers a link with the item, and the link's callback runs
 * Refresh to select the index for the value. In the other direction currentIndexChanged runs
 * IndexChanged, which writes the value back. Both directions share FParamValue, the value last
 * shown or written, and FEventTilt, which marks a selection made by Refresh.
 */
#include "controls/TMyCustomComboBox.h"

#include "controls/CaptionValueLines.h"
#include "controls/TCaptionValueItemDelegate.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "platform/SysUtils.h"

TMyCustomComboBox::TMyCustomComboBox(QWidget* Parent)
    : QComboBox(Parent)
    , FParameters(std::make_unique<TComponentWatch<TParameterHolder>>([this] { Rebind(); }))
{
    // The delegate gets callbacks instead of copies, so it can ask for the current mode and
    // separator.
    setItemDelegate(new TCaptionValueItemDelegate(
        this, [this] { return FCaptionValueMode; }, [this] { return FCaptionValueSeparator; }));
    // currentIndexChanged also comes for changes made from code, so those are written to the
    // parameter too; activated comes for the user's choice alone, so FOnChange stays quiet for
    // code.
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, &TMyCustomComboBox::IndexChanged);
    connect(this, qOverload<int>(&QComboBox::activated), this, [this] { CallEvent(FOnChange, nullptr); });
}

TMyCustomComboBox::~TMyCustomComboBox()
{
    // The link goes first: its callback runs Refresh, which reads FParameters.
    FParamEventLink.reset();
    FParameters.reset();
}

void TMyCustomComboBox::SetParametersHolder(TParameterHolder* Value)
{
    FParameters->Set(Value);
    Rebind();
    // Without FInitValueAtLoad the old selection stays until the link reports a change.
    if (FInitValueAtLoad)
        Refresh();
}

void TMyCustomComboBox::SetParameterIDNum(int32_t Value)
{
    if (FParameterNum != Value) {
        FParameterNum = Value;
        Rebind();
    }
}

void TMyCustomComboBox::SetCaptionValueMode(bool Value)
{
    FCaptionValueMode = Value;
    update();
}

void TMyCustomComboBox::SetCaptionValueSeparator(QChar Value)
{
    FCaptionValueSeparator = Value;
    update();
}

void TMyCustomComboBox::Loaded()
{
    Rebind();
}

// A fresh link replaces the old one: freeing the old link takes it off whatever item it was registered
// with, even one that is gone, so no pointer to a bound item is kept.
void TMyCustomComboBox::Rebind()
{
    FParamEventLink = std::make_unique<TParamEventsLink>();
    FParamEventLink->SetOnChanged([this](TObject*, int32_t) { Refresh(); });
    TParameterHolder* holder = FParameters->Get();
    // With no parameter to bind, the new link simply stays unregistered.
    if (!holder || FParameterNum == -1 || !holder->GetParameters())
        return;
    if (TParameterItem* item = holder->GetParameters()->GetItemByPID(FParameterNum))
        item->RegisterLink(FParamEventLink.get());
}

void TMyCustomComboBox::Refresh()
{
    TParameterHolder* holder = FParameters->Get();
    if (!holder || FParameterNum == -1 || !holder->GetParameters())
        return;
    TParameterItems* items = holder->GetParameters();
    const int32_t value = items->GetPValueATDigitInteger(FParameterNum, FParameterDigit);
    // Compared with the last known value, not with the current index, so a repeated notice leaves
    // the selection alone.
    if (value != FParamValue) {
        // setCurrentIndex emits currentIndexChanged before it returns; the flag keeps IndexChanged
        // from writing the value straight back.
        FEventTilt = true;
        setCurrentIndex(IndexOfValue(value));
        FEventTilt = false;
        FParamValue = value;
    }
    if (TParameterItem* item = items->GetItemByPID(FParameterNum))
        setEnabled(item->GetUsed());
}

int32_t TMyCustomComboBox::ValueOfIndex(int Index) const
{
    // "Fast=2" gives 2; a value part that is no number falls back to the index.
    if (!FCaptionValueMode || Index < 0)
        return Index;
    return StrToIntDef(CaptionValueLineValuePart(itemText(Index), FCaptionValueSeparator).trimmed(), Index);
}

int TMyCustomComboBox::IndexOfValue(int32_t Value) const
{
    // With three plain items, 2 gives index 2 and 3 gives -1. In caption-value mode the first of
    // several lines with the same value wins.
    if (!FCaptionValueMode)
        return Value >= 0 && Value < count() ? Value : -1;
    for (int i = 0; i < count(); ++i)
        if (CaptionValueLineValuePart(itemText(i), FCaptionValueSeparator) == IntToStr(Value))
            return i;
    return -1;
}

void TMyCustomComboBox::IndexChanged(int Index)
{
    if (FEventTilt || Index < 0)
        return;
    // Stored before the write, so a Refresh set off by that write finds the value already known.
    FParamValue = ValueOfIndex(Index);
    TParameterHolder* holder = FParameters->Get();
    if (holder && FParameterNum != -1 && holder->GetParameters())
        holder->GetParameters()->SetPValueATDigit(FParameterNum, FParameterDigit, static_cast<float>(FParamValue));
}

void TMyCustomComboBox::paintEvent(QPaintEvent*)
{
    PaintCaptionValueCombo(this, FCaptionValueMode, FCaptionValueSeparator);
}
