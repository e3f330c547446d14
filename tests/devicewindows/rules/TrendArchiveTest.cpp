// The trend store and the trend archive without a window: decimated views, header and record lines, the
// archive file's open, append and header checks, the field mapping, byte sizes, axis titles and the
// layout of the extra axes.

#include "devicewindows/rules/TrendArchive.h"
#include "devicewindows/rules/TTrendStore.h"
#include "platform/AtomicFile.h"
#include "platform/TDateTime.h"
#include "support/LocaleFileTest.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// PV (unit "m") and Current (unit "mA") with the CSV formats of the archive tests.
void SetUpArchive(TArchiveSettings& Settings)
{
    Settings.FileSaveMode = TArchiveSettingsSaveFileModes::sfMode_CSV;
    TCSV_FileSettings& csv = Settings.CSV_FileSettings;
    csv.SetDateFormat(QStringLiteral("yyyy.mm.dd"));
    csv.SetTimeFormat(QStringLiteral("hh:mm:ss"));
    // The decimal comma works only because the list separator differs from it: with a comma for
    // both, "1,5000" would read as two fields.
    csv.SetDecimalSeparator(u',');
    csv.SetListItemSeparator(u';');
    for (const char* title : { "PV", "Current" }) {
        TMappingDataFieldsItem* item = Settings.DataFieldsMap.AddItem();
        item->SetFieldName(QString::fromLatin1(title));
        item->SetFieldValue(QString::fromLatin1(title));
        item->SetSeriesName(QStringLiteral("Series_") + QString::fromLatin1(title));
    }
    // Items keep the order in which they were added, so 0 is PV and 1 is Current.
    Settings.DataFieldsMap.GetItem(0)->SetMeasureUnit(QStringLiteral("m"));
    Settings.DataFieldsMap.GetItem(1)->SetMeasureUnit(QStringLiteral("mA"));
}

TEST(TrendStoreTest, LaterSeriesReadNullAndViewsKeepTheExtremes)
{
    TTrendStore store;
    const int pv = store.AddSeries();
    for (int i = 0; i < 3; ++i)
        store.SetValue(store.AddRow(i), pv, i);
    // Added after three rows exist: the rows already there must read as null for this series, not
    // as zero.
    const int late = store.AddSeries();
    EXPECT_TRUE(store.IsNull(2, late));
    // Sets only the late series in row 3, so the first one must read null there.
    store.SetValue(store.AddRow(3), late, 7);
    EXPECT_DOUBLE_EQ(store.Value(3, late), 7);
    EXPECT_TRUE(store.IsNull(3, pv));

    TTrendStore big;
    const int s = big.AddSeries();
    const int n = 1000000;
    // Two single-row spikes in a sine that stays within -1 and 1. With 800 columns each one covers
    // 1250 rows, and neither spike lies on a multiple of 1250, so a view that took every 1250th
    // row would lose both.
    for (int i = 0; i < n; ++i)
        big.SetValue(big.AddRow(i), s, i == 500123 ? 1e6 : (i == 700001 ? -1e6 : std::sin(i * 0.001)));
    const TTrendStore::TView view = big.Decimate(s, 0, n - 1, 800);
    // The size depends on the columns and not on the rows: at most 2404 points for a million rows.
    EXPECT_LE(view.X.size(), 3u * 800 + 4);
    // X has to ascend although extremes are picked out of each stretch; otherwise the drawn line
    // would run backwards.
    EXPECT_TRUE(std::is_sorted(view.X.begin(), view.X.end()));
    EXPECT_NE(std::find(view.Y.begin(), view.Y.end(), 1e6), view.Y.end());
    EXPECT_NE(std::find(view.Y.begin(), view.Y.end(), -1e6), view.Y.end());
    // Eleven rows in 800 columns need no thinning, so the ends of the view show the extra row on
    // each side, 999 and 1011.
    const TTrendStore::TView part = big.Decimate(s, 1000, 1010, 800);
    EXPECT_EQ(part.X.front(), 999) << "one row before the range, so the line reaches the edge";
    EXPECT_EQ(part.X.back(), 1011);
}

