// Writing the echo recording file: the document with its header and CRC, and the section writers.

#include "echo/EchoFileSupport.h"
#include "echo/EchoRecordingXml.h"
#include "echo/EchoXmlValues.h"
#include "echo/TBaseThresholdCurveDescriptorSettings.h"
#include "echo/TCRC_GeneratorV2.h"
#include "echo/TEchoInfoStorageHolder.h"
#include "params/StreamContent.h"
#include "platform/AtomicFile.h"
#include "platform/TXmlDocument.h"

#include <QBuffer>
#include <QFileInfo>

using namespace EchoRecordingXml;

namespace {

// The node is passed by value: a copy still stands for the same element, which the writers below
// rely on.
void SetInt(TXmlNode Node, const char* Name, int32_t Value)
{
    Node.SetAttributeInt(QString::fromLatin1(Name), Value);
}
void SetBool(TXmlNode Node, const char* Name, bool Value)
{
    Node.SetAttributeBool(QString::fromLatin1(Name), Value);
}
// Floating-point attributes in these writers go through WriteXmlFloat, so one routine decides
// their text form.
void SetFloat(TXmlNode Node, const char* Name, double Value)
{
    WriteXmlFloat(Node, QString::fromLatin1(Name), Value);
}
void SetText(TXmlNode Node, const char* Name, const QString& Value)
{
    Node.SetAttribute(QString::fromLatin1(Name), Value);
}

// Called by WriteItemsData once per existing entry, with the ItemsData element as Parent. The
// values carry no unit; the units are attributes of the enclosing section.
void WriteEchoListItem(TXmlNode Parent, const TEchoListItem* Row)
{
    TXmlNode item = Parent.AddChild(Item);
    SetInt(item, "ID", Row->GetNoIndex());
    SetFloat(item, "DistanceValue", Row->GetDistValue());
    SetFloat(item, "AmplitudeValue", Row->GetAmplValue());
    SetFloat(item, "ExtraValue", Row->GetExtraValue());
    SetFloat(item, "ExtraValue2", Row->GetExtraValue2());
    SetInt(item, "AmplADValue", Row->GetAmplADValue());
}

// The distance is written even when it is not valid, so a reader has to look at DistanceValueValid
// before using it.
void WriteEchoMapItem(TXmlNode Parent, const TEchoMapItem* Sample)
{
    TXmlNode item = Parent.AddChild(Item);
    SetInt(item, "ID", Sample->GetID());
    SetBool(item, "Negative", Sample->GetNegativ());
    SetInt(item, "ADValue", Sample->GetADValue());
    SetFloat(item, "DistanceValue", Sample->GetDistValue());
    SetBool(item, "DistanceValueValid", Sample->GetDistValueValid());
    SetFloat(item, "AmplitudeValue", Sample->GetAmplValue());
}

// TrSeItemID links the map point to its threshold settings item. The movable limits are written
// even when the matching XAxisCheckOn or YAxisCheckOn is false.
void WriteThresholdMapItem(TXmlNode Parent, const TThresholdMapItem* Point)
{
    TXmlNode item = Parent.AddChild(Item);
    SetInt(item, "ID", Point->GetID());
    SetInt(item, "ADValue", Point->GetADValue());
    SetFloat(item, "DistanceValue", Point->GetDistValue());
    SetBool(item, "DistanceValueValid", Point->GetDistValueValid());
    SetFloat(item, "AmplitudeValue", Point->GetAmplValue());
    SetInt(item, "TrSeItemID", Point->GetThreholdSettingsItemID());
    SetBool(item, "Visible", Point->GetVisible());
    SetInt(item, "GroupID", Point->GetGroupID());
    SetInt(item, "TypeID", Point->GetTypeID());
    SetBool(item, "EditableThisPoint", Point->GetEditableThisPoint());
    SetBool(item, "XAxisCheckOn", Point->GetXAxisCheckOn());
    SetFloat(item, "XAxisMovableMinValue", Point->GetXAxisMovableMinValue());
    SetFloat(item, "XAxisMovableMaxValue", Point->GetXAxisMovableMaxValue());
    SetBool(item, "YAxisCheckOn", Point->GetYAxisCheckOn());
    SetFloat(item, "YAxisMovableMinValue", Point->GetYAxisMovableMinValue());
    SetFloat(item, "YAxisMovableMaxValue", Point->GetYAxisMovableMaxValue());
    SetBool(item, "Locked", Point->GetLocked());
}

// The value is stored both as a number and as the parameter's own text, so neither has to be
// derived from the other on reading.
void WriteInfoParamItem(TXmlNode Parent, const TEchoMapInfoParamItem* Param)
{
    TXmlNode item = Parent.AddChild(Item);
    SetInt(item, "PID", Param->GetItemNumberID());
    SetBool(item, "UsedOn", Param->GetUsedOn());
    // Stored as its plain number, so changing the numbering of this type changes the meaning of
    // existing recordings.
    SetInt(item, "ParamDigitSType", static_cast<int32_t>(Param->GetItemDigit()));
    SetText(item, "Caption", Param->GetCaption());
    SetFloat(item, "Value", Param->GetValueInFloat());
    SetText(item, "ValueInStr", Param->GetValueInStr());
    SetText(item, "ValueUnit", Param->GetValueUnit());
    SetInt(item, "ValueUnitCode", Param->GetValueUnitCode());
    SetBool(item, "ValueValid", Param->GetValueValid());
    SetBool(item, "ValueChanged", Param->GetValueChanged());
    SetBool(item, "CheckedState", Param->GetChecked());
    SetBool(item, "UplDwlCheckedState", Param->GetUplDwnChecked());
    SetBool(item, "SelectedState", Param->GetSelected());
    SetInt(item, "GroupID", Param->GetGroupID());
    SetInt(item, "SecurityLevel", Param->GetSecurityLevel());
    SetBool(item, "UseSecLevelSepPItem", Param->GetUseSecurityLevelSeparetFromParamItem());
    SetBool(item, "WriteSecLevValueToPItemEnabled", Param->GetWriteSecurityLevelValueToParamItemEnabled());
}

// Used for echo maps, not threshold maps. The element is a sibling of ItemsData and stays readable
// when the entries are packed.
void WriteWinInfo(TXmlNode Parent, const TEchoMapWinInfo* Info)
{
    TXmlNode node = Parent.AddChild(WinInfo);
    SetBool(node, "ValueOkValid", Info->GetValueOkValid());
    SetInt(node, "StartPozIndex", Info->GetStartPozIndex());
    SetInt(node, "WidthItemCount", Info->GetWidthItemCount());
    SetFloat(node, "StartPozDist", Info->GetStartPozDist());
    SetFloat(node, "WidthInDist", Info->GetWidthInDist());
    SetInt(node, "DistUnitCode", Info->GetDistUnitCode());
    SetFloat(node, "Height", Info->GetHeight());
    SetInt(node, "HeightUnitCode", Info->GetHeightUnitCode());
}

// The curve attributes from RecordNumber on, shared by echo maps and threshold maps.
template <class Curve> void WriteCurveAttributes(TXmlNode Section, const Curve* List)
{
    // Written for the full list first; WriteItemsData lowers it if entries turn out to be missing.
    SetInt(Section, "RecordNumber", List->Count());
    SetText(Section, "DistanceValueUnit", List->GetDistUnitStr());
    SetInt(Section, "DistanceValueUnitCode", List->GetDistUnitCode());
    SetText(Section, "AmplitudeValueUnit", List->GetAmplUnitStr());
    SetInt(Section, "AmplitudeValueUnitCode", List->GetAmplUnitCode());
    SetBool(Section, "AutoUnitByUnitCodeOn", List->GetAutoUnitDimByUnitCode());
    SetFloat(Section, "SampeTInUsec", List->GetSampleTimeInUSec());
    SetFloat(Section, "SampleDist", List->GetOneSampleDistanceValue());
    SetInt(Section, "SampleDistUCode", List->GetOneSampleDistanceValueUnitCode());
    SetBool(Section, "SampleDistValid", List->GetOneSampleDistValid());
    const int32_t zero = List->GetIndexOfSampleAtZeroDistance();
    // An index that ZeroDistanceIndexStands rejects is stored as -1: an accepted 12 is written as
    // 12, a rejected 12 as -1.
    SetInt(Section, "IndexOfSampleAtZeroDistance", ZeroDistanceIndexStands(*List, zero) ? zero : -1);
}

// The ItemsData part of a list section, with its progress bracket. RecordNumber must already say the
// number of entries; it is rewritten when fewer were written. False when none of at least one entry was
// written or the packing failed.
template <class List, class WriteItem>
bool WriteItemsData(
    TEchoInfoStorageHolder& Store, TXmlNode Section, const List* Items, bool aDataEncodeOn, WriteItem&& Write)
{
    const int n = Items->Count();
    // Nested inside the bracket of SaveToStream, this leaves the overall total alone. Called on
    // its own, it is the outermost bracket and fires the start and complete events itself.
    Store.BeginSaveProgress(n);
    TXmlNode data = Section.AddChild(ItemsData);
    // The attribute is written only for packed data, so plain sections do not carry it.
    if (aDataEncodeOn)
        data.SetAttributeBool(Encoded, true);
    int written = 0;
    for (int i = 0; i < n; ++i) {
        // A missing entry is skipped but still counts as a progress step, so the loop always makes
        // n steps.
        if (const auto* entry = Items->GetItem(i)) {
            Write(data, entry);
            ++written;
        }
        Store.SaveProgressStep(1);
    }
    // Packing has to wait until the last entry is in place, because it works on the filled
    // element.
    const bool packed = !aDataEncodeOn || Store.EncodeXmlNodeData(data);
    // With 5 entries and one missing, RecordNumber becomes 4. With all 5 missing it stays 5, but
    // the method returns false and SaveToStream gives up the document.
    if (written > 0 && written < n)
        Section.SetAttributeInt(RecordNumber, written);
    // Reached also when packing failed, so the bracket is always closed. The count passed here is
    // what SaveToStream adds to its result.
    Store.EndSaveProgress(written);
    // An empty list is a success; otherwise at least one entry must have been written.
    return packed && (written > 0 || n == 0);
}

// Serves both threshold maps. SaveToStream stores them under the same section name, so their order
// and attributes such as THMapID have to tell them apart.
bool WriteThresholdMapSection(
    TEchoInfoStorageHolder& Store, TXmlNode Section, const TThresholdMapItems* Map, bool aDataEncodeOn)
{
    if (Section.IsNull() || !Map)
        return false;
    SetInt(Section, "THMapID", Map->GetTresholdMapID());
    SetText(Section, "THMapCaptionName", Map->GetCaptionName());
    SetBool(Section, "UplDwlChecked", Map->GetUplDwlChecked());
    SetBool(Section, "ShowInhibitItems", Map->GetShowInhibitItems());
    WriteCurveAttributes(Section, Map);
    return WriteItemsData(Store, Section, Map, aDataEncodeOn, WriteThresholdMapItem);
}

// Main and mask points of one settings set together.
int CountOf(const TTHSettingsType* Set)
{
    return Set->GetMainThresholdSettings()->GetThresholdSettingsItems()->Count()
        + Set->GetMaskThresholdSettings()->GetThresholdSettingsItems()->Count();
}

} // namespace

