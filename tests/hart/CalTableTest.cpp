/*
 * Exercises a calibration table through the holder that gives access to it: sorting, refusal of
 * duplicates, the size limit, row validity, and saving to and loading from CSV and XML. Rows carry
 * source, target and extra values, while units belong to the columns and are asked for through the
 * rows. Most load tests write a file or XML element, read it back and compare the table, and the
 * failing ones check that the earlier rows survive. The last suite repeats the file checks once
 * for each locale, using its own holders instead of the shared fixture.
 */
#include "SubCommandFixture.h"

#include "params/TParameterHolderV3.h"
#include "params/TParameterItemsPHV3.h"
#include "platform/AtomicFile.h"
#include "platform/TXmlDocument.h"
#include "support/LocaleFileTest.h"

#include <QTemporaryDir>

#include <cmath>

namespace {

// googletest builds a new fixture object for each test, so every test starts with an empty table
// and default settings, and nothing carries over from the test before.
class CalTableTest : public ::testing::Test {
protected:
    TCalTableItems_V3* Table() const { return Holder->GetCalTable(); }
    // Gathers the targets in row order, so one list comparison checks order, values and row count
    // together. NaN is unequal to itself, so a list holding one can't be compared whole.
    QList<double> Targets() const
    {
        QList<double> out;
        for (int i = 0; i < Table()->Count(); ++i)
            out << Table()->GetItem(i)->GetTargetValue();
        return out;
    }
    TOwnedObject<TCalTableHolder_V3> Holder { NewObject<TCalTableHolder_V3>(nullptr) };
};

// Restores the program's number format when the test ends.
struct TDecimalSeparatorScope {
    // FSaved is filled in the initializer list, before the body changes the separator. Taking the
    // copy in the body after the assignment would save the changed format.
    explicit TDecimalSeparatorScope(QChar Separator)
        : FSaved(DefaultFormatSettings())
    {
        DefaultFormatSettings().DecimalSeparator = Separator;
    }
    // Runs also when a failed ASSERT leaves the test early, so a comma separator can't leak into
    // later tests.
    ~TDecimalSeparatorScope() { SetDefaultFormatSettings(FSaved); }
    TFormatSettings FSaved;
};

} // namespace

TEST_F(CalTableTest, SortsAreStableAndPutNaNTargetsLast)
{
    const double nan = std::nan("");
    // The rows are numbered 1 to 5 in this order, and the sort by number at the end relies on it.
    for (double target : { 2.0, nan, 1.0, 3.0, 2.0 })
        Table()->AddNewItem(0, target, 0, QString());
    Table()->GetItem(4)->SetSourceValue(99); // marks the second 2.0
    Table()->SortByTargetValueDesc();
    ASSERT_EQ(Table()->Count(), 5);
    // Only the first four are compared as a list, because the NaN in fifth place would make any
    // whole-list comparison fail.
    EXPECT_EQ(Targets().mid(0, 4), QList<double>({ 3.0, 2.0, 2.0, 1.0 }));
    EXPECT_TRUE(std::isnan(Targets().at(4)));
    EXPECT_EQ(Table()->GetItem(2)->GetSourceValue(), 99); // equal targets keep their order
    // NaN stays last here too, so ascending order is not simply the descending order reversed.
    Table()->SortByTargetValueInc();
    EXPECT_EQ(Targets().mid(0, 4), QList<double>({ 1.0, 2.0, 2.0, 3.0 }));
    EXPECT_TRUE(std::isnan(Targets().at(4)));
    // The numbers given when the rows were added survive both target sorts, so sorting by them
    // brings back the original order, 1 first and 5 last.
    Table()->SortByNoIndexInc();
    EXPECT_EQ(Table()->GetItem(0)->GetNoIndex(), 1);
    EXPECT_EQ(Table()->GetItem(4)->GetNoIndex(), 5);
    EXPECT_EQ(Table()->GetSortSettings(), TCalTableItemsSortSettings::tcSort_ByNoNumberInc);
}

