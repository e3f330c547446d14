/*
 * Checks a curve of echo points: how values, units and validity are set, and who is told about it
 * in which order. A change of a point travels up to the curve, where registered links hear it
 * before the curve's own events, and brackets merge several changes into one. Most tests add their
 * points first and attach a recorder afterwards, so that its log holds only the step under test.
 * The points share one static reference to a unit code table, which adding a point rewrites and
 * the fixture clears after each test. The remaining tests cover searches for extremes, copying,
 * references to freed objects, and the generation number by which readers notice changed points.
 */
#include "echo/TEchoMapItems.h"
#include "EchoTestSupport.h"
#include "params/THARTUnitCodeTableComp.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>

namespace {

// NaN is unequal to itself, which is why several tests use it to show what happens when a
// comparison can't detect an unchanged value.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Records every notification of a curve as "who.event(point)", points named by their amplitude.
class CurveEvents {
public:
    // Link and own events go into one log, so their relative order can be compared. The handlers
    // capture this and the curve keeps a pointer to the link member, so a recorder must not be
    // copied or moved.
    explicit CurveEvents(TEchoMapItems& curve)
        : link(nullptr)
        , curve(curve)
    {
        link.SetOnChanged([this](TObject*) { log << "link.changed"; });
        link.SetOnBeginUpdate([this](TObject*) { log << "link.begin"; });
        link.SetOnEndUpdate([this](TObject*) { log << "link.end"; });
        link.SetOnEnabledStateChanged([this](TObject*) { log << "link.enabled"; });
        link.SetOnItemChanged([this](TObject*, TEchoMapItem* p) { log << Point("link.item", p); });
        link.SetOnItemAdd([this](TObject*, TEchoMapItem* p) { log << Point("link.add", p); });
        link.SetOnItemDel([this](TObject*, TEchoMapItem* p) { log << Point("link.del", p); });
        link.SetOnSetRefreshFlag([this](TObject*) { log << "link.set"; });
        link.SetOnClearRefreshFlag([this](TObject*) { log << "link.clear"; });
        link.SetOnRefreshFlagChanged([this](TObject*, bool on) { log << QStringLiteral("link.flag(%1)").arg(on); });
        curve.RegisterLink(&link);
        // Not every own event is hooked: adding a point, clearing the refresh flag and the enabled
        // state are logged for the link only. Expected logs such as a lone link.clear follow from
        // that.
        curve.SetOnChanged([this](TObject*) { log << "own.changed"; });
        curve.SetOnBeginUpdate([this](TObject*) { log << "own.begin"; });
        curve.SetOnEndUpdate([this](TObject*) { log << "own.end"; });
        curve.SetOnItemChanged([this](TObject*, TEchoMapItem* p) { log << Point("own.item", p); });
        curve.SetOnItemDel([this](TObject*, TEchoMapItem* p) { log << Point("own.del", p); });
        curve.SetOnSetRefreshFlag([this](TObject*) { log << "own.set"; });
        curve.SetOnRefreshFlagChanged([this](TObject*, bool on) { log << QStringLiteral("own.flag(%1)").arg(on); });
    }
    // The curve outlives the recorder: its own events must not call into a freed one.
    ~CurveEvents()
    {
        curve.SetOnChanged(nullptr);
        curve.SetOnBeginUpdate(nullptr);
        curve.SetOnEndUpdate(nullptr);
        curve.SetOnItemChanged(nullptr);
        curve.SetOnItemDel(nullptr);
        curve.SetOnSetRefreshFlag(nullptr);
        curve.SetOnRefreshFlagChanged(nullptr);
    }
    // The amplitude is read at the moment of the event. A point announced before its values are
    // set therefore appears as (0), and tests give their points different amplitudes to tell them
    // apart.
    static QString Point(const char* what, TEchoMapItem* point)
    {
        return QStringLiteral("%1(%2)").arg(what).arg(point->GetAmplValue());
    }
    // Reading empties the log, so each check sees only what happened since the previous one.
    QStringList Take()
    {
        QStringList taken = log;
        log.clear();
        return taken;
    }
    TEchoMapItemsEventLinks link;
    TEchoMapItems& curve;
    QStringList log;
};

class TEchoMapItemsTest : public ::testing::Test {
protected:
    // The table reference is static and would otherwise still point at the units member of this
    // fixture when the next test runs. TearDown runs before the members are destroyed, so the
    // reference is cleared in time.
    void TearDown() override { TBaseEchoMapItem::SetUnitCodeTableComp(nullptr); }
    TEchoMapItems curve { nullptr };
    THARTUnitCodeTableComp units;
};

} // namespace

