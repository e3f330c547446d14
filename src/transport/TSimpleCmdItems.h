#pragma once
// A command list: the steps that the modem port runs one after another. A query step builds and sends
// one command (its query function, or the engine's SendCmd with its command number and parameter); a
// control step decides how the list goes on; an end step is the list's closing action.

#include "foundation/TMyCollectionItem.h"
#include "foundation/TMyOwnedCollection.h"

#include <functional>

enum class TSimpleCmdItemType { SCmdIt_QueryFnc, SCmdIt_ControlFnc, SCmdIt_EndFnc };

// Builds and sends a command; true when a frame was assembled.
using TQFunctionType = std::function<bool()>;
// How the list goes on: 0 the next step, 1 skip one step, any other value stop.
using TControlFunctionType = std::function<int()>;
// The closing action of an end step.
using TEndFunctionType = std::function<int()>;

class TSimpleCmdItem : public TMyCollectionItem {
public:
    // What the Execute functions return for a step without that function.
    static constexpr int NoControlFnc = -1000;
    static constexpr int NoEndFnc = -2000;

    TSimpleCmdItemType GetItemType() const { return FItemType; }
    void SetItemType(TSimpleCmdItemType Value);
    uint16_t GetCmdNum() const { return FCmdNum; }
    void SetCmdNum(uint16_t Value);
    // Reading the parameter marks the step executed: the port reads it exactly when it sends the step.
    int32_t GetQueryPValue();
    void SetQueryPValue(int32_t Value);
    // The modem's error word for this step once answered; -1 until then.
    int32_t GetErrorCode() const { return FErrorCode; }
    void SetErrorCode(int32_t Value);
    bool GetExecuted() const { return FExecuted; }

    const TQFunctionType& GetQueryFnc() const { return FQueryFnc; }
    void SetQueryFnc(TQFunctionType Value) { FQueryFnc = std::move(Value); }
    const TControlFunctionType& GetControlFnc() const { return FControlFnc; }
    void SetControlFnc(TControlFunctionType Value) { FControlFnc = std::move(Value); }
    const TEndFunctionType& GetEndFnc() const { return FEndFnc; }
    void SetEndFnc(TEndFunctionType Value) { FEndFnc = std::move(Value); }

    // Each runs its function (false, NoControlFnc or NoEndFnc without one) and marks the step executed.
    bool ExecuteQueryFnc();
    int ExecuteControlFnc();
    int ExecuteEndFnc();

    // Copies every field into another step (the parameter through its reader); any other target raises
    // EConvertError.
    void AssignTo(TPersistent* Dest) override;

private:
    TSimpleCmdItemType FItemType = TSimpleCmdItemType::SCmdIt_QueryFnc;
    uint16_t FCmdNum = 0;
    TQFunctionType FQueryFnc;
    TControlFunctionType FControlFnc;
    TEndFunctionType FEndFnc;
    int32_t FQueryPValue = -1;
    int32_t FErrorCode = -1;
    bool FExecuted = false;
};

// The list's index access never raises: an index outside the list gives nil (GetItem) or nothing
// (SetItem), and Insert puts a step outside the list at its nearest end.
class TSimpleCmdItems : public TMyOwnedCollection {
public:
    explicit TSimpleCmdItems(TPersistent* AOwner);

    // The base's operations, typed for steps.
    TSimpleCmdItem* GetItem(int Index) const;
    TSimpleCmdItem* Add();
    TSimpleCmdItem* Insert(int Index);
    TSimpleCmdItem* FirstItem() const { return GetItem(0); }
    TSimpleCmdItem* LastItem() const { return GetItem(Count() - 1); }

    // A query step.
    TSimpleCmdItem* AddNewCmdItem(uint16_t aCmdNum, int32_t aQueryPValue, TQFunctionType aQueryFnc);
    TSimpleCmdItem* InsertNewCmdItem(int aIndex, uint16_t aCmdNum, int32_t aQueryPValue, TQFunctionType aQueryFnc);
    // A control step.
    TSimpleCmdItem* AddNewControlItem(uint16_t aCmdNum, TControlFunctionType aControlFnc);
    TSimpleCmdItem* InsertNewControlItem(int aIndex, uint16_t aCmdNum, TControlFunctionType aControlFnc);
    // An end step with all three functions (any may be empty).
    TSimpleCmdItem* AddNewEndItem(uint16_t aCmdNum, int32_t aQueryPValue, TQFunctionType aQueryFnc,
        TControlFunctionType aControlFnc, TEndFunctionType aEndFnc);

    // False for an empty list; else whether every query step has error code 0.
    bool IsAllItemExecuteSuccessed() const;

private:
    static TSimpleCmdItem* MakeQuery(
        TSimpleCmdItem* Item, uint16_t aCmdNum, int32_t aQueryPValue, TQFunctionType aQueryFnc);
    static TSimpleCmdItem* MakeControl(TSimpleCmdItem* Item, uint16_t aCmdNum, TControlFunctionType aControlFnc);
};