TEST_F(CalTableTest, DuplicateTargetsWithinTheRange)
{
    Table()->SetDuplicates(TDuplicates::dupIgnore);
    // With 1.0 in the table, 1.05 and 0.95 are each 0.05 away and refused, while 1.2 is 0.2 away
    // and added. None of the values lies exactly on the 0.1 limit.
    Table()->SetDuplicatesRange(0.1);
    ASSERT_NE(Table()->AddNewItem(0, 1.0, 0, QString()), nullptr);
    EXPECT_EQ(Table()->AddNewItem(0, 1.05, 0, QString()), nullptr);
    EXPECT_FALSE(Table()->AddNewItemIsSuccess(0.0, 0.95, 0.0, QString()));
    EXPECT_NE(Table()->AddNewItem(0, 1.2, 0, QString()), nullptr);
    EXPECT_EQ(Table()->Count(), 2);
    // Inserting skips the test; accepting duplicates adds.
    EXPECT_NE(Table()->InsertNewItem(0, 0.0, 1.05, 0.0, QString()), nullptr);
    // Now 1.05 is added although the same value is already there from the insert, which makes four
    // rows: 1.05, 1.0, 1.2 and 1.05.
    Table()->SetDuplicates(TDuplicates::dupAccept);
    EXPECT_NE(Table()->AddNewItem(0, 1.05, 0, QString()), nullptr);
    EXPECT_EQ(Table()->Count(), 4);
}

TEST_F(CalTableTest, AddFormsFillEveryColumnAndUnit)
{
    // The four records belong to source, target, extra and Extra2, in that order. The row added
    // next reports these units without being given any itself.
    Table()->SetSourceTargetAndExtraUnit({ 0, QString(), 0 }, { 0, QStringLiteral("mBar"), 8 },
        { 0, QStringLiteral("mmH2O"), 239 }, { 0, QStringLiteral("X2"), 2 });
    TCalTableItem_V3* row = Table()->AddNewItem(812, 1.5, 15.3, QStringLiteral("ok"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetNoIndex(), 1);
    EXPECT_EQ(row->GetItemNumber(), 1);
    EXPECT_EQ(row->GetTargetUnitStr(), QStringLiteral("mBar"));
    EXPECT_EQ(row->GetExtraUnitCode(), 239);
    EXPECT_EQ(row->GetExtra2Value(), 15.3); // three-column forms repeat the extra value in Extra2
    EXPECT_EQ(row->GetUnitStr(TCalColumn::Extra2), QStringLiteral("X2"));
    EXPECT_TRUE(row->GetValueOkValid());
    EXPECT_EQ(row->GetStatus(), QStringLiteral("ok"));

    // Copying a row copies all five columns, each into its own column.
    row->SetExtra3Value(7);
    TCalTableItem_V3* copy = Table()->Add();
    copy->Assign(row);
    for (int c = 0; c < CalColumnCount; ++c)
        EXPECT_EQ(copy->GetValue(static_cast<TCalColumn>(c)), row->GetValue(static_cast<TCalColumn>(c))) << c;

    // The extra value counts for ValueOkValid only when asked to.
    row->SetValueValid(TCalColumn::Extra, false);
    EXPECT_TRUE(row->GetValueOkValid());
    // Nothing about the row's values changes between the two checks. This switch alone turns the
    // answer from true to false.
    row->SetCheckExtraValueValidStateOn(true);
    EXPECT_FALSE(row->GetValueOkValid());
}

TEST_F(CalTableTest, UpdateMovesTheRowAndFullTablesRefuse)
{
    Table()->SetTableMaxSize(3);
    for (double target : { 1.0, 2.0, 3.0 })
        Table()->AddNewItem(0, target, 0, QString());
    // At the limit, adding and inserting both return nullptr instead of a row, so the result has
    // to be checked before use.
    EXPECT_EQ(Table()->AddNewItem(0, 4.0, 0, QString()), nullptr);
    EXPECT_EQ(Table()->InsertNewItem(0, 0.0, 4.0, 0.0, QString()), nullptr);
    // The arguments are the row, its new position, then source, target and extra. Row 0 with
    // target 1.0 becomes 9.0 and moves to position 2, giving 2.0, 3.0, 9.0. This works on a full
    // table, since a move needs no fourth place.
    EXPECT_TRUE(Table()->UpdateItem(0, 2, 5.0, 9.0, 0.0, QString()));
    EXPECT_EQ(Targets(), QList<double>({ 2.0, 3.0, 9.0 }));
    EXPECT_FALSE(Table()->UpdateItem(7, 0, 5.0, 9.0, 0.0, QString()));

    // Row 1 holds target 3.0 after the move. It is the only row marked, so the next call removes
    // 2.0 and 9.0.
    Table()->GetItem(1)->SetItemOkDownloaded();
    Table()->DelAllNotDownloadedItem();
    EXPECT_EQ(Targets(), QList<double>({ 3.0 }));
}

TEST_F(CalTableTest, CsvIsWrittenWithACommaAndReadsBackUnderEitherSeparator)
{
    Table()->SetSourceAndTargetUnit(QString(), 0, QStringLiteral("mBar"), 8);
    Table()->AddNewItem(812, 1.5, 0, QString());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("points.csv"));
    for (QChar separator : { QLatin1Char('.'), QLatin1Char(',') }) {
        SCOPED_TRACE(QString(separator).toStdString());
        // Covers both the save and the load below, so each separator is tried in both directions.
        TDecimalSeparatorScope scope(separator);
        // The second round writes over the first round's file, which the true argument permits.
        // The result is the number of rows written.
        EXPECT_EQ(Holder->SaveToCSVFile(file, true, false, false, false), 1);
        // The target column comes before the source column, numbers have four decimals after a
        // comma, and lines end in CR LF. So target 1.5 and source 812 become 1,5000;812,0000 under
        // either separator.
        EXPECT_EQ(
            ReadWholeFile(file).value(), QByteArray("Target value [mBar];Source value []\r\n1,5000;812,0000\r\n"));
        // Loading into a new holder makes sure the values come from the file and not from rows
        // already in memory.
        auto loaded = MakeSubCmdObject<TCalTableHolder_V3>(nullptr);
        loaded->GetCalTable()->SetTargetValueUnit(QStringLiteral("mBar"), 8);
        EXPECT_EQ(loaded->LoadFromCSVFile(file), 1);
        ASSERT_EQ(loaded->GetCalTable()->Count(), 1);
        EXPECT_EQ(loaded->GetCalTable()->GetItem(0)->GetTargetUnitStr(), QStringLiteral("mBar"));
        EXPECT_EQ(loaded->GetCalTable()->GetItem(0)->GetTargetValue(), 1.5);
        EXPECT_EQ(loaded->GetCalTable()->GetItem(0)->GetSourceValue(), 812);
        EXPECT_EQ(loaded->GetCalTable()->GetItem(0)->GetNoIndex(), 1);
    }
    // Also a file written with a decimal point.
    ASSERT_TRUE(WriteFileAtomic(file, "Target value [mBar];Source value []\r\n2.25;100\r\n"));
    EXPECT_EQ(Holder->LoadFromCSVFile(file), 1);
    // Row 0 held 1.5 before this load, so 2.25 here shows that a load replaces the rows instead of
    // appending to them.
    EXPECT_EQ(Table()->GetItem(0)->GetTargetValue(), 2.25);
}

