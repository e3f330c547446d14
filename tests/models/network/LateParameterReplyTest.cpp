// A device whose reply to one parameter read comes after the wait: the transport asks again and takes the
// second answer, and the first one arrives while the next parameter's request waits. It names the
// parameter it answers, which is not the one asked now: it is dropped and counted, and every parameter gets
// its own value, for each of the maker's models. The same holds for the table pages, which name table and
// page.

#include "NetworkFixture.h"

#include "SimConfig.h"
#include "hart/THART_VtlGenWithRWTableCmds.h"
#include "hart/THART_VtlGeneric.h"
#include "levra/ProgramModels.h"
#include "models/network/THARTNetwork.h"
#include "support/WaitUntil.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

class LateParameterReplyTest : public NetworkTest {
protected:
    std::unique_ptr<TBaseHARTNetwork> MakeNetwork() override
    {
        RegisterModelPackages();
        return std::make_unique<THARTNetwork>(nullptr, 3);
    }
    // The simulated device of Model at that polling address, listed last; its engine.
    THART_VtlGeneric* ListModel(const char* Model, uint8_t Address = 1)
    {
        hartsim::SimDevice& sim = AddDevice(Address, 0x000100 + Address);
        QString error;
        const QJsonObject config = QJsonDocument::fromJson(QByteArray(R"({"model": ")") + Model + "\"}").object();
        if (!hartsim::ApplyDeviceConfig(config, sim, error)) {
            ADD_FAILURE() << error.toStdString();
            return nullptr;
        }
        Sim = &sim;
        if (!DetectOne(Address))
            return nullptr;
        Index = static_cast<uint8_t>(Net->DeviceCount() - 1);
        return dynamic_cast<THART_VtlGeneric*>(Net->GetDevice(Index));
    }
    // Reads the checked parameters; true when the batch ended without error.
    bool ReadParameters(THART_VtlGeneric& Engine, std::initializer_list<int> Params)
    {
        Engine.ClearParamTableChecked();
        for (const int p : Params)
            Engine.SetParamChecked(p, true);
        Engine.PrepareParamReadBatch();
        bool error = true;
        BatchEnded = false;
        Net->OnOneDeviceCMDEnd = [&](TObject*, bool Error) {
            error = Error;
            BatchEnded = true;
        };
        Net->StartSingleBatchCommandList(Index, TSystemStatus::sys_stat_GETParams);
        return WaitUntil([&] { return BatchEnded; }, 20000) && !error;
    }
    hartsim::SimDevice* Sim = nullptr;
    uint8_t Index = 0;
};

} // namespace

TEST_F(LateParameterReplyTest, ALateParameterReplyIsNotTakenForTheNextParameter)
{
    uint8_t address = 0;
    for (const char* model : { "dr600", "dj600", "k400", "hz800", "fl900", "gob900", "k700" }) {
        SCOPED_TRACE(model);
        THART_VtlGeneric* engine = ListModel(model, ++address);
        ASSERT_NE(engine, nullptr);
        Sim->Maker.Params[20].Value = 2;
        Sim->Maker.Params[21].Value = 3;
        hartsim::SimFault late;
        late.FaultKind = hartsim::SimFault::Late;
        late.Command = 131;
        Sim->AddFault(late);
        const uint64_t droppedBefore = Net->GetDroppedReplyCount();
        ASSERT_TRUE(ReadParameters(*engine, { 20, 21 }));
        EXPECT_EQ(engine->GetParam(20).Value, 2);
        EXPECT_EQ(engine->GetParam(21).Value, 3) << "the reply for P20 came while P21 was asked";
        EXPECT_EQ(Net->GetDroppedReplyCount(), droppedBefore + 1);
        EXPECT_EQ(Log.Lines.filter("Late reply naming another item").size(), 1) << Log.Lines.join('\n').toStdString();
        Log.Lines.clear();
    }
}

// More than five parameters go by pages: the late page 0 arrives while page 1 is asked.
TEST_F(LateParameterReplyTest, ALatePageIsNotTakenForTheNextPage)
{
    auto* engine = dynamic_cast<THART_VtlGenWithRWTableCmds*>(ListModel("k700"));
    ASSERT_NE(engine, nullptr);
    for (int p = 1; p <= 5; ++p)
        Sim->Maker.Params[p].Value = p;
    Sim->Maker.Params[15].Value = 15;
    hartsim::SimFault late;
    late.FaultKind = hartsim::SimFault::Late;
    late.Command = 144;
    Sim->AddFault(late);
    ASSERT_TRUE(ReadParameters(*engine, { 1, 2, 3, 4, 5, 15 })) << Log.Lines.join('\n').toStdString();
    EXPECT_EQ(SeenCommand(144), 3) << "page 0 twice, then page 1";
    for (const int p : { 1, 2, 3, 4, 5, 15 })
        EXPECT_EQ(engine->GetParam(p).Value, p) << p;
    EXPECT_EQ(Net->GetDroppedReplyCount(), 1u);
}