// Gives the total for the outermost save bracket. With 10 echoes, 20 parameters, two threshold
// maps of 30 points and four curves of 500 samples it is 10 + 20 + 60 + 2000 = 2090. The points of
// the threshold descriptor are not included.
int32_t TEchoInfoStorageHolder::CountRecordsToSave() const
{
    int32_t n = FEchoListItems->Count() + GetEchoInfoParameters()->Count() + FThresholdMapItems->Count()
        + FInterfaceThresholdMapItems->Count();
    // A missing curve adds nothing here, but SaveToStream fails later if one of the four map
    // entries is missing.
    for (int i = 0; i < 4; ++i)
        if (const TEchoMapItems* curve = GetEchoMapByIndex(i))
            n += curve->Count();
    return n;
}

// Despite its name it fills the given node from the store. The attributes come first because
// WriteItemsData expects RecordNumber to be set already.
bool TEchoInfoStorageHolder::GetEchoListValuesInXmlNode(TXmlNode aXmlRootItem, bool aDataEncodeOn)
{
    if (aXmlRootItem.IsNull())
        return false;
    const TEchoListItems* list = FEchoListItems.get();
    SetInt(aXmlRootItem, "RecordNumber", list->Count());
    SetText(aXmlRootItem, "DistanceUnit", list->GetDistUnitStr());
    SetInt(aXmlRootItem, "DistanceUnitCode", list->GetDistUnitCode());
    SetText(aXmlRootItem, "AmplitudeUnit", list->GetAmplUnitStr());
    SetInt(aXmlRootItem, "AmplitudeUnitCode", list->GetAmplUnitCode());
    SetInt(aXmlRootItem, "SelectedPeak", list->SelectedPeakIndex());
    SetBool(aXmlRootItem, "AutoUnitByUnitCodeOn", list->GetAutoUnitDimByUnitCode());
    return WriteItemsData(*this, aXmlRootItem, list, aDataEncodeOn, WriteEchoListItem);
}

