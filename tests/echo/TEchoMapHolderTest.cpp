/*
 * Tests a holder of echo points, its parameter values and its XML form. Edits travel from a point
 * to the holder, which tells registered links first and then its own handler; BeginUpdate and
 * EndUpdate fold the edits between them into a single change. A recorder listens on both sides and
 * writes one ordered log, so the tests can check which events came and in what order. Points have
 * a lasting number and a changing position, and the XML form stores the number. Loading checks the
 * whole map before it touches the points already held.
 */
#include "echo/TEchoMapHolder.h"
#include "EchoTestSupport.h"
#include "platform/TXmlDocument.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using EchomapContainer::TEchoMapItem;

// Records the holder's notifications as "who.event(...)".
class HolderEvents {
public:
    // Hooks up both sides of the holder. Begin, end, insert, selection, enabled, set and clear are
    // recorded from the link only, so a missing "own.insert" in an expected list says nothing
    // about the holder's own handler. The handlers capture this object's address, so a recorder
    // must not be copied or moved.
    explicit HolderEvents(TEchoMapHolder& holder)
        : link(nullptr)
        , holder(holder)
    {
        link.SetOnChanged([this](TObject*) { log << "link.changed"; });
        link.SetOnBeginUpdate([this](TObject*) { log << "link.begin"; });
        link.SetOnEndUpdate([this](TObject*) { log << "link.end"; });
        link.SetOnItemChanged([this](TObject*, int32_t i, TEchoMapItem*) { log << Indexed("link.item", i); });
        link.SetOnItemAdd([this](TObject*, int32_t i, TEchoMapItem*) { log << Indexed("link.add", i); });
        link.SetOnItemInsert([this](TObject*, int32_t i, TEchoMapItem*) { log << Indexed("link.insert", i); });
        link.SetOnItemDel([this](TObject*, int32_t i) { log << Indexed("link.del", i); });
        link.SetOnItemSelected([this](TObject*, TEchoMapItem*) { log << "link.selected"; });
        link.SetOnEnabledStateChanged([this](TObject*) { log << "link.enabled"; });
        link.SetOnParamInfoChanged([this](TObject*, int32_t id) { log << Indexed("link.info", id); });
        link.SetOnSetRefreshFlag([this](TObject*) { log << "link.set"; });
        link.SetOnClearRefreshFlag([this](TObject*) { log << "link.clear"; });
        // The bool goes through an integer, so on reads "link.flag(1)" and off "link.flag(0)".
        link.SetOnRefreshFlagChanged([this](TObject*, bool on) { log << Indexed("link.flag", on); });
        holder.RegisterLink(&link);
        holder.SetOnChanged([this](TObject*) { log << "own.changed"; });
        holder.SetOnItemChanged([this](TObject*, int32_t i, TEchoMapItem*) { log << Indexed("own.item", i); });
        holder.SetOnItemAdd([this](TObject*, int32_t i, TEchoMapItem*) { log << Indexed("own.add", i); });
        holder.SetOnItemDel([this](TObject*, int32_t i) { log << Indexed("own.del", i); });
        holder.SetOnParamInfoChanged([this](TObject*, int32_t id) { log << Indexed("own.info", id); });
        holder.SetOnRefreshFlagChanged([this](TObject*, bool on) { log << Indexed("own.flag", on); });
    }
    // The holder may outlive the recorder and reports its points leaving when it goes.
    ~HolderEvents()
    {
        // These handlers capture the recorder. One that is added to the constructor must also be
        // cleared here, or the holder could call into a destroyed object.
        holder.SetOnChanged(nullptr);
        holder.SetOnItemChanged(nullptr);
        holder.SetOnItemAdd(nullptr);
        holder.SetOnItemDel(nullptr);
        holder.SetOnParamInfoChanged(nullptr);
        holder.SetOnRefreshFlagChanged(nullptr);
    }
    static QString Indexed(const char* what, int32_t value) { return QStringLiteral("%1(%2)").arg(what).arg(value); }
    // Empties the log as it returns it, so each expectation sees only the events since the
    // previous call.
    QStringList Take()
    {
        QStringList taken = log;
        log.clear();
        return taken;
    }

    TEchomapEventsLink link;
    // Must still be alive when the recorder is destroyed, because the destructor writes to it. The
    // tests declare the holder first, so it goes last.
    TEchoMapHolder& holder;
    QStringList log;
};

