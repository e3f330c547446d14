// The sub-command protocol end to end: a maker's engine wraps each sub-command request into command 200, as
// the pressure model's engine does, and a simulated pressure device answers over a pseudo-terminal.

#include "EngineLineFixture.h"
#include "SubCommandFixture.h"
#include "VtlEngineFixture.h"

#include <gtest/gtest.h>

namespace {

// A model engine as the pressure model builds it: the sub-command engine and its storage, the request
// carried as the data of command 200, the reply's data handed back.
class SubCommandHartEngine : public TestVtlEngine {
public:
    using TestVtlEngine::TestVtlEngine;

    // Keeps a plain pointer and takes no ownership: the engine passed in must outlive this object,
    // and Setup must run before the first BuildSubCommand or reply.
    void Setup(TBaseSubCommandEngine* Engine) { FSub = Engine; }
    // When the sub-command engine refuses, the && skips BuildLongFrame, so an older sub-command
    // frame is not wrapped and sent as if it were new.
    bool BuildSubCommand(uint16_t SubCmd, uint8_t Index, uint16_t Param = 0)
    {
        return FSub->SubCommandExecute(SubCmd, Index, Param) && BuildLongFrame(200, FSub->GetOutgoingFrame());
    }
    TOwnReply ProcessOwnReply() override
    {
        // As the models with a sub-command engine: a reply neither the family nor the sub-command engine
        // takes is a slave error.
        if (const TOwnReply inherited = TestVtlEngine::ProcessOwnReply(); IsFinal(inherited))
            return inherited;
        // Data reaches the sub-command engine only under command 200. Whatever that engine refuses
        // becomes a slave error at this level; the exact reason has to be read from its
        // GetLastFrameError and GetLastCommError.
        return TookOrSlaveError(CmdReceived() == 200 && FSub->ExecuteProcessData(ReplyData()));
    }

private:
    TBaseSubCommandEngine* FSub = nullptr;
};

class SubCommandLineTest : public EngineLineTest {
protected:
    void SetUp() override
    {
        // Stops here when the base set-up fails, since the lines below depend on its Server.
        ASSERT_NO_FATAL_FAILURE(EngineLineTest::SetUp());
        Sim = &Server.AddDevice();
        // Set before Detect, so the device already answers as type 30. The simulator takes command
        // 200 for this type and not for type 12, as the last test shows.
        Sim->Identity.DeviceType = 30;
        Device = Detect<SubCommandHartEngine>(0);
        Device->Setup(Holders.Engine.get());
    }
    // Sends one sub-command inside command 200 and processes the reply.
    TComError Run(uint16_t SubCmd, uint8_t Index, uint16_t Param = 0)
    {
        EXPECT_TRUE(Device->BuildSubCommand(SubCmd, Index, Param));
        return Exchange(*Device);
    }

    // Declared before Device and therefore destroyed after it, which keeps the sub-command engine
    // that Device points to alive long enough.
    SubCommandHolders Holders;
    hartsim::SimDevice* Sim = nullptr;
    TOwnedObject<SubCommandHartEngine> Device;
};

} // namespace

TEST_F(SubCommandLineTest, ErrorCountersAllArriveWithOneNotice)
{
    // The values run 1000, 1003 and so on up to 1060, all different, so a counter stored in the
    // wrong place would show.
    for (size_t i = 0; i < Sim->SubCmd.Counters.size(); ++i)
        Sim->SubCmd.Counters.at(i) = static_cast<uint16_t>(1000 + 3 * i);
    TErrorCountersHolderToSubCommandEngine* counters = Holders.Storage->GetDeviceErrorCounters();
    int notices = 0;
    counters->SetOnChanged([&](TObject*) { ++notices; });
    EXPECT_EQ(Run(4, 0), TComError::cerr_OK);
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(counters->GetCounter(static_cast<TErrorCounterIndex>(i)), 1000 + 3 * i);
    // The 21 counters are stored as one update, so listeners hear of them once.
    EXPECT_EQ(notices, 1);
    // The simulator lists the sub-commands it decoded: one request went out, with no repeat.
    EXPECT_EQ(Sim->SubCmd.Requests, QList<uint8_t>({ 4 }));
}

TEST_F(SubCommandLineTest, CalibrationPointReadIntoItsRow)
{
    // Sub-command 6 has to come first: it gives the table its two rows, and sub-command 8 then
    // fills row 1.
    EXPECT_EQ(Run(6, 0), TComError::cerr_OK);
    ASSERT_EQ(Holders.Points()->Count(), 2);
    EXPECT_EQ(Run(8, 1), TComError::cerr_OK);
    TCalTableItem_V3* row = Holders.Points()->GetItem(1);
    // The extra column is in mmH2O while the target is in mbar; 10000 mmH2O is about 980.64 mbar.
    EXPECT_NEAR(row->GetExtraValue(), 10000.0, 1e-3);
    EXPECT_EQ(row->GetSourceValue(), 4096);
    EXPECT_TRUE(row->GetItemDownloaded());

    // Writing a point changes the device; reading it back gives the new value.
    row->SetTargetValue(500.0);
    // Sub-command 7 takes the target from the row, so the row is changed before the request. The
    // check then looks at the simulator's own point, in single precision as it travelled.
    EXPECT_EQ(Run(7, 1), TComError::cerr_OK);
    EXPECT_FLOAT_EQ(Sim->SubCmd.Points.at(1).Target, 500.0f);
}

