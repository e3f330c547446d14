#pragma once
// Combo box bound to one digit (or the whole value) of an older-model parameter: it selects the item for
// the parameter's value and writes the value of an item chosen by the user, or set from code, back into
// that digit. Items are plain lines (the index is the value) or caption-value lines ("Fast=2").
//
// The holder is held weakly: when it is freed the control unbinds and keeps its items.

#include "controls/TComponentWatch.h"
#include "params/TParamEventsLink.h"
#include "params/TParameterHolder.h"
#include "platform/Events.h"

#include <QComboBox>

#include <memory>

class TMyCustomComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TMyCustomComboBox(QWidget* Parent = nullptr);
    ~TMyCustomComboBox() override;

    TParameterHolder* GetParametersHolder() const { return FParameters->Get(); }
    void SetParametersHolder(TParameterHolder* Value);
    int32_t GetParameterIDNum() const { return FParameterNum; }
    void SetParameterIDNum(int32_t Value);
    uint16_t GetParameterDigitNum() const { return FParameterDigit; }
    void SetParameterDigitNum(uint16_t Value) { FParameterDigit = Value; }
    bool GetInitValueAtLoad() const { return FInitValueAtLoad; }
    void SetInitValueAtLoad(bool Value) { FInitValueAtLoad = Value; }
    bool GetCaptionValueMode() const { return FCaptionValueMode; }
    void SetCaptionValueMode(bool Value);
    QChar GetCaptionValueSeparator() const { return FCaptionValueSeparator; }
    void SetCaptionValueSeparator(QChar Value);

    // End of the form's set-up: binds the link to the item again.
    void Loaded();
    // Shows the parameter's value (the link's callback).
    void Refresh();
    // The value an item index stands for, and the index that shows a value (-1 when none does).
    int32_t ValueOfIndex(int Index) const;
    int IndexOfValue(int32_t Value) const;

    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    void Rebind();
    void IndexChanged(int Index);

    std::unique_ptr<TComponentWatch<TParameterHolder>> FParameters;
    int32_t FParameterNum = -1;
    uint16_t FParameterDigit = 0;
    int32_t FParamValue = -1;
    bool FEventTilt = false;
    bool FInitValueAtLoad = true;
    bool FCaptionValueMode = false;
    QChar FCaptionValueSeparator = u'=';
    std::unique_ptr<TParamEventsLink> FParamEventLink;
    TNotifyEvent FOnChange;
};

// Published form.
class TMyComboBox : public TMyCustomComboBox {
    Q_OBJECT
public:
    using TMyCustomComboBox::TMyCustomComboBox;
};
