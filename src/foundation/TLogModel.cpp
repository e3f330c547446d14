#include "foundation/TLogModel.h"

#include "platform/AtomicFile.h"
#include "platform/Clock.h"

#include <QFileInfo>
#include <QTime>

#include <cmath>
#include <utility>

namespace {

struct TClassWord {
    const char* Word;
    TLogClassType Type;
};

// Checked in this order; the first word that equals the upper-cased class word decides.
constexpr TClassWord ClassWords[] = {
    { "STX", TLogClassType::LogClass_STX },
    { "FERR", TLogClassType::LogClass_FERR },
    { "ERR", TLogClassType::LogClass_ERR },
    { "ACK", TLogClassType::LogClass_ACK },
    { "RETRY", TLogClassType::LogClass_Retry },
    { "FAILURE", TLogClassType::LogClass_Failure },
    { "WARNING", TLogClassType::LogClass_Warning },
};

const char* const LineEnd = "\r\n";

QString LineOf(const TLogRow& Row)
{
    return Row.Time + QLatin1Char('\t') + Row.ClassWord + QLatin1Char('\t') + Row.Text + QLatin1String(LineEnd);
}

int BoundedCount(const QByteArray& Buffer, int Count)
{
    const int size = static_cast<int>(Buffer.size());
    return (Count < 0 || Count > size) ? size : Count;
}

QString HexByte(uint8_t Value)
{
    return QStringLiteral("%1").arg(Value, 2, 16, QLatin1Char('0')).toUpper();
}

// Marks of one byte of a received frame: opening marks in the order "[", ">", ">>", closing ones in the
// order "<", "<<", "]".
struct TByteMarks {
    bool CheckSum = false;
    bool ByteCount = false;
    bool LastData = false;

    QString Wrap(const QString& Hex) const
    {
        QString text;
        if (CheckSum)
            text += QLatin1Char('[');
        if (ByteCount)
            text += QLatin1Char('>');
        if (LastData)
            text += QLatin1String(">>");
        text += Hex;
        if (ByteCount)
            text += QLatin1Char('<');
        if (LastData)
            text += QLatin1String("<<");
        if (CheckSum)
            text += QLatin1Char(']');
        return text;
    }
};

// Index of the start delimiter: the first byte after two 0xFF preamble bytes that is not 0xFF itself,
// searched from index 2 to Count-2; -1 when there is none.
int FindStartDelimiter(const uint8_t* Bytes, int Count)
{
    for (int i = 2; i <= Count - 2; ++i)
        if (Bytes[i - 2] == 0xFF && Bytes[i - 1] == 0xFF && Bytes[i] != 0xFF)
            return i;
    return -1;
}

} // namespace

const char* const TLogModel::FileHeader = "System Time\tClass\tMessage";

TLogModel::TLogModel() = default;

TLogModel::~TLogModel()
{
    CloseAutoAppendFile();
}

void TLogModel::Add_Log(const QString& class_str, const QString& log_str, TLogClassType LogClass_Type)
{
    // The time stamp is not worth taking for a line that is not kept.
    if (!FVisible)
        return;
    Add_Log(Now(), class_str, log_str, LogClass_Type);
}

void TLogModel::Add_Log(
    TDateTime Log_time, const QString& class_str, const QString& log_str, TLogClassType LogClass_Type)
{
    if (!FVisible)
        return;
    if (FRows.Count() > MaxLogRows) {
        FLogIsFull = true;
        FRows.RemoveFirst();
    }
    TLogRow row;
    row.Time = FormatLogTime(Log_time);
    row.ClassWord = class_str;
    row.Text = log_str;
    row.Type = LogClass_Type == TLogClassType::LogClass_AutoByClassName ? ClassTypeOfWord(class_str) : LogClass_Type;
    FRows.Append(row);
    if (FAutoAppendToFileModeOn && !FAutoAppendToFileFileNameWithPath.isEmpty() && FAutoAppendFileStream)
        AppendLineToFile(row);
    if (FErrorInLogTypesList.Contains(row.Type))
        FErrorRows.Append(std::move(row));
}

void TLogModel::Clear_Log()
{
    FLogIsFull = false;
    FRows.Clear();
    FErrorRows.Clear();
}

void TLogModel::ClearErrorLog()
{
    FErrorRows.Clear();
}

TLogClassType TLogModel::ClassTypeOfWord(const QString& Word)
{
    const QString upper = Word.toUpper();
    for (const TClassWord& entry : ClassWords)
        if (upper == QLatin1String(entry.Word))
            return entry.Type;
    return TLogClassType::LogClass_None;
}

QString TLogModel::FormatLogTime(TDateTime Time)
{
    return DateTimeToQt(Time).time().toString(QStringLiteral("hh:mm:ss"));
}

