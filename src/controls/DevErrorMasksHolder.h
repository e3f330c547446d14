#pragma once
// Error-mask holders: a mask word of up to 32 bits (current, default and saved) mirrored as decimal text
// into one parameter item, a bit item per error condition, and the holder's Enabled state optionally taken
// from another parameter. Widget-free; the error-mask check boxes observe it.
//
// Byte n of a mask word is bits 8n to 8n + 7, byte 0 the least significant.

#include "controls/CompPHSettings.h"
#include "controls/TErrorMasksBitsItem.h"
#include "foundation/TByteWordHolder.h"
#include "foundation/WeakRef.h"
#include "params/IParamHolderMultiParamToComponent.h"
#include "params/TParamItemEventLink.h"
#include "params/TParameterHolderV3.h"
#include "params/TParameterItemsPHV3EventLink.h"

#include <memory>
#include <optional>

// Observer of a holder.
class TBaseDevErrorMasksEventLink : public TBaseEventLink {
public:
    explicit TBaseDevErrorMasksEventLink(TPersistent* AOwner = nullptr)
        : TBaseEventLink(AOwner)
    {
    }
    using TBaseEventLink::GetOnBeginUpdate;
    using TBaseEventLink::GetOnChanged;
    using TBaseEventLink::GetOnEndUpdate;
    using TBaseEventLink::SetOnBeginUpdate;
    using TBaseEventLink::SetOnChanged;
    using TBaseEventLink::SetOnEndUpdate;
    TNotifyEvent GetOnEnabledStateChanged() const { return GetOnEnabledChanged(); }
    void SetOnEnabledStateChanged(TNotifyEvent Value) { SetOnEnabledChanged(std::move(Value)); }
    TNotifyEvent GetOnValueChanged() const { return FOnValueChanged; }
    void SetOnValueChanged(TNotifyEvent Value) { FOnValueChanged = std::move(Value); }

private:
    TNotifyEvent FOnValueChanged;
};

// Enabled by a parameter's value against the On and Off texts: true / false, or nullopt for unchanged.
// Numbers when both the value and a text read as numbers ("." taken as the decimal separator too);
// text items compare texts, a text counting only when not empty.
std::optional<bool> ErrorMasksEnabledByOnOff(
    const std::optional<double>& NumberValue, const QString& TextValue, const QString& OnText, const QString& OffText);

class TBaseDevErrorMasksHolder : public TByteWordHolder {
public:
    explicit TBaseDevErrorMasksHolder(TComponent* AOwner);
    ~TBaseDevErrorMasksHolder() override;

    void RegisterLink(TBaseDevErrorMasksEventLink* Link) { FEventLinks.Register(Link); }
    void UnRegisterLink(TBaseDevErrorMasksEventLink* Link) { FEventLinks.Unregister(Link); }

    virtual void SetSelectedByteModifyState(uint8_t ByteIndex, bool Modified) = 0;
    virtual bool IsSelectedByteModified(uint8_t ByteIndex) const = 0;
    virtual bool IsAnyByteModified() const = 0;
    virtual void SetSelectedByteDownloadedOk(uint8_t ByteIndex, bool DownloadedOk) = 0;
    virtual bool IsSelectedByteDownloadedOk(uint8_t ByteIndex) const = 0;
    virtual bool IsAllByteDownlowdedOk() const = 0;

    void AssignTo(TPersistent* Dest) override;

    TNotifyEvent OnChanged;
    TNotifyEvent OnBeginUpdate;
    TNotifyEvent OnEndUpdate;
    TNotifyEvent OnEnabledStateChanged;
    TNotifyEvent OnValueChanged;

protected:
    void DoBeginUpdate() override;
    void DoEndUpdate() override;
    void NotifyChanged() override;
    void NotifyValueChanged() override;
    void NotifyEnabledChanged() override;

private:
    TEventLinkList<TBaseDevErrorMasksEventLink> FEventLinks;
};

class TDevErrorMasksHolder : public TBaseDevErrorMasksHolder, public IParamHolderMultiParamToComponent {
public:
    explicit TDevErrorMasksHolder(TComponent* AOwner);
    ~TDevErrorMasksHolder() override;

    uint32_t GetErrorMasksValue() const;
    void SetErrorMasksValue(uint32_t Value);
    // The mask parameter the device gave no value for (its read refused or never reached it): its bits are no
    // value of the device's, and Reason says why. False while no parameter is bound.
    bool GetMaskNotRead(QString* Reason = nullptr) const;
    uint32_t GetDefaultErrorMasksValue() const;
    void SetDefaultErrorMasksValue(uint32_t Value);
    uint32_t GetSavedErrorMasksValue() const;
    void SetSavedErrorMasksValue(uint32_t Value);
    TErrorMasksBitsItems* GetErrorMasksBits() const { return FErrorMasksBitsObj.get(); }
    void SetErrorMasksBits(TErrorMasksBitsItems* Value);

