/*
 * Exercises a list of echo maps, each of which owns a curve of points, through its public calls.
 * The list reports to two places: a registered link object and its own handlers. A recorder writes
 * both into one log, so a test can compare the order across the two channels as well as the events
 * themselves. Every fixture test starts with a fresh empty list, and the recorder is created after
 * the setup whose events are of no interest. Further tests cover lookup, sibling pairing between
 * curves, copying, and what is reported while a list is destroyed.
 */
#include "echo/TEchoMapsItems.h"
#include "EchoTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Records the list's notifications, maps named by their identifier.
class ListEvents {
public:
    // The handlers capture this and the list is given the address of link, so a recorder has to
    // stay where it was built while the list can still notify. On the list's own side just four
    // events are recorded, so adding a map shows no "own" add entry.
    explicit ListEvents(TEchoMapsItems& list)
        : link(nullptr)
        , list(list)
    {
        link.SetOnChanged([this](TObject*) { log << "link.changed"; });
        link.SetOnBeginUpdate([this](TObject*) { log << "link.begin"; });
        link.SetOnEndUpdate([this](TObject*) { log << "link.end"; });
        link.SetOnItemChanged([this](TObject*, TEchoMapsItem* m) { log << Map("link.item", m); });
        link.SetOnItemAdd([this](TObject*, TEchoMapsItem* m) { log << Map("link.add", m); });
        link.SetOnItemDel([this](TObject*, TEchoMapsItem* m) { log << Map("link.del", m); });
        list.RegisterLink(&link);
        list.SetOnChanged([this](TObject*) { log << "own.changed"; });
        list.SetOnItemChanged([this](TObject*, TEchoMapsItem* m) { log << Map("own.item", m); });
        list.SetOnItemDel([this](TObject*, TEchoMapsItem* m) { log << Map("own.del", m); });
        list.SetOnEndUpdate([this](TObject*) { log << "own.end"; });
    }
    // The fixture's list outlives the recorder. Its own handlers hold this, so they are taken off
    // here; otherwise a later change of the list would write into a destroyed log.
    ~ListEvents()
    {
        list.SetOnChanged(nullptr);
        list.SetOnItemChanged(nullptr);
        list.SetOnItemDel(nullptr);
        list.SetOnEndUpdate(nullptr);
    }
    static QString Map(const char* what, TEchoMapsItem* map)
    {
        return QStringLiteral("%1(%2)").arg(what).arg(map->GetEItemID());
    }
    // Returns what was logged since the last call and empties the log, so each expectation covers
    // just the step before it.
    QStringList Take()
    {
        QStringList taken = log;
        log.clear();
        return taken;
    }
    TEchoMapsItemsEventLinks link;
    TEchoMapsItems& list;
    QStringList log;
};

class TEchoMapsItemsTest : public ::testing::Test {
protected:
    // Maps 1 to 4 whose curves hold that many points.
    void AddFourMaps()
    {
        // Map n gets n points, so the curves differ in length and the four maps hold 1 + 2 + 3 + 4
        // = 10 points.
        for (int id = 1; id <= 4; ++id) {
            TEchoMapsItem* map = list.AddNewItem(id, QStringLiteral("Map%1").arg(id));
            for (int i = 0; i < id; ++i)
                map->GetEchoMap()->AddNewItem(i, 1.0);
        }
    }
    // The lookup result is used without a null check, so the identifier must be present in the
    // list.
    TEchoMapItems* Curve(int id) const { return list.FindItemByID(id)->GetEchoMap(); }
    TEchoMapsItems list { nullptr };
};

} // namespace

TEST_F(TEchoMapsItemsTest, NewNamedMapDefaults)
{
    // Add leaves the map unnamed: identifier -1, no caption and the value-ok flag off. Its curve
    // already exists, is empty and has the map as its owner.
    TEchoMapsItem* map = list.Add();
    EXPECT_EQ(map->GetEItemID(), -1);
    EXPECT_EQ(map->GetCaptionName(), QString());
    EXPECT_FALSE(map->GetValueOkValid());
    ASSERT_NE(map->GetEchoMap(), nullptr);
    EXPECT_EQ(map->GetEchoMap()->Count(), 0);
    EXPECT_EQ(map->GetEchoMap()->GetAmplUnitCode(), 244);
    EXPECT_EQ(map->GetEchoMap()->GetOwner(), map);
}

TEST_F(TEchoMapsItemsTest, AddNewItemNamesTheMapAndNotifiesAddThenItemChanged)
{
    ListEvents events(list);
    TEchoMapsItem* map = list.AddNewItem(7, QStringLiteral("LF-EchoMap"));
    EXPECT_EQ(map->GetEItemID(), 7);
    EXPECT_EQ(map->GetCaptionName(), QStringLiteral("LF-EchoMap"));
    EXPECT_TRUE(map->GetValueOkValid());
    // The map enters the list before it is named, so the first events still carry -1. Identifier,
    // caption and flag are then reported together as one change carrying 7. In each pair the link
    // hears of the event before the list's own handler.
    EXPECT_EQ(events.Take(),
        (QStringList { "link.add(-1)", "own.item(-1)", "link.changed", "own.changed", "link.item(7)", "own.item(7)",
            "link.changed", "own.changed" }));
    // Writing the value a map already has is not a change and notifies nobody.
    map->SetCaptionName(QStringLiteral("LF-EchoMap"));
    EXPECT_TRUE(events.Take().isEmpty());
    // Changes inside the curve stay with the curve.
    map->GetEchoMap()->AddNewItem(1.0, 2.0);
    EXPECT_TRUE(events.Take().isEmpty());
}

