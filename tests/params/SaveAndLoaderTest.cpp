/*
 * Saves and loads small settings files in a temporary folder and checks every visible result: the
 * returned item count, the last error code, the events fired and the bytes or XML on disk. Most
 * tests share one fixture loader that takes its items from a vector in the test class, runs under
 * a fixed clock and logs its events into vectors. Tables of cases drive the error codes, each row
 * naming the file or the arrangement and the expected outcome. Two tests also use the parameter
 * set loader and the level table loader, to show that they report faults in the same words. The
 * last test needs no files and checks who owns the identity and format objects given to a loader.
 */
#include "FixtureSaveLoader.h"
#include "support/WithoutFileRights.h"

#include "foundation/ProgramFile.h"
#include "params/SettingsFileErrorTexts.h"
#include "params/TParameterHolder.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "params/TParameterSaveAndLoader.h"
#include "params/TVMTHolder.h"
#include "params/TVMTSaveAndLoader.h"
#include "platform/Clock.h"
#include "platform/SysUtils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <zlib.h>

#include <cmath>
#include <optional>
#include <sys/stat.h>

namespace E = SettingsFileError;

namespace {

// A file that can't be opened gives an empty array, the same as an empty file, so comparisons
// against it are only telling when the expected bytes are not empty.
QByteArray ReadBytes(const QString& FileName)
{
    QFile file(FileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces whatever the file held, since WriteOnly truncates. The assertion only leaves this
// helper, not the calling test. The file is closed when the function returns, so a load that
// follows sees all the data.
void WriteBytes(const QString& FileName, const QByteArray& Data)
{
    QFile file(FileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Data);
}

// A fixture loader whose files use the program's own formats, with every event recorded.
class SaveAndLoaderTest : public ::testing::Test {
protected:
    // A failed assertion here makes the test framework skip the test body, so no test runs without
    // its folder.
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        // Creation dates come from this clock, which lets the tests compare exact texts such as
        // "14:07:45".
        SetClock(&ManualClock);
        // The loader keeps a pointer to the vector, not a copy of it: a test that removes or
        // deselects items changes what the next save sees.
        Loader.Source = &Items;
        TMyLocalSettingsInfo* local = Loader.GetLocalSettings();
        // After these two calls 1.5 is written as "1,5", CSV columns are split by ";" and dates
        // look like 2024.03.09. The expected texts in the tests rest on that.
        local->SetLocalSettingsMode(TMyLocalSettingsMode::LSMode_Manual);
        local->InitDefaultLocalSettings();
        Loader.SetOnSaveError([this](TObject*, int32_t Code) { SaveErrors.push_back(Code); });
        Loader.SetOnLoadError([this](TObject*, int32_t Code) { LoadErrors.push_back(Code); });
        // Count and code are kept as a pair, so a test can check that one event carried both and
        // that it fired once.
        Loader.SetOnSaveCompleted([this](TObject*, int32_t Count, int32_t Code) {
            SaveCompleted.push_back({ Count, Code });
        });
        Loader.SetOnLoadCompleted([this](TObject*, int32_t Count, int32_t Code) {
            LoadCompleted.push_back({ Count, Code });
        });
        // This is the identity the loader writes into the header and later compares with the one
        // in a loaded file. Only the type ID is set, not the type's name or the manufacturer, so
        // those must come from elsewhere when they show up in a file.
        TDeviceIdentData* ident = Loader.GetDeviceInfo();
        ident->SetTypeID(30);
        ident->SetDevID(1234567);
        ident->SetTag(QStringLiteral("LT-101"));
        ident->SetDescriptor(QStringLiteral("TANK 4"));
        // The ampersand and the angle brackets must be escaped in XML, so this text only survives
        // a round trip if both writer and reader handle them.
        ident->SetMessages(QStringLiteral("Level & flow <A>"));
        // Day 5 and month 11 could each stand in the other's place, so a swapped order gives
        // another valid date and fails the comparison rather than the parsing.
        ident->SetDate(EncodeDate(2023, 11, 5));
    }
    // The clock is a member of the fixture, so the pointer to it has to be withdrawn before the
    // fixture is destroyed.
    void TearDown() override { SetClock(nullptr); }

    QString Path(const QString& Name) const { return Dir.filePath(Name); }

    // The folder and what is in it are removed with the fixture, so each test starts with no
    // files.
    QTemporaryDir Dir;
    TManualClock ManualClock { EncodeDate(2024, 3, 9) + EncodeTime(14, 7, 45, 0) };
    // A plain fraction, a negative number and one written with an exponent cover the three shapes
    // of number text: "1,5", "-0,25" and "1E20". The vector is declared before the loader and so
    // outlives it, which keeps the loader's source pointer valid.
    std::vector<TFixtureItem> Items { { 1.5, true }, { -0.25, true }, { 1e20, true } };
    TFixtureSaveLoader Loader { nullptr };
    // The four logs grow over the whole test. One that looks at a single load must clear them
    // first.
    std::vector<int32_t> SaveErrors;
    std::vector<int32_t> LoadErrors;
    std::vector<std::pair<int32_t, int32_t>> SaveCompleted;
    std::vector<std::pair<int32_t, int32_t>> LoadCompleted;
};

// The written file is first read with the plain XML classes, so that a fault shared by the
// loader's writer and reader can't hide, and only then loaded through the loader.
TEST_F(SaveAndLoaderTest, SysDefFileKeepsItsHeaderThroughWriteAndRead)
{
    // The setting counts for both directions: the save writes the checksum and the load compares
    // it.
    Loader.GetSaveAndLoadSettings()->SetCRCCheckSumOn(true);
    TDevInfoDevStaticControllersFwVersionsType fw;
    // Both parts get the same five numbers, so the different texts checked further down come from
    // the formatting alone.
    fw.MainCFwVer = { 1, 5, 0, 0, 2 };
    fw.SubC02Used = true;
    fw.SubC02FwVer = { 1, 5, 0, 0, 2 };
    Loader.GetDeviceInfo()->SetDevFwInfo(fw);
    const QString file = Path(QStringLiteral("set.fix"));
    // The result is the number of items written. Without overwrite the save needs a name that is
    // not taken yet.
    EXPECT_EQ(Loader.SaveToFile(file, false), 3);
    EXPECT_EQ(Loader.LastErrorCodeATSave(), 0);
    EXPECT_TRUE(SaveErrors.empty());
    EXPECT_EQ(SaveCompleted, (std::vector<std::pair<int32_t, int32_t>> { { 3, 0 } }));
    EXPECT_EQ(Loader.GetSaveAndLoadSettings()->GetSavedFileType(), TSavedFajlTypes::sft_SysDefFile);

    TXmlDocument doc;
    ASSERT_TRUE(doc.LoadFromFile(file));
    const TXmlNode header = doc.DocumentElement().Child(QStringLiteral("Header"));
    QStringList names;
    // Joining the names checks presence and order in one comparison: a missing, extra or moved
    // element changes the string.
    for (const TXmlNode& child : header.Children())
        names << child.Name();
    EXPECT_EQ(names.join(QLatin1Char(' ')),
        QStringLiteral("Title Version ModuleVersion LocalSettings Creation DeviceDatas Record_Number CRC_Checksum"));
    EXPECT_EQ(header.ChildText(QStringLiteral("Version")), GetProgramFileVersion());
    const TXmlNode creation = header.Child(QStringLiteral("Creation"));
    EXPECT_EQ(creation.Attribute(QStringLiteral("Date")), QStringLiteral("2024.03.09"));
    EXPECT_EQ(creation.Attribute(QStringLiteral("Time")), QStringLiteral("14:07:45"));
    const TXmlNode datas = header.Child(QStringLiteral("DeviceDatas"));
    names.clear();
    for (const TXmlNode& child : datas.Children())
        names << child.Name();
    EXPECT_EQ(names.join(QLatin1Char(' ')),
        QStringLiteral("FactoryInfo TypeInfo SerialNumber DevID Tag Descriptor Messages Date FwInfoData"));
    // SetUp gives only type ID 30, so the name in the file was derived from the ID.
    EXPECT_EQ(datas.Child(QStringLiteral("TypeInfo")).Attribute(QStringLiteral("TypeName")), QStringLiteral("HZ800"));
    EXPECT_EQ(datas.ChildText(QStringLiteral("Date")), QStringLiteral("2023.11.05"));
    const TXmlNode fwNode = datas.Child(QStringLiteral("FwInfoData"));
    // The exact list also shows that no attribute is written for other parts.
    EXPECT_EQ(fwNode.AttributeNames(), QStringList({ QStringLiteral("MainC"), QStringLiteral("Sub02C") }));
    // The same { 1, 5, 0, 0, 2 } reads "2:1.05" here and "2:1.5" for Sub02C: the main part pads
    // the number after the point to two digits, the other does not.
    EXPECT_EQ(fwNode.Attribute(QStringLiteral("MainC")), QStringLiteral("2:1.05"));
    EXPECT_EQ(fwNode.Attribute(QStringLiteral("Sub02C")), QStringLiteral("2:1.5"));
    EXPECT_EQ(header.ChildText(QStringLiteral("Record_Number")), QStringLiteral("3"));
    // The standard CRC-32 of the items' value texts as UTF-16LE, in eight upper-case digits.
    QByteArray itemBytes;
    // Every character here is ASCII, so its UTF-16LE form is the character and a zero byte: "1,5"
    // becomes 31 00 2C 00 35 00. The texts follow each other with no separator, 12 characters and
    // 24 bytes in all.
    for (const char* text : { "1,5", "-0,25", "1E20" })
        for (const char c : QByteArray(text))
            itemBytes.append(c).append('\0');
    // Starting from 0 is how zlib's function gives the standard CRC-32. Its return type can be
    // wider than 32 bits, hence the cast.
    const auto expectedCRC
        = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(itemBytes.constData()), itemBytes.size()));
    // The width of 8 keeps leading zeros, which a small checksum would otherwise lose.
    EXPECT_EQ(header.ChildText(QStringLiteral("CRC_Checksum")),
        QStringLiteral("%1").arg(expectedCRC, 8, 16, QLatin1Char('0')).toUpper());
    // Numbers are written with the file's decimal separator.
    EXPECT_EQ(
        doc.DocumentElement().Child(QStringLiteral("Items")).Children().first().Attribute(QStringLiteral("Value")),
        QStringLiteral("1,5"));