TEST_F(TEchoMapItemsTest, NewCurveDefaults)
{
    EXPECT_EQ(curve.GetAmplUnitStr(), QStringLiteral("dB"));
    EXPECT_EQ(curve.GetAmplUnitCode(), 244);
    EXPECT_EQ(curve.GetDistUnitStr(), QString());
    EXPECT_EQ(curve.GetDistUnitCode(), 0);
    EXPECT_EQ(curve.GetOneSampleDistanceValue(), 1.0);
    // An index of -1 means that no point is chosen, and the distance derived from it then reads as
    // -1.0 as well.
    EXPECT_EQ(curve.GetIndexOfSampleAtZeroDistance(), -1);
    EXPECT_EQ(curve.GetSampleAtZeroDistance(), -1.0);
    EXPECT_TRUE(curve.GetUplDwlChecked());
    EXPECT_TRUE(curve.GetEnabled());
    EXPECT_FALSE(curve.GetModified());
    EXPECT_FALSE(curve.GetRefreshFlag());
    EXPECT_EQ(curve.GetSiblingEchoMapItems(), nullptr);
    const TEchoMapWinInfo* info = curve.GetEchoMapWinInfo();
    EXPECT_EQ(info->GetStartPozIndex(), -1);
    // The window information starts with -1 for its index and its width and with its validity off,
    // unlike the curve's own enabled and checked states, which start on.
    EXPECT_EQ(info->GetWidthItemCount(), -1);
    EXPECT_TRUE(info->GetUplDwlChecked());
    EXPECT_FALSE(info->GetValueOkValid());
}

TEST_F(TEchoMapItemsTest, ValueFormsSetValuesUnitsAndValidity)
{
    curve.SetDistAndAmplUnit(QStringLiteral("m"), 45, QStringLiteral("dB"), 244);
    TEchoMapItem* full = curve.AddNewItem(1.5, QStringLiteral("ft"), 44, 20.0, QStringLiteral("dBm"), 7, 900);
    // The uint16_t cast selects the overload that takes the A/D value first, followed by distance
    // and amplitude. The uint8_t casts in the next line select the one with unit codes in the same
    // way.
    TEchoMapItem* engine = curve.AddNewItem(uint16_t(1200), 2.5, 30.0);
    TEchoMapItem* codes = curve.AddNewItem(3.5, uint8_t(48), 40.0, uint8_t(0));
    // Inserting at 0 moves the other three up, so full is at index 1 when UpdateItem is called
    // below.
    TEchoMapItem* inserted = curve.InsertNewItem(0, uint16_t(7), 0.5, 10.0);

    EXPECT_EQ(curve.GetItem(0), inserted);
    EXPECT_EQ(inserted->GetADValue(), 7);
    EXPECT_EQ(full->GetDistUnitStr(), QStringLiteral("ft"));
    EXPECT_EQ(full->GetDistUnitCode(), 44);
    EXPECT_EQ(full->GetAmplUnitStr(), QStringLiteral("dBm"));
    EXPECT_EQ(full->GetADValue(), 900);
    EXPECT_TRUE(full->GetValueOkValid());
    EXPECT_TRUE(full->GetDistValueValid());
    // The engine's form takes the curve's units (as the curve reads them: the first point's).
    EXPECT_EQ(engine->GetDistUnitStr(), QStringLiteral("ft"));
    // The curve was given m, yet the point got ft: when it was added, the first point was the one
    // carrying ft, and the curve reads its units from there.
    EXPECT_EQ(engine->GetADValue(), 1200);
    // Only the code was given and automatic texts are off, so the text stays empty and isn't
    // derived from 48.
    EXPECT_EQ(codes->GetDistUnitStr(), QString());
    EXPECT_EQ(codes->GetDistUnitCode(), 48);

    // This form replaces values and unit codes and clears the old text ft, since it brings no text
    // of its own.
    EXPECT_TRUE(curve.UpdateItem(1, 9.0, uint8_t(45), 99.0, uint8_t(244)));
    EXPECT_EQ(full->GetDistValue(), 9.0);
    EXPECT_EQ(full->GetDistUnitStr(), QString());
    EXPECT_EQ(full->GetADValue(), 900); // left as it was
    // Four points make 3 the last valid index. An index outside is refused with false, and no
    // point is created.
    EXPECT_FALSE(curve.UpdateItem(4, 1.0, 2.0));
    EXPECT_FALSE(curve.UpdateItem(-1, 1.0, 2.0));
}

