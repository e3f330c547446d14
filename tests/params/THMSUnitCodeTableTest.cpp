/*
 * Checks the editable list of manufacturer units and the one-device table around it, including its
 * XML form. The helpers fill a table, save it to bytes, load it from bytes and reduce it to text
 * lines, so that tests can compare a table before and after a save, a load or an assignment.
 * Document builds XML by hand so that single parts of it can be damaged. Loading is all or
 * nothing: it returns the number of units read, or 0 with the table left as it was, and
 * OnLoadComplete reports the same number.
 */
#include "params/THMSUnitCodeTableOneDevice.h"

#include "platform/Clock.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <vector>

namespace {

// Saves into a memory buffer and returns its bytes. A result of 1 means success; it is not the
// number of units.
QByteArray Save(THMSUnitCodeTableOneDevice& Table)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    EXPECT_EQ(Table.SaveToStream(&buffer), 1);
    return buffer.data();
}

// Returns the number of units loaded, which is 0 when the document is refused.
int32_t Load(THMSUnitCodeTableOneDevice& Table, const QByteArray& Document)
{
    QBuffer buffer;
    buffer.setData(Document);
    buffer.open(QIODevice::ReadOnly);
    return Table.LoadFromStream(&buffer);
}

// Reduces a table to its "text=code" lines for comparison. Long names, descriptions, caption and
// device ids are not part of them, so tests that care about those check them separately.
QStringList Lines(THMSUnitCodeTableOneDevice& Table)
{
    QStringList lines;
    Table.GetAndFillUnitCodeListTo(&lines);
    return lines;
}

// A table of manufacturer 151, device type 0 with three units.
void FillMakerTable(THMSUnitCodeTableOneDevice& Table)
{
    THMSUnitCodeTableItem* item = Table.GetUnitCodeTable();
    item->SetDevManufactoryID(151);
    item->SetDevTypeID(0);
    // The caption holds characters with a meaning in XML, so it survives saving only if they are
    // escaped.
    item->SetCaption(QStringLiteral("Vantrel <units> & \"more\""));
    item->GetTableItems()->AddNew(
        240, QStringLiteral("liter/day"), QStringLiteral("Liter per day"), QStringLiteral("flow"));
    item->GetTableItems()->AddNew(244, QStringLiteral("dB"), QString(), QString());
    // The non-ASCII characters check that the texts are written and read back as UTF-8.
    item->GetTableItems()->AddNew(246, QStringLiteral("ft/s2"), QStringLiteral("Foot per s²"), QStringLiteral("ünits"));
}

// The document of FillMakerTable as a file of the table might hold it, with Record_Number and the Item
// elements replaceable.
QByteArray Document(const char* Record, const char* Items)
{
    // The ids 211 and 7 and the caption "Loaded" differ from those of FillMakerTable, so a test
    // can tell whether a load replaced the table. Record is a string so that a count that is not a
    // number can be passed as well.
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<Manufacturer_Specific_Unit_CODE_Table_Data_Block>\n"
                      "  <Header><ModuleVersion>1.0.0</ModuleVersion><Creation Date=\"2024.05.06\" "
                      "Time=\"7:08:09\"/></Header>\n"
                      "  <UnitCodeTableData>\n"
                      "    <DevManufactoryID>211</DevManufactoryID>\n"
                      "    <DevTypeID>7</DevTypeID>\n"
                      "    <Caption>Loaded</Caption>\n"
                      "    <TItems MaxItemsNum=\"10\" Duplicates=\"0\" Record_Number=\"")
        + Record + "\">\n" + Items
        + "    </TItems>\n  </UnitCodeTableData>\n</Manufacturer_Specific_Unit_CODE_Table_Data_Block>\n";
}