TEST_F(CalTableTest, CsvRefusalsLeaveTableAndFile)
{
    Table()->AddNewItem(1, 2, 0, QString());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("points.csv"));
    // This one text serves two checks: an existing file that a save must not overwrite, and a file
    // without the expected header for the load.
    ASSERT_TRUE(WriteFileAtomic(file, "keep me"));
    EXPECT_EQ(Holder->SaveToCSVFile(file, false, false, false, false), 0);
    EXPECT_EQ(ReadWholeFile(file).value(), QByteArray("keep me"));
    EXPECT_EQ(Holder->SaveToCSVFile(QString(), true, false, false, false), 0);

    // Failures have distinct negative codes: -3 for a wrong header, -1 for an empty file name and
    // -2 for a file that does not exist. Zero and above count rows.
    EXPECT_EQ(Holder->LoadFromCSVFile(file), -3);
    EXPECT_EQ(Table()->Count(), 1);
    EXPECT_EQ(Holder->LoadFromCSVFile(QString()), -1);
    EXPECT_EQ(Holder->LoadFromCSVFile(dir.filePath(QStringLiteral("missing.csv"))), -2);

    // No semicolon: no row; more than twelve fields: the first ones count and the splitter stays inside.
    ASSERT_TRUE(WriteFileAtomic(file, "TARGET VALUE [x]\r\n5\r\n1;2;3;4;5;6;7;8;9;10;11;12;13;14\r\n"));
    // The header is accepted in capitals and without a source column. Of the two data lines only
    // the second has semicolons, hence one row.
    EXPECT_EQ(Holder->LoadFromCSVFile(file), 1);
    // Extra3 is taken from the fifth field, and the fields after it are ignored.
    EXPECT_EQ(Table()->GetItem(0)->GetExtra3Value(), 5);
    // The index starts at 0, so 11 is the twelfth and last field, which takes the rest of the line
    // unsplit. An index past the fields present returns the whole text, not an empty one.
    EXPECT_EQ(TCalTableHolder_V3::GetCSVField(QStringLiteral("1;2;3;4;5;6;7;8;9;10;11;12;13;14"), 11),
        QStringLiteral("12;13;14"));
    EXPECT_EQ(TCalTableHolder_V3::GetCSVField(QStringLiteral("1;2"), 5), QStringLiteral("1;2"));
}

