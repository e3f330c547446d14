// The command list: steps, their functions, safe index access and the success summary.

#include "transport/TSimpleCmdItems.h"

#include <QList>

#include <gtest/gtest.h>

namespace {

// Exercises the command list and its steps, which carry a command number, a parameter, an error
// code and up to three functions for query, control and end. This subclass records the item of
// each Update call before passing it on to the base class, so that one test can count which setter
// calls reach the list. The other tests use the plain list to check the success summary, the
// executed mark, index handling and copying. Several checks depend on their order, because reading
// a step's parameter marks the step as executed.
class CountingItems : public TSimpleCmdItems {
public:
    using TSimpleCmdItems::TSimpleCmdItems;
    void Update(TCollectionItem* Item) override
    {
        Updates << Item;
        TSimpleCmdItems::Update(Item);
    }
    QList<TCollectionItem*> Updates;
};

TEST(TSimpleCmdItemsTest, SuccessNeedsEveryQueryStepAnsweredWithoutError)
{
    TSimpleCmdItems list(nullptr);
    // An empty list is not a success, unlike a list that holds only control steps.
    EXPECT_FALSE(list.IsAllItemExecuteSuccessed());
    EXPECT_EQ(list.FirstItem(), nullptr);
    EXPECT_EQ(list.LastItem(), nullptr);

    // Control steps only: nothing to answer, so success.
    list.AddNewControlItem(0, [] { return 0; });
    EXPECT_TRUE(list.IsAllItemExecuteSuccessed());

    // A query step that was never answered keeps error code -1.
    TSimpleCmdItem* query = list.AddNewCmdItem(2, -1, {});
    EXPECT_EQ(query->GetErrorCode(), -1);
    EXPECT_FALSE(list.IsAllItemExecuteSuccessed());
    query->SetErrorCode(0);
    EXPECT_TRUE(list.IsAllItemExecuteSuccessed());
    // End steps do not count, answered or not.
    list.AddNewEndItem(0, -1, {}, {}, [] { return 1; });
    EXPECT_TRUE(list.IsAllItemExecuteSuccessed());
    // An answer with error code 5 spoils the summary even though the earlier query step ended with
    // 0.
    list.AddNewCmdItem(13, -1, {})->SetErrorCode(5);
    EXPECT_FALSE(list.IsAllItemExecuteSuccessed());
}

TEST(TSimpleCmdItemsTest, StepFunctionsAndTheExecutedMark)
{
    TSimpleCmdItems list(nullptr);
    int queries = 0;
    TSimpleCmdItem* query = list.AddNewCmdItem(13, 7, [&] { return ++queries > 0; });
    // The step has no function at all; executing it returns NoControlFnc and still sets the
    // executed mark.
    TSimpleCmdItem* control = list.AddNewControlItem(0, {});
    TSimpleCmdItem* end = list.AddNewEndItem(4, 1, {}, [] { return 1; }, {});

    EXPECT_EQ(control->GetItemType(), TSimpleCmdItemType::SCmdIt_ControlFnc);
    EXPECT_EQ(control->ExecuteControlFnc(), TSimpleCmdItem::NoControlFnc);
    EXPECT_TRUE(control->GetExecuted());
    EXPECT_FALSE(control->ExecuteQueryFnc());

    // This check has to come before the parameter is read, because that read sets the mark.
    EXPECT_FALSE(query->GetExecuted());
    EXPECT_EQ(query->GetQueryPValue(), 7); // reading the parameter is sending the step
    EXPECT_TRUE(query->GetExecuted());
    EXPECT_TRUE(query->ExecuteQueryFnc());
    EXPECT_EQ(queries, 1);

    EXPECT_EQ(end->GetItemType(), TSimpleCmdItemType::SCmdIt_EndFnc);
    EXPECT_EQ(end->GetCmdNum(), 4);
    // Only the control function was given to this end step, so it returns 1 while the end function
    // falls back to NoEndFnc.
    EXPECT_EQ(end->ExecuteControlFnc(), 1);
    EXPECT_EQ(end->ExecuteEndFnc(), TSimpleCmdItem::NoEndFnc);
}

TEST(TSimpleCmdItemsTest, IndexAccessNeverRaises)
{
    TSimpleCmdItems list(nullptr);
    TSimpleCmdItem* a = list.AddNewCmdItem(1, -1, {});
    TSimpleCmdItem* b = list.AddNewCmdItem(2, -1, {});
    // Valid indexes are 0 and 1, so -1 and 2 lie just outside either end.
    EXPECT_EQ(list.GetItem(-1), nullptr);
    EXPECT_EQ(list.GetItem(2), nullptr);
    list.SetItem(5, a); // ignored
    EXPECT_EQ(list.Count(), 2);

    // Steps inserted outside the list go to its nearest end.
    TSimpleCmdItem* first = list.InsertNewCmdItem(-1, 9, 3, {});
    // Index 10 is beyond the three steps present, so this one is appended.
    TSimpleCmdItem* last = list.InsertNewControlItem(10, 0, [] { return 1; });
    // Inserting at 1 moves a to index 2 and b to index 3; the order is then first, second, a, b,
    // last.
    TSimpleCmdItem* second = list.InsertNewControlItem(1, 0, {});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(list.FirstItem(), first);
    EXPECT_EQ(list.GetItem(1), second);
    EXPECT_EQ(list.GetItem(2), a);
    EXPECT_EQ(list.GetItem(3), b);
    EXPECT_EQ(list.LastItem(), last);
    EXPECT_EQ(first->GetCmdNum(), 9);
    EXPECT_EQ(first->GetQueryPValue(), 3);
    EXPECT_EQ(last->GetItemType(), TSimpleCmdItemType::SCmdIt_ControlFnc);
}

TEST(TSimpleCmdItemsTest, ChangesReachTheListOnlyWhenAValueDiffers)
{
    // Declared before the list, so the owner outlives it.
    struct Owner : TPersistent {
    } ownerObject;
    CountingItems list(&ownerObject);
    EXPECT_EQ(list.GetOwner(), &ownerObject);
    TSimpleCmdItem* item = list.Add();
    // Drops whatever Add reported, so that only the setter calls below are counted.
    list.Updates.clear();
    // These four values are what a new step already holds: command 0, error code -1, parameter -1
    // and the query type.
    item->SetCmdNum(0);
    item->SetErrorCode(-1);
    item->SetQueryPValue(-1);
    item->SetItemType(TSimpleCmdItemType::SCmdIt_QueryFnc);
    EXPECT_TRUE(list.Updates.isEmpty());
    item->SetCmdNum(12);
    item->SetErrorCode(0);
    // Two real changes, 0 to 12 and -1 to 0, give two entries for the same item.
    EXPECT_EQ(list.Updates, (QList<TCollectionItem*> { item, item }));
}

TEST(TSimpleCmdItemsTest, AssignCopiesEveryField)
{
    TSimpleCmdItems list(nullptr);
    // All three functions are filled with different results, so a mix-up while copying would be
    // noticed.
    TSimpleCmdItem* source = list.AddNewEndItem(
        15, 4, [] { return true; }, [] { return 0; }, [] { return 33; });
    source->SetErrorCode(0);
    TSimpleCmdItem* copy = list.Add();
    copy->Assign(source);
    EXPECT_EQ(copy->GetItemType(), TSimpleCmdItemType::SCmdIt_EndFnc);
    EXPECT_EQ(copy->GetCmdNum(), 15);
    EXPECT_EQ(copy->GetErrorCode(), 0);
    // Checked before the copy's own parameter is read below, which would set its mark.
    EXPECT_FALSE(copy->GetExecuted());
    EXPECT_TRUE(source->GetExecuted()); // the copy read the source's parameter
    EXPECT_EQ(copy->GetQueryPValue(), 4);
    EXPECT_TRUE(copy->ExecuteQueryFnc());
    EXPECT_EQ(copy->ExecuteEndFnc(), 33);
    // A list cannot take over a single step, so Assign raises EConvertError.
    TSimpleCmdItems other(nullptr);
    EXPECT_THROW(other.Assign(source), EConvertError);
}

} // namespace
