/*
 * Saves a small two-column table to temporary files and loads it back in the XML, CSV and old text
 * forms, checking the values, the units, the stored error code and the completion event. The
 * fixture ties one table to one loader, so a save reads the rows that a load later fills. Many
 * tests edit the saved bytes between the two steps, or write a file by hand, to reach one
 * particular outcome. A load returns the number of rows taken, or 0 when the file is refused, and
 * the table must then still hold its former rows.
 */
#include "OlderParamsTestSupport.h"

#include "params/TVMTHolder.h"
#include "params/TVMTSaveAndLoader.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/TXmlDocument.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace E = SettingsFileError;

namespace {

// Loader keeps working on Table through the holder set in the constructor. Table is declared
// before Loader and is therefore destroyed after it.
class TVMTSaveAndLoaderTest : public ::testing::Test {
protected:
    // The checks here are EXPECT and not ASSERT because the ASSERT macros return from the
    // function, which a constructor does not allow.
    TVMTSaveAndLoaderTest()
    {
        EXPECT_TRUE(Dir.isValid());
        TMyLocalSettingsInfo* local = Loader.GetLocalSettings();
        // The number format is set up from the loader's own defaults. The CSV test further down
        // depends on this, as it expects a decimal comma and two decimals.
        local->SetLocalSettingsMode(TMyLocalSettingsMode::LSMode_Manual);
        local->InitDefaultLocalSettings();
        Loader.GetDeviceInfo()->SetTypeID(38716);
        Loader.SetSavingVMTHolder(&Table);
        // Each completion is kept as "count/code", so a load of three rows that ends with code
        // -1000 is recorded as "3/-1000". Tests compare the text to check both numbers at once.
        Loader.SetOnLoadCompleted([this](TObject*, int32_t count, int32_t code) {
            Completed << QStringLiteral("%1/%2").arg(count).arg(code);
        });
        // These units apply to the whole table. Tests that look for "m" and "m3" after a load rely
        // on them having been written into the file by the save.
        Table.SetInputAndOutputDimUnit(QStringLiteral("m"), 45, 43, QStringLiteral("m3"));
    }

    QString Path(const QString& Name) const { return QDir(Dir.path()).filePath(Name); }
    // Rows are appended to those already there, so a test that needs a fresh table calls
    // DelAllItems first.
    void Fill(std::initializer_list<std::pair<float, float>> Rows)
    {
        for (const auto& [input, output] : Rows)
            Table.AddNewItem(QString(), input, output);
    }
    // Values are compared exactly, without a tolerance. This works because the test values, such
    // as 1.5 and 10.25, have an exact binary form.
    void ExpectRows(std::initializer_list<std::pair<float, float>> Rows)
    {
        // A wrong size leaves this helper before any row is indexed. The ASSERT ends the helper
        // and not the calling test, which goes on with its next line.
        ASSERT_EQ(Table.GetTableSize(), static_cast<int>(Rows.size()));
        int i = 0;
        for (const auto& [input, output] : Rows) {
            EXPECT_EQ(Table.GetItem(i)->GetInputValue(), input) << i;
            EXPECT_EQ(Table.GetItem(i)->GetOutputValue(), output) << i;
            ++i;
        }
    }

