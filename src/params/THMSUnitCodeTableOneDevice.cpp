/*
 * Answers unit lookups for a single device and stores its table as an XML document. Lookups and
 * list filling that name a device are first checked against the table's two ids, then passed to
 * the unit collection. Saving builds the whole document in memory before it writes to the stream.
 * Loading goes the other way through a temporary table, which is copied into the own one only
 * after all checks have passed, so a refused document leaves the present table as it was.
 */
#include "params/THMSUnitCodeTableOneDevice.h"

#include "platform/Clock.h"
#include "platform/TXmlDocument.h"

#include <QBuffer>
#include <QFileDevice>
#include <QIODevice>

namespace {

// Saving writes this name and LoadDocument demands it, so changing it makes documents saved
// earlier unreadable.
const QString RootElementName = QStringLiteral("Manufacturer_Specific_Unit_CODE_Table_Data_Block");
// Written for information: LoadDocument requires the header element but does not compare the
// version.
const QString ModuleVersion = QStringLiteral("1.0.0");

// Empties a buffer or file so that a shorter document leaves no tail of an older one.
void TruncateStream(QIODevice* Stream)
{
    // Neither clearing the bytes behind an open buffer nor resizing a file moves the device's
    // position, so the seek at the end is what makes the next write begin at byte 0. Other kinds
    // of device are not shortened.
    if (auto* buffer = qobject_cast<QBuffer*>(Stream))
        buffer->buffer().clear();
    else if (auto* file = qobject_cast<QFileDevice*>(Stream))
        file->resize(0);
    Stream->seek(0);
}

// The child's text as a 16-bit number; 0 when it is missing, not a number or out of range.
uint16_t ChildWord(const TXmlNode& Node, const QString& Name)
{
    // The range test prevents wrapping: 70000 becomes 0, where a bare cast would give 4464.
    const int32_t value = Node.ChildInt(Name, 0);
    return value >= 0 && value <= 0xFFFF ? static_cast<uint16_t>(value) : 0;
}

void BuildHeader(TXmlNode Root)
{
    TXmlNode header = Root.AddChild(QStringLiteral("Header"));
    header.SetChildText(QStringLiteral("ModuleVersion"), ModuleVersion);
    TXmlNode creation = header.AddChild(QStringLiteral("Creation"));
    // The clock is read once for both attributes, so date and time cannot fall on different sides
    // of midnight.
    const QDateTime now = DateTimeToQt(Now());
    creation.SetAttribute(QStringLiteral("Date"), now.toString(QStringLiteral("yyyy.MM.dd")));
    // The hour has no leading zero: five past nine in the morning is written as "9:05:00".
    creation.SetAttribute(QStringLiteral("Time"), now.toString(QStringLiteral("H:mm:ss")));
}

} // namespace

THMSUnitCodeTableOneDevice::THMSUnitCodeTableOneDevice(TComponent* AOwner)
    : THMSBaseUnitCodeTable(AOwner)
    , FHMSUnitCodeTable(std::make_unique<THMSUnitCodeTableItem>())
{
    // The table is created without a collection, since this component alone owns it.
    FHMSUnitCodeTable->Create(nullptr);
}

bool THMSUnitCodeTableOneDevice::IsThisDevice(uint16_t aDevManufactoryID, uint16_t aDevTypeID) const
{
    return aDevManufactoryID == FHMSUnitCodeTable->GetDevManufactoryID()
        && aDevTypeID == FHMSUnitCodeTable->GetDevTypeID();
}

THMSUnitCodeTItem* THMSUnitCodeTableOneDevice::FindItemByUnitCode(uint16_t aUnitCode)
{
    return FHMSUnitCodeTable->GetTableItems()->FindItemByUnitCode(aUnitCode);
}

THMSUnitCodeTItem* THMSUnitCodeTableOneDevice::FindItemByUnitCode(
    uint16_t aUnitCode, uint16_t aDevManufactoryID, uint16_t aDevTypeID)
{
    // Both ids must match; a unit with the right code is not returned for another device type of
    // the same manufacturer.
    return IsThisDevice(aDevManufactoryID, aDevTypeID) ? FindItemByUnitCode(aUnitCode) : nullptr;
}

bool THMSUnitCodeTableOneDevice::GetUnitStrByUnitCode(uint16_t aUnitCode, QString& aUnitStr)
{
    const THMSUnitCodeTItem* unit = FindItemByUnitCode(aUnitCode);
    if (!unit)
        return false;
    aUnitStr = unit->GetUnitStr();
    return true;
}

bool THMSUnitCodeTableOneDevice::GetUnitStrByUnitCode(
    uint16_t aUnitCode, uint16_t aDevManufactoryID, uint16_t aDevTypeID, QString& aUnitStr)
{
    const THMSUnitCodeTItem* unit = FindItemByUnitCode(aUnitCode, aDevManufactoryID, aDevTypeID);
    if (!unit)
        return false;
    aUnitStr = unit->GetUnitStr();
    return true;
}

bool THMSUnitCodeTableOneDevice::GetAndFillUnitCodeListTo(QStringList* aStrings, bool aCaptionValueModeOn,
    QChar aCaptionValueSeparator, bool aClearItemsBeforeFill, uint16_t aDevManufactoryID, uint16_t aDevTypeID)
{
    if (!IsThisDevice(aDevManufactoryID, aDevTypeID))
        return false;
    return FHMSUnitCodeTable->GetTableItems()->GetAndFillUnitCodeListTo(
        aStrings, aCaptionValueModeOn, aCaptionValueSeparator, aClearItemsBeforeFill);
}