// Two valid units, which load when Record is "2". Tests damage copies of this text by replacing
// parts of it, so its exact spelling matters to them.
const char* const TwoItems = "      <Item ID=\"0\" UnitCode=\"241\" UnitCodeStr=\"kg/m3\" UnitLongName=\"\" "
                             "UnitDescriptor=\"\" UnitClassType=\"19\"/>\n"
                             "      <Item ID=\"1\" UnitCode=\"242\" UnitCodeStr=\"msec\" UnitLongName=\"ms\" "
                             "UnitDescriptor=\"d\" UnitClassType=\"19\"/>\n";

TEST(THMSUnitCodeTItemsTest, DuplicateRuleAndLimitDecideWhatIsAdded)
{
    THMSUnitCodeTItems units(nullptr);
    ASSERT_NE(units.AddNew(240, QStringLiteral("a"), QString(), QString()), nullptr);
    // Under the rule a new list starts with, a repeated code is refused with a null result.
    // dupError below gives null as well and does not throw.
    EXPECT_EQ(units.AddNew(240, QStringLiteral("b"), QString(), QString()), nullptr);
    units.SetDuplicates(TDuplicates::dupError);
    EXPECT_EQ(units.AddNew(240, QStringLiteral("b"), QString(), QString()), nullptr);
    EXPECT_EQ(units.Count(), 1);
    units.SetDuplicates(TDuplicates::dupAccept);
    EXPECT_NE(units.AddNew(240, QStringLiteral("b"), QString(), QString()), nullptr);
    EXPECT_EQ(units.Count(), 2);

    // Two units are present, so the loop adds the codes 241 to 248 to reach ten, the limit of a
    // new list. The next one is refused although its code 100 is not in use.
    for (uint16_t code = 241; units.Count() < 10; ++code)
        ASSERT_NE(units.AddNew(code, QString(), QString(), QString()), nullptr);
    EXPECT_EQ(units.AddNew(100, QString(), QString(), QString()), nullptr);
    // A limit of 0 means no limit, so the eleventh unit goes in.
    units.SetMaxItemsNum(0);
    EXPECT_NE(units.AddNew(100, QString(), QString(), QString()), nullptr);
    EXPECT_EQ(units.Count(), 11);
}

TEST(THMSUnitCodeTItemsTest, NextFreeCodeAndCodeRange)
{
    THMSUnitCodeTItems units(nullptr);
    // The limit is lifted because the codes 240 to 249 alone would fill the default ten places,
    // and one more unit follows them.
    units.SetMaxItemsNum(0);
    EXPECT_EQ(units.GetNextFreeUnitCode(), 240);
    for (uint16_t code : { 240, 241, 243 })
        units.AddNew(code, QString(), QString(), QString());
    // The search returns the lowest gap: with 240, 241 and 243 taken it is 242.
    EXPECT_EQ(units.GetNextFreeUnitCode(), 242);
    // The loop meets 243 a second time; the duplicate rule refuses it, so the list still holds
    // each code once.
    for (uint16_t code = 242; code <= 249; ++code)
        units.AddNew(code, QString(), QString(), QString());
    // The search ends at 249 and returns 0 when the codes 240 to 249 are used up.
    EXPECT_EQ(units.GetNextFreeUnitCode(), 0);

    // A code out of range does not stop the unit from being added. The unit keeps the code 0, so a
    // caller has to look at the code and not just at the returned pointer.
    THMSUnitCodeTItem* unit = units.AddNew(300, QStringLiteral("big"), QString(), QString());
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->GetUnitCode(), 0);
    EXPECT_EQ(unit->GetDisplayName(), QStringLiteral("UCItem_0"));
    EXPECT_EQ(unit->GetUnitClassType(), THARTValueUnitClassType::hvucType_ManufacturerSpecific);
}

