#pragma once
// The markers data file: charted status bits as XML records of hexadecimal bytes, with a header whose
// CRC-32 covers every record byte (and nothing of the header). Widget-free: the markers window hands it
// the records, tests call it directly.

#include "devicewindows/TChartModel.h"
#include "platform/TDateTime.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class TDeviceIdentData;
class TMyLocalSettingsInfo;

struct TMarkerRecord {
    TDateTime Time = 0;
    QByteArray Bytes;
};

// The record of sample Index: RecordSize bytes; for every series but Selection, bit (tag mod 8) of byte
// (tag div 8) is set exactly when the series' value at that point is 1. None when the chart has no series
// or the first series has no point Index.
std::optional<TMarkerRecord> BuildMarkerRecord(
    const TChartModel& Chart, int Index, int RecordSize, const TChartSeries* Selection);

struct TMarkersFileHeader {
    QString Title;
    // Written when set.
    std::optional<QString> Version;
    bool CRCOn = true;
    const TMyLocalSettingsInfo* LocalSettings = nullptr;
    // Device data are written when given.
    const TDeviceIdentData* Device = nullptr;
    TDateTime Creation = 0;
};

struct TMarkersDocument {
    QByteArray Bytes;
    int RecordCount = 0;
    uint32_t CRC = 0;
};

// The whole file for SampleCount samples; Record(i) gives sample i's record or none (skipped, not
// counted), Progress(i) is told after each sample.
TMarkersDocument WriteMarkersFile(const TMarkersFileHeader& Header, int SampleCount,
    const std::function<std::optional<TMarkerRecord>(int)>& Record, const std::function<void(int)>& Progress = {});
