/*
 * Checks how parameter definitions and values travel between a TParameterHolder and XML. Three
 * forms are covered: the full holder document, saved to a file or stream and loaded from there or
 * from bytes; a value element that sits inside another document; and a one-line exchange text for
 * writable items. Most tests build items through the fixture, write them out, then load them into
 * a second holder or back into the same one and compare. The last part feeds single Item elements
 * to ReadItemValueXml, one table row at a time.
 */
#include "OlderParamsTestSupport.h"

#include "params/ParameterItemXml.h"
#include "params/TParameterHolder.h"
#include "platform/AtomicFile.h"
#include "platform/TXmlDocument.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Wraps hand-written Item elements into a complete holder document. Record_Number stays at 9
// whatever the tests put inside, and such lists still load, so this loader does not insist on a
// matching count.
const QByteArray ListHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<Levra_Parameter_Settings_Data_Block><Version>2.0.0.0</Version>"
                            "<Record_Number>9</Record_Number><Parameters_Data>";
const QByteArray ListTail = "</Parameters_Data></Levra_Parameter_Settings_Data_Block>";

// Gives each test an empty holder and a temporary directory. The item pointers that Items() and
// AddItem return come from the holder's own list, so tests use them without deleting them and only
// while the holder lives.
class TParameterHolderTest : public ::testing::Test {
protected:
    TParameterHolderTest() { EXPECT_TRUE(Dir.isValid()); }
    ~TParameterHolderTest() override { delete Holder; }

    QString Path(const QString& Name) const { return QDir(Dir.path()).filePath(Name); }
    TParameterItems* Items() const { return Holder->GetParameters(); }
    // Appends an item to the holder's list and sets just its number; everything else keeps the
    // defaults, which the tests then override where it matters.
    TParameterItem* AddItem(int Number)
    {
        TParameterItem* item = Items()->AddUsed();
        item->SetParameterNumberID(Number);
        return item;
    }
    // Returns what the loader returns: the number of Item elements read, which can be higher than
    // the number of items in the list when an ID repeats.
    int LoadList(const QByteArray& Items) { return Holder->LoadFromBytes(ListHead + Items + ListTail); }

    QTemporaryDir Dir;
    TFormatSettingsGuard Format;
    TParameterHolder* Holder = new TParameterHolder(nullptr);
};

