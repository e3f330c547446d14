// Numbers from a device that an integer field cannot hold: each engine turns them into an error (or, where
// its format says so, a clamp), never into a conversion the sanitizer reports. Then the engines of every
// model fed with damaged replies made from good ones (fixed seed, bounded runs).

#include "SimFrame.h"
#include "hart/THART_VtlDx600.h"
#include "hart/THART_VtlGenWithRWTableCmds.h"
#include "levra/ProgramModels.h"
#include "models/k700/engine/THART_VtlK700.h"
#include "models/network/THARTNetwork.h"
#include "platform/ByteStream.h"
#include "support/ByteMutator.h"
#include "support/HartEngineReplies.h"
#include "support/HexBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

namespace {

// The DR600 engine with its firmware decoding step at hand.
class TestDR600 : public THART_VtlDR600 {
public:
    using THART_VtlDR600::ParseFwVersionParam;
    using THART_VtlDR600::THART_VtlDR600;
};

QByteArray ParamReply(uint8_t Param, uint8_t Attribute, const QByteArray& Value)
{
    return Hex("0000 0000") + QByteArray(1, char(Param)) + QByteArray(1, char(Attribute)) + Hex("2D") + Value;
}

QByteArray Single(float Value)
{
    return TByteWriter().F32(Value).Data();
}

} // namespace

TEST(OutsideValueConversion, DR600FirmwareVersionOfAHugeP97StaysAsItWas)
{
    TOwnedObject<TestDR600> engine { NewObject<TestDR600>(nullptr) };
    engine->SetDeviceIDData(Hart5Device());
    const float huge = 3.4e38f;
    for (const uint8_t attribute : { 1, 2 }) {
        SCOPED_TRACE(attribute);
        ASSERT_TRUE(engine->RdParam(97));
        ASSERT_EQ(engine->Process(ReplyTo(*engine, ParamReply(97, attribute, Single(3185)))), TComError::cerr_OK);
        engine->ParseFwVersionParam();
        const TDevInfoFwVersionType known = engine->DeviceIdentData()->GetDevFwInfo().MainCFwVer;
        ASSERT_TRUE(engine->RdParam(97));
        ASSERT_EQ(engine->Process(ReplyTo(*engine, ParamReply(97, attribute, Single(huge)))), TComError::cerr_OK);
        engine->ParseFwVersionParam();
        EXPECT_EQ(engine->DeviceIdentData()->GetDevFwInfo().MainCFwVer, known);
    }
}

// The 16-bit fields of the simulation request take a cycle time beyond them clamped: leaving the simulation
// must go out whatever the table holds.
TEST(OutsideValueConversion, K700SimulationExitClampsAHugeCycleTime)
{
    TOwnedObject<THART_VtlK700> engine { NewObject<THART_VtlK700>(nullptr) };
    engine->SetDeviceIDData(Hart7Device());
    const struct {
        double P85;
        const char* Wire;
    } cases[] = { { 1e30, "FFFF" }, { -1e30, "0000" }, { std::numeric_limits<double>::quiet_NaN(), "0000" },
        { 60.9, "003C" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.P85);
        engine->SetParam(85, c.P85);
        ASSERT_TRUE(engine->WriteSimulationForBatch());
        hartsim::SimRequestReader reader;
        reader.Feed(engine->GetOutgoingFrame());
        const std::optional<hartsim::SimRequest> request = reader.TakeRequest();
        ASSERT_TRUE(request);
        EXPECT_EQ(request->Data.mid(2, 2).toHex().toUpper(), c.Wire);
    }
}

namespace {

// One request of an engine and good data bytes of its reply.
struct TReplySeed {
    const char* Name;
    std::function<bool(THART_VtlGeneric&)> Request;
    QList<QByteArray> Data;
};

QList<TReplySeed> MakerReplySeeds()
{
    const QByteArray value = Single(3185);
    QByteArray parameterPage = Hex("0000 0000 00 09");
    for (int i = 0; i < 10; ++i)
        parameterPage += Hex("0110") + Single(float(i) * 1e37f);
    QByteArray mapPage = Hex("0000 0000 05 00 00F0");
    for (int i = 0; i < 40; ++i)
        mapPage += Hex("123456");
    const auto table = [](THART_VtlGeneric& e, uint8_t Table, uint8_t Page) {
        auto* paged = dynamic_cast<THART_VtlGenWithRWTableCmds*>(&e);
        return paged ? paged->ReadTableByPageCmd144(Table, Page) : e.RdParam(0);
    };
    return {
        { "firmware parameter", [](THART_VtlGeneric& e) { return e.RdParam(97); },
            { ParamReply(97, 1, value), ParamReply(97, 17, Hex("FFFFFFFE")), ParamReply(97, 2, value) } },
        { "reference parameters", [](THART_VtlGeneric& e) { return e.RdParam(67); },
            { ParamReply(67, 2, Single(3.4e38f)), ParamReply(67, 2, value) } },
        { "simulation parameter", [](THART_VtlGeneric& e) { return e.RdParam(85); },
            { ParamReply(85, 2, Single(-3.4e38f)) } },
        { "volume", [](THART_VtlGeneric& e) { return e.RdDevVar_Vol(); },
            { Hex("0000 0001 2D") + value + Hex("2D") + value + value + value + Hex("00 00 00 00") } },
        { "flow", [](THART_VtlGeneric& e) { return e.RdDevVar_Flow(); },
            { Hex("0000 0001 2D") + value + Hex("2D") + value + Hex("29") + value + value + Hex("00 00 00 00") } },
        { "level-to-volume pair", [](THART_VtlGeneric& e) { return e.RdVMTPair(1); },
            { Hex("0000 0000 05 00 2D") + value + Hex("29") + value } },
        { "parameter page", [table](THART_VtlGeneric& e) { return table(e, 0, 9); }, { parameterPage } },
        { "map page", [table](THART_VtlGeneric& e) { return table(e, 5, 0); }, { mapPage } },
    };
}

} // namespace

// Every model's engine takes each damaged reply (the firmware decoding and the map's reference values
// evaluate what it stored) without a conversion the sanitizer reports and without reading past its data.
TEST(OutsideValueConversion, EveryModelsEngineTakesDamagedReplies)
{
    RegisterModelPackages();
    THARTNetwork network { nullptr, 7 };
    for (const uint16_t type : { 3, 4, 11, 12, 30, 32, 38716 }) {
        SCOPED_TRACE(type);
        TDevice identity = Hart5Device();
        identity.DevTypeID = type;
        std::unique_ptr<THARTDeviceObject> device(network.CreateDeviceObject(identity, 1));
        ASSERT_NE(device, nullptr);
        auto* engine = dynamic_cast<THART_VtlGeneric*>(device->DeviceHARTEngine());
        ASSERT_NE(engine, nullptr);
        engine->SetDeviceIDData(identity);
        for (const TReplySeed& seed : MakerReplySeeds()) {
            TByteMutator mutator(seed.Data, 20261215u + type);
            for (int i = 0; i < 300; ++i) {
                ASSERT_TRUE(seed.Request(*engine)) << seed.Name << ' ' << i;
                engine->Process(ReplyTo(*engine, mutator.Next().left(250)));
            }
        }
        // The identification batch's firmware step evaluates the last parameter table.
        engine->PrepareIdentBatch();
        const TBatchList steps = engine->BatchList();
        for (const TBatchListItem& step : steps)
            if (step.ControlAndAnswerFnc)
                step.ControlAndAnswerFnc();
    }
}
