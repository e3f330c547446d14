// Every file of the echo layer is the same bytes whatever locale the program runs under (the C library's,
// which strtod and printf follow, and Qt's default, both taken from the environment at start), and reads back
// the same values under another: a decimal comma (de_DE) and a decimal point of two bytes (ps_AF), beside C.
// The echo documents write "." always; the echo-map files follow their own local settings, the program's
// defaults (decimal ',', list ';') and the user's regional settings (Auto mode) alike.

#include "EchoTestSupport.h"
#include "echo/TEchoInfoStorageHolder.h"
#include "echo/TEchoMapHolder.h"
#include "echo/TEchomapSaveAndLoader.h"
#include "echo/TThresholdCurveDescriptorSettings.h"
#include "platform/TXmlDocument.h"
#include "support/EchoMapFileValues.h"
#include "support/LocaleFileTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class EchoFilesUnderAnyLocaleTest : public TLocaleFileTest { };

// The distances and amplitudes of the DR600's echo map.
const std::pair<double, double> MapPoints[] = { { 2.4, -12.0 }, { 5.1, -25.0 }, { 7.8, -31.0 } };

// A store with numbers of one decimal and more in every kind of section.
void FillEchoStore(TEchoInfoStorageHolder& Store)
{
    TEchoListItems* list = Store.GetEchoList();
    list->SetDistAndAmplUnit(QStringLiteral("m"), 45, QStringLiteral("dB"), 0);
    for (const auto& [distance, amplitude] : MapPoints) {
        TEchoListItem* row = list->Add();
        row->SetDistValue(distance);
        row->SetAmplValue(amplitude);
    }
    for (int i = 0; i < 3; ++i)
        Store.GetLFEchoMap()->AddNewItem(
            static_cast<uint16_t>(100 + i), MapPoints[i].first, MapPoints[i].second + 0.25);
    Store.GetLFEchoMap()->SetSampleTimeInUSec(2.5);
    Store.GetThresholdMap()->AddNewItem(1.75, -40.5);
    Store.GetEchoInfoParameters()->GetItem(0)->SetValue(12.5);
    Store.SetMDistValue(4.75);
    Store.SetMDistValueValid(true);
}

} // namespace

