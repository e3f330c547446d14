#pragma once
// Decoding of the K700's extended variable block (command 141) into its holders. The data field (after
// the two HART status bytes) carries 57 bytes, or 85 and more from firmware that adds the polled
// parameters P72 to QV; values are big-endian, floats IEEE singles.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

class TVtlK700VariablesExtHolder;
class TAdditionalDevStatusAndErrorK700;
class THART_VtlK700MeasBlock;

// The shortest data field that is taken, and the shortest that also carries P72 to QV.
constexpr int K700VariablesExtMinDataSize = 57;
constexpr int K700VariablesExtFullDataSize = 85;

struct TK700VariablesExtTargets {
    TVtlK700VariablesExtHolder* Holder = nullptr;
    // Gets the warning word in its device-specific bytes 4 and 5; may be null.
    TAdditionalDevStatusAndErrorK700* AdditionalStatus = nullptr;
    // Gets the error/status word at once and the values when the holder's update ends; may be null.
    THART_VtlK700MeasBlock* MeasBlock = nullptr;
    // The text of a unit code (the engine's, which knows the maker's codes).
    std::function<QString(uint8_t)> UnitText;
    // A litre value in the totaliser unit; without it totalisers stay in litres.
    std::function<double(double aLitres, uint8_t aUnitCode)> LitresToUnit;
};

// False (nothing changed) for a data field shorter than 57 bytes or without a holder. Otherwise the
// block opens an update and takes the error/status word, the holder takes every value inside one update,
// the warning word goes to the additional status, the holder's update ends (the block copies it), the
// block's PV is marked valid unless the device sent it as NaN, and the block's update ends.
bool ApplyK700VariablesExtReply(const QByteArray& aData, const TK700VariablesExtTargets& aTargets);
