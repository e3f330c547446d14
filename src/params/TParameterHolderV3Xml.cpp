// The parameter table document of a holder ("Parameter_Settings_Data_Block"): save, transactional load,
// and the files and window resources that carry it.

#include "params/ParamXml.h"
#include "params/StreamContent.h"
#include "params/TParameterHolderV3.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/NumberText.h"
#include "platform/TXmlDocument.h"
#include "platform/UpdateBracket.h"

#include <QBuffer>
#include <QFileDevice>
#include <QFileInfo>

#include <memory>

namespace {

// Writes the complete parameter table, both the plain items and the device parameters, and reads
// it back as a whole. The save methods meet in SaveToStream, which lets WriteTableTo build the
// document and ReplaceStreamContent store it; the load methods fetch bytes and meet in
// LoadDocument. Each list carries the number of elements written into it, and loading accepts a
// document only when both numbers are met. Until then the result lives in a temporary table, so
// the holder keeps its content when a load is refused.
const QString kRoot = QStringLiteral("Parameter_Settings_Data_Block");
const QString kHeader = QStringLiteral("Header");
const QString kData = QStringLiteral("Parameters_Data");
const QString kItems = QStringLiteral("ParameterItems");
const QString kRealItems = QStringLiteral("RealParameterItems");
const QString kRecordNumber = QStringLiteral("Record_Number");

} // namespace

// Streams ---------------------------------------------------------------------------------------------------------

bool ReplaceStreamContent(QIODevice* aStream, const QByteArray& aData)
{
    // A closed stream is opened here and left open for the caller. ReadWrite does not cut off what
    // a file already holds, which is why the content is removed separately below.
    if (!aStream->isOpen() && !aStream->open(QIODevice::ReadWrite))
        return false;
    // Checked before anything is cleared, so a device opened for reading only keeps its content.
    if (!aStream->isWritable())
        return false;
    if (auto* buffer = qobject_cast<QBuffer*>(aStream)) {
        // The position goes back to the start before the array is emptied, so it does not point
        // past the end of the cleared buffer.
        buffer->seek(0);
        buffer->buffer().clear();
    } else if (auto* file = qobject_cast<QFileDevice*>(aStream)) {
        // Without this, 100 new bytes written over a file of 300 would leave 200 old bytes behind
        // the document.
        if (!file->resize(0))
            return false;
    }
    // Sequential devices such as sockets have no position to set, so they take the data where they
    // are.
    if (!aStream->isSequential() && !aStream->seek(0))
        return false;
    // A short write counts as a failure, as does the -1 that write returns on an error.
    return aStream->write(aData) == aData.size();
}

std::optional<QByteArray> ReadStreamContent(QIODevice* aStream)
{
    if (!aStream->isOpen() && !aStream->open(QIODevice::ReadOnly))
        return std::nullopt;
    // Rewinds first, so the whole content is read wherever the caller left the position. A
    // sequential device gives only what is available now.
    if (!aStream->isReadable() || (!aStream->isSequential() && !aStream->seek(0)))
        return std::nullopt;
    // An empty stream gives an empty array, which is a successful read and distinct from nullopt;
    // LoadDocument then finds no root in it.
    return aStream->readAll();
}

// Saving --------------------------------------------------------------------------------------------------------

