#pragma once
// Decisions of the K700 device object that need no window: which programming window a device gets, the
// edition texts of that window, and how the echo diagram window's four device requests run (the system
// status of each batch and what the user is told when a request builds nothing).

#include "hart/HARTNetworkTypes.h"

#include <QString>

#include <cstdint>
#include <optional>

// The two near-twin programming windows: the KJx700 sub-type gets the K700 window, every other sub-type
// (0, also while the factory identification has not been read) the KR700 window.
enum class TK700ProgWindowVariant { K700, KR700 };

TK700ProgWindowVariant K700ProgWindowVariantOf(uint16_t aDeviceSubTypeID);
// The maker's model text of a variant ("KJ700", "KR700").
QString K700ProgWindowModelText(TK700ProgWindowVariant aVariant);
// The plain window's device page caption ("Device (KJ700 - RadiSONA)") and device name ("KJ-700") of a variant.
QString K700ProgWindowDeviceTab(TK700ProgWindowVariant aVariant);
QString K700ProgWindowDeviceName(TK700ProgWindowVariant aVariant);
// The edition model name of a variant ("PHW-3", "PHW-8").
QString K700EditionModelName(TK700ProgWindowVariant aVariant);

// The four requests of the echo diagram window, answered by the device object while the network is idle.
enum class TK700EchoDeviceRequest {
    ApplyThresholdSettings,
    ReadThresholdSettings,
    ResetThresholdSettings,
    WriteEchoInfoParams
};

struct TK700EchoDeviceRequestRow {
    TK700EchoDeviceRequest Request;
    TSystemStatus BatchStatus;
    // Shown when the preparation built nothing; null: nothing is said (the request was empty by choice).
    const char* NothingPreparedText;
};

const TK700EchoDeviceRequestRow& K700EchoDeviceRequestRow(TK700EchoDeviceRequest aRequest);
// The row's nothing-prepared text with the reason on a line of its own, when there is one.
QString K700NothingPreparedMessage(const TK700EchoDeviceRequestRow& aRow, const QString& aWhy);

// What a request does: nothing while the network is busy (dropped without a message); with the network
// idle, start the prepared batch, or tell the user when nothing was prepared.
enum class TK700EchoRequestOutcome { Dropped, Start, NothingPrepared };

TK700EchoRequestOutcome K700EchoRequestOutcome(TSystemStatus aNetworkStatus, bool aPrepared);