    TParameterHolderV3* GetParameterHolder() const override { return FParameterHolder; }
    void SetParameterHolder(TParameterHolderV3* Value) override;
    bool GetParameterHolderUsedOn() const override { return FUsedParameterHolder; }
    void SetParameterHolderUsedOn(bool Value) override;
    int32_t GetErrorMasksParamID() const { return FErrorMasksParamItemID; }
    void SetErrorMasksParamID(int32_t Value);
    TParamDigitSType GetErrorMasksParamDigit() const { return FErrorMasksParamItemDigit; }
    void SetErrorMasksParamDigit(TParamDigitSType Value);
    TCompPHSEnabledUsedMode* GetEnabledUsedModeSettings() const { return FEnabledUsedModeSettings; }
    void SetEnabledUsedModeSettings(TCompPHSEnabledUsedMode* Value);
    TBaseParamItem* GetErrorMasksParamItem() const { return FErrorMasksParamItem.Get(); }
    TBaseParamItem* GetEnabledUsedModeParamItem() const { return FEnabledUsedModeSettingsParamItem.Get(); }

    // Ignored while the mode settings decide Enabled.
    void SetEnabled(bool Value) override;

    void SetSelectedByteModifyState(uint8_t ByteIndex, bool Modified) override;
    bool IsSelectedByteModified(uint8_t ByteIndex) const override;
    bool IsAnyByteModified() const override;
    void SetSelectedByteDownloadedOk(uint8_t ByteIndex, bool DownloadedOk) override;
    bool IsSelectedByteDownloadedOk(uint8_t ByteIndex) const override;
    void SetAllByteDownloadedOk() override;
    bool IsAllByteDownlowdedOk() const override;

    void AssignTo(TPersistent* Dest) override;

protected:
    bool SetByteValue(uint8_t ByteIndex, uint8_t ByteValue) override;
    bool GetByteValue(uint8_t ByteIndex, uint8_t& ByteValue) const override;
    bool SetSavedByteValue(uint8_t ByteIndex, uint8_t ByteValue) override;
    bool GetSavedByteValue(uint8_t ByteIndex, uint8_t& ByteValue) const override;
    void ValueToSavedCore() override;
    void ValueToDefaultCore() override;
    void ValueOkSavedCore() override;
    bool UpdateStates() override;
    bool SavedStateHook() override { return true; }
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void LookUpItems();
    void BindMaskItem(TBaseParamItem* Item);
    void BindModeItem(TBaseParamItem* Item);
    void CopyFromMaskItem();
    void EvaluateEnabledMode();
    void ParameterHolderGone();
    void ForEachBitOfByte(uint8_t ByteIndex, const std::function<void(TErrorMasksBitsItem*)>& Visit);

    uint32_t FErrorMasksValue = 0;
    uint32_t FDefaultErrorMasksValue = 0;
    uint32_t FSavedErrorMasksValue = 0;
    std::unique_ptr<TErrorMasksBitsItems> FErrorMasksBitsObj;
    TParameterHolderV3* FParameterHolder = nullptr;
    bool FUsedParameterHolder = true;
    std::unique_ptr<TParameterItemsPHV3EventLink> FPHItemsLink;
    TWeakRef<TBaseParamItem> FErrorMasksParamItem;
    // What the boxes were last told of the mask's not-read state.
    bool FMaskNotReadShown = false;
    int32_t FErrorMasksParamItemID = -1;
    TParamDigitSType FErrorMasksParamItemDigit = TParamDigitSType::pdst_NotSegmented;
    std::unique_ptr<TParamItemEventLink> FErrorMasksParamItemLink;
    TCompPHSEnabledUsedMode* FEnabledUsedModeSettings;
    std::unique_ptr<TCompPHSettingsEventLink> FEnabledUsedModeSettingsLink;
    TWeakRef<TBaseParamItem> FEnabledUsedModeSettingsParamItem;
    std::unique_ptr<TParamItemEventLink> FEnabledUsedModeSettingsParamItemLink;
};

// The maker's 16-bit mask of the Dx900Pro family, its bits fixed at creation.
class TDx900ProDevErrorMasksHolder : public TDevErrorMasksHolder {
public:
    explicit TDx900ProDevErrorMasksHolder(TComponent* AOwner);
};