TEST(TrendArchiveTest, HeaderAndRecordsUseTheArchivesOwnFormats)
{
    TArchiveSettings settings;
    SetUpArchive(settings);
    EXPECT_EQ(BuildArchiveHeaderLine(settings, QStringLiteral("Series_PV"), QString()),
        QStringLiteral("Time stamp [yyyy.mm.dd hh:mm:ss];PV [m];Current [mA]\r\n"));
    // The mode text goes only to the field whose series name matches the one given; Current stays
    // as it was.
    EXPECT_EQ(BuildArchiveHeaderLine(settings, QStringLiteral("Series_PV"), QStringLiteral("Level")),
        QStringLiteral("Time stamp [yyyy.mm.dd hh:mm:ss];PV [m] - (Level);Current [mA]\r\n"));
    // Switching units off drops "[m]" and "[mA]", but the time stamp keeps its format in brackets.
    settings.AttachUnitOn = false;
    EXPECT_EQ(
        BuildArchiveHeaderLine(settings, {}, {}), QStringLiteral("Time stamp [yyyy.mm.dd hh:mm:ss];PV;Current\r\n"));

    // A time is a fraction of a day: 13:04:05.25 is 47045.25 / 86400. The quarter second keeps
    // floating-point error from tipping the text back to 13:04:04, and it must not show in the
    // record.
    const TDateTime time = EncodeDate(2024, 3, 5) + (13 * 3600 + 4 * 60 + 5.25) / 86400;
    // Four decimals with the archive's decimal sign. NaN is written as "null", so the column stays
    // in place when a sample is missing.
    EXPECT_EQ(BuildArchiveRecordLine(settings, time, { 1.5, std::nan("") }),
        QStringLiteral("2024.03.05 13:04:05;1,5000;null\r\n"));
    // Without active fields the record is the time stamp alone, with no trailing separator, even
    // though two values are passed.
    settings.DataFieldsMap.SetAllInActive();
    EXPECT_EQ(BuildArchiveRecordLine(settings, time, { 1.5, 2 }), QStringLiteral("2024.03.05 13:04:05\r\n"));
}

TEST(TrendArchiveTest, ByteSizes)
{
    // Whole multiples are shown without decimals, others with two: 1536 / 1024 gives 1.50. PiB is
    // the largest unit, so 2^60 reads as 1,024 PiB. The shift needs the 64-bit type, as a 32-bit
    // int cannot hold it.
    const struct {
        int64_t Size;
        const char* Text;
    } cases[] = { { 0, "0 Bytes" }, { 1023, "1,023 Bytes" }, { 1024, "1 KiB" }, { 1536, "1.50 KiB" },
        { 1024 * 1024, "1 MiB" }, { int64_t(1) << 60, "1,024 PiB" } };
    for (const auto& c : cases)
        EXPECT_EQ(ArchiveByteSizeText(c.Size), QString::fromLatin1(c.Text)) << c.Size;
}

class ArchiveFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        SetUpArchive(Settings);
        Name = Dir.filePath(QStringLiteral("trend.csv"));
    }
    // Built from the settings at each call, so a test can change a field and open again to offer
    // the archive another header.
    QString Header() const { return BuildArchiveHeaderLine(Settings, {}, {}); }
    // 0 means open and ready to append. The tests below fix the failures: -2 for a path that
    // cannot be opened, -4 for a header that does not match, -5 for a first line that cannot be
    // read.
    int Open(TTrendArchiveFile& File)
    {
        bool reset = false;
        return File.Open(Name, Header(), Settings.IncludeDateFieldHeader, u';', reset);
    }
    // A file that cannot be read gives an empty array, the same as an empty file.
    QByteArray Bytes() const { return ReadWholeFile(Name).value_or(QByteArray()); }

    QTemporaryDir Dir;
    TArchiveSettings Settings;
    QString Name;
};

TEST_F(ArchiveFileTest, ANewFileGetsTheHeaderAndLaterStartsAppend)
{
    {
        // The inner scope ends the object's life, and with it its hold on the file, before the
        // bytes are read back.
        TTrendArchiveFile file;
        ASSERT_EQ(Open(file), 0);
        ASSERT_EQ(file.WriteLine(QStringLiteral("a;1\r\n")), 0);
    }
    const QByteArray first = Bytes();
    EXPECT_TRUE(first.startsWith("Time stamp [yyyy.mm.dd hh:mm:ss];PV [m];Current [mA]\r\n"));
    EXPECT_FALSE(first.startsWith("\xEF\xBB\xBF"));
    TTrendArchiveFile again;
    ASSERT_EQ(Open(again), 0);
    ASSERT_EQ(again.WriteLine(QStringLiteral("b;2\r\n")), 0);
    again.Close();
    // The second start adds its record only; the header is not written again.
    EXPECT_EQ(Bytes(), first + "b;2\r\n");

    // Another unit: the file is not touched.
    Settings.DataFieldsMap.GetItem(0)->SetMeasureUnit(QStringLiteral("ft"));
    const QByteArray before = Bytes();
    TTrendArchiveFile other;
    // The new header says "PV [ft]" where the file says "PV [m]", and one differing unit is enough
    // to refuse the file.
    EXPECT_EQ(Open(other), -4);
    EXPECT_FALSE(other.IsOpen());
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(GetArchiveErrorText(-4),
        QStringLiteral("Selected archive file has unsuitable format! Please select another file for archiving!"));
}

