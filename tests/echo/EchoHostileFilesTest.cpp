// Echo recordings and threshold descriptors that were crafted or damaged, and values the files must carry
// whatever they are: each file is refused cleanly or read back to what was written.

#include "EchoTestSupport.h"
#include "echo/TCRC_GeneratorV2.h"
#include "echo/TEchoInfoStorageHolder.h"
#include "echo/TThresholdCurveDescriptorSettings.h"
#include "platform/TXmlDocument.h"

#include <QFile>
#include <QTemporaryDir>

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
