#pragma once
// One firmware-version limit of a parameter item: a version range or one exact version, saying whether
// a parameter whose device runs a matching version is usable (shown) and whether it is editable.
// Setters store only a differing value and then report the limit as changed to its collection.

#include "foundation/TBaseItem.h"

#include <QString>

#include <cstdint>

class TBaseVersionLimitMaxMinEqItem : public TBaseItem {
public:
    // Joins the collection and takes its position there as the ordinal.
    void Create(TCollection* Collection) override;

    int32_t GetNoIndex() const { return FNoIndex; }
    void SetNoIndex(int32_t Value);
    const QString& GetLimitCaption() const { return FLimitCaption; }
    void SetLimitCaption(const QString& Value);
    bool GetLimitCheckOnEnabled() const { return FLimitCheckOnEnabled; }
    void SetLimitCheckOnEnabled(bool Value);
    // Enabled and at least one bound tested. Writing acts only on an exact-version limit and switches
    // both bounds.
    bool GetLimitCheckOn() const { return FLimitCheckOnEnabled && (FMaxValueCheckOn || FMinValueCheckOn); }
    void SetLimitCheckOn(bool Value);
    bool GetIsValueCheckOkAtLast() const { return FIsValueCheckOkAtLast; }
    bool GetMaxValueCheckOn() const { return FMaxValueCheckOn; }
    void SetMaxValueCheckOn(bool Value);
    bool GetMinValueCheckOn() const { return FMinValueCheckOn; }
    void SetMinValueCheckOn(bool Value);
    bool GetEqModeOn() const { return FEqModeOn; }
    bool GetUseable() const { return FVisibleOnUseable; }
    void SetUseable(bool Value);
    bool GetEditable() const { return FEditableOn; }
    void SetEditable(bool Value);

    // "VerLItem_%0.2d_%s" with ordinal and caption, or "VerLItem_%0.2d" without a caption.
    QString GetDisplayName() const override;
    void AssignTo(TPersistent* Dest) override;

protected:
    void Init() override;
    void SetIsValueCheckOkAtLast(bool Value) { FIsValueCheckOkAtLast = Value; }
    void SetEqModeOn(bool Value) { FEqModeOn = Value; }
    void LimitChanged() { Changed(false); }

private:
    friend class TBaseVersionLimitMaxMinEqItems;

    int32_t FNoIndex = 0;
    QString FLimitCaption;
    bool FLimitCheckOnEnabled = true;
    bool FIsValueCheckOkAtLast = false;
    bool FMaxValueCheckOn = false;
    bool FMinValueCheckOn = false;
    bool FEqModeOn = false;
    bool FVisibleOnUseable = true;
    bool FEditableOn = true;
};
