// Echo recordings and threshold descriptors that were crafted or damaged, and values the files must carry
// whatever they are: each file is refused cleanly or read back to what was written.

#include "EchoTestSupport.h"
#include "echo/TCRC_GeneratorV2.h"
#include "echo/TEchoInfoStorageHolder.h"
#include "echo/TThresholdCurveDescriptorSettings.h"
#include "platform/TXmlDocument.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

// Root and header of a file of that kind, its CRC element empty, then Levels elements each inside the
// one before (700 KB for 100,000 levels), made at run time rather than kept in the tree.
QByteArray DeeplyNested(const QByteArray& Root, int Levels)
{
    QByteArray bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + Root + "><Header><CRC>00000000</CRC></Header>";
    bytes.reserve(bytes.size() + Levels * 7 + 64);
    for (int i = 0; i < Levels; ++i)
        bytes += "<a x=\"1\">";
    for (int i = 0; i < Levels; ++i)
        bytes += "</a>";
    return bytes + "</" + Root + ">\n";
}

bool WriteFile(const QString& Name, const QByteArray& Bytes)
{
    QFile file(Name);
    return file.open(QIODevice::WriteOnly) && file.write(Bytes) == Bytes.size();
}

} // namespace

// The checksum walks the whole tree: a deep one must not exhaust the stack, with the check on or off.
TEST(EchoHostileFiles, DeeplyNestedFilesAreRefusedWithoutOverflow)
{
    QTemporaryDir dir;
    const QString recording = dir.filePath("deep.dat");
    const QString descriptor = dir.filePath("deep.ths");
    ASSERT_TRUE(WriteFile(recording, DeeplyNested("EchoInfoStorageHolderSettingsDataBlock", 100000)));
    ASSERT_TRUE(WriteFile(descriptor, DeeplyNested("ThresholdCurveDSettingsDataBlock", 100000)));
    for (const bool checkCrc : { true, false }) {
        TEchoInfoStorageHolder store(nullptr);
        EXPECT_EQ(store.LoadFromFile(recording, checkCrc), 0) << checkCrc;
        auto settings = MakeOwnedObject<TThresholdCurveDescriptorSettings>(nullptr);
        EXPECT_EQ(settings->LoadFromFile(descriptor, checkCrc), 0) << checkCrc;
    }
}

TEST(EchoHostileFiles, ChecksumOfADeepTreeCountsEveryLevel)
{
    TXmlDocument document;
    ASSERT_TRUE(document.LoadFromBytes(DeeplyNested("R", 100000)));
    // Every level adds its attribute value "1" (and the CRC element its text), in document order.
    QString counted = QStringLiteral("00000000");
    counted += QString(100000, QLatin1Char('1'));
    const TCRC_GeneratorV2 generator;
    EXPECT_EQ(generator.GetXmlCRC32(&document), ~generator.ReCountCRC(counted, 0xFFFFFFFFu));
}

namespace {

void SetDescriptorOwnSettings(TBaseThresholdCurveDescriptorSettings& D)
{
    D.SetInitedValue(3);
    D.SetTxPkAmplitude(310);
    D.SetGain(7);
    D.SetFix(1);
    D.SetThresholdOffsetValue(2.5);
    D.SetDistanceUnitCode(45);
}

QString DescriptorOwnSettings(const TBaseThresholdCurveDescriptorSettings& D)
{
    return QStringLiteral("inited %1 txpk %2 gain %3 fix %4 offset %5 unit %6")
        .arg(D.GetInitedValue())
        .arg(D.GetTxPkAmplitude())
        .arg(D.GetGain())
        .arg(D.GetFix())
        .arg(D.GetThresholdOffsetValue())
        .arg(D.GetDistanceUnitCode());
}

} // namespace

