/*
 * Checks how a list of threshold points and the amplitude limits around it travel to an XML node
 * and back. Written turns a settings object and a list into text, and Load parses text and hands
 * its root to the reader under test. With Direct false, a successful read replaces the list's
 * content; with Direct true it updates points that have the same identifier. A refused read must
 * leave the list as it was, so the failure tests first plant a known value and look for it
 * afterwards.
 */
#include "EchoTestSupport.h"
#include "echo/TThresholdSettings.h"
#include "platform/TXmlDocument.h"

#include <gtest/gtest.h>

namespace {

// The three-point main threshold as the curve descriptor makes it.
void MakeMainThreshold(TThresholdSettingsItems& list)
{
    const char* const captions[]
        = { "Main threshold - Start Point", "Main threshold - Mid Point", "Main threshold - End Point" };
    // Identifiers start at 1 while captions and list positions start at 0, so identifier 2 takes
    // captions[1] and is later fetched with GetItem(1).
    for (int id = 1; id <= 3; ++id) {
        list.AddNewItem(id, true, QString::fromLatin1(captions[id - 1]), 1);
        // After the identifier come six pairs of a value and a flag. The first pair is an upper
        // limit of 4095 that is checked.
        list.SetTHItemMaxMinValues(id, 4095, true, 0, true, 0, false, 0, true, 0.0, false, 0.0, false);
    }
    list.SetMaxItemCount(3);
    // The lock comes after the three points are in. A test that wants a read refused for another
    // reason has to call UnLockAddingNewItem first, or the lock alone could explain the refusal.
    list.LockAddingNewItem();
}

// The list is passed apart from the settings, so points loaded into one list can be written under
// the header values of another settings object.
QString Written(TThresholdSettings& settings, TThresholdSettingsItems* items)
{
    TXmlDocument document;
    TXmlNode root = document.CreateDocumentElement(QStringLiteral("MainThresholdSettings"));
    // EXPECT rather than ASSERT, because the ASSERT macros return without a value and so only
    // compile in functions returning void. After a failure the text is still returned and the
    // caller's own checks run too.
    EXPECT_TRUE(settings.GetThresholdSettingsItemsValuesInXmlNode(root, items));
    return document.SaveToString();
}

// GoogleTest builds a new fixture for each test, so the reader starts fresh there. Within one test
// it is shared by every Load call, which matters in the loops over cases.
class TThresholdSettingsXmlTest : public ::testing::Test {
protected:
    // Loads Xml and reads its root element into Items.
    bool Load(const QString& Xml, TThresholdSettingsItems* Items, bool Direct)
    {
        // A parse failure is reported here on its own. Without this, a typing error in a test's
        // XML could pass for the refusal that the test expects from the reader.
        EXPECT_TRUE(document.LoadFromString(Xml)) << Xml.toStdString();
        return reader.LoadThresholdSettingsItemsValuesFromXmlNode(document.DocumentElement(), Items, Direct);
    }
    TXmlDocument document;
    TThresholdSettings reader { nullptr };
};

// The first point has a checked maximum of 4095; the second has no limits and a value of 5000. If
// the first point's limits leaked into the second, 5000 would lie outside them.
const char* const TwoPoints = R"(<M RecordNumber="2" Valid="true" MaxADAmplValue="3000" MinADAmplValue="7">
  <ItemsData>
    <Item ID="0" TSItemID="1" ThGroupID="1" ADCValue="100">
      <LimitSettings Max_ADC_ValueCheckOn="true" Max_ADC_Value="4095"/>
    </Item>
    <Item ID="1" TSItemID="2" ThGroupID="1" ADCValue="5000"/>
  </ItemsData>
</M>)";

} // namespace

