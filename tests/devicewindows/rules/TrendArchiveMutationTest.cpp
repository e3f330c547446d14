// Existing trend archives with damaged content (made from good ones with a fixed seed): opening one reads no
// further than its first line, never changes a byte of it, accepts it only under the very header the window
// would write, and then appends after its last byte.

#include "devicewindows/rules/TrendArchive.h"
#include "platform/AtomicFile.h"
#include "support/ByteMutator.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void SetUpMutationArchive(TArchiveSettings& Settings)
{
    Settings.FileSaveMode = TArchiveSettingsSaveFileModes::sfMode_CSV;
    TCSV_FileSettings& csv = Settings.CSV_FileSettings;
    csv.SetDateFormat(QStringLiteral("yyyy.mm.dd"));
    csv.SetTimeFormat(QStringLiteral("hh:mm:ss"));
    csv.SetDecimalSeparator(u',');
    csv.SetListItemSeparator(u';');
    TMappingDataFieldsItem* item = Settings.DataFieldsMap.AddItem();
    item->SetFieldName(QStringLiteral("PV"));
    item->SetFieldValue(QStringLiteral("PV"));
    item->SetMeasureUnit(QStringLiteral("m"));
}

// The first line as the archive defines it: up to the first LF, one CR before it and one leading UTF-8
// byte-order mark (an editor's) dropped.
QByteArray FirstLineOf(const QByteArray& Bytes)
{
    QByteArray line = Bytes.left(Bytes.indexOf('\n') < 0 ? Bytes.size() : Bytes.indexOf('\n'));
    if (line.endsWith('\r'))
        line.chop(1);
    if (line.startsWith("\xEF\xBB\xBF"))
        line.remove(0, 3);
    return line;
}

// A plain write: the atomic replace syncs the disk, which a loop of a thousand small files need not wait for.
bool WriteMutatedArchive(const QString& Name, const QByteArray& Bytes)
{
    QFile file(Name);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(Bytes) == Bytes.size();
}

} // namespace

TEST(TrendArchiveMutation, OpeningADamagedArchiveNeverChangesItAndOnlyItsOwnHeaderIsAppendedTo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.filePath(QStringLiteral("trend.csv"));
    TArchiveSettings settings;
    SetUpMutationArchive(settings);
    const QString header = BuildArchiveHeaderLine(settings, {}, {});
    const QByteArray headerBytes = header.toUtf8();
    TByteMutator mutator({ headerBytes + "2026.12.14 10:00:00;1,5000\r\n2026.12.14 10:00:01;null\r\n", headerBytes,
        "2026.12.14 10:00:00;1,5000\r\n", QByteArray("\xEF\xBB\xBF") + headerBytes });
    const QString record = QStringLiteral("2026.12.14 11:00:00;2,0000\r\n");
    for (int i = 0; i < 400; ++i) {
        QByteArray content = mutator.Next();
        if (content.isEmpty())
            content = "x";
        ASSERT_TRUE(WriteMutatedArchive(name, content)) << i;
        const bool headersOn = i % 2 == 0;
        TTrendArchiveFile file;
        bool reset = false;
        const int result = file.Open(name, headersOn ? header : QString(), headersOn, u';', reset);
        ASSERT_FALSE(reset) << i;
        if (result == 0) {
            if (headersOn) {
                ASSERT_EQ(FirstLineOf(content) + "\r\n", headerBytes) << i;
            }
            ASSERT_EQ(file.Position(), content.size()) << i;
            ASSERT_EQ(file.WriteLine(record), 0) << i;
            file.Close();
            ASSERT_EQ(ReadWholeFile(name).value_or(QByteArray()), content + record.toUtf8()) << i;
        } else {
            ASSERT_FALSE(file.IsOpen()) << i;
            ASSERT_EQ(ReadWholeFile(name).value_or(QByteArray()), content) << i;
        }

        QBuffer buffer(&content);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        buffer.seek(content.size() / 2);
        QString line;
        if (ReadArchiveFirstLine(&buffer, line)) {
            ASSERT_EQ(line.toUtf8(), FirstLineOf(content) + "\r\n") << i;
        }
        ASSERT_EQ(buffer.pos(), content.size() / 2) << i;
    }
}
