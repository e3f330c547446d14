// Reading the echo recording file: the document is read into a temporary store, which this store takes
// (whole or as values only) only when every required part was read and checked.

#include "echo/EchoFileSupport.h"
#include "echo/EchoRecordingXml.h"
#include "echo/EchoXmlValues.h"
#include "echo/TBaseThresholdCurveDescriptorSettings.h"
#include "echo/TCRC_GeneratorV2.h"
#include "echo/TEchoInfoStorageHolder.h"
#include "params/SettingsFileErrorTexts.h"
#include "params/StreamContent.h"
#include "platform/AtomicFile.h"
#include "platform/OwnedObject.h"
#include "platform/TXmlDocument.h"
#include "platform/UpdateBracket.h"

#include <QBuffer>

using namespace EchoRecordingXml;

namespace {

// Turns a parsed recording into store contents in layers: attribute readers with fallback values,
// one reader per kind of item, and section readers that clear a list and refill it. LoadFile and
// LoadFromStream prepare the state of one load and pass the document to LoadDocument, which runs
// the section readers on a temporary store, so a refused section cannot damage the lists in use.
// The load progress counter is shared state: LoadDocument takes each section's record count from
// it, so a section reader has to run its items through the progress bracket. The descriptor and
// the sibling pairs are the parts read into this store directly, after the last check that can
// refuse the file.
QString Name(const char* Text)
{
    return QString::fromLatin1(Text);
}

// Attribute reads with the value to use when the attribute is missing and when it does not convert.
int32_t IntOr(const TXmlNode& N, const char* A, int32_t Missing, int32_t Bad)
{
    std::optional<int32_t> v;
    // Two outcomes are told apart: a failed read means the text is there but does not convert, an
    // empty v after a good read means the attribute is absent. With Missing as the current value
    // and Bad as 0, no attribute keeps the current value and "abc" gives 0.
    return ReadXmlInt(N, Name(A), v) ? v.value_or(Missing) : Bad;
}
uint8_t ByteOr(const TXmlNode& N, const char* A, uint8_t Missing, uint8_t Bad)
{
    std::optional<uint8_t> v;
    return ReadXmlByte(N, Name(A), v) ? v.value_or(Missing) : Bad;
}
uint16_t WordOr(const TXmlNode& N, const char* A, uint16_t Missing, uint16_t Bad)
{
    std::optional<uint16_t> v;
    return ReadXmlWord(N, Name(A), v) ? v.value_or(Missing) : Bad;
}
double FloatOr(const TXmlNode& N, const char* A, double Missing, double Bad)
{
    std::optional<double> v;
    return ReadXmlFloat(N, Name(A), v) ? v.value_or(Missing) : Bad;
}
bool BoolOr(const TXmlNode& N, const char* A, bool Missing, bool Bad)
{
    std::optional<bool> v;
    return ReadXmlBool(N, Name(A), v) ? v.value_or(Missing) : Bad;
}
// An attribute whose empty text counts as missing.
bool Present(const TXmlNode& N, const char* A)
{
    // An absent attribute reads as empty text, so both cases look the same here. Where an empty
    // text is itself a value, as with a caption, HasAttribute is asked instead.
    return !N.Attribute(Name(A)).isEmpty();
}
// The integer key an item element must carry.
std::optional<int32_t> Key(const TXmlNode& N, const char* A)
{
    std::optional<int32_t> v;
    // An element with another name and a key that does not convert give nothing, and an absent key
    // returns the empty v below. The callers cannot tell these apart and refuse the item for each
    // of them.
    if (N.Name() != Item || !ReadXmlInt(N, Name(A), v))
        return std::nullopt;
    return v;
}

// The units a list section states. Unit codes: 0 when missing, a failure when present but bad.
struct TSectionUnits {
    // The number of items the section claims to hold; ReadItems compares it with what it has read.
    int32_t Records = 0;
    QString DistUnit;
    uint8_t DistCode = 0;
    QString AmplUnit;
    uint8_t AmplCode = 0;
};

std::optional<TSectionUnits> ReadSectionUnits(
    const TXmlNode& S, const char* Dist, const char* DistCode, const char* Ampl, const char* AmplCode)
{
    std::optional<int32_t> records;
    std::optional<uint8_t> distCode;
    std::optional<uint8_t> amplCode;
    // The record count is required, the unit codes are not: an absent code passes as an empty
    // value and becomes 0 below, while a code that is present but bad refuses the whole section.
    if (!ReadXmlInt(S, RecordNumber, records) || !records || !ReadXmlByte(S, Name(DistCode), distCode)
        || !ReadXmlByte(S, Name(AmplCode), amplCode))
        return std::nullopt;
    return TSectionUnits { *records, S.Attribute(Name(Dist)), distCode.value_or(0), S.Attribute(Name(Ampl)),
        amplCode.value_or(0) };
}

// The ItemsData of a section, unpacked when it says so; a null handle when it is missing or does not decode.
TXmlNode ItemsOf(TEchoInfoStorageHolder& Store, const TXmlNode& Section)
{
    TXmlNode data = Section.Child(ItemsData);
    std::optional<bool> encoded;
    // An absent mark counts as not packed; one that does not convert refuses the section.
    if (data.IsNull() || !ReadXmlBool(data, Encoded, encoded))
        return {};
    // Goes through the store's virtual hook, so a subclass with its own packing is respected. The
    // data is unpacked within the document itself, and the same handle then shows the plain items.
    if (encoded.value_or(false) && !Store.DecodeXmlNodeData(data))
        return {};
    return data;
}

// Reads every child of Data with ReadOne inside a progress bracket; true when none was refused and their
// number equals Records.
template <class ReadOne>
bool ReadItems(TEchoInfoStorageHolder& Store, const TXmlNode& Data, int32_t Records, ReadOne&& Read)
{
    Store.BeginLoadProgress(Records);
    int added = 0;
    bool ok = true;
    for (const TXmlNode& child : Data.Children()) {
        if (!Read(child)) {
            // Reading stops at the first refused item, but the items added before it stay in the
            // list. The caller has to throw the list away or accept a partial one.
            ok = false;
            break;
        }
        ++added;
        Store.LoadProgressStep(1);
    }
    // Also reached after a refusal, so that the bracket opened above is closed on each path.
    Store.EndLoadProgress(added);
    // A section that states 5 records and holds 4 good ones fails here, although no single item
    // was refused.
    return ok && added == Records;
}

// Restores the list's automatic unit flag, then takes the section's when it converts.
template <class List> void RestoreAutoUnit(List* L, bool Previous, const TXmlNode& Section)
{
    // The previous state comes back first, so an attribute that is absent or does not convert
    // leaves the list as it was before the section was read.
    L->SetAutoUnitDimByUnitCode(Previous);
    std::optional<bool> value;
    if (ReadXmlBool(Section, Name("AutoUnitByUnitCodeOn"), value) && value)
        L->SetAutoUnitDimByUnitCode(*value);
}

template <class Curve> void ReadCurveGeometry(Curve* C, const TXmlNode& S)
{
    // These fallbacks are fixed values, not the curve's present ones: an absent attribute resets
    // the sample time to 0.0, the sample distance to 1.0 and the unit code to 0. The odd spelling
    // of the first name belongs to the file format; with any other spelling the sample time would
    // quietly read as 0.0.
    C->SetSampleTimeInUSec(FloatOr(S, "SampeTInUsec", 0.0, 0.0));
    C->SetOneSampleDistanceValue(FloatOr(S, "SampleDist", 1.0, 1.0));
    C->SetOneSampleDistanceValueUnitCode(ByteOr(S, "SampleDistUCode", 0, 0));
    // "SampleDistValid" and "IndexOfSampleAtZeroDistance" are written but not read back: the list keeps its
    // own (a new map's after a whole-file load), so a file with any value there loads as older versions did.
}

// Distance and amplitude of a sample or point; the amplitude's value and unit count as missing when empty.
template <class Point> void ReadPointValues(Point* P, const TXmlNode& N)
{
    P->SetADValue(WordOr(N, "ADValue", P->GetADValue(), 0));
    P->SetDistValue(FloatOr(N, "DistanceValue", P->GetDistValue(), P->GetDistValue()));
    // An absent mark keeps the item's own state, but an unreadable one makes the distance invalid
    // rather than trusting a damaged statement.
    P->SetDistValueValid(BoolOr(N, "DistanceValueValid", P->GetDistValueValid(), false));
    if (Present(N, "AmplitudeValue"))
        P->SetAmplValue(FloatOr(N, "AmplitudeValue", P->GetAmplValue(), P->GetAmplValue()));
}

bool ReadEchoListRow(TEchoListItems* L, const TSectionUnits& U, int32_t SelectedPeak, const TXmlNode& N)
{
    const std::optional<int32_t> id = Key(N, "ID");
    // Checked before Add, so a refused element leaves no empty row behind.
    if (!id)
        return false;
    TEchoListItem* row = L->Add();
    InUpdate(*row, [&] {
        row->SetNoIndex(*id);
        row->SetDistValue(FloatOr(N, "DistanceValue", row->GetDistValue(), row->GetDistValue()));
        if (Present(N, "AmplitudeValue"))
            row->SetAmplValue(FloatOr(N, "AmplitudeValue", row->GetAmplValue(), row->GetAmplValue()));
        // For both extra values an unreadable text becomes -1.0, while an absent attribute keeps
        // what the new row holds.
        row->SetExtraValue(FloatOr(N, "ExtraValue", row->GetExtraValue(), -1.0));
        row->SetExtraValue2(FloatOr(N, "ExtraValue2", row->GetExtraValue2(), -1.0));
        row->SetAmplADValue(WordOr(N, "AmplADValue", row->GetAmplADValue(), 0));
        const int32_t peak = Present(N, "SelectedPeak") ? IntOr(N, "SelectedPeak", -1, -1) : -1;
        // The section's units apply to every row; a row without its own peak takes the section's.
        row->SetDistUnit(U.DistUnit, U.DistCode);
        row->SetAmplUnit(U.AmplUnit, U.AmplCode);
        // Here -1 stands for "no peak of its own". With 2 as the section's peak, a row whose
        // attribute is absent, empty, unreadable or "-1" gets 2, and a row stating 0 keeps 0.
        row->SetIndexSPeak(peak == -1 ? SelectedPeak : peak);
        row->SetValueOkValid(true);
    });
    return true;
}

bool ReadEchoMapSample(TEchoMapItems* C, const TSectionUnits& U, const TXmlNode& N)
{
    // The ID has to be there and convert, but its value is not stored. A sample's place in the
    // curve follows from the order of the elements, because each one is appended.
    if (!Key(N, "ID"))
        return false;
    TEchoMapItem* sample = C->Add();
    InUpdate(*sample, [&] {
        ReadPointValues(sample, N);
        sample->SetNegativ(BoolOr(N, "Negative", sample->GetNegativ(), false));
        sample->SetDistUnit(U.DistUnit, U.DistCode);
        sample->SetAmplUnit(U.AmplUnit, U.AmplCode);
    });
    return true;
}

bool ReadThresholdPoint(TThresholdMapItems* M, const TSectionUnits& U, const TXmlNode& N)
{
    if (!Key(N, "ID"))
        return false;
    TThresholdMapItem* point = M->Add();
    InUpdate(*point, [&] {
        ReadPointValues(point, N);
        // The identifiers of a point fall back to -1 when unreadable. The visible mark falls back
        // to true instead, so a damaged mark cannot hide a point.
        point->SetThreholdSettingsItemID(IntOr(N, "TrSeItemID", point->GetThreholdSettingsItemID(), -1));
        point->SetVisible(BoolOr(N, "Visible", point->GetVisible(), true));
        point->SetGroupID(IntOr(N, "GroupID", point->GetGroupID(), -1));
        point->SetTypeID(IntOr(N, "TypeID", point->GetTypeID(), -1));
        point->SetLocked(BoolOr(N, "Locked", point->GetLocked(), false));
        point->SetDistUnit(U.DistUnit, U.DistCode);
        point->SetAmplUnit(U.AmplUnit, U.AmplCode);
    });
    return true;
}

bool ReadInfoParam(TEchoMapInfoParamItems* L, const TXmlNode& N)
{
    const std::optional<int32_t> pid = Key(N, "PID");
    if (!pid)
        return false;
    // Add returns a more general type. The unchecked cast holds as long as this list creates
    // TEchoMapInfoParamItem objects, so a change to what the list creates has to be followed here.
    auto* p = static_cast<TEchoMapInfoParamItem*>(L->Add());
    InUpdate(*p, [&] {
        p->SetItemNumberID(*pid);
        p->SetUsedOn(BoolOr(N, "UsedOn", p->GetUsedOn(), p->GetUsedOn()));
        const int32_t digit = IntOr(N, "ParamDigitSType", 0, 0);
        // The number is checked against the enumeration's range before the cast. Values from 0 to
        // that of pdst_DigitD are taken; -1 or anything above becomes pdst_NotSegmented.
        p->SetItemDigit(digit >= 0 && digit <= static_cast<int>(TParamDigitSType::pdst_DigitD)
                ? static_cast<TParamDigitSType>(digit)
                : TParamDigitSType::pdst_NotSegmented);
        if (N.HasAttribute(Name("Caption")))
            p->SetCaption(N.Attribute(Name("Caption")));
        p->SetValue(FloatOr(N, "Value", p->GetValueInFloat(), p->GetValueInFloat()));
        // Applied after the number, so the stored text has the last word when the file carries
        // one, even an empty one. CopyOnlyValuesTo keeps the same order.
        if (N.HasAttribute(Name("ValueInStr")))
            p->SetValue(N.Attribute(Name("ValueInStr")));
        p->SetValueUnit(N.Attribute(Name("ValueUnit")));
        if (Present(N, "ValueUnitCode"))
            p->SetValueUnitCode(ByteOr(N, "ValueUnitCode", p->GetValueUnitCode(), 0));
        p->SetSecurityLevel(WordOr(N, "SecurityLevel", p->GetSecurityLevel(), p->GetSecurityLevel()));
        // From here on most marks fall back to false, not to the item's state: a file that does
        // not mention them switches them off.
        p->SetUseSecurityLevelSeparetFromParamItem(BoolOr(N, "UseSecLevelSepPItem", false, false));
        p->SetWriteSecurityLevelValueToParamItemEnabled(BoolOr(N, "WriteSecLevValueToPItemEnabled", false, false));
        p->SetChecked(BoolOr(N, "CheckedState", false, false));
        p->SetUplDwnChecked(BoolOr(N, "UplDwlCheckedState", false, false));
        p->SetSelected(BoolOr(N, "SelectedState", false, false));
        p->SetGroupID(IntOr(N, "GroupID", p->GetGroupID(), p->GetGroupID()));
        p->SetValueValid(BoolOr(N, "ValueValid", false, false));
    });
    return true;
}

bool ReadWinInfo(TEchoMapWinInfo* W, const TXmlNode& N)
{
    std::optional<bool> ok;
    // The validity mark is the one attribute this block must have. Without it the function leaves
    // W untouched, and the caller has to mark the window invalid.
    if (N.Name() != WinInfo || !ReadXmlBool(N, Name("ValueOkValid"), ok) || !ok)
        return false;
    InUpdate(*W, [&] {
        W->SetValueOkValid(*ok);
        // An absent position or width keeps the present value, an unreadable index or count
        // becomes -1, and an unreadable distance or height becomes 0.0.
        W->SetStartPozIndex(IntOr(N, "StartPozIndex", W->GetStartPozIndex(), -1));
        W->SetWidthItemCount(IntOr(N, "WidthItemCount", W->GetWidthItemCount(), -1));
        W->SetStartPozDist(FloatOr(N, "StartPozDist", W->GetStartPozDist(), 0.0));
        W->SetWidthInDist(FloatOr(N, "WidthInDist", W->GetWidthInDist(), 0.0));
        W->SetDistUnitCode(ByteOr(N, "DistUnitCode", W->GetDistUnitCode(), 0));
        W->SetHeight(FloatOr(N, "Height", W->GetHeight(), 0.0));
        W->SetHeightUnitCode(ByteOr(N, "HeightUnitCode", W->GetHeightUnitCode(), 0));
    });
    return true;
}

// Curve part of an echo map or threshold map section: units, geometry and points into C (cleared first).
template <class Curve, class ReadPoint>
bool ReadCurveSection(TEchoInfoStorageHolder& Store, const TXmlNode& S, Curve* C, ReadPoint&& Read)
{
    // Units and item data are checked before C is cleared, so a section refused for its header or
    // packing leaves the curve as it was. Once the clearing has run, a refused item leaves C
    // partly filled.
    const std::optional<TSectionUnits> units = ReadSectionUnits(
        S, "DistanceValueUnit", "DistanceValueUnitCode", "AmplitudeValueUnit", "AmplitudeValueUnitCode");
    if (!units)
        return false;
    const TXmlNode data = ItemsOf(Store, S);
    if (data.IsNull())
        return false;
    const bool previousAuto = C->GetAutoUnitDimByUnitCode();
    bool ok = false;
    InUpdate(*C, [&] {
        C->Clear();
        // Automatic units stay off while the section's unit texts and codes are set and the items
        // are added, so that both are kept as the file states them. RestoreAutoUnit has to come
        // after the items for the same reason.
        C->SetAutoUnitDimByUnitCode(false);
        C->SetDistAndAmplUnit(units->DistUnit, units->DistCode, units->AmplUnit, units->AmplCode);
        ReadCurveGeometry(C, S);
        // The answer leaves the bracket through the captured ok; false stays in place if the items
        // are refused or their number is wrong.
        ok = ReadItems(Store, data, units->Records, [&](const TXmlNode& N) { return Read(C, *units, N); });
        RestoreAutoUnit(C, previousAuto, S);
    });
    return ok;
}

bool ReadThresholdSection(TEchoInfoStorageHolder& Store, const TXmlNode& S, TThresholdMapItems* M)
{
    if (S.IsNull() || !M)
        return false;
    // The map's own attributes are set before its points are checked, so they change even when the
    // section is refused afterwards. An absent or unreadable map ID becomes -1.
    InUpdate(*M, [&] {
        M->SetTresholdMapID(IntOr(S, "THMapID", -1, -1));
        M->SetCaptionName(S.Attribute(Name("THMapCaptionName")));
        M->SetUplDwlChecked(BoolOr(S, "UplDwlChecked", false, false));
        M->SetShowInhibitItems(BoolOr(S, "ShowInhibitItems", false, false));
    });
    return ReadCurveSection(Store, S, M, ReadThresholdPoint);
}

} // namespace

