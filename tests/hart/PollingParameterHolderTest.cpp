// The polling parameter list: items keyed by parameter number, updates with their unit rules, the order
// and count of notifications, assignment, and the XML form written to a file and read back.

#include "hart/TPollingParameterHolder.h"
#include "platform/TXmlDocument.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks the polling parameter list through its holder: lookup and update by parameter number,
// notifications, bulk flag changes, copying and XML. The fixture gives each test a new holder, and
// most tests call Fill first, which puts numbers 72, 77 and 3 at indexes 0, 1 and 2. Recorder
// turns the list's callbacks into one ordered list of strings that a test can compare whole. The
// XML tests write items under a node and load them into another holder or a separate target list.
class PollingParameterHolderTest : public ::testing::Test {
protected:
    PollingParameterHolderTest()
        : Holder(nullptr)
        , List(*Holder.PollingParameterTable())
    {
    }
    // Uses both forms of AddNewItem. The longer takes number, caption, group, unit text, unit code
    // and value; the shorter has no caption and takes the unit code straight after the number, so
    // item 3 has code -1 and group 5.
    void Fill()
    {
        List.AddNewItem(72, "Amplitude of the echo in the measuring window", 0, "dB", 244, 0.0);
        List.AddNewItem(77, "TOT1 volume flow totaliser", 0, "", -1, 12.5);
        List.AddNewItem(3, -1, 5, "m", 1.25);
    }
    // Must stay declared before List: members are initialised in declaration order, and List is
    // bound to the table this holder returns.
    TPollingParameterHolder Holder;
    TPollingParamItems& List;
};

// Records every notification of a list, links and single-cast events alike, in order.
struct Recorder {
    // The handlers capture name by value because it is a local of this constructor, while Seen is
    // reached through the recorder itself.
    explicit Recorder(TPollingParamItems& List)
        : Link(nullptr)
    {
        // A null item is recorded as -99, which can't be confused with -1, the number of an item
        // that has not been filled yet.
        const auto name = [](TPollingParamItem* Item) { return Item ? Item->GetNumberID() : -99; };
        Link.SetOnItemChanged(
            [&, name](TObject*, TPollingParamItem* I) { Seen << QString("link changed %1").arg(name(I)); });
        Link.SetOnAddOrInsertItem(
            [&, name](TObject*, TPollingParamItem* I) { Seen << QString("link add %1").arg(name(I)); });
        Link.SetOnDelItem([&, name](TObject*, TPollingParamItem* I) { Seen << QString("link del %1").arg(name(I)); });
        Link.SetOnSelectedItem(
            [&, name](TObject*, TPollingParamItem* I) { Seen << QString("link selected %1").arg(name(I)); });
        Link.SetOnBeginUpdate([&](TObject*) { Seen << "link begin"; });
        Link.SetOnEndUpdate([&](TObject*) { Seen << "link end"; });
        Link.SetOnChanged([&](TObject*) { Seen << "link list changed"; });
        Link.SetOnEnabledChanged([&](TObject*) { Seen << "link enabled"; });
        List.RegisterLink(&Link);
        List.OnItemChanged = [&, name](TObject*, TPollingParamItem* I) { Seen << QString("changed %1").arg(name(I)); };
        List.OnItemAdd = [&, name](TObject*, TPollingParamItem* I) { Seen << QString("add %1").arg(name(I)); };
        List.OnItemDel = [&, name](TObject*, TPollingParamItem* I) { Seen << QString("del %1").arg(name(I)); };
        List.OnItemSelected
            = [&, name](TObject*, TPollingParamItem* I) { Seen << QString("selected %1").arg(name(I)); };
        List.OnBeginUpdate = [&](TObject*) { Seen << "begin"; };
        List.OnEndUpdate = [&](TObject*) { Seen << "end"; };
        List.OnChanged = [&](TObject*) { Seen << "list changed"; };
        List.OnEnabledStateChanged = [&](TObject*) { Seen << "enabled"; };
    }
    TPollingParamTableEventLinks Link;
    QStringList Seen;
};

} // namespace

