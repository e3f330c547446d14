/*
 * Translates the component's line settings into one QSerialPort configuration, value by value and
 * without touching a port. MapSerialLineSettings calls a small helper for each setting and keeps
 * no state between calls. The helpers are independent except for RTS, whose level depends on the
 * flow control already chosen, so that is worked out first.
 */
#include "transport/SerialLineMapping.h"

namespace {

// The default sits after the switch, so a value outside the enumeration also gives eight bits; the
// parity and stop bit helpers fall back to none and one in the same way.
QSerialPort::DataBits MapDataBits(TDataBits DataBits)
{
    switch (DataBits) {
    case TDataBits::dbFive:
        return QSerialPort::Data5;
    case TDataBits::dbSix:
        return QSerialPort::Data6;
    case TDataBits::dbSeven:
        return QSerialPort::Data7;
    case TDataBits::dbEight:
        break;
    }
    return QSerialPort::Data8;
}

QSerialPort::Parity MapParity(TParityBits Bits)
{
    switch (Bits) {
    case TParityBits::prOdd:
        return QSerialPort::OddParity;
    case TParityBits::prEven:
        return QSerialPort::EvenParity;
    case TParityBits::prMark:
        return QSerialPort::MarkParity;
    case TParityBits::prSpace:
        return QSerialPort::SpaceParity;
    case TParityBits::prNone:
        break;
    }
    return QSerialPort::NoParity;
}

QSerialPort::StopBits MapStopBits(TStopBits StopBits)
{
    switch (StopBits) {
    case TStopBits::sbOne5StopBits:
        return QSerialPort::OneAndHalfStop;
    case TStopBits::sbTwoStopBits:
        return QSerialPort::TwoStop;
    case TStopBits::sbOneStopBit:
        break;
    }
    return QSerialPort::OneStop;
}

// CTS output flow or an RTS handshake is hardware flow control; otherwise XON/XOFF in either direction
// is software flow control. The driver has no DTR/DSR handshake, so those flags only change the DTR level.
QSerialPort::FlowControl MapFlowControl(const TComFlowControl& Flow)
{
    // Hardware control is tested first and wins when XON/XOFF is set as well.
    if (Flow.GetOutCTSFlow() || Flow.GetControlRTS() == TRTSFlowControl::rtsHandshake)
        return QSerialPort::HardwareControl;
    if (Flow.GetXonXoffIn() || Flow.GetXonXoffOut())
        return QSerialPort::SoftwareControl;
    return QSerialPort::NoFlowControl;
}

// Gives a level for each setting, never an empty value: a DTR handshake simply holds the line
// high.
std::optional<bool> MapDTR(TDTRFlowControl Control)
{
    switch (Control) {
    case TDTRFlowControl::dtrDisable:
        return false;
    case TDTRFlowControl::dtrEnable:
    case TDTRFlowControl::dtrHandshake:
        break;
    }
    return true;
}

std::optional<bool> MapRTS(TRTSFlowControl Control)
{
    switch (Control) {
    case TRTSFlowControl::rtsEnable:
        return true;
    case TRTSFlowControl::rtsHandshake:
        return std::nullopt;
    case TRTSFlowControl::rtsDisable:
    case TRTSFlowControl::rtsToggle:
        break;
    }
    return false;
}

} // namespace

TSerialLineConfig MapSerialLineSettings(TBaudRate BaudRate, int32_t CustomBaudRate, const TComParity& Parity,
    TStopBits StopBits, TDataBits DataBits, const TComFlowControl& FlowControl)
{
    TSerialLineConfig config;
    // The custom rate counts only with brCustom: 250000 passes through, while 0 or -1 becomes 0.
    const int32_t rate = BaudRate == TBaudRate::brCustom ? CustomBaudRate : BaudRateToInt(BaudRate);
    config.BaudRate = rate > 0 ? rate : 0;
    config.DataBits = MapDataBits(DataBits);
    config.Parity = MapParity(Parity.GetBits());
    config.StopBits = MapStopBits(StopBits);
    config.FlowControl = MapFlowControl(FlowControl);
    config.DTR = MapDTR(FlowControl.GetControlDTR());
    // CTS flow alone is enough to leave RTS to the driver: even with rtsEnable the result is then
    // empty, not true.
    config.RTS
        = config.FlowControl == QSerialPort::HardwareControl ? std::nullopt : MapRTS(FlowControl.GetControlRTS());
    return config;
}
