#pragma once
// The batch a recording runs over and over: a copy of the steps (their four functions) that the device
// engine prepared for the recording mode. The copy lets the engine's own batch list serve other batches
// while the recording runs.

#include "hart/TBatchListItem.h"
#include "platform/TComponent.h"

#include <memory>
#include <vector>

// One recording step: the four step functions of a device batch step (see TBatchListItem).
class TRecordingBatchListItem : public TPersistent {
public:
    TRecordingBatchListItem() = default;
    explicit TRecordingBatchListItem(const TBatchListItem& Step) { SetStep(Step); }

    const std::function<bool()>& GetQueryFnc() const { return FQueryFnc; }
    void SetQueryFnc(std::function<bool()> Value) { FQueryFnc = std::move(Value); }
    const std::function<uint8_t()>& GetIndexFnc() const { return FIndexFnc; }
    void SetIndexFnc(std::function<uint8_t()> Value) { FIndexFnc = std::move(Value); }
    const std::function<uint8_t()>& GetControlAndAnswerFnc() const { return FContAnswFnc; }
    void SetControlAndAnswerFnc(std::function<uint8_t()> Value) { FContAnswFnc = std::move(Value); }
    const std::function<uint8_t()>& GetSeparatorCFnc() const { return FSeparatorCFnc; }
    void SetSeparatorCFnc(std::function<uint8_t()> Value) { FSeparatorCFnc = std::move(Value); }

    // Takes the four functions of a batch step / gives them as one.
    void SetStep(const TBatchListItem& Step);
    TBatchListItem GetStep() const { return { FQueryFnc, FIndexFnc, FContAnswFnc, FSeparatorCFnc }; }

    bool IsSeparator() const { return static_cast<bool>(FSeparatorCFnc); }
    bool IsControl() const { return static_cast<bool>(FContAnswFnc); }
    bool IsRepeating() const { return static_cast<bool>(FIndexFnc); }

private:
    std::function<bool()> FQueryFnc;
    std::function<uint8_t()> FIndexFnc;
    std::function<uint8_t()> FContAnswFnc;
    std::function<uint8_t()> FSeparatorCFnc;
};

class TRecordingCmdList : public TComponent {
public:
    explicit TRecordingCmdList(TComponent* AOwner);
    ~TRecordingCmdList() override;

    // Appends a new empty step and gives it.
    TRecordingBatchListItem* AddNewCmdItem();
    // Frees every step.
    void Clear() { FItemList.clear(); }
    // The step at that index; null when the index is not below the count.
    TRecordingBatchListItem* GetItem(int aItemIndex) const;
    // Replaces the step at an index below the count by a copy of aItem; otherwise nothing.
    void SetItem(int aItemIndex, const TRecordingBatchListItem& aItem);
    int Count() const { return static_cast<int>(FItemList.size()); }

private:
    std::vector<std::unique_ptr<TRecordingBatchListItem>> FItemList;
};