bool TEchoInfoStorageHolder::LoadEchoListValuesFromXmlNode(TXmlNode aXmlRootItem)
{
    if (aXmlRootItem.IsNull())
        return false;
    const std::optional<TSectionUnits> units
        = ReadSectionUnits(aXmlRootItem, "DistanceUnit", "DistanceUnitCode", "AmplitudeUnit", "AmplitudeUnitCode");
    std::optional<int32_t> peak;
    // The peak is required at section level because rows without one fall back to it. A stated -1
    // is accepted and then simply means that no peak is known.
    if (!units || !ReadXmlInt(aXmlRootItem, Name("SelectedPeak"), peak) || !peak)
        return false;
    const TXmlNode data = ItemsOf(*this, aXmlRootItem);
    if (data.IsNull())
        return false;
    TEchoListItems* list = FEchoListItems.get();
    const bool previousAuto = list->GetAutoUnitDimByUnitCode();
    bool ok = false;
    // The same sequence as for a curve: clear, automatic units off, units, rows, automatic units
    // back. The checks above come first so that a bad section header does not empty the list.
    InUpdate(*list, [&] {
        list->Clear();
        list->SetAutoUnitDimByUnitCode(false);
        list->SetDistAndAmplUnit(units->DistUnit, units->DistCode, units->AmplUnit, units->AmplCode);
        ok = ReadItems(
            *this, data, units->Records, [&](const TXmlNode& N) { return ReadEchoListRow(list, *units, *peak, N); });
        RestoreAutoUnit(list, previousAuto, aXmlRootItem);
    });
    return ok;
}