bool TParameterHolderV3::WriteTableTo(TXmlNode aRoot, int& aItemsWritten)
{
    TXmlNode header = aRoot.AddChild(kHeader);
    header.SetChildText(QStringLiteral("HModuleVersion"), GetPHModuleVersionStr());
    TXmlNode creation = header.AddChild(QStringLiteral("Creation"));
    const TDateTime now = Now();
    // The file's creation stamp in its own form, whatever separators the screen uses.
    const TFormatSettings file = TFormatSettings::Invariant();
    creation.SetAttribute(QStringLiteral("Date"), FormatDateTime(QStringLiteral("yyyy.mm.dd"), now, file));
    creation.SetAttribute(QStringLiteral("Time"), FormatDateTime(QStringLiteral("h:nn:ss"), now, file));

    TXmlNode data = aRoot.AddChild(kData);
    data.SetChildText(QStringLiteral("LastChangedTimeMode"),
        QString::number(static_cast<int>(FParameters->GetLastChangedTimeMode())));
    data.SetChildText(QStringLiteral("Modified"), XmlBoolText(FParameters->GetModified()));
    data.SetChildText(QStringLiteral("AutoConvertEnabledByUnitCode"),
        XmlBoolText(FParameters->GetAutoValueConvertByUnitCodeEnabled()));
    // Covers both lists, because the progress events count through them without a break. Progress
    // also advances for an item that was not written, so it reaches the total.
    const int total = FParameters->Count() + FParameters->GetParameterItemsCount();
    int progress = 0;
    TXmlNode items = data.AddChild(kItems);
    int written = 0;
    for (int i = 0; i < FParameters->Count(); ++i) {
        if (FParameters->AddParamItemToXMLNode(FParameters->GetItem(i), items))
            ++written;
        CallEvent(OnSaveProgress, this, total, ++progress);
    }
    // Announces the elements really written, not the size of the table: if one of 10 items is left
    // out, the count is 9 and still agrees with the list.
    ParamXml::SetInt(items, kRecordNumber, written);
    TXmlNode realItems = data.AddChild(kRealItems);
    int realWritten = 0;
    for (int i = 0; i < FParameters->GetParameterItemsCount(); ++i) {
        if (FParameters->AddRealParamItemToXMLNode(FParameters->GetRealParameterItem(i), realItems))
            ++realWritten;
        CallEvent(OnSaveProgress, this, total, ++progress);
    }
    ParamXml::SetInt(realItems, kRecordNumber, realWritten);
    // Only the plain items are reported; the device parameters are left out of the number that the
    // save methods return.
    aItemsWritten = written;
    return true;
}

// Returns the count of plain items, or 0 when the stream is null or does not take the bytes. A
// table without plain items gives 0 too, so the number alone does not prove a failure.
int TParameterHolderV3::SaveToStream(QIODevice* aStream)
{
    if (!aStream)
        return 0;
    CallEvent(OnSaveStart, this);
    TXmlDocument document;
    int written = 0;
    WriteTableTo(document.CreateDocumentElement(kRoot), written);
    if (!ReplaceStreamContent(aStream, document.SaveToBytes()))
        written = 0;
    CallEvent(OnSaveComplete, this, written);
    return written;
}

QByteArray TParameterHolderV3::WriteParametersData()
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    SaveToStream(&buffer);
    // The returned array shares its data by reference count, so it outlives the local buffer.
    return buffer.data();
}

int TParameterHolderV3::SaveToFile(const QString& aFileNameWithPath, bool aIfFileExitOwerWrite)
{
    if (aFileNameWithPath.isEmpty() || (!aIfFileExitOwerWrite && QFileInfo::exists(aFileNameWithPath)))
        return 0;
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    const int written = SaveToStream(&buffer);
    // The document replaces the file only once it is complete: a failed save leaves the old file.
    return WriteFileAtomic(aFileNameWithPath, buffer.data()) ? written : 0;
}

// Loading -------------------------------------------------------------------------------------------------------

int TParameterHolderV3::LoadFromStream(QIODevice* aStream)
{
    if (!aStream)
        return 0;
    const std::optional<QByteArray> data = ReadStreamContent(aStream);
    if (!data) {
        CallEvent(OnLoadStart, this);
        CallEvent(OnLoadComplete, this, 0);
        return 0;
    }
    return LoadDocument(*data);
}

// An empty name, a missing file and an unreadable one all return 0 without raising load events,
// whereas LoadFromStream raises the pair when its stream cannot be read.
int TParameterHolderV3::LoadFromFile(const QString& aFileNameWithPath)
{
    if (aFileNameWithPath.isEmpty() || !QFileInfo::exists(aFileNameWithPath))
        return 0;
    const std::optional<QByteArray> data = ReadWholeFile(aFileNameWithPath);
    return data ? LoadDocument(*data) : 0;
}

