// The descriptor file: header with version, creation time and CRC, and the descriptor block, optionally
// Base64-packed.

#include "echo/EchoFileSupport.h"
#include "echo/TBaseThresholdCurveDescriptorSettings.h"
#include "echo/TCRC_GeneratorV2.h"
#include "params/SettingsFileErrorTexts.h"
#include "params/StreamContent.h"
#include "platform/AtomicFile.h"
#include "platform/TXmlDocument.h"
#include "platform/UpdateBracket.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>

namespace {

const QString RootElement = QStringLiteral("ThresholdCurveDSettingsDataBlock");
const QString HeaderElement = QStringLiteral("Header");
const QString DataElement = QStringLiteral("THCDSRoot");
const QString CrcElement = QStringLiteral("CRC");
const QString EncodedElement = QStringLiteral("Encoded");

} // namespace

// The order of the steps matters: header and marker first, then the data block, then the packing,
// and the checksum last. The checksum thus covers the data in its stored form, which is why
// LoadDocument checks it before it decodes.
int32_t TBaseThresholdCurveDescriptorSettings::SaveToStream(
    QIODevice* aStream, TSetTypes aSaveGetSetSettings, bool aDataEncode)
{
    if (!aStream)
        return 0;
    TXmlDocument document;
    TXmlNode root = document.CreateDocumentElement(RootElement);
    TXmlNode header = root.AddChild(HeaderElement);
    WriteEchoFileHeader(header, GetModuleVersionStr());
    // The same name serves as element and as attribute, and LoadDocument looks for it in both
    // roles.
    if (aDataEncode)
        header.AddChild(EncodedElement).SetAttributeBool(EncodedElement, true);
    TXmlNode data = root.AddChild(DataElement);
    // The count was set by the call just made. An empty selection writes a block with DataCount 0
    // and so answers 0; SaveToFile replaces an empty selection by all four sets before it comes
    // here.
    const int32_t result
        = GetThresholdCurveDescriptorSettingsInXmlNode(data, this, aSaveGetSetSettings) ? FLastSavedItemCount : 0;
    if (aDataEncode)
        EncodeXmlNodeData(data);
    TXmlNode crc = header.Child(CrcElement);
    // The checksum is taken while the CRC text is empty. LoadDocument empties the text again
    // before it recomputes, otherwise the stored number would become part of its own check.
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
    // The bracket joins the changes of a successful load into one notification. A refused load
    // never reaches Assign, so its bracket closes without a Changed.
    InUpdate(*this, [&] {
        FLastLoadedCRCIsError = false;
        FLastLoadErrorText.clear();
        result = LoadDocument(ReadStreamContent(aStream).value_or(QByteArray()), aCheckCRCAtLoad, aCopyDataToDirect);
    });
    return result;
}

int32_t TBaseThresholdCurveDescriptorSettings::LoadDocument(
    const QByteArray& Data, bool aCheckCRCAtLoad, bool aCopyDataToDirect)
{
    const auto tr = [](const char* Text) { return QCoreApplication::translate("TThresholdSettings", Text); };
    TXmlDocument document;
    if (!document.LoadFromBytes(Data)) {
        FLastLoadErrorText = tr("The file is no XML document (it is damaged or incomplete).");
        return 0;
    }
    const TXmlNode root = document.DocumentElement();
    const TXmlNode header = root.Child(HeaderElement);
    if (root.Name() != RootElement || header.IsNull()) {
        FLastLoadErrorText = tr("The file is no threshold settings file.");
        return 0;
    }
    // A version text that does not parse becomes the zero version and does not stop the load. The
    // version is stored before the remaining checks, so the fail helper below has to take it back.
    FLastLoadedModuleVersion
        = ParseModuleVersion(header.ChildText(QStringLiteral("VersionInfo"))).value_or(TTCDSHVersionType {});
    TXmlNode crc = header.Child(CrcElement);
    // A missing CRC element counts as a stored 0, while a CRC text that cannot be read leaves no
    // value. With checking on, the second is a mismatch at once and the first is one unless the
    // computed checksum is 0; with checking off, neither matters.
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
        if (FLastLoadedCRCIsError) {
            FLastLoadErrorText = tr("The checksum of the file does not match: it was changed outside the program.");
            return fail();
        }
    }
    const TXmlNode data = root.Child(DataElement);
    // Decoding runs only when the header marks the data as packed, and it changes the node in
    // place, so the read below sees plain elements in both cases.
    if (data.IsNull() || (isEncoded && !DecodeXmlNodeData(data))) {
        FLastLoadErrorText
            = data.IsNull() ? tr("The file has no data part.") : tr("The file's data cannot be decoded.");
        return fail();
    }

    // The file is read into a working copy that this descriptor takes only when everything was read, so a
    // damaged file never leaves a half-loaded descriptor. Reading straight into a copy of this descriptor
    // keeps the sets the file does not carry.
    TOwnedObject<TBaseThresholdCurveDescriptorSettings> working
        = MakeOwnedObject<TBaseThresholdCurveDescriptorSettings>(nullptr);
    // Without this copy the working descriptor keeps its defaults, and the final Assign carries
    // them over for the sets the file lacks. With it, a file holding only the user set leaves the
    // other three as they were.
    if (aCopyDataToDirect)
        working->Assign(this);
    // Called on this object with the working copy as receiver: the item count lands here, the
    // reason for a refusal in the working copy.
    if (!LoadThresholdCurveDescriptorSettingsFromXmlNode(data, working.get(), aCopyDataToDirect)) {
        // A refused value names itself; a block or set that is missing is said as such.
        FLastLoadErrorText = working->GetLastLoadErrorText();
        if (FLastLoadErrorText.isEmpty())
            FLastLoadErrorText = tr("The file's data part holds no threshold settings that can be read.");
        return fail();
    }
    Assign(working.get());
    return FLastLoadedItemCount;
}

int32_t TBaseThresholdCurveDescriptorSettings::LoadFromFile(const QString& aFileNameWithPath, bool aCheckCRCAtLoad)
{
    // Every load answers for itself: a file that cannot be read never shows the previous load's reason.
    FLastLoadedCRCIsError = false;
    FLastLoadErrorText.clear();
    if (aFileNameWithPath.isEmpty())
        return 0;
    QString reason;
    const std::optional<QByteArray> content = ReadWholeFile(aFileNameWithPath, nullptr, &reason);
    if (!content) {
        FLastLoadErrorText = SettingsFileReadFault(aFileNameWithPath, reason);
        return 0;
    }
    QBuffer buffer;
    // The data must be set before the buffer is opened, since QBuffer ignores setData while it is
    // open.
    buffer.setData(*content);
    buffer.open(QIODevice::ReadOnly);
    return LoadFromStream(&buffer, aCheckCRCAtLoad, true);
}