TEST_F(TParameterHolderTest, SavedHolderFileLoadsBackEveryDefinition)
{
    TParameterItem* level = AddItem(4);
    level->SetName(QStringLiteral("Max. measuring distance"));
    level->SetDescription(QStringLiteral("far end & <blocking>"));
    level->SetDefaultValue(18000);
    // Values with a fraction of one half are exact in a float, so the reloaded numbers can be
    // compared with EXPECT_EQ instead of a tolerance.
    level->SetMaxValue(23000.5f);
    level->SetMaxValueCheck(true);
    level->SetMinValueCheck(true);
    level->SetValue(1234.5f);
    level->SetValueUnitDim(QStringLiteral("mm"));
    level->SetValueUnitDimCode(49);
    level->SetParamGroup(TParamItemBesorolasType::pt_Service);
    level->SetSecurityLevel(0x4F);
    level->SetLastChangedExcludedOn(true);
    TParameterItem* mode = AddItem(0);
    mode->SetValueType(TParamValueType::t_pvalue_integer);
    mode->SetDigitSegmentedType(TParamDigitSegmentedType::pdst_digit4);
    mode->SetValue(1110);
    mode->SetValueUnitDimVisible(false);
    mode->SetUsed(false);
    TParameterItem* tag = AddItem(7);
    tag->SetValueType(TParamValueType::t_pvalue_string);
    tag->SetValueInStrMaxLength(8);
    tag->SetDefaultValueInStr(QStringLiteral("none"));
    tag->SetValueInStr(QStringLiteral("Tank 1"));
    TParameterItem* code = AddItem(9);
    code->SetValueType(TParamValueType::t_pvalue_string4);
    code->SetValueInStr(QStringLiteral("AB"));

    // Repeats the round trip with a decimal point and a decimal comma in force, because a fraction
    // such as 1234.5 must survive both.
    for (const QChar separator : { QChar(u'.'), QChar(u',') }) {
        Format.Use(separator, QChar());
        // Overwriting has to be allowed here, as the second pass writes to the same path as the
        // first.
        ASSERT_EQ(Holder->SaveToFile(Path(QStringLiteral("holder.xml")), true), 4);
        EXPECT_XMLLINT_OK(Path(QStringLiteral("holder.xml")));
        TParameterHolder loaded(nullptr);
        ASSERT_EQ(loaded.LoadFromFile(Path(QStringLiteral("holder.xml"))), 4);

        const TParameterItem* l = loaded.GetParameters()->GetItemByPID(4);
        // A missing item would be a null pointer, so the test stops here before the lines below
        // use it.
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->GetName(), QStringLiteral("Max. measuring distance"));
        EXPECT_EQ(l->GetDescription(), QStringLiteral("far end & <blocking>"));
        EXPECT_EQ(l->GetDefaultValue(), 18000.0f);
        EXPECT_EQ(l->GetMaxValue(), 23000.5f);
        EXPECT_TRUE(l->GetMaxValueCheck());
        EXPECT_EQ(l->GetValue(), 1234.5f);
        // Values read from a file count as the stored state, not as an edit.
        EXPECT_FALSE(l->GetValueChanged());
        EXPECT_EQ(l->GetValueUnitDim(), QStringLiteral("mm"));
        EXPECT_EQ(l->GetValueUnitDimCode(), 49);
        EXPECT_EQ(l->GetParamGroup(), TParamItemBesorolasType::pt_Service);
        EXPECT_EQ(l->GetSecurityLevel(), 0x4F);
        EXPECT_TRUE(l->GetLastChangedExcludedOn());
        const TParameterItem* m = loaded.GetParameters()->GetItemByPID(0);
        EXPECT_EQ(m->GetValueType(), TParamValueType::t_pvalue_integer);
        EXPECT_EQ(m->GetDigitSegmentedType(), TParamDigitSegmentedType::pdst_digit4);
        EXPECT_EQ(m->GetValue(), 1110.0f);
        EXPECT_FALSE(m->GetUsed());
        EXPECT_FALSE(m->GetValueUnitDimVisible());
        const TParameterItem* t = loaded.GetParameters()->GetItemByPID(7);
        EXPECT_EQ(t->GetValueInStr(), QStringLiteral("Tank 1"));
        EXPECT_EQ(t->GetDefaultValueInStr(), QStringLiteral("none"));
        EXPECT_EQ(t->GetValueInStrMaxLength(), 8);
        // The four-character type keeps its text in the value bits, first character in the lowest
        // byte: 'A' is 0x41 and 'B' is 0x42, giving 0x4241 with the two unused bytes zero.
        EXPECT_EQ(loaded.GetParameters()->GetItemByPID(9)->GetValueBits(), 0x00004241u);
    }
}

TEST_F(TParameterHolderTest, SaveToFileRefusesWithoutNameOrOverwrite)
{
    AddItem(1);
    EXPECT_EQ(Holder->SaveToFile(QString(), true), 0);
    const QString path = Path(QStringLiteral("kept.xml"));
    // Known content makes it visible whether the refused save touched the existing file.
    ASSERT_TRUE(WriteFileAtomic(path, "old"));
    EXPECT_EQ(Holder->SaveToFile(path, false), 0);
    EXPECT_EQ(ReadWholeFile(path), QByteArray("old"));
    EXPECT_EQ(Holder->LoadFromFile(Path(QStringLiteral("missing.xml"))), 0);
}

TEST_F(TParameterHolderTest, StreamsCarryTheSameDocument)
{
    AddItem(3)->SetValue(1.5f);
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    EXPECT_EQ(Holder->SaveToStream(&buffer), 1);
    // Writing left the buffer positioned at its end, so it is rewound before reading.
    buffer.seek(0);
    TParameterHolder loaded(nullptr);
    EXPECT_EQ(loaded.LoadFromStream(&buffer), 1);
    EXPECT_EQ(loaded.GetParameters()->GetItemByPID(3)->GetValue(), 1.5f);
}

