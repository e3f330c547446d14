#pragma once
// A range limit of a String parameter: every character of the text must lie between the minimum and the
// maximum character, compared as UTF-16 code units. An empty text passes.

#include "params/TBaseMaxMinEqLimitItem.h"

#include <QChar>

class TStringParamMaxMinLimitItem : public TBaseMaxMinEqLimitItem {
public:
    // True when the limit is not switched on; records the answer as the last check result.
    virtual bool IsValueInLimit(const QString& aValue);
    // The one-character text of the bound a numeric limit would give; false when no bound is tested.
    virtual bool GetFirstLimitInValue(QString& aOkValue);

    QChar GetMaxValue() const { return FMaxCharValue; }
    void SetMaxValue(QChar Value);
    QChar GetMinValue() const { return FMinCharValue; }
    void SetMinValue(QChar Value);

    void AssignTo(TPersistent* Dest) override;

protected:
    void Init() override;

private:
    QChar FMaxCharValue = u'z';
    QChar FMinCharValue = u'A';
};
