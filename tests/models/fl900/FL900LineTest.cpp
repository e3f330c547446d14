// The FL900 engine against hartsim's FL900 profile over a pseudo-terminal: polling with command 128 in the
// family layout, the PWM record written and read back, the test commands and the program header, and the
// version parameters the programming window shows.

#include "EngineLineFixture.h"
#include "SimConfig.h"
#include "SimModelFL900.h"

#include "models/fl900/engine/THART_VtlFLxxx.h"
#include "models/fl900/engine/THART_VtlFLxxxMeasBlock.h"
#include "models/fl900/rules/FL900WindowRules.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Puts one simulated FL900 on the base fixture's line and gives the engine that was detected
// there. Tests set values in Sim, let the engine ask, and compare what the engine decoded.
class FL900LineTest : public EngineLineTest {
protected:
    void SetUp() override
    {
        EngineLineTest::SetUp();
        Sim = &Server.AddDevice();
        // The profile has to be in place before Detect looks for the device on the line.
        hartsim::ConfigureFL900Device(*Sim);
        Engine = Detect<THART_VtlFL900>(0);
    }
    // Builds one request and exchanges it.
    TComError Ask(const std::function<bool()>& Build) { return Build() ? Exchange(*Engine) : TComError::cerr_WRONGCMD; }

    // Borrowed from Server, unlike Engine, which is owned here.
    hartsim::SimDevice* Sim = nullptr;
    TOwnedObject<THART_VtlFL900> Engine;
};

} // namespace

TEST_F(FL900LineTest, PollingReadsPVTemperatureSensorRangeAndCurrent)
{
    // Set before the batch runs, with a different number for each quantity, so that two swapped
    // fields in the decoding would show.
    Sim->Dynamic[0].Value = 1.75f;
    Sim->Maker.LevelPercent = 64.5f;
    Sim->LoopCurrent = 14.25f;
    Sim->Maker.ErrorWord = 0x0800;
    Engine->PrepareMeasBatch();
    const TWalk walk = RunBatch(*Engine);
    // A single command 128 brings all the values checked below.
    EXPECT_EQ(walk.Sent, QList<uint16_t>({ 128 }));
    EXPECT_EQ(walk.Results, AllOk(1));
    const THART_VtlFLxxxMeasBlock& block = *Engine->MeasBlockFL();
    EXPECT_FLOAT_EQ(block.GetPV(), 1.75f);
    // Not set by this test: 21.5 comes from the simulator's FL900 profile. Unit code 32 is 0x20.
    EXPECT_FLOAT_EQ(block.TempValue(), 21.5f);
    EXPECT_EQ(block.TempUnitCode(), 32);
    EXPECT_FLOAT_EQ(block.SensPRange(), 64.5f);
    EXPECT_FLOAT_EQ(block.GetCurrent(), 14.25f);
    EXPECT_EQ(block.GetStatusStateInStr(), "Temp. Error -> Temperature sensor error");
}

TEST_F(FL900LineTest, ThePWMRecordWrittenIsReadBack)
{
    const THART_PWMBlock record { 100000, 512, 2000, 64, 1 };
    Engine->SetPWMBlock(record);
    ASSERT_EQ(Ask([this] { return Engine->WrPWMTable(1); }), TComError::cerr_OK);
    // Clears the engine's copy after the write, so that the final comparison can succeed only with
    // what the device sent back.
    Engine->SetPWMBlock({});
    ASSERT_EQ(Ask([this] { return Engine->RdPWMTable(); }), TComError::cerr_OK);
    EXPECT_EQ(Engine->PWMBlock(), record);
}

TEST_F(FL900LineTest, TheTestCommandsAndTheProgramHeaderAreAnswered)
{
    Sim->Maker.StatusWord = 0x0003;
    EXPECT_EQ(Ask([this] { return Engine->WrCurrentTestValue(4.0f); }), TComError::cerr_OK);
    // The device's status word comes back with the reply to the test command. The mask limits the
    // check to the three lowest bits.
    EXPECT_EQ(Engine->ErrStat().status & 0x0007, 0x0003);
    EXPECT_EQ(Ask([this] { return Engine->WriteHARTSignalTestMode(1); }), TComError::cerr_OK);
    EXPECT_EQ(Ask([this] { return Engine->WriteGainTestValue(5); }), TComError::cerr_OK);
    EXPECT_EQ(Ask([this] { return Engine->ReadProgramHeader(); }), TComError::cerr_OK);
    EXPECT_EQ(Engine->ReplyData().size(), 64);
}

TEST_F(FL900LineTest, TheVersionParametersGiveTheSoftwareVersionText)
{
    // Clears the marks first, so the read batch covers just the three version parameters marked
    // next.
    Engine->ClearParamTableChecked();
    for (int number : { 96, 97, 98 })
        Engine->SetParamChecked(number, true);
    Engine->PrepareParamReadBatch();
    const TWalk walk = RunBatch(*Engine);
    EXPECT_EQ(walk.Results, AllOk(walk.Sent.size()));
    QString text;
    // The text is built up step by step: each call receives the text so far and adds what its
    // parameter gives. The profile holds 3185 in P97, which appears as "3:1.85".
    for (int number : { 96, 97 })
        text = FL900SoftwareVersionAfter(number, Engine->GetParam(number).Value, text);
    EXPECT_EQ(text, "3:1.85 (0.7)");
    EXPECT_EQ(FL900HardwareVersionText(Engine->GetParam(98).Value), "0010");
}

TEST(SimFL900ProfileTest, ADeviceFileChoosesTheProfileByEitherType)
{
    // The first file names no type and must get 11, the second asks for 133. The expected type is
    // found by looking for "133" in the text of the file.
    for (const char* config : { R"({"model": "fl900"})", R"({"model": "fl900", "deviceType": 133})" }) {
        SCOPED_TRACE(config);
        hartsim::SimDevice device;
        QString error;
        ASSERT_TRUE(hartsim::ApplyDeviceConfig(QJsonDocument::fromJson(config).object(), device, error))
            << error.toStdString();
        EXPECT_EQ(device.Identity.DeviceType, QByteArray(config).contains("133") ? 133 : 11);
        EXPECT_EQ(device.Maker.Params[97].Value, 3185.0);
        EXPECT_TRUE(device.HasHandler(154));
        EXPECT_TRUE(device.HasHandler(184));
    }
    hartsim::SimDevice device;
    QString error;
    // A type outside the FL900's two must be refused, not replaced by the default.
    EXPECT_FALSE(hartsim::ApplyDeviceConfig(
        QJsonDocument::fromJson(R"({"model": "fl900", "deviceType": 3})").object(), device, error));
}