// A bare Add leaves number and group at -1 and the value marked invalid, although it reads 0.0.
// Items made by AddNewItem are valid from the start.
TEST_F(PollingParameterHolderTest, NewItemDefaults)
{
    TPollingParamItem& item = *List.Add();
    EXPECT_TRUE(item.GetChecked());
    EXPECT_FALSE(item.GetSelected());
    EXPECT_FALSE(item.GetUplDwnl());
    EXPECT_FALSE(item.GetValidValue());
    EXPECT_EQ(item.GetNumberID(), -1);
    EXPECT_EQ(item.GetGroupID(), -1);
    EXPECT_EQ(item.GetValue(), 0.0);
    EXPECT_TRUE(List.GetEnabled());
    EXPECT_TRUE(Holder.GetEnabled());
    EXPECT_EQ(Holder.LastLoadedPNum(), -1);
}

TEST_F(PollingParameterHolderTest, ItemsAreKeyedByParameterNumber)
{
    Fill();
    ASSERT_EQ(List.Count(), 3);
    const TPollingParamItem& first = *List.GetItem(0);
    EXPECT_EQ(first.GetCaptionName(), "Amplitude of the echo in the measuring window");
    EXPECT_EQ(first.GetValueUnitStr(), "dB");
    EXPECT_EQ(first.GetValueUnitCode(), 244);
    EXPECT_TRUE(first.GetValidValue());
    EXPECT_EQ(List.GetItem(2)->GetGroupID(), 5);

    // Numbers 77 and 3 are taken, so both the add and the insert return nullptr and change
    // nothing: the count stays 3 and 77 keeps its caption.
    EXPECT_EQ(List.AddNewItem(77, "again", 1, "m3", 43, 1.0), nullptr);
    EXPECT_EQ(List.InsertNewItem(0, 3, 45, 1, "m", 2.0), nullptr);
    EXPECT_EQ(List.Count(), 3);
    EXPECT_EQ(List.GetItem(1)->GetCaptionName(), "TOT1 volume flow totaliser");

    // The insert moves 77 and 3 up one index, yet the lookups below still find their items because
    // they go by number.
    TPollingParamItem* inserted = List.InsertNewItem(1, 10, "Distance", 2, "m", 45, 4.0);
    ASSERT_NE(inserted, nullptr);
    EXPECT_EQ(inserted->GetIndex(), 1);
    EXPECT_EQ(List.FoundItem(10), inserted);
    EXPECT_EQ(List.FoundItem(11), nullptr);
    EXPECT_FLOAT_EQ(List.GetValue(77), 12.5f);
    // An unknown number reads as 0 and an empty unit, just like an item that really holds these;
    // FoundItem tells the two apart.
    EXPECT_EQ(List.GetValue(11), 0.0f);
    EXPECT_EQ(List.GetValueUnitStr(72), "dB");
    EXPECT_EQ(List.GetValueUnitStr(11), "");
}

TEST_F(PollingParameterHolderTest, UpdateItemUnitRules)
{
    Fill();
    // With adding at update left off, an unknown number is refused and no item appears.
    EXPECT_FALSE(List.UpdateItem(99, 45, "m", 1.0));
    EXPECT_EQ(List.Count(), 3);

    // Cleared first, so that the valid flag seen below can only come from the update.
    List.GetItem(0)->SetValidValue(false);
    ASSERT_TRUE(List.UpdateItem(72, "Echo amplitude", "dBm", -1, 31.5));
    // This reference stays in use over the next updates, which change the item in place.
    const TPollingParamItem& item = *List.FoundItem(72);
    EXPECT_EQ(item.GetCaptionName(), "Echo amplitude");
    EXPECT_EQ(item.GetValue(), 31.5);
    EXPECT_EQ(item.GetValueUnitStr(), "dB"); // -1: unit left alone
    EXPECT_EQ(item.GetValueUnitCode(), 244);
    EXPECT_TRUE(item.GetValidValue());

    ASSERT_TRUE(List.UpdateItem(72, -2, "dBm", 30.0));
    EXPECT_EQ(item.GetValueUnitStr(), "dBm"); // below -1: text only
    EXPECT_EQ(item.GetValueUnitCode(), 244);
    // Code 0 is an ordinary code: it is stored, and the empty text replaces "dBm".
    ASSERT_TRUE(List.UpdateItem(72, 0, "", 30.0));
    EXPECT_EQ(item.GetValueUnitCode(), 0);
    EXPECT_EQ(item.GetValueUnitStr(), "");
    ASSERT_TRUE(List.UpdateItemUnit(72, 57, "%"));
    EXPECT_EQ(item.GetValueUnitStr(), "%");

    // With the setting on, the same call for 99 that failed at the start adds the item, taking the
    // count from 3 to 4.
    List.SetAddNewItemAtUpdate(true);
    ASSERT_TRUE(List.UpdateItem(99, 45, "m", 1.0));
    ASSERT_NE(List.FoundItem(99), nullptr);
    EXPECT_EQ(List.FoundItem(99)->GetValueUnitStr(), "m");
    EXPECT_EQ(List.Count(), 4);
}

