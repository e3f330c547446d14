#include "params/THMSBaseUnitCodeTable.h"

#include <QFile>
#include <QSaveFile>

int32_t THMSBaseUnitCodeTable::SaveToFile(const QString& aFileNameWithPath, bool aIfFileExitOwerWrite)
{
    if (aFileNameWithPath.isEmpty())
        return 0;
    if (QFile::exists(aFileNameWithPath) && !aIfFileExitOwerWrite)
        return 0;
    QSaveFile file(aFileNameWithPath);
    if (!file.open(QIODevice::WriteOnly))
        return 0;
    const int32_t result = SaveToStream(&file);
    if (result == 0) {
        file.cancelWriting();
        return 0;
    }
    return file.commit() ? result : 0;
}

int32_t THMSBaseUnitCodeTable::LoadFromFile(const QString& aFileNameWithPath)
{
    if (aFileNameWithPath.isEmpty() || !QFile::exists(aFileNameWithPath))
        return 0;
    QFile file(aFileNameWithPath);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return LoadFromStream(&file);
}
