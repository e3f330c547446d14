#pragma once
// How the serial port component's line settings translate to QSerialPort's. A pure mapping: no port is
// touched here, so the translation is tested on its own and TCustomComPort only applies the result.

#include "transport/ComPortTypes.h"

#include <QSerialPort>

#include <optional>

struct TSerialLineConfig {
    // Bits per second; 0 when there is no usable rate (brCustom without a custom rate), and then the
    // port keeps the rate it has.
    qint32 BaudRate = 0;
    QSerialPort::DataBits DataBits = QSerialPort::Data8;
    QSerialPort::Parity Parity = QSerialPort::NoParity;
    QSerialPort::StopBits StopBits = QSerialPort::OneStop;
    QSerialPort::FlowControl FlowControl = QSerialPort::NoFlowControl;
    // Levels to hold on the modem lines while the port is open; empty when a handshake drives the line.
    // RTS toggled for sending idles low: whoever writes raises it around each frame.
    std::optional<bool> DTR;
    std::optional<bool> RTS;

    bool operator==(const TSerialLineConfig&) const = default;
};

TSerialLineConfig MapSerialLineSettings(TBaudRate BaudRate, int32_t CustomBaudRate, const TComParity& Parity,
    TStopBits StopBits, TDataBits DataBits, const TComFlowControl& FlowControl);