QString TLogModel::RowsAsText(const QList<int>& Indexes) const
{
    QString text;
    for (int index : Indexes)
        if (index >= 0 && index < FRows.Count())
            text += LineOf(FRows.Row(index));
    return text;
}

QByteArray TLogModel::FileText() const
{
    QByteArray text = QByteArray(FileHeader) + LineEnd;
    for (int i = 0; i < FRows.Count(); ++i)
        text += LineOf(FRows.Row(i)).toUtf8();
    return text;
}

bool TLogModel::SaveComLogToFile(const QString& aFileName) const
{
    if (FRows.IsEmpty())
        return false;
    return WriteFileAtomic(aFileName, FileText());
}

bool TLogModel::StartAutoAppend()
{
    if (FAutoAppendToFileFileNameWithPath.isEmpty() || !OpenAutoAppendFile()) {
        FAutoAppendToFileFileNameWithPath.clear();
        FAutoAppendFileOverWriteOn = false;
        return false;
    }
    FAutoAppendToFileModeOn = true;
    return true;
}

void TLogModel::StopAutoAppend()
{
    FAutoAppendToFileModeOn = false;
    CloseAutoAppendFile();
}

bool TLogModel::OpenAutoAppendFile()
{
    if (FAutoAppendFileStream)
        return true;
    if (FAutoAppendToFileFileNameWithPath.isEmpty())
        return false;
    const bool create = FAutoAppendFileOverWriteOn || !QFileInfo::exists(FAutoAppendToFileFileNameWithPath);
    return create ? CreateAppendFile() : ContinueAppendFile();
}

void TLogModel::CloseAutoAppendFile()
{
    if (FAutoAppendFileStream)
        FAutoAppendFileStream->close();
    FAutoAppendFileStream.reset();
}

bool TLogModel::CreateAppendFile()
{
    // The header and the rows so far are written as a whole first, so a failed write never leaves a
    // half-written file (or destroys the old one); only then is the file opened for appending.
    if (!WriteFileAtomic(FAutoAppendToFileFileNameWithPath, FileText()))
        return false;
    // The old contents are gone now: reopening the same file later continues it.
    FAutoAppendFileOverWriteOn = false;
    auto file = std::make_unique<QFile>(FAutoAppendToFileFileNameWithPath);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    FAutoAppendFileStream = std::move(file);
    return true;
}

bool TLogModel::ContinueAppendFile()
{
    auto file = std::make_unique<QFile>(FAutoAppendToFileFileNameWithPath);
    if (!file->open(QIODevice::ReadWrite))
        return false;
    const QByteArray head = file->read(HeaderSearchBytes);
    if (!head.contains(FileHeader) || !file->seek(file->size()))
        return false;
    FAutoAppendFileStream = std::move(file);
    return true;
}

void TLogModel::AppendLineToFile(const TLogRow& Row)
{
    // A failed single line is not reported: the log goes on, and the next line is tried again.
    FAutoAppendFileStream->write(LineOf(Row).toUtf8());
    FAutoAppendFileStream->flush();
}

QString TLogModel::Dump_Log(const QByteArray& Buffer, int Count)
{
    const int count = BoundedCount(Buffer, Count);
    QString text;
    for (int i = 0; i < count; ++i) {
        const QString hex = HexByte(static_cast<uint8_t>(Buffer[i]));
        text += (i == count - 1 ? QLatin1Char('[') + hex + QLatin1Char(']') : hex) + QLatin1Char(' ');
    }
    return text;
}

QString TLogModel::TXDumpLog(const QByteArray& Buffer, int Count)
{
    return QStringLiteral("OutFrame: ") + Dump_Log(Buffer, Count);
}

QString TLogModel::RXDumpLog(const QByteArray& Buffer, int Count)
{
    const int count = BoundedCount(Buffer, Count);
    const auto* bytes = reinterpret_cast<const uint8_t*>(Buffer.constData());
    std::vector<TByteMarks> marks(static_cast<size_t>(count));
    // The fields sit where a long frame has them: five address bytes and the command after the delimiter,
    // then the byte count. A short or cut-off frame gets only the marks that fall on received bytes.
    const int delimiter = FindStartDelimiter(bytes, count);
    const int byteCountAt = delimiter + 7;
    if (delimiter >= 0 && byteCountAt < count) {
        const int lastDataAt = byteCountAt + bytes[byteCountAt];
        marks[static_cast<size_t>(byteCountAt)].ByteCount = true;
        if (lastDataAt < count)
            marks[static_cast<size_t>(lastDataAt)].LastData = true;
        if (lastDataAt + 1 < count)
            marks[static_cast<size_t>(lastDataAt + 1)].CheckSum = true;
    }
    QString text = QStringLiteral("InputFrame: ");
    for (int i = 0; i < count; ++i)
        text += marks[static_cast<size_t>(i)].Wrap(HexByte(bytes[i])) + QLatin1Char(' ');
    return text;
}