TEST(THMSUnitCodeTItemsTest, InsertMoveFindAndAssign)
{
    THMSUnitCodeTItems units(nullptr);
    units.AddNew(240, QStringLiteral("a"), QString(), QString());
    units.AddNew(241, QStringLiteral("b"), QString(), QString());
    // Inserting at 0 gives the order 242, 240, 241, and moving index 0 to 2 below turns it into
    // 240, 241, 242.
    units.InsertNew(0, 242, QStringLiteral("c"), QStringLiteral("long"), QStringLiteral("desc"));
    EXPECT_EQ(units.FirstItem()->GetUnitCode(), 242);
    EXPECT_EQ(units.LastItem()->GetUnitCode(), 241);
    EXPECT_TRUE(units.MoveItem(0, 2));
    EXPECT_EQ(units.LastItem()->GetUnitCode(), 242);
    // A move onto the same place counts as not done, just like a target or source outside the
    // list.
    EXPECT_FALSE(units.MoveItem(2, 2));
    EXPECT_FALSE(units.MoveItem(0, 3));
    EXPECT_FALSE(units.MoveItem(-1, 0));
    // An index past the end gives null and no exception, so callers have to check the result.
    EXPECT_EQ(units.Items(3), nullptr);
    EXPECT_EQ(units.FindItemByUnitCode(241)->GetUnitStr(), QStringLiteral("b"));
    EXPECT_EQ(units.FindItemByUnitCode(249), nullptr);

    THMSUnitCodeTItems copy(nullptr);
    // This unit has to disappear: Assign replaces the contents and does not add to them. The limit
    // and the duplicate rule are taken over too.
    copy.AddNew(249, QStringLiteral("old"), QString(), QString());
    units.SetMaxItemsNum(5);
    units.SetDuplicates(TDuplicates::dupError);
    copy.Assign(&units);
    ASSERT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.GetMaxItemsNum(), 5);
    EXPECT_EQ(copy.GetDuplicates(), TDuplicates::dupError);
    EXPECT_EQ(copy.LastItem()->GetLongName(), QStringLiteral("long"));
    EXPECT_EQ(copy.LastItem()->GetDescription(), QStringLiteral("desc"));

    THMSUnitCodeTItems empty(nullptr);
    EXPECT_FALSE(empty.AddFromOtherItem(nullptr));
    EXPECT_EQ(empty.FirstItem(), nullptr);
    EXPECT_EQ(empty.LastItem(), nullptr);
}

TEST(THMSUnitCodeTItemsTest, UpdateBracketsNotifyOncePerChange)
{
    THMSUnitCodeTItems units(nullptr);
    int changes = 0;
    units.OnChanged = [&](TObject*) { ++changes; };
    THMSUnitCodeTItem* unit = units.AddNew(240, QStringLiteral("a"), QString(), QString());
    // The counter restarts so that notifications from adding the unit do not mix with those of the
    // setters.
    changes = 0;
    unit->SetUnitStr(QStringLiteral("a"));
    EXPECT_EQ(changes, 0); // same value: no change
    unit->SetUnitStr(QStringLiteral("b"));
    EXPECT_EQ(changes, 1);

    changes = 0;
    units.BeginUpdate();
    // Brackets nest. The first EndUpdate stays silent, and the outer one sends a single
    // notification for both the added unit and the changed name.
    units.BeginUpdate();
    units.AddNew(241, QString(), QString(), QString());
    unit->SetLongName(QStringLiteral("x"));
    units.EndUpdate();
    EXPECT_EQ(changes, 0);
    units.EndUpdate();
    EXPECT_EQ(changes, 1);
    // A surplus EndUpdate sends nothing.
    units.EndUpdate();
    EXPECT_EQ(changes, 1);

    changes = 0;
    // The bracket on the unit itself also joins its two changes into one notification of the list.
    unit->BeginUpdate();
    unit->SetUnitCode(245);
    unit->SetDescription(QStringLiteral("d"));
    unit->EndUpdate();
    EXPECT_EQ(changes, 1);
}

