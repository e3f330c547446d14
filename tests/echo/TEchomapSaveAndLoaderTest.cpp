/*
 * Saves echo map points to real files in a temporary directory and checks the result as text, as
 * an XML document or through the saver's error codes. The fixture connects one holder of points to
 * one saver, fixes the separators and records the completion and progress callbacks as short
 * strings. A test fills the holder, chooses settings and calls SaveToFile, which returns the
 * number of points written, or 0 with the reason kept as the last error code. The three written
 * forms (map, plain XML and CSV), the checksum and the refusal to load are covered.
 */
#include "echo/TEchomapSaveAndLoader.h"
#include "EchoTestSupport.h"
#include "echo/TEchoMapHolder.h"
#include "params/TCRC_Generator.h"
#include "platform/TXmlDocument.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace E = SettingsFileError;

namespace {

class TEchomapSaveAndLoaderTest : public ::testing::Test {
protected:
    // Manual mode and explicit separators keep the expected text independent of the machine's
    // regional settings. The separators are set after the defaults so that the defaults cannot
    // replace them. EXPECT is used since the fatal ASSERT macros do not work in a constructor.
    TEchomapSaveAndLoaderTest()
    {
        EXPECT_TRUE(Dir.isValid());
        TMyLocalSettingsInfo* local = Saver.GetLocalSettings();
        local->SetLocalSettingsMode(TMyLocalSettingsMode::LSMode_Manual);
        local->InitDefaultLocalSettings();
        local->SetDecimalSeparator(u'.');
        local->SetListItemSeparator(u';');
        Saver.SetSavingEchomapHolder(&Holder);
        Saver.SetOnSaveCompleted([this](TObject*, int32_t count, int32_t code) {
            Completed << QStringLiteral("%1/%2").arg(count).arg(code);
        });
        Saver.SetOnSaveProgress(
            [this](TObject*, int32_t total, int32_t pos) { Progress << QStringLiteral("%1/%2").arg(total).arg(pos); });
    }