TEST_F(TEchoMapsItemsTest, DeleteReportsTheMapTwice)
{
    AddFourMaps();
    ListEvents events(list);
    EXPECT_TRUE(list.Delete(0));
    // One deletion gives two rounds of delete events and then a single change. The map is still
    // alive in both rounds, since the handler reads its identifier 1 each time.
    EXPECT_EQ(events.Take(),
        (QStringList { "link.del(1)", "own.del(1)", "link.del(1)", "own.del(1)", "link.changed", "own.changed" }));
    // Three maps remain at positions 0 to 2, so position 3 is out of range and is refused with
    // false.
    EXPECT_FALSE(list.Delete(3));
    list.DelAllItems();
    EXPECT_EQ(list.Count(), 0);
    // The log spans the refused deletion and the clearing of three maps: the first reports no
    // change and the second reports one for all three.
    EXPECT_EQ(events.Take().count(QStringLiteral("own.changed")), 1);
}

TEST_F(TEchoMapsItemsTest, FindingByIdentifierAndCaption)
{
    AddFourMaps();
    // Identifiers need not be unique. The twin is appended behind the original 2, and the lookup
    // returns the first match in list order.
    TEchoMapsItem* twin = list.AddNewItem(2, QStringLiteral("Twin"));
    EXPECT_EQ(list.FindItemByID(2), list.GetItem(1));
    EXPECT_NE(list.FindItemByID(2), twin);
    EXPECT_EQ(list.FindItemByID(9), nullptr);
    EXPECT_EQ(list.FindItemByCaptionName(QStringLiteral("Map3")), list.GetItem(2));
    // Captions are compared with regard to case.
    EXPECT_EQ(list.FindItemByCaptionName(QStringLiteral("map3")), nullptr);
}

TEST_F(TEchoMapsItemsTest, PairingAndClearingSiblings)
{
    AddFourMaps();
    // One call sets both directions: each curve points at the other.
    EXPECT_TRUE(list.SetItemSibling(1, 3));
    EXPECT_EQ(Curve(1)->GetSiblingEchoMapItems(), Curve(3));
    EXPECT_EQ(Curve(3)->GetSiblingEchoMapItems(), Curve(1));

    // An unknown first map is refused and leaves existing pairings alone, unlike an unknown second
    // map, which clears the first one's pairing below.
    EXPECT_FALSE(list.SetItemSibling(9, 1));
    EXPECT_EQ(Curve(1)->GetSiblingEchoMapItems(), Curve(3));

    EXPECT_TRUE(list.SetItemSibling(1, 9)); // no second map: the pairing of map 1 is cleared
    EXPECT_EQ(Curve(1)->GetSiblingEchoMapItems(), nullptr);
    EXPECT_EQ(Curve(3)->GetSiblingEchoMapItems(), nullptr);

    EXPECT_TRUE(list.SetItemSibling(QStringLiteral("Map2"), QStringLiteral("Map4")));
    EXPECT_EQ(Curve(4)->GetSiblingEchoMapItems(), Curve(2));
    // Pairing 2 with 1 leaves map 4 pointing at map 2.
    EXPECT_TRUE(list.SetItemSibling(2, 1));
    EXPECT_EQ(Curve(2)->GetSiblingEchoMapItems(), Curve(1));
    EXPECT_EQ(Curve(4)->GetSiblingEchoMapItems(), Curve(2));

    EXPECT_TRUE(list.ClearItemSibling(3)); // no sibling: nothing to do
    EXPECT_TRUE(list.ClearItemSibling(QStringLiteral("Map1")));
    EXPECT_EQ(Curve(1)->GetSiblingEchoMapItems(), nullptr);
    EXPECT_EQ(Curve(2)->GetSiblingEchoMapItems(), nullptr);
    // False means that no such map exists; a map without a sibling still counts as success, as
    // with map 3 above.
    EXPECT_FALSE(list.ClearItemSibling(QStringLiteral("Nope")));
}

TEST_F(TEchoMapsItemsTest, ADeletedMapLeavesNoDanglingSibling)
{
    AddFourMaps();
    list.SetItemSibling(1, 3);
    // Delete takes a position, not an identifier: position 2 holds map 3, the sibling of map 1.
    list.Delete(2);
    EXPECT_EQ(Curve(1)->GetSiblingEchoMapItems(), nullptr);
}

