// Single-device batches on a simulated line: the event order of a batch, the walk over control,
// separator and repeating steps, the resend policy, the window's verdicts, the cancel and its time-out.

#include "NetworkFixture.h"

#include "support/WaitUntil.h"

using hartsim::SimFault;
using S = TSystemStatus;

namespace {

[[maybe_unused]] SimFault Fault(SimFault::Kind Kind, int Count = 1, int Command = -1, int Value = 0)
{
    SimFault fault;
    fault.FaultKind = Kind;
    fault.Count = Count;
    fault.Command = Command;
    fault.Value = Value;
    return fault;
}

class SingleBatchTest : public NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        AddDevice(3, 0x123456);
        ASSERT_TRUE(DetectOne(3));
        Device = Net->GetDevice(0);
        ASSERT_NE(Device, nullptr);
        RecordEvents();
    }
    // Appends a request step for a universal read command.
    void AddRead(uint8_t Command)
    {
        THART_Generic* d = Device;
        switch (Command) {
        case 1:
            d->AddBatchItem([d] { return d->RdPrimaryVariable(); });
            break;
        case 2:
            d->AddBatchItem([d] { return d->RdCurrentPercentOfRange(); });
            break;
        case 3:
            d->AddBatchItem([d] { return d->RdCurrAndFourDVar(); });
            break;
        case 12:
            d->AddBatchItem([d] { return d->RdMessage(); });
            break;
        case 13:
            d->AddBatchItem([d] { return d->RdTagDescDate(); });
            break;
        default:
            FAIL() << "no builder for command " << int(Command);
        }
    }
    void AddControl(uint8_t Answer)
    {
        Device->AddBatchItem({}, {}, [this, Answer] {
            Events << QStringLiteral("Control %1").arg(Answer);
            return Answer;
        });
    }
    void AddSeparator()
    {
        Device->AddBatchItem({}, {}, {}, [this] {
            Events << QStringLiteral("Separator");
            return uint8_t { 4 };
        });
    }
    QList<uint8_t> SentCommands() const
    {
        QList<uint8_t> commands;
        for (const SimSeen& s : Seen())
            commands << s.Command;
        return commands;
    }
    bool Run(TSystemStatus State, int Ms = 5000)
    {
        Net->StartSingleBatchCommandList(0, State);
        return WaitUntil([&] { return BatchEnded; }, Ms) && WaitIdle(Ms);
    }

    THART_Generic* Device = nullptr;
};

} // namespace

TEST_F(SingleBatchTest, OneStepBatchRaisesItsEventsInOrder)
{
    AddRead(1);
    ASSERT_TRUE(Run(S::sys_stat_BatchReading));
    const QString reading = StatusName(S::sys_stat_BatchReading);
    EXPECT_EQ(Events,
        QStringList({ "State " + reading, "Start 0 1 " + reading, "Progress 1 0 1 0 1", "Verdict 0 " + reading + " 0",
            "Changed 1 " + reading, "Progress 0 0 1 0 1", "End 0", "State 0" }));
    EXPECT_EQ(SentCommands(), QList<uint8_t>({ 1 }));
    EXPECT_TRUE(Device->IsBatchListEmpty());
    EXPECT_EQ(Log.Count("STX|Sending... Device: 97.62.123456 - Cmd: 1 "), 1) << Log.Lines.join('\n').toStdString();
}