// Compares literal text, so attribute names, their order and the values of fields nobody set are
// all fixed by this test. A change to the layout has to be made here as well.
TEST_F(TThresholdSettingsXmlTest, WritesTheDocumentedLayout)
{
    TThresholdSettings settings(nullptr);
    settings.SetValid(true);
    TThresholdSettingsItems* items = settings.GetThresholdSettingsItems();
    // The identifier 4 must appear as TSItemID, while ID is expected to be 0 for this first point.
    TThresholdSettingsItem* item = items->AddNewItem(4, true, QStringLiteral("Threshold mask item"), 2);
    item->SetADCValue(1200);
    item->SetAmplValue(-1.5);
    item->SetDistValue(0.25);
    item->SetMax_ADC_Value(4095);
    item->SetMax_ADC_ValueCheckOn(true);

    const QString xml = Written(settings, items);
    EXPECT_TRUE(xml.contains(QStringLiteral(
        R"(<MainThresholdSettings RecordNumber="1" Valid="true" MaxADAmplValue="4096" MinADAmplValue="0">)")))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral(
        R"(<Item ID="0" TSItemID="4" ThGroupID="2" Enabled="true" CaptionName="Threshold mask item" Modified="false" DownloadedOk="false" Selected="false" ADCValue="1200" DevADCValue="0" AmplValue="-1.5" AmplValueUnitCode="0" AmplValueUnit="" DistCoarseValue="0" WidthCoarseValue="0" DistValue="0.25" DistValueUnitCode="45" DistValueUnit="m" DistWidthValue="0" ValueOkValid="true" Locked="false" Tag="-1" AdcOffset="0">)")))
        << xml.toStdString();
    // The pattern ends in a space because more limits follow in the same element; the check on
    // Min_DistWidthValueCheckOn below covers the element's end.
    EXPECT_TRUE(xml.contains(QStringLiteral(
        R"(<LimitSettings Max_ADC_ValueCheckOn="true" Max_ADC_Value="4095" Min_ADC_Value="0" Min_ADC_ValueCheckOn="false" Max_DevADC_Value="0" )")))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral(R"(Min_DistWidthValue="0" Min_DistWidthValueCheckOn="false" />)")));

    // An empty list writes no point and succeeds.
    TThresholdSettings empty(nullptr);
    EXPECT_TRUE(Written(empty, empty.GetThresholdSettingsItems()).contains(QStringLiteral(R"(RecordNumber="0")")));
    // Both missing targets are refused by the return value: first an empty node with a good list,
    // then a good node with no list.
    EXPECT_FALSE(settings.GetThresholdSettingsItemsValuesInXmlNode(TXmlNode(), items));
    TXmlDocument document;
    EXPECT_FALSE(settings.GetThresholdSettingsItemsValuesInXmlNode(
        document.CreateDocumentElement(QStringLiteral("M")), nullptr));
}

