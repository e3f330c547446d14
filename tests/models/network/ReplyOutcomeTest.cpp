// Every model engine reports the same code for the same kind of reply: a reply too short for the parser of
// its command is a slave error (the network ends the batch), and a reply of a command no parser handles is
// an unknown command (the network counts a refusal).

#include "hart/HARTCommands.h"
#include "hart/THART_VtlDx600.h"
#include "hart/THART_VtlK400.h"
#include "models/dj600/THART_VtlDJ600.h"
#include "models/fl900/THART_VtlFLxxx.h"
#include "models/gob900/THART_VtlGOB900.h"
#include "models/hz800/THART_VtlHZ800.h"
#include "models/k700/K700Commands.h"
#include "models/k700/THART_VtlK700.h"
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

template <class TEngine> TCase Row(const char* Model, uint16_t OwnCommand, const TDevice& Device)
{
    return { { Model, &Create<TEngine>, OwnCommand, Device }, &AskAs<TEngine> };
}

const TCase Engines[] = {
    Row<THART_VtlDR600>("DR600", HARTCmd::SimulationMode, Hart5Device()),
    Row<THART_VtlDJ600>("DJ600", HARTCmd::ClearTotaliser1, Hart5Device()),
    Row<THART_VtlK400>("K400", HARTCmd::ReadDeviceVariablesExtended, Hart5Device()),
    Row<THART_VtlHZ800>("HZ800", HARTCmd::SubCommand, Hart5Device()),
    Row<THART_VtlFL900>("FL900", 183, Hart5Device()), // the gain test
    Row<THART_VtlGOB900>("GOB900", HARTCmd::SubCommand, Hart5Device()),
    Row<THART_VtlK700>("K700", K700Cmd::ReadFactoryIDTables, Hart7Device()),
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

TEST(ReplyOutcomeTest, EveryEngineGivesTheSameCodeForAShortReplyAndForACommandNoParserHandles)
{
    for (const TCase& c : Engines) {
        SCOPED_TRACE(c.Row.Model);
        EXPECT_EQ(Answer(c, c.Row.OwnCommand, {}), TComError::cerr_SLAVEERROR);
        EXPECT_EQ(Answer(c, CommandNoEngineParses, Hex("0000 0000")), TComError::cerr_UNKOWNCMD);
        // The generic parsers follow the same rule: command 12 needs 24 data bytes.
        EXPECT_EQ(Answer(c, HARTCmd::ReadMessage, Hex("00")), TComError::cerr_SLAVEERROR);
    }
}