    QTemporaryDir Dir;
    TVMTHolder Table { nullptr };
    TVMTSaveAndLoader Loader { nullptr };
    QStringList Completed;
};

// Goes from a clean round trip to a changed value and then to a wrong count. Both edits work on
// the same bytes, so the last file has a wrong checksum and a wrong count together.
TEST_F(TVMTSaveAndLoaderTest, LinFileCarriesTheRowCrcAndLoadsBack)
{
    Fill({ { 0, 0 }, { 10, 100 }, { 20, 200 } });
    Loader.GetVMTSaveAndLoadSettings()->SetCRCCheckSumOn(true);
    const QString path = Path(QStringLiteral("table.lin"));
    ASSERT_EQ(Loader.SaveToFile(path, true), 3);
    EXPECT_XMLLINT_OK(path);
    TXmlDocument document;
    ASSERT_TRUE(document.LoadFromFile(path));
    const TXmlNode root = document.DocumentElement();
    EXPECT_EQ(root.Name(), QStringLiteral("VMT_Settings_File"));
    const TXmlNode header = root.Child(QStringLiteral("Header"));
    // The checksum is a fixed text for these three rows. Changing the rows in Fill, or the way the
    // sum is formed, changes it.
    EXPECT_EQ(header.ChildText(QStringLiteral("CRC_Checksum")), QStringLiteral("3E482A32"));
    EXPECT_EQ(header.ChildText(QStringLiteral("Title")), QStringLiteral("VMT (Linarisation table)"));
    const TXmlNode datas = header.Child(QStringLiteral("DeviceDatas"));
    ASSERT_FALSE(datas.IsNull());
    // DeviceDatas must be present but hold no DevID, although the fixture gives the device a type
    // ID.
    EXPECT_TRUE(datas.Child(QStringLiteral("DevID")).IsNull());
    // The second row is taken, the one with 10 and 100. Its attribute names are compared as a
    // list, so their order counts too.
    const TXmlNode row = root.Child(QStringLiteral("VMT_Data")).Children().at(1);
    EXPECT_EQ(row.AttributeNames(),
        QStringList(
            { "ID", "InputValue", "InputUnit", "InputUnitCode", "OutputValue", "OutputUnit", "OutputUnitCode" }));

    // The table is emptied first, so that the rows checked below can come from nowhere but the
    // file.
    Table.DelAllItems();
    EXPECT_EQ(Loader.LoadFromFile(path), 3);
    EXPECT_EQ(Loader.LastErrorCodeATLoad(), E::None);
    ExpectRows({ { 0, 0 }, { 10, 100 }, { 20, 200 } });
    EXPECT_EQ(Table.GetItem(0)->GetInputDimStr(), QStringLiteral("m"));
    EXPECT_EQ(Table.GetOutputDimStr(), QStringLiteral("m3"));

    // A changed value is found: the table is loaded as the file holds it, with code -1000 for the window to
    // tell, as a parameter set is.
    QByteArray bytes = ReadWholeFile(path).value_or(QByteArray());
    // The text "200" occurs as an output value in the last row alone, so one value changes while
    // the stored checksum stays the one for 200.
    bytes.replace("OutputValue=\"200\"", "OutputValue=\"250\"");
    ASSERT_TRUE(WriteFileAtomic(path, bytes));
    EXPECT_EQ(Loader.LoadFromFile(path), 3);
    EXPECT_EQ(Loader.LastErrorCodeATLoad(), E::CRCMismatch);
    EXPECT_EQ(Completed.last(), QStringLiteral("3/-1000"));
    ExpectRows({ { 0, 0 }, { 10, 100 }, { 20, 250 } });

    // A count that does not hold as well still leaves the table as it was.
    Table.DelAllItems();
    // The table gets 200 back while the file still says 250. If the refused load had written
    // anything, the last row would show it.
    Fill({ { 0, 0 }, { 10, 100 }, { 20, 200 } });
    bytes.replace("<Record_Number>3<", "<Record_Number>4<");
    ASSERT_TRUE(WriteFileAtomic(path, bytes));
    EXPECT_EQ(Loader.LoadFromFile(path), 0);
    ExpectRows({ { 0, 0 }, { 10, 100 }, { 20, 200 } });
}

// A row holds two values: a line with a third refuses the file, in both line forms, and the table stays.
TEST_F(TVMTSaveAndLoaderTest, ARowWithAThirdValueRefusesTheFile)
{
    // One row that appears in neither file, so a partly applied load would be noticed.
    Fill({ { 1, 2 } });
    // The first line differs by form: a CSV file begins with its two column titles, a text table
    // with its title line. In both, the second data row carries the extra value 7.
    const struct {
        const char* Name;
        QByteArray Bytes;
    } cases[] = {
        { "third.csv", "Source [m];Output [m3]\r\n0;0\r\n5;50;7\r\n" },
        { "third.txt", ";Levra Linarisation table\r\n0 0\r\n5 50 7\r\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = Path(QString::fromLatin1(c.Name));
        ASSERT_TRUE(WriteFileAtomic(path, c.Bytes));
        EXPECT_EQ(Loader.LoadFromFile(path), 0);
        EXPECT_EQ(Loader.LastErrorCodeATLoad(), E::BadItemValue);
        // Rows are counted from the first data line. The faulty line is the third of the file and
        // is reported as row 2.
        EXPECT_TRUE(Loader.LastLoadErrorText().contains(QStringLiteral("Row 2")))
            << Loader.LastLoadErrorText().toStdString();
        ExpectRows({ { 1, 2 } });
    }
    // A separator after the second value with nothing behind it still reads as the row.
    const QString trailing = Path(QStringLiteral("trailing.csv"));
    // The difference from the refused file is what follows the second separator: "0;0;" ends
    // there, while "5;50;7" goes on with a number.
    ASSERT_TRUE(WriteFileAtomic(trailing, "Source [m];Output [m3]\r\n0;0;\r\n5;50\r\n"));
    EXPECT_EQ(Loader.LoadFromFile(trailing), 2);
}

// Runs the same round trip for both forms, the kind of file being chosen by the extension of the
// name.
TEST_F(TVMTSaveAndLoaderTest, XmlAndCsvFormsLoadBack)
{
    Fill({ { 0, 0 }, { 1.5f, 10.25f }, { 3, 40 } });
    for (const char* name : { "table.xml", "table.csv" }) {
        const QString path = Path(QString::fromLatin1(name));
        ASSERT_EQ(Loader.SaveToFile(path, true), 3) << name;
        // The units are replaced by "x" and "y" after the save. Finding "m" and "m3" again shows
        // that the load takes the units from the file and does not leave those of the table.
        Table.SetInputAndOutputDimUnit(QStringLiteral("x"), 45, 43, QStringLiteral("y"));
        Table.DelAllItems();
        EXPECT_EQ(Loader.LoadFromFile(path), 3) << name;
        EXPECT_EQ(Loader.LastErrorCodeATLoad(), E::None) << name;
        ExpectRows({ { 0, 0 }, { 1.5f, 10.25f }, { 3, 40 } });
        EXPECT_EQ(Table.GetInputDimStr(), QStringLiteral("m")) << name;
        EXPECT_EQ(Table.GetItem(2)->GetOutputDimStr(), QStringLiteral("m3")) << name;
    }
    EXPECT_XMLLINT_OK(Path(QStringLiteral("table.xml")));
    // Fixes the CSV layout byte by byte: units in brackets in the title line, a semicolon between
    // values, a decimal comma, two decimals and CRLF after every line, the last one included.
    EXPECT_EQ(ReadWholeFile(Path(QStringLiteral("table.csv"))).value_or(QByteArray()),
        QByteArray("Source [m];Output [m3]\r\n0,00;0,00\r\n1,50;10,25\r\n3,00;40,00\r\n"));
}

// A table file loaded and saved again gives the same bytes: the CSV form from a file written as the program
// writes it, the XML forms (whose header carries the time of saving) from a save of the table.
TEST_F(TVMTSaveAndLoaderTest, LoadedFilesAreSavedBackByteForByte)
{
    // Two saves can be equal only if they write the same time in the header, so the program's
    // clock is replaced by one set by hand.
    TManualClock clock { EncodeDate(2026, 12, 15) + EncodeTime(9, 30, 0, 0) };
    SetClock(&clock);
    // The units cm and l differ from the fixture's m and m3, so the saved title line can match
    // only if the load took them over. The negative input checks that the sign survives.
    const QByteArray csv("Source [cm];Output [l]\r\n0,00;0,00\r\n1,50;10,25\r\n-3,00;40,00\r\n");
    const QString fixture = Path(QStringLiteral("fixture.csv"));
    ASSERT_TRUE(WriteFileAtomic(fixture, csv));
    ASSERT_EQ(Loader.LoadFromFile(fixture), 3);
    ASSERT_EQ(Loader.SaveToFile(Path(QStringLiteral("table.csv")), true), 3);
    EXPECT_EQ(ReadWholeFile(Path(QStringLiteral("table.csv"))).value_or(QByteArray()), csv);

    Loader.GetVMTSaveAndLoadSettings()->SetCRCCheckSumOn(true);
    for (const char* name : { "table.lin", "table.xml" }) {
        const QString first = Path(QStringLiteral("first-") + QString::fromLatin1(name));
        ASSERT_EQ(Loader.SaveToFile(first, true), 3) << name;
        Table.DelAllItems();
        // A single unrelated row replaces the table, so the second save has to be built from what
        // the load brought back.
        Fill({ { 7, 7 } });
        ASSERT_EQ(Loader.LoadFromFile(first), 3) << name;
        const QString again = Path(QString::fromLatin1(name));
        ASSERT_EQ(Loader.SaveToFile(again, true), 3) << name;
        const QByteArray bytes = ReadWholeFile(first).value_or(QByteArray());
        EXPECT_FALSE(bytes.isEmpty()) << name;
        EXPECT_EQ(ReadWholeFile(again).value_or(QByteArray()), bytes) << name;
    }
    // The clock is a local variable, so the program must stop pointing to it before the test
    // returns.
    SetClock(nullptr);
}

// A load into a table that has rows keeps those rows (observers hold them) and fills them with the file's
// values; the rows the table lacked are added; the observers hear of it once, at the end.
TEST_F(TVMTSaveAndLoaderTest, ALoadKeepsTheRowsTheTableHasAndReportsOnce)
{
    // Four rows go into the file and two into the table before the load, so rows 0 and 1 are
    // reused and rows 2 and 3 are new.
    Fill({ { 0, 0 }, { 1, 10 }, { 2, 20 }, { 3, 30 } });
    const QString path = Path(QStringLiteral("table.lin"));
    ASSERT_EQ(Loader.SaveToFile(path, true), 4);
    Table.DelAllItems();
    Fill({ { 5, 5 }, { 6, 6 } });
    // The addresses are remembered to tell a row that was refilled from one that was deleted and
    // made again with the same values.
    const TVMTItem* first = Table.GetItem(0);
    const TVMTItem* second = Table.GetItem(1);
    QStringList heard;
    TVMTHolderEventsLink link(nullptr);
    link.SetOnChanged([&](TObject*) { heard << QStringLiteral("changed"); });
    link.SetOnItemAdd([&](TObject*, int32_t index, TVMTItem*) { heard << QStringLiteral("add %1").arg(index); });
    link.SetOnItemChanged([&](TObject*, int32_t index, TVMTItem*) { heard << QStringLiteral("item %1").arg(index); });
    // Registered after the rows were filled in, so the additions made by Fill are not in the list.
    Table.RegisterLink(&link);
    ASSERT_EQ(Loader.LoadFromFile(path), 4);
    Table.UnRegisterLink(&link);
    // One "changed" stands for the whole load: neither the two added rows nor the two refilled
    // ones are reported singly.
    EXPECT_EQ(heard, QStringList({ "changed" }));
    ExpectRows({ { 0, 0 }, { 1, 10 }, { 2, 20 }, { 3, 30 } });
    EXPECT_EQ(Table.GetItem(0), first);
    EXPECT_EQ(Table.GetItem(1), second);
    // Reused and added rows must both belong to this table and be numbered without gaps. GetIndex
    // counts from 0 and GetNoIndex from 1, so the last row gives 3 and 4.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Table.GetItem(i)->GetVMTHolder(), &Table) << i;
        EXPECT_EQ(Table.GetItem(i)->GetIndex(), i) << i;
        EXPECT_EQ(Table.GetItem(i)->GetNoIndex(), i + 1) << i;
        EXPECT_EQ(Table.GetItem(i)->GetOutputDimStr(), QStringLiteral("m3")) << i;
    }
    // The rows taken over behave as the table's own.
    Table.DelItem(2);
    ExpectRows({ { 0, 0 }, { 1, 10 }, { 3, 30 } });
    // Deleting row 2 moves the last row up, and its own index must follow from 3 to 2.
    EXPECT_EQ(Table.GetItem(2)->GetIndex(), 2);
}

// The content alone must tell the form, since the copies carry a name without an extension.
TEST_F(TVMTSaveAndLoaderTest, FilesAreRecognisedWithoutExtension)
{
    Fill({ { 0, 0 }, { 10, 100 } });
    ASSERT_EQ(Loader.SaveToFile(Path(QStringLiteral("plain")), true), 2);
    // A name saved without an extension gets ".lin" added.
    ASSERT_TRUE(QFile::exists(Path(QStringLiteral("plain.lin"))));
    ASSERT_EQ(Loader.SaveToFile(Path(QStringLiteral("t.csv")), true), 2);
    ASSERT_TRUE(WriteFileAtomic(Path(QStringLiteral("legacy")), ";Levra Linarisation table\r\n0 0\r\n1.5 10.25\r\n"));
    for (const QString& saved : { Path(QStringLiteral("plain.lin")), Path(QStringLiteral("t.csv")) }) {
        const QString bare = Path(QStringLiteral("bare"));
        // QFile::copy does not overwrite, so the copy from the previous round has to go first. In
        // the first round there is nothing to remove and the result is ignored.
        QFile::remove(bare);
        ASSERT_TRUE(QFile::copy(saved, bare));
        Table.DelAllItems();
        EXPECT_EQ(Loader.LoadFromFile(bare), 2) << qPrintable(saved);
        ExpectRows({ { 0, 0 }, { 10, 100 } });
    }
    EXPECT_EQ(Loader.LoadFromFile(Path(QStringLiteral("legacy"))), 2);
    ExpectRows({ { 0, 0 }, { 1.5f, 10.25f } });

    // Three refusals that return the same 0 are told apart by the stored code: content that fits
    // no form, an empty name and a file that does not exist.
    ASSERT_TRUE(WriteFileAtomic(Path(QStringLiteral("unknown.dat")), "something else"));
    EXPECT_EQ(Loader.LoadFromFile(Path(QStringLiteral("unknown.dat"))), 0);
    EXPECT_EQ(Loader.LastErrorCodeATLoad(), E::UnknownFileKind);
    EXPECT_EQ(Loader.LoadFromFile(QString()), 0);
    EXPECT_EQ(Loader.LastErrorCodeATLoad(), E::EmptyFileName);
    EXPECT_EQ(Loader.LoadFromFile(Path(QStringLiteral("missing.lin"))), 0);
    EXPECT_EQ(Loader.LastErrorCodeATLoad(), E::FileMissing);
}

// The old text form writes a decimal point whatever the current separator is, so the same file is
// read once under each.
TEST_F(TVMTSaveAndLoaderTest, LegacyTextTablesReadPointDecimalsUnderEitherSeparator)
{
    TFormatSettingsGuard format;
    const QString path = Path(QStringLiteral("old.lin"));
    // The file also holds what the reader must tolerate: extra text after the title, a word after
    // the second value and an empty line. A number in the place of that word would refuse the
    // file.
    ASSERT_TRUE(WriteFileAtomic(path, ";Levra Linarisation table v1\r\n0 0\r\n1.5 10.25 trailing\r\n\r\n3 40\r\n"));
    for (const QChar separator : { QChar(u'.'), QChar(u',') }) {
        format.Use(separator, QChar());
        Table.DelAllItems();
        EXPECT_EQ(Loader.LoadFromFile(path), 3);
        EXPECT_EQ(Loader.LastErrorCodeATLoad(), E::None);
        ExpectRows({ { 0, 0 }, { 1.5f, 10.25f }, { 3, 40 } });
        // The row 0/0 comes back with its valid mark off, while the row 1.5/10.25 has it on.
        EXPECT_FALSE(Table.GetItem(0)->GetValueOkValid());
        EXPECT_TRUE(Table.GetItem(1)->GetValueOkValid());
        // The text form has no place for units, so the input unit is empty after the load even
        // though the fixture had set "m".
        EXPECT_EQ(Table.GetItem(1)->GetInputDimStr(), QString());
    }
    // Without the title line, the row "1 2" is not enough for the file to be read as a table.
    ASSERT_TRUE(WriteFileAtomic(path, "\r\n1 2\r\n"));
    EXPECT_EQ(Loader.LoadFromFile(path), 0);
}

TEST_F(TVMTSaveAndLoaderTest, RefusedFilesLeaveTheTable)
{
    Fill({ { 0, 0 }, { 10, 100 } });
    const QString csv = Path(QStringLiteral("wrong.csv"));
    ASSERT_TRUE(WriteFileAtomic(csv, "Input;Result\r\n1;2\r\n"));
    EXPECT_EQ(Loader.LoadFromFile(csv), 0);
    EXPECT_EQ(Loader.LastErrorCodeATLoad(), E::BadFirstLine);
    // A wrong title line ends the load without a completion event. A bad row does send one, with a
    // count of 0, as the next test shows.
    EXPECT_TRUE(Completed.isEmpty());
    EXPECT_EQ(Table.GetTableSize(), 2);

    const QString xml = Path(QStringLiteral("broken.lin"));
    // The elements are left open, so the XML cannot be parsed and the load ends before any row is
    // looked at.
    ASSERT_TRUE(WriteFileAtomic(xml, "<VMT_Settings_File><Header>"));
    EXPECT_EQ(Loader.LoadFromFile(xml), 0);
    EXPECT_EQ(Loader.LastErrorCodeATLoad(), E::Unreadable);
    EXPECT_EQ(Table.GetTableSize(), 2);
}

// A load is whole or nothing: a damaged row, a value no single holds, an empty table or a wrong count leave
// the user's table as it was, and the reason is kept for the window.
TEST_F(TVMTSaveAndLoaderTest, ADamagedFileLeavesTheTableAsItWas)
{
    Fill({ { 0, 0 }, { 10, 100 }, { 20, 200 } });
    const QString lin = Path(QStringLiteral("saved.lin"));
    ASSERT_EQ(Loader.SaveToFile(lin, true), 3);
    const QByteArray saved = ReadWholeFile(lin).value_or(QByteArray());
    // Works on a copy, so each case starts from the undamaged file and carries one fault.
    const auto edited = [&](const char* From, const char* To) { return QByteArray(saved).replace(From, To); };
    // The limits are those of a single: 1e39 is above its maximum of about 3.4e38, 1e-46 would
    // round to 0, and 16777217 is 2^24 + 1, which would become 16777216. The empty table is cut at
    // a position found in the unedited bytes, which fits because replacing 3 by 0 keeps the
    // length. XML rows are quoted by the bad value, line forms by the whole line.
    const struct {
        const char* Name;
        QByteArray Content;
        int32_t Code;
        const char* Reason;
    } cases[] = {
        { "row.lin", edited("OutputValue=\"200\"", "OutputValue=\"2p\""), E::BadItemValue, "2p" },
        { "nan.lin", edited("InputValue=\"10\"", "InputValue=\"NAN\""), E::BadItemValue, "NAN" },
        { "huge.lin", edited("OutputValue=\"100\"", "OutputValue=\"1e39\""), E::BadItemValue, "1e39" },
        // Too small for any single but 0, or a whole number the single would carry as another one.
        { "tiny.lin", edited("OutputValue=\"100\"", "OutputValue=\"1e-46\""), E::BadItemValue, "1e-46" },
        { "tiny.csv", "Source [m];Output [m3]\r\n1;2\r\n3;1e-46\r\n", E::BadItemValue, "3;1e-46" },
        { "tiny.txt", ";Levra Linarisation table\r\n1 2\r\n1e-46 3\r\n", E::BadItemValue, "1e-46 3" },
        { "whole.csv", "Source [m];Output [m3]\r\n1;2\r\n3;16777217\r\n", E::BadItemValue, "3;16777217" },
        { "count.lin", edited("<Record_Number>3<", "<Record_Number>2<"), E::MoreItemsThanRecordCount,
            "The file announces 2 items and holds 3." },
        { "empty.lin",
            edited("<Record_Number>3<", "<Record_Number>0<")
                .left(saved.indexOf("<VMT_Data>"))
                .append("<VMT_Data/></VMT_Settings_File>"),
            E::NoItems, "" },
        { "header.csv", "Source [m];Output [m3]\r\n", E::NoItemsNoRecordCount, "" },
        { "row.csv", "Source [m];Output [m3]\r\n1;2\r\n3;abc\r\n", E::BadItemValue, "3;abc" },
        { "old.lin", ";Levra Linarisation table\r\n1 2\r\nbad\r\n", E::BadItemValue, "bad" },
    };
    for (const auto& c : cases) {
        const QString path = Path(QString::fromLatin1(c.Name));
        ASSERT_TRUE(WriteFileAtomic(path, c.Content));
        // Cleared for each case, so the comparison below also proves that exactly one completion
        // was sent.
        Completed.clear();
        EXPECT_EQ(Loader.LoadFromFile(path), 0) << c.Name;
        EXPECT_EQ(Loader.LastErrorCodeATLoad(), c.Code) << c.Name;
        EXPECT_TRUE(Loader.LastLoadErrorText().contains(QString::fromLatin1(c.Reason)))
            << c.Name << ": " << Loader.LastLoadErrorText().toStdString();
        EXPECT_EQ(Completed, QStringList({ QStringLiteral("0/%1").arg(c.Code) })) << c.Name;
        ExpectRows({ { 0, 0 }, { 10, 100 }, { 20, 200 } });
    }
}

TEST_F(TVMTSaveAndLoaderTest, RecordCountAndSaveSelection)
{
    Fill({ { 0, 0 }, { 10, 100 }, { 20, 200 } });
    const QString path = Path(QStringLiteral("count.xml"));
    ASSERT_EQ(Loader.SaveToFile(path, true), 3);
    QByteArray bytes = ReadWholeFile(path).value_or(QByteArray());
    // With no count at all the rows are still loaded and the code is just a notice, whereas a
    // count that is present but wrong refuses the file.
    bytes.replace("<Record_Number>3</Record_Number>", "");
    ASSERT_TRUE(WriteFileAtomic(path, bytes));
    EXPECT_EQ(Loader.LoadFromFile(path), 3);
    EXPECT_EQ(Loader.LastErrorCodeATLoad(), E::MoreItemsThanRecordCount);

    // Under the initial save selection, rows with this mark off are left out, so nothing remains
    // to be written.
    for (int i = 0; i < Table.GetTableSize(); ++i)
        Table.GetItem(i)->SetValueOkValid(false);
    const QString kept = Path(QStringLiteral("kept.lin"));
    ASSERT_TRUE(WriteFileAtomic(kept, "previous"));
    EXPECT_EQ(Loader.SaveToFile(kept, true), 0);
    EXPECT_EQ(Loader.LastErrorCodeATSave(), E::NothingToSave);
    // The existing file must survive a save that has nothing to write.
    EXPECT_EQ(ReadWholeFile(kept), QByteArray("previous"));
    // With svmt_All the same three unmarked rows are written.
    Loader.GetVMTSaveAndLoadSettings()->SetSaveModeSettings(TSaved_VMT_ITEM_TYPE::svmt_All);
    EXPECT_EQ(Loader.SaveToFile(kept, true), 3);

    Loader.GetVMTSaveAndLoadSettings()->SetDefaultSaveFileType(TDefaultSaveFajlTypes::dsft_TEXTFile);
    // The text form is not kept as a default for saving: the setting reads back as the choice by
    // extension.
    EXPECT_EQ(Loader.GetVMTSaveAndLoadSettings()->GetDefaultSaveFileType(), TDefaultSaveFajlTypes::dsft_AutoByExt);
}

// A row that does not read is quoted in the message: whole up to 80 characters, else its first 80 and "...",
// never half of a character that takes two UTF-16 units.
TEST_F(TVMTSaveAndLoaderTest, ARefusedRowIsQuotedWholeUpTo80Characters)
{
    // Five characters, of which "1.5" reads as a number and the rest does not. Adding 74, 75 or 76
    // letters gives rows of 79, 80 and 81.
    const QString start = QStringLiteral("1.5 x");
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two UTF-16 units
    // The limit counts UTF-16 units. The last row has 79 units and then a pair, 81 in all. A cut
    // at 80 would split the pair, so the quote stops at 79.
    const struct {
        QString Row;
        QString Quoted;
    } cases[] = {
        { start + QString(74, u'y'), start + QString(74, u'y') }, // 79
        { start + QString(75, u'y'), start + QString(75, u'y') }, // 80
        { start + QString(76, u'y'), start + QString(75, u'y') + QStringLiteral("...") }, // 81
        { start + QString(74, u'y') + face, start + QString(74, u'y') + QStringLiteral("...") }, // 79 + 2 units
    };
    const QString path = Path(QStringLiteral("long.lin"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Row.size());
        ASSERT_TRUE(WriteFileAtomic(path, (QStringLiteral(";Levra Linarisation table\r\n0 0\r\n") + c.Row).toUtf8()));
        EXPECT_EQ(Loader.LoadFromFile(path), 0);
        // The whole message is compared, so any text added after the quote would fail the test as
        // well.
        EXPECT_EQ(Loader.LastLoadErrorText(), QStringLiteral("Row 2 cannot be read: ") + c.Quoted);
    }
}

} // namespace
