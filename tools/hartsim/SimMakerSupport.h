#pragma once
// What the maker's command handlers of a simulated device share: the access a command needs, the reply
// framing with the error and status words first, and the registration that checks manufacturer, length and
// access before a handler runs.

#include "SimDevice.h"

#include <functional>

namespace hartsim {

enum class MakerAccess { Any, Remote, Calibration, SensorCalibration };
using MakerHandler = std::function<SimReply(SimDevice&, SimMaker&, const QByteArray&)>;

uint8_t MakerByte(const QByteArray& Data, int Index);
uint16_t MakerU16(const QByteArray& Data, int Index);
// The error word and the status word as replies carry them.
QByteArray MakerErrStat(const SimMaker& M);
SimReply MakerOk(const QByteArray& Data);
// Parameter Number's value as the maker's replies carry it: a 32-bit unsigned integer for attribute 17, else
// a single (its ParamBits where set).
void PutMakerParamValue(QByteArray& Out, const SimMaker& M, int Number);
// A maker's command needing at least Needs data bytes and the given access; Change tells whether a
// successful answer counts as a configuration change.
void SetMakerCommand(
    SimDevice& Device, uint8_t Command, int Needs, MakerAccess Needed, bool Change, MakerHandler Handle);

// Commands 136, 137, 141, 144, 145, 180, 201 to 203 and 206 of the echo-measuring transmitters.
void RegisterMakerTableCommands(SimDevice& Device);

} // namespace hartsim