TEST_F(CalTableTest, XmlRoundTripAndShortRecords)
{
    Table()->SetSourceAndTargetUnit(QStringLiteral("raw"), 0, QStringLiteral("mBar"), 8);
    Table()->AddNewItem(812, 1.5, 15.3, QString());
    Table()->AddNewItem(900, 2.5, 25.5, QString());
    TXmlDocument doc;
    TXmlNode root = doc.CreateDocumentElement(QStringLiteral("CalTable"));
    ASSERT_TRUE(Holder->GetValuesInXmlNode(root, true, true));
    EXPECT_EQ(root.Attribute(QStringLiteral("Record_Number")), QStringLiteral("2"));
    EXPECT_EQ(root.Children(QStringLiteral("Item")).size(), 2);

    auto loaded = MakeSubCmdObject<TCalTableHolder_V3>(nullptr);
    EXPECT_TRUE(loaded->LoadValuesFromXmlNode(root));
    ASSERT_EQ(loaded->GetCalTable()->Count(), 2);
    EXPECT_EQ(loaded->GetCalTable()->GetItem(1)->GetExtraValue(), 25.5);
    EXPECT_EQ(loaded->GetCalTable()->GetTargetUnitStr(), QStringLiteral("mBar"));
    EXPECT_EQ(loaded->GetCalTable()->GetTargetUnitCode(), 8);

    // The loader compares this count with the Item elements. Three announced against two present
    // refuses the load and keeps the earlier rows.
    root.SetAttributeInt(QStringLiteral("Record_Number"), 3);
    EXPECT_FALSE(loaded->LoadValuesFromXmlNode(root));
    EXPECT_EQ(loaded->GetCalTable()->Count(), 2);

    // Without the required root attributes nothing is touched.
    root.RemoveAttribute(QStringLiteral("TargetUnit"));
    EXPECT_FALSE(loaded->LoadValuesFromXmlNode(root));
    EXPECT_EQ(loaded->GetCalTable()->Count(), 2);
    EXPECT_FALSE(Holder->GetValuesInXmlNode(TXmlNode(), false, false));
}