// A holder of points at distances 1, 2, 3, ... with amplitudes 10, 20, 30, ...
void Fill(TEchoMapHolder& holder, int count)
{
    // The leading -1 means no peak index. No number is passed, so the holder numbers the points
    // itself, from 1 in an empty holder.
    for (int i = 0; i < count; ++i)
        holder.AddNewItem(-1, float(i + 1), QStringLiteral("m"), uint8_t(45), float(10 * (i + 1)), QStringLiteral("dB"),
            uint8_t(244), QString());
}

TEST(TEchoMapHolderTest, NewPointsAndHolderHaveTheirDefaults)
{
    TEchoMapHolder holder(nullptr);
    // -1 stands for no limit, as the next test shows; 0 is a real limit that admits no points.
    EXPECT_EQ(holder.GetTableMaxSize(), -1);
    EXPECT_TRUE(holder.GetEnabled());
    EXPECT_FALSE(holder.GetValid());
    TEchoMapItem* item = holder.Add();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetNoIndex(), 1);
    EXPECT_EQ(item->GetAmplUnitStr(), "dB");
    EXPECT_EQ(item->GetAmplUnitCode(), 244);
    EXPECT_EQ(item->GetIndexSPeak(), -1);
    EXPECT_FALSE(item->GetValueValidOk());
    // A point outside a holder has neither number nor position, and both read as -1.
    TEchoMapItem loose;
    EXPECT_EQ(loose.GetNoIndex(), -1);
    EXPECT_EQ(loose.GetIndex(), -1);
}

TEST(TEchoMapHolderTest, TableMaxSizeLimitsAdding)
{
    struct Case {
        int maxSize;
        int adds;
        int expected;
    };
    // A maximum of 0 refuses all three adds, -1 takes all 50, and 2 stops after two of five.
    for (const Case& c : { Case { 0, 3, 0 }, Case { -1, 50, 50 }, Case { 2, 5, 2 } }) {
        TEchoMapHolder holder(nullptr);
        holder.SetTableMaxSize(c.maxSize);
        for (int i = 0; i < c.adds; ++i)
            holder.Add();
        EXPECT_EQ(holder.GetTableSize(), c.expected) << "max " << c.maxSize;
    }
    TEchoMapHolder holder(nullptr);
    Fill(holder, 5);
    // Lowering the maximum below the current count removes points at once, here from 5 to 3.
    holder.SetTableMaxSize(3);
    EXPECT_EQ(holder.GetTableSize(), 3);
    holder.SetTableSize(4); // above the maximum: ignored
    EXPECT_EQ(holder.GetTableSize(), 3);
    holder.SetTableMaxSize(-1);
    holder.SetTableSize(1);
    EXPECT_EQ(holder.GetTableSize(), 1);
}

TEST(TEchoMapHolderTest, DeletingTheMiddlePointReportsItsPositionAndKeepsNumbers)
{
    TEchoMapHolder holder(nullptr);
    Fill(holder, 3);
    HolderEvents events(holder);
    // The event carries the position the point had. The point behind it moves up to position 1 but
    // keeps its number 3, so numbers may have gaps.
    holder.DelItem(1);
    EXPECT_EQ(events.Take(), QStringList({ "link.del(1)", "own.del(1)" }));
    ASSERT_EQ(holder.GetTableSize(), 2);
    EXPECT_EQ(holder.GetItem(1)->GetNoIndex(), 3);
    EXPECT_EQ(holder.GetItem(1)->GetIndex(), 1);
    // A position past the end is ignored without an event.
    holder.DelItem(7);
    EXPECT_TRUE(events.Take().isEmpty());
}

TEST(TEchoMapHolderTest, SelectedPeakIsThePointsPosition)
{
    TEchoMapHolder holder(nullptr);
    Fill(holder, 5);
    EXPECT_EQ(holder.GetSelectedPeakNoIndex(), -1);
    // Selecting stores the point's own position as its peak index. Position 3 belongs to the point
    // numbered 4, which is why index and number differ below.
    holder.GetItem(3)->SetSelectedPeak(true);
    EXPECT_EQ(holder.GetItem(3)->GetIndexSPeak(), 3);
    EXPECT_TRUE(holder.GetItem(3)->IsSelectedPeak());
    EXPECT_EQ(holder.GetSelectedPeakIndex(), 3);
    EXPECT_EQ(holder.GetSelectedPeakNoIndex(), 4);
    holder.GetItem(3)->SetSelectedPeak(false);
    EXPECT_EQ(holder.GetItem(3)->GetIndexSPeak(), -1);
    EXPECT_EQ(holder.GetSelectedPeakItem(), nullptr);
}

