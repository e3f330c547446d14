#pragma once
// One value limit of a parameter item: a range (maximum, minimum or both, each switchable) or an
// equality. A limit can be tied to one value of another parameter (dependence mode): it then applies only
// while the limit collection's selected dependence value equals its own.
//
// Every setter stores only a differing value and then reports the limit as changed to its collection,
// which marks itself modified and lets its parameter item re-check its value.

#include "foundation/TBaseItem.h"

#include <QString>

#include <cstdint>

enum class TMaxMinEqLimitValueType { mmLvT_Float, mmLvT_Integer, mmLvT_Byte, mmLvT_String };

class TBaseMaxMinEqLimitItems;

class TBaseMaxMinEqLimitItem : public TBaseItem {
public:
    // Joins the collection and takes its position there as the ordinal.
    void Create(TCollection* Collection) override;

    // The limit collection the item belongs to, or null.
    TBaseMaxMinEqLimitItems* GetLimitCollection() const;

    const QString& GetLimitCaption() const { return FLimitCaption; }
    void SetLimitCaption(const QString& Value);
    bool GetLimitCheckOnEnabled() const { return FLimitCheckOnEnabled; }
    void SetLimitCheckOnEnabled(bool Value);
    // Enabled and at least one bound tested. Writing acts only on an equality limit, where it switches
    // both bounds.
    bool GetLimitCheckOn() const;
    void SetLimitCheckOn(bool Value);
    bool GetCheckUnitCodeOn() const { return FLimitCheckUnitCodeOn; }
    void SetCheckUnitCodeOn(bool Value);
    bool GetAutoConvertAtUnitCodeOn() const { return FAutoConvertAtUnitCodeOn; }
    void SetAutoConvertAtUnitCodeOn(bool Value);
    TMaxMinEqLimitValueType GetValueType() const { return FMaxMinEqType; }
    bool GetIsValueCheckOkAtLast() const { return FIsValueCheckOkAtLast; }
    bool GetMaxValueCheckOn() const { return FMaxValueCheckOn; }
    void SetMaxValueCheckOn(bool Value);
    bool GetMinValueCheckOn() const { return FMinValueCheckOn; }
    void SetMinValueCheckOn(bool Value);
    // Unit codes of the bounds; in an equality limit each write sets both.
    uint8_t GetMaxValueUnitCode() const { return FMaxValueUnitCode; }
    void SetMaxValueUnitCode(uint8_t Value);
    uint8_t GetMinValueUnitCode() const { return FMinValueUnitCode; }
    void SetMinValueUnitCode(uint8_t Value);
    bool GetEqModeOn() const { return FEqModeOn; }
    int32_t GetNoIndex() const { return FNoIndex; }
    void SetNoIndex(int32_t Value);

    bool GetDependenceModeEnabled() const { return FDependenceModeEnabled; }
    void SetDependenceModeEnabled(bool Value);
    double GetDependenceValueInFloat() const { return FDependenceValueInFloat; }
    // Ignored for string limits; else stores the number and its invariant text.
    void SetDependenceValueInFloat(double Value);
    // The stored text for string limits, else the number in invariant form.
    QString GetDependenceValueInStr() const;
    // String limits keep the text and take its invariant number (-1 when it is none); the others take
    // the invariant number of the text, and an unparsable text changes nothing.
    void SetDependenceValueInStr(const QString& Value);

    // "LimitItem_%0.2d_%s" with the ordinal and caption, or "LimitItem_%0.2d" without a caption.
    QString GetDisplayName() const override;
    // Into another limit item: caption, flags, type, mode, last result, check flags, unit codes, ordinal
    // and dependence tie; subclasses add their bounds. Then the base item's copy.
    void AssignTo(TPersistent* Dest) override;

protected:
    void Init() override;
    void SetValueType(TMaxMinEqLimitValueType Value) { FMaxMinEqType = Value; }
    void SetIsValueCheckOkAtLast(bool Value) { FIsValueCheckOkAtLast = Value; }
    // The report every setter ends with.
    void LimitChanged() { Changed(false); }
    // Equality classes and the collection's AddEqual switch a new limit to equality mode.
    void SetEqModeOn(bool Value) { FEqModeOn = Value; }

private:
    friend class TBaseMaxMinEqLimitItems;

    QString FLimitCaption;
    bool FLimitCheckOnEnabled = true;
    bool FLimitCheckUnitCodeOn = false;
    bool FAutoConvertAtUnitCodeOn = true;
    TMaxMinEqLimitValueType FMaxMinEqType = TMaxMinEqLimitValueType::mmLvT_Float;
    bool FIsValueCheckOkAtLast = false;
    bool FMaxValueCheckOn = false;
    uint8_t FMaxValueUnitCode = 0;
    bool FMinValueCheckOn = false;
    uint8_t FMinValueUnitCode = 0;
    bool FEqModeOn = false;
    int32_t FNoIndex = 0;
    bool FDependenceModeEnabled = false;
    double FDependenceValueInFloat = -1;
    QString FDependenceValueInStr;
};