TEST_F(CalTableTest, ColumnUnitsFollowBoundParameterItems)
{
    // Held by a unique_ptr so that the test can free it halfway and watch the table let go of it.
    auto params = std::make_unique<TParameterHolderV3>(nullptr);
    TBaseParamItem* pressureUnit
        = params->GetParameters()->Add(TRParamType::ptype_Float, 12, TParamSegmentedType::pst_NotSegmented);
    pressureUnit->SetValueUnit(QStringLiteral("bar"));
    pressureUnit->SetValueUnitCode(7);
    // The column is bound by parameter number before any parameter holder is set, and the item is
    // found once the holder arrives.
    Table()->SetUnitParamID(TCalColumn::Target, 12);
    Holder->SetParameterHolder(params.get());
    EXPECT_EQ(Table()->GetUnitParamItem(TCalColumn::Target), pressureUnit);
    EXPECT_EQ(Table()->GetTargetUnitStr(), QStringLiteral("bar"));
    EXPECT_EQ(Table()->GetTargetUnitCode(), 7);
    EXPECT_EQ(Table()->GetUnitParamItem(TCalColumn::Source), nullptr);

    // A change of the item's unit reaches the column and its rows.
    Table()->AddNewItem(0, 1.0, 0, QString());
    pressureUnit->SetValueUnit(QStringLiteral("mBar"));
    pressureUnit->SetValueUnitCode(8);
    EXPECT_EQ(Table()->GetItem(0)->GetTargetUnitStr(), QStringLiteral("mBar"));
    EXPECT_EQ(Table()->GetItem(0)->GetTargetUnitCode(), 8);

    // Switched off, the table keeps its units but follows no longer.
    Holder->SetParameterHolderUsedOn(false);
    EXPECT_EQ(Table()->GetUnitParamItem(TCalColumn::Target), nullptr);
    // The binding to number 12 outlives the switch, so the same item is found again without
    // binding it anew.
    Holder->SetParameterHolderUsedOn(true);
    EXPECT_EQ(Table()->GetUnitParamItem(TCalColumn::Target), pressureUnit);

    // A freed parameter holder is forgotten.
    params.reset();
    EXPECT_EQ(Holder->GetParameterHolder(), nullptr);
    EXPECT_EQ(Table()->GetParameterHolder(), nullptr);
    EXPECT_EQ(Table()->GetUnitParamItem(TCalColumn::Target), nullptr);
}

// A load that fails leaves the table as it was, and every load-start event has its load-complete event.
TEST_F(CalTableTest, FailedLoadsLeaveTheTableAndPairTheirEvents)
{
    Table()->SetSourceAndTargetUnit(QStringLiteral("raw"), 0, QStringLiteral("mBar"), 8);
    Table()->AddNewItem(812, 1.5, 0, QString());
    Table()->AddNewItem(900, 2.5, 0, QString());
    int starts = 0;
    int completes = 0;
    // The callbacks refer to locals of this test while Holder outlives the body, so no load may
    // run after the body ends.
    Holder->SetOnLoadStart([&](TObject*) { ++starts; });
    Holder->SetOnLoadComplete([&](TObject*, int32_t) { ++completes; });
    // Called after every case. The counters run on across cases, so a single unpaired event also
    // fails each later check.
    const auto unchanged = [&](const char* Name) {
        EXPECT_EQ(Targets(), QList<double>({ 1.5, 2.5 })) << Name;
        EXPECT_EQ(Table()->GetTargetUnitStr(), QStringLiteral("mBar")) << Name;
        EXPECT_EQ(starts, completes) << Name;
    };

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("points.csv"));
    // A correct header without data rows gives 0 and a wrong header gives -3, yet the table keeps
    // its rows in both situations.
    const struct {
        const char* Name;
        QByteArray Text;
        int32_t Result;
    } csvCases[] = {
        { "header only", "Target value [mBar];Source value []\r\n", 0 },
        { "header and empty lines", "Target value [mBar];Source value []\r\n\r\n;\r\n", 0 },
        { "wrong header", "Source;Target\r\n1;2\r\n", -3 },
    };
    for (const auto& c : csvCases) {
        ASSERT_TRUE(WriteFileAtomic(file, c.Text));
        EXPECT_EQ(Holder->LoadFromCSVFile(file), c.Result) << c.Name;
        unchanged(c.Name);
    }

    // Each document starts with a valid row and names kPa where the table has mBar. A loader that
    // took over units or rows before checking the whole element would be caught.
    const struct {
        const char* Name;
        const char* Xml;
    } xmlCases[] = {
        { "bad ID in row 2",
            R"(<CalTable Record_Number="2" SourceUnit="raw" TargetUnit="kPa">)"
            R"(<Item ID="1" SourceValue="1" TargetValue="7"/><Item ID="x" SourceValue="2" TargetValue="8"/>)"
            R"(</CalTable>)" },
        { "Record_Number 5 for one row",
            R"(<CalTable Record_Number="5" SourceUnit="raw" TargetUnit="kPa">)"
            R"(<Item ID="1" SourceValue="1" TargetValue="7"/></CalTable>)" },
        { "another element among the rows",
            R"(<CalTable Record_Number="2" SourceUnit="raw" TargetUnit="kPa">)"
            R"(<Item ID="1" SourceValue="1" TargetValue="7"/><Row ID="2"/></CalTable>)" },
    };
    for (const auto& c : xmlCases) {
        TXmlDocument doc;
        ASSERT_TRUE(doc.LoadFromBytes(QByteArray(c.Xml))) << c.Name;
        EXPECT_FALSE(Holder->LoadValuesFromXmlNode(doc.DocumentElement())) << c.Name;
        unchanged(c.Name);
    }
    // Equal counters would also be seen if no event ever fired, so at least one start is required.
    EXPECT_GT(starts, 0);

    // A file beyond the read cap is refused before it is read, with the readers' shared code.
    {
        // The block closes the file before it is loaded. The valid header and row at its start
        // leave the size as the only ground for refusal.
        QFile huge(file);
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_TRUE(huge.write("Target value [mBar];Source value []\r\n1;2\r\n") > 0);
        // Stretches the file to one byte over the limit without writing all that data.
        ASSERT_TRUE(huge.resize(MaxReadFileSize + 1));
    }
    EXPECT_EQ(Holder->LoadFromCSVFile(file), FileTooLargeErrorCode);
    unchanged("beyond the cap");
}

