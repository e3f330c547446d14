#pragma once
// The feature-flags word of a device with its default and saved copies, and the bit and digit items that
// describe it. A local change of the word clears DownloadedOk; a device reply confirms it.
//
// Make it with NewObject<TDevFeatureFlagsHolder>(owner).

#include "hart/TBaseDevFeatureFlagsHolder.h"
#include "hart/TFeatureBitsItems.h"
#include "hart/TFeatureDigitsItems.h"

#include <memory>

class TDevFeatureFlagsHolder : public TBaseDevFeatureFlagsHolder {
public:
    explicit TDevFeatureFlagsHolder(TComponent* AOwner);
    ~TDevFeatureFlagsHolder() override;

    // From another feature-flags holder: the three words, both item collections, the state flags.
    void AssignTo(TPersistent* Dest) override;

    uint32_t GetFeatureFlagsValue() const { return FFeatureFlagsValue; }
    // A changed word: DownloadedOk off and a value change, in one bracket.
    void SetFeatureFlagsValue(uint32_t Value);
    uint32_t GetDefaultFeatureFlagsValue() const { return FDefaultFeatureFlagsValue; }
    void SetDefaultFeatureFlagsValue(uint32_t Value);
    uint32_t GetSavedFeatureFlagsValue() const { return FSavedFeatureFlagsValue; }
    void SetSavedFeatureFlagsValue(uint32_t Value);
    TFeatureBitsItems* GetFeatureFlagsBits() const { return FFeatureFlagsBitsObj.get(); }
    void SetFeatureFlagsBits(TFeatureBitsItems* Value);
    TFeatureDigitsItems* GetFeatureFlagsDigits() const { return FFeatureFlagsDigitsObj.get(); }
    void SetFeatureFlagsDigits(TFeatureDigitsItems* Value);

    bool SetByteValue(uint8_t aByteIndex, uint8_t aByteValue) override;
    bool GetByteValue(uint8_t aByteIndex, uint8_t& aByteValue) const override;
    bool SetSavedByteValue(uint8_t aByteIndex, uint8_t aByteValue) override;
    bool GetSavedByteValue(uint8_t aByteIndex, uint8_t& aByteValue) const override;
    void SetSelectedByteModifyState(uint8_t aByteIndex, bool aModified) override;
    bool IsSelectedByteModified(uint8_t aByteIndex) const override;
    bool IsAnyByteModified() const override;
    void SetSelectedByteDownloadedOk(uint8_t aByteIndex, bool aDownloadedOk) override;
    bool IsSelectedByteDownloadedOk(uint8_t aByteIndex) const override;
    void SetAllByteDownloadedOk() override;
    // The bits of the word that items still marked modified describe, without those of Except (the item a
    // write reply confirms): a reply's word must not overwrite an edit still waiting for its own write.
    uint32_t PendingEditMask(const TFeatureFlagsItemBase* Except) const;
    // A write reply confirmed Written: it and the unmodified items of its byte are confirmed; the other
    // modified items of that byte keep their marks and wait for their own writes.
    void ConfirmWrittenItem(TFeatureFlagsItemBase* Written);
    bool IsAllByteDownlowdedOk() const override;

protected:
    void Init() override;
    void ValueToSavedCore() override;
    void ValueToDefaultCore() override;
    void ValueOkSavedCore() override;
    bool UpdateStates() override;

private:
    template <class Fn> void ForEachItemOfByte(uint8_t aByteIndex, Fn&& Visit) const
    {
        FFeatureFlagsBitsObj->ForEachItemOfByte(aByteIndex, Visit);
        FFeatureFlagsDigitsObj->ForEachItemOfByte(aByteIndex, Visit);
    }
    void BeginItemsUpdate();
    void EndItemsUpdate();

    uint32_t FFeatureFlagsValue = 0;
    uint32_t FDefaultFeatureFlagsValue = 0;
    uint32_t FSavedFeatureFlagsValue = 0;
    std::unique_ptr<TFeatureBitsItems> FFeatureFlagsBitsObj;
    std::unique_ptr<TFeatureDigitsItems> FFeatureFlagsDigitsObj;
};