TEST_F(TEchoMapItemsTest, WritingAPointValueGivesOneNotificationAndNaNAlwaysCounts)
{
    // The point is added before the recorder exists, so the events of adding don't appear in the
    // log.
    TEchoMapItem* point = curve.AddNewItem(1.0, 5.0);
    CurveEvents events(curve);
    point->SetAmplValue(5.0);
    EXPECT_TRUE(events.Take().isEmpty());
    // One write gives exactly four entries: the point's change to link and own event, then the
    // curve's change to both. Writing the equal value 5.0 before gave none.
    point->SetAmplValue(6.0);
    EXPECT_EQ(events.Take(), (QStringList { "link.item(6)", "own.item(6)", "link.changed", "own.changed" }));
    point->SetAmplValue(NaN);
    EXPECT_EQ(events.Take().size(), 4);
    // The stored value is NaN already, but the comparison still finds a difference, so the full
    // set of four entries comes again.
    point->SetAmplValue(NaN);
    EXPECT_EQ(events.Take().size(), 4);
    EXPECT_TRUE(std::isnan(point->GetAmplValue()));
    curve.SetModified(false);
    point->SetNegativ(true);
    EXPECT_TRUE(curve.GetModified());
}

TEST_F(TEchoMapItemsTest, ValueOkIsTheItemFlagAndTheDistanceFlag)
{
    // A new point starts with both flags off. The steps below go through the combinations: the
    // distance flag alone is not enough, both together give true, and dropping the distance flag
    // gives false again.
    TEchoMapItem* point = curve.Add();
    EXPECT_FALSE(point->GetValueOkValid());
    point->SetDistValueValid(true);
    EXPECT_FALSE(point->GetValueOkValid());
    point->SetValueOkValid(true);
    EXPECT_TRUE(point->GetValueOkValid());
    point->SetDistValueValid(false);
    EXPECT_FALSE(point->GetValueOkValid());
    point->SetValueOkValid(false);
    EXPECT_FALSE(point->GetDistValueValid());
}

TEST_F(TEchoMapItemsTest, UnitsOfTheCurveWithAutomaticTexts)
{
    // The table has to be set for the switch to have any effect, because texts are looked up there
    // by code: 45 gives m and 49 gives mm.
    curve.SetUnitCodeTableComp(&units);
    curve.SetAutoUnitDimByUnitCode(true);
    curve.SetDistUnitStr(QStringLiteral("yards"));
    EXPECT_EQ(curve.GetDistUnitStr(), QString()); // ignored while the switch is on
    curve.SetDistUnitCode(45);
    EXPECT_EQ(curve.GetDistUnitStr(), QStringLiteral("m")); // empty curve: text from the table

    // Adding the point hands it the automatic switch and puts the curve's table into the reference
    // all points share. From then on the point derives its own texts and ignores those written to
    // it.
    TEchoMapItem* point = curve.AddNewItem(1.0, 2.0);
    EXPECT_TRUE(point->GetAutoUnitStrByUnitCodeOn());
    EXPECT_EQ(TBaseEchoMapItem::GetUnitCodeTableComp(), &units);
    EXPECT_EQ(point->GetDistUnitStr(), QStringLiteral("m"));
    point->SetDistUnitStr(QStringLiteral("yards"));
    EXPECT_EQ(point->GetDistUnitStr(), QStringLiteral("m"));
    // With points, the code goes to every point, which takes its text from the shared table.
    curve.SetDistUnitCode(49);
    // The curve's setter has changed the point itself, so point and curve agree on both code and
    // text.
    EXPECT_EQ(point->GetDistUnitCode(), 49);
    EXPECT_EQ(point->GetDistUnitStr(), QStringLiteral("mm"));
    EXPECT_EQ(curve.GetDistUnitStr(), QStringLiteral("mm"));
}