TEST_F(PollingParameterHolderTest, NotificationsLinksFirstThenEvents)
{
    Fill();
    // Filling changes the list too, so the flag is cleared to show that SetChecked alone sets it
    // again. The recorder is attached after Fill for the same reason.
    List.SetModified(false);
    Recorder r(List);

    // Items start checked, so this is a real change. The item's own notice comes before the
    // list's, and at each level the link hears it before the single event.
    List.GetItem(1)->SetChecked(false);
    EXPECT_EQ(r.Seen, QStringList({ "link changed 77", "changed 77", "link list changed", "list changed" }));
    EXPECT_TRUE(List.GetModified());

    r.Seen.clear();
    // Selecting reports an ordinary change first and the selection last.
    List.GetItem(2)->SetSelected(true);
    EXPECT_EQ(r.Seen,
        QStringList(
            { "link changed 3", "changed 3", "link list changed", "list changed", "link selected 3", "selected 3" }));

    r.Seen.clear();
    // All three flags start off, so each item changes, but the list reports its change once, just
    // before the end of the update.
    List.UplDwnlCheckedAll();
    EXPECT_EQ(r.Seen.first(), "link begin");
    EXPECT_EQ(r.Seen.count("list changed"), 1);
    EXPECT_EQ(r.Seen.count("changed 72"), 1);
    EXPECT_EQ(r.Seen.mid(r.Seen.size() - 4), QStringList({ "link list changed", "list changed", "link end", "end" }));

    r.Seen.clear();
    // The handlers read the number from the item they are given, so it must still be intact when
    // the deletion is told.
    List.Delete(0);
    EXPECT_EQ(r.Seen.mid(0, 2), QStringList({ "link del 72", "del 72" }));
    r.Seen.clear();
    List.AddNewItem(5, -1, 0, "", 0.0);
    EXPECT_EQ(r.Seen.mid(0, 2), QStringList({ "link add -1", "add -1" })); // told before it is filled

    r.Seen.clear();
    Holder.SetEnabled(false);
    EXPECT_EQ(r.Seen, QStringList({ "link enabled", "enabled" }));
    EXPECT_FALSE(Holder.GetEnabled());
    // Setting the state it already has sends nothing, so the two entries from the first call
    // remain the only ones.
    Holder.SetEnabled(false);
    EXPECT_EQ(r.Seen.size(), 2);
    // Needs the same address that was registered, while r still exists: r goes at the end of this
    // test, before the fixture's list.
    List.UnRegisterLink(&r.Link);
}

TEST_F(PollingParameterHolderTest, ItemChangeEventCarriesItsIndexOncePerUpdate)
{
    Fill();
    QList<int> seen;
    TPollingParamItem& item = *List.GetItem(2);
    item.OnChanged = [&](TObject*, int Index) { seen << Index; };
    item.SetValue(7.0);
    item.SetValue(7.0); // unchanged
    // Two changes inside the bracket give one event when it closes. With the one for 7.0 that
    // makes two, both carrying index 2.
    item.BeginUpdate();
    item.SetValue(8.0);
    item.SetCaptionName("Level");
    item.EndUpdate();
    EXPECT_EQ(seen, QList<int>({ 2, 2 }));
}