// Covers text that is not XML, a wrong root element, and the right root without a Parameters_Data
// child. In each case the loader returns 0 and the item added beforehand stays in the list.
TEST_F(TParameterHolderTest, DocumentsThatAreNotHolderFilesReadNothing)
{
    AddItem(1);
    EXPECT_EQ(Holder->LoadFromBytes("not xml"), 0);
    EXPECT_EQ(Holder->LoadFromBytes("<Other><Parameters_Data/></Other>"), 0);
    EXPECT_EQ(Holder->LoadFromBytes("<Levra_Parameter_Settings_Data_Block/>"), 0);
    EXPECT_EQ(Items()->Count(), 1);
}

TEST_F(TParameterHolderTest, ListItemsAreReadAttributeByAttribute)
{
    // Four of the six children are counted: IDs 60, 61, 62 and the second 60. The element with the
    // unreadable ID and the Comment are skipped without stopping the load. The list ends with
    // three items, because the repeated ID reuses the existing one.
    const int read = LoadList("<Item ID=\"60\" Group=\"Information\" Type=\"0\" Value=\"12\"/>"
                              "<Item ID=\"61\" Group=\"2\" SLCode=\"143\" Type=\"0\" Value=\"x\" Decimal=\"1\"/>"
                              "<Item ID=\"62\" Group=\"Bogus\" Type=\"9\" Used=\"maybe\" MaxValue=\"\"/>"
                              "<Item ID=\"abc\" Type=\"0\"/>"
                              "<Comment/>"
                              "<Item ID=\"60\" Group=\"Normal\" Name=\"again\" Type=\"1\" Value=\"7.9\"/>");
    EXPECT_EQ(read, 4);
    ASSERT_EQ(Items()->Count(), 3);
    // SLCode 143 is 0x8F, which includes the 0x80 that goes with read-only. The value "x" is not a
    // number and leaves 0, yet the attributes after it are still read.
    const TParameterItem* info = Items()->GetItemByPID(61);
    EXPECT_TRUE(info->GetReadOnlyParameter());
    EXPECT_EQ(info->GetValue(), 0.0f);
    EXPECT_EQ(info->GetValueDecimalNum(), 1);
    // Unknown words and codes do not reject the item: the group becomes pt_NotDefined, type 9
    // becomes single, and a Used text that is not a true value counts as false.
    const TParameterItem* bogus = Items()->GetItemByPID(62);
    EXPECT_EQ(bogus->GetParamGroup(), TParamItemBesorolasType::pt_NotDefined);
    EXPECT_EQ(bogus->GetValueType(), TParamValueType::t_pvalue_single);
    EXPECT_FALSE(bogus->GetUsed());
    // The repeated number re-initialised item 60 and read it again.
    const TParameterItem* again = Items()->GetItemByPID(60);
    EXPECT_EQ(again->GetName(), QStringLiteral("again"));
    EXPECT_EQ(again->GetParamGroup(), TParamItemBesorolasType::pt_Normal);
    EXPECT_FALSE(again->GetReadOnlyParameter());
    // Type 1 is an integer, so 7.9 is cut to 7 rather than rounded to 8.
    EXPECT_EQ(again->GetValue(), 7.0f);
    EXPECT_FALSE(again->GetUsed()); // Used is cleared unless the element sets it
}

TEST_F(TParameterHolderTest, AnInformationItemWithoutSecurityByteBecomesReadOnly)
{
    LoadList("<Item ID=\"60\" Used=\"true\" Group=\"Information\" Type=\"0\" Value=\"1\"/>");
    const TParameterItem* item = Items()->GetItemByPID(60);
    EXPECT_EQ(item->GetParamGroup(), TParamItemBesorolasType::pt_Info);
    EXPECT_TRUE(item->GetReadOnlyParameter());
    // The element gives no SLCode, so the Information group alone sets the read-only byte.
    EXPECT_EQ(item->GetSecurityLevel(), 0x80);
}

