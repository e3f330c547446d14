// The K700 engine's reply parsers fed with damaged replies made from good ones (fixed seed, bounded runs): no
// parser reads past the data that arrived (the sanitizers watch), and a refused reply leaves the ID tables
// and the measured values the engine holds exactly as they were.

#include "models/k700/engine/K700DescriptorPage.h"
#include "models/k700/engine/THART_VtlK700.h"
#include "models/k700/engine/TVtlK700VariablesExtHolder.h"

#include "SimFrame.h"
#include "support/ByteMutator.h"
#include "support/HartEngineReplies.h"
#include "support/HexBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace {

QByteArray K700Float(float Value)
{
    QByteArray out;
    hartsim::PutFloat(out, Value);
    return out;
}

// One request of the engine and good data bytes of its reply.
struct TK700ReplySeed {
    const char* Name;
    std::function<bool(THART_VtlK700&)> Request;
    QList<QByteArray> Data;
};

QList<TK700ReplySeed> K700ReplySeeds()
{
    TK700DescriptorBody body;
    body.DistanceUnitCode = 45;
    body.GainMultipliers = { 1.0f, 2.0f, 3.0f, 4.0f };
    body.Masks[1] = { 2.5f, 0x0123, 0.5f };
    const QByteArray descriptor = EncodeK700DescriptorBody(body);
    QByteArray p96Page = Hex("0000 0000 00 09");
    for (int i = 0; i < 10; ++i)
        p96Page += i == 6 ? Hex("1100 01020345") : QByteArray(6, char(i));
    const auto idTexts = [](uint8_t Mask, int Content) {
        return Hex("0000 0000") + QByteArray(1, char(Mask)) + QByteArray(Content - 5, 'A');
    };
    return {
        { "id tables", [](THART_VtlK700& e) { return e.ReadFactoryIDTables_CMD170(0); },
            { Hex("0000 0000 00 04D2 044E 0131 0007 09 0012 0010 0001") } },
        { "id texts", [](THART_VtlK700& e) { return e.ReadFactoryIDTables_CMD170(15); }, { idTexts(15, 69) } },
        { "id versions", [](THART_VtlK700& e) { return e.ReadFactoryIDTables_CMD170(240); }, { idTexts(240, 81) } },
        { "id flash", [](THART_VtlK700& e) { return e.ReadFactoryIDTables_CMD170(250); }, { idTexts(250, 21) } },
        { "coarse geometry", [](THART_VtlK700& e) { return e.ReadSweepControl_Cmd202(); },
            { Hex("0000 0000") + K700Float(1.5f) + K700Float(0.02f) + K700Float(3.0f) + K700Float(0.1f)
                + QByteArray(5, 0) } },
        { "parameter page", [](THART_VtlK700& e) { return e.ReadTableByPageCmd144(0, 9); }, { p96Page } },
        { "descriptor page", [](THART_VtlK700& e) { return e.ReadTableByPageCmd144(12, 0); },
            { Hex("0000 0000 0C 00") + descriptor, Hex("0000 0000 0C 01") + descriptor } },
        { "echo pair", [](THART_VtlK700& e) { return e.RdEchoListPairCmd136(1); },
            { Hex("0000 0000 02 01 01 2D") + K700Float(3.5f) + K700Float(0.0f) + Hex("00") } },
        { "relay test", [](THART_VtlK700& e) { return e.WriteRelayTestMode(2); }, { Hex("0000 0080") } },
        { "test signal", [](THART_VtlK700& e) { return e.WriteHARTTestSignalMode(1); }, { Hex("00") } },
        { "variables block", [](THART_VtlK700& e) { return e.ReadDeviceVariablesExtCmd141(); },
            { Hex("0000 0001 1234 29 449A5000 2D 40200000 2D 41040000 3FE00000 29 00000000000186A0"
                  " FFFFFFFFFFFFFFFF 20 41AC0000 41400000 32 4B 00000002 C0600000 3F800000 14 3F000000 03"
                  " 00010203 2D 40800000 20 41A00000") } },
    };
}

auto HeldIDTables(const TDeviceFactoryIDTablesDataHolder& Tables)
{
    return std::make_tuple(Tables.GetValid(), Tables.GetHWFeatureSubCode(), Tables.GetFWFeatureSubCode(),
        Tables.GetPartNumber(), Tables.GetVantrelSerialNumber(), Tables.GetElteroSzam(), Tables.GetSensorSerialNumber(),
        Tables.GetLabeledName(), Tables.GetProgramVersionTableBytes(), Tables.GetFlashIDTableBytes());
}

// The measured values of the extended variable block, bit for bit (a NaN the device sent compares equal).
QByteArray HeldVariables(const TVtlK700VariablesExtHolder& Holder)
{
    const TVtlK700VariablesExtValues& v = Holder.Values();
    QByteArray out;
    for (double value : { v.PVValue, v.SVValue, v.LevelValue, v.DistValue, v.SensorTempValue, v.OutputCurrentValue,
             v.TVValue, v.QVValue })
        out.append(reinterpret_cast<const char*>(&value), sizeof value);
    for (uint64_t value : { v.TOT1Int64MiliLiter, v.TOT2Int64MiliLiter, uint64_t(v.WarningBits) })
        out.append(reinterpret_cast<const char*>(&value), sizeof value);
    return out;
}

} // namespace

// In the calibration operating mode the echo pair takes the K700's own layout: both layouts are damaged.
TEST(K700ReplyMutation, DamagedRepliesNeverReadPastTheirDataAndRefusedOnesChangeNothing)
{
    for (const bool calibrationMode : { false, true }) {
        TOwnedObject<THART_VtlK700> engine { NewObject<THART_VtlK700>(nullptr) };
        engine->SetDeviceIDData(Hart7Device());
        engine->SetDeviceCalUzemMod(calibrationMode);
        for (const TK700ReplySeed& seed : K700ReplySeeds()) {
            // The good reply first, so the held values are not all empty when a damaged one is refused.
            ASSERT_TRUE(seed.Request(*engine)) << seed.Name;
            engine->Process(ReplyTo(*engine, seed.Data.first()));
            TByteMutator mutator(seed.Data);
            for (int i = 0; i < 1000; ++i) {
                ASSERT_TRUE(seed.Request(*engine)) << seed.Name << ' ' << i;
                const auto before = HeldIDTables(*engine->FactoryIDTables());
                const QByteArray variables = HeldVariables(*engine->VariablesExtHolder());
                const QByteArray data = mutator.Next().left(250);
                const TComError result = engine->Process(ReplyTo(*engine, data));
                if (result != TComError::cerr_OK) {
                    ASSERT_EQ(HeldIDTables(*engine->FactoryIDTables()), before) << seed.Name << ' ' << i;
                    ASSERT_EQ(HeldVariables(*engine->VariablesExtHolder()), variables) << seed.Name << ' ' << i;
                }
            }
        }
    }
}