// Writes the curve without identifying it; GetEchoMapsItemValuesInXmlNode adds the ID and caption
// before calling this.
bool TEchoInfoStorageHolder::GetEchoMapValuesInXmlNode(TXmlNode aXmlRootItem, TEchoMapItems* aCurve, bool aDataEncodeOn)
{
    if (aXmlRootItem.IsNull() || !aCurve)
        return false;
    WriteCurveAttributes(aXmlRootItem, aCurve);
    WriteWinInfo(aXmlRootItem, aCurve->GetEchoMapWinInfo());
    return WriteItemsData(*this, aXmlRootItem, aCurve, aDataEncodeOn, WriteEchoMapItem);
}

// A null entry returns false, and in SaveToStream that ends the whole save.
bool TEchoInfoStorageHolder::GetEchoMapsItemValuesInXmlNode(
    TXmlNode aXmlRootItem, TEchoMapsItem* aEntry, bool aDataEncodeOn)
{
    if (aXmlRootItem.IsNull() || !aEntry)
        return false;
    SetInt(aXmlRootItem, "EMapID", aEntry->GetEItemID());
    SetText(aXmlRootItem, "EMapCaptionName", aEntry->GetCaptionName());
    SetBool(aXmlRootItem, "UplDwlChecked", aEntry->GetEchoMap()->GetUplDwlChecked());
    return GetEchoMapValuesInXmlNode(aXmlRootItem, aEntry->GetEchoMap(), aDataEncodeOn);
}

