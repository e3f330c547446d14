/*
 * Tests a component that owns a table, and the unit-code table that the rows refer to. The test
 * holder gets its table when NewObject builds it and passes calls such as SetEnabled and
 * RegisterLink on to it, while the plain base holder has no table and ignores them. A unit-code
 * table set on the holder is handed down to the rows, and freeing it must clear the reference in
 * holder, table and rows.
 */
#include "TestTable.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Knows a single unit, code 11 with the text Pa, so the expected results can be read straight from
// these overrides.
class TFixedUnits : public TCustomUnitCodeTableComp {
public:
    using TCustomUnitCodeTableComp::GetAndFillUnitCodeListTo;
    using TCustomUnitCodeTableComp::GetUnitStrByUnitCode;
    using TCustomUnitCodeTableComp::TCustomUnitCodeTableComp;
    bool GetUnitStrByUnitCode(uint16_t code, QString& text) const override
    {
        if (code != 11)
            return false;
        text = "Pa";
        return true;
    }
    int32_t GetUnitClassTypeByUnitCode(uint16_t code) const override { return code == 11 ? 2 : 22; }
    bool GetAndFillUnitCodeListTo(
        QStringList* list, bool captionValue, QChar separator, bool, bool clear) const override
    {
        if (!list)
            return false;
        // Entries are appended unless the caller asks for clearing, which is why "kept" survives
        // the short form.
        if (clear)
            list->clear();
        *list << (captionValue ? QStringLiteral("Pa") + separator + QStringLiteral("11")
                               : QStringLiteral("Pa(Code: 11)"));
        return !list->isEmpty();
    }
};

TEST(TCustomUnitCodeTableCompTest, TheShortFormsGoThroughTheAbstractOnes)
{
    TFixedUnits units(nullptr);
    EXPECT_EQ(units.GetUnitStrByUnitCode(11), "Pa");
    EXPECT_EQ(units.GetUnitStrByUnitCode(12), "");
    QString text;
    // The two extra numbers make no difference here, because the override that answers sees just
    // the code.
    EXPECT_TRUE(units.GetUnitStrByUnitCode(11, 151, 40, text));
    EXPECT_EQ(units.GetUnitStrByUnitCode(11, 151, 40), "Pa");
    QStringList list { "kept" };
    EXPECT_TRUE(units.GetAndFillUnitCodeListTo(&list));
    // The short form asks for caption and value joined by '=' and leaves the existing entries
    // alone.
    EXPECT_EQ(list, QStringList({ "kept", "Pa=11" }));
    EXPECT_FALSE(units.GetAndFillUnitCodeListTo(nullptr));
}

TEST(TBaseTableHolderTest, NewObjectMakesTheSubclassTableAndTheHolderPassesCallsToIt)
{
    TComponent owner(nullptr);
    auto* holder = NewObject<TTestTableHolder>(&owner);
    ASSERT_NE(holder->Table(), nullptr);
    EXPECT_EQ(holder->Table()->GetOwner(), holder);
    EXPECT_TRUE(holder->GetEnabled());
    holder->SetEnabled(false);
    EXPECT_FALSE(holder->Table()->GetEnabled());

    int changes = 0;
    TBaseTableEventLinks link(nullptr);
    link.SetOnChanged([&](TObject*) { ++changes; });
    holder->RegisterLink(&link);
    holder->Table()->Add();
    // Adding a row may report more than one change, so the test sets a lower bound and no exact
    // count.
    EXPECT_GT(changes, 0);
    holder->UnRegisterLink(&link);

    auto* other = NewObject<TTestTableHolder>(&owner);
    other->Assign(holder);
    EXPECT_FALSE(other->GetEnabled());
    EXPECT_EQ(other->Table()->Count(), 0); // only Enabled is copied
    // Unlike Assign on the holder, this copies the rows, so the one row added above arrives.
    other->SetBaseTableItems(holder->Table());
    EXPECT_EQ(other->Table()->Count(), 1);

    int loaded = -1;
    holder->SetOnLoadComplete([&](TObject*, int32_t n) { loaded = n; });
    holder->DoLoadComplete(12);
    EXPECT_EQ(loaded, 12);
}

TEST(TBaseTableHolderTest, AHolderWithoutATableDoesNothing)
{
    // The base class creates no table of its own, so the getters return null or false and the
    // setters have nothing to act on.
    std::unique_ptr<TBaseTableHolder> holder(NewObject<TBaseTableHolder>(nullptr));
    TFixedUnits units(nullptr);
    TBaseTableEventLinks link(nullptr);
    EXPECT_EQ(holder->GetBaseTableItems(), nullptr);
    EXPECT_FALSE(holder->GetEnabled());
    holder->SetEnabled(true);
    holder->RegisterLink(&link);
    holder->SetUnitCodeTableComp(&units);
    EXPECT_EQ(holder->GetUnitCodeTableComp(), nullptr);
}

TEST(TBaseTableHolderTest, AFreedUnitCodeTableLeavesNoDanglingReference)
{
    std::unique_ptr<TTestTableHolder> holder(NewObject<TTestTableHolder>(nullptr));
    TTestTable* table = holder->Table();
    table->SetTableSize(2);
    // A raw pointer, because the test deletes the object itself while the holder still refers to
    // it.
    auto* units = new TFixedUnits(nullptr);
    holder->SetUnitCodeTableComp(units);
    EXPECT_EQ(holder->GetUnitCodeTableComp(), units);
    EXPECT_EQ(table->Row(1)->GetUnitCodeToUnitStrConverter(), units);
    // A row added later gets the unit-code table too, not just the two rows present when it was
    // set.
    EXPECT_EQ(table->Add()->GetUnitCodeToUnitStrConverter(), units);
    int endUpdates = 0;
    table->SetOnEndUpdate([&](TObject*) { ++endUpdates; });

    delete units;
    EXPECT_EQ(holder->GetUnitCodeTableComp(), nullptr);
    EXPECT_EQ(table->Row(0)->GetUnitCodeToUnitStrConverter(), nullptr);
    EXPECT_EQ(table->Row(0)->UnitConverterChanges, 2); // set, then told it is gone
    // Three rows lose their reference, yet observers get one end event, because the rows are
    // cleared within one bracket.
    EXPECT_EQ(endUpdates, 1);

    // A table without a holder still reads null once its unit-code table is freed.
    TTestTable loose;
    loose.SetTableSize(1);
    auto* more = new TFixedUnits(nullptr);
    loose.SetUnitCodeTableComp(more);
    delete more;
    EXPECT_EQ(loose.GetUnitCodeTableComp(), nullptr);
    EXPECT_EQ(loose.GetItem(0)->GetUnitCodeToUnitStrConverter(), nullptr);
}

} // namespace