// The values are picked to expose losses on the way: a caption with characters XML must escape, a
// negative offset, a tiny width and numbers wider than a byte. A width coarse of 20 would survive
// being cut to a byte, but a distance coarse of 513 would come back as 1.
TEST_F(TThresholdSettingsXmlTest, RoundTripKeepsEveryField)
{
    TThresholdSettings settings(nullptr);
    settings.SetMaxADAmplValue(2000);
    settings.SetMinADAmplValue(12);
    TThresholdSettingsItems* items = settings.GetThresholdSettingsItems();
    TThresholdSettingsItem* item = items->AddNewItem(5, false, QStringLiteral("Ä <mask> & \"item\""), 2);
    item->SetTag(77);
    item->SetModified(true);
    item->SetDownloadedOk(true);
    item->SetSelected(true);
    item->SetLocked(true);
    item->SetADCValue(65535);
    item->SetDevADCValue(12);
    item->SetADCOffset(-300);
    item->SetAmplValue(-0.333333333333333); // fifteen significant digits come back exactly
    item->SetAmplValueUnitCode(244);
    item->SetAmplValueUnitStr(QStringLiteral("dB"));
    item->SetDistCoarse(513);
    item->SetWidthCoarse(20);
    item->SetDistValue(12.345678901234);
    item->SetDistValueUnitCode(44);
    item->SetDistValueUnitStr(QStringLiteral("ft"));
    item->SetDistWidthValue(1e-7);
    item->SetMax_ADC_Value(65535);
    item->SetMax_ADC_ValueCheckOn(true); // at the value: a point outside its own limits is refused
    item->SetMin_ADC_OffsetValue(-1000);
    // The offset of -300 lies above this checked minimum of -1000, so the point stays inside its
    // own limits and can be read back.
    item->SetMin_ADC_OffsetValueCheckOn(true);
    item->SetMax_DistWidthValue(2.5);
    // The minimum itself is left at its default, which the layout test shows as 0. The width of
    // 1e-7 is above it, so switching the check on does not make the point invalid.
    item->SetMin_DistWidthValueCheckOn(true);
    items->AddNewItem(6, true, QStringLiteral("second"), 2);

    const QString xml = Written(settings, items);
    TThresholdSettingsItems loaded(nullptr);
    // ASSERT stops the test here, since the lines below fetch points that a failed read would not
    // have delivered.
    ASSERT_TRUE(Load(xml, &loaded, false));
    EXPECT_EQ(reader.GetAktLoadedItemCount(), 2);
    EXPECT_EQ(reader.GetMaxADAmplValue(), 2000);
    EXPECT_EQ(reader.GetMinADAmplValue(), 12);
    ASSERT_EQ(loaded.Count(), 2);
    const TThresholdSettingsItem* copy = loaded.GetItem(0);
    EXPECT_EQ(copy->GetTSItemID(), 5);
    EXPECT_EQ(copy->GetTag(), 77);
    EXPECT_FALSE(copy->GetEnabled());
    EXPECT_EQ(copy->GetCaptionName(), QStringLiteral("Ä <mask> & \"item\""));
    EXPECT_TRUE(copy->GetModified());
    EXPECT_TRUE(copy->GetDownloadedOk());
    EXPECT_TRUE(copy->GetSelected());
    EXPECT_TRUE(copy->GetLocked());
    EXPECT_EQ(copy->GetADCValue(), 65535);
    EXPECT_EQ(copy->GetADCOffset(), -300);
    // Exact comparison of doubles is intended: the text form must carry enough digits to give back
    // the same value, not a near one.
    EXPECT_EQ(copy->GetAmplValue(), item->GetAmplValue());
    EXPECT_EQ(copy->GetAmplValueUnitCode(), 244);
    EXPECT_EQ(copy->GetDistCoarse(), 513);
    EXPECT_EQ(copy->GetWidthCoarse(), 20);
    EXPECT_EQ(copy->GetDistValue(), 12.345678901234);
    EXPECT_EQ(copy->GetDistValueUnitStr(), QStringLiteral("ft"));
    EXPECT_EQ(copy->GetDistWidthValue(), 1e-7);
    EXPECT_TRUE(copy->GetValueOkValid());
    EXPECT_EQ(copy->GetMax_ADC_Value(), 65535);
    EXPECT_TRUE(copy->GetMax_ADC_ValueCheckOn());
    EXPECT_EQ(copy->GetMin_ADC_OffsetValue(), -1000);
    EXPECT_TRUE(copy->GetMin_ADC_OffsetValueCheckOn());
    EXPECT_EQ(copy->GetMax_DistWidthValue(), 2.5);
    EXPECT_TRUE(copy->GetMin_DistWidthValueCheckOn());
    EXPECT_EQ(loaded.GetItem(1)->GetCaptionName(), QStringLiteral("second"));

    // Written again, the loaded list gives the same document.
    TThresholdSettings again(nullptr);
    // The amplitude limits belong to the settings and not to the list, so they are set again by
    // hand. Comparing the whole text then also covers fields without a check of their own above,
    // such as DevADCValue and AmplValueUnitStr.
    again.SetMaxADAmplValue(2000);
    again.SetMinADAmplValue(12);
    EXPECT_EQ(Written(again, &loaded), xml);
}