TEST(TEchoMapHolderTest, LinksHearBeforeOwnEventsAndBracketsCollapseChanges)
{
    TEchoMapHolder holder(nullptr);
    Fill(holder, 2);
    HolderEvents events(holder);
    holder.GetItem(0)->SetDistValue(5);
    EXPECT_EQ(events.Take(), QStringList({ "link.item(0)", "own.item(0)" }));
    holder.GetItem(0)->SetDistValue(5); // no change, no report
    EXPECT_TRUE(events.Take().isEmpty());

    // Two edits and an added point inside the bracket give no item or add events, just one change
    // between begin and end.
    holder.BeginUpdate();
    holder.GetItem(0)->SetDistValue(6);
    holder.GetItem(1)->SetAmplValue(1);
    holder.Add();
    holder.EndUpdate();
    EXPECT_EQ(events.Take(), QStringList({ "link.begin", "link.changed", "own.changed", "link.end" }));

    // The point added above makes three. Selection events are not folded by the bracket that
    // SelectAll opens: one comes for each point, and the common change follows.
    holder.SelectAll();
    EXPECT_EQ(events.Take(),
        QStringList({ "link.begin", "link.selected", "link.selected", "link.selected", "link.changed", "own.changed",
            "link.end" }));
}

TEST(TEchoMapHolderTest, PointBracketReportsOneChange)
{
    TEchoMapHolder holder(nullptr);
    Fill(holder, 1);
    HolderEvents events(holder);
    int own = 0;
    holder.GetItem(0)->SetOnDataChanged([&](TObject*, int32_t position) {
        EXPECT_EQ(position, 0);
        ++own;
    });
    // Text and code both change, yet the link, the holder's handler and the point's handler each
    // hear of it once.
    holder.GetItem(0)->SetDistUnit(QStringLiteral("ft"), 44);
    EXPECT_EQ(events.Take(), QStringList({ "link.item(0)", "own.item(0)" }));
    EXPECT_EQ(own, 1);
    EXPECT_EQ(holder.GetItem(0)->GetDistUnitStr(), "ft");
    EXPECT_EQ(holder.GetItem(0)->GetDistUnitCode(), 44);
}

TEST(TEchoMapHolderTest, InsertMovesAndReportsInsert)
{
    TEchoMapHolder holder(nullptr);
    Fill(holder, 2);
    HolderEvents events(holder);
    // The new point takes the number 3 from the count although it stands at position 0. The link
    // hears an insert, with neither an add nor a general change beside it.
    TEchoMapItem* item = holder.Insert(0);
    EXPECT_EQ(holder.IndexOf(item), 0);
    EXPECT_EQ(item->GetNoIndex(), 3);
    EXPECT_EQ(events.Take(), QStringList({ "link.insert(0)" }));
    // The 3 is the point's number, not its position. Five steps down from position 0 stop at the
    // last position, 2, and the move is reported as one general change.
    holder.MoveItemDown(3, 5);
    EXPECT_EQ(holder.IndexOf(item), 2);
    EXPECT_EQ(events.Take(), QStringList({ "link.changed", "own.changed" }));
    // A move that leaves the point where it is, or goes zero steps, raises no event.
    holder.MoveItemDown(item, 1); // already last
    holder.MoveItemUp(item, 0);
    EXPECT_TRUE(events.Take().isEmpty());
}

TEST(TEchoMapHolderTest, AutoUnitsFollowCodes)
{
    TEchoMapHolder holder(nullptr);
    Fill(holder, 1);
    TEchoMapItem* item = holder.GetItem(0);
    item->SetDistUnitStr(QStringLiteral("whatever"));
    // Switching automatic units on replaces the existing text at once with the one for code 45.
    // Later writes to the text are dropped, and points added afterwards start in the same mode.
    holder.SetAutoUnitDimByUnitCode(true);
    EXPECT_EQ(item->GetDistUnitStr(), "m");
    item->SetDistUnitStr(QStringLiteral("ignored"));
    EXPECT_EQ(item->GetDistUnitStr(), "m");
    EXPECT_TRUE(holder.Add()->GetAutoUnitByUnitCodeOn());
}