// Only item 1 should reach the element. Item 2 is in the hidden group, item 3 has security level
// 0x08 while 0x01 is asked for, and item 4 is not in use.
TEST_F(TParameterHolderTest, ValueElementCarriesVisibleItemsAndAppliesAllOrNothing)
{
    AddItem(1)->SetValue(1);
    TParameterItem* hidden = AddItem(2);
    hidden->SetParamGroup(TParamItemBesorolasType::pt_Hidden);
    TParameterItem* service = AddItem(3);
    service->SetSecurityLevel(0x08);
    AddItem(4)->SetUsed(false);
    Items()->ValuesChangedOK();

    TXmlDocument document;
    TXmlNode node = document.CreateDocumentElement(QStringLiteral("Values"));
    ASSERT_TRUE(Holder->GetParameterValuesInXmlNode(node, 0x01));
    // The default of -1 keeps a missing attribute from looking like a real count.
    EXPECT_EQ(node.AttributeInt(QStringLiteral("Record_Number"), -1), 1);
    EXPECT_EQ(node.Children().size(), 1);
    EXPECT_FALSE(Holder->GetParameterValuesInXmlNode(TXmlNode(), 0x01));

    // Nodes are handles into the document, so this edit is what the load below reads.
    node.Children().first().SetAttribute(QStringLiteral("Value"), QStringLiteral("5"));
    EXPECT_TRUE(Holder->LoadParameterValuesFromXmlNode(node, false));
    EXPECT_EQ(Items()->GetItemByPID(1)->GetValue(), 5.0f);
    EXPECT_FALSE(Items()->GetItemByPID(1)->GetValueChanged());

    // A count that does not match puts every value back.
    node.Children().first().SetAttribute(QStringLiteral("Value"), QStringLiteral("6"));
    node.SetAttributeInt(QStringLiteral("Record_Number"), 2);
    // The element claims two records but holds one, so the 6 is not kept and the value stays at
    // the 5 loaded before.
    EXPECT_FALSE(Holder->LoadParameterValuesFromXmlNode(node, false));
    EXPECT_EQ(Items()->GetItemByPID(1)->GetValue(), 5.0f);

    // Missing items are made when asked.
    TXmlNode extra = node.AddChild(QStringLiteral("Item"));
    extra.SetAttributeInt(QStringLiteral("ID"), 30);
    extra.SetAttributeInt(QStringLiteral("Type"), 1);
    extra.SetAttribute(QStringLiteral("Value"), QStringLiteral("12.8"));
    // The count now matches without another edit: Record_Number is still 2 from the step above,
    // and the added element is the second Item. The true argument lets the load create item 30,
    // whose integer type cuts 12.8 to 12.
    EXPECT_TRUE(Holder->LoadParameterValuesFromXmlNode(node, true));
    EXPECT_EQ(Items()->GetItemByPID(30)->GetValueType(), TParamValueType::t_pvalue_integer);
    EXPECT_EQ(Items()->GetItemByPID(30)->GetValue(), 12.0f);
}

TEST_F(TParameterHolderTest, ValueExchangeTextCarriesWritableItems)
{
    AddItem(1)->SetValue(2.5f);
    TParameterItem* text = AddItem(2);
    text->SetValueType(TParamValueType::t_pvalue_string);
    text->SetValueInStr(QStringLiteral("Tank"));
    AddItem(3)->SetReadOnlyParameter(true);

    QString xml;
    // Two items are written because the read-only one is left out, while Record_Number in the text
    // still gives all three items of the list.
    EXPECT_EQ(Items()->SaveParametersToXML_STR(xml, QStringLiteral("Exchange")), 2);
    EXPECT_FALSE(xml.contains(u'\n'));
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<Exchange><Record_Number>3</Record_Number>")));
    // An empty root name is refused, and the output string is cleared rather than left with the
    // previous text.
    EXPECT_EQ(Items()->SaveParametersToXML_STR(xml, QString()), 0);
    EXPECT_TRUE(xml.isEmpty());

    TParameterHolder other(nullptr);
    TParameterItem* one = other.GetParameters()->AddUsed();
    one->SetParameterNumberID(1);
    TParameterItem* two = other.GetParameters()->AddUsed();
    two->SetParameterNumberID(2);
    two->SetValueType(TParamValueType::t_pvalue_string);
    two->SetValueInStr(QStringLiteral("old"));
    two->SetReadOnlyParameter(true);
    // The refused call above emptied the string, so the text has to be made again.
    Items()->SaveParametersToXML_STR(xml, QStringLiteral("Exchange"));
    EXPECT_EQ(other.GetParameters()->LoadParametersFromXML_STR(xml, QStringLiteral("Exchange")), 2);
    EXPECT_EQ(one->GetValue(), 2.5f);
    // The check mark shows which items really took a value, something the returned count does not
    // tell.
    EXPECT_TRUE(one->GetCheckedForDownloadUpload());
    EXPECT_EQ(two->GetValueInStr(), QStringLiteral("old")); // read-only: counted, not written
    EXPECT_FALSE(two->GetCheckedForDownloadUpload());
    // The root name must match the one used for saving; otherwise nothing is read.
    EXPECT_EQ(other.GetParameters()->LoadParametersFromXML_STR(xml, QStringLiteral("Other")), 0);
}