TEST_F(ArchiveFileTest, ALongHeaderOfTheProgramIsAppendedTo)
{
    for (int i = 0; i < 80; ++i) {
        TMappingDataFieldsItem* item = Settings.DataFieldsMap.AddItem();
        item->SetFieldValue(QStringLiteral("Value number %1").arg(i));
    }
    // Guards the test itself: should the header shrink below this size, the case would no longer
    // cover a long first line.
    ASSERT_GT(Header().toUtf8().size(), 1024);
    {
        TTrendArchiveFile file;
        ASSERT_EQ(Open(file), 0);
        file.WriteLine(QStringLiteral("x\r\n"));
    }
    TTrendArchiveFile again;
    // The whole first line has to be read back for the comparison; a reader that stopped at 1024
    // bytes would see a mismatch and refuse the program's own file.
    EXPECT_EQ(Open(again), 0);
}

TEST_F(ArchiveFileTest, AHeaderOnlyFileTakesTheNewHeaderButRecordsFixIt)
{
    TTrendArchiveFile file;
    ASSERT_EQ(Open(file), 0);
    // Drops the Current column, so the header on disk no longer fits the settings. No record
    // depends on it yet, so it may be replaced.
    Settings.DataFieldsMap.GetItem(1)->SetActive(false);
    EXPECT_EQ(Open(file), 0) << "re-check of the open file";
    EXPECT_EQ(Bytes(), QByteArray("Time stamp [yyyy.mm.dd hh:mm:ss];PV [m]\r\n"));
    // From here on a record was written under the one-column header, so changing the header would
    // make that record wrong.
    file.WriteLine(QStringLiteral("r\r\n"));
    Settings.DataFieldsMap.GetItem(1)->SetActive(true);
    // The failed re-check also closes the file that was open until then, so the caller cannot go
    // on writing to it.
    EXPECT_EQ(Open(file), -4);
    EXPECT_FALSE(file.IsOpen());

    Name = Dir.filePath(QStringLiteral("second.csv"));
    TTrendArchiveFile headed;
    ASSERT_EQ(Open(headed), 0);
    headed.Close();
    // Turning headers off does not make a headed file acceptable, because its first line would be
    // taken for a record.
    Settings.IncludeDateFieldHeader = false;
    TTrendArchiveFile plain;
    EXPECT_EQ(Open(plain), -4) << "the file has a header";
}

TEST_F(ArchiveFileTest, UnreadableOrMissingFiles)
{
    // 70 KiB without a line end: the search for the first line is bounded and gives up with -5,
    // though a header of more than 1024 bytes still has to pass.
    ASSERT_TRUE(WriteFileAtomic(Name, QByteArray(70 * 1024, 'z')));
    TTrendArchiveFile file;
    EXPECT_EQ(Open(file), -5);

    // A foreign file whose first line is not UTF-8 is not appended to, headers on or off.
    const QByteArray foreign("Zeit\xe4\xf6;Wert\r\n1;2\r\n");
    // 0xE4 starts a three-byte UTF-8 sequence and must be followed by a continuation byte (0x80 to
    // 0xBF); 0xF6 is none, so the line cannot be decoded.
    ASSERT_TRUE(WriteFileAtomic(Name, foreign));
    // With headers off there is no header to compare, yet the first line still has to decode.
    for (const bool headers : { true, false }) {
        Settings.IncludeDateFieldHeader = headers;
        EXPECT_EQ(Open(file), -5) << headers;
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(Bytes(), foreign);
    }
    // So is one whose first line ends in a cut UTF-8 sequence, even when the rest is this window's header.
    Settings.IncludeDateFieldHeader = true;
    // chopped(2) takes off the CR and LF, and 0xC3, the first byte of a two-byte sequence, is put
    // in front of a new line end with its second byte lacking.
    const QByteArray cut = Header().toUtf8().chopped(2) + "\xC3\r\n1;2\r\n";
    ASSERT_TRUE(WriteFileAtomic(Name, cut));
    EXPECT_EQ(Open(file), -5);
    EXPECT_EQ(Bytes(), cut);
    // The folder does not exist and opening does not create it.
    Name = Dir.filePath(QStringLiteral("no/such/folder.csv"));
    EXPECT_EQ(Open(file), -2);
}

