// The map element of TEchoMapHolder: writing the valid points and reading a whole map back.

#include "echo/EchoXmlValues.h"
#include "echo/EchomapSingleText.h"
#include "echo/TEchoMapHolder.h"
#include "platform/UpdateBracket.h"

#include <memory>
#include <optional>
#include <vector>

namespace {

const QString RecordNumberAttr = QStringLiteral("Record_Number");
const QString DistanceUnitAttr = QStringLiteral("Distance_Unit");
const QString DistanceUnitCodeAttr = QStringLiteral("Distance_UnitCode");
const QString AmplitudeUnitAttr = QStringLiteral("Amplitude_Unit");
const QString AmplitudeUnitCodeAttr = QStringLiteral("Amplitude_UnitCode");
const QString SelectedPeakAttr = QStringLiteral("Selected_Peak");
const QString ItemElement = QStringLiteral("Item");
const QString IDAttr = QStringLiteral("ID");
const QString DistanceValueAttr = QStringLiteral("Distance_Value");
const QString AmplitudeValueAttr = QStringLiteral("Amplitude_Value");
// The echo documents use "." whatever the screen's settings.
constexpr QChar XmlDecimalSeparator = u'.';

using EchomapContainer::TEchoMapItem;

// What the map element itself says; every point read takes its units and peak.
struct TMapHeader {
    int32_t RecordNumber = 0;
    QString DistUnit;
    uint8_t DistUnitCode = 0;
    QString AmplUnit;
    uint8_t AmplUnitCode = 0;
    int32_t SelectedPeak = -1;
};

// Record_Number, the unit texts and Selected_Peak must be there and read; the unit codes may be missing
// (0) but must read when present.
std::optional<TMapHeader> ReadMapHeader(const TXmlNode& Node)
{
    std::optional<int32_t> records;
    std::optional<QString> distUnit;
    std::optional<QString> amplUnit;
    std::optional<int32_t> peak;
    std::optional<uint8_t> distCode;
    std::optional<uint8_t> amplCode;
    if (!ReadXmlInt(Node, RecordNumberAttr, records) || !records || !ReadXmlText(Node, DistanceUnitAttr, distUnit)
        || !distUnit || !ReadXmlText(Node, AmplitudeUnitAttr, amplUnit) || !amplUnit
        || !ReadXmlInt(Node, SelectedPeakAttr, peak) || !peak || !ReadXmlByte(Node, DistanceUnitCodeAttr, distCode)
        || !ReadXmlByte(Node, AmplitudeUnitCodeAttr, amplCode))
        return std::nullopt;
    return TMapHeader { *records, *distUnit, distCode.value_or(0), *amplUnit, amplCode.value_or(0), *peak };
}

// An Item element: its name, a non-empty integer ID and both values must read. The unit attributes and
// Selected_Peak are optional; one that is missing or does not read takes its default.
bool ReadXmlItem(const TXmlNode& Node, TEchoMapItem& Item)
{
    std::optional<int32_t> id;
    std::optional<double> distance;
    std::optional<double> amplitude;
    if (Node.Name() != ItemElement || Node.Attribute(IDAttr).isEmpty() || !ReadXmlInt(Node, IDAttr, id) || !id
        || !ReadXmlFloat(Node, DistanceValueAttr, distance) || !distance
        || !ReadXmlFloat(Node, AmplitudeValueAttr, amplitude) || !amplitude)
        return false;
    std::optional<QString> distUnit;
    std::optional<QString> amplUnit;
    std::optional<uint8_t> distCode;
    std::optional<uint8_t> amplCode;
    std::optional<int32_t> peak;
    ReadXmlText(Node, DistanceUnitAttr, distUnit);
    ReadXmlText(Node, AmplitudeUnitAttr, amplUnit);
    const bool distCodeOk = ReadXmlByte(Node, DistanceUnitCodeAttr, distCode);
    const bool amplCodeOk = ReadXmlByte(Node, AmplitudeUnitCodeAttr, amplCode);
    const bool peakOk = ReadXmlInt(Node, SelectedPeakAttr, peak);
    InUpdate(Item, [&] {
        Item.SetNoIndex(*id);
        Item.SetDistValue(static_cast<float>(*distance));
        Item.SetAmplValue(static_cast<float>(*amplitude));
        Item.SetDistUnitStr(distUnit.value_or(QString()));
        Item.SetDistUnitCode(distCodeOk ? distCode.value_or(0) : 0);
        Item.SetAmplUnitStr(amplUnit.value_or(QString()));
        Item.SetAmplUnitCode(amplCodeOk ? amplCode.value_or(0) : 0);
        Item.SetIndexSPeak(peakOk ? peak.value_or(-1) : -1);
        Item.SetValueValidOk(true);
    });
    return true;
}

} // namespace