    // The same loader reads its own file back. With the checksum setting still on, an error-free
    // load also means that the stored and the computed checksum agree.
    EXPECT_EQ(Loader.LoadFromFile(file), 3);
    EXPECT_EQ(Loader.LastErrorCodeATLoad(), 0);
    EXPECT_TRUE(LoadErrors.empty());
    EXPECT_EQ(Loader.Loaded, (std::vector<double> { 1.5, -0.25, 1e20 }));
    const TLoadedFileInfo* info = Loader.GetLoadedFileInfo();
    EXPECT_TRUE(info->GetValidOk());
    EXPECT_EQ(info->GetTitle(), QStringLiteral("Fixture file"));
    EXPECT_EQ(info->GetVersionNumber(), GetProgramFileVersion());
    EXPECT_EQ(info->GetModuleVersionNumber(), QStringLiteral("2.0.0.0"));
    // The file stores whole seconds while dates count in days, so the tolerance is half a second
    // expressed as a fraction of a day.
    EXPECT_NEAR(info->GetCreateDate(), ManualClock.Now(), 0.5 / SecsPerDay);
    // The identity read from a file is kept in an object of its own, apart from the one the loader
    // writes, so these checks look at the file's data and not at what SetUp stored.
    const TDeviceIdentData* loaded = Loader.GetLoadedDeviceInfo();
    // The manufacturer's ID and name are not set in this document's SetUp; they are what the
    // loader writes by default.
    EXPECT_EQ(loaded->GetFactoryID(), 151);
    EXPECT_EQ(loaded->GetFactoryName(), QStringLiteral("VANTREL"));
    EXPECT_EQ(loaded->GetTypeID(), 30);
    EXPECT_EQ(loaded->GetTypeName(), QStringLiteral("HZ800"));
    // SetUp gives the number as a DevID only, yet the serial number comes back as the same digits
    // in text form.
    EXPECT_EQ(loaded->GetSerialNumber(), QStringLiteral("1234567"));
    EXPECT_EQ(loaded->GetTag(), QStringLiteral("LT-101"));
    EXPECT_EQ(loaded->GetDescriptor(), QStringLiteral("TANK 4"));
    EXPECT_EQ(loaded->GetMessages(), QStringLiteral("Level & flow <A>"));
    EXPECT_EQ(loaded->GetDate(), EncodeDate(2023, 11, 5));
    EXPECT_EQ(LoadCompleted, (std::vector<std::pair<int32_t, int32_t>> { { 3, 0 } }));
}

// Whatever separators a file declares, its reader can parse the header's own dates again.
TEST_F(SaveAndLoaderTest, CreationDateUsesTheFileSeparators)
{
    // One row holds a pair of formats and the texts that the fixed clock must produce with them.
    struct Case {
        const char* DateFormat;
        const char* TimeFormat;
        const char* DateText;
        const char* TimeText;
    };
    // The rows vary the order of day, month and year as well as the separators. In a time format
    // "mm" stands for minutes, so 14:07:45 gives "07" there while the date gives "03". The last
    // row writes the year as "24", which must be read back as 2024.
    const Case cases[] = {
        { "dd/mm/yyyy", "hh.mm.ss", "09/03/2024", "14.07.45" },
        { "yyyy-mm-dd", "h:mm:ss", "2024-03-09", "14:07:45" },
        { "mm.dd.yy", "hh;mm;ss", "03.09.24", "14;07;45" },
    };
    for (const Case& c : cases) {
        TMyLocalSettingsInfo* local = Loader.GetLocalSettings();
        // The setters report whether they took the format. A refused one would leave the former
        // format in force and make the rest of the round meaningless.
        ASSERT_TRUE(local->SetDateFormat(QString::fromLatin1(c.DateFormat)));
        ASSERT_TRUE(local->SetTimeFormat(QString::fromLatin1(c.TimeFormat)));
        const QString file = Path(QStringLiteral("dates.fix"));
        // Each round writes the same name, so from the second round on the save only works with
        // overwrite.
        ASSERT_EQ(Loader.SaveToFile(file, true), 3) << c.DateFormat;
        TXmlDocument doc;
        ASSERT_TRUE(doc.LoadFromFile(file));
        const TXmlNode creation
            = doc.DocumentElement().Child(QStringLiteral("Header")).Child(QStringLiteral("Creation"));
        EXPECT_EQ(creation.Attribute(QStringLiteral("Date")), QString::fromLatin1(c.DateText));
        EXPECT_EQ(creation.Attribute(QStringLiteral("Time")), QString::fromLatin1(c.TimeText));
        ASSERT_EQ(Loader.LoadFromFile(file), 3);
        // Reading day 9 and month 3 the wrong way round would give 3 September, months away from
        // the clock's date and far outside the tolerance.
        EXPECT_NEAR(Loader.GetLoadedFileInfo()->GetCreateDate(), ManualClock.Now(), 0.5 / SecsPerDay) << c.DateFormat;
        // The identity's own date passes through the same format, so it is checked for every row
        // too.
        EXPECT_EQ(Loader.GetLoadedDeviceInfo()->GetDate(), EncodeDate(2023, 11, 5)) << c.DateFormat;
    }
}