TEST(THMSUnitCodeTableOneDeviceTest, LookupsAnswerOnlyForTheTablesDevice)
{
    THMSUnitCodeTableOneDevice table;
    FillMakerTable(table);
    QString text;
    EXPECT_TRUE(table.GetUnitStrByUnitCode(244, text));
    EXPECT_EQ(text, QStringLiteral("dB"));
    text = QStringLiteral("kept");
    EXPECT_FALSE(table.GetUnitStrByUnitCode(245, text));
    EXPECT_EQ(text, QStringLiteral("kept"));
    // The table holds 244, but not for device type 5, so the lookup fails without touching the
    // text.
    EXPECT_FALSE(table.GetUnitStrByUnitCode(244, 151, 5, text));
    EXPECT_EQ(text, QStringLiteral("kept"));
    EXPECT_TRUE(table.GetUnitStrByUnitCode(244, 151, 0, text));
    EXPECT_EQ(table.FindItemByUnitCode(246, 151, 5), nullptr);
    EXPECT_EQ(table.FindItemByUnitCode(246, 151, 0)->GetUnitStr(), QStringLiteral("ft/s2"));

    QStringList lines { QStringLiteral("first") };
    // With a device that does not match nothing is added and the existing line stays.
    EXPECT_FALSE(table.GetAndFillUnitCodeListTo(&lines, true, QLatin1Char('='), true, 151, 5));
    EXPECT_EQ(lines, QStringList { QStringLiteral("first") });
    // By default the lines are appended, so "first" remains in front; the explicit false below
    // clears the list.
    EXPECT_TRUE(table.GetAndFillUnitCodeListTo(&lines));
    EXPECT_EQ(lines,
        (QStringList { QStringLiteral("first"), QStringLiteral("liter/day=240"), QStringLiteral("dB=244"),
            QStringLiteral("ft/s2=246") }));
    EXPECT_TRUE(table.GetAndFillUnitCodeListTo(&lines, false, QLatin1Char('='), true));
    EXPECT_EQ(lines.first(), QStringLiteral("liter/day(Code: 240)"));
    EXPECT_EQ(table.GetUnitCodeTable()->GetDisplayName(),
        QStringLiteral("UCTableItem_Vantrel <units> & \"more\" (DMID: 151, DTID: 0)"));
    // Without a caption the display name takes another form, with MID and TID and no parentheses.
    table.GetUnitCodeTable()->SetCaption(QString());
    EXPECT_EQ(table.GetUnitCodeTable()->GetDisplayName(), QStringLiteral("UCTableItem_MID: 151, TID: 0"));
}

TEST(THMSUnitCodeTableOneDeviceTest, SavedDocumentHasTheFileLayout)
{
    // The creation date and time in the document come from the clock, so a fixed one makes them
    // predictable.
    TManualClock clock(DateTimeFromQt(QDateTime(QDate(2024, 3, 4), QTime(5, 6, 7))));
    SetClock(&clock);
    THMSUnitCodeTableOneDevice table;
    FillMakerTable(table);
    const QByteArray bytes = Save(table);
    // The clock is a local object, so the global pointer to it has to be reset before the test
    // ends.
    SetClock(nullptr);

    pugi::xml_document document;
    ASSERT_TRUE(document.load_buffer(bytes.constData(), bytes.size()));
    const pugi::xml_node root = document.child("Manufacturer_Specific_Unit_CODE_Table_Data_Block");
    ASSERT_TRUE(root);
    EXPECT_STREQ(root.child("Header").child_value("ModuleVersion"), "1.0.0");
    EXPECT_STREQ(root.child("Header").child("Creation").attribute("Date").value(), "2024.03.04");
    // The hour is written without a leading zero, unlike the minutes, the seconds and the parts of
    // the date.
    EXPECT_STREQ(root.child("Header").child("Creation").attribute("Time").value(), "5:06:07");
    const pugi::xml_node data = root.child("UnitCodeTableData");
    EXPECT_STREQ(data.child_value("DevManufactoryID"), "151");
    EXPECT_STREQ(data.child_value("DevTypeID"), "0");
    const pugi::xml_node items = data.child("TItems");
    EXPECT_STREQ(items.attribute("MaxItemsNum").value(), "10");
    EXPECT_STREQ(items.attribute("Duplicates").value(), "0");
    EXPECT_STREQ(items.attribute("Record_Number").value(), "3");
    // The third unit has ID 2, so the IDs count from 0, while Record_Number is the count itself.
    const pugi::xml_node last = items.last_child();
    std::vector<std::string> names;
    // Collecting the attributes in document order pins their order as well, which looking them up
    // by name would not.
    for (pugi::xml_attribute a = last.first_attribute(); a; a = a.next_attribute())
        names.push_back(std::string(a.name()) + "=" + a.value());
    EXPECT_EQ(names,
        (std::vector<std::string> { "ID=2", "UnitCode=246", "UnitCodeStr=ft/s2", "UnitLongName=Foot per s\u00B2",
            "UnitDescriptor=\u00FCnits", "UnitClassType=19" }));
    // The declaration and the indentation are checked on the raw bytes, because the parsed
    // document no longer shows them.
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_TRUE(bytes.contains("\n  <Header>")); // indented
}