TEST_F(PollingParameterHolderTest, BulkOperationsAndCounts)
{
    Fill();
    List.UnCheckedAll();
    EXPECT_EQ(List.GetCheckedItemCount(), 0);
    // One of three is checked before the inversion, so two are checked after it.
    List.GetItem(0)->SetChecked(true);
    List.CheckedInvert();
    EXPECT_EQ(List.GetCheckedItemCount(), 2);
    EXPECT_FALSE(List.IsAnyUplDwnlChecked());
    List.UplDwnlCheckInvert();
    EXPECT_EQ(List.GetUplDwnlItemCount(), 3);
    List.UplDwnlUnCheckedAll();
    EXPECT_FALSE(List.IsAnyUplDwnlChecked());
    List.SelectAll();
    EXPECT_EQ(List.GetSelectedItemCount(), 3);
    // Two of three stay selected, so the inversion leaves one.
    List.GetItem(1)->SetSelected(false);
    List.SelectInvert();
    EXPECT_EQ(List.GetSelectedItemCount(), 1);
    List.DeSelectAll();
    EXPECT_EQ(List.GetSelectedItemCount(), 0);
    List.ClearAllItemValidState();
    EXPECT_FALSE(List.GetItem(0)->GetValidValue());
    List.SetAllItemValidState();
    EXPECT_TRUE(List.GetItem(2)->GetValidValue());
}

TEST_F(PollingParameterHolderTest, AssignCopiesItemsAndSettings)
{
    Fill();
    // These three settings differ from their defaults, so a copy that skipped one would be
    // noticed.
    List.GetItem(1)->SetUplDwnl(true);
    List.SetAddNewItemAtUpdate(true);
    List.SetEnabled(false);

    TPollingParameterHolder other(nullptr);
    // Number 1 is not in the source and must be gone afterwards: Assign replaces the items and
    // does not merge them.
    other.PollingParameterTable()->AddNewItem(1, -1, 0, "", 0.0);
    other.Assign(&Holder);
    TPollingParamItems& copy = *other.PollingParameterTable();
    ASSERT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.FoundItem(1), nullptr);
    EXPECT_TRUE(copy.FoundItem(77)->GetUplDwnl());
    EXPECT_EQ(copy.FoundItem(72)->GetCaptionName(), "Amplitude of the echo in the measuring window");
    EXPECT_TRUE(copy.GetAddNewItemAtUpdate());
    EXPECT_FALSE(copy.GetEnabled());
    EXPECT_TRUE(copy.GetModified());
}

TEST_F(PollingParameterHolderTest, XmlFormWrittenToAFileReadsBack)
{
    Fill();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("polling.xml");
    {
        // The writing document lives only in this block, so the reading below depends on the file
        // alone.
        TXmlDocument doc;
        EXPECT_FALSE(Holder.AddParametersToXMLNode(TXmlNode(), "PollingParameters"));
        // The empty name is refused, but the argument has already created the root element that
        // the next line writes to. Removing this line would leave the document without a root.
        EXPECT_FALSE(Holder.AddParametersToXMLNode(doc.CreateDocumentElement("Device"), ""));
        ASSERT_TRUE(Holder.AddParametersToXMLNode(doc.DocumentElement(), "PollingParameters"));
        ASSERT_TRUE(doc.SaveToFile(file)) << qPrintable(doc.LastError());
        const TXmlNode root = doc.DocumentElement().Child("PollingParameters");
        EXPECT_EQ(root.Attribute("RecordCount"), "3");
        const TXmlNode first = root.Children("Item").value(0);
        EXPECT_EQ(first.AttributeNames(), QStringList({ "PID", "CaptionName", "Value", "Unit", "UnitCode", "Group" }));
        EXPECT_EQ(root.Children("Item").value(2).Attribute("Value"), "1.25");
    }
    TXmlDocument doc;
    ASSERT_TRUE(doc.LoadFromFile(file));
    TPollingParameterHolder loaded(nullptr);
    // With a null target the items go into the holder's own table.
    ASSERT_TRUE(loaded.GetParametersFromXMLNode(doc.DocumentElement(), nullptr, "PollingParameters"));
    EXPECT_EQ(loaded.LastLoadedPNum(), 3);
    const TPollingParamItems& list = *loaded.PollingParameterTable();
    ASSERT_EQ(list.Count(), 3);
    // Comparing by index checks that the order survives too, along with the unit code of -1 and
    // the empty caption of item 3.
    for (int i = 0; i < 3; ++i) {
        const TPollingParamItem& a = *List.GetItem(i);
        const TPollingParamItem& b = *list.GetItem(i);
        EXPECT_EQ(a.GetNumberID(), b.GetNumberID());
        EXPECT_EQ(a.GetCaptionName(), b.GetCaptionName());
        EXPECT_EQ(a.GetValue(), b.GetValue());
        EXPECT_EQ(a.GetValueUnitStr(), b.GetValueUnitStr());
        EXPECT_EQ(a.GetValueUnitCode(), b.GetValueUnitCode());
        EXPECT_EQ(a.GetGroupID(), b.GetGroupID());
    }
}

