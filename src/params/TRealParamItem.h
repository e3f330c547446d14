#pragma once
// A device parameter: what the device stores under one parameter number, held by one parameter item
// (Float, Integer, Byte, String) or by up to four byte items that are its digit segments A (lowest) to D.
// This part combines and splits the parameter's value over its items; the items belong to the
// parameter-item collection and are referred to weakly.

#include "foundation/TBaseItem.h"
#include "foundation/WeakRef.h"
#include "params/ParamItemTypes.h"

#include <QString>

#include <array>

class TBaseParamItem;

class TRealParamItem : public TBaseItem {
public:
    void Create(TCollection* Collection) override { Create(Collection, -1, TRParamType::ptype_Float); }
    virtual void Create(TCollection* Collection, int32_t aParamNumberID, TRParamType aParamType);
    ~TRealParamItem() override;

    int32_t GetParameterNumberID() const { return FParamNumberID; }
    TRParamType GetParameterType() const { return FParamType; }
    bool IsSegmentedType() const;

    // The single item of a plain parameter (slot A); null for segmented types. Writing (plain types
    // only) makes the item the parameter's and empties the other slots.
    TBaseParamItem* GetParameter() const;
    void SetParameter(TBaseParamItem* Value);
    // The item in slot 0 (A) to 3 (D) whatever the type; null outside 0 to 3.
    TBaseParamItem* GetParamSubItem(int aSubItemDigitIndex) const;
    // Fills slot 0 to 3 of a segmented parameter.
    void SetParamSegment(int aSlot, TBaseParamItem* Value);
    int GetSegmentedSize() const { return FSegmentedSize; }

    // True while a Value or ValueInStr write is spreading the value over the items.
    bool GetValueChangeingProgress() const { return FValueChangeingProgress; }

    // The parameter's value: the item's for plain types; A + 10·B + 100·C + 1000·D over the filled slots
    // for segmented types.
    double GetValue() const;
    // Spreads a differing value over the items in one update bracket.
    void SetValue(double Value);
    QString GetValueInStr() const;
    // Parses (segmented types read "_" as 0) and spreads a differing text; a text that does not parse
    // assigns nothing. A string parameter takes the text.
    void SetValueInStr(const QString& Value);

    void BeginUpdate() override;
    void EndUpdate() override;

protected:
    void Init() override;

private:
    void SpreadValue(double Value);
    void AssignToSlot(int aSlot, double Value);
    void RecountSegments();

    int32_t FParamNumberID = -1;
    TRParamType FParamType = TRParamType::ptype_Float;
    std::array<TWeakRef<TBaseParamItem>, 4> FParamSegments;
    int FSegmentedSize = 0;
    bool FValueChangeingProgress = false;
};