TEST_F(SaveAndLoaderTest, FormByExtensionAndDefaultExtension)
{
    // The capital letters show that the extension is matched without regard to case.
    EXPECT_EQ(Loader.SaveToFile(Path(QStringLiteral("plain.XML")), false), 3);
    EXPECT_EQ(Loader.GetSaveAndLoadSettings()->GetSavedFileType(), TSavedFajlTypes::sft_XMLFile);
    TXmlDocument doc;
    ASSERT_TRUE(doc.LoadFromFile(Path(QStringLiteral("plain.XML"))));
    // The plain XML form has no identity block. A child that is not there comes back as a null
    // node, so the chain of calls needs no checks in between.
    EXPECT_TRUE(doc.DocumentElement().Child(QStringLiteral("Header")).Child(QStringLiteral("DeviceDatas")).IsNull());
    EXPECT_EQ(Loader.LoadFromFile(Path(QStringLiteral("plain.XML"))), 3);

    EXPECT_EQ(Loader.SaveToFile(Path(QStringLiteral("sheet.csv")), false), 3);
    // A CSV save is reported as sft_NotDefined, so this value after a save does not mean that
    // nothing was written.
    EXPECT_EQ(Loader.GetSaveAndLoadSettings()->GetSavedFileType(), TSavedFajlTypes::sft_NotDefined);
    // The whole file is compared: a line of column names, CRLF after every line, the file's
    // decimal separator in the values and an index that counts from 0.
    EXPECT_EQ(
        ReadBytes(Path(QStringLiteral("sheet.csv"))), QByteArray("Value;Index\r\n1,5;0\r\n-0,25;1\r\n1E20;2\r\n"));
    EXPECT_EQ(Loader.LoadFromFile(Path(QStringLiteral("sheet.csv"))), 3);
    EXPECT_EQ(Loader.Loaded, (std::vector<double> { 1.5, -0.25, 1e20 }));

    // Any other extension, or the default one in another case, writes the SysDef form.
    EXPECT_EQ(Loader.SaveToFile(Path(QStringLiteral("other.dat")), false), 3);
    EXPECT_EQ(Loader.GetSaveAndLoadSettings()->GetSavedFileType(), TSavedFajlTypes::sft_SysDefFile);
    EXPECT_EQ(Loader.SaveToFile(Path(QStringLiteral("upper.FIX")), false), 3);
    EXPECT_EQ(Loader.GetSaveAndLoadSettings()->GetSavedFileType(), TSavedFajlTypes::sft_SysDefFile);

    // A name without extension gets the default one once written; overwrite replaces the existing file.
    EXPECT_EQ(Loader.SaveToFile(Path(QStringLiteral("noext")), false), 3);
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("noext"))));
    ASSERT_TRUE(QFile::exists(Path(QStringLiteral("noext.fix"))));
    // The list shrinks from 3 to 2 and later to 1 item, so the count returned by each save or load
    // tells which state of the list the file holds.
    Items.pop_back();
    EXPECT_EQ(Loader.SaveToFile(Path(QStringLiteral("noext")), true), 2);
    EXPECT_EQ(Loader.LoadFromFile(Path(QStringLiteral("noext.fix"))), 2);
    // Without overwrite the existing file with the extension stays; the new one keeps the given name.
    const QByteArray kept = ReadBytes(Path(QStringLiteral("noext.fix")));
    // From here the list has one item while noext.fix still holds two, so an unwanted overwrite
    // would change its bytes.
    Items.pop_back();
    // The save succeeds although the name with the extension is taken: the data stays in a file
    // without extension instead of being refused with FileExists.
    EXPECT_EQ(Loader.SaveToFile(Path(QStringLiteral("noext")), false), 1);
    EXPECT_EQ(ReadBytes(Path(QStringLiteral("noext.fix"))), kept);
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("noext"))));

    // A fixed default form overrides the extension.
    Loader.GetSaveAndLoadSettings()->SetDefaultSaveFileType(TDefaultSaveFajlTypes::dsft_XMLFile);
    // The name ends in the default extension, which would otherwise give the SysDef form.
    EXPECT_EQ(Loader.SaveToFile(Path(QStringLiteral("forced.fix")), false), 1);
    EXPECT_EQ(Loader.GetSaveAndLoadSettings()->GetSavedFileType(), TSavedFajlTypes::sft_XMLFile);
}

TEST_F(SaveAndLoaderTest, ProgressReportsEveryItem)
{
    std::vector<std::pair<int32_t, int32_t>> progress;
    // The handler holds a reference to a local vector, so the loader must not save again once the
    // test body has ended.
    Loader.SetOnSaveProgress([&](TObject*, int32_t Total, int32_t Position) {
        progress.push_back({ Total, Position });
    });
    // Only two items are written, but progress still runs over all three: the total is 3 and the
    // position goes from 0 to 2, the deselected item included.
    Items[1].Selected = false;
    EXPECT_EQ(Loader.SaveToFile(Path(QStringLiteral("p.fix")), false), 2);
    EXPECT_EQ(progress, (std::vector<std::pair<int32_t, int32_t>> { { 3, 0 }, { 3, 1 }, { 3, 2 } }));
}

// One refused or faulty save. Arrange spoils a healthy loader or its items just before the save,
// and the other fields say what is saved where and what must come of it.
struct SaveErrorCase {
    const char* Name;
    // Gets the loader and the item list made for this row alone, so it can change both freely.
    std::function<void(TFixtureSaveLoader&, std::vector<TFixtureItem>&)> Arrange;
    // An empty text stands for a save with no name at all, not for the folder.
    const char* FileName;
    bool Overwrite;
    // Expected twice: as the last error code and as the only OnSaveError event.
    int32_t Code;
    // What SaveToFile returns, which is the number of items written even when that number is the
    // fault.
    int32_t Result;
    bool Completed; // OnSaveCompleted fired
};

// Refused saves leave an existing file exactly as it was.
TEST_F(SaveAndLoaderTest, SaveErrorCodesNeverTouchTheExistingFile)
{
    const auto none = [](TFixtureSaveLoader&, std::vector<TFixtureItem>&) {};
    // Faults found before writing return 0 and fire no completion event. When the number of items
    // written is itself the fault, the event does fire: of three items, one skipped gives 2, one
    // repeated gives 4 and all skipped gives 0. That last row targets old.fix with overwrite
    // allowed, so it shows that a save that wrote no item does not replace the file.
    const SaveErrorCase cases[] = {
        { "empty name", none, "", true, E::EmptyFileName, 0, false },
        { "no source", [](TFixtureSaveLoader& l, auto&) { l.Source = nullptr; }, "old.fix", true, E::NoSource, 0,
            false },
        { "source empty", [](auto&, auto& items) { items.clear(); }, "old.fix", true, E::SourceEmpty, 0, false },
        { "nothing selected",
            [](auto&, auto& items) {
                // The items stay in the list but none is chosen, which has its own code and is
                // told apart from an empty source.
                for (auto& item : items)
                    item.Selected = false;
            },
            "old.fix", true, E::NothingToSave, 0, false },
        { "exists", none, "old.fix", false, E::FileExists, 0, false },
        { "separators equal",
            [](TFixtureSaveLoader& l, auto&) {
                // With "." for both purposes a line such as "1.5.0" could not be split into its
                // values again, so the save is refused.
                l.GetLocalSettings()->SetDecimalSeparator(u'.');
                l.GetLocalSettings()->SetListItemSeparator(u'.');
            },
            "old.fix", true, E::SeparatorsEqual, 0, false },
        { "fewer written", [](TFixtureSaveLoader& l, auto&) { l.SkipItems = 1; }, "new.fix", true, E::FewerItemsWritten,
            2, true },
        { "nothing written", [](TFixtureSaveLoader& l, auto&) { l.SkipItems = 3; }, "old.fix", true,
            E::FewerItemsWritten, 0, true },
        { "more written", [](TFixtureSaveLoader& l, auto&) { l.RepeatItems = 1; }, "new.fix", true, E::MoreItemsWritten,
            4, true },
        { "unwritable folder", none, "missing/sub.fix", true, E::FileMissing, 0, false },
    };
    // No loader would write this text, so any write to old.fix shows in the comparison.
    const QByteArray old = "<old file/>";
    for (const SaveErrorCase& c : cases) {
        // A fresh loader and a copy of the items for every row keep one row's changes, and its
        // error code, from reaching the next.
        TFixtureSaveLoader loader(nullptr);
        std::vector<TFixtureItem> items = Items;
        loader.Source = &items;
        loader.GetLocalSettings()->SetLocalSettingsMode(TMyLocalSettingsMode::LSMode_Manual);
        std::vector<int32_t> errors;
        int completed = 0;
        loader.SetOnSaveError([&](TObject*, int32_t Code) { errors.push_back(Code); });
        loader.SetOnSaveCompleted([&](TObject*, int32_t, int32_t) { ++completed; });
        c.Arrange(loader, items);
        // Written anew for each row, so that a row which damaged the file can't make the following
        // rows fail.
        WriteBytes(Path(QStringLiteral("old.fix")), old);
        // Joining an empty name to the folder would give the folder's own path and test something
        // else, so it is passed as an empty string.
        const QString name = *c.FileName ? Path(QString::fromLatin1(c.FileName)) : QString();
        EXPECT_EQ(loader.SaveToFile(name, c.Overwrite), c.Result) << c.Name;
        EXPECT_EQ(loader.LastErrorCodeATSave(), c.Code) << c.Name;
        // Exactly one event per save: a second code, or the same one twice, fails here.
        EXPECT_EQ(errors, std::vector<int32_t> { c.Code }) << c.Name;
        EXPECT_EQ(completed, c.Completed ? 1 : 0) << c.Name;
        // Checked even for the rows that write another name.
        EXPECT_EQ(ReadBytes(Path(QStringLiteral("old.fix"))), old) << c.Name;
        EXPECT_EQ(loader.LastErrorCodeATLoad(), 0) << c.Name;
    }
}