bool TEchoInfoStorageHolder::LoadEchoMapValuesFromXmlNode(TXmlNode aXmlRootItem, TEchoMapItems* aCurve)
{
    if (aXmlRootItem.IsNull() || !aCurve)
        return false;
    if (!ReadCurveSection(*this, aXmlRootItem, aCurve, ReadEchoMapSample))
        return false;
    TEchoMapWinInfo* info = aCurve->GetEchoMapWinInfo();
    // The window block is optional and does not decide the answer. A curve that is filled again
    // may still hold an earlier window, so that one is marked invalid rather than left standing
    // beside the new samples.
    if (!ReadWinInfo(info, aXmlRootItem.Child(WinInfo)))
        info->SetValueOkValid(false);
    return true;
}

bool TEchoInfoStorageHolder::LoadEchoMapsItemValuesFromXmlNode(TXmlNode aXmlRootItem, TEchoMapsItem* aEntry)
{
    std::optional<int32_t> id;
    // The ID is the one required attribute of the entry; without it neither the entry nor its
    // curve is changed.
    if (aXmlRootItem.IsNull() || !aEntry || !ReadXmlInt(aXmlRootItem, Name("EMapID"), id) || !id)
        return false;
    InUpdate(*aEntry, [&] {
        // The entry takes the ID from the file. CopyOnlyValuesTo later finds the target entry by
        // this ID, so in a values-only load the file's ID, not its position, decides which curve
        // is filled.
        aEntry->SetEItemID(*id);
        aEntry->SetCaptionName(aXmlRootItem.Attribute(Name("EMapCaptionName")));
        aEntry->GetEchoMap()->SetUplDwlChecked(BoolOr(aXmlRootItem, "UplDwlChecked", false, false));
    });
    return LoadEchoMapValuesFromXmlNode(aXmlRootItem, aEntry->GetEchoMap());
}