TEST(TEchoMapHolderTest, ClearAndDeleteBySelectionAndValidity)
{
    TEchoMapHolder holder(nullptr);
    Fill(holder, 4);
    holder.GetItem(1)->SetSelected(true);
    // Clearing resets values and validity and also ends the selection, but leaves the point in the
    // table.
    holder.ClearAllSelectedItemsValue();
    EXPECT_FALSE(holder.GetItem(1)->GetValueValidOk());
    EXPECT_EQ(holder.GetItem(1)->GetDistValue(), 0);
    EXPECT_FALSE(holder.GetItem(1)->GetSelected());
    // Empty means not valid, so the cleared point 2 goes and the numbers 1, 3, 4 remain. Selecting
    // positions 0 and 2 then removes 1 and 4.
    holder.DelEmptyItems();
    EXPECT_EQ(holder.GetTableSize(), 3);
    holder.GetItem(0)->SetSelected(true);
    holder.GetItem(2)->SetSelected(true);
    holder.DelAllSelectedItems();
    ASSERT_EQ(holder.GetTableSize(), 1);
    EXPECT_EQ(holder.GetItem(0)->GetNoIndex(), 3);
}

TEST(TEchoMapHolderTest, AssignCopiesPointsAndState)
{
    TEchoMapHolder source(nullptr);
    Fill(source, 3);
    source.SetValidState(true);
    TEchoMapHolder target(nullptr);
    // The target starts with more points than the source, so a size of 3 shows that the old ones
    // are replaced. Their removal is not reported one by one.
    Fill(target, 5);
    HolderEvents events(target);
    target.Assign(&source);
    EXPECT_EQ(events.Take(), QStringList({ "link.begin", "link.changed", "own.changed", "link.end" }));
    ASSERT_EQ(target.GetTableSize(), 3);
    EXPECT_EQ(target.GetItem(2)->GetDistValue(), 3);
    EXPECT_TRUE(target.GetValid());
}

TEST(TEchoMapHolderTest, RefreshFlagAndEnabled)
{
    TEchoMapHolder holder(nullptr);
    HolderEvents events(holder);
    holder.SetRefreshFlag();
    // The flag is already on, so only the set event repeats; the same holds for the second
    // SetEnabled(false), which raises nothing.
    holder.SetRefreshFlag();
    holder.ClearRefreshFlag();
    holder.SetEnabled(false);
    holder.SetEnabled(false);
    EXPECT_EQ(events.Take(),
        QStringList({ "link.flag(1)", "own.flag(1)", "link.set", "link.set", "link.flag(0)", "own.flag(0)",
            "link.clear", "link.enabled" }));
}

TEST(TEchoMapParametersInfosTest, SetValueByParamIDSetsTheFirstMatch)
{
    TEchoMapHolder holder(nullptr);
    TEchoMapParametersInfos* infos = holder.GetEchoMapParamInfos();
    HolderEvents events(holder);
    QList<int32_t> own;
    infos->SetOnChanged([&](TObject*, int32_t id) { own << id; });
    // The count drops the fraction: 12.7 becomes 12, where rounding would give 13.
    infos->SetValueByParamID(70, 12.7);
    EXPECT_EQ(infos->GetEchoNumber(), 12u);
    infos->SetValueByParamID(5, 1.25);
    EXPECT_FLOAT_EQ(infos->GetBlockingValue1(), 1.25f);
    // The write is ignored rather than stored as 0: ID 71 is missing from the reported IDs below.
    infos->SetValueByParamID(71, -3); // a count has no negative value
    EXPECT_EQ(infos->GetMeasureWindowPlace(), 0u);
    infos->SetValueByParamID(999, 1); // unknown: nothing
    // Now two values share ID 4. The search stops at the first match, so 9 goes to the maximum
    // distance, the threshold stays 0 and one report is made.
    infos->SetParamID_TresholdValue(4); // MaxDistance comes first in the order
    infos->SetValueByParamID(4, 9);
    EXPECT_FLOAT_EQ(infos->GetMaxDistance(), 9);
    EXPECT_FLOAT_EQ(infos->GetTresholdValue(), 0);
    EXPECT_EQ(own, QList<int32_t>({ 70, 5, 4 }));
    EXPECT_EQ(events.Take(),
        QStringList({ "link.info(70)", "own.info(70)", "link.info(5)", "own.info(5)", "link.info(4)", "own.info(4)" }));
}

