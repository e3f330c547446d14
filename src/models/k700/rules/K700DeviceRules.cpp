/*
 * Maps a device's state to the choices its windows act on, without keeping state between calls. A
 * sub-type is first turned into a variant, and the model, tab, device and edition texts are all
 * chosen by that variant. An echo request is looked up as a table row giving its batch status and
 * its text for an empty preparation. K700EchoRequestOutcome then decides whether the request runs,
 * and K700NothingPreparedMessage builds the text from the row.
 */
#include "models/k700/rules/K700DeviceRules.h"

#include "models/k700/K700Identity.h"

#include <QCoreApplication>

#include <array>

namespace {

// Rows are found by their Request value, so only the first place matters: that row is also the
// fallback of the lookup. The texts are merely marked here and are translated when a message is
// built.
constexpr std::array K700EchoDeviceRequestRows {
    TK700EchoDeviceRequestRow { TK700EchoDeviceRequest::ApplyThresholdSettings, TSystemStatus::sys_stat_SendSettings,
        QT_TRANSLATE_NOOP("K700DeviceRules",
            "The threshold settings could not be prepared for sending: nothing was sent to the device.") },
    TK700EchoDeviceRequestRow { TK700EchoDeviceRequest::ReadThresholdSettings, TSystemStatus::sys_stat_ReadSettings,
        QT_TRANSLATE_NOOP("K700DeviceRules",
            "The threshold settings read could not be prepared: nothing was read from the device.") },
    TK700EchoDeviceRequestRow { TK700EchoDeviceRequest::ResetThresholdSettings, TSystemStatus::sys_stat_SendSettings,
        QT_TRANSLATE_NOOP(
            "K700DeviceRules", "The threshold settings reset could not be prepared: nothing was sent to the device.") },
    // No parameter selected for download: the request is empty by the user's choice.
    TK700EchoDeviceRequestRow {
        TK700EchoDeviceRequest::WriteEchoInfoParams, TSystemStatus::sys_stat_SendSettings, nullptr },
};

} // namespace

TK700ProgWindowVariant K700ProgWindowVariantOf(uint16_t aDeviceSubTypeID)
{
    return aDeviceSubTypeID != 0 ? TK700ProgWindowVariant::K700 : TK700ProgWindowVariant::KR700;
}

QString K700ProgWindowModelText(TK700ProgWindowVariant aVariant)
{
    return aVariant == TK700ProgWindowVariant::K700 ? QStringLiteral("KJ700") : QStringLiteral("KR700");
}

QString K700ProgWindowDeviceTab(TK700ProgWindowVariant aVariant)
{
    return aVariant == TK700ProgWindowVariant::K700 ? QStringLiteral("Device (KJ700 - RadiSONA)")
                                                    : QStringLiteral("Device (KR700 - RadiSONA)");
}

QString K700ProgWindowDeviceName(TK700ProgWindowVariant aVariant)
{
    return aVariant == TK700ProgWindowVariant::K700 ? QStringLiteral("KJ-700") : QStringLiteral("KR-700");
}

QString K700EditionModelName(TK700ProgWindowVariant aVariant)
{
    // The variant's numeric value is the index, so EditionNames must keep the order of the enum:
    // K700 is 0, KR700 is 1.
    const std::string_view name = K700Identity.EditionNames[static_cast<size_t>(aVariant)];
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

const TK700EchoDeviceRequestRow& K700EchoDeviceRequestRow(TK700EchoDeviceRequest aRequest)
{
    for (const TK700EchoDeviceRequestRow& row : K700EchoDeviceRequestRows)
        if (row.Request == aRequest)
            return row;
    // Reached only for a value without a row. A reference has to refer to something, so the first
    // row is given.
    return K700EchoDeviceRequestRows.front();
}

TK700EchoRequestOutcome K700EchoRequestOutcome(TSystemStatus aNetworkStatus, bool aPrepared)
{
    // The network is tested first, so a request made while it is busy is dropped even when its
    // batch was prepared.
    if (aNetworkStatus != TSystemStatus::sys_stat_IDLE)
        return TK700EchoRequestOutcome::Dropped;
    return aPrepared ? TK700EchoRequestOutcome::Start : TK700EchoRequestOutcome::NothingPrepared;
}

QString K700NothingPreparedMessage(const TK700EchoDeviceRequestRow& aRow, const QString& aWhy)
{
    // The context must equal the one in the table's markers, or the translation is not found.
    const QString text = aRow.NothingPreparedText
        ? QCoreApplication::translate("K700DeviceRules", aRow.NothingPreparedText)
        : QString();
    return aWhy.isEmpty() ? text : text + QStringLiteral("\r\n") + aWhy;
}
