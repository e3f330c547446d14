#pragma once
// An equality limit of a String parameter: while switched on, the text must equal EqualValue exactly
// (letter case significant).

#include "params/TStringParamMaxMinLimitItem.h"

class TStringParamEqualLimitItem : public TStringParamMaxMinLimitItem {
public:
    bool IsValueInLimit(const QString& aValue) override;
    // The equal text when either bound is switched on.
    bool GetFirstLimitInValue(QString& aOkValue) override;

    const QString& GetEqualValue() const { return FEqualValue; }
    void SetEqualValue(const QString& Value);

    void AssignTo(TPersistent* Dest) override;

protected:
    void Init() override;

private:
    QString FEqualValue;
};