// A failed load is followed by a faulty save with a different code. The load's code must still be
// there afterwards, so each direction needs its own variable.
TEST_F(SaveAndLoaderTest, SaveAndLoadCodesAreKeptApart)
{
    EXPECT_EQ(Loader.LoadFromFile(Path(QStringLiteral("none.fix"))), 0);
    EXPECT_EQ(Loader.LastErrorCodeATLoad(), E::FileMissing);
    Loader.SkipItems = 1;
    EXPECT_EQ(Loader.SaveToFile(Path(QStringLiteral("a.fix")), false), 2);
    EXPECT_EQ(Loader.LastErrorCodeATSave(), E::FewerItemsWritten);
    EXPECT_EQ(Loader.LastErrorCodeATLoad(), E::FileMissing);
}

// Fixture files, each provoking one load error code. {{HEADER}} stands for a valid header.
struct LoadErrorCase {
    // Printed with a failed check to tell which row it was.
    const char* Name;
    const char* FileName;
    const char* Content; // nullptr: the file does not exist
    // Whether the checksum is compared in this load. It is off for the rows that aim at another
    // fault.
    bool CRCOn;
    // The code left after the load. In every row it is the last entry of Errors.
    int32_t Code;
    // What LoadFromFile returns. It can be above 0 with an error code set.
    int32_t Loaded;
    std::vector<int32_t> Errors; // every OnLoadError in order
};

// The text stops before the closing Header tag on purpose: each row adds its own record count and
// checksum, or none, and closes the element itself. It declares a decimal comma, so a value
// written "1.5" in a row using this header is not a number.
const char* const Header = R"(<Header><Title>T</Title><Version>1.0.0.1</Version><ModuleVersion>2.0.0.0</ModuleVersion>
<LocalSettings DecimalSeparator="," ListItemSeparator=";" DateFormat="yyyy.mm.dd" DateSeparator="." TimeFormat="h:mm:ss" TimeSeparator=":"/>
<Creation Date="2024.03.09" Time="14:07:45"/>
<DeviceDatas><FactoryInfo FactoryID="151" FactoryName="VANTREL"/><TypeInfo TypeID="30" TypeName="HZ800"/></DeviceDatas>)";

// The content ends at its first zero byte, since it is taken as a C string. Content without the
// placeholder passes through unchanged.
QByteArray Fixture(const char* Content)
{
    return QByteArray(Content).replace("{{HEADER}}", Header);
}

TEST_F(SaveAndLoaderTest, EveryLoadErrorCodeFromAFixtureFile)
{
    // Three rows differ only in the announced count of a file without items: 2, 0 and none each
    // have a code of their own. In "no item taken" both values fail, "x" as a word and "1.5"
    // because the header declares a comma, which gives a count mismatch first and NoItemAdded
    // after it. The rows with too many or too few items still return 2: this loader reports the
    // mismatch and keeps what it read.
    const LoadErrorCase cases[] = {
        { "missing file", "missing.fix", nullptr, false, E::FileMissing, 0, { E::FileMissing } },
        { "empty name", "", nullptr, false, E::EmptyFileName, 0, { E::EmptyFileName } },
        { "csv without lines", "empty.csv", "", false, E::FileMissing, 0, { E::FileMissing } },
        { "broken xml", "broken.fix", "<FixtureFile><Header>", false, E::Unreadable, 0, { E::Unreadable } },
        { "csv first line", "bad.csv", "Index;Value\r\n1;2\r\n", false, E::BadFirstLine, 0, { E::BadFirstLine } },
        { "no items, record count 2", "c4.fix",
            "<FixtureFile>{{HEADER}}<Record_Number>2</Record_Number><CRC_Checksum/></Header><Items/></FixtureFile>",
            false, E::NoItemsButRecordCount, 0, { E::NoItemsButRecordCount } },
        { "no items, record count 0", "c5.fix",
            "<FixtureFile>{{HEADER}}<Record_Number>0</Record_Number><CRC_Checksum/></Header><Items/></FixtureFile>",
            false, E::NoItems, 0, { E::NoItems } },
        { "more items than announced", "c6.fix",
            "<FixtureFile>{{HEADER}}<Record_Number>1</Record_Number></Header>"
            "<Items><Item Value=\"1\"/><Item Value=\"2\"/></Items></FixtureFile>",
            false, E::MoreItemsThanRecordCount, 2, { E::MoreItemsThanRecordCount } },
        { "fewer items than announced", "c7.fix",
            "<FixtureFile>{{HEADER}}<Record_Number>3</Record_Number></Header>"
            "<Items><Item Value=\"1\"/><Item Value=\"2\"/></Items></FixtureFile>",
            false, E::ItemCountMismatch, 2, { E::ItemCountMismatch } },
        { "no item taken", "c9.fix",
            "<FixtureFile>{{HEADER}}<Record_Number>2</Record_Number></Header>"
            "<Items><Item Value=\"x\"/><Item Value=\"1.5\"/></Items></FixtureFile>",
            false, E::NoItemAdded, 0, { E::ItemCountMismatch, E::NoItemAdded } },
        { "no data element", "c12.fix",
            "<FixtureFile>{{HEADER}}<Record_Number>0</Record_Number></Header></FixtureFile>", false,
            E::DataElementMissing, 0, { E::DataElementMissing } },
        { "other root", "c13.fix", "<OtherFile>{{HEADER}}</Header><Items/></OtherFile>", false, E::RootElementMissing,
            0, { E::RootElementMissing } },
        { "no items, no record count", "c14.fix", "<FixtureFile>{{HEADER}}</Header><Items/></FixtureFile>", false,
            E::NoItemsNoRecordCount, 0, { E::NoItemsNoRecordCount } },
        { "no header", "h1.fix", "<FixtureFile><Items/></FixtureFile>", false, E::BadHeader, 0, { E::BadHeader } },
        { "empty version", "h2.fix",
            "<FixtureFile><Header><Title/><Version/><ModuleVersion>2.0.0.0</ModuleVersion></Header><Items/></"
            "FixtureFile>",
            false, E::BadHeader, 0, { E::BadHeader } },
        { "no module version", "h3.fix",
            "<FixtureFile><Header><Version>1.0.0.1</Version></Header><Items/></FixtureFile>", false, E::BadHeader, 0,
            { E::BadHeader } },
        { "no local settings", "h4.fix",
            "<FixtureFile><Header><Version>1.0.0.1</Version><ModuleVersion>2.0.0.0</ModuleVersion>"
            "<DeviceDatas/></Header><Items/></FixtureFile>",
            false, E::BadHeader, 0, { E::BadHeader } },
        { "sysdef without device data", "h5.fix",
            "<FixtureFile><Header><Version>2.0.0.0</Version></Header><Items/></FixtureFile>", false, E::BadHeader, 0,
            { E::BadHeader } },
        { "unknown kind", "data.bin", "binary\x01\x02", false, E::UnknownFileKind, 0, { E::UnknownFileKind } },
        { "crc differs", "c1000.fix",
            "<FixtureFile>{{HEADER}}<Record_Number>1</Record_Number><CRC_Checksum>0000005A</CRC_Checksum></Header>"
            "<Items><Item Value=\"1\"/></Items></FixtureFile>",
            true, E::CRCMismatch, 1, { E::CRCMismatch } },
        { "crc missing", "c1000b.fix",
            "<FixtureFile>{{HEADER}}<Record_Number>1</Record_Number></Header>"
            "<Items><Item Value=\"1\"/></Items></FixtureFile>",
            true, E::CRCMismatch, 1, { E::CRCMismatch } },
    };
    for (const LoadErrorCase& c : cases) {
        // All rows share the fixture's loader and its logs, so the events of the row before have
        // to go.
        LoadErrors.clear();
        // Set in each round, on or off, so the two checksum rows don't influence the others.
        Loader.GetSaveAndLoadSettings()->SetCRCCheckSumOn(c.CRCOn);
        const QString name = *c.FileName ? Path(QString::fromLatin1(c.FileName)) : QString();
        // An empty text is still written, as a file of no bytes. Only a null pointer leaves the
        // file out, which also keeps the row without a name from reaching the write.
        if (c.Content)
            WriteBytes(name, Fixture(c.Content));
        EXPECT_EQ(Loader.LoadFromFile(name), c.Loaded) << c.Name;
        EXPECT_EQ(Loader.LastErrorCodeATLoad(), c.Code) << c.Name;
        EXPECT_EQ(LoadErrors, c.Errors) << c.Name;
    }
}

