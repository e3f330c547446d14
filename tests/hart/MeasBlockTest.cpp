// Measurement blocks: compare first, notify once per update, the maker block's validity and mode texts,
// and the XML form.

#include "hart/THART_VtlGenericMeasBlock.h"

#include "platform/TXmlDocument.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Counts what a block tells its observers, in order.
struct Recorder {
    // The block is handed the address of this member and the handlers capture this, so a Recorder
    // must stay where it was built and not be copied.
    TMeasBlockEventsLink Link;
    QStringList Events;
    explicit Recorder(THART_GenericMeasBlock& Block)
    {
        Link.OnBeginUpdate = [this](TObject*) { Events << "begin"; };
        Link.OnEndUpdate = [this](TObject*) { Events << "end"; };
        Link.OnChanged = [this](TObject*) { Events << "changed"; };
        // Recording starts here: values set on the block before the Recorder is built leave no
        // event.
        Block.RegisterLink(&Link);
    }
};

} // namespace

TEST(MeasBlock, ChangesAreComparedAndBatchedByUpdates)
{
    THART_GenericMeasBlock block;
    Recorder recorder(block);
    block.RegisterLink(&recorder.Link); // twice: still called once
    int ownEvents = 0;
    // The block's own handler works beside the registered links and follows the same rule of one
    // call per change.
    block.OnChanged = [&](TObject*) { ++ownEvents; };

    // Outside an update a change is reported at once. The second call brings the same 1.5 and is
    // dropped by the comparison.
    block.SetPV(1.5f);
    block.SetPV(1.5f);
    EXPECT_EQ(recorder.Events, QStringList { "changed" });
    EXPECT_EQ(ownEvents, 1);

    recorder.Events.clear();
    block.BeginUpdate();
    // Updates nest: the inner BeginUpdate sends no second "begin", and the first EndUpdate below
    // sends nothing. Only the outermost EndUpdate reports, with "end" before a single "changed"
    // for all three setters.
    block.BeginUpdate();
    block.SetPV(2.0f);
    block.SetPVUnitANDUnitCode("m", 45);
    block.SetCurrent(12.0f);
    block.EndUpdate();
    EXPECT_EQ(recorder.Events, QStringList { "begin" });
    block.EndUpdate();
    EXPECT_EQ(recorder.Events, (QStringList { "begin", "end", "changed" }));
    EXPECT_GT(block.LastUpdateTime(), 0.0);

    // An update without a change sends no change.
    recorder.Events.clear();
    block.BeginUpdate();
    block.SetPV(2.0f);
    block.EndUpdate();
    EXPECT_EQ(recorder.Events, (QStringList { "begin", "end" }));

    // NaN always counts as a change.
    recorder.Events.clear();
    // NaN compares unequal even to itself, so a comparison with the stored value finds a
    // difference both times and two events result.
    block.SetPV(NAN);
    block.SetPV(NAN);
    EXPECT_EQ(recorder.Events.size(), 2);

    block.UnRegisterLink(&recorder.Link);
    block.SetPV(3.0f);
    EXPECT_EQ(recorder.Events.size(), 2);
}

TEST(MeasBlock, FreedLinkIsNeverCalled)
{
    THART_GenericMeasBlock block;
    int calls = 0;
    {
        TMeasBlockEventsLink gone;
        gone.OnChanged = [&](TObject*) { ++calls; };
        // The link is destroyed at the end of this scope while still registered. Its destruction
        // has to take it off the block's list, or the SetPV calls below would go through a
        // dangling pointer.
        block.RegisterLink(&gone);
    }
    // A link that unregisters itself while it is called.
    auto* self = new TMeasBlockEventsLink;
    // The captures live inside the handler that self owns, so nothing captured may be used after
    // the delete, which therefore comes last. The block must also cope with its list changing in
    // the middle of a notification.
    self->OnChanged = [&block, self, &calls](TObject*) {
        ++calls;
        block.UnRegisterLink(self);
        delete self;
    };
    block.RegisterLink(self);
    block.SetPV(1.0f);
    block.SetPV(2.0f);
    // The one call comes from the first SetPV, after which the link has removed itself; the second
    // SetPV finds no link left.
    EXPECT_EQ(calls, 1);
}

