#include "params/THMSUnitCodeTableOneDevice.h"

#include "platform/Clock.h"

#include <QBuffer>
#include <QFileDevice>
#include <QIODevice>

#include <pugixml.hpp>

namespace {

const char* const RootElementName = "Manufacturer_Specific_Unit_CODE_Table_Data_Block";
const char* const ModuleVersion = "1.0.0";

// Writes a document into a device and remembers whether every byte went out.
class TDeviceXmlWriter : public pugi::xml_writer {
public:
    explicit TDeviceXmlWriter(QIODevice* Device)
        : FDevice(Device)
    {
    }
    void write(const void* data, size_t size) override
    {
        const auto wanted = static_cast<qint64>(size);
        if (FOk && FDevice->write(static_cast<const char*>(data), wanted) != wanted)
            FOk = false;
    }
    bool Ok() const { return FOk; }

private:
    QIODevice* FDevice;
    bool FOk = true;
};

// Empties a buffer or file so that a shorter document leaves no tail of an older one.
void TruncateStream(QIODevice* Stream)
{
    if (auto* buffer = qobject_cast<QBuffer*>(Stream))
        buffer->buffer().clear();
    else if (auto* file = qobject_cast<QFileDevice*>(Stream))
        file->resize(0);
    Stream->seek(0);
}

void SetText(pugi::xml_node Parent, const char* Name, const QString& Value)
{
    Parent.append_child(Name).text().set(Value.toUtf8().constData());
}

// The element's text as a 16-bit number; 0 when it is missing, not a number or out of range.
uint16_t ReadWord(const pugi::xml_node& Node)
{
    bool ok = false;
    const int value = QString::fromUtf8(Node.child_value()).toInt(&ok, 10);
    return ok && value >= 0 && value <= 0xFFFF ? static_cast<uint16_t>(value) : 0;
}

int32_t ReadRecordNumber(const pugi::xml_node& Node)
{
    bool ok = false;
    const int value = QString::fromUtf8(Node.attribute("Record_Number").value()).toInt(&ok, 10);
    return ok ? value : -1;
}

void BuildHeader(pugi::xml_node Root)
{
    pugi::xml_node header = Root.append_child("Header");
    header.append_child("ModuleVersion").text().set(ModuleVersion);
    pugi::xml_node creation = header.append_child("Creation");
    const QDateTime now = DateTimeToQt(Now());
    creation.append_attribute("Date").set_value(now.toString(QStringLiteral("yyyy.MM.dd")).toUtf8().constData());
    creation.append_attribute("Time").set_value(now.toString(QStringLiteral("H:mm:ss")).toUtf8().constData());
}

} // namespace

THMSUnitCodeTableOneDevice::THMSUnitCodeTableOneDevice(TComponent* AOwner)
    : THMSBaseUnitCodeTable(AOwner)
    , FHMSUnitCodeTable(std::make_unique<THMSUnitCodeTableItem>())
{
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
    CallEvent(OnSaveStart, this);
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");
    pugi::xml_node root = document.append_child(RootElementName);
    BuildHeader(root);
    pugi::xml_node data = root.append_child("UnitCodeTableData");
    SetText(data, "DevManufactoryID", QString::number(FHMSUnitCodeTable->GetDevManufactoryID()));
    SetText(data, "DevTypeID", QString::number(FHMSUnitCodeTable->GetDevTypeID()));
    SetText(data, "Caption", FHMSUnitCodeTable->GetCaption());
    THMSUnitCodeTItems* units = FHMSUnitCodeTable->GetTableItems();
    const bool unitsWritten = units->GetValuesInXmlNode(data.append_child("TItems"));
    CallEvent(OnSaveProgressItems, this, units->Count(), unitsWritten ? 1 : 0);

    TruncateStream(aStream);
    TDeviceXmlWriter writer(aStream);
    document.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
    // A document that did not reach the stream is a failed save, whatever the units said.
    const int32_t result = unitsWritten && writer.Ok() ? 1 : 0;
    CallEvent(OnSaveComplete, this, result);
    return result;
}

int32_t THMSUnitCodeTableOneDevice::LoadFromStream(QIODevice* aStream)
{
    if (!aStream)
        return 0;
    CallEvent(OnLoadStart, this);
    const int32_t result = LoadDocument(aStream);
    CallEvent(OnLoadComplete, this, result);
    return result;
}

// Reads into a temporary table and replaces the own one only when every announced unit was taken.
int32_t THMSUnitCodeTableOneDevice::LoadDocument(QIODevice* aStream)
{
    if (!aStream->isSequential() && !aStream->seek(0))
        return 0;
    const QByteArray bytes = aStream->readAll();
    pugi::xml_document document;
    if (!document.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size())))
        return 0;
    const pugi::xml_node root = document.child(RootElementName);
    if (!root || !root.child("Header"))
        return 0;
    const pugi::xml_node data = root.child("UnitCodeTableData");
    const pugi::xml_node itemsNode = data.child("TItems");
    if (!itemsNode)
        return 0;
    const uint16_t manufactoryID = ReadWord(data.child("DevManufactoryID"));
    const uint16_t typeID = ReadWord(data.child("DevTypeID"));
    const QString caption = QString::fromUtf8(data.child("Caption").child_value());

    const int32_t expected = ReadRecordNumber(itemsNode);
    THMSUnitCodeTableItem loaded;
    loaded.Create(nullptr);
    THMSUnitCodeTItems* units = loaded.GetTableItems();
    units->Clear();
    CallEvent(OnLoadProgressItems, this, expected, 0);
    const int32_t count = units->LoadValuesFromXmlNode(itemsNode) ? units->Count() : 0;
    CallEvent(OnLoadProgressItems, this, expected, count);
    if (count != expected)
        return 0;
    FHMSUnitCodeTable->SetTableItems(units);
    FHMSUnitCodeTable->SetDevManufactoryID(manufactoryID);
    FHMSUnitCodeTable->SetDevTypeID(typeID);
    FHMSUnitCodeTable->SetCaption(caption);
    return count;
}