namespace {

// Reads the optional flags of "Parameters_Data" into aItems; a flag that cannot be read is skipped.
void ReadTableFlags(const TXmlNode& aData, TParameterItemsPHV3* aItems)
{
    bool ok = false;
    const int mode = aData.ChildText(QStringLiteral("LastChangedTimeMode")).trimmed().toInt(&ok);
    // The range is checked before the cast, so a number outside the enumeration is not taken.
    // tsmt_ExceptManualValue is the upper bound: a mode numbered above it would be skipped until
    // this line is changed.
    if (ok && mode >= 0 && mode <= static_cast<int>(TTimeStampModeType::tsmt_ExceptManualValue))
        aItems->SetLastChangedTimeMode(static_cast<TTimeStampModeType>(mode));
    if (const std::optional<bool> modified = ParseXmlBool(aData.ChildText(QStringLiteral("Modified")).trimmed()))
        aItems->SetModified(*modified);
    if (const std::optional<bool> convert
        = ParseXmlBool(aData.ChildText(QStringLiteral("AutoConvertEnabledByUnitCode")).trimmed()))
        aItems->SetAutoValueConvertByUnitCodeEnabled(*convert);
}

// The announced count of a list; nullopt when it is missing or unreadable. The writer always writes it,
// and without it an empty list would pass for a whole (empty) table.
std::optional<int> RecordNumber(const TXmlNode& aNode)
{
    if (!aNode.HasAttribute(kRecordNumber))
        return std::nullopt;
    return ParseIntegerText(aNode.Attribute(kRecordNumber));
}

} // namespace

int TParameterHolderV3::LoadDocument(const QByteArray& aData)
{
    // Declared first and therefore released last, after the table has been replaced and
    // OnLoadComplete has been raised.
    const TChangeStampBracket stamp;
    CallEvent(OnLoadStart, this);
    int read = 0;
    int result = 0;
    TXmlDocument document;
    const TXmlNode root = document.LoadFromBytes(aData) ? document.DocumentElement() : TXmlNode();
    const TXmlNode header = root.IsNull() || root.Name() != kRoot ? TXmlNode() : root.Child(kHeader);
    if (!header.IsNull()) {
        FLastLoadedPHModuleVersion
            = ParsePHVersionText(header.ChildText(QStringLiteral("HModuleVersion"))).value_or(TPHVersionType {});
        // Everything is read into a copy first; the holder's table changes only when all of it was read.
        auto temporary = std::make_unique<TParameterItemsPHV3>(nullptr);
        const TXmlNode data = root.Child(kData);
        const TXmlNode items = data.Child(kItems);
        const TXmlNode realItems = data.Child(kRealItems);
        if (!data.IsNull() && !items.IsNull() && !realItems.IsNull()) {
            ReadTableFlags(data, temporary.get());
            const std::optional<int> itemsCount = RecordNumber(items);
            const std::optional<int> realCount = RecordNumber(realItems);
            const bool counted = itemsCount && realCount;
            const int itemsExpected = itemsCount.value_or(0);
            const int realExpected = realCount.value_or(0);
            // The total is what the document announces, with 0 for a missing count, while progress
            // counts the elements found; the two can differ in a document that is then refused.
            const int total = itemsExpected + realExpected;
            int progress = 0;
            // A bad element does not end the loop. It only stays out of the count, and the
            // comparison after both loops decides about the document.
            for (const TXmlNode& node : items.Children()) {
                if (temporary->GetParamItemFromXMLNode(node))
                    ++read;
                CallEvent(OnLoadProgress, this, total, ++progress);
            }
            int realRead = 0;
            for (const TXmlNode& node : realItems.Children()) {
                if (temporary->GetRealParamItemFromXMLNode(node))
                    ++realRead;
                CallEvent(OnLoadProgress, this, total, ++progress);
            }
            // Both lists have to match: with 12 of 12 items but 3 of 4 device parameters read, the
            // temporary table is dropped and the result stays 0.
            if (counted && read == itemsExpected && realRead == realExpected) {
                // Enabled and Duplicates are the holder's settings, not the document's.
                temporary->SetEnabled(FParameters->GetEnabled());
                temporary->SetDuplicates(FParameters->GetDuplicates());
                FParameters->Assign(temporary.get());
                // Set after Assign, so the mode and the modified flag end up as the temporary
                // table has them, whatever the assignment did to them.
                FParameters->SetLastChangedTimeMode(temporary->GetLastChangedTimeMode());
                FParameters->SetModified(temporary->GetModified());
                FParameters->GiveComponentsToItems();
                // Follows Assign because the component has to be bound to an item of the new
                // content, not to one from before the load.
                FVersionCInfoCompPHSettings->RebindItem();
                result = read;
            }
        }
    }
    // The event gets the number of plain items read even when the document is refused, while the
    // caller gets 0 in that case. Listeners cannot take this number as a sign of success.
    CallEvent(OnLoadComplete, this, read);
    return result;
}