bool TEchoInfoStorageHolder::LoadThreholdMapValuesFromXmlNode(TXmlNode aXmlRootItem)
{
    return ReadThresholdSection(*this, aXmlRootItem, FThresholdMapItems.get());
}

bool TEchoInfoStorageHolder::LoadInterfaceThreholdMapValuesFromXmlNode(TXmlNode aXmlRootItem)
{
    return ReadThresholdSection(*this, aXmlRootItem, FInterfaceThresholdMapItems.get());
}

bool TEchoInfoStorageHolder::LoadEchoMapParamInfosValuesFromXmlNode(TXmlNode aXmlRootItem)
{
    std::optional<int32_t> records;
    if (aXmlRootItem.IsNull() || !ReadXmlInt(aXmlRootItem, RecordNumber, records) || !records)
        return false;
    const TXmlNode data = ItemsOf(*this, aXmlRootItem);
    if (data.IsNull())
        return false;
    TEchoMapInfoParamItems* items = GetEchoInfoParameters();
    bool ok = false;
    // Two brackets, because the list belongs to the parameters object: the outer one holds for the
    // object, the inner one for its list. Both stay open until the last item is read.
    InUpdate(*FEchoMapInfoParameters.Get(), [&] {
        InUpdate(*items, [&] {
            items->Clear();
            ok = ReadItems(*this, data, *records, [&](const TXmlNode& N) { return ReadInfoParam(items, N); });
        });
    });
    return ok;
}