bool THMSUnitCodeTableOneDevice::GetAndFillUnitCodeListTo(
    QStringList* aStrings, bool aCaptionValueModeOn, QChar aCaptionValueSeparator, bool aClearItemsBeforeFill)
{
    // Passing the table's own ids makes the device check succeed, so both forms share one path to
    // the collection.
    return GetAndFillUnitCodeListTo(aStrings, aCaptionValueModeOn, aCaptionValueSeparator, aClearItemsBeforeFill,
        FHMSUnitCodeTable->GetDevManufactoryID(), FHMSUnitCodeTable->GetDevTypeID());
}

bool THMSUnitCodeTableOneDevice::GetAndFillUnitCodeListTo(QStringList* aStrings)
{
    return GetAndFillUnitCodeListTo(aStrings, true, QLatin1Char('='), false);
}

void THMSUnitCodeTableOneDevice::Assign(TPersistent* Source)
{
    if (auto* table = dynamic_cast<THMSUnitCodeTableOneDevice*>(Source)) {
        FHMSUnitCodeTable->Assign(table->FHMSUnitCodeTable.get());
        return;
    }
    THMSBaseUnitCodeTable::Assign(Source);
}

int32_t THMSUnitCodeTableOneDevice::SaveToStream(QIODevice* aStream)
{
    if (!aStream)
        return 0;
    // Past this point OnSaveComplete follows in every case, with 1 or 0; a call without a stream
    // raises no event at all.
    CallEvent(OnSaveStart, this);
    TXmlDocument document;
    TXmlNode root = document.CreateDocumentElement(RootElementName);
    BuildHeader(root);
    TXmlNode data = root.AddChild(QStringLiteral("UnitCodeTableData"));
    data.SetChildInt(QStringLiteral("DevManufactoryID"), FHMSUnitCodeTable->GetDevManufactoryID());
    data.SetChildInt(QStringLiteral("DevTypeID"), FHMSUnitCodeTable->GetDevTypeID());
    data.SetChildText(QStringLiteral("Caption"), FHMSUnitCodeTable->GetCaption());
    THMSUnitCodeTItems* units = FHMSUnitCodeTable->GetTableItems();
    // An empty table also counts as written, because GetValuesInXmlNode returns true for 0 units.
    const bool unitsWritten = units->GetValuesInXmlNode(data.AddChild(QStringLiteral("TItems")));
    // Progress is reported once, after the units, and the last argument is 1 or 0 for success, not
    // a number of units.
    CallEvent(OnSaveProgressItems, this, units->Count(), unitsWritten ? 1 : 0);

    TruncateStream(aStream);
    const QByteArray bytes = document.SaveToBytes();
    // A document that did not reach the stream is a failed save, whatever the units said.
    const bool streamed = aStream->write(bytes) == bytes.size();
    const int32_t result = unitsWritten && streamed ? 1 : 0;
    CallEvent(OnSaveComplete, this, result);
    return result;
}

int32_t THMSUnitCodeTableOneDevice::LoadFromStream(QIODevice* aStream)
{
    if (!aStream)
        return 0;
    CallEvent(OnLoadStart, this);
    // LoadDocument has several early exits; keeping it separate lets OnLoadComplete follow
    // OnLoadStart on each of them, with 0 for a refusal.
    const int32_t result = LoadDocument(aStream);
    CallEvent(OnLoadComplete, this, result);
    return result;
}

// Reads into a temporary table and replaces the own one only when every announced unit was taken.
int32_t THMSUnitCodeTableOneDevice::LoadDocument(QIODevice* aStream)
{
    // A sequential device cannot be rewound and is read from where it stands; any other must reach
    // its start or the load is refused.
    if (!aStream->isSequential() && !aStream->seek(0))
        return 0;
    TXmlDocument document;
    if (!document.LoadFromBytes(aStream->readAll()))
        return 0;
    const TXmlNode root = document.DocumentElement();
    if (root.Name() != RootElementName || root.Child(QStringLiteral("Header")).IsNull())
        return 0;
    const TXmlNode data = root.Child(QStringLiteral("UnitCodeTableData"));
    const TXmlNode itemsNode = data.Child(QStringLiteral("TItems"));
    if (itemsNode.IsNull())
        return 0;
    // An unreadable id does not refuse the document: it becomes 0 and the load goes on.
    const uint16_t manufactoryID = ChildWord(data, QStringLiteral("DevManufactoryID"));
    const uint16_t typeID = ChildWord(data, QStringLiteral("DevTypeID"));
    const QString caption = data.ChildText(QStringLiteral("Caption"));

    // The default of -1 can never equal a unit count, so a list that announces no number cannot
    // pass the comparison below.
    const int32_t expected = itemsNode.AttributeInt(QStringLiteral("Record_Number"), -1);
    // LoadValuesFromXmlNode clears its collection before reading and may stop halfway, so it works
    // on this local table and not on the own one.
    THMSUnitCodeTableItem loaded;
    loaded.Create(nullptr);
    THMSUnitCodeTItems* units = loaded.GetTableItems();
    units->Clear();
    CallEvent(OnLoadProgressItems, this, expected, 0);
    const bool read = units->LoadValuesFromXmlNode(itemsNode);
    const int32_t count = read ? units->Count() : 0;
    CallEvent(OnLoadProgressItems, this, expected, count);
    // A list that could not be read is refused even when it announced no unit: 0 read must not pass
    // for the 0 expected.
    if (!read || count != expected)
        return 0;
    // This copies the units together with their limit and duplicate rule. It has to be a copy,
    // because the temporary table is destroyed on return.
    FHMSUnitCodeTable->SetTableItems(units);
    FHMSUnitCodeTable->SetDevManufactoryID(manufactoryID);
    FHMSUnitCodeTable->SetDevTypeID(typeID);
    FHMSUnitCodeTable->SetCaption(caption);
    return count;
}