// The descriptor keeps its own settings as attributes of the element whose children are packed: an
// encoded file must bring them back like a plain one.
TEST(EchoHostileFiles, EncodedFilesKeepTheDescriptorsOwnSettings)
{
    QTemporaryDir dir;
    auto source = MakeOwnedObject<TThresholdCurveDescriptorSettings>(nullptr);
    SetDescriptorOwnSettings(*source);
    const QString expected = DescriptorOwnSettings(*source);
    TEchoInfoStorageHolder store(nullptr);
    store.SetThresholdCurveDescriptorSettings(source.get());
    for (const bool encode : { false, true }) {
        SCOPED_TRACE(encode ? "encoded" : "plain");
        const QString recording = dir.filePath(encode ? "encoded.dat" : "plain.dat");
        ASSERT_GT(store.SaveToFile(recording, true, encode), 0);
        auto loaded = MakeOwnedObject<TThresholdCurveDescriptorSettings>(nullptr);
        TEchoInfoStorageHolder target(nullptr);
        target.SetThresholdCurveDescriptorSettings(loaded.get());
        ASSERT_GT(target.LoadFromFile(recording, true), 0);
        EXPECT_EQ(DescriptorOwnSettings(*loaded), expected);

        const QString descriptorFile = dir.filePath(encode ? "encoded.ths" : "plain.ths");
        ASSERT_GT(source->SaveToFile(descriptorFile, AllSetTypes(), true, encode), 0);
        auto alone = MakeOwnedObject<TThresholdCurveDescriptorSettings>(nullptr);
        ASSERT_GT(alone->LoadFromFile(descriptorFile, true), 0);
        EXPECT_EQ(DescriptorOwnSettings(*alone), expected);
    }
}

// A device reports NaN for a value it cannot give; a recording holding such values (or the infinities, or
// the largest double) saves and loads them back unchanged. A descriptor's numbers go back to the device:
// one holding NaN is refused, alone or in a recording, whose echoes still load.
TEST(EchoHostileFiles, NonFiniteAndExtremeValuesTravelThroughTheFiles)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double max = std::numeric_limits<double>::max();
    QTemporaryDir dir;
    TEchoInfoStorageHolder store(nullptr);
    const double values[][2] = { { nan, inf }, { -inf, max }, { -max, 1.5 } };
    for (const auto& pair : values) {
        TEchoListItem* row = store.GetEchoList()->Add();
        row->SetDistValue(pair[0]);
        row->SetAmplValue(pair[1]);
    }
    store.SetMDistValue(nan);
    auto descriptor = MakeOwnedObject<TThresholdCurveDescriptorSettings>(nullptr);
    descriptor->SetThresholdOffsetValue(nan);
    store.SetThresholdCurveDescriptorSettings(descriptor.get());
    const auto same = [](double A, double B) { return (std::isnan(A) && std::isnan(B)) || A == B; };

    for (const bool encode : { false, true }) {
        SCOPED_TRACE(encode ? "encoded" : "plain");
        const QString recording = dir.filePath(encode ? "encoded.dat" : "plain.dat");
        ASSERT_GT(store.SaveToFile(recording, true, encode), 0);
        auto loadedDescriptor = MakeOwnedObject<TThresholdCurveDescriptorSettings>(nullptr);
        TEchoInfoStorageHolder target(nullptr);
        target.SetThresholdCurveDescriptorSettings(loadedDescriptor.get());
        ASSERT_GT(target.LoadFromFile(recording, true), 0);
        ASSERT_EQ(target.GetEchoList()->Count(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(same(target.GetEchoList()->GetItem(i)->GetDistValue(), values[i][0])) << i;
            EXPECT_TRUE(same(target.GetEchoList()->GetItem(i)->GetAmplValue(), values[i][1])) << i;
        }
        EXPECT_TRUE(std::isnan(target.GetMDistValue()));
        EXPECT_FALSE(std::isnan(loadedDescriptor->GetThresholdOffsetValue()));

        const QString descriptorFile = dir.filePath(encode ? "encoded.ths" : "plain.ths");
        ASSERT_GT(descriptor->SaveToFile(descriptorFile, AllSetTypes(), true, encode), 0);
        auto alone = MakeOwnedObject<TThresholdCurveDescriptorSettings>(nullptr);
        EXPECT_EQ(alone->LoadFromFile(descriptorFile, true), 0);
        EXPECT_FALSE(std::isnan(alone->GetThresholdOffsetValue()));
    }
}