bool TEchoInfoStorageHolder::GetThreholdMapValuesInXmlNode(TXmlNode aXmlRootItem, bool aDataEncodeOn)
{
    return WriteThresholdMapSection(*this, aXmlRootItem, FThresholdMapItems.get(), aDataEncodeOn);
}

bool TEchoInfoStorageHolder::GetInterfaceThreholdMapValuesInXmlNode(TXmlNode aXmlRootItem, bool aDataEncodeOn)
{
    return WriteThresholdMapSection(*this, aXmlRootItem, FInterfaceThresholdMapItems.get(), aDataEncodeOn);
}

// These entries carry their own units, so the section needs no unit attributes, only the record
// count.
bool TEchoInfoStorageHolder::GetEchoMapParamInfosValuesInXmlNode(TXmlNode aXmlRootItem, bool aDataEncodeOn)
{
    if (aXmlRootItem.IsNull())
        return false;
    const TEchoMapInfoParamItems* items = GetEchoInfoParameters();
    SetInt(aXmlRootItem, "RecordNumber", items->Count());
    return WriteItemsData(*this, aXmlRootItem, items, aDataEncodeOn, WriteInfoParamItem);
}

// Stores the links between echo maps as pairs of IDs, since a pointer has no meaning in a file. If
// the map with ID 1 points to the map with ID 2, the item has ID=1, EMapID=1 and SiblingID=2. Maps
// without a sibling get no item.
bool TEchoInfoStorageHolder::GetEchoMapsSiblingsInXmlNode(TXmlNode aXmlRootItem)
{
    if (aXmlRootItem.IsNull())
        return false;
    SetInt(aXmlRootItem, "RecordNumber", 0);
    int written = 0;
    for (int i = 0; i < FEchoMapsItems->Count(); ++i) {
        const TEchoMapsItem* entry = FEchoMapsItems->GetItem(i);
        const TEchoMapItems* sibling = entry->GetEchoMap()->GetSiblingEchoMapItems();
        if (!sibling)
            continue;
        // The sibling is looked up by address among the other entries. It stays -1 when the
        // sibling is not in the list.
        int32_t siblingID = -1;
        for (int j = 0; j < FEchoMapsItems->Count() && siblingID == -1; ++j)
            if (j != i && FEchoMapsItems->GetItem(j)->GetEchoMap() == sibling)
                siblingID = FEchoMapsItems->GetItem(j)->GetEItemID();
        TXmlNode item = aXmlRootItem.AddChild(Item);
        // A running number from 1 over the written items, not the index of the map.
        SetInt(item, "ID", ++written);
        SetInt(item, "EMapID", entry->GetEItemID());
        SetInt(item, "SiblingID", siblingID);
    }
    SetInt(aXmlRootItem, "RecordNumber", written);
    return true;
}