TEST_F(TThresholdSettingsXmlTest, EmptyListRoundTrip)
{
    TThresholdSettings settings(nullptr);
    TThresholdSettingsItems loaded(nullptr);
    // A point is put in first so that the final count of 0 proves the read emptied the list.
    loaded.Add();
    EXPECT_TRUE(Load(Written(settings, settings.GetThresholdSettingsItems()), &loaded, false));
    // A successful read of nothing counts 0, which differs from the -1 that
    // FailedReadsChangeNothing expects after a refusal.
    EXPECT_EQ(reader.GetAktLoadedItemCount(), 0);
    EXPECT_EQ(loaded.Count(), 0);
}

TEST_F(TThresholdSettingsXmlTest, EachPointKeepsItsOwnValuesWhateverThePreviousLimits)
{
    TThresholdSettingsItems loaded(nullptr);
    ASSERT_TRUE(Load(QString::fromUtf8(TwoPoints), &loaded, false));
    EXPECT_TRUE(reader.GetValid());
    EXPECT_EQ(reader.GetMaxADAmplValue(), 3000);
    EXPECT_EQ(reader.GetMinADAmplValue(), 7);
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.GetItem(0)->GetADCValue(), 100);
    EXPECT_EQ(loaded.GetItem(1)->GetADCValue(), 5000);
    EXPECT_FALSE(loaded.GetItem(1)->GetMax_ADC_ValueCheckOn());
}

// Bad text in the identifiers, the tag and the flags does not fail the read: the numbers become -1
// and the flags false, and the attributes after them are still taken. The measured values are
// stricter, as ANumberThatDoesNotConvertFailsTheRead shows.
TEST_F(TThresholdSettingsXmlTest, BadAttributeValuesFallBackPerAttribute)
{
    TThresholdSettingsItems loaded(nullptr);
    ASSERT_TRUE(Load(QStringLiteral(R"(<M RecordNumber="1"><ItemsData>
        <Item ID="0" Tag="x" TSItemID="y" ThGroupID="z" Enabled="maybe" Locked="?" ValueOkValid="no"
              Modified="?" ADCValue="700" DistValue="1.5" AmplValueUnitCode="3" AdcOffset="-4">
          <LimitSettings Max_ADC_ValueCheckOn="true" Max_ADC_Value="4095" Min_ADC_Value="bad" Min_ADC_ValueCheckOn="true"/>
        </Item></ItemsData></M>)"),
        &loaded, false));
    const TThresholdSettingsItem* item = loaded.GetItem(0);
    EXPECT_EQ(item->GetTag(), -1);
    EXPECT_EQ(item->GetTSItemID(), -1);
    EXPECT_EQ(item->GetThGroupID(), -1);
    EXPECT_FALSE(item->GetEnabled());
    EXPECT_FALSE(item->GetLocked());
    EXPECT_FALSE(item->GetValueOkValid());
    EXPECT_FALSE(item->GetModified());
    EXPECT_EQ(item->GetADCValue(), 700);
    EXPECT_EQ(item->GetDistValue(), 1.5);
    EXPECT_EQ(item->GetAmplValueUnitCode(), 3);
    EXPECT_EQ(item->GetADCOffset(), -4);
    // The limits stop at the first one that does not convert.
    EXPECT_TRUE(item->GetMax_ADC_ValueCheckOn());
    EXPECT_EQ(item->GetMax_ADC_Value(), 4095);
    // The text says true, yet the flag stays off because Min_ADC_Value, which comes before it, did
    // not convert.
    EXPECT_FALSE(item->GetMin_ADC_ValueCheckOn());
}