bool TEchoInfoStorageHolder::LoadEchoMapsSiblingsFromXmlNode(TXmlNode aXmlRootItem)
{
    std::optional<int32_t> records;
    // An unreadable record number stops here before any pair is set. An absent one passes and
    // counts as 0 in the comparison at the end, so it matches only a section without usable pairs.
    if (aXmlRootItem.IsNull() || !ReadXmlInt(aXmlRootItem, RecordNumber, records))
        return false;
    int counted = 0;
    InUpdate(*FEchoMapsItems, [&] {
        for (const TXmlNode& child : aXmlRootItem.Children(Item)) {
            std::optional<int32_t> id, map, sibling;
            // A pair with an absent or bad part, or with the ID -1, is passed over and not
            // counted; the pairs after it are still set.
            if (!ReadXmlInt(child, Name("ID"), id) || !id || *id == -1 || !ReadXmlInt(child, Name("EMapID"), map)
                || !map || !ReadXmlInt(child, Name("SiblingID"), sibling) || !sibling)
                continue;
            ++counted;
            FEchoMapsItems->SetItemSibling(*map, *sibling);
        }
    });
    // With 4 pairs stated and one of them unusable, the other three are set and the answer is
    // false, since 3 is not 4. The answer reports the mismatch and undoes nothing.
    return counted == records.value_or(0);
}

bool TEchoInfoStorageHolder::LoadThresholdCurveDescriptorFromXmlNode(TXmlNode aXmlRootItem)
{
    TBaseThresholdCurveDescriptorSettings* descriptor = FThresholdCurveDescriptorSettings;
    // The block sits inside an element of the same name: LoadDocument passes the outer one, and
    // the count, the packing mark and the data are found in the inner one.
    const TXmlNode block = aXmlRootItem.Child(DescriptorBlock);
    std::optional<int32_t> count;
    std::optional<bool> encoded;
    if (!descriptor || block.IsNull() || !ReadXmlInt(block, DataCount, count) || !count
        || !ReadXmlBool(block, Encoded, encoded))
        return false;
    TXmlNode data = block.Child(DescriptorData);
    // Without a data element the read succeeds only if the block states 0 entries, and the
    // descriptor then stays as it is.
    if (data.IsNull())
        return *count == 0;
    if (encoded.value_or(false) && !DecodeXmlNodeData(data))
        return false;
    BeginLoadProgress(*count);
    bool loaded = false;
    InUpdate(*descriptor, [&] { loaded = descriptor->LoadThresholdCurveDescriptorSettingsFromXmlNode(data, false); });
    // The descriptor answers only yes or no, so the stated count is reported for a success and 0
    // for a failure. LoadDocument does not add these entries to the total it returns.
    EndLoadProgress(loaded ? *count : 0);
    return loaded;
}