bool TEchoMapHolder::GetValuesInXmlNode(TXmlNode aXmlRootItem)
{
    const int32_t valid = ValidItemCount();
    if (aXmlRootItem.IsNull() || valid == 0)
        return false;
    CallEvent(FOnSaveStart, this);
    int32_t written = 0;
    bool result = false;
    try {
        const TItem* first = GetFirstItem();
        aXmlRootItem.SetAttributeInt(RecordNumberAttr, valid);
        aXmlRootItem.SetAttribute(DistanceUnitAttr, first ? first->GetDistUnitStr() : QString());
        aXmlRootItem.SetAttributeInt(DistanceUnitCodeAttr, first ? first->GetDistUnitCode() : 0);
        aXmlRootItem.SetAttribute(AmplitudeUnitAttr, first ? first->GetAmplUnitStr() : QString());
        aXmlRootItem.SetAttributeInt(
            AmplitudeUnitCodeAttr, first ? first->GetAmplUnitCode() : TItem::DefaultAmplUnitCode);
        aXmlRootItem.SetAttributeInt(SelectedPeakAttr, GetSelectedPeakNoIndex());
        written = WriteXmlItems(aXmlRootItem, valid);
        result = written == valid;
        if (written > 0 && written < valid) {
            aXmlRootItem.SetAttributeInt(RecordNumberAttr, written);
            result = true;
        }
    } catch (...) {
        result = false;
    }
    CallEvent(FOnSaveComplete, this, written);
    return result;
}

int32_t TEchoMapHolder::WriteXmlItems(TXmlNode aXmlRootItem, int32_t Valid)
{
    int32_t written = 0;
    ForEachRow([&](const TItem* item) {
        if (!item->GetValueValidOk())
            return;
        TXmlNode node = aXmlRootItem.AddChild(ItemElement);
        node.SetAttributeInt(IDAttr, item->GetNoIndex());
        node.SetAttribute(DistanceValueAttr, EchomapSingleText(item->GetDistValue(), XmlDecimalSeparator));
        node.SetAttribute(AmplitudeValueAttr, EchomapSingleText(item->GetAmplValue(), XmlDecimalSeparator));
        ++written;
        CallEvent(FOnSaveProgress, this, Valid, written);
    });
    return written;
}

bool TEchoMapHolder::LoadValuesFromXmlNode(const TXmlNode& aXmlRootItem)
{
    if (aXmlRootItem.IsNull())
        return false;
    const std::optional<TMapHeader> header = ReadMapHeader(aXmlRootItem);
    if (!header)
        return false;
    // Every point is read before the holder is touched: a map that fails changes nothing.
    std::vector<std::unique_ptr<TItem>> points;
    for (const TXmlNode& child : aXmlRootItem.Children()) {
        auto point = std::make_unique<TItem>();
        if (!ReadXmlItem(child, *point))
            return false;
        point->SetDistUnitStr(header->DistUnit);
        point->SetDistUnitCode(header->DistUnitCode);
        point->SetAmplUnitStr(header->AmplUnit);
        point->SetAmplUnitCode(header->AmplUnitCode);
        points.push_back(std::move(point));
    }
    // Selected_Peak is written as the peak's number (ID); the points keep the peak as a list position, so
    // the number is turned back into the position of the point that carries it.
    int32_t peakPosition = -1;
    for (size_t i = 0; header->SelectedPeak != -1 && i < points.size() && peakPosition < 0; ++i)
        if (points[i]->GetNoIndex() == header->SelectedPeak)
            peakPosition = static_cast<int32_t>(i);
    for (const auto& point : points)
        point->SetIndexSPeak(peakPosition);
    const auto count = static_cast<int32_t>(points.size());
    if (count != header->RecordNumber || (FTableMaxSize >= 0 && count > FTableMaxSize))
        return false;
    CallEvent(FOnLoadStart, this);
    int32_t added = 0;
    InUpdate(*this, [&] {
        DeleteAllRows();
        for (const auto& point : points) {
            if (TItem* item = Add()) {
                item->Assign(point.get());
                ++added;
            }
            CallEvent(FOnLoadProgress, this, header->RecordNumber, added);
        }
    });
    CallEvent(FOnLoadComplete, this, added);
    return added == header->RecordNumber;
}
