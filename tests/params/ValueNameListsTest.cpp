// Value-name lists, their table and the item's selection of a list.

#include "ParamTestSupport.h"
#include "params/TValueNameLists.h"

#include <gtest/gtest.h>

namespace {

// Adds one list to the table, which keeps it; the returned pointer is for access. Codes run from
// 100 in entry order, so the second entry has code 101.
TValueNameList* AddList(
    TValueNameLists& table, int group, std::initializer_list<std::pair<double, const char*>> entries)
{
    TValueNameList* list = table.Add()->GetValueNameList();
    list->SetGroupID(group);
    int code = 100;
    for (const auto& [value, caption] : entries) {
        TValueNameListItem* entry = list->Add();
        entry->SetValue(value);
        entry->SetCaption(QString::fromUtf8(caption));
        entry->SetCode(code++);
    }
    return list;
}

// Gives the selected lists by their row in the whole table, not by their place in the selection.
QList<int> SelectedRows(TValueNameLists& table)
{
    QList<int> rows;
    TSelectedGroupsListsItems* selection = table.GetSelectedGroupListsItems();
    for (int i = 0; i < selection->Count(); ++i)
        rows << selection->GetItem(i)->GetIndex();
    return rows;
}

} // namespace

// Entries 1 and 2 share the value 2, and the earlier one wins. Captions must match in full and in
// case. A miss gives null, so callers have to check.
TEST(ValueNameLists, LookupsTakeTheFirstMatch)
{
    TValueNameLists table(nullptr);
    TValueNameList* list = AddList(table, 0, { { 1, "one" }, { 2, "two" }, { 2, "two again" } });
    EXPECT_EQ(list->GetItemByValue(2.0)->GetNoIndex(), 1);
    EXPECT_EQ(list->GetItemByCaption(QStringLiteral("two again"))->GetNoIndex(), 2);
    EXPECT_EQ(list->GetItemByCaption(QStringLiteral("Two")), nullptr);
    EXPECT_EQ(list->GetItemByCodeValue(100)->GetCaption(), "one");
    TValueNameList empty(nullptr);
    EXPECT_EQ(empty.GetItemByValue(2.0), nullptr);
}

// The selection is kept up to date as lists come and go, without choosing the group again.
TEST(ValueNameLists, SelectionFollowsTheGroup)
{
    TValueNameLists table(nullptr);
    AddList(table, 3, {});
    AddList(table, 5, {});
    AddList(table, 3, {});
    table.SetSelectedGroupID(3);
    EXPECT_EQ(SelectedRows(table), QList<int>({ 0, 2 }));
    table.SetSelectedGroupID(-1);
    // No list has group -1, so this empties the selection.
    EXPECT_TRUE(SelectedRows(table).isEmpty());
    table.SetSelectedGroupID(3);
    EXPECT_EQ(SelectedRows(table), QList<int>({ 0, 2 }));
    AddList(table, 3, {});
    EXPECT_EQ(SelectedRows(table), QList<int>({ 0, 2, 3 }));
    table.Delete(0);
    // Deleting row 0 moves the others up: rows 2 and 3 become 1 and 2, and group 5 is now at row
    // 0.
    EXPECT_EQ(SelectedRows(table), QList<int>({ 1, 2 }));
    EXPECT_EQ(table.GetValueNameListByGroupID(5), table.GetItem(0)->GetValueNameList());
}

// The list index counts within the selected group, not over the whole table.
TEST(ValueNameLists, ItemLooksNamesUpInItsSelectedList)
{
    TFreeItem<TFloatParamItem> item;
    TValueNameLists* table = item->GetValueNameListsTable();
    AddList(*table, 0, { { 0, "Off" }, { 1, "On" } });
    AddList(*table, 0, { { 0, "Aus" }, { 1, "Ein" } });
    AddList(*table, 1, { { 1, "metric" } });
    item->SetValue(1.7);
    // 1.7 is cut to 1 for the lookup, which finds "On"; rounding would look for 2.
    EXPECT_EQ(item->GetNameFromSelectedVNListBySelfValue(), "On");
    EXPECT_EQ(item->GetCodeFromSelectedVNListBySelfValue(), 101);
    item->SetSelectedValueNameListIndex(1);
    EXPECT_EQ(item->GetNameFromSelectedVNListBySelfValue(), "Ein");
    item->SetSelectedValueNameListGroupIndex(1);
    // The index is still 1 from before, but group 1 has a single list, so nothing is selected
    // until the index goes back to 0.
    EXPECT_EQ(item->GetSelectedValueNameList(), nullptr);
    item->SetSelectedValueNameListIndex(0);
    EXPECT_EQ(item->GetNameFromSelectedVNListByValue(1), "metric");
    EXPECT_EQ(item->GetNameFromSelectedVNListByValue(2), "");
    // A missing entry gives code 0, the same as an entry whose code is 0.
    EXPECT_EQ(item->GetCodeFromSelectedVNListByValue(2), 0);

    TFreeItem<TStringParamItem> text;
    AddList(*text->GetValueNameListsTable(), 0, { { 0, "zero" } });
    // A string item gets no name by its own value, although the list has an entry for 0.
    EXPECT_EQ(text->GetNameFromSelectedVNListBySelfValue(), "");
}

// The copy has its group selected too, so its row 1 is in the selection without a further call.
TEST(ValueNameLists, AssignCopiesListsAndSelection)
{
    TValueNameLists source(nullptr);
    AddList(source, 3, { { 1, "a" } });
    AddList(source, 4, { { 2, "b" } });
    source.SetSelectedGroupID(4);
    // A mark on a single entry, to show that the copy reaches down to the entries' own fields.
    source.GetItem(0)->GetValueNameList()->GetItem(0)->SetSpecTag(true);
    TValueNameLists copy(nullptr);
    copy.Assign(&source);
    EXPECT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.GetSelectedGroupID(), 4);
    EXPECT_EQ(SelectedRows(copy), QList<int>({ 1 }));
    EXPECT_EQ(copy.GetItem(1)->GetValueNameList()->GetItem(0)->GetCaption(), "b");
    EXPECT_TRUE(copy.GetItem(0)->GetValueNameList()->GetItem(0)->GetSpecTag());
}