// Each case first brings LastLoadedPNum to 7, then loads its text into a target holding only item
// 100. The number left afterwards tells the failures apart: -1 when the items were counted but did
// not load, 7 when the load never got that far.
TEST_F(PollingParameterHolderTest, XmlCountsMustMatch)
{
    struct Case {
        const char* Name;
        const char* Xml;
        bool Loads;
        // LastLoadedPNum after the call; an element that cannot be found or counted leaves it as it was.
        int LastLoaded;
    };
    // RecordCount has to match the items that load: four announced with three present fails, and
    // so do two announced with the same PID twice. An element of another name, such as Note, does
    // not count.
    const Case cases[] = {
        { "three of three",
            R"(<D><P RecordCount="3"><Item PID="1" Value="1"/><Item PID="2" Value="2"/><Item PID="3" Value="3"/></P></D>)",
            true, 3 },
        { "three of four",
            R"(<D><P RecordCount="4"><Item PID="1" Value="1"/><Item PID="2" Value="2"/><Item PID="3" Value="3"/></P></D>)",
            false, -1 },
        { "same PID twice", R"(<D><P RecordCount="2"><Item PID="1" Value="1"/><Item PID="1" Value="2"/></P></D>)",
            false, -1 },
        { "unreadable PID", R"(<D><P RecordCount="2"><Item PID="x" Value="1"/><Item PID="2" Value="2"/></P></D>)",
            false, -1 },
        { "unreadable value", R"(<D><P RecordCount="1"><Item PID="1" Value="1,5,6"/></P></D>)", false, -1 },
        { "no RecordCount", R"(<D><P><Item PID="1" Value="1"/></P></D>)", false, 7 },
        { "no element", R"(<D><Q RecordCount="0"/></D>)", false, 7 },
        { "other elements ignored", R"(<D><P RecordCount="1"><Note/><Item PID="9" Value="0.5"/></P></D>)", true, 1 },
    };
    for (const Case& c : cases) {
        TXmlDocument doc;
        ASSERT_TRUE(doc.LoadFromString(c.Xml)) << c.Name;
        // Provides just a root element; the seven items are written below it as S, beside the
        // empty P.
        TXmlDocument seven;
        seven.LoadFromString(R"(<D><P RecordCount="0"/></D>)");
        TPollingParamItems scratch(nullptr);
        for (int i = 0; i < 7; ++i)
            scratch.AddNewItem(i, -1, 0, "", 0.0);
        TPollingParameterHolder sevenHolder(nullptr);
        // The holder is pointed at scratch, which is declared earlier and so is destroyed after
        // it.
        sevenHolder.SetPollingParameterTable(&scratch);
        sevenHolder.AddParametersToXMLNode(seven.DocumentElement(), "S");
        ASSERT_TRUE(Holder.GetParametersFromXMLNode(seven.DocumentElement(), nullptr, "S"));
        ASSERT_EQ(Holder.LastLoadedPNum(), 7);

        TPollingParamItems target(nullptr);
        target.AddNewItem(100, -1, 0, "", 0.0);
        // Empties the table of the seven items just loaded, so that the count of 0 below shows the
        // case's items did not land here.
        Holder.PollingParameterTable()->Clear();
        EXPECT_EQ(Holder.GetParametersFromXMLNode(doc.DocumentElement(), &target, "P"), c.Loads) << c.Name;
        EXPECT_EQ(target.FoundItem(100) == nullptr, c.Loads) << c.Name; // replaced only by a good load
        EXPECT_EQ(Holder.PollingParameterTable()->Count(), 0) << c.Name; // the target was given
        EXPECT_EQ(Holder.LastLoadedPNum(), c.LastLoaded) << c.Name;
    }
}