TEST(TEchoMapParametersInfosTest, UnitsReportTheirValuesIDsAndBracketsHoldBack)
{
    TEchoMapHolder holder(nullptr);
    TEchoMapParametersInfos* infos = holder.GetEchoMapParamInfos();
    QList<int32_t> own;
    infos->SetOnChanged([&](TObject*, int32_t id) { own << id; });
    // This unit code belongs to two values, so the change is reported under both of their IDs, 10
    // and 11.
    infos->SetAssigned4And20mAValueUnitCode(57);
    EXPECT_EQ(own, QList<int32_t>({ 10, 11 }));
    own.clear();
    // The distance unit is stored without any report.
    infos->SetDistanceUnit(45, QStringLiteral("m"));
    EXPECT_TRUE(own.isEmpty());
    EXPECT_EQ(infos->GetDistanceUnit(), "m");

    HolderEvents events(holder);
    holder.BeginUpdate();
    // The holder's own handler still hears ID 4, while the link gets only -1 when the bracket
    // closes. A link that waits for a certain ID must therefore treat -1 as a possible change of
    // its value too.
    infos->SetMaxDistance(12);
    holder.EndUpdate();
    EXPECT_EQ(events.Take(), QStringList({ "link.begin", "own.info(4)", "link.info(-1)", "own.info(-1)", "link.end" }));
}

TEST(TEchoMapHolderXmlTest, WritesValidPointsAndReadsThemBack)
{
    TEchoMapHolder holder(nullptr);
    Fill(holder, 4);
    // Invalid points are not written, so of the four points 1, 3 and 4 go into the file.
    holder.GetItem(1)->SetValueValidOk(false);
    holder.GetItem(3)->SetSelectedPeak(true);
    // 0.1 has no exact float form. The file must hold the short text "0.1", not the digits that
    // appear when the float is widened to double.
    holder.GetItem(0)->SetDistValue(0.1f);
    TXmlDocument doc;
    TXmlNode root = doc.CreateDocumentElement(QStringLiteral("Map"));
    QList<int32_t> progress;
    int32_t completed = -1;
    // Each step logs total and position. The total is 3, the number of points written, not the 4
    // that the holder has.
    holder.SetOnSaveProgress([&](TObject*, int32_t total, int32_t pos) { progress << total << pos; });
    holder.SetOnSaveComplete([&](TObject*, int32_t n) { completed = n; });
    ASSERT_TRUE(holder.GetValuesInXmlNode(root));
    EXPECT_EQ(root.AttributeNames(),
        QStringList({ "Record_Number", "Distance_Unit", "Distance_UnitCode", "Amplitude_Unit", "Amplitude_UnitCode",
            "Selected_Peak" }));
    EXPECT_EQ(root.Attribute("Record_Number"), "3");
    // The peak is written as the point's number 4, not its position 3, because positions shift
    // when invalid points are left out.
    EXPECT_EQ(root.Attribute("Selected_Peak"), "4");
    EXPECT_EQ(progress, QList<int32_t>({ 3, 1, 3, 2, 3, 3 }));
    EXPECT_EQ(completed, 3);
    ASSERT_EQ(root.Children().size(), 3);
    EXPECT_EQ(root.Children()[0].Attribute("Distance_Value"), "0.1");
    EXPECT_EQ(root.Children()[2].Attribute("ID"), "4");

    TEchoMapHolder copy(nullptr);
    // Loading replaces these seven points, leaving the three from the file. They keep their stored
    // numbers, so position 2 holds number 4.
    Fill(copy, 7);
    ASSERT_TRUE(copy.LoadValuesFromXmlNode(root));
    ASSERT_EQ(copy.GetTableSize(), 3);
    EXPECT_EQ(copy.GetItem(2)->GetNoIndex(), 4);
    EXPECT_FLOAT_EQ(copy.GetItem(0)->GetDistValue(), 0.1f);
    EXPECT_EQ(copy.GetItem(1)->GetDistUnitStr(), "m");
    EXPECT_EQ(copy.GetItem(1)->GetDistUnitCode(), 45);
    // The peak comes back on the point that carried it.
    EXPECT_EQ(copy.GetSelectedPeakNoIndex(), 4);
    EXPECT_EQ(copy.GetSelectedPeakIndex(), 2);
}