TEST_F(TEchoMapItemsTest, SwitchingAutomaticTextsOnDerivesThemFromNonZeroCodes)
{
    TEchoMapItem* point = curve.Add(); // adding writes the curve's table (none) into the shared reference
    // The order matters: set before the point was added, the table would have been replaced by the
    // curve's empty reference.
    TBaseEchoMapItem::SetUnitCodeTableComp(&units);
    point->SetDistUnit(QStringLiteral("x"), 44);
    point->SetAmplUnit(QStringLiteral("y"), 0);
    // Switching on derives the texts at once: 44 turns x into ft. Code 0 gives nothing to look up,
    // so y stays.
    point->SetAutoUnitStrByUnitCodeOn(true);
    EXPECT_EQ(point->GetDistUnitStr(), QStringLiteral("ft"));
    EXPECT_EQ(point->GetAmplUnitStr(), QStringLiteral("y")); // code 0 keeps its text
    // Switching off doesn't bring back the earlier text x; the derived ft simply becomes an
    // ordinary text that can be written again.
    point->SetAutoUnitStrByUnitCodeOn(false);
    EXPECT_EQ(point->GetDistUnitStr(), QStringLiteral("ft"));
}

TEST_F(TEchoMapItemsTest, UnitGettersReadTheFirstPoint)
{
    curve.AddNewItem(1.0, QStringLiteral("ft"), 44, 2.0, QStringLiteral("mV"), 36, 0);
    curve.SetAutoUnitDimByUnitCode(true); // the curve's own texts can no longer be written
    // These two reads matter for the second half of the test: the curve remembers a unit when it
    // is read from the first point, not when the point is added.
    EXPECT_EQ(curve.GetDistUnitStr(), QStringLiteral("ft"));
    EXPECT_EQ(curve.GetAmplUnitCode(), 36);
    // An emptied curve keeps what it last read of each unit; the amplitude text was never read.
    curve.DelAllItems();
    EXPECT_EQ(curve.GetDistUnitStr(), QStringLiteral("ft"));
    EXPECT_EQ(curve.GetAmplUnitCode(), 36);
    // Nobody read the amplitude text while the point with mV existed, so the curve still answers
    // with its default dB.
    EXPECT_EQ(curve.GetAmplUnitStr(), QStringLiteral("dB"));
}

TEST_F(TEchoMapItemsTest, UnitsOfAFreedTableReadAsNone)
{
    // The table is created with new so that it can be freed while both the curve and the shared
    // reference still point to it.
    auto* table = new THARTUnitCodeTableComp(nullptr);
    curve.SetUnitCodeTableComp(table);
    // Adding the point copies the curve's table into the shared reference, so there are two
    // references to be cleared when the table goes.
    curve.Add();
    EXPECT_EQ(TBaseEchoMapItem::GetUnitCodeTableComp(), table);
    delete table;
    EXPECT_EQ(curve.GetUnitCodeTableComp(), nullptr);
    EXPECT_EQ(TBaseEchoMapItem::GetUnitCodeTableComp(), nullptr);
    curve.SetAutoUnitDimByUnitCode(true);
    curve.SetDistUnitCode(45); // no table: nothing to look up, nothing breaks
    EXPECT_EQ(curve.GetItem(0)->GetDistUnitCode(), 45);
}

TEST_F(TEchoMapItemsTest, AddingAPointNotifiesAddThenOwnItemChangedThenChange)
{
    CurveEvents events(curve);
    // The values are set one after the other once the point is in the curve, so the number of
    // entries in between is left open and only the start and end of the log are compared.
    curve.AddNewItem(1.0, 4.0);
    const QStringList log = events.Take();
    ASSERT_GE(log.size(), 4);
    // The point is announced before its values are set.
    EXPECT_EQ(log.mid(0, 4), (QStringList { "link.add(0)", "own.item(0)", "link.changed", "own.changed" }));
    // The amplitude is the last value to cause a notification, so the final entries already show 4
    // where the first ones showed 0.
    EXPECT_EQ(log.mid(log.size() - 4), (QStringList { "link.item(4)", "own.item(4)", "link.changed", "own.changed" }));
    EXPECT_TRUE(curve.GetModified());
}

