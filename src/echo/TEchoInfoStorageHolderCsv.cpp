// The flat CSV export of the recording: the curve at position 0 beside the echo list, ";" separated,
// decimal comma, CR LF line ends, UTF-8 without byte-order mark.

#include "echo/TEchoInfoStorageHolder.h"
#include "platform/AtomicFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QIODevice>
#include <QStringList>

#include <algorithm>

namespace {

// Builds the whole table in memory as a list of text lines and writes it in one call. The file
// form first runs the stream form against a buffer, so the target file is touched only after the
// export has succeeded. A line pairs the curve's sample i with the echo list's row i by position
// alone, so the two distances in one line need not agree. Curve columns without a source value
// carry this word.
const QString Null = QStringLiteral("null");

// Four decimals, so 1.5 becomes "1,5000". The 'f' form writes a point and no group separators, so
// the replacement can only hit the decimal point.
QString DecimalComma(double Value)
{
    return QString::number(Value, 'f', 4).replace(u'.', u',');
}

} // namespace

int32_t TEchoInfoStorageHolder::SaveToStreamCSV(QIODevice* aStream)
{
    if (!aStream)
        return 0;
    int32_t result = FEchoListItems->Count();
    for (int i = 0; i < 4; ++i)
        if (const TEchoMapItems* curve = GetEchoMapByIndex(i))
            result += curve->Count();
    BeginSaveProgress(result);

    const TEchoMapItems* curve = GetEchoMapByIndex(0);
    const TEchoListItems* list = FEchoListItems.get();
    const int samples = curve ? curve->Count() : 0;
    QStringList lines;
    lines << QStringList(
        { QStringLiteral("Distance [%1]").arg(curve ? curve->GetDistUnitStr() : QString()),
            QStringLiteral("Echo map [%1]").arg(curve ? curve->GetDistUnitStr() : QString()),
            QStringLiteral("Threshold [ADinc]"), QStringLiteral("AD inc. [ADinc]"), QStringLiteral("Ampl [uV]"),
            QStringLiteral("EchoList distance [%1]").arg(list->GetDistUnitStr()), QStringLiteral("Echo list [dB]"),
            QStringLiteral("EchoList Selected peak") })
                 .join(u';');
    // The longer side sets the number of rows: 100 samples and 3 echoes give 100 rows, the last 97
    // with empty echo columns. In the opposite case the curve's cells read "null".
    for (int i = 0; i < std::max(samples, list->Count()); ++i) {
        const TEchoMapItem* sample = i < samples ? curve->GetItem(i) : nullptr;
        const TEchoListItem* row = i < list->Count() ? list->GetItem(i) : nullptr;
        lines << QStringList(
            { sample ? DecimalComma(sample->GetDistValue()) : Null, Null, Null,
                sample ? QString::number(sample->GetADValue()) : Null, Null,
                row ? DecimalComma(row->GetDistValue()) : QString(),
                row ? DecimalComma(row->GetAmplValue()) : QString(),
                row ? (row->IsSelectedPeak() ? QStringLiteral("true") : QStringLiteral("false")) : QString() })
                     .join(u';');
    }
    const QByteArray text = (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    if (aStream->write(text) != text.size())
        result = 0;
    EndSaveProgress(result);
    return result;
}

int32_t TEchoInfoStorageHolder::SaveToCSVFile(const QString& aFileNameWithPath, bool aIfFileExitOwerWrite)
{
    if (aFileNameWithPath.isEmpty() || (QFileInfo::exists(aFileNameWithPath) && !aIfFileExitOwerWrite))
        return 0;
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    const int32_t result = SaveToStreamCSV(&buffer);
    // An empty store counts 0 records and ends here as well, so no file with just a heading line
    // appears.
    if (result == 0 || !WriteFileAtomic(aFileNameWithPath, buffer.data()))
        return 0;
    return result;
}
