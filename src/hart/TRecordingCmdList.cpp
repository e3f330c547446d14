/*
 * Implements the step copy and a list that owns its steps one by one and hands them out as raw
 * pointers, good until Clear or destruction.
 */
#include "hart/TRecordingCmdList.h"

void TRecordingBatchListItem::SetStep(const TBatchListItem& Step)
{
    FQueryFnc = Step.QueryFnc;
    FIndexFnc = Step.IndexFnc;
    FContAnswFnc = Step.ControlAndAnswerFnc;
    FSeparatorCFnc = Step.SeparatorCFnc;
}

TRecordingCmdList::TRecordingCmdList(TComponent* AOwner)
    : TComponent(AOwner)
{
}

TRecordingCmdList::~TRecordingCmdList()
{
    Destroying();
    Clear();
}

TRecordingBatchListItem* TRecordingCmdList::AddNewCmdItem()
{
    // Every step has its own allocation, so pointers given out earlier survive when the vector
    // grows.
    FItemList.push_back(std::make_unique<TRecordingBatchListItem>());
    return FItemList.back().get();
}

TRecordingBatchListItem* TRecordingCmdList::GetItem(int aItemIndex) const
{
    if (aItemIndex < 0 || aItemIndex >= Count())
        return nullptr;
    return FItemList[static_cast<size_t>(aItemIndex)].get();
}

void TRecordingCmdList::SetItem(int aItemIndex, const TRecordingBatchListItem& aItem)
{
    // GetStep copies first, so aItem may be the stored step itself.
    if (TRecordingBatchListItem* item = GetItem(aItemIndex))
        item->SetStep(aItem.GetStep());
}