TEST(MeasBlock, ClearValuesKeepsTheLastUpdateTime)
{
    THART_GenericMeasBlock block;
    block.BeginUpdate();
    block.SetPV(4.0f);
    block.SetPVClass(69);
    block.EndUpdate();
    // Validity, like the value and the class, is first set to something other than its cleared
    // state, so that the checks below show that ClearValues really resets it.
    block.SetValidState(true);
    const TDateTime stamp = block.LastUpdateTime();
    block.ClearValues();
    EXPECT_EQ(block.GetPV(), 0.0f);
    EXPECT_EQ(block.GetPVClass(), 0);
    EXPECT_FALSE(block.GetValid());
    // The stamp is compared exactly, so clearing may neither zero the time nor replace it with a
    // new one.
    EXPECT_EQ(block.LastUpdateTime(), stamp);
    EXPECT_EQ(block.GetModeStateInStr(), "");
}

TEST(VtlMeasBlock, LevelIsCopiedIntoSVWhileEnabled)
{
    THART_VtlGenericMeasBlock block;
    EXPECT_TRUE(block.EnabledSetLevValueToSVValue());
    EXPECT_EQ(block.GetLEVpercentUnit(), "%");
    // Copying is on by default, so the level's value, unit and unit code all turn up in SV without
    // any SetSV call.
    block.SetLEV(1.5f);
    block.SetLEVUnitANDUnitCode("m", 45);
    EXPECT_EQ(block.GetSV(), 1.5f);
    EXPECT_EQ(block.GetSVUnit(), "m");
    EXPECT_EQ(block.GetSVUnitCode(), 45);
    block.SetEnabledSetLevValueToSVValue(false);
    block.SetLEV(2.5f);
    // Switching the copy off does not reset SV: it keeps the 1.5 copied earlier while LEV moves on
    // to 2.5.
    EXPECT_EQ(block.GetSV(), 1.5f);
    EXPECT_EQ(block.GetLEV(), 2.5f);
}

TEST(VtlMeasBlock, ValidityFollowsTheErrorWordAndNaNFlags)
{
    THART_VtlGenericMeasBlock block;
    EXPECT_FALSE(block.GetPV_Valid()); // cleared
    // Not every error bit spoils PV: with 0x0002 it is valid, with 0x0001 it is not.
    block.SetES(0x0002);
    block.SetPV(1.0f);
    EXPECT_TRUE(block.GetPV_Valid());
    block.SetES(0x0001);
    EXPECT_FALSE(block.GetPV_Valid());
    // The error word is cleared first, so that only the NaN flag can make PV invalid here. Both
    // conditions have to hold for a valid value.
    block.SetES(0x0000);
    block.SetPVValidStateNonNAN(false);
    EXPECT_FALSE(block.GetPV_Valid());

    // SV has a NaN flag of its own: it is valid although the flag of PV is still false.
    block.SetSV(2.0f);
    EXPECT_TRUE(block.GetSV_Valid());
    block.SetSVValidStateNonNAN(false);
    EXPECT_FALSE(block.GetSV_Valid());
}

TEST(VtlMeasBlock, ModeRelayAndStatusTexts)
{
    THART_VtlGenericMeasBlock block;
    // The status sits in the upper 16 bits of the error word. 0x81 combines mode 1 with bit 0x80,
    // and the mode is reported as 1, without that bit.
    block.SetES(0x0081u << 16);
    EXPECT_EQ(block.GetModeState(), 1);
    EXPECT_EQ(block.GetModeStateInStr(), "Level");
    EXPECT_EQ(block.GetShortModeStateInStr(), "Lev");
    EXPECT_TRUE(block.GetRelayState());
    EXPECT_EQ(block.GetRelayStateInStr(), "Relay energised");
    // 17 is 0x11 and lacks bit 0x80, so the relay reads as de-energised. The text shows the two
    // halves separately: lower word 0, upper word 17.
    block.SetES(17u << 16);
    EXPECT_EQ(block.GetStatusStateInStr(), "Error: 0, Status: 17");
    EXPECT_EQ(block.GetRelayStateInStr(), "Relay de-energised");
    // Mode 7 has no text, and the result is an empty string instead of a number or a placeholder.
    block.SetES(7u << 16);
    EXPECT_EQ(block.GetModeStateInStr(), "");
}

TEST(VtlMeasBlock, IntegerTotalisersCopyWhenAsked)
{
    THART_VtlGenericMeasBlock block;
    // The flag decides whether the integer also goes into the floating-point totaliser.
    // 1234567890123 needs more than 32 bits but lies below 2^53, so a double holds it exactly and
    // the comparison can be strict.
    block.SetTOT1UInt64(true, 1234567890123ull);
    block.SetTOT2UInt64(false, 42);
    EXPECT_EQ(block.GetTOT1(), 1234567890123.0);
    EXPECT_EQ(block.GetTOT2(), 0.0);
    block.SetTOTUInt64UnitANDUnitCode("m3", 43, true);
    EXPECT_EQ(block.GetTOTunit(), "m3");
    EXPECT_EQ(block.GetTOTUInt64UnitCode(), 43);
}

