#pragma once
// A newer-model parameter holder with typed items made ready for binding (used, readable and writeable,
// unsegmented), the HART unit table, and a parent widget that records the messages its bound controls
// send it.

#include "params/TBaseVersionLimitMaxMinEqItems.h"
#include "params/TByteParamItem.h"
#include "params/TFloatParamItem.h"
#include "params/THARTUnitCodeTableComp.h"
#include "params/TIntegerParamItem.h"
#include "params/TParameterHolderV3.h"
#include "params/TParameterItemsPHV3.h"
#include "params/TStringParamItem.h"
#include "params/TValueNameList.h"
#include "params/TValueNameListItem.h"
#include "params/TValueNameLists.h"
#include "params/TValueNameListsItem.h"
#include "params/TVersionLimitMaxMinItem.h"
#include "platform/WindowMessage.h"

#include <QList>
#include <QPair>
#include <QWidget>

constexpr uint8_t kBoundMetres = 45;

struct TBoundHolder {
    TParameterHolderV3 Holder { nullptr };
    THARTUnitCodeTableComp Units { nullptr };

    template <class T> T* Add(int32_t Number, TParamSegmentedType Segment = TParamSegmentedType::pst_NotSegmented)
    {
        auto* item = static_cast<T*>(Holder.GetParameters()->AddItemOfClass(ParamItemClassOf<T>, Number));
        item->SetParameterNumberID(Number);
        item->SetParameterSegmentedType(Segment);
        item->SetUsed(true);
        item->SetSecurityLevel(SecurityWord::ReadAccess | SecurityWord::WriteAccess);
        return item;
    }
    // A float item in metres with DecimalNum decimals.
    TFloatParamItem* Metres(int32_t Number, double Value, uint8_t DecimalNum = 3)
    {
        auto* item = Add<TFloatParamItem>(Number);
        item->SetUnitCodeTableComp(&Units);
        item->SetValueUnitCode(kBoundMetres);
        item->SetValueUnit(QStringLiteral("m"));
        item->SetValueUnitVisible(true);
        item->SetDecimalNum(DecimalNum);
        item->SetValue(Value);
        return item;
    }
};

// A range limit in metres.
template <class TRange> void SetMetresRange(TRange* Range, double Min, double Max, bool MinOn, bool MaxOn)
{
    Range->SetMinValueUnitCode(kBoundMetres);
    Range->SetMaxValueUnitCode(kBoundMetres);
    Range->SetMinValueInFloat(Min);
    Range->SetMaxValueInFloat(Max);
    Range->SetMinValueCheckOn(MinOn);
    Range->SetMaxValueCheckOn(MaxOn);
}

// Records message 3011 (and any other window message) sent to it.
class TMessageRecorder : public QWidget {
public:
    QList<QPair<uint32_t, intptr_t>> Messages;
    intptr_t Last3011() const
    {
        for (qsizetype i = Messages.size() - 1; i >= 0; --i)
            if (Messages[i].first == WindowMessages::InvalidValue)
                return Messages[i].second;
        return -1;
    }

protected:
    bool event(QEvent* Event) override
    {
        if (Event->type() == TWindowMessage::EventType()) {
            auto* message = static_cast<TWindowMessage*>(Event);
            Messages.append({ message->Msg, message->WParam });
            return true;
        }
        return QWidget::event(Event);
    }
};
