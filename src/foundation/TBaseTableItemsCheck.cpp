// The table check of TBaseTableItems (kept apart from the rest of the class for its length).

#include "foundation/TBaseTableItems.h"

#include <algorithm>
#include <iterator>

namespace {

using E = TTableCheckError;

// What a pair code (the low 7 bits of CheckItemPair) means; codes not listed here, other than 0 (fine) and
// 1 (first item is zero), are errors the table cannot name.
struct PairCodeError {
    int32_t code;
    TTableCheckError error;
};
constexpr PairCodeError kPairCodeErrors[] = {
    { 7, E::tce_TableInputFieldsNotMonotonIncrescen },
    { 8, E::tce_TableInputFieldsNotMonotonDecreasing },
    { 11, E::tce_TableOutputFieldsNotMonotonIncrescen },
    { 12, E::tce_TableOutputFieldsNotMonotonDecreasing },
    { 14, E::tce_TableIsWrongShowErrorCode },
};
// Codes that mean "this row is zero": they do not count against a table that has not yet had a fine pair,
// and a table whose rows all give one of them alone is all zero.
constexpr int32_t kZeroRowCodes[] = { 2, 6, 10 };

constexpr int32_t kPairFine = 0;
constexpr int32_t kFirstItemIsZero = 1;
constexpr int32_t kPairCodeMask = 0x7F;

TTableCheckError ErrorOfPairCode(int32_t code)
{
    for (const PairCodeError& entry : kPairCodeErrors)
        if (entry.code == code)
            return entry.error;
    return E::tce_TableIsWrongErrorNotDefined;
}

bool IsZeroRowCode(int32_t code)
{
    return std::find(std::begin(kZeroRowCodes), std::end(kZeroRowCodes), code) != std::end(kZeroRowCodes);
}

} // namespace

bool TBaseTableItems::TableCheckIsOk(bool SelectFirstWrongItem)
{
    TTableCheckError error = E::tce_NoError;
    return TableCheckIsOk(error, SelectFirstWrongItem);
}

// Steps: empty rows go first (when FAutoRemoveEmptyItemsBeforeCheck); an empty table fails with
// tce_TableIsEmpty; OnCheckTableBeforeSelfCheck, when set, replaces the own check; a one-row table fails
// (tce_TableItemsIsAllZero when its row alone is not fine, else with the caller's error value); larger
// tables go through CheckPairs. OnCheckTableAfterSelfCheck may then change every result. The error's
// ordinal becomes the error code, except for tce_TableIsWrongShowErrorCode, whose code a subclass or an
// event set.
bool TBaseTableItems::TableCheckIsOk(TTableCheckError& aTableError, bool SelectFirstWrongItem)
{
    bool result = false;
    FTableCheckErrorCode = 0;
    if (FAutoRemoveEmptyItemsBeforeCheck)
        DelEmptyItems();
    // The first row is taken after the empty rows are gone: taken before, it could be a deleted row.
    TBaseTableItem* wrongItem = FirstItem();

    if (Count() == 0) {
        aTableError = E::tce_TableIsEmpty;
        wrongItem = nullptr;
    } else if (FOnTableCheckIsOkBeforeSelfCheck) {
        const TBaseTableCheckTableIsOkBeforeEvent before = FOnTableCheckIsOkBeforeSelfCheck;
        before(this, result, aTableError, FTableCheckErrorCode, wrongItem);
    } else if (Count() == 1) {
        if (CheckItemPair(FirstItem(), nullptr) != kPairFine)
            aTableError = E::tce_TableItemsIsAllZero;
    } else {
        result = CheckPairs(aTableError, wrongItem);
    }

    if (FOnTableCheckIsOk) {
        const TBaseTableCheckTableIsOkEvent after = FOnTableCheckIsOk;
        after(this, result, aTableError, FTableCheckErrorCode, wrongItem);
    }
    FTableCheckError = aTableError;
    if (aTableError != E::tce_TableIsWrongShowErrorCode)
        FTableCheckErrorCode = static_cast<int32_t>(aTableError);
    if ((!result || aTableError != E::tce_NoError) && SelectFirstWrongItem && wrongItem
        && wrongItem->GetCollection() == this)
        SelectOnly(wrongItem);
    return result;
}

// Each row against the next one, stopping at the first pair that is not fine. A pair code 1 (first item
// is zero) stops the walk without failing it. A table that has had no fine pair is then tested row by row:
// when every row alone is zero (2, 6 or 10) the table is all zero; otherwise it passes. Any other code fails
// the table with its row (the second of the pair) as the wrong one.
bool TBaseTableItems::CheckPairs(TTableCheckError& Error, TBaseTableItem*& WrongItem)
{
    bool noErrorSoFar = true;
    bool noFinePair = true;
    const int last = Count() - 1;
    int i = 0;
    for (; i < last; ++i) {
        const int32_t code = CheckItemPair(GetItem(i), GetItem(i + 1)) & kPairCodeMask;
        if (code == kPairFine) {
            noFinePair = false;
            continue;
        }
        if (code == kFirstItemIsZero) {
            Error = E::tce_TableFirstItemIsZero;
            WrongItem = GetItem(i);
            break;
        }
        Error = ErrorOfPairCode(code);
        WrongItem = GetItem(i + 1);
        noErrorSoFar = false;
        if (!IsZeroRowCode(code))
            noFinePair = false;
        break;
    }
    if (noErrorSoFar && noFinePair) {
        bool allZero = true;
        for (int k = i; k <= last && allZero; ++k)
            allZero = IsZeroRowCode(CheckItemPair(GetItem(k), nullptr));
        if (allZero) {
            Error = E::tce_TableItemsIsAllZero;
            WrongItem = FirstItem();
            noErrorSoFar = false;
        } else {
            noFinePair = false;
        }
    }
    if (noErrorSoFar && !noFinePair) {
        Error = E::tce_NoError;
        return true;
    }
    return false;
}

void TBaseTableItems::SelectOnly(TBaseTableItem* Item)
{
    DeSelectAll();
    Item->SetSelected(true);
}