// A number that does not convert, or lies outside its field's range, fails the read instead of going to the
// device as 0; the reason names the attribute and its text, and the list stays as it was.
TEST_F(TThresholdSettingsXmlTest, ANumberThatDoesNotConvertFailsTheRead)
{
    // Covers text that is no number, an empty text and numbers out of range. For example, 65535
    // survives the round trip as an ADCValue but 70000 is refused, and a unit code of 244 is kept
    // while 300 is not.
    const struct {
        const char* Attribute;
        const char* Text;
    } cases[] = {
        { "ADCValue", "70000" },
        { "ADCValue", "-1" },
        { "ADCValue", "abc" },
        { "ADCValue", "1e9" },
        { "DistValue", "abc" },
        { "DistValue", "" },
        { "AmplValueUnitCode", "300" },
        { "AdcOffset", "x" },
    };
    for (const auto& c : cases) {
        TThresholdSettingsItems main(nullptr);
        MakeMainThreshold(main);
        // Unlocked so that the bad attribute, and not the lock, is what makes the read fail.
        main.UnLockAddingNewItem();
        main.GetItem(0)->SetADCValue(42);
        const QString xml
            = QStringLiteral(R"(<M RecordNumber="1"><ItemsData><Item ID="0" TSItemID="1" %1="%2"/></ItemsData></M>)")
                  .arg(QString::fromLatin1(c.Attribute), QString::fromLatin1(c.Text));
        EXPECT_FALSE(Load(xml, &main, false)) << c.Attribute << "=" << c.Text;
        EXPECT_EQ(main.Count(), 3) << c.Attribute << "=" << c.Text;
        EXPECT_EQ(main.GetItem(0)->GetADCValue(), 42);
        const QString reason = reader.GetLastLoadErrorText();
        // The text is looked for inside quotation marks, so the empty DistValue must show up as a
        // pair of quotes. As each case has its own pair of attribute and text, a reason left from
        // the previous case would not match.
        EXPECT_TRUE(reason.contains(QString::fromLatin1(c.Attribute))
            && reason.contains(QStringLiteral("\"%1\"").arg(QString::fromLatin1(c.Text))))
            << reason.toStdString();
    }
}

// Points are matched by TSItemID, not by ID or order: the element with ID 5 and TSItemID 3 lands
// in GetItem(2). The list is still locked here, and the read succeeds because no point has to be
// added. The first point is not mentioned in the XML and keeps its 0.
TEST_F(TThresholdSettingsXmlTest, DirectReadCopiesIntoPointsWithTheSameIdentifier)
{
    TThresholdSettingsItems main(nullptr);
    MakeMainThreshold(main);
    // The address is kept to show below that the point was updated and not replaced, so pointers
    // held elsewhere stay usable after a direct read.
    TThresholdSettingsItem* mid = main.GetItem(1);
    ASSERT_TRUE(Load(QStringLiteral(R"(<M RecordNumber="2"><ItemsData>
        <Item ID="5" TSItemID="3" ADCValue="300" CaptionName="Main threshold - End Point"/>
        <Item ID="6" TSItemID="2" ADCValue="200" CaptionName="Main threshold - Mid Point"/>
        </ItemsData></M>)"),
        &main, true));
    EXPECT_EQ(main.Count(), 3);
    EXPECT_EQ(main.GetItem(1), mid); // the same point, updated in place
    EXPECT_EQ(mid->GetADCValue(), 200);
    EXPECT_EQ(main.GetItem(2)->GetADCValue(), 300);
    EXPECT_EQ(main.GetItem(0)->GetADCValue(), 0);
}