// A record count is read with blanks around it (a count on a line of its own); one that is there but is no
// number of items refuses the file with the header's fault, named, and loads nothing: taken for a missing
// count, it let a file cut short of items load as whole. A file without a count loads as ever. Each file
// kind that carries a count: the parameter set's XML and text forms, the table's XML form.
TEST_F(SaveAndLoaderTest, ARecordCountThatDoesNotReadRefusesTheFile)
{
    // Three parameters with the numbers 1 to 3 and the values 1.5, 2.5 and 3.5, so each value
    // tells which item it came from.
    TParameterHolder holder(nullptr);
    for (int32_t number : { 1, 2, 3 }) {
        TParameterItem* item = holder.GetParameters()->AddUsed();
        item->SetParameterNumberID(number);
        item->SetValue(float(number) + 0.5f);
    }
    TParameterSaveAndLoader set(nullptr);
    set.SetSaveLoadParameterHolder(&holder);
    set.GetParamSaveAndLoadSettings()->SetSavedModeSettings(TParamSLSSet::SL_All_param);
    TVMTHolder table(nullptr);
    // Three rows with the inputs 0.5, 1.5 and 2.5 and ten times that as the second value.
    for (float input : { 0.5f, 1.5f, 2.5f })
        table.AddNewItem(input, input * 10, QString());
    TVMTSaveAndLoader tank(nullptr);
    tank.SetSavingVMTHolder(&table);
    // One loader writes two forms here, chosen by the extension: XML for .par and lines of text
    // for .txt. The files serve as originals that are altered below.
    ASSERT_EQ(set.SaveToFile(Path(QStringLiteral("set.par")), false), 3);
    ASSERT_EQ(set.SaveToFile(Path(QStringLiteral("set.txt")), false), 3);
    ASSERT_EQ(tank.SaveToFile(Path(QStringLiteral("table.lin")), false), 3);
    // What the loads change: the values the set gives its parameters, the table's rows.
    const auto setValues = [&] {
        QList<float> values;
        for (int i = 0; i < holder.GetParameters()->Count(); ++i)
            values << holder.GetParameters()->GetItem(i)->GetValue();
        return values;
    };
    const auto tableInputs = [&] {
        QList<float> inputs;
        for (int i = 0; i < table.GetTableSize(); ++i)
            inputs << table.GetItem(i)->GetInputValue();
        return inputs;
    };
    // Taken while the objects still hold what was just saved. After the first call of forget these
    // lists are the only record of it.
    const QList<float> fileValues = setValues();
    const QList<float> fileInputs = tableInputs();
    // Puts in values that no file contains, 99 for each parameter and a single row with input 7,
    // so that a load that did its work and one that touched nothing can be told apart.
    const auto forget = [&] {
        for (int i = 0; i < holder.GetParameters()->Count(); ++i)
            holder.GetParameters()->GetItem(i)->SetValue(99.0f);
        table.DelAllItems();
        table.AddNewItem(7.0f, 70.0f, QString());
    };
    // One kind of file: how its count is written, where its last item starts, and how to look at
    // the object its loader fills.
    const struct {
        // Serves as the file name, as the choice of form through its extension, and as the label
        // in messages.
        const char* Name;
        TSaveAndLoader& By;
        QByteArray Count; // the count as written
        QByteArray Head; // the count written in its place, %1 for the text
        QByteArray LastItem; // where the last item begins
        // The code for an unreadable count, which depends on the form: BadHeader for XML,
        // BadFirstLine for text.
        int32_t HeaderFault;
        // Reads the current contents of the object, so the checks below are the same for
        // parameters and for table rows.
        std::function<QList<float>()> Held;
        QList<float> FromFile;
    } kinds[] = {
        { "set.par", set, "<Record_Number>3</Record_Number>", "<Record_Number>%1</Record_Number>", "<Item ",
            E::BadHeader, setValues, fileValues },
        { "set.txt", set, "RECORD_NUMBER=3\r\n", "RECORD_NUMBER=%1\r\n", "P03_VALUE", E::BadFirstLine, setValues,
            fileValues },
        { "table.lin", tank, "<Record_Number>3</Record_Number>", "<Record_Number>%1</Record_Number>", "<Item ",
            E::BadHeader, tableInputs, fileInputs },
    };
    for (const auto& kind : kinds) {
        // Read before the rounds below, which overwrite the file under the same name.
        const QByteArray saved = ReadBytes(Path(QString::fromLatin1(kind.Name)));
        // The replacement further down changes every occurrence, so the count's text must be in
        // the file exactly once.
        ASSERT_EQ(saved.count(kind.Count), 1) << kind.Name;
        // The search text "<Item " ends in a blank so that it does not match the enclosing
        // "<Items" tag. The cut goes from this place through the end of the line, which relies on
        // the last item being on one line.
        const qsizetype last = saved.lastIndexOf(kind.LastItem);
        ASSERT_GT(last, 0) << kind.Name;
        // The file cut after its second item, as a transfer or an editor may leave it.
        const QByteArray cut = saved.left(last) + saved.mid(saved.indexOf('\n', last) + 1);
        const bool textForm = QByteArray(kind.Name).endsWith(".txt");
        // Blanks around a number are accepted; words, signs, an empty text and mixed content are
        // not. 99999999999 has only digits but is beyond what 32 bits can hold. In the text form a
        // line break would end the entry, so a leading blank takes its place there.
        const struct {
            const char* Count; // nullptr: the count's element or line is left out
            // Whether the text counts as a number of items. This decides between a refusal for the
            // header and an ordinary load.
            bool Reads;
            bool XmlOnly = false; // markup that only the XML forms know
        } counts[] = {
            { "3", true },
            { "3 ", true },
            { "\t3 ", true },
            { textForm ? " 3" : "\n3\n", true },
            { "abc", false },
            { "-3", false },
            { "99999999999", false },
            { "", false },
            { "3 items", false },
            // A count is the element's whole text, not its first piece.
            { "3<b>x</b>", false },
            { "3<!--x-->4", false },
            // A comment beside the count, not inside it, is no part of it.
            { "3<!--x-->", true, true },
            { "<!--x-->3", true, true },
        };
        for (const auto& c : counts) {
            // In a text file a comment tag is just more characters after the number, so these rows
            // only make sense for XML.
            if (c.XmlOnly && textForm)
                continue;
            SCOPED_TRACE(std::string(kind.Name) + " count \"" + c.Count + "\"");
            const QByteArray written = QByteArray(kind.Head).replace("%1", c.Count);
            const QString file = Path(QString::fromLatin1(kind.Name));
            // The whole file loads when its count reads; the cut one is refused for its count (-7).
            for (const bool whole : { true, false }) {
                // Every load starts from the same known contents, otherwise the result of the
                // previous round could pass for this one's.
                forget();
                const QList<float> before = kind.Held();
                // The replacement works in place, so it is done on a copy and both originals stay
                // intact for the next round.
                WriteBytes(file, QByteArray(whole ? saved : cut).replace(kind.Count, written));
                const int32_t loaded = kind.By.LoadFromFile(file);
                const int32_t code = kind.By.LastErrorCodeATLoad();
                // The whole and the cut file are treated alike here: the count is refused before
                // it could matter how many items follow.
                if (!c.Reads) {
                    EXPECT_EQ(loaded, 0);
                    EXPECT_EQ(code, kind.HeaderFault);
                    // The message quotes the count as it stands in the file, with only the outer
                    // blanks removed. For "3<!--x-->4" the markup is part of the quotation.
                    EXPECT_EQ(SettingsFileLoadReason(code, kind.By.LastLoadErrorText()).toStdString(),
                        "The header's record count \"" + QByteArray(c.Count).trimmed().toStdString()
                            + "\" is no number of items: whether the file is whole cannot be told.");
                    EXPECT_EQ(kind.Held(), before);
                } else if (whole) {
                    EXPECT_EQ(loaded, 3);
                    EXPECT_EQ(code, E::None) << kind.By.LastLoadErrorText().toStdString();
                    EXPECT_EQ(kind.Held(), kind.FromFile);
                } else {
                    // Every item there read: the count is named, in every kind of file alike.
                    EXPECT_EQ(loaded, 0);
                    // Two items were read against an announced three. Unlike the fixture loader,
                    // which returns 2 in this case, these loaders return 0 and leave their object
                    // as it was.
                    EXPECT_EQ(code, E::ItemCountMismatch);
                    EXPECT_EQ(SettingsFileLoadReason(code, kind.By.LastLoadErrorText()).toStdString(),
                        "The file announces 3 items and holds 2.");
                    EXPECT_EQ(kind.Held(), before);
                }
            }
        }
        // Without a count the whole file and the cut one load what they hold, as ever.
        forget();
        WriteBytes(Path(QString::fromLatin1(kind.Name)), QByteArray(cut).replace(kind.Count, ""));
        EXPECT_EQ(kind.By.LoadFromFile(Path(QString::fromLatin1(kind.Name))), 2) << kind.Name;
        // Only the first two values are compared, because the third parameter has no entry in the
        // cut file.
        EXPECT_EQ(kind.Held().mid(0, 2), kind.FromFile.mid(0, 2)) << kind.Name;
    }
}

