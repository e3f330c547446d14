#pragma once
// Types of the level-to-volume table (TVMTHolder with its TVMTItem rows): what changed in a row, the
// table check's verdicts, and the events of rows, table and links.
//
// The device table model has a TTableCheckError of its own (12 values); this one lives in the namespace
// VMTContainer so that both can be used side by side.

#include "platform/Events.h"

#include <cstdint>
#include <functional>

class TObject;
class TVMTItem;

// What changed in a row.
enum class TVMTItemChangedList : uint8_t {
    vmcAll,
    vmcInputValue,
    vmcInputDim,
    vmcOutputValue,
    vmcOutputDim,
    vmcStatus,
    vmcSelectedState,
    vmcValidState,
    vmcMyNoIndex,
};

namespace VMTContainer {

// Verdict of the table check.
enum class TTableCheckError : uint8_t {
    tce_NoError,
    tce_TableIsEmpty,
    tce_TableItemsIsAllZero,
    tce_TableInputFieldsNotMonotonIncrescen,
    tce_TableOutputFieldsNotMonotonIncrescen,
    tce_TableFirstItemIsZero,
    // A table that fails for a reason none of the others names (a table of a single row).
    tce_TableIsWrongErrorNotDefined,
};

} // namespace VMTContainer

using TVMTDataChangedEvent = std::function<void(TObject* Sender, TVMTItemChangedList WhichChanged)>;
using TVMTItemChangedEvent = std::function<void(TObject* Sender, int32_t ChangedItemIndexID, TVMTItem* Item)>;
using TVMTItemDelEvent = std::function<void(TObject* Sender, int32_t ItemIndexID)>;
using TVMTItemSelectedEvent = std::function<void(TObject* Sender, TVMTItem* SelectedItem)>;
using TVMTCheckTableIsOkEvent = std::function<void(
    TObject* Sender, bool& TableIsOk, VMTContainer::TTableCheckError& TableErrorState, TVMTItem*& FirstWrongItem)>;
using TVMTItemsProgressEvent = std::function<void(TObject* Sender, int32_t TotalSize, int32_t ProgressPoz)>;
using TVMTLoadSavedCompleteEvent = std::function<void(TObject* Sender, int32_t LoadedSavedNum)>;