TEST_F(TEchoMapItemsTest, DeleteReportsThePointTwiceAndDelAllItemsChangesOnce)
{
    curve.AddNewItem(1.0, 3.0);
    curve.AddNewItem(2.0, 7.0);
    curve.AddNewItem(3.0, 8.0);
    CurveEvents events(curve);
    // The deleted point is reported to link and own event, then once more to both, and only then
    // does the curve report its change. A handler for deletion must cope with seeing the same
    // point twice.
    EXPECT_TRUE(curve.Delete(1));
    EXPECT_EQ(events.Take(),
        (QStringList { "link.del(7)", "own.del(7)", "link.del(7)", "own.del(7)", "link.changed", "own.changed" }));
    // Two points are left, so index 2 is now just past the end and is refused.
    EXPECT_FALSE(curve.Delete(2));
    EXPECT_FALSE(curve.DelItem(-1));

    // Clearing runs in a bracket: begin comes first, the single change is held back until all
    // points are gone, and end comes last.
    curve.DelAllItems();
    const QStringList log = events.Take();
    EXPECT_EQ(log.first(), QStringLiteral("link.begin"));
    EXPECT_EQ(log.count(QStringLiteral("own.changed")), 1);
    EXPECT_EQ(log.mid(log.size() - 4), (QStringList { "link.changed", "own.changed", "link.end", "own.end" }));
    EXPECT_EQ(curve.Count(), 0);
}

TEST_F(TEchoMapItemsTest, FreeingTheCurveReportsEachPointAndNothingElse)
{
    auto* owned = new TEchoMapItems(nullptr);
    owned->AddNewItem(1.0, 3.0);
    owned->AddNewItem(2.0, 4.0);
    QStringList log;
    TEchoMapItemsEventLinks link(nullptr);
    // The handler casts the sender back to the curve and reads from it, which works only if the
    // points are removed before the curve's other parts are destroyed. The -1 in the expected log
    // is the default width.
    link.SetOnItemDel([&](TObject* sender, TEchoMapItem* p) {
        // The curve is still whole: its window information can be read.
        log << QStringLiteral("del(%1,%2)")
                   .arg(p->GetAmplValue())
                   .arg(static_cast<TEchoMapItems*>(sender)->GetEchoMapWinInfo()->GetWidthItemCount());
    });
    link.SetOnChanged([&](TObject*) { log << "changed"; });
    owned->RegisterLink(&link);
    // The points go from the last to the first, 4 before 3. Each is reported once here, unlike in
    // Delete, and no change of the curve is announced.
    delete owned;
    EXPECT_EQ(log, (QStringList { "del(4,-1)", "del(3,-1)" }));
}

TEST_F(TEchoMapItemsTest, RefreshFlagChangesOnceAndIsSetEveryTime)
{
    CurveEvents events(curve);
    // The first call turns the flag on, which gives the flag pair and the set pair. The second
    // finds it on already and gives only the set pair, six entries in all.
    curve.SetRefreshFlag();
    curve.SetRefreshFlag();
    EXPECT_EQ(
        events.Take(), (QStringList { "link.flag(1)", "own.flag(1)", "link.set", "own.set", "link.set", "own.set" }));
    EXPECT_TRUE(curve.GetRefreshFlag());
    curve.ClearRefreshFlag();
    EXPECT_EQ(events.Take(), (QStringList { "link.flag(0)", "own.flag(0)", "link.clear" }));
}

TEST_F(TEchoMapItemsTest, MinimumAndMaximumKeepTheEarlierPointOnTies)
{
    // An empty curve has no candidate, so callers must be ready for null.
    EXPECT_EQ(curve.GetMinItemBy(TEchoMapItemsFGSettings::tEMIF_ByAmpl), nullptr);
    // The arguments are A/D value, distance and amplitude. b and c tie at amplitude 7, and 65535
    // would turn into -1 if it were compared as a signed 16-bit number.
    TEchoMapItem* a = curve.AddNewItem(uint16_t(500), 3.0, 3.0);
    TEchoMapItem* b = curve.AddNewItem(uint16_t(65535), 1.0, 7.0);
    TEchoMapItem* c = curve.AddNewItem(uint16_t(2), 2.0, 7.0);
    EXPECT_EQ(curve.GetMaxItemBy(TEchoMapItemsFGSettings::tEMIF_ByAmpl), b);
    EXPECT_EQ(curve.GetMinItemBy(TEchoMapItemsFGSettings::tEMIF_ByAmpl), a);
    EXPECT_EQ(curve.GetMinItemBy(TEchoMapItemsFGSettings::tEMIF_ByDist), b);
    EXPECT_EQ(curve.GetMaxItemBy(TEchoMapItemsFGSettings::tEMIF_ByADInc), b); // unsigned comparison
    EXPECT_EQ(curve.GetMinItemBy(TEchoMapItemsFGSettings::tEMIF_ByADInc), c);
    // A criterion outside the known ones never replaces the first candidate, so the first point is
    // returned and not null.
    EXPECT_EQ(curve.GetMaxItemBy(static_cast<TEchoMapItemsFGSettings>(9)), a);
    // c is the last point, so the NaN that replaces the candidate there is not followed by another
    // comparison.
    c->SetAmplValue(NaN); // a NaN replaces the candidate
    EXPECT_EQ(curve.GetMaxItemBy(TEchoMapItemsFGSettings::tEMIF_ByAmpl), c);
}

