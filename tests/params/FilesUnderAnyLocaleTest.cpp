// Every file of the parameter layer is the same bytes whatever locale the program runs under (the C library's,
// which strtod and printf follow, and Qt's default, both taken from the environment at start), and reads back
// the same values under another: a decimal comma (de_DE) and a decimal point of two bytes (ps_AF), beside C.
// A file's numbers follow its own local settings only, the program's defaults (decimal ',', list ';') and the
// user's regional settings (Auto mode) alike.

#include "OlderParamsTestSupport.h"

#include "params/TParameterHolder.h"
#include "params/TParameterItems.h"
#include "params/TParameterSaveAndLoader.h"
#include "params/TVMTHolder.h"
#include "params/TVMTSaveAndLoader.h"
#include "support/LocaleFileTest.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// The two sources of number format that each save and load form is tried with.
enum class TFileSettings { ProgramDefaults, UserRegional };

const char* SettingsName(TFileSettings Settings)
{
    return Settings == TFileSettings::ProgramDefaults ? "program defaults" : "user's regional settings";
}

// Auto mode returns early: the defaults are filled in for Manual mode only.
void UseSettings(TSaveAndLoader& Loader, TFileSettings Settings)
{
    TMyLocalSettingsInfo* local = Loader.GetLocalSettings();
    if (Settings == TFileSettings::UserRegional) {
        local->SetLocalSettingsMode(TMyLocalSettingsMode::LSMode_Auto);
        return;
    }
    local->SetLocalSettingsMode(TMyLocalSettingsMode::LSMode_Manual);
    local->InitDefaultLocalSettings();
}

// Adds nothing to its base, but gives these tests a suite name of their own to be instantiated
// under. The parameter is the locale that each test reads its files back in.
class ParamFilesUnderAnyLocaleTest : public TLocaleFileTest { };

// A device holder with a single of one decimal, a negative one, a long one, an integer and both texts.
void FillParameters(TParameterHolder& Holder)
{
    // A null Text marks a number, and rows with a text leave Value unused. The last text holds a
    // comma between digits, so a reader or writer that treats it as a decimal separator changes
    // the text and is caught.
    const struct {
        int Number;
        TParamValueType Type;
        float Value;
        const char* Text;
    } items[] = { { 3, TParamValueType::t_pvalue_single, 2.4f, nullptr },
        { 4, TParamValueType::t_pvalue_single, -0.125f, nullptr },
        { 5, TParamValueType::t_pvalue_single, 1234.5678f, nullptr },
        { 12, TParamValueType::t_pvalue_integer, 12, nullptr }, { 40, TParamValueType::t_pvalue_string4, 0, "AB" },
        { 41, TParamValueType::t_pvalue_string, 0, "Tank 1,5" } };
    for (const auto& i : items) {
        TParameterItem* item = Holder.GetParameters()->AddUsed();
        item->SetParameterNumberID(i.Number);
        item->SetValueType(i.Type);
        if (i.Text)
            item->SetValueInStr(QString::fromLatin1(i.Text));
        else
            item->SetValue(i.Value);
    }
    Holder.GetParameters()->ValuesChangedOK();
}

} // namespace

// The parameter-set forms (.par with the device data, .xml, .csv, .txt).
TEST_P(ParamFilesUnderAnyLocaleTest, ParameterSetsAreTheSameBytesAndReadBackTheSame)
{
    TParameterHolder device(nullptr);
    FillParameters(device);
    // One loader and one holder serve all eight rounds, two settings by four forms. The values
    // that a load brings back are what the next round saves, so a bad load can also spoil the
    // rounds after it.
    TParameterSaveAndLoader loader(nullptr);
    loader.SetSaveLoadParameterHolder(&device);
    loader.GetDeviceInfo()->SetTypeID(38716);
    loader.GetDeviceInfo()->SetTag(QStringLiteral("LT-101"));
    loader.GetParamSaveAndLoadSettings()->SetSavedModeSettings(TParamSLSSet::SL_All_param);
    loader.GetParamSaveAndLoadSettings()->SetCRCCheckSumOn(true);
    for (const TFileSettings settings : { TFileSettings::ProgramDefaults, TFileSettings::UserRegional }) {
        UseSettings(loader, settings);
        for (const char* name : { "set.par", "set.xml", "set.csv", "set.txt" }) {
            SCOPED_TRACE(std::string(name) + ", " + SettingsName(settings));
            // The helper runs the save through the callback and returns the path of a written
            // file, which is loaded again below.
            const QString written = ExpectSameBytes(
                QString::fromLatin1(name), [&](const QString& Path) { EXPECT_EQ(loader.SaveToFile(Path, true), 6); });

            // Holds the tested locale until the end of this round, so the load runs under it. It
            // is released before the next form is saved.
            const TScopedProcessLocale other(GetParam());
            TParameterItems* items = device.GetParameters();
            // Everything saved is overwritten first, numbers here and texts below, so the
            // comparisons cannot pass on values left in the holder.
            for (const int number : { 3, 4, 5, 12 })
                items->GetItemByPID(number)->SetValue(0);
            items->GetItemByPID(40)->SetValueInStr(QStringLiteral("ZZ"));
            items->GetItemByPID(41)->SetValueInStr(QStringLiteral("x"));
            EXPECT_EQ(loader.LoadFromFile(written), 6);
            EXPECT_EQ(loader.LastErrorCodeATLoad(), 0) << loader.LastLoadErrorText().toStdString();
            // The floats are compared exactly. Neither 2.4 nor 1234.5678 has an exact binary form,
            // so the file must carry enough digits to give the same float again.
            EXPECT_EQ(items->GetItemByPID(3)->GetValue(), 2.4f);
            EXPECT_EQ(items->GetItemByPID(4)->GetValue(), -0.125f);
            EXPECT_EQ(items->GetItemByPID(5)->GetValue(), 1234.5678f);
            EXPECT_EQ(items->GetItemByPID(12)->GetValue(), 12.0f);
            // The four-character text is held in the value's bits with the first character lowest:
            // 'A' is 0x41 and 'B' is 0x42, which gives 0x4241 with the two upper bytes zero.
            EXPECT_EQ(items->GetItemByPID(40)->GetValueBits(), 0x00004241u);
            EXPECT_EQ(items->GetItemByPID(41)->GetValueInStr(), QStringLiteral("Tank 1,5"));
        }
    }
}