// The code and the reason a window shows of a load of Name.
std::pair<int32_t, QString> LoadReason(TSaveAndLoader& Loader, const QString& Name)
{
    // The returned count is dropped on purpose: the code and the text describe the load, and both
    // must be read before the loader is used again.
    Loader.LoadFromFile(Name);
    const int32_t code = Loader.LastErrorCodeATLoad();
    return { code, SettingsFileLoadReason(code, Loader.LastLoadErrorText()) };
}

// A name that is there but cannot be read says why, not that it is missing or damaged: a folder or a pipe
// chosen as a file, a link to a file that is gone, a file this user may not read (no permission at all, or
// write-only). The codes keep their meaning.
TEST_F(SaveAndLoaderTest, ALoadNamesWhyTheFileCouldNotBeRead)
{
    // The folder carries the fixture's extension, so the refusal can't be put down to an unknown
    // kind of file.
    const QString folder = Path(QStringLiteral("folder.fix"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString pipe = Path(QStringLiteral("pipe.fix"));
    // Opening a pipe for reading normally waits for a writer, and there is none here. A loader
    // that opened the name before looking at what it is would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0666), 0);
    const QString locked = Path(QStringLiteral("locked.fix"));
    ASSERT_EQ(Loader.SaveToFile(locked, false), 3);
    // The rights are taken away after the save, since the save needs them.
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));
    // Write-only files (mode 0200) of each kind the settings files come in: this one's, a parameter set, a
    // level-to-volume table.
    const QString writeOnly = Path(QStringLiteral("writeonly.fix"));
    ASSERT_EQ(Loader.SaveToFile(writeOnly, false), 3);
    TParameterHolder holder(nullptr);
    TParameterItem* item = holder.GetParameters()->AddUsed();
    item->SetParameterNumberID(3);
    item->SetValue(1.5f);
    TParameterSaveAndLoader set(nullptr);
    set.SetSaveLoadParameterHolder(&holder);
    set.GetParamSaveAndLoadSettings()->SetSavedModeSettings(TParamSLSSet::SL_All_param);
    const QString par = Path(QStringLiteral("writeonly.par"));
    ASSERT_EQ(set.SaveToFile(par, false), 1);
    TVMTHolder table(nullptr);
    table.AddNewItem(0.5f, 10.0f, QString());
    TVMTSaveAndLoader tank(nullptr);
    tank.SetSavingVMTHolder(&table);
    const QString lin = Path(QStringLiteral("writeonly.lin"));
    ASSERT_EQ(tank.SaveToFile(lin, false), 1);
    // Done after all three saves, for the same reason as above.
    for (const QString& file : { writeOnly, par, lin })
        ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::WriteOwner));
    // A link whose file is gone, given to each loader: named as such, with the file it names.
    const QString gone = Path(QStringLiteral("gone.fix"));
    QStringList links;
    for (const char* name : { "link.fix", "link.par", "link.lin" }) {
        links << Path(QString::fromLatin1(name));
        // The target is not created at any point, so the link exists while the file behind it does
        // not. Each loader gets a link with its own extension.
        ASSERT_TRUE(QFile::link(gone, links.last()));
    }
    const std::string dangling = "The name is a link to \"" + gone.toStdString() + "\", which does not exist.";
    const std::string denied = "Permission denied: this user may not read the file (or open a folder on its path).";
    // A name, the loader that is given it, and the exact code and sentence expected.
    const struct {
        QString Name;
        int32_t Code;
        std::string Says;
        TSaveAndLoader& By;
    } cases[] = {
        { links[0], E::FileMissing, dangling, Loader },
        { links[1], E::FileMissing, dangling, set },
        { links[2], E::FileMissing, dangling, tank },
        { folder, E::FileMissing, "The name chosen is a folder, not a file.", Loader },
        { pipe, E::FileMissing, "The name chosen is not a regular file (it is a pipe, a socket or a device).", Loader },
        // A name that is not there is still said so.
        { Path(QStringLiteral("none.fix")), E::FileMissing, "The file does not exist.", Loader },
        { locked, E::Unreadable, denied, Loader },
        { writeOnly, E::Unreadable, denied, Loader },
        { par, E::Unreadable, denied, set },
        { lin, E::Unreadable, denied, tank },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        // Root reads every file: the loads run without that right, as any user's do (the refusals are met
        // so; the other names are what they are to everyone).
        const std::optional<QByteArray> out = WithoutFileRights([&] {
            // Code and reason leave the callback as one byte array, with a line break between
            // them. The code is all digits and perhaps a sign, so the first line break is the
            // right place to split.
            const auto [code, reason] = LoadReason(c.By, c.Name);
            return QByteArray::number(code) + '\n' + reason.toUtf8();
        });
        // Where the right to read everything can't be given up, the permission rows would load
        // without error, so the test is skipped, not failed.
        if (!out)
            GTEST_SKIP() << "this process reads every file and cannot give that right up to be refused one";
        const qsizetype line = out->indexOf('\n');
        EXPECT_EQ(out->left(line).toInt(), c.Code) << c.Says;
        EXPECT_EQ(out->mid(line + 1).toStdString(), c.Says);
    }
}

