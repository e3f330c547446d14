// The descriptor file: header with version, creation time and CRC, and the descriptor block, optionally
// Base64-packed.

#include "echo/InUpdate.h"
#include "echo/TBaseThresholdCurveDescriptorSettings.h"
#include "echo/TCRC_GeneratorV2.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/TXmlDocument.h"

#include <QBuffer>
#include <QFileDevice>
#include <QFileInfo>

namespace {

const QString RootElement = QStringLiteral("ThresholdCurveDSettingsDataBlock");
const QString HeaderElement = QStringLiteral("Header");
const QString DataElement = QStringLiteral("THCDSRoot");
const QString CrcElement = QStringLiteral("CRC");
const QString EncodedElement = QStringLiteral("Encoded");

// Replaces the whole content of aStream with Data.
bool ReplaceStreamContent(QIODevice* aStream, const QByteArray& Data)
{
    if (auto* buffer = qobject_cast<QBuffer*>(aStream)) {
        buffer->buffer().clear();
    } else if (auto* file = qobject_cast<QFileDevice*>(aStream)) {
        if (!file->resize(0))
            return false;
    }
    return aStream->seek(0) && aStream->write(Data) == Data.size();
}

QByteArray ReadStreamContent(QIODevice* aStream)
{
    if (!aStream->seek(0))
        return {};
    return aStream->readAll();
}

// The stored CRC: a text of one to eight hexadecimal digits (an optional "$" before them); nullopt for any
// other text.
std::optional<uint32_t> StoredCrc(const QString& Text)
{
    QString digits = Text.trimmed();
    if (digits.startsWith(u'$'))
        digits.remove(0, 1);
    if (digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    bool ok = false;
    const uint32_t value = digits.toUInt(&ok, 16);
    return ok ? std::optional<uint32_t>(value) : std::nullopt;
}

void WriteHeader(TXmlNode Header, const QString& Version)
{
    Header.SetChildText(QStringLiteral("VersionInfo"), Version);
    TXmlNode creation = Header.AddChild(QStringLiteral("Creation"));
    const TDateTime now = Now();
    creation.SetAttribute(QStringLiteral("Date"), FormatDateTime(QStringLiteral("yyyy.mm.dd"), now));
    creation.SetAttribute(QStringLiteral("Time"), FormatDateTime(QStringLiteral("h:nn:ss"), now));
    Header.AddChild(CrcElement);
}

} // namespace

int32_t TBaseThresholdCurveDescriptorSettings::SaveToStream(
    QIODevice* aStream, TSetTypes aSaveGetSetSettings, bool aDataEncode)
{
    if (!aStream)
        return 0;
    TXmlDocument document;
    TXmlNode root = document.CreateDocumentElement(RootElement);
    TXmlNode header = root.AddChild(HeaderElement);
    WriteHeader(header, GetModuleVersionStr());
    if (aDataEncode)
        header.AddChild(EncodedElement).SetAttributeBool(EncodedElement, true);
    TXmlNode data = root.AddChild(DataElement);
    const int32_t result
        = GetThresholdCurveDescriptorSettingsInXmlNode(data, this, aSaveGetSetSettings) ? FLastSavedItemCount : 0;
    if (aDataEncode)
        EncodeXmlNodeData(data);
    TXmlNode crc = header.Child(CrcElement);
    crc.SetText(QString());
    const TCRC_GeneratorV2 generator;
    crc.SetText(generator.GetXmlCRC32InHex(&document, QString()));
    if (!ReplaceStreamContent(aStream, document.SaveToBytes()))
        return 0;
    return result;
}

int32_t TBaseThresholdCurveDescriptorSettings::SaveToFile(
    const QString& aFileNameWithPath, TSetTypes aSaveGetSetSettings, bool aIfFileExitOwerWrite, bool aDataEncode)
{
    if (aFileNameWithPath.isEmpty())
        return 0;
    if (QFileInfo::exists(aFileNameWithPath) && !aIfFileExitOwerWrite)
        return 0;
    if (aSaveGetSetSettings.Empty())
        aSaveGetSetSettings = AllSetTypes();
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    const int32_t result = SaveToStream(&buffer, aSaveGetSetSettings, aDataEncode);
    if (!WriteFileAtomic(aFileNameWithPath, buffer.data()))
        return 0;
    return result;
}

int32_t TBaseThresholdCurveDescriptorSettings::LoadFromStream(
    QIODevice* aStream, bool aCheckCRCAtLoad, bool aCopyDataToDirect)
{
    if (!aStream)
        return 0;
    int32_t result = 0;
    InUpdate(*this, [&] {
        FLastLoadedCRCIsError = false;
        result = LoadDocument(ReadStreamContent(aStream), aCheckCRCAtLoad, aCopyDataToDirect);
    });
    return result;
}

int32_t TBaseThresholdCurveDescriptorSettings::LoadDocument(
    const QByteArray& Data, bool aCheckCRCAtLoad, bool aCopyDataToDirect)
{
    TXmlDocument document;
    if (!document.LoadFromBytes(Data))
        return 0;
    const TXmlNode root = document.DocumentElement();
    const TXmlNode header = root.Child(HeaderElement);
    if (root.Name() != RootElement || header.IsNull())
        return 0;
    FLastLoadedModuleVersion
        = ParseModuleVersion(header.ChildText(QStringLiteral("VersionInfo"))).value_or(TTCDSHVersionType {});
    TXmlNode crc = header.Child(CrcElement);
    const std::optional<uint32_t> storedCrc = crc.IsNull() ? std::optional<uint32_t>(0) : StoredCrc(crc.Text());
    if (!crc.IsNull())
        crc.SetText(QString());
    const TXmlNode encoded = header.Child(EncodedElement);
    const bool isEncoded = !encoded.IsNull() && ParseXmlBool(encoded.Attribute(EncodedElement)).value_or(false);

    const auto fail = [this] {
        FLastLoadedModuleVersion = {};
        return 0;
    };
    if (aCheckCRCAtLoad) {
        const TCRC_GeneratorV2 generator;
        FLastLoadedCRCIsError = !storedCrc || *storedCrc != generator.GetXmlCRC32(&document);
        if (FLastLoadedCRCIsError)
            return fail();
    }
    const TXmlNode data = root.Child(DataElement);
    if (data.IsNull() || (isEncoded && !DecodeXmlNodeData(data)))
        return fail();

    // The file is read into a working copy that this descriptor takes only when everything was read, so a
    // damaged file never leaves a half-loaded descriptor. Reading straight into a copy of this descriptor
    // keeps the sets the file does not carry.
    TOwnedObject<TBaseThresholdCurveDescriptorSettings> working
        = MakeOwnedObject<TBaseThresholdCurveDescriptorSettings>(nullptr);
    if (aCopyDataToDirect)
        working->Assign(this);
    if (!LoadThresholdCurveDescriptorSettingsFromXmlNode(data, working.get(), aCopyDataToDirect))
        return fail();
    Assign(working.get());
    return FLastLoadedItemCount;
}

int32_t TBaseThresholdCurveDescriptorSettings::LoadFromFile(const QString& aFileNameWithPath, bool aCheckCRCAtLoad)
{
    if (aFileNameWithPath.isEmpty())
        return 0;
    const std::optional<QByteArray> content = ReadWholeFile(aFileNameWithPath);
    if (!content)
        return 0;
    QBuffer buffer;
    buffer.setData(*content);
    buffer.open(QIODevice::ReadOnly);
    return LoadFromStream(&buffer, aCheckCRCAtLoad, true);
}