void TEchoInfoStorageHolder::CopyOnlyValuesTo(TEchoInfoStorageHolder* aTarget) const
{
    if (!aTarget)
        return;
    aTarget->FMDistValue = FMDistValue;
    aTarget->FMDistValueValid = FMDistValueValid;
    aTarget->FMDistValueUnitStr = FMDistValueUnitStr;
    aTarget->FMDistValueUnitCode = FMDistValueUnitCode;

    TEchoListItems* list = aTarget->GetEchoList();
    InUpdate(*list, [&] {
        // The target's rows are replaced completely, unlike its information parameters further
        // down, which are updated in place.
        list->Clear();
        list->SetDistValueUnit(FEchoListItems->GetDistUnitStr(), FEchoListItems->GetDistUnitCode());
        list->SetAmplValueUnit(FEchoListItems->GetAmplUnitStr(), FEchoListItems->GetAmplUnitCode());
        for (int i = 0; i < FEchoListItems->Count(); ++i)
            list->AddFromOtherItem(FEchoListItems->GetItem(i));
    });

    TEchoMapsItems* maps = aTarget->GetEchoMaps();
    InUpdate(*maps, [&] {
        // The curves below are filled by appending, without a clearing of their own, so they rely
        // on this call. The entries themselves have to survive it because they are looked up by ID
        // next. A target entry without a partner in this store keeps its caption but ends without
        // samples.
        maps->ClearAllItemsEchoMap();
        for (int i = 0; i < FEchoMapsItems->Count(); ++i) {
            const TEchoMapsItem* from = FEchoMapsItems->GetItem(i);
            TEchoMapsItem* to = maps->FindItemByID(from->GetEItemID());
            // An entry whose ID the target does not know is skipped; no new entry is created for
            // it.
            if (!to)
                continue;
            const TEchoMapItems* source = from->GetEchoMap();
            TEchoMapItems* curve = to->GetEchoMap();
            InUpdate(*to, [&] {
                InUpdate(*curve, [&] {
                    curve->SetDistAndAmplUnit(source->GetDistUnitStr(), source->GetDistUnitCode(),
                        source->GetAmplUnitStr(), source->GetAmplUnitCode());
                    curve->SetSampleTimeInUSec(source->GetSampleTimeInUSec());
                    curve->SetOneSampleDistanceValue(source->GetOneSampleDistanceValue());
                    curve->SetOneSampleDistanceValueUnitCode(source->GetOneSampleDistanceValueUnitCode());
                    curve->GetEchoMapWinInfo()->Assign(source->GetEchoMapWinInfo());
                    for (int k = 0; k < source->Count(); ++k)
                        curve->AddFromOtherItem(source->GetItem(k));
                });
            });
        }
    });

    TEchoMapInfoParameters* params = aTarget->GetEchoMapParamInfos();
    InUpdate(*params, [&] {
        const TEchoMapInfoParamItems* from = GetEchoInfoParameters();
        for (int i = 0; i < from->Count(); ++i) {
            const TEchoMapInfoParamItem* source = from->GetItem(i);
            // A parameter is matched by its number together with its digit type, since the number
            // alone may occur for several digits. Nothing is cleared here: a target parameter
            // without a partner keeps its old value, and a source parameter without one is
            // dropped.
            TEchoMapInfoParamItem* to = aTarget->GetEchoInfoParameters()->FindItemByParamNumberIDAndDigitType(
                source->GetItemNumberID(), source->GetItemDigit());
            if (!to)
                continue;
            InUpdate(*to, [&] {
                // Number first, then text, as in ReadInfoParam. Caption, security level, group and
                // check marks are left to the target.
                to->SetValue(source->GetValueInFloat());
                to->SetValue(source->GetValueInStr());
                to->SetValueUnit(source->GetValueUnit());
                to->SetValueUnitCode(source->GetValueUnitCode());
            });
        }
    });

    // Serves both threshold maps. It copies units, sample geometry and points; the target's map
    // ID, caption and transfer mark are not touched.
    const auto copyMap = [](const TThresholdMapItems* From, TThresholdMapItems* To) {
        InUpdate(*To, [&] {
            To->SetDistAndAmplUnit(
                From->GetDistUnitStr(), From->GetDistUnitCode(), From->GetAmplUnitStr(), From->GetAmplUnitCode());
            To->SetSampleTimeInUSec(From->GetSampleTimeInUSec());
            To->SetOneSampleDistanceValue(From->GetOneSampleDistanceValue());
            To->SetOneSampleDistanceValueUnitCode(From->GetOneSampleDistanceValueUnitCode());
            To->Clear();
            for (int k = 0; k < From->Count(); ++k)
                To->AddFromOtherItem(From->GetItem(k));
        });
    };
    copyMap(FThresholdMapItems.get(), aTarget->GetThresholdMap());
    copyMap(FInterfaceThresholdMapItems.get(), aTarget->GetInterfaceThresholdMap());
}