TEST(DataFieldsMappingTest, IdsGrowAndAreNeverReused)
{
    TDataFieldsMapping map;
    QStringList events;
    TDataFieldItemLinks link;
    link.FOnAddItem
        = [&](TObject*, TMappingDataFieldsItem* Item) { events << QStringLiteral("add %1").arg(Item->GetIndexID()); };
    link.FOnDelItem = [&](TObject*, int Id, const QString&) { events << QStringLiteral("del %1").arg(Id); };
    link.FOnChangedItem
        = [&](TObject*, TMappingDataFieldsItem* Item) { events << QStringLiteral("chg %1").arg(Item->GetIndexID()); };
    // Registered before the first item is added, so the event list below covers the map's whole
    // life.
    map.RegisterLink(&link);
    map.AddItem();
    map.AddItem();
    map.AddItem();
    // DelItem takes a position, not an ID: position 0 holds ID 1, hence "del 1".
    EXPECT_TRUE(map.DelItem(0));
    // There is no position 5: the call returns false and must raise no event.
    EXPECT_FALSE(map.DelItem(5));
    TMappingDataFieldsItem* added = map.AddItem();
    // Two items are left, but the ID goes on from the highest one given (3) and the freed 1 is not
    // handed out again.
    EXPECT_EQ(added->GetIndexID(), 4);
    // After the deletion the IDs are 2, 3 and 4, so ID 3 is now at position 1.
    map.GetItemByIndexID(3)->SetActive(false);
    EXPECT_FALSE(map.GetItem(1)->GetActive());
    EXPECT_EQ(events, QStringList({ "add 1", "add 2", "add 3", "del 1", "add 4", "chg 3" }));
    // The link is declared after the map and so destroyed before it; unregistering keeps the map
    // from holding a pointer to a dead link.
    map.UnRegisterLink(&link);
}

TEST(TrendAxisTitleTest, UnitAndModeParts)
{
    // WithUnit is the title after its unit is set to "m": an existing unit is replaced, a missing
    // one is inserted before the mode part, and the mode is left alone.
    const struct {
        const char* Title;
        const char* Unit;
        const char* Mode;
        const char* WithUnit;
    } cases[] = {
        { "PV", "", "", "PV [m]" },
        { "PV [ft]", "ft", "", "PV [m]" },
        { "PV [ft] - (Level)", "ft", "Level", "PV [m] - (Level)" },
        { "PV - (Level)", "", "Level", "PV [m] - (Level)" },
    };
    for (const auto& c : cases) {
        const QString title = QString::fromLatin1(c.Title);
        EXPECT_EQ(AxisTitleUnitPart(title), QString::fromLatin1(c.Unit)) << c.Title;
        EXPECT_EQ(AxisTitleModePart(title), QString::fromLatin1(c.Mode)) << c.Title;
        EXPECT_EQ(AxisTitleWithUnit(title, QStringLiteral("m")), QString::fromLatin1(c.WithUnit)) << c.Title;
    }
    // An empty unit or mode removes its whole part, brackets and leading space included, and keeps
    // the other one.
    EXPECT_EQ(AxisTitleWithUnit(QStringLiteral("PV [m] - (Level)"), QString()), QStringLiteral("PV - (Level)"));
    EXPECT_EQ(AxisTitleWithMode(QStringLiteral("PV [m] - (Level)"), QString()), QStringLiteral("PV [m]"));
}