TEST_F(TEchoMapsItemsTest, CountingAndClearingAllCurves)
{
    list.AddNewItem(1, QStringLiteral("a"));
    list.AddNewItem(2, QStringLiteral("b"));
    list.AddNewItem(3, QStringLiteral("c"));
    for (int i = 0; i < 500; ++i)
        Curve(1)->AddNewItem(i, 1.0);
    for (int i = 0; i < 250; ++i)
        Curve(3)->AddNewItem(i, 1.0);
    // Map 2 stays empty, so the sum is 500 + 0 + 250.
    EXPECT_EQ(list.CountAllItemsItemCount(), 750);
    list.ClearAllItemsEchoMap();
    EXPECT_EQ(list.CountAllItemsItemCount(), 0);
    EXPECT_EQ(list.Count(), 3);
}

TEST_F(TEchoMapsItemsTest, AssignCopiesMapsInOrder)
{
    TEchoMapsItems source(nullptr);
    source.AddNewItem(4, QStringLiteral("SW"));
    source.AddNewItem(1, QStringLiteral("LF"))->GetEchoMap()->AddNewItem(2.0, 3.0);
    source.Add()->SetEItemID(8); // value-ok flag off
    // A map that is in the target beforehand shows that Assign replaces the content: the count is
    // 3 afterwards, not 4.
    list.AddNewItem(9, QStringLiteral("old"));

    list.Assign(&source);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetItem(0)->GetEItemID(), 4);
    EXPECT_EQ(list.GetItem(1)->GetCaptionName(), QStringLiteral("LF"));
    EXPECT_TRUE(list.GetItem(1)->GetValueOkValid());
    EXPECT_FALSE(list.GetItem(2)->GetValueOkValid());
    ASSERT_EQ(list.GetItem(1)->GetEchoMap()->Count(), 1);
    // The copy has a curve object of its own with equal points, so the two lists can be changed
    // and freed independently.
    EXPECT_NE(list.GetItem(1)->GetEchoMap(), source.GetItem(1)->GetEchoMap());
    EXPECT_EQ(list.GetItem(1)->GetEchoMap()->GetItem(0)->GetAmplValue(), 3.0);

    EXPECT_FALSE(list.AddFromOtherItem(nullptr));
    // Null is refused by an exception here and by false in the call above; both leave the three
    // maps in place.
    EXPECT_THROW(list.Assign(nullptr), EConvertError);
    EXPECT_EQ(list.Count(), 3);
}

TEST_F(TEchoMapsItemsTest, WritingTheCurveCopiesIntoTheOwnedOne)
{
    TEchoMapsItem* map = list.AddNewItem(1, QStringLiteral("a"));
    TEchoMapItems* owned = map->GetEchoMap();
    TEchoMapItems other(nullptr);
    other.AddNewItem(1.0, 2.0);
    int changes = 0;
    // The handler captures a local variable by reference, so it is removed at the end of the test,
    // before the fixture destroys the list.
    list.SetOnItemChanged([&](TObject*, TEchoMapsItem*) { ++changes; });
    map->SetEchoMap(&other);
    // The curve object stays the same and just its points are replaced, so a pointer to it
    // obtained earlier remains usable.
    EXPECT_EQ(map->GetEchoMap(), owned);
    EXPECT_EQ(owned->Count(), 1);
    EXPECT_EQ(changes, 1);
    // Handing a map its own curve neither empties it nor reports a change.
    map->SetEchoMap(owned);
    EXPECT_EQ(changes, 1);
    EXPECT_THROW(map->SetEchoMap(nullptr), EConvertError);
    EXPECT_EQ(owned->Count(), 1);
    list.SetOnItemChanged(nullptr);
}

TEST_F(TEchoMapsItemsTest, AssignToAPlainItemCopiesOnlyTheItemFields)
{
    TEchoMapsItem* map = list.AddNewItem(5, QStringLiteral("a"));
    TEchoMapsItem* target = list.Add();
    target->Assign(map);
    EXPECT_EQ(target->GetEItemID(), 5);
    EXPECT_TRUE(target->GetValueOkValid());
    // Another kind of item takes the value-ok flag; something that is no item refuses.
    TEchoMapItems curve(nullptr);
    TEchoMapItem* point = curve.Add();
    // Assigning across item types carries over what the common base has, here the flag; the
    // qualified call below reads it through that base.
    point->Assign(map);
    EXPECT_TRUE(point->TBaseItem::GetValueOkValid());
    TEchoMapWinInfo info(nullptr);
    EXPECT_THROW(info.Assign(map), EConvertError);
}

TEST_F(TEchoMapsItemsTest, FreeingTheListReportsEachMap)
{
    // Created on the heap so that the list can be destroyed while the link and the log still
    // exist.
    auto* owned = new TEchoMapsItems(nullptr);
    owned->AddNewItem(1, QStringLiteral("a"));
    owned->AddNewItem(2, QStringLiteral("b"));
    QStringList log;
    TEchoMapsItemsEventLinks link(nullptr);
    link.SetOnItemDel([&](TObject*, TEchoMapsItem* m) { log << QString::number(m->GetEItemID()); });
    link.SetOnChanged([&](TObject*) { log << "changed"; });
    owned->RegisterLink(&link);
    delete owned;
    // Maps are freed from the last to the first, each reported once and with its identifier still
    // readable. No change event follows, unlike after Delete.
    EXPECT_EQ(log, (QStringList { "2", "1" }));
}