TEST_F(SubCommandLineTest, FactoryModeWithTheAccessCodesAndIdentity)
{
    // Sub-command 0 enters factory mode and 2 leaves it. Bit 0 of the Status word shows the mode
    // on the device, and the engine takes its own view from the Status in the reply.
    EXPECT_EQ(Run(0, 0), TComError::cerr_OK);
    EXPECT_EQ(Sim->SubCmd.Status & 1, 1);
    EXPECT_TRUE(Holders.Engine->IsCalibrationModeOn());
    EXPECT_EQ(Run(2, 0), TComError::cerr_OK);
    EXPECT_EQ(Sim->SubCmd.Status & 1, 0);

    EXPECT_EQ(Run(48, 0), TComError::cerr_OK);
    EXPECT_EQ(Holders.Storage->GetDeviceIdentification()->GetVantrelSerialNumber(), QStringLiteral("VTL-SIM-0001"));
    EXPECT_EQ(Run(50, 0), TComError::cerr_OK);
    // Major 2 in the high byte and minor 5 in the low byte.
    EXPECT_EQ(Holders.Storage->GetDeviceIdentification()->GetSWVersion(), 0x0205);
    // Index 1 asks for parameter word 1, from which IsCalibratedOk gets its answer.
    EXPECT_EQ(Run(49, 1), TComError::cerr_OK);
    EXPECT_TRUE(Holders.Engine->IsCalibratedOk());
    EXPECT_EQ(Run(12, 0), TComError::cerr_OK);
    EXPECT_EQ(Holders.Storage->GetDeviceCalibrationData()->GetCurrentLoopPWMValue4mA(), 820);
    EXPECT_EQ(Run(55, 0), TComError::cerr_OK);
    EXPECT_EQ(Holders.Storage->GetDeviceSensorInfo()->GetSerialNumberInfo(), QStringLiteral("SENS-0042"));
}

TEST_F(SubCommandLineTest, FaultsOfTheSubCommandFrame)
{
    struct Case {
        hartsim::SimSubCommand::Fault Fault;
        TSubCommandFrameError Frame;
        TSubCommError Comm;
    };
    const Case cases[] = {
        { hartsim::SimSubCommand::CRCLowFirst, TSubCommandFrameError::scfErr_CRC, TSubCommError::SCmErr_FRAMEERROR },
        { hartsim::SimSubCommand::CutFrame, TSubCommandFrameError::scfErr_LengthTooShort,
            TSubCommError::SCmErr_FRAMEERROR },
        { hartsim::SimSubCommand::WrongEcho, TSubCommandFrameError::scfErr_None, TSubCommError::SCmErr_WRONGCMD },
        { hartsim::SimSubCommand::SlaveError, TSubCommandFrameError::scfErr_None, TSubCommError::SCmErr_SLAVEERROR },
    };
    // A marker in the field that sub-command 14 fills: still 1 after each fault means that nothing
    // from a bad reply was stored.
    Holders.Storage->GetDeviceCalibrationData()->SetCurrentLoopPWMValue20mA(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Fault));
        Sim->SubCmd.NextFault = c.Fault;
        // One faulty reply for each case, so the run after the loop meets a healthy device.
        Sim->SubCmd.FaultCount = 1;
        // All four faults look alike to the HART engine, as slave errors; the sub-command engine
        // alone tells them apart.
        EXPECT_EQ(Run(14, 0), TComError::cerr_SLAVEERROR);
        EXPECT_EQ(Holders.Engine->GetLastFrameError(), c.Frame);
        EXPECT_EQ(Holders.Engine->GetLastCommError(), c.Comm);
        EXPECT_EQ(Holders.Storage->GetDeviceCalibrationData()->GetCurrentLoopPWMValue20mA(), 1);
    }
    // One of the four faults is a CRC fault, so one such line is expected. The slave error ran
    // last and so owns the last line.
    EXPECT_TRUE(Holders.Log.Lines.filter(QStringLiteral("CRC Error (Calculated: ")).size() == 1);
    EXPECT_TRUE(Holders.Log.Lines.last().contains(QStringLiteral("Slave engine error")));
    // The next reply is whole again.
    EXPECT_EQ(Run(14, 0), TComError::cerr_OK);
    EXPECT_EQ(Holders.Storage->GetDeviceCalibrationData()->GetCurrentLoopPWMValue20mA(), 4100);
}

TEST_F(SubCommandLineTest, OtherDeviceTypesDoNotKnowCommand200)
{
    // Changed after detection: the engine stays the same and still builds command 200, but the
    // device now refuses it.
    Sim->Identity.DeviceType = 12;
    EXPECT_TRUE(Device->BuildSubCommand(6, 0));
    EXPECT_NE(Exchange(*Device), TComError::cerr_OK);
    // The refusal comes before the sub-command is decoded, so the simulator has listed none.
    EXPECT_TRUE(Sim->SubCmd.Requests.isEmpty());
}