// Adds its own DescriptorBlock below the given node. As SaveToStream passes a node of that name
// too, the file holds two nested levels of it.
bool TEchoInfoStorageHolder::GetThresholdCurveDescriptorInXmlNode(TXmlNode aXmlRootItem, bool aDataEncodeOn)
{
    if (aXmlRootItem.IsNull())
        return false;
    TXmlNode block = aXmlRootItem.AddChild(DescriptorBlock);
    TBaseThresholdCurveDescriptorSettings* descriptor = FThresholdCurveDescriptorSettings;
    // Without a descriptor the empty block remains and the result is true. This return comes
    // before BeginSaveProgress, so no bracket is left open.
    if (!descriptor)
        return true;
    const int32_t count = CountOf(descriptor->GetCalSettingsSet()) + CountOf(descriptor->GetUserSettingsSet());
    BeginSaveProgress(count);
    block.SetAttributeInt(DataCount, count);
    // Here the attribute is on the block, whereas WriteItemsData puts it on the packed element
    // itself.
    if (aDataEncodeOn)
        block.SetAttributeBool(Encoded, true);
    TXmlNode data = block.AddChild(DescriptorData);
    // Packing runs only if the settings were written. On either failure the bracket below is
    // closed with a count of 0.
    const bool written = descriptor->GetThresholdCurveDescriptorSettingsInXmlNode(data, AllSetTypes())
        && (!aDataEncodeOn || EncodeXmlNodeData(data));
    EndSaveProgress(written ? count : 0);
    return written;
}