int32_t TEchoInfoStorageHolder::LoadFromStream(QIODevice* aStream, bool aCheckCRCAtLoad, bool aCopyFromOnlyValuesToIn)
{
    if (!aStream)
        return 0;
    // The number of records is not known yet, so the bracket opens with 0 and LoadDocument
    // supplies the total later. Each way out from here has to close this bracket and clear the
    // refresh flag that is set below.
    BeginLoadProgress(0);
    FLastLoadedCRCIsError = false;
    FLastLoadErrorText.clear();
    SetRefreshFlag();
    int32_t total = 0;
    TXmlDocument document;
    const QByteArray content = ReadStreamContent(aStream).value_or(QByteArray());
    const bool parsed = document.LoadFromBytes(content);
    const TXmlNode root = parsed ? document.DocumentElement() : TXmlNode();
    // A null header stands for all failures up to this point: no XML, a root with another name, or
    // no header element. The branch below then looks at the raw content to choose the message;
    // well-formed XML with a foreign root ends as "not an echo data file".
    const TXmlNode header = root.IsNull() || root.Name() != Root ? TXmlNode() : root.Child(Header);
    if (header.IsNull()) {
        // An empty or cut-off recording is named as such: it may be a recording that was never finished.
        if (content.trimmed().isEmpty())
            FLastLoadErrorText = QStringLiteral("The file is empty.");
        else if (!parsed && content.trimmed().startsWith('<'))
            FLastLoadErrorText = QStringLiteral("The file is damaged or incomplete.");
        else
            FLastLoadErrorText = QStringLiteral("The file is not an echo data file.");
        EndLoadProgress(0);
        ClearRefreshFlag();
        return 0;
    }
    total = LoadDocument(document, header, aCheckCRCAtLoad, aCopyFromOnlyValuesToIn);
    // LoadDocument records the version before it checks anything else, so a refused file would
    // otherwise leave its version behind as the last loaded one.
    if (total == 0)
        FLastLoadedModuleVersion = {};
    EndLoadProgress(total);
    ClearRefreshFlag();
    return total;
}

