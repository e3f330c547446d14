#include "params/THMSBaseUnitCodeTable.h"

#include "platform/AtomicFile.h"

#include <QBuffer>
#include <QFile>

int32_t THMSBaseUnitCodeTable::SaveToFile(const QString& aFileNameWithPath, bool aIfFileExitOwerWrite)
{
    if (aFileNameWithPath.isEmpty())
        return 0;
    if (QFile::exists(aFileNameWithPath) && !aIfFileExitOwerWrite)
        return 0;
    // The document is built in memory and replaces the file only once it is whole.
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    const int32_t result = SaveToStream(&buffer);
    if (result == 0)
        return 0;
    return WriteFileAtomic(aFileNameWithPath, buffer.data()) ? result : 0;
}

int32_t THMSBaseUnitCodeTable::LoadFromFile(const QString& aFileNameWithPath)
{
    if (aFileNameWithPath.isEmpty() || !QFile::exists(aFileNameWithPath))
        return 0;
    // Read whole through the capped reader: a file beyond the cap is refused before it is read.
    std::optional<QByteArray> data = ReadWholeFile(aFileNameWithPath);
    if (!data)
        return 0;
    QBuffer buffer(&*data);
    if (!buffer.open(QIODevice::ReadOnly))
        return 0;
    return LoadFromStream(&buffer);
}