// Changing one digit keeps the XML well formed, the value a number and the item count right, so
// only the checksum can notice it.
TEST_F(SaveAndLoaderTest, CrcOfAWrittenFileMatchesAndCatchesAChangedValue)
{
    Loader.GetSaveAndLoadSettings()->SetCRCCheckSumOn(true);
    const QString file = Path(QStringLiteral("crc.fix"));
    ASSERT_EQ(Loader.SaveToFile(file, false), 3);
    ASSERT_EQ(Loader.LoadFromFile(file), 3);
    EXPECT_EQ(Loader.LastErrorCodeATLoad(), 0);
    WriteBytes(file, ReadBytes(file).replace("-0,25", "-0,26"));
    // All three items are still loaded: a checksum that differs is reported through the code and
    // does not refuse the file.
    EXPECT_EQ(Loader.LoadFromFile(file), 3);
    EXPECT_EQ(Loader.LastErrorCodeATLoad(), E::CRCMismatch);
}

TEST_F(SaveAndLoaderTest, OldFilesWithoutModuleVersionOrLocalSettings)
{
    // Version "2.0.0.0" may lack both; its numbers are read with the loader's own decimal separator.
    const QByteArray old = "<Levra_FixtureFile><Header><Title>Old</Title><Version>2.0.0.0</Version>"
                           "<DeviceDatas/><Record_Number>2</Record_Number><CRC_Checksum/></Header>"
                           "<Items><Item Value=\"2,5\"/><Item Value=\"7\"/></Items></Levra_FixtureFile>";
    // The root element's name has a prefix before FixtureFile here, and the file is accepted
    // nevertheless.
    const QString file = Path(QStringLiteral("old.fix"));
    WriteBytes(file, old);
    // The file has no formats of its own, so "2,5" is read with the loader's decimal comma.
    EXPECT_EQ(Loader.LoadFromFile(file), 2);
    EXPECT_EQ(Loader.LastErrorCodeATLoad(), 0);
    EXPECT_EQ(Loader.Loaded, (std::vector<double> { 2.5, 7 }));
    EXPECT_EQ(Loader.GetLoadedFileInfo()->GetTitle(), QStringLiteral("Old"));

    // The same bytes now give one item: "7" needs no separator and is still read, "2,5" is not,
    // and one of two announced items leaves a count mismatch.
    Loader.GetLocalSettings()->SetDecimalSeparator(u'.');
    EXPECT_EQ(Loader.LoadFromFile(file), 1); // "2,5" is no number with '.'
    EXPECT_EQ(Loader.LastErrorCodeATLoad(), E::ItemCountMismatch);

    // A file's own LocalSettings win over the loader's.
    ASSERT_EQ(Loader.SaveToFile(Path(QStringLiteral("dot.fix")), false), 3);
    // The file was written with points and names the point in its header. The loader now uses a
    // comma, so all three values only load if the header's setting is the one applied.
    Loader.GetLocalSettings()->SetDecimalSeparator(u',');
    EXPECT_EQ(Loader.LoadFromFile(Path(QStringLiteral("dot.fix"))), 3);

    // Another version without ModuleVersion is refused.
    WriteBytes(file, QByteArray(old).replace("2.0.0.0", "2.0.0.1"));
    // Only the last digit of the version differs from the file that loaded above, so the exemption
    // belongs to that one version text.
    EXPECT_EQ(Loader.LoadFromFile(file), 0);
    EXPECT_EQ(Loader.LastErrorCodeATLoad(), E::BadHeader);

    // With the version check off, the Version text does not count.
    Loader.GetSaveAndLoadSettings()->SetVersionNumberIncludeOn(false);
    WriteBytes(file, old);
    EXPECT_EQ(Loader.LoadFromFile(file), 0);
    EXPECT_EQ(Loader.LastErrorCodeATLoad(), E::BadHeader);
}

TEST_F(SaveAndLoaderTest, DeviceIdentityMatchAndItsEvents)
{
    const QString file = Path(QStringLiteral("id.fix"));
    ASSERT_EQ(Loader.SaveToFile(file, false), 3);
    // Both handlers write into one list, so it also records which of them ran first.
    std::vector<QString> calls;
    Loader.SetOnLoadedDeviceInfo([&](TObject*, TDeviceIdentData* Loaded) {
        calls.push_back(QStringLiteral("loaded %1").arg(Loaded->GetTypeID()));
    });

    // Same manufacturer and type: no mismatch question.
    bool refuse = true;
    // The flag is captured by reference: changing the local variable changes the handler's answer
    // without installing it again.
    Loader.SetOnLoadedDeviceInfoMismatch(
        [&](TObject*, TDeviceIdentData* Selected, TDeviceIdentData* Loaded, bool& Continue) {
            calls.push_back(QStringLiteral("mismatch %1/%2").arg(Selected->GetTypeID()).arg(Loaded->GetTypeID()));
            Continue = !refuse;
        });
    EXPECT_EQ(Loader.LoadFromFile(file), 3);
    // The loaded event fires for a matching file too; only the mismatch question is left out.
    EXPECT_EQ(calls, std::vector<QString> { QStringLiteral("loaded 30") });

    // Another type: the handler refuses.
    calls.clear();
    // The file was saved before this change and still says 30, so the loader's identity and the
    // file's now differ.
    Loader.GetDeviceInfo()->SetTypeID(3);
    EXPECT_EQ(Loader.LoadFromFile(file), 0);
    EXPECT_EQ(Loader.LastErrorCodeATLoad(), E::DeviceMismatch);
    EXPECT_EQ(calls, (std::vector<QString> { QStringLiteral("loaded 30"), QStringLiteral("mismatch 3/30") }));
    // The load before this one had filled the list with three values. A refused load leaves none
    // of them behind.
    EXPECT_TRUE(Loader.Loaded.empty());

    // The handler lets it load.
    refuse = false;
    EXPECT_EQ(Loader.LoadFromFile(file), 3);
    EXPECT_EQ(Loader.LastErrorCodeATLoad(), 0);

    // Without a handler a file of another device type loads.
    Loader.SetOnLoadedDeviceInfoMismatch(nullptr);
    EXPECT_EQ(Loader.LoadFromFile(file), 3);

    // The matching event may accept other identities.
    refuse = true;
    // The mismatch handler is back and set to refuse, so the load below can only succeed if the
    // matching event prevents the question.
    Loader.SetOnLoadedDeviceInfoMismatch(
        [&](TObject*, TDeviceIdentData*, TDeviceIdentData*, bool& Continue) { Continue = !refuse; });
    Loader.SetOnLoadingDeviceInfoMatching(
        [](TObject*, TDeviceIdentData*, TDeviceIdentData* Loaded, bool& Match) { Match = Loaded->GetTypeID() == 30; });
    EXPECT_EQ(Loader.LoadFromFile(file), 3);

    // With the check off nothing is compared.
    Loader.SetOnLoadingDeviceInfoMatching(nullptr);
    // The type still differs and the refusing handler is still installed, so three loaded items
    // show that the comparison did not take place.
    Loader.SetMonitoringDeviceInfoIsMatchOn(false);
    EXPECT_EQ(Loader.LoadFromFile(file), 3);
}