// Builds the complete document in memory and touches the stream only at the end. Returns the
// number of records in the list, map and parameter sections, or 0 on failure.
int32_t TEchoInfoStorageHolder::SaveToStream(QIODevice* aStream, bool aDataEncode)
{
    if (!aStream)
        return 0;
    // This outermost bracket makes the section brackets nested, so their counts add up under one
    // total. Every return below has to close it.
    BeginSaveProgress(CountRecordsToSave());
    TXmlDocument document;
    TXmlNode root = document.CreateDocumentElement(Root);
    TXmlNode header = root.AddChild(Header);
    WriteEchoFileHeader(header, GetModuleVersionStr());
    TXmlNode extended = header.AddChild(ExtendedHeaderData);
    // The element is created first because the handler needs a node to fill. It is taken out again
    // when there is no handler or the handler returns false.
    if (!OnAddExtendedDataToXMLHeader || !OnAddExtendedDataToXMLHeader(this, extended))
        header.RemoveChild(extended);

    int32_t result = 0;
    // Adds one section and its record count. AktCount holds that count only because the section's
    // nested EndSaveProgress has just set it, so nothing may change it in between. Sections of 4
    // and 6 written entries give 10.
    const auto section = [&](const QString& Name, auto&& Write) {
        if (!Write(root.AddChild(Name)))
            return false;
        result += FSave.AktCount;
        return true;
    };
    bool ok = section(EchoListData, [&](TXmlNode n) { return GetEchoListValuesInXmlNode(n, aDataEncode); });
    // Stops at the first map that fails; the sections after it are then skipped through ok.
    for (int i = 0; i < 4 && ok; ++i)
        ok = section(EchoMapSections[i],
            [&](TXmlNode n) { return GetEchoMapsItemValuesInXmlNode(n, GetEchoMapsItemByIndex(i), aDataEncode); });
    ok = ok && section(ThresholdMapData, [&](TXmlNode n) { return GetThreholdMapValuesInXmlNode(n, aDataEncode); });
    ok = ok && section(ThresholdMapData, [&](TXmlNode n) {
        return GetInterfaceThreholdMapValuesInXmlNode(n, aDataEncode);
    });
    ok = ok
        && section(EchoInfoParamData, [&](TXmlNode n) { return GetEchoMapParamInfosValuesInXmlNode(n, aDataEncode); });
    // The stream has not been written to yet, so its content is unchanged.
    if (!ok) {
        EndSaveProgress(0);
        return 0;
    }

    // From here on the parts are extras: they do not add to result, and the descriptor reports its
    // points through its own progress bracket.
    TXmlNode distance = root.AddChild(MeasuredDistance);
    SetFloat(distance, "Value", FMDistValue);
    SetText(distance, "Unit", FMDistValueUnitStr);
    SetInt(distance, "UnitCode", FMDistValueUnitCode);
    SetBool(distance, "ValueValid", FMDistValueValid);
    GetEchoMapsSiblingsInXmlNode(root.AddChild(EchoMapsSiblingsSettings));
    GetThresholdCurveDescriptorInXmlNode(root.AddChild(DescriptorBlock), aDataEncode);
    WriteOtherDataToXmlNode(root.AddChild(OtherData));

    // Must come before the checksum, which is calculated over the document.
    header.SetChildInt(AllRecordCount, result);
    TXmlNode crc = header.Child(Crc);
    // The element's text is reset before the calculation, so the checksum does not cover itself. A
    // reader has to reset it the same way before comparing, and a change to the document after the
    // next line would make the stored value wrong.
    crc.SetText(QString());
    crc.SetText(TCRC_GeneratorV2().GetXmlCRC32InHex(&document, QString()));
    if (!ReplaceStreamContent(aStream, document.SaveToBytes()))
        result = 0;
    // Fires the complete event, so handlers run after the attempt to write the stream.
    EndSaveProgress(result);
    return result;
}

// Returns 0 without writing for an empty name, or for an existing file when overwriting is not
// allowed.
int32_t TEchoInfoStorageHolder::SaveToFile(
    const QString& aFileNameWithPath, bool aIfFileExitOwerWrite, bool aDataEncode)
{
    if (aFileNameWithPath.isEmpty() || (QFileInfo::exists(aFileNameWithPath) && !aIfFileExitOwerWrite))
        return 0;
    // The recording is built in memory first, so a save that fails on the way leaves an existing
    // file untouched.
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    const int32_t result = SaveToStream(&buffer, aDataEncode);
    // A result of 0 covers a failed save as well as a recording without records; no file is
    // written in either case.
    if (result == 0 || !WriteFileAtomic(aFileNameWithPath, buffer.data()))
        return 0;
    return result;
}