TEST(THMSUnitCodeTableOneDeviceTest, SaveAndLoadKeepEverything)
{
    THMSUnitCodeTableOneDevice table;
    FillMakerTable(table);
    table.GetUnitCodeTable()->GetTableItems()->SetMaxItemsNum(4);
    table.GetUnitCodeTable()->GetTableItems()->SetDuplicates(TDuplicates::dupAccept);
    // The second 244 is refused under the default rule. It comes back on loading only if the rule
    // from the document is in force before the units are added.
    table.GetUnitCodeTable()->GetTableItems()->AddNew(244, QStringLiteral("dB2"), QString(), QString());
    const QByteArray bytes = Save(table);

    THMSUnitCodeTableOneDevice loaded;
    std::vector<std::pair<int, int>> progress;
    int completed = -1;
    bool started = false;
    loaded.OnLoadStart = [&](TObject*) { started = true; };
    loaded.OnLoadProgressItems = [&](TObject*, int total, int position) { progress.emplace_back(total, position); };
    loaded.OnLoadComplete = [&](TObject*, int count) { completed = count; };
    EXPECT_EQ(Load(loaded, bytes), 4);
    EXPECT_TRUE(started);
    // Each pair holds the total and the position. For four units progress is reported at the start
    // and at the end, not unit by unit.
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>> { { 4, 0 }, { 4, 4 } }));
    EXPECT_EQ(completed, 4);

    const THMSUnitCodeTableItem* item = loaded.GetUnitCodeTable();
    EXPECT_EQ(item->GetDevManufactoryID(), 151);
    EXPECT_EQ(item->GetDevTypeID(), 0);
    EXPECT_EQ(item->GetCaption(), QStringLiteral("Vantrel <units> & \"more\""));
    const THMSUnitCodeTItems* units = item->GetTableItems();
    EXPECT_EQ(units->GetMaxItemsNum(), 4);
    EXPECT_EQ(units->GetDuplicates(), TDuplicates::dupAccept);
    ASSERT_EQ(units->Count(), 4);
    EXPECT_EQ(units->Items(2)->GetLongName(), QStringLiteral("Foot per s²"));
    EXPECT_EQ(units->Items(2)->GetDescription(), QStringLiteral("ünits"));
    EXPECT_EQ(units->Items(3)->GetUnitStr(), QStringLiteral("dB2"));
    // The lines compare the texts and codes of the units, which is why the ids, the caption and
    // the long names are checked one by one above.
    EXPECT_EQ(Lines(loaded), Lines(table));
}

TEST(THMSUnitCodeTableOneDeviceTest, SaveReplacesOlderStreamContents)
{
    THMSUnitCodeTableOneDevice table;
    FillMakerTable(table);
    QBuffer buffer;
    // The old contents are far longer than the document and the position is not at the start.
    // Saving has to begin at 0 and cut off the rest, or the leftover bytes would make the load
    // below fail.
    buffer.setData(QByteArray(100000, 'x'));
    buffer.open(QIODevice::ReadWrite);
    buffer.seek(50);
    EXPECT_EQ(table.SaveToStream(&buffer), 1);
    THMSUnitCodeTableOneDevice loaded;
    EXPECT_EQ(Load(loaded, buffer.data()), 3);
    EXPECT_EQ(table.SaveToStream(nullptr), 0);
    EXPECT_EQ(table.LoadFromStream(nullptr), 0);
}

