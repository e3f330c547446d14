#pragma once
// Element and attribute names of the echo recording file, shared by its writer and its reader.

#include <QString>

#include <cstdint>
#include <type_traits>

class TEchoMapItems;

namespace EchoRecordingXml {

// Whether a curve's "IndexOfSampleAtZeroDistance" can stand in the file: -1 (none) or, for an echo map, one
// of its samples (a threshold map's points are no samples, so there only the sign counts). The writer puts
// -1 for an index that names no sample (a map whose samples were cleared keeps its index). The reader does
// not take the value back: a loaded list keeps its own.
template <class Curve> bool ZeroDistanceIndexStands(const Curve& C, int32_t Index)
{
    return Index == -1 || (Index >= 0 && (!std::is_same_v<Curve, TEchoMapItems> || Index < C.Count()));
}

inline const QString Root = QStringLiteral("EchoInfoStorageHolderSettingsDataBlock");
inline const QString Header = QStringLiteral("Header");
inline const QString VersionInfo = QStringLiteral("VersionInfo");
inline const QString Crc = QStringLiteral("CRC");
inline const QString ExtendedHeaderData = QStringLiteral("ExtendedHeaderData");
inline const QString AllRecordCount = QStringLiteral("AllRecordCount");
inline const QString EchoListData = QStringLiteral("EchoListData");
inline const QString EchoMapSections[4] = { QStringLiteral("LFEchoMapData"), QStringLiteral("SFEchoMapData"),
    QStringLiteral("LWEchoMapData"), QStringLiteral("SWEchoMapData") };
inline const QString ThresholdMapData = QStringLiteral("ThresholdMapData");
inline const QString EchoInfoParamData = QStringLiteral("EchoInfoParamData");
inline const QString MeasuredDistance = QStringLiteral("MeasuredDistance");
inline const QString EchoMapsSiblingsSettings = QStringLiteral("EchoMapsSiblingsSettings");
inline const QString DescriptorBlock = QStringLiteral("ThresholdCurveDescriptorSettings");
inline const QString DescriptorData = QStringLiteral("ThCDSettingsData");
inline const QString DataCount = QStringLiteral("DataCount");
inline const QString OtherData = QStringLiteral("OtherData");
inline const QString ItemsData = QStringLiteral("ItemsData");
inline const QString Item = QStringLiteral("Item");
inline const QString Encoded = QStringLiteral("Encoded");
inline const QString RecordNumber = QStringLiteral("RecordNumber");
inline const QString WinInfo = QStringLiteral("EchoMapWinInfoData");

} // namespace EchoRecordingXml