// The level-to-volume table forms (.lin with the device data, .xml, .csv).
TEST_P(ParamFilesUnderAnyLocaleTest, TablesAreTheSameBytesAndReadBackTheSame)
{
    // Every row has a fraction in at least one column, so a wrong decimal separator shows in each
    // of them.
    const std::pair<float, float> rows[] = { { 2.4f, 100.5f }, { 5.1f, 250.25f }, { 7.8f, 1000.0f } };
    TVMTHolder table(nullptr);
    table.SetInputAndOutputDimUnit(QStringLiteral("m"), 45, 43, QStringLiteral("m3"));
    for (const auto& [input, output] : rows)
        table.AddNewItem(QString(), input, output);
    TVMTSaveAndLoader loader(nullptr);
    loader.SetSavingVMTHolder(&table);
    loader.GetDeviceInfo()->SetTypeID(38716);
    loader.GetVMTSaveAndLoadSettings()->SetCRCCheckSumOn(true);
    for (const TFileSettings settings : { TFileSettings::ProgramDefaults, TFileSettings::UserRegional }) {
        UseSettings(loader, settings);
        for (const char* name : { "table.lin", "table.xml", "table.csv" }) {
            SCOPED_TRACE(std::string(name) + ", " + SettingsName(settings));
            const QString written = ExpectSameBytes(
                QString::fromLatin1(name), [&](const QString& Path) { EXPECT_EQ(loader.SaveToFile(Path, true), 3); });

            const TScopedProcessLocale other(GetParam());
            // The table is emptied before loading, so the three rows found afterwards are those of
            // the file. They are also the rows that the next round saves.
            table.DelAllItems();
            EXPECT_EQ(loader.LoadFromFile(written), 3);
            EXPECT_EQ(loader.LastErrorCodeATLoad(), 0) << loader.LastLoadErrorText().toStdString();
            // Stops the test here on a wrong count, before the loop asks for rows by index.
            ASSERT_EQ(table.GetTableSize(), 3);
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(table.GetItem(i)->GetInputValue(), rows[i].first) << i;
                EXPECT_EQ(table.GetItem(i)->GetOutputValue(), rows[i].second) << i;
            }
            EXPECT_EQ(table.GetInputDimStr(), QStringLiteral("m"));
        }
    }
}

// The older model's holder file.
TEST_P(ParamFilesUnderAnyLocaleTest, HolderFileIsTheSameBytesAndReadsBackTheSame)
{
    TParameterHolder older(nullptr);
    TParameterItem* level = older.GetParameters()->AddUsed();
    level->SetParameterNumberID(4);
    // Both the limit and the value have a fraction, so each of them depends on how the decimal
    // separator is written and read.
    level->SetMaxValue(23000.5f);
    level->SetMaxValueCheck(true);
    level->SetValue(1234.5f);
    const QString olderFile = ExpectSameBytes(
        QStringLiteral("holder.xml"), [&](const QString& Path) { EXPECT_EQ(older.SaveToFile(Path, true), 1); });

    const TScopedProcessLocale other(GetParam());
    // Reads into a new holder, so nothing set on the writing one can stand in for a value missing
    // from the file.
    TParameterHolder olderRead(nullptr);
    // The lines below use the item with number 4 directly, so the test ends here if the load did
    // not give one item.
    ASSERT_EQ(olderRead.LoadFromFile(olderFile), 1);
    EXPECT_EQ(olderRead.GetParameters()->GetItemByPID(4)->GetValue(), 1234.5f);
    EXPECT_EQ(olderRead.GetParameters()->GetItemByPID(4)->GetMaxValue(), 23000.5f);
}

// Runs each test of the suite once for every entry of FileTestLocales, with LocaleTestName giving
// the name of each run.
INSTANTIATE_TEST_SUITE_P(Locales, ParamFilesUnderAnyLocaleTest, ::testing::ValuesIn(FileTestLocales), LocaleTestName);