TEST_F(SaveAndLoaderTest, LoadedIdentityKeepsNamesAsWritten)
{
    const QString file = Path(QStringLiteral("names.fix"));
    WriteBytes(file,
        "<FixtureFile><Header><Version>2.0.0.0</Version><DeviceDatas>"
        "<FactoryInfo FactoryID=\"38\" FactoryName=\"Custom Maker\"/><TypeInfo TypeID=\"7\" TypeName=\"Model X\"/>"
        "<SerialNumber>SN 42</SerialNumber><Date>2022.02.03</Date></DeviceDatas>"
        "<Record_Number>0</Record_Number></Header><Items/></FixtureFile>");
    // This identity differs from the one SetUp gave the loader, and the comparison is not the
    // subject here.
    Loader.SetMonitoringDeviceInfoIsMatchOn(false);
    // The file holds no items, so the result would be 0 in any case. The identity is read
    // nevertheless, and only that is checked.
    Loader.LoadFromFile(file);
    const TDeviceIdentData* loaded = Loader.GetLoadedDeviceInfo();
    EXPECT_EQ(loaded->GetFactoryID(), 38);
    // The names are taken from the file's text as they are; they are not replaced by names derived
    // from the IDs.
    EXPECT_EQ(loaded->GetFactoryName(), QStringLiteral("Custom Maker"));
    EXPECT_EQ(loaded->GetTypeID(), 7);
    EXPECT_EQ(loaded->GetTypeName(), QStringLiteral("Model X"));
    EXPECT_EQ(loaded->GetSerialNumber(), QStringLiteral("SN 42"));
    EXPECT_EQ(loaded->GetDate(), EncodeDate(2022, 2, 3));
    EXPECT_TRUE(loaded->GetValid());
}

// Calls the counting rules directly with numbers, so combinations can be checked without making a
// file for each.
TEST_F(SaveAndLoaderTest, ItemCountTable)
{
    struct Case {
        int32_t P, A, R;
        bool CRCOn;
        // Compared only when CRCOn is set. The row with 1 and 2 has no items and reports just
        // that, not the differing checksum.
        uint32_t Computed, Stored;
        // The codes reported during the check, in order. Several can come from one call.
        std::vector<int32_t> Errors;
        // The function's return value. A checksum mismatch alone leaves it true, as the row 3, 3,
        // 3 with 7 and 8 shows.
        bool Held;
        int32_t Code; // the code left
    };
    // Without an announced count (-1) a file whose every item was taken holds, with -6 as its code.
    const Case cases[] = {
        { 0, 0, 5, false, 0, 0, { E::NoItemsButRecordCount }, false, E::NoItemsButRecordCount },
        { 0, 0, -1, false, 0, 0, { E::NoItemsNoRecordCount }, false, E::NoItemsNoRecordCount },
        { 0, 0, 0, true, 1, 2, { E::NoItems }, false, E::NoItems },
        { 3, 3, 3, true, 7, 7, {}, true, E::None },
        { 3, 3, 2, false, 0, 0, { E::MoreItemsThanRecordCount }, false, E::MoreItemsThanRecordCount },
        { 3, 3, -1, false, 0, 0, { E::MoreItemsThanRecordCount }, true, E::MoreItemsThanRecordCount },
        { 3, 3, -1, true, 7, 8, { E::MoreItemsThanRecordCount, E::CRCMismatch }, true, E::CRCMismatch },
        { 3, 2, -1, false, 0, 0, { E::MoreItemsThanRecordCount, E::ItemCountMismatch }, false, E::ItemCountMismatch },
        { 3, 2, 3, false, 0, 0, { E::ItemCountMismatch }, false, E::ItemCountMismatch },
        { 3, 3, 3, true, 7, 8, { E::CRCMismatch }, true, E::CRCMismatch },
        { 3, 0, 4, true, 7, 8, { E::ItemCountMismatch, E::CRCMismatch, E::NoItemAdded }, false, E::NoItemAdded },
    };
    for (const Case& c : cases) {
        LoadErrors.clear();
        EXPECT_EQ(Loader.CheckLoadedItemCounts(c.P, c.A, c.R, c.CRCOn, c.Computed, c.Stored), c.Held)
            << c.P << "/" << c.A << "/" << c.R;
        EXPECT_EQ(LoadErrors, c.Errors) << c.P << "/" << c.A << "/" << c.R;
        // The code left is the last one reported. The row expecting None follows rows with errors,
        // so each call has to start from a cleared code.
        EXPECT_EQ(Loader.LastErrorCodeATLoad(), c.Code) << c.P << "/" << c.A << "/" << c.R;
    }
    LoadErrors.clear();
    // The three calls add one, one and two codes to the log, which is why it is cleared once and
    // compared as a whole.
    Loader.CheckLoadedItemCountsWithoutRecordCount(0, 0);
    Loader.CheckLoadedItemCountsWithoutRecordCount(2, 1);
    Loader.CheckLoadedItemCountsWithoutRecordCount(2, 0);
    EXPECT_EQ(LoadErrors,
        (std::vector<int32_t> { E::NoItemsNoRecordCount, E::ItemCountMismatch, E::ItemCountMismatch, E::NoItemAdded }));
    // Two of two leaves no code at all here, whereas the table's row 3, 3, -1 holds but leaves
    // MoreItemsThanRecordCount.
    Loader.CheckLoadedItemCountsWithoutRecordCount(2, 2);
    EXPECT_EQ(Loader.LastErrorCodeATLoad(), 0);
}

// The loader may use objects that belong to others, so it must notice when one of them is
// destroyed and must not free it itself. Objects it made on its own have it as their owner.
TEST(SaveAndLoaderComponents, AssignedIdentityAndSettingsAreForgottenWhenFreed)
{
    TFixtureSaveLoader loader(nullptr);
    TDeviceIdentData* own = loader.GetDeviceInfo();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->Owner(), &loader);
    {
        // Lives only to the end of this block. Its destruction while assigned is what the checks
        // after the block are about.
        TDeviceIdentData external(nullptr);
        loader.SetDeviceInfo(&external);
        EXPECT_EQ(loader.GetDeviceInfo(), &external);
    }
    // The freed identity is not replaced at once: the getter gives null until one is assigned.
    // Assigning null asks for a new object owned by the loader.
    EXPECT_EQ(loader.GetDeviceInfo(), nullptr);
    loader.SetDeviceInfo(nullptr);
    ASSERT_NE(loader.GetDeviceInfo(), nullptr);
    EXPECT_EQ(loader.GetDeviceInfo()->Owner(), &loader);

    {
        // The same steps as for the identity but with another outcome: after the block the loader
        // has formats of its own again without being asked.
        TMyLocalSettingsInfo external(nullptr);
        external.SetLocalSettingsMode(TMyLocalSettingsMode::LSMode_Manual);
        loader.SetLocalSettings(&external);
        EXPECT_EQ(loader.GetLocalSettings(), &external);
        EXPECT_TRUE(loader.GetMonitoringDeviceInfoIsMatchOn());
    }
    // Files are never written without formats.
    ASSERT_NE(loader.GetLocalSettings(), nullptr);
    EXPECT_EQ(loader.GetLocalSettings()->Owner(), &loader);

    TMyLocalSettingsInfo* before = loader.GetLocalSettings();
    // Marks the present settings with a mode that is not the default, so that the Auto found below
    // shows they were replaced or reset.
    before->SetLocalSettingsMode(TMyLocalSettingsMode::LSMode_Manual);
    loader.SetLocalSettings(nullptr);
    EXPECT_NE(loader.GetLocalSettings(), nullptr);
    EXPECT_EQ(loader.GetLocalSettings()->GetLocalSettingsMode(), TMyLocalSettingsMode::LSMode_Auto);
    // Assigning null to the settings also turned the identity check off, although it was on
    // before. Code that resets the formats and still wants the check has to turn it on again.
    EXPECT_FALSE(loader.GetMonitoringDeviceInfoIsMatchOn());

    // An external object assigned and then replaced is not freed and no longer watched.
    TDeviceIdentData kept(nullptr);
    loader.SetDeviceInfo(&kept);
    loader.SetDeviceInfo(nullptr);
    EXPECT_NE(loader.GetDeviceInfo(), &kept);
    // The object is on the stack and was released by the loader above. Had the loader freed it,
    // this call would use a destroyed object.
    kept.SetTag(QStringLiteral("still alive"));
}

} // namespace