TEST(THMSUnitCodeTableOneDeviceTest, FaultyDocumentsLeaveTheTableUnchanged)
{
    // One unit element gets another name, so it can be neither read as an Item nor counted as one.
    const QByteArray wrongItem = QByteArray(TwoItems).replace("<Item ID=\"1\"", "<Unit ID=\"1\"");
    const QByteArray noId = QByteArray(TwoItems).replace("ID=\"1\" ", "");
    struct Case {
        const char* Name;
        QByteArray Bytes;
    };
    // The replacements for the root, the header and the unit list change the opening and the
    // closing tag alike, so these documents stay well-formed and are refused for their structure.
    // The count has to match the readable Items exactly, in both directions. A unit that the
    // document's own duplicate rule or limit refuses makes the whole load fail, instead of being
    // skipped.
    const Case cases[] = {
        { "more announced than held", Document("3", TwoItems) },
        { "fewer announced than held", Document("1", TwoItems) },
        { "unreadable count", Document("two", TwoItems) },
        { "element that is not Item", Document("2", wrongItem.constData()) },
        { "none announced and one unreadable", Document("0", wrongItem.constData()) },
        { "Item without ID", Document("2", noId.constData()) },
        { "duplicate refused", Document("2", QByteArray(TwoItems).replace("242", "241").constData()) },
        { "not XML", QByteArray("<Manufacturer_Specific_Unit_CODE_Table_Data_Block><Header>") },
        { "empty", QByteArray() },
        { "other root", Document("2", TwoItems).replace("Manufacturer_Specific_Unit_CODE_Table_Data_Block", "Other") },
        { "no header", Document("2", TwoItems).replace("Header>", "Heading>") },
        { "no unit list", Document("2", TwoItems).replace("TItems", "Units") },
        { "unknown duplicate rule", Document("2", TwoItems).replace("Duplicates=\"0\"", "Duplicates=\"7\"") },
        { "too many for the limit", Document("2", TwoItems).replace("MaxItemsNum=\"10\"", "MaxItemsNum=\"1\"") },
    };
    for (const Case& c : cases) {
        THMSUnitCodeTableOneDevice table;
        FillMakerTable(table);
        const QStringList before = Lines(table);
        // The -1 shows that OnLoadComplete has to be called after a failed load too, with the
        // count 0.
        int completed = -1;
        table.OnLoadComplete = [&](TObject*, int count) { completed = count; };
        EXPECT_EQ(Load(table, c.Bytes), 0) << c.Name;
        EXPECT_EQ(completed, 0) << c.Name;
        // The documents carry other ids and another caption, and some faults lie in the last Item.
        // Whatever was read before the fault must therefore not show in the table.
        EXPECT_EQ(Lines(table), before) << c.Name;
        EXPECT_EQ(table.GetUnitCodeTable()->GetDevManufactoryID(), 151) << c.Name;
        EXPECT_EQ(table.GetUnitCodeTable()->GetCaption(), QStringLiteral("Vantrel <units> & \"more\"")) << c.Name;
    }

    // The same document with a matching count loads.
    THMSUnitCodeTableOneDevice table;
    EXPECT_EQ(Load(table, Document("2", TwoItems)), 2);
    EXPECT_EQ(table.GetUnitCodeTable()->GetDevManufactoryID(), 211);
    EXPECT_EQ(table.GetUnitCodeTable()->GetDevTypeID(), 7);
    EXPECT_EQ(Lines(table), (QStringList { QStringLiteral("kg/m3=241"), QStringLiteral("msec=242") }));
}