int32_t TEchoInfoStorageHolder::LoadDocument(
    TXmlDocument& Document, TXmlNode Header, bool aCheckCRCAtLoad, bool aCopyFromOnlyValuesToIn)
{
    const TXmlNode root = Document.DocumentElement();
    FLastLoadedModuleVersion = ParseModuleVersion(Header.ChildText(VersionInfo)).value_or(TEInfoSHVersionType {});
    const TXmlNode allCount = Header.Child(AllRecordCount);
    // -1 means that the file states no total. The number serves the progress display alone and is
    // not compared with the records actually read.
    const int32_t expected = allCount.IsNull() ? -1 : Header.ChildInt(AllRecordCount, -1);
    TXmlNode crc = Header.Child(Crc);
    // Three cases: no element counts as a stored 0, a readable text gives its number, and an
    // unreadable text gives nothing, which always fails the check below.
    const std::optional<uint32_t> storedCrc = crc.IsNull() ? std::optional<uint32_t>(0) : StoredCrc(crc.Text());
    // The checksum is taken over the whole document, this element included, and a sum cannot
    // contain itself. The text is therefore emptied first, after the stored value has been read.
    if (!crc.IsNull())
        crc.SetText(QString());

    // Receives the sections while this store keeps its contents. It has no owner and lives until
    // the function returns, so each early return below discards what was read so far.
    TOwnedObject<TEchoInfoStorageHolder> temporary = MakeOwnedObject<TEchoInfoStorageHolder>(nullptr);
    TEchoInfoStorageHolder& work = *temporary;
    if (expected > 0)
        SetLoadProgressTotal(expected);
    if (aCheckCRCAtLoad) {
        // Has to run before the section readers, because they unpack Base64 data within the same
        // document and would change what is summed. A mismatch is reported through this flag, and
        // the error text stays empty.
        FLastLoadedCRCIsError = !storedCrc || *storedCrc != TCRC_GeneratorV2().GetXmlCRC32(&Document);
        if (FLastLoadedCRCIsError)
            return 0;
    }
    const TXmlNode extended = Header.Child(ExtendedHeaderData);
    // The handler is asked only when the element exists and a handler is set. It gets this store
    // as sender, not the temporary one, and runs before any list is read; its refusal ends the
    // load without an error text.
    if (!extended.IsNull() && OnEndReadExtendedDataFromXMLHeader && !OnEndReadExtendedDataFromXMLHeader(this, extended))
        return 0;

    int32_t total = 0;
    // Adds up the records of one section after another: 12 echoes and curves of 100, 100, 0 and 0
    // samples make 212 so far. A refusal brings over the reason, since the reader left it in the
    // temporary store. Without a stated total the progress total grows along with the sum.
    const auto counted = [&](bool ok) {
        if (!ok) {
            FLastLoadErrorText = work.FLastLoadErrorText;
            return false;
        }
        total += work.GetAktLoadedItemCount();
        if (expected == -1)
            SetLoadProgressTotal(total);
        return true;
    };
    if (!counted(work.LoadEchoListValuesFromXmlNode(root.Child(EchoListData))))
        return 0;
    // All four curve sections are required, although each may be empty: an absent one arrives as a
    // null element, is refused and ends the load. Section i goes to the entry at position i.
    for (int i = 0; i < 4; ++i)
        if (!counted(
                work.LoadEchoMapsItemValuesFromXmlNode(root.Child(EchoMapSections[i]), work.GetEchoMapsItemByIndex(i))))
            return 0;
    // The threshold maps are optional and told apart by order alone: the first element is the main
    // map, the second the interface map. An interface map therefore cannot stand alone in a file,
    // and further elements are ignored.
    const QList<TXmlNode> thresholdMaps = root.Children(ThresholdMapData);
    if (thresholdMaps.size() > 0 && !counted(work.LoadThreholdMapValuesFromXmlNode(thresholdMaps[0])))
        return 0;
    if (thresholdMaps.size() > 1 && !counted(work.LoadInterfaceThreholdMapValuesFromXmlNode(thresholdMaps[1])))
        return 0;
    if (!counted(work.LoadEchoMapParamInfosValuesFromXmlNode(root.Child(EchoInfoParamData))))
        return 0;
    // A load reports its records, and none is a failed load: such a file must not replace what the store
    // holds (nor the attached descriptor) while its caller is told that nothing was loaded.
    if (total == 0) {
        FLastLoadErrorText = QStringLiteral("The file holds no echo data: every list in it is empty.");
        return 0;
    }

    const TXmlNode distance = root.Child(MeasuredDistance);
    std::optional<double> value;
    std::optional<uint8_t> unitCode;
    std::optional<bool> valid;
    // The distance is taken as a whole or not at all, and its absence does not refuse the file. If
    // a part is absent or bad, the temporary store keeps its initial 0 marked invalid, and that
    // replaces the distance this store held.
    if (!distance.IsNull() && ReadXmlFloat(distance, Name("Value"), value) && value
        && ReadXmlByte(distance, Name("UnitCode"), unitCode) && unitCode
        && ReadXmlBool(distance, Name("ValueValid"), valid) && valid) {
        work.FMDistValue = *value;
        work.FMDistValueUnitStr = distance.Attribute(Name("Unit"));
        work.FMDistValueUnitCode = *unitCode;
        work.FMDistValueValid = *valid;
    }

    // The descriptor is read straight into the attached one; its answer does not decide the load.
    const TXmlNode descriptorBlock = root.Child(DescriptorBlock);
    // Placed after the last check that can refuse the file, because it changes the attached
    // descriptor at once and no temporary copy could be dropped.
    if (!descriptorBlock.IsNull())
        LoadThresholdCurveDescriptorFromXmlNode(descriptorBlock);
    // Called on this store even if the element is absent, so an override has to cope with a null
    // node. The contents are taken over afterwards, so list values set by an override here would
    // be overwritten.
    ReadOtherDataFromXmlNode(root.Child(OtherData));

    if (aCopyFromOnlyValuesToIn) {
        work.CopyOnlyValuesTo(this);
    } else {
        // The temporary store has no descriptor, so taking it leaves this store's descriptor as read above.
        Assign(&work);
        // Needs the entries that Assign has just brought in, because the pairs name them by ID.
        // The values-only form leaves this out and so keeps the existing siblings. The answer does
        // not affect the result.
        LoadEchoMapsSiblingsFromXmlNode(root.Child(EchoMapsSiblingsSettings));
    }
    return total;
}

int32_t TEchoInfoStorageHolder::LoadFromFile(const QString& aFileNameWithPath, bool aCheckCRCAtLoad)
{
    return LoadFile(aFileNameWithPath, aCheckCRCAtLoad, false);
}

int32_t TEchoInfoStorageHolder::LoadOnlyValuesFromFile(const QString& aFileNameWithPath, bool aCheckCRCAtLoad)
{
    return LoadFile(aFileNameWithPath, aCheckCRCAtLoad, true);
}

int32_t TEchoInfoStorageHolder::LoadFile(const QString& aFileNameWithPath, bool aCheckCRCAtLoad, bool aOnlyValues)
{
    // Every load answers for itself: a refusal never leaves the previous load's reason behind.
    FLastLoadedCRCIsError = false;
    FLastLoadErrorText.clear();
    if (aFileNameWithPath.isEmpty())
        return 0;
    QString reason;
    // The reason alone, as the store's other reasons: the messages that show it name the file themselves.
    const std::optional<QByteArray> content = ReadWholeFile(aFileNameWithPath, nullptr, &reason);
    // A file that cannot be read ends here, before LoadFromStream, so neither the progress bracket
    // nor the refresh flag is touched. The reason has to be set on this path, since LoadFromStream
    // clears it again at its start.
    if (!content) {
        FLastLoadErrorText = SettingsFileReadFault(aFileNameWithPath, reason);
        return 0;
    }
    QBuffer buffer;
    buffer.setData(*content);
    buffer.open(QIODevice::ReadOnly);
    return LoadFromStream(&buffer, aCheckCRCAtLoad, aOnlyValues);
}