TEST_F(TEchoMapItemsTest, SampleAtZeroDistanceAndGeometryTellNobody)
{
    curve.AddNewItem(-0.5, 1.0);
    curve.AddNewItem(0.25, 1.0);
    CurveEvents events(curve);
    // Adding the points marked the curve as modified; the mark is cleared so that the check below
    // shows the geometry setters leave it alone.
    curve.SetModified(false);
    curve.SetIndexOfSampleAtZeroDistance(1);
    curve.SetSampleTimeInUSec(0.125);
    curve.SetOneSampleDistanceValue(0.0125);
    curve.SetOneSampleDistValid(true);
    EXPECT_TRUE(events.Take().isEmpty());
    EXPECT_FALSE(curve.GetModified());
    // The index picks a point and the answer is its distance: index 1 holds 0.25. With two points,
    // index 2 lies outside and gives -1.0.
    EXPECT_EQ(curve.GetSampleAtZeroDistance(), 0.25);
    curve.SetIndexOfSampleAtZeroDistance(2);
    EXPECT_EQ(curve.GetSampleAtZeroDistance(), -1.0);
}

TEST_F(TEchoMapItemsTest, MovingPoints)
{
    TEchoMapItem* a = curve.AddNewItem(1.0, 1.0);
    TEchoMapItem* b = curve.AddNewItem(2.0, 2.0);
    TEchoMapItem* c = curve.AddNewItem(3.0, 3.0);
    // Steps past either end stop there. The order goes from a b c to c a b here, then to a c b,
    // and after moving a down by 200 to c b a.
    curve.MoveItemUp(c, 5);
    EXPECT_EQ(curve.GetItem(0), c);
    curve.MoveItemDown(c, 1);
    EXPECT_EQ(curve.GetItem(1), c);
    curve.MoveItemDown(a, 200);
    EXPECT_EQ(curve.LastItem(), a);
    // A null point and a move by zero steps both leave the order as it is.
    curve.MoveItemUp(nullptr, 1);
    curve.MoveItemUp(b, 0);
    EXPECT_EQ(curve.FirstItem(), c);
    EXPECT_EQ(curve.GetItem(1), b);
}

TEST_F(TEchoMapItemsTest, WindowInformationChangesAreCurveChanges)
{
    CurveEvents events(curve);
    TEchoMapWinInfo* info = curve.GetEchoMapWinInfo();
    info->SetStartPozIndex(10);
    EXPECT_EQ(events.Take(), (QStringList { "link.changed", "own.changed" }));
    // The window information has a bracket of its own: its changes reach the curve only as one
    // change at the end, however many fields were written.
    info->BeginUpdate();
    info->SetWidthItemCount(20);
    info->SetHeight(3.5);
    info->SetHeight(3.5);
    EXPECT_TRUE(events.Take().isEmpty());
    info->EndUpdate();
    EXPECT_EQ(events.Take(), (QStringList { "link.changed", "own.changed" }));
    info->EndUpdate(); // not open: nothing

    TEchoMapWinInfo other(nullptr);
    other.SetStartPozDist(1.25);
    // The contents are copied into the curve's existing object, so info stays valid. All fields
    // are taken over, including the unset ones: the start index 10 from above goes back to -1. The
    // copy counts as one change.
    curve.SetEchoMapWinInfo(&other);
    EXPECT_EQ(info->GetStartPozDist(), 1.25);
    EXPECT_EQ(info->GetStartPozIndex(), -1);
    EXPECT_EQ(events.Take(), (QStringList { "link.changed", "own.changed" }));
    // Null and the curve's own object are both ignored without any event.
    curve.SetEchoMapWinInfo(nullptr);
    curve.SetEchoMapWinInfo(info);
    EXPECT_TRUE(events.Take().isEmpty());
    // A curve is no window information, so Assign refuses it with an exception.
    TEchoMapItems notAnInfo(nullptr);
    EXPECT_THROW(info->Assign(&notAnInfo), EConvertError);
}