TEST(THMSUnitCodeTableOneDeviceTest, LenientFieldsFallBackToDefaults)
{
    // Unreadable ids give 0, an unreadable unit code is ignored, empty texts keep the defaults.
    QByteArray bytes = Document("1", "<Item ID=\"0\" UnitCode=\"x\" UnitCodeStr=\"\" UnitClassType=\"3\"/>");
    // 70000 is above the 16-bit maximum of 65535. It has to give 0 and not 4464, the value left
    // after wrapping around.
    bytes.replace("<DevManufactoryID>211<", "<DevManufactoryID>abc<").replace("<DevTypeID>7<", "<DevTypeID>70000<");
    THMSUnitCodeTableOneDevice table;
    // The Item has no UnitLongName or UnitDescriptor either; unlike a missing ID, that does not
    // make the load fail.
    EXPECT_EQ(Load(table, bytes), 1);
    EXPECT_EQ(table.GetUnitCodeTable()->GetDevManufactoryID(), 0);
    EXPECT_EQ(table.GetUnitCodeTable()->GetDevTypeID(), 0);
    const THMSUnitCodeTItem* unit = table.GetUnitCodeTable()->GetTableItems()->FirstItem();
    EXPECT_EQ(unit->GetUnitCode(), 0);
    EXPECT_EQ(unit->GetUnitStr(), QString());
    // The document gives the class 3, but units of this table stay manufacturer-specific whatever
    // it says.
    EXPECT_EQ(unit->GetUnitClassType(), THARTValueUnitClassType::hvucType_ManufacturerSpecific);
}

TEST(THMSUnitCodeTableOneDeviceTest, FilesSaveOnlyWhereAllowedAndLoadBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.filePath(QStringLiteral("units.xml"));
    THMSUnitCodeTableOneDevice table;
    FillMakerTable(table);
    EXPECT_EQ(table.SaveToFile(QString(), true), 0);
    // Without permission to overwrite, saving still succeeds as long as the file does not exist
    // yet.
    EXPECT_EQ(table.SaveToFile(name, false), 1);
    const QByteArray first = [&] {
        QFile f(name);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // The table now differs from the saved file, so an overwrite in the next call would show up in
    // the comparison of the bytes.
    table.GetUnitCodeTable()->GetTableItems()->AddNew(247, QStringLiteral("new"), QString(), QString());
    EXPECT_EQ(table.SaveToFile(name, false), 0); // exists, no overwrite: untouched
    QFile check(name);
    check.open(QIODevice::ReadOnly);
    EXPECT_EQ(check.readAll(), first);
    EXPECT_EQ(table.SaveToFile(name, true), 1);
    // Saving does not create missing folders; it fails with 0.
    EXPECT_EQ(table.SaveToFile(dir.filePath(QStringLiteral("no/such/folder/units.xml")), true), 0);

    THMSUnitCodeTableOneDevice loaded;
    // Four units: the three from FillMakerTable and the added 247, which proves that the permitted
    // overwrite took place.
    EXPECT_EQ(loaded.LoadFromFile(name), 4);
    EXPECT_EQ(Lines(loaded), Lines(table));
    EXPECT_EQ(loaded.LoadFromFile(dir.filePath(QStringLiteral("missing.xml"))), 0);
    EXPECT_EQ(loaded.LoadFromFile(QString()), 0);
}

TEST(THMSUnitCodeTableOneDeviceTest, AssignCopiesTheTable)
{
    THMSUnitCodeTableOneDevice source, target;
    FillMakerTable(source);
    target.Assign(&source);
    // The lines hold neither the manufacturer id nor the caption, so those are compared
    // separately.
    EXPECT_EQ(Lines(target), Lines(source));
    EXPECT_EQ(target.GetUnitCodeTable()->GetDevManufactoryID(), 151);
    EXPECT_EQ(target.GetUnitCodeTable()->GetCaption(), source.GetUnitCodeTable()->GetCaption());
    TComponent other(nullptr);
    // A component of an unrelated type cannot take over the table, and Assign says so with an
    // exception.
    EXPECT_THROW(target.Assign(&other), EConvertError);
}

} // namespace
