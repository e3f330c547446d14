// What each model engine reports for a reply it refuses. The universal and common-practice parsers give a
// slave error (the network ends the batch). The maker's engine and the family engines after it report a
// refused reply like an unknown command, so that the network applies its retry policy; a model engine
// with commands of its own (K400, HZ800, FL900, GOB900) makes a slave error of whatever reply neither its
// family nor it took.

#include "hart/HARTCommands.h"
#include "hart/THART_VtlDx600.h"
#include "hart/THART_VtlK400.h"
#include "models/dj600/engine/THART_VtlDJ600.h"
#include "models/fl900/engine/THART_VtlFLxxx.h"
#include "models/gob900/engine/THART_VtlGOB900.h"
#include "models/hz800/engine/THART_VtlHZ800.h"
#include "models/k700/engine/K700Commands.h"
#include "models/k700/engine/THART_VtlK700.h"
#include "support/HartEngineReplies.h"
#include "support/HexBytes.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The engine with its request builder opened, so that a test can ask any command.
template <class TEngine> class TAnyRequest : public TEngine {
public:
    using TEngine::TEngine;
    bool Ask(uint16_t Cmd) { return this->BuildLongFrame(Cmd); }
};

struct TEngineRow {
    const char* Model;
    std::function<THART_Generic*()> Create;
    uint16_t OwnCommand; // a command the model's own engine parses
    TDevice Device;
    TComError Refusal; // for a reply refused by the maker's, the family's or the model's parsers
};

template <class TEngine> THART_Generic* Create()
{
    return NewObject<TAnyRequest<TEngine>>(nullptr);
}

// Builds Cmd on whichever engine the row made.
template <class TEngine> bool AskAs(THART_Generic& Engine, uint16_t Cmd)
{
    return static_cast<TAnyRequest<TEngine>&>(Engine).Ask(Cmd);
}

struct TCase {
    TEngineRow Row;
    std::function<bool(THART_Generic&, uint16_t)> Ask;
};

template <class TEngine> TCase Row(const char* Model, uint16_t OwnCommand, const TDevice& Device, TComError Refusal)
{
    return { { Model, &Create<TEngine>, OwnCommand, Device, Refusal }, &AskAs<TEngine> };
}

constexpr TComError Unknown = TComError::cerr_UNKOWNCMD;
constexpr TComError Slave = TComError::cerr_SLAVEERROR;

const TCase Engines[] = {
    Row<THART_VtlDR600>("DR600", HARTCmd::SimulationMode, Hart5Device(), Unknown),
    Row<THART_VtlDJ600>("DJ600", HARTCmd::ClearTotaliser1, Hart5Device(), Unknown),
    Row<THART_VtlK400>("K400", HARTCmd::ReadDeviceVariablesExtended, Hart5Device(), Slave),
    Row<THART_VtlHZ800>("HZ800", HARTCmd::SubCommand, Hart5Device(), Slave),
    Row<THART_VtlFL900>("FL900", 183, Hart5Device(), Slave), // the gain test
    Row<THART_VtlGOB900>("GOB900", HARTCmd::SubCommand, Hart5Device(), Slave),
    Row<THART_VtlK700>("K700", K700Cmd::ReadFactoryIDTables, Hart7Device(), Unknown),
};

// No engine parses this maker command.
constexpr uint16_t CommandNoEngineParses = 160;

TComError Answer(const TCase& Case, uint16_t Cmd, const QByteArray& Data)
{
    TOwnedObject<THART_Generic> engine(Case.Row.Create());
    engine->SetDeviceIDData(Case.Row.Device);
    EXPECT_TRUE(Case.Ask(*engine, Cmd));
    return engine->Process(ReplyTo(*engine, Data));
}

} // namespace

TEST(ReplyOutcomeTest, EachEngineGivesItsLayersCodeForARefusedReply)
{
    for (const TCase& c : Engines) {
        SCOPED_TRACE(c.Row.Model);
        EXPECT_EQ(Answer(c, c.Row.OwnCommand, {}), c.Row.Refusal);
        EXPECT_EQ(Answer(c, CommandNoEngineParses, Hex("0000 0000")), c.Row.Refusal);
        // A parameter write answered without the parameter: refused by the maker's parser.
        EXPECT_EQ(Answer(c, HARTCmd::WriteParameter, Hex("0000 0000")), c.Row.Refusal);
        // The generic parsers end the batch in every engine: command 12 needs 24 data bytes.
        EXPECT_EQ(Answer(c, HARTCmd::ReadMessage, Hex("00")), Slave);
        // A reply taken is taken.
        EXPECT_EQ(Answer(c, HARTCmd::WriteParameter, Hex("0000 0000 04 02 2D 3F800000")), TComError::cerr_OK);
    }
}
