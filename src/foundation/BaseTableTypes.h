#pragma once
// Enumerations and event types of the device table model (TBaseTableItem, TBaseTableItems,
// TBaseTableHolder).

#include "platform/Events.h"

#include <cstdint>
#include <functional>

class TBaseTableItem;

// Where a row stands between reading, editing and writing.
enum class TBaseTableItemItemState : uint8_t {
    BTItemS_NotDefined,
    BTItemS_UnInitialized,
    BTItemS_NewItemValueChanged,
    BTItemS_ItemValueChanged,
    BTItemS_ItemValueOk,
    BTItemS_ItemValueDownloadedOk,
    BTItemS_ItemValueWrong,
};

// Result of a table check. The model keeps no texts for these; windows that show a result supply their
// own. (The level-to-volume table has a TTableCheckError of its own with 7 values.)
enum class TTableCheckError : uint8_t {
    tce_NoError,
    tce_TableIsEmpty,
    tce_TableItemsIsAllZero,
    tce_TableFieldsNotMonotonIncrescen,
    tce_TableInputFieldsNotMonotonIncrescen,
    tce_TableOutputFieldsNotMonotonIncrescen,
    tce_TableInputFieldsNotMonotonDecreasing,
    tce_TableOutputFieldsNotMonotonDecreasing,
    tce_TableFirstItemIsZero,
    tce_TableFirstItemIsNotZero,
    tce_TableIsWrongErrorNotDefined,
    tce_TableIsWrongShowErrorCode,
};

enum class TBaseTableAutoTableCheckMode : uint8_t { tacMode_CheckOff, tacMode_CheckOnAfterChanged };

// Duplicates mode of a list; tables keep and copy it, subclasses decide whether to honour it.
enum class TDuplicates : uint8_t { dupIgnore, dupAccept, dupError };

// A row changed; ItemIndexID is the row's index.
using TTableItemChangedEvent = std::function<void(TObject* Sender, int32_t ItemIndexID)>;
using TBaseTableItemChangedEvent = std::function<void(TObject* Sender, TBaseTableItem* Item)>;
using TBaseTableItemDelEvent = std::function<void(TObject* Sender, TBaseTableItem* DeleteItem)>;
using TBaseTableItemSelectedEvent = std::function<void(TObject* Sender, TBaseTableItem* SelectedItem)>;
// Before or after a table's own check; may change every result.
using TBaseTableCheckTableIsOkBeforeEvent = std::function<void(TObject* Sender, bool& TableIsOk,
    TTableCheckError& TableErrorState, int32_t& TableErrorCode, TBaseTableItem*& FirstWrongItem)>;
using TBaseTableCheckTableIsOkEvent = TBaseTableCheckTableIsOkBeforeEvent;
using TBaseTableHolderProgressEvent = std::function<void(TObject* Sender, int32_t TotalSize, int32_t ProgressPoz)>;
using TBaseTableHolderLoadSavedCompleteEvent = std::function<void(TObject* Sender, int32_t NumberOfItems)>;