TEST(TrendAxisLayoutTest, OnlyTheShownAxesTakeTheFirstPositions)
{
    // PV, Current, SV, TV, QV; SV and TV on the left, QV on the right.
    const std::vector<bool> sides { false, false, true };
    // Indexed like sides, one entry for each extra axis; the last value of a series below is its
    // index here, with -1 for PV and Current, which have no extra axis.
    const std::vector<int> positions { -55, -110, -50 };
    auto series = [](bool Sv, bool Tv, bool Qv) {
        return std::vector<TTrendLayoutSeries> { { true, true, -1 }, { true, false, -1 }, { Sv, false, 0 },
            { Tv, false, 1 }, { Qv, false, 2 } };
    };
    // Three series are shown (PV, Current, TV) and the last count passed is 2, so the layout is
    // worked out again. The two tens are the margins before any extra axis.
    const TTrendAxisLayout tvOnly = LayoutTrendAxes(series(false, true, false), sides, positions, 2, false, 10, 10);
    ASSERT_TRUE(tvOnly.Done);
    EXPECT_EQ(tvOnly.MarginLeft, 10 + 55);
    EXPECT_EQ(tvOnly.MarginRight, 10);
    // TV moves up to the first left position, -55, instead of its own -110, because SV is hidden.
    EXPECT_EQ(tvOnly.Positions[1], -55);
    // A hidden axis gets no position at all.
    EXPECT_FALSE(tvOnly.Positions[0]);
    const TTrendAxisLayout all = LayoutTrendAxes(series(true, true, true), sides, positions, 3, false, 10, 10);
    EXPECT_EQ(all.MarginLeft, 10 + 110);
    // The right margin grows by 55, not by the 50 of QV's position.
    EXPECT_EQ(all.MarginRight, 10 + 55);
    EXPECT_EQ(all.Positions[0], -55);
    EXPECT_EQ(all.Positions[1], -110);
    EXPECT_EQ(all.Positions[2], -50);
    EXPECT_FALSE(LayoutTrendAxes(series(true, true, true), sides, positions, 5, false, 10, 10).Done)
        << "same number shown as last time";
}

} // namespace

namespace {

class TrendArchiveUnderAnyLocaleTest : public TLocaleFileTest { };

} // namespace

// The archive's lines are the same whatever locale the program runs under: the archive's own formats decide.
TEST_P(TrendArchiveUnderAnyLocaleTest, LinesAreTheSameUnderAnyLocale)
{
    TArchiveSettings settings;
    SetUpArchive(settings);
    const TDateTime time = EncodeDate(2024, 3, 5) + (13 * 3600 + 4 * 60 + 5.25) / 86400;
    // Builds both lines anew at each call, so they are made under whichever locale is in force at
    // that moment.
    const auto lines = [&] {
        return BuildArchiveHeaderLine(settings, QStringLiteral("Series_PV"), QStringLiteral("Level"))
            + BuildArchiveRecordLine(settings, time, { 2.4, -1234.5678 });
    };
    const QString inC = ExpectSameText(lines);
    // The thousands of -1234.5678 are not grouped: a grouping sign could be mistaken for one of
    // the archive's separators.
    EXPECT_TRUE(inC.endsWith(QStringLiteral("2024.03.05 13:04:05;2,4000;-1234,5678\r\n"))) << inC.toStdString();
}

// An archive whose separators are not the locale's: a record written under the locale keeps the archive's
// decimal point and list comma, and its date and time formats as typed, "/" and ":" included, never the
// separators the screen shows.
TEST_P(TrendArchiveUnderAnyLocaleTest, ARecordKeepsTheArchivesOwnSeparators)
{
    TArchiveSettings settings;
    SetUpArchive(settings);
    TCSV_FileSettings& csv = settings.CSV_FileSettings;
    ASSERT_TRUE(csv.SetDateFormat(QStringLiteral("dd/mm/yyyy")));
    // For one step the list separator equals the decimal comma still in force; the setter accepts
    // this, and the next line makes the two differ again.
    ASSERT_TRUE(csv.SetListItemSeparator(u','));
    ASSERT_TRUE(csv.SetDecimalSeparator(u'.'));
    const TDateTime time = EncodeDate(2024, 3, 5) + (13 * 3600 + 4 * 60 + 5.25) / 86400;
    // Set only after the settings and the time are ready, so the record line alone is built under
    // the other locale; the scope's end lifts it again.
    const TScopedProcessLocale other(GetParam());
    EXPECT_EQ(BuildArchiveRecordLine(settings, time, { 2.4, -1234.5678 }).toStdString(),
        "05/03/2024 13:04:05,2.4000,-1234.5678\r\n");
}

// Each locale in FileTestLocales runs both tests above as a separate case.
INSTANTIATE_TEST_SUITE_P(Locales, TrendArchiveUnderAnyLocaleTest, ::testing::ValuesIn(FileTestLocales), LocaleTestName);