TEST_F(TEchoMapItemsTest, AssignCopiesPointsSettingsAndTheSiblingReference)
{
    TEchoMapItems source(nullptr);
    TEchoMapItems sibling(nullptr);
    source.SetSiblingEchoMapItems(&sibling);
    source.SetUplDwlChecked(false);
    source.SetEnabled(false);
    source.SetDistValueUnit(QStringLiteral("m"), 45);
    source.SetSampleTimeInUSec(2.5);
    source.SetOneSampleDistanceValue(0.01);
    source.SetOneSampleDistanceValueUnitCode(45);
    source.SetOneSampleDistValid(true);
    source.SetIndexOfSampleAtZeroDistance(1);
    source.GetEchoMapWinInfo()->SetHeightUnitCode(45);
    TEchoMapItem* point = source.AddNewItem(1.0, QStringLiteral("m"), 45, 12.0, QStringLiteral("dB"), 244, 77);
    point->SetNegativ(true);
    source.AddNewItem(2.0, 13.0);
    // This point is there to show that Assign replaces the target's points and doesn't append to
    // them: the count afterwards is 2, not 3.
    curve.AddNewItem(9.0, 9.0);

    CurveEvents events(curve);
    curve.SetModified(false);
    curve.Assign(&source);
    EXPECT_EQ(curve.Count(), 2);
    // Only the reference to the sibling is copied; both curves then point to the same one, which
    // neither of them owns.
    EXPECT_EQ(curve.GetSiblingEchoMapItems(), &sibling);
    EXPECT_FALSE(curve.GetUplDwlChecked());
    EXPECT_FALSE(curve.GetEnabled());
    EXPECT_EQ(curve.GetDistUnitStr(), QStringLiteral("m"));
    EXPECT_EQ(curve.GetSampleTimeInUSec(), 2.5);
    EXPECT_EQ(curve.GetOneSampleDistanceValue(), 0.01);
    EXPECT_TRUE(curve.GetOneSampleDistValid());
    // The copied index 1 now refers to the copied points, and the second of these has the distance
    // 2.0.
    EXPECT_EQ(curve.GetSampleAtZeroDistance(), 2.0);
    EXPECT_EQ(curve.GetEchoMapWinInfo()->GetHeightUnitCode(), 45);
    EXPECT_TRUE(curve.GetModified());
    const TEchoMapItem* copy = curve.GetItem(0);
    EXPECT_NE(copy, point);
    EXPECT_EQ(copy->GetADValue(), 77);
    EXPECT_TRUE(copy->GetNegativ());
    EXPECT_TRUE(copy->GetValueOkValid());
    // The time stamp is taken over from the source, although the copy was written just now.
    EXPECT_EQ(copy->GetLastValueChangedTimeStamp(), point->GetLastValueChangedTimeStamp());
    const QStringList log = events.Take();
    // Points and settings arrive in one bracket, so the curve announces a single change for the
    // whole copy.
    EXPECT_EQ(log.count(QStringLiteral("own.changed")), 1);
    EXPECT_FALSE(log.contains(QStringLiteral("link.enabled"))); // copied as a plain value

    EXPECT_THROW(curve.Assign(nullptr), EConvertError);
}

TEST_F(TEchoMapItemsTest, AFreedSiblingReadsAsNone)
{
    auto* sibling = new TEchoMapItems(nullptr);
    curve.SetSiblingEchoMapItems(sibling);
    // The curve doesn't own its sibling, but it has to notice its end and answer with null instead
    // of keeping the old pointer.
    delete sibling;
    EXPECT_EQ(curve.GetSiblingEchoMapItems(), nullptr);
}