    QString Path(const QString& Name) const { return QDir(Dir.path()).filePath(Name); }
    // The identifier is passed as -1, yet the third point is saved with ID 3 in a later test, so
    // points are numbered when they are added.
    void Fill(std::initializer_list<std::pair<float, float>> Points)
    {
        for (const auto& [distance, amplitude] : Points)
            Holder.AddNewItem(-1, distance, QStringLiteral("m"), uint8_t(45), amplitude, QStringLiteral("dB"),
                uint8_t(244), QString());
    }
    // A file that cannot be opened reads as empty bytes, so comparing with expected content fails
    // for a missing file too.
    static QByteArray Read(const QString& FileName)
    {
        QFile file(FileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static TXmlNode Header(TXmlDocument& Doc) { return Doc.DocumentElement().Child(QStringLiteral("Header")); }

    QTemporaryDir Dir;
    TEchoMapHolder Holder { nullptr };
    // Declared after Holder and therefore destroyed before it, so the saver does not outlive the
    // holder it points to.
    TEchomapSaveAndLoader Saver { nullptr };
    QStringList Completed;
    QStringList Progress;
};

TEST_F(TEchomapSaveAndLoaderTest, SettingsDefaults)
{
    TEchoMapSaveSettingsClass* settings = Saver.GetEchomapSaveAndLoadSettings();
    EXPECT_EQ(settings->GetTitle(), "LEVRA - Echo map");
    EXPECT_EQ(settings->GetDefaultFileExt(), ".map");
    EXPECT_EQ(settings->GetSaveModeSettings(), TSaved_EchoMap_ITEM_TYPE::sEchoMap_Valid);
    // The text type is not accepted for echo maps and reads back as choosing by extension, while
    // CSV is kept.
    settings->SetDefaultSaveFileType(TDefaultSaveFajlTypes::dsft_TEXTFile);
    EXPECT_EQ(settings->GetDefaultSaveFileType(), TDefaultSaveFajlTypes::dsft_AutoByExt);
    settings->SetDefaultSaveFileType(TDefaultSaveFajlTypes::dsft_CSVFile);
    EXPECT_EQ(settings->GetDefaultSaveFileType(), TDefaultSaveFajlTypes::dsft_CSVFile);
}

TEST_F(TEchomapSaveAndLoaderTest, ValidPointsGoToTheMapFileUnderTheDefaultExtension)
{
    Fill({ { 1.5f, 10 }, { 2, 20 }, { 3, 30 } });
    // The middle of three points loses its valid flag, so the default mode writes two.
    Holder.GetItem(1)->SetValueValidOk(false);
    Holder.GetItem(2)->SetSelectedPeak(true);
    EXPECT_EQ(Saver.SaveToFile(Path("echo"), false), 2);
    EXPECT_EQ(Saver.LastErrorCodeATSave(), 0);
    EXPECT_EQ(Completed, QStringList({ "2/0" }));
    // The total counts the holder's three points, not the two written, and the position runs over
    // the skipped point as well.
    EXPECT_EQ(Progress, QStringList({ "3/0", "3/0", "3/1", "3/2" }));
    // A name without an extension gets the default one, so the file is echo.map and nothing is
    // created under the bare name.
    EXPECT_FALSE(QFile::exists(Path("echo")));
    TXmlDocument doc;
    ASSERT_TRUE(doc.LoadFromFile(Path("echo.map")));
    EXPECT_EQ(doc.DocumentElement().Name(), "Echomap_Settings_File");
    const TXmlNode header = Header(doc);
    EXPECT_EQ(header.Child("Title").Text(), "LEVRA - Echo map");
    EXPECT_EQ(header.Child("ModuleVersion").Text(), "2.0.0.0");
    EXPECT_FALSE(header.Child("DeviceDatas").IsNull());
    EXPECT_EQ(header.Child("Record_Number").Text(), "2");
    EXPECT_EQ(header.Child("CRC_Checksum").Text(), "");
    const QList<TXmlNode> items = doc.DocumentElement().Child("Echomap_Data").Children();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].AttributeNames(),
        QStringList({ "ID", "Distance_Value", "Distance_Unit", "Distance_UnitCode", "Amplitude_Value", "Amplitude_Unit",
            "Amplitude_UnitCode", "Selected_Peak" }));
    EXPECT_EQ(items[0].Attribute("Distance_Value"), "1.5");
    // The skipped point leaves a gap: the second written item keeps ID 3.
    EXPECT_EQ(items[1].Attribute("ID"), "3");
    // A selected peak is written as the point's zero-based position, here 2 for the third point.
    // An unselected one gives -1, as the CSV test shows.
    EXPECT_EQ(items[1].Attribute("Selected_Peak"), "2");
    EXPECT_EQ(items[1].Attribute("Amplitude_UnitCode"), "244");
}

TEST_F(TEchomapSaveAndLoaderTest, FormFollowsTheExtensionOrTheDefaultType)
{
    Fill({ { 1, 10 } });
    // The extension is matched without regard to case and gives the plain XML form, which lacks
    // the DeviceDatas element. An extension with no form of its own, such as .dat, gets the map
    // form.
    ASSERT_EQ(Saver.SaveToFile(Path("a.XML"), false), 1);
    TXmlDocument doc;
    ASSERT_TRUE(doc.LoadFromFile(Path("a.XML")));
    EXPECT_TRUE(Header(doc).Child("DeviceDatas").IsNull());
    ASSERT_EQ(Saver.SaveToFile(Path("b.dat"), false), 1);
    ASSERT_TRUE(doc.LoadFromFile(Path("b.dat")));
    EXPECT_FALSE(Header(doc).Child("DeviceDatas").IsNull());
    // A fixed default type outranks the extension, so a file named .map holds CSV text.
    Saver.GetSaveAndLoadSettings()->SetDefaultSaveFileType(TDefaultSaveFajlTypes::dsft_CSVFile);
    ASSERT_EQ(Saver.SaveToFile(Path("c.map"), false), 1);
    EXPECT_TRUE(Read(Path("c.map")).startsWith("Echomap Item Identification Number;"));
}

TEST_F(TEchomapSaveAndLoaderTest, CsvUsesTheLocalSeparators)
{
    // Just the decimal separator changes; the list separator remains the fixture's semicolon, so
    // the two cannot be confused in a row.
    Saver.GetLocalSettings()->SetDecimalSeparator(u',');
    Fill({ { 1.5f, -3.25f }, { 2, 20 } });
    Holder.GetItem(1)->SetSelectedPeak(true);
    Saver.GetEchomapSaveAndLoadSettings()->SetSaveModeSettings(TSaved_EchoMap_ITEM_TYPE::sEchoMap_All);
    ASSERT_EQ(Saver.SaveToFile(Path("echo.csv"), false), 2);
    // Numbers get two decimals, so 1.5 becomes 1,50. Rows are numbered from 00 and lines end in CR
    // LF. The last column holds -1 or the position of the selected point.
    EXPECT_EQ(Read(Path("echo.csv")),
        "Echomap Item Identification Number;Distance Value;Distance Unit;Amplitude Value;Amplitude Unit;"
        "Selected Peak\r\n"
        "00;1,50;m;-3,25;dB;-1\r\n"
        "01;2,00;m;20,00;dB;1\r\n");
}

TEST_F(TEchomapSaveAndLoaderTest, NothingToWriteIsReportedAndNoFileAppears)
{
    struct Case {
        int points;
        TSaved_EchoMap_ITEM_TYPE mode;
        int32_t code;
    };
    // An empty holder gives SourceEmpty in both modes. Two points without a value give
    // NothingToSave, since there is a source but valid mode filters out all of it.
    for (const Case& c : { Case { 0, TSaved_EchoMap_ITEM_TYPE::sEchoMap_Valid, E::SourceEmpty },
             Case { 0, TSaved_EchoMap_ITEM_TYPE::sEchoMap_All, E::SourceEmpty },
             Case { 2, TSaved_EchoMap_ITEM_TYPE::sEchoMap_Valid, E::NothingToSave } }) {
        Holder.SetTableSize(c.points);
        Saver.GetEchomapSaveAndLoadSettings()->SetSaveModeSettings(c.mode);
        // Overwriting is allowed, so an existing file cannot be the cause of the 0.
        EXPECT_EQ(Saver.SaveToFile(Path("none.map"), true), 0);
        EXPECT_EQ(Saver.LastErrorCodeATSave(), c.code);
        EXPECT_FALSE(QFile::exists(Path("none.map")));
    }
    // All points, including those without a value.
    EXPECT_EQ(Saver.SaveToFile(Path("none.map"), true), 0);
    Saver.GetEchomapSaveAndLoadSettings()->SetSaveModeSettings(TSaved_EchoMap_ITEM_TYPE::sEchoMap_All);
    // The same two points that valid mode refused are written once all points are asked for.
    EXPECT_EQ(Saver.SaveToFile(Path("none.map"), true), 2);

    TEchomapSaveAndLoader lonely(nullptr);
    EXPECT_EQ(lonely.SaveToFile(Path("x.map"), true), 0);
    EXPECT_EQ(lonely.LastErrorCodeATSave(), E::NoSource);
    EXPECT_EQ(Saver.SaveToFile(QString(), true), 0);
    EXPECT_EQ(Saver.LastErrorCodeATSave(), E::EmptyFileName);
}

TEST_F(TEchomapSaveAndLoaderTest, ExistingFileIsKeptWithoutOverwrite)
{
    Fill({ { 1, 10 } });
    QFile file(Path("old.map"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old");
    file.close();
    EXPECT_EQ(Saver.SaveToFile(Path("old.map"), false), 0);
    EXPECT_EQ(Saver.LastErrorCodeATSave(), E::FileExists);
    // A refusal because the file exists comes back through the return value and the error code,
    // without a completion callback.
    EXPECT_TRUE(Completed.isEmpty());
    EXPECT_EQ(Read(Path("old.map")), "old");
}

TEST_F(TEchomapSaveAndLoaderTest, ChecksumCoversPositionsAndValues)
{
    Saver.GetEchomapSaveAndLoadSettings()->SetCRCCheckSumOn(true);
    // Both points have equal values, so their records differ by position alone.
    Fill({ { 1, 10 }, { 1, 10 } });
    ASSERT_EQ(Saver.SaveToFile(Path("a.map"), false), 2);
    TXmlDocument doc;
    ASSERT_TRUE(doc.LoadFromFile(Path("a.map")));
    const QString first = Header(doc).Child("CRC_Checksum").Text();

    TCRC_Generator crc(nullptr);
    // The expected checksum is built by hand: each point gives 12 bytes, namely position, distance
    // and amplitude in four little-endian bytes each. The running value starts with all bits set
    // and is passed from one point to the next.
    uint32_t running = 0xFFFFFFFF;
    for (int32_t position = 0; position < 2; ++position) {
        char bytes[12];
        qToLittleEndian<int32_t>(position, bytes);
        qToLittleEndian<float>(1.0f, bytes + 4);
        qToLittleEndian<float>(10.0f, bytes + 8);
        running = crc.ReCountCRC(bytes, sizeof bytes, running);
    }
    EXPECT_EQ(first, TCRC_Generator::LongwordToHex(running, true));

    // The same two points written from positions 1 and 2 (a point without a value in front).
    Holder.InsertNewItem(0, -1, 1.0f, QStringLiteral("m"), 10.0f, QStringLiteral("dB"), QString());
    // The extra point is skipped but still takes position 0. The records change from (0, 1, 10)
    // and (1, 1, 10) to (1, 1, 10) and (2, 1, 10), so the checksum must differ.
    Holder.GetItem(0)->SetValueValidOk(false);
    ASSERT_EQ(Saver.SaveToFile(Path("b.map"), false), 2);
    ASSERT_TRUE(doc.LoadFromFile(Path("b.map")));
    EXPECT_NE(Header(doc).Child("CRC_Checksum").Text(), first);
}

TEST_F(TEchomapSaveAndLoaderTest, TheFormatIsWriteOnlyAndForgetsAFreedHolder)
{
    Fill({ { 1, 10 } });
    ASSERT_EQ(Saver.SaveToFile(Path("a.map"), false), 1);
    // Even a file this saver has just written is not accepted for loading.
    EXPECT_EQ(Saver.LoadFromFile(Path("a.map")), 0);
    EXPECT_EQ(Saver.LastErrorCodeATLoad(), E::UnknownFileKind);
    {
        // The inner scope destroys the holder while the saver still refers to it; the saver must
        // then return null instead of the old address.
        TEchoMapHolder other(nullptr);
        Saver.SetSavingEchomapHolder(&other);
    }
    EXPECT_EQ(Saver.GetSavingEchomapHolder(), nullptr);
}

} // namespace
