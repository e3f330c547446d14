/*
 * Sets up a simulated K400 whose extra values live in one SimK400, shared by the command handlers
 * and device hooks that capture it. Motion and length unit changes write into that state; commands
 * 141, 128 and 129 read it together with the device's own primary value and its error and status
 * words. A P49 write through command 132 only leaves a pending command there, and later command
 * 141 requests count it down and then switch the status bit. Commands 128 and 129 show the status
 * word but do not advance the countdown.
 */
#include "SimModelK400.h"

#include "SimDevice.h"
#include "SimMakerSupport.h"
#include "SimModels.h"
#include "SimUnits.h"

namespace hartsim {

namespace {

constexpr uint16_t BkgImagePresentBit = 0x8000;
constexpr uint8_t SaveBkgImage = 1;
constexpr uint8_t ClearBkgImage = 2;
constexpr int BkgImageCommandParam = 49;

// Applies a waiting P49 command once its replies have passed.
void StepBkgImage(SimMaker& M, SimK400& K)
{
    // With BkgImageNeverConfirms set, the command stays pending and the status bit keeps its old
    // state.
    if (K.PendingBkgImageCommand == 0 || K.BkgImageNeverConfirms)
        return;
    // With a count of 2, the first command 141 lowers it to 1 and the second to 0, both replying
    // with the old bit; the third finds 0 and switches the bit.
    if (K.PendingBkgImageReplies > 0) {
        --K.PendingBkgImageReplies;
        return;
    }
    if (K.PendingBkgImageCommand == SaveBkgImage)
        M.StatusWord |= BkgImagePresentBit;
    else
        M.StatusWord &= static_cast<uint16_t>(~BkgImagePresentBit);
    K.PendingBkgImageCommand = 0;
}

// The order of the appends is the layout: 4 bytes of error and status words, 2 of warnings, five
// values with a unit byte (25), three bare floats (12) and two percent bytes make 45.
QByteArray VariablesExt(const SimDevice& D, const SimMaker& M, const SimK400& K)
{
    // value(0) yields a default variable when the device has no dynamic variables, where at(0)
    // would need one.
    const SimVariable pv = D.Dynamic.value(0);
    QByteArray out = MakerErrStat(M);
    PutU16(out, K.WarningBits);
    PutUnitFloat(out, pv.UnitCode, pv.Value);
    PutUnitFloat(out, K.BaseUnit, K.BaseValue);
    PutUnitFloat(out, K.LevelUnit, K.Level);
    PutFloat(out, K.Distance);
    PutUnitFloat(out, K.TotaliserUnit, K.TOT1);
    PutFloat(out, K.TOT2);
    PutUnitFloat(out, K.TemperatureUnit, K.Temperature);
    PutFloat(out, D.LoopCurrent);
    out.append(static_cast<char>(K.SensorPercentExt));
    out.append(static_cast<char>(K.OutputPercentExt));
    return out;
}

// The head of commands 128 and 129: error and status words, PV with its unit, the sensor temperature.
QByteArray MeasuredHead(const SimDevice& D, const SimMaker& M, const SimK400& K)
{
    const SimVariable pv = D.Dynamic.value(0);
    QByteArray out = MakerErrStat(M);
    PutUnitFloat(out, pv.UnitCode, pv.Value);
    PutUnitFloat(out, K.TemperatureUnit, K.Temperature);
    return out;
}

void SetK400Params(SimMaker& M)
{
    const struct {
        int Number;
        double Value;
        uint8_t Unit;
    } rows[] = {
        { 0, 0, 0 },
        { 1, 1, 0 },
        { 2, 0, 0 },
        { 4, 18.0, 45 },
        { 5, 0.2, 45 },
        { 8, 4.0, 39 },
        { 9, 1, 0 }, // gain / measurement mode, 0 to 2
        { 10, 0, 45 },
        { 11, 18.0, 45 },
        { 12, 0, 0 },
        { 20, 10, 51 },
        { 25, 0, 0 },
        { 26, 5, 0 },
        { 27, 5, 0 },
        { 29, 3, 0 },
        { 32, 1, 0 },
        { 35, 0, 0 },
        { 37, 20, 51 },
        { 40, 0, 0 },
        { 47, 0, 0 },
        { 49, 0, 0 },
        { 74, 12.5, 0 },
        { 97, 125, 0 },
        { 98, 0, 0 },
        { 99, 0, 0 },
    };
    for (const auto& row : rows) {
        // The default is copied from the finished entry, so value, attribute and unit agree in
        // both tables; parameters without a row keep what they had.
        M.Params[static_cast<size_t>(row.Number)] = { row.Value, 2, row.Unit };
        M.DefaultParams[static_cast<size_t>(row.Number)] = M.Params[static_cast<size_t>(row.Number)];
    }
}

} // namespace

std::shared_ptr<SimK400> ConfigureK400Device(SimDevice& Device, uint16_t DeviceType)
{
    auto k400 = std::make_shared<SimK400>();
    SimIdentity& id = Device.Identity;
    id.ManufacturerID = SimMaker::Manufacturer;
    id.PrivateLabel = SimMaker::Manufacturer;
    id.DeviceType = DeviceType;
    id.HARTRevision = 5;
    SimMaker& M = Device.Maker;
    SetK400Params(M);
    M.EchoMap = { { 1.8f, -10.0f }, { 4.6f, -22.0f }, { 9.3f, -35.0f }, { 14.75f, -18.0f } };
    // The check keeps a type that is already listed from being entered twice.
    for (uint16_t type : K400Identity.DeviceTypes)
        if (!M.EchoMapDeviceTypes.contains(type))
            M.EchoMapDeviceTypes.append(type);

    Device.CurrentRangeParams = SimMakerCurrentRange;
    // The level follows the moving primary value, the distance is what is left of the zero-level distance
    // (P04), the sensor and output percentages follow the level's and the output's.
    Device.OnMotion = [k400](SimDevice& D) {
        const float level = D.Dynamic.value(0).Value;
        k400->Level = level;
        // P04 is read at each motion step, so a changed zero-level distance counts at once: 18.0 -
        // 3.25 gives 14.75. A level above P04 gives a negative distance.
        k400->Distance = static_cast<float>(D.Maker.Params[4].Value) - level;
        k400->SensorPercent = D.Maker.LevelPercent;
        k400->SensorPercentExt = SimPercentByte(D.Maker.LevelPercent);
        // The percent of range may run from -1.25 to 103.125 under motion (3.8 to 20.5 mA); the
        // byte holds it within 0 to 100.
        k400->OutputPercentExt = SimPercentByte(D.PercentOfRange);
    };
    // Command 141 reports the level and the distance in the engineering unit too.
    Device.Maker.OnParamWritten = [k400](SimDevice& D, uint8_t Number, double OldValue) {
        const SimUnitChange change = SimLengthUnitChangeOfWrite(D.Maker, Number, OldValue);
        // This hook takes the place of any earlier OnParamWritten, so it has to call
        // SimFollowLengthUnit itself.
        SimFollowLengthUnit(D, Number, OldValue);
        if (!change.Changed())
            return;
        // The value is converted before BaseUnit is replaced on the next line, because BaseUnit
        // names the unit to convert from.
        k400->BaseValue = static_cast<float>(SimConvertLength(k400->BaseValue, k400->BaseUnit, change.To));
        k400->BaseUnit = SimFollowLengthCode(k400->BaseUnit, change);
        k400->LevelUnit = SimFollowLengthCode(k400->LevelUnit, change);
    };
    SetMakerCommand(Device, 141, 0, MakerAccess::Any, false, [k400](SimDevice& D, SimMaker& M, const QByteArray&) {
        // The step comes before the reply is built, so the request that finds the count at 0
        // already reports the new status bit.
        StepBkgImage(M, *k400);
        return MakerOk(VariablesExt(D, M, *k400));
    });
    SetMakerCommand(Device, 128, 0, MakerAccess::Any, false, [k400](SimDevice& D, SimMaker& M, const QByteArray&) {
        QByteArray out = MeasuredHead(D, M, *k400);
        PutFloat(out, k400->SensorPercent);
        PutFloat(out, D.LoopCurrent);
        return MakerOk(out);
    });
    SetMakerCommand(Device, 129, 0, MakerAccess::Any, false, [k400](SimDevice& D, SimMaker& M, const QByteArray&) {
        QByteArray out = MeasuredHead(D, M, *k400);
        PutUnitFloat(out, k400->TotaliserUnit, k400->TOT1);
        PutFloat(out, k400->TOT2);
        return MakerOk(out);
    });
    // The family's parameter write, and a P49 command starts the device's work on its background image.
    const SimCommandHandler familyWrite = Device.Handler(132);
    // The earlier handler is fetched before this one replaces it and is kept by value; looking up
    // 132 inside the lambda would find the lambda itself.
    Device.SetHandler(132, [k400, familyWrite](SimDevice& D, const SimRequest& R) {
        SimReply reply = familyWrite(D, R);
        // A refused write starts nothing, and the empty check must stand before the read of
        // Data[0], the parameter number.
        if (reply.ResponseCode != 0 || R.Data.isEmpty() || static_cast<uint8_t>(R.Data[0]) != BkgImageCommandParam)
            return reply;
        // The command is taken from the stored parameter, after the family's handler has decoded
        // and written it, not from the request bytes.
        const auto command = static_cast<uint8_t>(D.Maker.Params[BkgImageCommandParam].Value);
        if (command == SaveBkgImage || command == ClearBkgImage) {
            // A second save or clear before confirmation replaces the waiting one and restarts the
            // count; other P49 values leave a waiting command in place.
            k400->PendingBkgImageCommand = command;
            k400->PendingBkgImageReplies = k400->BkgImageRepliesBeforeConfirm;
        }
        return reply;
    });
    // The handlers hold their own references, so a caller may drop this pointer without ending the
    // state's life.
    return k400;
}

} // namespace hartsim