TEST_F(TParameterHolderTest, ExchangeTextOfOnlyReadOnlyItemsIsEmpty)
{
    AddItem(1)->SetReadOnlyParameter(true);
    AddItem(2)->SetReadOnlyParameter(true);
    // Starts with old text to prove that a save with nothing to write empties the string.
    QString xml = QStringLiteral("stale");
    EXPECT_EQ(Items()->SaveParametersToXML_STR(xml, QStringLiteral("Exchange")), 0);
    EXPECT_TRUE(xml.isEmpty());
}

// One short Item element and the result expected from it. When Ok is false the remaining fields
// are placeholders that the test does not compare.
struct TShortItemRow {
    const char* Xml;
    bool Ok;
    int32_t ID;
    TParamValueType Type;
    float Value;
    const char* Text;
    uint8_t Security;
};

class TReadItemValueXmlTest : public ::testing::TestWithParam<TShortItemRow> { };

TEST_P(TReadItemValueXmlTest, ReadsShortItems)
{
    const TShortItemRow& row = GetParam();
    TXmlDocument document;
    ASSERT_TRUE(document.LoadFromBytes(row.Xml));
    TParamItemValueXml value;
    // The decimal separator is passed in, so the outcome does not depend on the regional settings;
    // with a point given, "1,5" is refused.
    EXPECT_EQ(ReadItemValueXml(document.DocumentElement(), u'.', value), row.Ok);
    if (!row.Ok)
        return;
    EXPECT_EQ(value.ID, row.ID);
    EXPECT_EQ(value.Type, row.Type);
    EXPECT_EQ(value.Value, row.Value);
    EXPECT_EQ(value.Text, QString::fromUtf8(row.Text));
    EXPECT_EQ(value.SecurityLevel, row.Security);
}

// A missing ID is accepted and read as -1, but an unreadable one fails, as does a missing Type or
// Value or another element name. The unknown type 7 is read as a single and leaves the text empty,
// while type 0 keeps the text beside the number. Without SLCode an Information item gets 0x80;
// with SLCode 143 that code is used.
INSTANTIATE_TEST_SUITE_P(Forms, TReadItemValueXmlTest,
    ::testing::Values(TShortItemRow { "<Item ID='3' Type='0' Value='1.5'/>", true, 3, TParamValueType::t_pvalue_single,
                          1.5f, "1.5", 0 },
        TShortItemRow { "<Item ID='4' Type='1' Value='12'/>", true, 4, TParamValueType::t_pvalue_integer, 12, "12", 0 },
        TShortItemRow {
            "<Item ID='5' Type='3' Value='Tank'/>", true, 5, TParamValueType::t_pvalue_string, 0, "Tank", 0 },
        TShortItemRow { "<Item ID='6' Type='7' Value='2'/>", true, 6, TParamValueType::t_pvalue_single, 2, "", 0 },
        TShortItemRow { "<Item Type='0' Value='1' Group='Information'/>", true, -1, TParamValueType::t_pvalue_single, 1,
            "1", 0x80 },
        TShortItemRow { "<Item ID='7' Type='0' Value='1' Group='2' SLCode='143'/>", true, 7,
            TParamValueType::t_pvalue_single, 1, "1", 143 },
        TShortItemRow { "<Item ID='x' Type='0' Value='1'/>", false, 0, {}, 0, "", 0 },
        TShortItemRow { "<Item ID='1' Value='1'/>", false, 0, {}, 0, "", 0 },
        TShortItemRow { "<Item ID='1' Type='0'/>", false, 0, {}, 0, "", 0 },
        TShortItemRow { "<Item ID='1' Type='0' Value='1,5'/>", false, 0, {}, 0, "", 0 },
        TShortItemRow { "<Row ID='1' Type='0' Value='1'/>", false, 0, {}, 0, "", 0 }));

} // namespace
