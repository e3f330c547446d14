// The program's end on a termination signal (tests/app/TerminationCloseFixture.h) on the program's model
// network, for a model whose window only that network makes: the K700 under its edition's code, whose
// cancelled session the network does not cancel in the device, writes nothing after the signal either, a
// write waiting for the line included.

#include "TerminationCloseFixture.h"

#include "app/ProgramNetwork.h"
#include "levra/ProgramModels.h"

namespace termination {
namespace {

class ModelTerminationCloseTest : public TerminationCloseTest {
protected:
    void SetUp() override
    {
        InstallProgramModels();
        TerminationCloseTest::SetUp();
    }
    void TearDown() override
    {
        TerminationCloseTest::TearDown();
        SetProgramNetworkMaker({});
    }
};

} // namespace

TEST_P(ModelTerminationCloseTest, EndsWithoutAskingAndWritesNothing)
{
    RunCase();
}

INSTANTIATE_TEST_SUITE_P(Signals, ModelTerminationCloseTest,
    ::testing::Values(
        // The user pressed Cancel while a write was out; the device answered it, and the question whether to
        // abort is open. Nothing more is written, and no cancel goes out: the device keeps what it took.
        TTerminationCase { .Name = "TermWithTheK700sAbortQuestionOpen",
            .Signal = SIGTERM,
            .Profile = "k700",
            .Typed = { { 10, 0.5 }, { 11, 14.5 } },
            .ActAt = 11,
            .AbortQuestionOpen = true },
        // The write of P11 waits for the line when the signal comes: it never goes out, and the device keeps
        // P10 alone.
        TTerminationCase { .Name = "TermWhileTheK700sWriteWaitsForTheLine",
            .Signal = SIGTERM,
            .Profile = "k700",
            .Typed = { { 10, 0.5 }, { 11, 14.5 } },
            .ActAt = 11,
            .WhileWaitingForTheLine = true }),
    [](const ::testing::TestParamInfo<TTerminationCase>& Info) { return std::string(Info.param.Name); });

} // namespace termination
