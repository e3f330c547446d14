// The HART readers fed with damaged inputs made from small corpora of good ones (fixed seed, bounded runs):
// no reader reads past what arrived (the sanitizers watch), and what each reader promises holds for every
// input: an accepted reply hands on no more than its byte count covers, a sub-command reply with a holding
// CRC hands on exactly N bytes, and a calibration table that fails to load is left as it was.

#include "hart/HARTFrame.h"
#include "hart/SubCommandFrame.h"
#include "hart/TCalTableHolder_V3.h"
#include "platform/AtomicFile.h"
#include "platform/TXmlDocument.h"
#include "support/ByteMutator.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray SeedBytes(const char* Text)
{
    return QByteArray::fromHex(Text);
}

// The second HART seed carries these five bytes after its 0x86, so inputs whose address survives
// damage can match.
const THART_Laddress MutationAddress { { 0x97, 0x62, 0x12, 0x34, 0x56 } };

} // namespace

TEST(ReaderMutation, HartRepliesKeepTheirPromises)
{
    // The third seed is the first with a stray 0x86 among its preamble bytes, which a reader could
    // take for a frame start.
    TByteMutator mutator(
        { SeedBytes("FFFFFFFFFF0680000E0000FE970C050501010800000001E4"), SeedBytes("FFFFFF86976212345603040040112254"),
            SeedBytes("FFFF86FFFFFFFFFF0680000E0000FE970C050501010800000001E4"), SeedBytes("FFFF0682010200008A") });
    for (int i = 0; i < 60000; ++i) {
        const QByteArray input = mutator.Next();
        THARTReplyAnalysis analysis = AnalyzeHARTReply(input, 0, MutationAddress);
        const bool accepted = CheckHARTReply(analysis, analysis.CmdReceived) == TComError::cerr_OK;
        if (accepted) {
            // The byte count includes the two status bytes. In the first seed it is 0x0E = 14,
            // which leaves 12 data bytes; a count of 0 or 1 would go negative without the max.
            ASSERT_LE(analysis.Data().size(), std::max(0, analysis.ByteCountReceived - 2)) << i;
        }
        // These bounds stand outside the branch because they hold for refused replies too.
        ASSERT_LE(analysis.BodyCount, analysis.Inbound.size()) << i;
        ASSERT_GE(HARTReplyBytesMissing(input), -1) << i;
        if (const std::optional<THARTFramePlace> place = FindIntactHARTFrame(input)) {
            ASSERT_LE(place->End, input.size()) << i;
        }
    }
}

TEST(ReaderMutation, SubCommandRepliesHandOnExactlyN)
{
    TByteMutator mutator(
        { SeedBytes("0000000006010390BA"), SeedBytes("0000000006000000"), SeedBytes("05000000020000000000") });
    for (int i = 0; i < 60000; ++i) {
        // Damage may lengthen an input, so it is cut to the largest frame the check has to take.
        const QByteArray input = mutator.Next().left(SubCommandMaxFrameSize);
        const TSubCommandReplyCheck check = CheckSubCommandReply(input);
        if (check.CRCMatched) {
            // Byte 5 is N, read only after a CRC match, since shorter inputs have no such byte.
            // The cast keeps N above 127 from turning negative where char is signed.
            ASSERT_EQ(check.Data.size(), static_cast<uint8_t>(input[5])) << i;
            // Bytes after a complete reply do not spoil its CRC or data, but they must raise a
            // frame error: with N = 1, only 1 + SubCommandReplyOverhead bytes pass without one.
            ASSERT_EQ(check.FrameError == TSubCommandFrameError::scfErr_None,
                input.size() == check.Data.size() + SubCommandReplyOverhead)
                << i;
        } else {
            ASSERT_TRUE(check.Data.isEmpty()) << i;
        }
    }
}

TEST(ReaderMutation, CalibrationTablesLoadWholeOrNotAtAll)
{
    TOwnedObject<TCalTableHolder_V3> holder { NewObject<TCalTableHolder_V3>(nullptr) };
    TCalTableItems_V3* table = holder->GetCalTable();
    const auto targets = [table] {
        QList<double> out;
        for (int i = 0; i < table->Count(); ++i)
            out << table->GetItem(i)->GetTargetValue();
        return out;
    };
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("points.csv"));
    TByteMutator csvMutator({ "Target value [mBar];Source value []\r\n1,5000;812,0000\r\n2,5;900\r\n",
        "Target value [m];Source value [];Extra value []\r\n1;2;3\r\n" });
    for (int i = 0; i < 250; ++i) {
        table->Clear();
        // One known point with target 7 is put back each round, because a successful load replaces
        // it; a failed load must leave exactly this list.
        table->AddNewItem(1, 7, 0, QString());
        ASSERT_TRUE(WriteFileAtomic(csv, csvMutator.Next()));
        const int32_t loaded = holder->LoadFromCSVFile(csv);
        // Zero counts as a failure like a negative result, so a file without usable rows must not
        // empty the table.
        if (loaded <= 0)
            ASSERT_EQ(targets(), QList<double> { 7 }) << i;
        else
            ASSERT_EQ(table->Count(), loaded) << i;
    }
    TByteMutator xmlMutator(
        { R"(<CalTable Record_Number="2" SourceUnit="raw" TargetUnit="kPa">)"
          R"(<Item ID="1" SourceValue="1" TargetValue="7"/><Item ID="2" SourceValue="2" TargetValue="8"/>)"
          R"(</CalTable>)" });
    for (int i = 0; i < 250; ++i) {
        table->Clear();
        table->AddNewItem(1, 7, 0, QString());
        TXmlDocument doc;
        // Text that is no longer XML never reaches the holder, so the round has nothing to check.
        if (!doc.LoadFromBytes(xmlMutator.Next()))
            continue;
        if (!holder->LoadValuesFromXmlNode(doc.DocumentElement())) {
            ASSERT_EQ(targets(), QList<double> { 7 }) << i;
        }
    }
}