namespace {

class CalTableFilesUnderAnyLocaleTest : public TLocaleFileTest { };

} // namespace

// The calibration table's CSV file and XML element are the same bytes whatever locale the program runs under,
// and read back the same under another.
TEST_P(CalTableFilesUnderAnyLocaleTest, CsvAndXmlAreTheSameBytesAndReadBackTheSame)
{
    auto holder = MakeSubCmdObject<TCalTableHolder_V3>(nullptr);
    TCalTableItems_V3* table = holder->GetCalTable();
    table->SetSourceAndTargetUnit(QStringLiteral("raw"), 0, QStringLiteral("mBar"), 8);
    // Fractions and a negative number make a locale's decimal separator matter in the output.
    table->AddNewItem(812, 2.4, 15.25, QString());
    table->AddNewItem(900, -5.1, 7.8, QString());
    // The flag set to true here brings the extra column into the file, and the checks below read
    // it back. The returned path is used for loading later.
    const QString csv = ExpectSameBytes(QStringLiteral("points.csv"),
        [&](const QString& Path) { EXPECT_EQ(holder->SaveToCSVFile(Path, true, false, true, false), 2); });
    const auto element = [&] {
        TXmlDocument document;
        holder->GetValuesInXmlNode(document.CreateDocumentElement(QStringLiteral("CalTable")), true, true);
        return document.SaveToString();
    };
    const QString inC = ExpectSameText(element);

    // Set only after both texts exist, so from here on reading alone happens under the other
    // locale. It stays in force until the test ends.
    const TScopedProcessLocale other(GetParam());
    for (const bool fromCsv : { true, false }) {
        SCOPED_TRACE(fromCsv ? "CSV" : "XML");
        auto loaded = MakeSubCmdObject<TCalTableHolder_V3>(nullptr);
        TXmlDocument document;
        ASSERT_TRUE(document.LoadFromString(inC));
        if (fromCsv)
            EXPECT_EQ(loaded->LoadFromCSVFile(csv), 2);
        else
            EXPECT_TRUE(loaded->LoadValuesFromXmlNode(document.DocumentElement()));
        ASSERT_EQ(loaded->GetCalTable()->Count(), 2);
        // Exact comparison is intended: the written decimals must parse to the very same double.
        EXPECT_EQ(loaded->GetCalTable()->GetItem(0)->GetTargetValue(), 2.4);
        EXPECT_EQ(loaded->GetCalTable()->GetItem(0)->GetExtraValue(), 15.25);
        EXPECT_EQ(loaded->GetCalTable()->GetItem(1)->GetTargetValue(), -5.1);
        EXPECT_EQ(loaded->GetCalTable()->GetItem(1)->GetSourceValue(), 900);
        EXPECT_EQ(loaded->GetCalTable()->GetItem(1)->GetExtraValue(), 7.8);
    }
}

// Without this line the test above would run for no locale at all.
INSTANTIATE_TEST_SUITE_P(
    Locales, CalTableFilesUnderAnyLocaleTest, ::testing::ValuesIn(FileTestLocales), LocaleTestName);