// A read is all or nothing. Several cases place a good point with the value 9 before the fault, so
// finding 42 afterwards shows that nothing was applied before the whole node had been accepted.
TEST_F(TThresholdSettingsXmlTest, FailedReadsChangeNothing)
{
    const struct {
        const char* name;
        const char* xml;
        bool direct;
    } cases[] = {
        { "no RecordNumber", R"(<M><ItemsData/></M>)", false },
        { "RecordNumber not a number", R"(<M RecordNumber="two"><ItemsData/></M>)", false },
        { "Valid not a Boolean", R"(<M RecordNumber="0" Valid="perhaps"><ItemsData/></M>)", false },
        { "MaxADAmplValue not a number", R"(<M RecordNumber="0" MaxADAmplValue="x"><ItemsData/></M>)", false },
        { "no ItemsData", R"(<M RecordNumber="0"/>)", false },
        { "Item without ID",
            R"(<M RecordNumber="2"><ItemsData><Item ID="0" TSItemID="1" ADCValue="9"/><Item TSItemID="2"/></ItemsData></M>)",
            false },
        { "not an Item", R"(<M RecordNumber="1"><ItemsData><Point ID="0" TSItemID="1"/></ItemsData></M>)", false },
        { "fewer items than RecordNumber",
            R"(<M RecordNumber="3"><ItemsData><Item ID="0" TSItemID="1" ADCValue="9"/></ItemsData></M>)", false },
        { "a fourth point for a three-point list",
            R"(<M RecordNumber="4"><ItemsData><Item ID="0" TSItemID="1" ADCValue="9"/><Item ID="1" TSItemID="2"/><Item ID="2" TSItemID="3"/><Item ID="3" TSItemID="4"/></ItemsData></M>)",
            true },
    };
    for (const auto& c : cases) {
        TThresholdSettingsItems main(nullptr);
        MakeMainThreshold(main);
        // With the lock off, the fourth point can only be stopped by the maximum of three set in
        // MakeMainThreshold; its first three identifiers already exist in the list.
        main.UnLockAddingNewItem();
        main.GetItem(0)->SetADCValue(42);
        // The reader is shared by all cases, so its header values are put back to a known state
        // before each read.
        reader.SetValid(false);
        reader.SetMaxADAmplValue(4096);
        EXPECT_FALSE(Load(QString::fromUtf8(c.xml), &main, c.direct)) << c.name;
        EXPECT_EQ(reader.GetAktLoadedItemCount(), -1) << c.name;
        EXPECT_EQ(main.Count(), 3) << c.name;
        EXPECT_EQ(main.GetItem(0)->GetADCValue(), 42) << c.name;
        EXPECT_EQ(reader.GetMaxADAmplValue(), 4096) << c.name;
    }
    EXPECT_FALSE(reader.LoadThresholdSettingsItemsValuesFromXmlNode(TXmlNode(), nullptr, false));
}

TEST_F(TThresholdSettingsXmlTest, AListThatMayNotGrowTakesNoPoint)
{
    TThresholdSettingsItems main(nullptr);
    MakeMainThreshold(main);
    // Two points would fit the maximum of three, so it is the lock that refuses them. This check
    // has to come before the empty read below, which clears the list.
    EXPECT_FALSE(Load(QString::fromUtf8(TwoPoints), &main, false));
    EXPECT_EQ(main.Count(), 3);
    // A list locked against adding still reads an empty node.
    EXPECT_TRUE(Load(QStringLiteral(R"(<M RecordNumber="0"><ItemsData/></M>)"), &main, false));
    EXPECT_EQ(main.Count(), 0);
}

// The separator is an argument of both the write and the read, and the two must agree: 1.5 is
// written as "1,5" and read back as 1.5 with the same comma.
TEST_F(TThresholdSettingsXmlTest, ADecimalCommaDocumentReadsWithItsSeparator)
{
    TThresholdSettings settings(nullptr);
    settings.GetThresholdSettingsItems()->Add()->SetDistValue(1.5);
    TXmlDocument written;
    TXmlNode root = written.CreateDocumentElement(QStringLiteral("M"));
    ASSERT_TRUE(settings.GetThresholdSettingsItemsValuesInXmlNode(root, settings.GetThresholdSettingsItems(), u','));
    EXPECT_TRUE(written.SaveToString().contains(QStringLiteral(R"(DistValue="1,5")")));
    TThresholdSettingsItems loaded(nullptr);
    // Reads straight from the node just filled, without going through text and the parser.
    ASSERT_TRUE(reader.LoadThresholdSettingsItemsValuesFromXmlNode(root, &loaded, false, u','));
    EXPECT_EQ(loaded.GetItem(0)->GetDistValue(), 1.5);
}
