/*
 * Keeps a device's error count and the answer state of its batch commands. Command results all
 * pass through SetParancsState, which fills the list that the two answered checks scan.
 * SetDev_CMD_dbNUM has to come first, since with a count of 0 no record is added.
 */
#include "hart/TPollingListItem.h"

#include <algorithm>

void TPollingListItem::SetDev_CMD_dbNUM(uint8_t Value)
{
    if (Value == FCmdDbNum)
        return;
    FCmdDbNum = Value;
    DelAllCmdListItem();
}

void TPollingListItem::IncErrorDB()
{
    if (fErr_db < MaxErrorDB)
        ++fErr_db;
    // Tested even at the ceiling, so an error state switched off by ClearErrorStateOk comes back
    // with the next error.
    if (fErr_db > 0 && !fErr_ModOn)
        fErr_ModOn = true;
}

void TPollingListItem::DecErrorDB()
{
    if (fErr_db > 0)
        --fErr_db;
}

void TPollingListItem::ClearErrorDB()
{
    fErr_db = 0;
    fErr_ModOn = false;
}

const TPollingCMDItem* TPollingListItem::CmdItem(int Index) const
{
    if (Index < 0 || Index >= CmdCount())
        return nullptr;
    return FCmdList[static_cast<size_t>(Index)].get();
}

void TPollingListItem::SetParancsState(uint8_t Cmd, TPollingCMDStates State)
{
    for (const auto& item : FCmdList)
        if (item->GetCmd_ID() == Cmd) {
            item->SetCmd_State(State);
            return;
        }
    if (FCmdList.size() < FCmdDbNum)
        FCmdList.push_back(std::make_unique<TPollingCMDItem>(Cmd, State));
}

// The list never holds more records than Dev_CMD_dbNUM (a byte), so a byte counts them all.
bool TPollingListItem::IsAllParancsAnswered() const
{
    // Judges only commands already recorded: with a count of 3 and one answered record the result
    // is true.
    return std::all_of(FCmdList.begin(), FCmdList.end(),
        [](const auto& item) { return item->GetCmd_State() == TPollingCMDStates::pcmd_Answered; });
}

bool TPollingListItem::IsAnyParancsAnswered() const
{
    return std::any_of(FCmdList.begin(), FCmdList.end(),
        [](const auto& item) { return item->GetCmd_State() == TPollingCMDStates::pcmd_Answered; });
}
