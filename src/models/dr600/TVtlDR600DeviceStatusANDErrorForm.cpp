#include "models/dr600/TVtlDR600DeviceStatusANDErrorForm.h"

namespace {

constexpr TWinColor Err = TWinColor::clRed;
constexpr TWinColor Warn = TWinColor::clYellow;

const TModelStatusTable DR600Status {
    { "Calc. Mode 0", "Calc. Mode 1", "Calc. Mode 2", "Manual Programming mode", "Remote Programming mode",
        "Simulation mode is active", "User Secret Code is present", "Relay state", "Device is locked by USC",
        "Factory Locked", "QDU detected", "-", "On board logger open for read", "Device is in Calibration mode",
        "Measured value stable", "Com mode3 is active" },
    { "No Echo", "Hardware failure (EEPROM Com. Err.)", "Incorrect checksum (EEPROM CRC Err.)", "VMT Input Error",
        "VMT Output Error", "VMT Size Error", "VMT Input over range", "Hardware failure (AC COM. Err.)",
        "Long fall, Long finish", "Echo in blocking range", "Echo in far blocking",
        "Pt. Error (Break in the temperature sensor circuit)", "Overflow",
        "Relay state update error, Interanl comm. error", "Parameter integrity error", "-" },
    { Err, Err, Err, Err, Err, Err, Err, Err, Warn, Warn, Warn, Warn, Warn, Warn, Warn, TWinColor::clNone },
};

} // namespace

const TModelStatusTable& DR600StatusTable()
{
    return DR600Status;
}

TVtlDR600DeviceStatusANDErrorForm::TVtlDR600DeviceStatusANDErrorForm(TComponent* AOwner, int aNodeID, int aDeviceID)
    : TVtlModelDeviceStatusForm(AOwner, aNodeID, aDeviceID, DR600Status)
{
    setObjectName(QStringLiteral("TVtlDR600DeviceStatusANDErrorForm"));
}