TEST(TEchoMapHolderXmlTest, NothingValidWritesNothing)
{
    TEchoMapHolder holder(nullptr);
    Fill(holder, 2);
    // The points stay in the table but are no longer valid, so saving stops before the start event
    // and before any attribute is written.
    holder.ClearAllItemsValue();
    TXmlDocument doc;
    TXmlNode root = doc.CreateDocumentElement(QStringLiteral("Map"));
    bool started = false;
    holder.SetOnSaveStart([&](TObject*) { started = true; });
    EXPECT_FALSE(holder.GetValuesInXmlNode(root));
    // A default-constructed node has no element behind it, and saving into it also returns false.
    EXPECT_FALSE(holder.GetValuesInXmlNode(TXmlNode()));
    EXPECT_FALSE(started);
    EXPECT_TRUE(root.AttributeNames().isEmpty());
    EXPECT_TRUE(root.Children().isEmpty());
}

TEST(TEchoMapHolderXmlTest, BadMapsChangeNothing)
{
    // The base map has no unit codes, which are optional: it loads below with a code of 0. Each
    // bad map differs from it by one edit.
    const QString good
        = QStringLiteral("<Map Record_Number=\"2\" Distance_Unit=\"m\" Amplitude_Unit=\"dB\" Selected_Peak=\"-1\">"
                         "<Item ID=\"1\" Distance_Value=\"1.5\" Amplitude_Value=\"3\"/>"
                         "<Item ID=\"2\" Distance_Value=\"2.5\" Amplitude_Value=\"4\"/></Map>");
    // replace() changes the string it is called on, so each entry starts from its own copy. The
    // cases are a wrong count, a count that is no number, two missing map attributes, a code of
    // 300 that does not fit in eight bits, an empty ID, a decimal comma, a missing value and a
    // wrong element name.
    const QStringList bad = {
        QString(good).replace("Record_Number=\"2\"", "Record_Number=\"3\""),
        QString(good).replace("Record_Number=\"2\"", "Record_Number=\"x\""),
        QString(good).replace(" Distance_Unit=\"m\"", ""),
        QString(good).replace(" Selected_Peak=\"-1\"", ""),
        QString(good).replace("Amplitude_Unit=\"dB\"", "Amplitude_Unit=\"dB\" Amplitude_UnitCode=\"300\""),
        QString(good).replace("ID=\"2\"", "ID=\"\""),
        QString(good).replace("Distance_Value=\"2.5\"", "Distance_Value=\"2,5\""),
        QString(good).replace(" Amplitude_Value=\"4\"", ""),
        QString(good).replace("<Item ID=\"2\"", "<Point ID=\"2\""),
    };
    for (const QString& text : bad) {
        TXmlDocument doc;
        // Each text is well-formed XML, so the refusal further down comes from the holder's checks
        // and not from the parser.
        ASSERT_TRUE(doc.LoadFromString(text)) << text.toStdString();
        TEchoMapHolder holder(nullptr);
        Fill(holder, 3);
        HolderEvents events(holder);
        EXPECT_FALSE(holder.LoadValuesFromXmlNode(doc.DocumentElement())) << text.toStdString();
        // The three old points remain and not even a begin event was raised, so the map is
        // rejected before the update starts.
        EXPECT_EQ(holder.GetTableSize(), 3) << text.toStdString();
        EXPECT_TRUE(events.Take().isEmpty()) << text.toStdString();
    }
    TXmlDocument doc;
    ASSERT_TRUE(doc.LoadFromString(good));
    TEchoMapHolder holder(nullptr);
    holder.SetTableMaxSize(1); // cannot take two points
    // A map that exceeds the limit is refused as a whole, not cut down to the first point.
    EXPECT_FALSE(holder.LoadValuesFromXmlNode(doc.DocumentElement()));
    holder.SetTableMaxSize(-1);
    // Attached after the refused load, so the log holds only the events of the successful one.
    HolderEvents events(holder);
    EXPECT_TRUE(holder.LoadValuesFromXmlNode(doc.DocumentElement()));
    EXPECT_EQ(events.Take(), QStringList({ "link.begin", "link.changed", "own.changed", "link.end" }));
    EXPECT_EQ(holder.GetItem(1)->GetAmplUnitCode(), 0); // absent code reads as 0
}

} // namespace