TEST_F(TEchoMapItemsTest, EnabledNotifiesItsOwnEvent)
{
    CurveEvents events(curve);
    bool own = false;
    // The recorder doesn't hook this own event, so the test sets a handler of its own next to it.
    curve.SetOnEnabledStateChanged([&](TObject*) { own = true; });
    curve.SetEnabled(true);
    EXPECT_TRUE(events.Take().isEmpty());
    curve.SetEnabled(false);
    EXPECT_EQ(events.Take(), QStringList { "link.enabled" });
    EXPECT_TRUE(own);
}

// Readers keep what they derived from the points with the data generation: every change of the points
// must move it to a number no state of any curve had, and reading must leave it.
TEST_F(TEchoMapItemsTest, EveryChangeOfThePointsMovesTheDataGenerationToANewNumber)
{
    TEchoMapItems other(nullptr);
    // Two fresh curves must differ already, because the numbers are unique across curves and not
    // counted per curve. A reader holding a number can then never mistake one curve's points for
    // another's, and 0 remains free as a number no curve uses.
    std::set<uint64_t> seen { curve.GetDataGeneration(), other.GetDataGeneration() };
    EXPECT_EQ(seen.size(), 2u) << "two curves start apart";
    EXPECT_EQ(seen.count(0), 0u);
    for (int i = 0; i < 5; ++i)
        other.AddNewItem(static_cast<uint16_t>(100 + i), 0.1 * i, 1.0);
    // The steps run in this order and build on each other: the first two create the points that
    // the next ones write to, and the copied curve supplies the five points that the later ones
    // need.
    const std::pair<const char*, std::function<void()>> changes[] = {
        { "a point added", [&] { curve.AddNewItem(uint16_t(300), 0.5, 2.0); } },
        { "a point inserted", [&] { curve.InsertNewItem(0, 0.25, 1.0); } },
        { "an A/D value", [&] { curve.GetItem(0)->SetADValue(700); } },
        { "a distance", [&] { curve.GetItem(1)->SetDistValue(0.75); } },
        { "an amplitude", [&] { curve.GetItem(1)->SetAmplValue(NaN); } },
        { "a value inside the curve's bracket",
            [&] {
                // Brackets only delay the notifications. The generation must have moved even so,
                // both for the curve's bracket here and for the point's bracket in the next step.
                curve.BeginUpdate();
                curve.GetItem(0)->SetADValue(701);
                curve.EndUpdate();
            } },
        { "a value inside the point's bracket",
            [&] {
                curve.GetItem(0)->BeginUpdate();
                curve.GetItem(0)->SetADValue(702);
                curve.GetItem(0)->EndUpdate();
            } },
        { "the distance unit", [&] { curve.SetDistValueUnit(QStringLiteral("mm"), 49); } },
        { "a point moved", [&] { curve.MoveItemDown(curve.FirstItem(), 1); } },
        { "a point deleted", [&] { curve.Delete(0); } },
        { "the points of another curve copied in", [&] { curve.Assign(&other); } },
        { "the same value written back after a change",
            [&] {
                // After the copy, item 2 holds 102, so the second write restores exactly the
                // earlier contents. The number must still be a new one: it marks a state in time,
                // not a set of values.
                curve.GetItem(2)->SetADValue(1);
                curve.GetItem(2)->SetADValue(102);
            } },
        { "all points deleted", [&] { curve.DelAllItems(); } },
    };
    for (const auto& [name, change] : changes) {
        change();
        // insert reports false if the number is in the set already, so each step is compared with
        // the two starting numbers and with those after all earlier steps, not just with the one
        // before.
        EXPECT_TRUE(seen.insert(curve.GetDataGeneration()).second) << name;
    }
    // Reading, an unchanged value and the geometry (which tells nobody) leave it.
    curve.AddNewItem(uint16_t(5), 1.0, 1.0);
    const uint64_t now = curve.GetDataGeneration();
    curve.GetItem(0)->SetADValue(5);
    curve.GetItem(0)->SetDistValue(1.0);
    // The geometry belongs to the curve and not to its points, so readers that derive something
    // from it can't rely on the generation to notice this change.
    curve.SetOneSampleDistanceValue(0.5);
    (void)curve.GetMaxItemBy(TEchoMapItemsFGSettings::tEMIF_ByADInc);
    EXPECT_EQ(curve.GetDataGeneration(), now);
}
