#pragma once
// A manufacturer-specific unit-code table component: answers lookups of the codes a device maker
// defines itself, fills pick lists, and saves and loads its units as an XML document.

#include "foundation/TMyBaseComponent.h"
#include "platform/Events.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QIODevice;
class THMSUnitCodeTItem;

using THMSUnitCodeTableProgressEvent = std::function<void(TObject* Sender, int32_t TotalSize, int32_t ProgressPoz)>;
using THMSUnitCodeTableLoadSavedCompleteEvent = std::function<void(TObject* Sender, int32_t NumberOfItems)>;

class THMSBaseUnitCodeTable : public TMyComponent {
public:
    explicit THMSBaseUnitCodeTable(TComponent* AOwner)
        : TMyComponent(AOwner)
    {
    }

    virtual THMSUnitCodeTItem* FindItemByUnitCode(uint16_t aUnitCode) = 0;
    virtual THMSUnitCodeTItem* FindItemByUnitCode(uint16_t aUnitCode, uint16_t aDevManufactoryID, uint16_t aDevTypeID)
        = 0;
    // The unit's text and true; false with aUnitStr unchanged when the table does not define the code.
    virtual bool GetUnitStrByUnitCode(uint16_t aUnitCode, QString& aUnitStr) = 0;
    virtual bool GetUnitStrByUnitCode(
        uint16_t aUnitCode, uint16_t aDevManufactoryID, uint16_t aDevTypeID, QString& aUnitStr)
        = 0;
    // Writes the table's document to aStream from its start, replacing what was there; 1 when the units
    // were written, 0 otherwise (also without a stream).
    virtual int32_t SaveToStream(QIODevice* aStream) = 0;
    // Reads a table document from the start of aStream; the number of units loaded, 0 when nothing was
    // taken (the table in memory is then unchanged).
    virtual int32_t LoadFromStream(QIODevice* aStream) = 0;
    virtual bool GetAndFillUnitCodeListTo(QStringList* aStrings, bool aCaptionValueModeOn, QChar aCaptionValueSeparator,
        bool aClearItemsBeforeFill, uint16_t aDevManufactoryID, uint16_t aDevTypeID)
        = 0;
    virtual bool GetAndFillUnitCodeListTo(
        QStringList* aStrings, bool aCaptionValueModeOn, QChar aCaptionValueSeparator, bool aClearItemsBeforeFill)
        = 0;
    virtual bool GetAndFillUnitCodeListTo(QStringList* aStrings) = 0;

    // 0 for an empty name or an existing file that may not be overwritten; otherwise the result of
    // SaveToStream. The file is replaced only when the save succeeded: a failed save leaves no
    // half-written file behind.
    int32_t SaveToFile(const QString& aFileNameWithPath, bool aIfFileExitOwerWrite);
    // 0 for an empty name, a missing or unreadable file; otherwise the result of LoadFromStream.
    int32_t LoadFromFile(const QString& aFileNameWithPath);

    TNotifyEvent OnLoadStart;
    TNotifyEvent OnSaveStart;
    THMSUnitCodeTableProgressEvent OnLoadProgressItems;
    THMSUnitCodeTableProgressEvent OnSaveProgressItems;
    THMSUnitCodeTableLoadSavedCompleteEvent OnLoadComplete;
    THMSUnitCodeTableLoadSavedCompleteEvent OnSaveComplete;
};