TEST(MeasBlockXml, WritesSixElementsWithClassOnlyWhenSet)
{
    THART_GenericMeasBlock block;
    // 1.5 and 12.25 are exact in binary, so they survive the way through text and back and can be
    // compared for equality.
    block.SetPV(1.5f);
    block.SetPVUnitANDUnitCode("m", 45);
    block.SetSVClass(69);
    block.SetCurrent(12.25f);
    TXmlDocument doc;
    TXmlNode root = doc.CreateDocumentElement("Meas");
    ASSERT_TRUE(block.GetMeasValuesInXmlNode(root));
    QStringList names;
    for (const TXmlNode& child : root.Children())
        names << child.Name();
    EXPECT_EQ(names, (QStringList { "PV", "SV", "TV", "QV", "Current", "Percent" }));
    const TXmlNode pv = root.Child("PV");
    // PV has class 0 and therefore no ClassCode attribute, while SV, with class 69, gets one.
    EXPECT_EQ(pv.AttributeNames(), (QStringList { "Value", "Unit", "UnitCode" }));
    EXPECT_EQ(pv.Attribute("Value"), "1.5");
    EXPECT_EQ(pv.Attribute("Unit"), "m");
    EXPECT_EQ(pv.Attribute("UnitCode"), "45");
    EXPECT_EQ(root.Child("SV").Attribute("ClassCode"), "69");
    EXPECT_EQ(root.Child("Current").Attribute("Unit"), "mA");
    EXPECT_EQ(root.Child("Current").Attribute("UnitCode"), "39");
    EXPECT_EQ(root.Child("Percent").Attribute("UnitCode"), "57");
    // An empty node gives false, as there is nothing to write into.
    EXPECT_FALSE(block.GetMeasValuesInXmlNode(TXmlNode()));

    THART_GenericMeasBlock copy;
    EXPECT_TRUE(copy.LoadMeasValuesFromXmlNode(root));
    // Nobody called SetValidState on the copy: a complete reading marks the block valid by itself.
    EXPECT_TRUE(copy.GetValid());
    EXPECT_EQ(copy.GetPV(), 1.5f);
    EXPECT_EQ(copy.GetPVUnit(), "m");
    EXPECT_EQ(copy.GetSVClass(), 69);
    EXPECT_EQ(copy.GetCurrent(), 12.25f);
}

TEST(MeasBlockXml, MissingElementStopsTheReadingAndLeavesItInvalid)
{
    TXmlDocument doc;
    ASSERT_TRUE(doc.LoadFromString(R"(<Meas><PV Value="1.5" Unit="m" UnitCode="45"/>)"
                                   R"(<SV Value="2" Unit="cm" UnitCode="48" ClassCode="69"/>)"
                                   R"(<QV Value="9" Unit="%" UnitCode="57"/></Meas>)"));
    THART_GenericMeasBlock block;
    // TV and QV get known values before the Recorder exists, so they can be checked for survival
    // without adding events.
    block.SetTV(7.0f);
    block.SetQV(8.0f);
    Recorder recorder(block);
    EXPECT_FALSE(block.LoadMeasValuesFromXmlNode(doc.DocumentElement()));
    EXPECT_EQ(block.GetPV(), 1.5f);
    EXPECT_EQ(block.GetSVUnit(), "cm");
    EXPECT_EQ(block.GetSVClass(), 69);
    EXPECT_EQ(block.GetTV(), 7.0f);
    // Reading goes PV, SV, TV, QV and stops at the missing TV. The 9 in the document's QV is
    // therefore never taken, while PV and SV keep what was already read: nothing is rolled back.
    EXPECT_EQ(block.GetQV(), 8.0f);
    EXPECT_FALSE(block.GetValid());
    // The update is closed even though the reading failed, and the new PV and SV are reported
    // together as one change.
    EXPECT_EQ(recorder.Events, (QStringList { "begin", "end", "changed" }));

    ASSERT_TRUE(doc.LoadFromString(R"(<Meas><PV Value="x" Unit="m" UnitCode="45"/></Meas>)"));
    EXPECT_FALSE(block.LoadMeasValuesFromXmlNode(doc.DocumentElement()));
}