// The echo recording (plain and packed) and its CSV export.
TEST_P(EchoFilesUnderAnyLocaleTest, RecordingsAreTheSameBytesAndReadBackTheSame)
{
    TEchoInfoStorageHolder store(nullptr);
    FillEchoStore(store);
    ExpectSameBytes(
        QStringLiteral("echo.csv"), [&](const QString& Path) { EXPECT_GT(store.SaveToCSVFile(Path, true), 0); });
    for (const bool encode : { false, true }) {
        SCOPED_TRACE(encode ? "packed" : "plain");
        const QString written = ExpectSameBytes(QStringLiteral("echo.dat"),
            [&](const QString& Path) { EXPECT_GT(store.SaveToFile(Path, true, encode), 0); });

        const TScopedProcessLocale other(GetParam());
        TEchoInfoStorageHolder read(nullptr);
        ASSERT_GT(read.LoadFromFile(written, true), 0) << read.GetLastLoadErrorText().toStdString();
        ASSERT_EQ(read.GetEchoList()->Count(), 3);
        ASSERT_EQ(read.GetLFEchoMap()->Count(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(read.GetEchoList()->GetItem(i)->GetDistValue(), MapPoints[i].first) << i;
            EXPECT_EQ(read.GetEchoList()->GetItem(i)->GetAmplValue(), MapPoints[i].second) << i;
            EXPECT_EQ(read.GetLFEchoMap()->GetItem(i)->GetDistValue(), MapPoints[i].first) << i;
            EXPECT_EQ(read.GetLFEchoMap()->GetItem(i)->GetAmplValue(), MapPoints[i].second + 0.25) << i;
        }
        EXPECT_EQ(read.GetLFEchoMap()->GetSampleTimeInUSec(), 2.5);
        ASSERT_EQ(read.GetThresholdMap()->Count(), 1);
        EXPECT_EQ(read.GetThresholdMap()->GetItem(0)->GetDistValue(), 1.75);
        EXPECT_EQ(read.GetThresholdMap()->GetItem(0)->GetAmplValue(), -40.5);
        EXPECT_EQ(read.GetEchoInfoParameters()->GetItem(0)->GetValueInFloat(), 12.5);
        EXPECT_EQ(read.GetMDistValue(), 4.75);
    }
}

// A threshold descriptor file (plain and packed).
TEST_P(EchoFilesUnderAnyLocaleTest, ThresholdFilesAreTheSameBytesAndReadBackTheSame)
{
    auto descriptor = MakeOwnedObject<TThresholdCurveDescriptorSettings>(nullptr);
    descriptor->GetUserSettingsSet()->SetGainMultipliers2(3.5);
    TThresholdSettingsItem* point
        = descriptor->GetUserSettingsSet()->GetMaskThresholdSettings()->GetThresholdSettingsItems()->GetItem(1);
    point->SetDistValue(2.4);
    point->SetAmplValue(-12.75);
    for (const bool encode : { false, true }) {
        SCOPED_TRACE(encode ? "packed" : "plain");
        const QString written = ExpectSameBytes(QStringLiteral("user.ths"),
            [&](const QString& Path) { EXPECT_GT(descriptor->SaveToFile(Path, AllSetTypes(), true, encode), 0); });

        const TScopedProcessLocale other(GetParam());
        auto read = MakeOwnedObject<TThresholdCurveDescriptorSettings>(nullptr);
        ASSERT_GT(read->LoadFromFile(written, true), 0) << read->GetLastLoadErrorText().toStdString();
        EXPECT_EQ(read->GetUserSettingsSet()->GetGainMultipliers2(), 3.5);
        const TThresholdSettingsItem* readPoint
            = read->GetUserSettingsSet()->GetMaskThresholdSettings()->GetThresholdSettingsItems()->GetItem(1);
        EXPECT_EQ(readPoint->GetDistValue(), 2.4);
        EXPECT_EQ(readPoint->GetAmplValue(), -12.75);
    }
}

// The echo-map file forms (.map with the device data, .xml, .csv) keep the map's decimals, and the map element
// of the echo-map holder reads back as written.
TEST_P(EchoFilesUnderAnyLocaleTest, EchoMapsAreTheSameBytesAndReadBackTheSame)
{
    TEchoMapHolder holder(nullptr);
    for (const auto& [distance, amplitude] : MapPoints)
        holder.AddNewItem(
            -1, distance, QStringLiteral("m"), uint8_t(45), amplitude, QStringLiteral("dB"), uint8_t(244), QString());
    TEchomapSaveAndLoader saver(nullptr);
    saver.SetSavingEchomapHolder(&holder);
    TMyLocalSettingsInfo* local = saver.GetLocalSettings();
    for (const bool programDefaults : { true, false }) {
        SCOPED_TRACE(programDefaults ? "program defaults" : "user's regional settings");
        local->SetLocalSettingsMode(
            programDefaults ? TMyLocalSettingsMode::LSMode_Manual : TMyLocalSettingsMode::LSMode_Auto);
        if (programDefaults)
            local->InitDefaultLocalSettings();
        for (const char* name : { "echo.map", "echo.xml", "echo.csv" }) {
            SCOPED_TRACE(name);
            const QString written = ExpectSameBytes(
                QString::fromLatin1(name), [&](const QString& Path) { EXPECT_EQ(saver.SaveToFile(Path, true), 3); });
            if (written.endsWith(QLatin1String(".csv")))
                continue;
            const std::vector<std::pair<double, double>> values = EchoMapFileValues(written);
            ASSERT_EQ(values.size(), 3u);
            for (size_t i = 0; i < 3; ++i) {
                EXPECT_EQ(values[i].first, MapPoints[i].first) << i;
                EXPECT_EQ(values[i].second, MapPoints[i].second) << i;
            }
        }
    }

    const auto mapElement = [&] {
        TXmlDocument document;
        holder.GetValuesInXmlNode(document.CreateDocumentElement(QStringLiteral("Map")));
        return document.SaveToString();
    };
    const QString inC = ExpectSameText(mapElement);
    const TScopedProcessLocale other(GetParam());
    TXmlDocument document;
    ASSERT_TRUE(document.LoadFromString(inC));
    TEchoMapHolder read(nullptr);
    ASSERT_TRUE(read.LoadValuesFromXmlNode(document.DocumentElement()));
    ASSERT_EQ(read.GetTableSize(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(read.GetItem(i)->GetDistValue(), static_cast<float>(MapPoints[i].first)) << i;
        EXPECT_EQ(read.GetItem(i)->GetAmplValue(), static_cast<float>(MapPoints[i].second)) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, EchoFilesUnderAnyLocaleTest, ::testing::ValuesIn(FileTestLocales), LocaleTestName);
