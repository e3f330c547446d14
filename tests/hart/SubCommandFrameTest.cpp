/*
 * Checks the sub-command protocol on raw bytes in both directions: the frames that
 * SubCommandExecute builds and the verdict that ExecuteProcessData gives on a reply. A request is
 * built first in the reply tests, because the reply's echo is compared with the sub-command last
 * sent. The verdict has two layers, a frame error for the bytes themselves and a comm error for
 * the exchange as a whole, and the log shows both. The fixture supplies an engine already joined
 * to its storage; tests that need an engine without one, or another model's, make their own.
 */
#include "SubCommandFixture.h"

#include "hart/TVtlGOB900UserSubCommandEngine.h"

// The nine digits are the usual check string for telling CRC-16 variants apart; 0x4B37 is the
// result with the Modbus start value and bit order.
TEST(SubCommandCRC, IsTheModbusForm)
{
    EXPECT_EQ(SubCommandCRC16(QByteArrayLiteral("123456789"), 0, 9), 0x4B37);
    // With no data the frame is sub-command, length 0 and CRC. The CRC of 06 00 is 0x1002 and goes
    // out as 02 10, low byte first, while a reply carries its CRC high byte first. The two
    // directions must not share one byte order.
    EXPECT_EQ(EncodeSubCommandRequest(6, {}), QByteArray::fromHex("06000210"));
}

TEST_F(SubCommandEngineTest, RequestFramesMatchTheDevicesBytes)
{
    EXPECT_TRUE(Engine->SubCommandExecute(6, 0));
    EXPECT_EQ(Engine->GetOutgoingFrame(), QByteArray::fromHex("06000210"));
    // Sub-command 6 sends no data, so the index 0 passed in is not kept and -1 stands for "no
    // index".
    EXPECT_EQ(Engine->GetLastRWIndex(), -1);

    // Sub-command 8 sends the index as its one data byte and remembers it, so that the reply can
    // be matched to a row.
    EXPECT_TRUE(Engine->SubCommandExecute(8, 3));
    EXPECT_EQ(Engine->GetOutgoingFrame(), QByteArray::fromHex("080103B193"));
    EXPECT_EQ(Engine->GetLastRWIndex(), 3);
    EXPECT_EQ(Engine->GetTransmittedCmd(), 8);

    // 72 is 0x48 with three data bytes: index 02, then the mask 0x0103 low byte first as 03 01.
    // The mask is kept for later, but the index is not, hence -1 below.
    EXPECT_TRUE(Engine->SubCommandExecute(72, 2, static_cast<uint16_t>(0x0103)));
    EXPECT_EQ(Engine->GetOutgoingFrame(), QByteArray::fromHex("4803020301A4BA"));
    EXPECT_EQ(Engine->GetClearCalibrationMask(), 0x0103);
    EXPECT_EQ(Engine->GetLastRWIndex(), -1);

    // The argument 7 is not sent for sub-command 16: the log shows 10 00, which is 0x10 with a
    // data length of 0.
    EXPECT_TRUE(Engine->SubCommandExecute(16, 0, static_cast<uint16_t>(7)));
    EXPECT_EQ(Engine->GetTransmittedCmd(), 16);
    EXPECT_TRUE(
        Log.Lines.last().startsWith(QStringLiteral("SUB_CMD|Sub command out frame assembled. OutFrame: 10 00 ")));
    EXPECT_TRUE(Log.Lines.last().endsWith(QStringLiteral(" ; SubCmd: 16")));
}

TEST_F(SubCommandEngineTest, RequestFieldsComeFromArgumentsAndHolders)
{
    // Returns the data bytes alone, without the two head bytes and the two CRC bytes. Holder
    // values are read while the request is built, so each must be set before the call.
    auto dataOf = [this](uint16_t cmd, uint8_t index) {
        EXPECT_TRUE(Engine->SubCommandExecute(cmd, index));
        const QByteArray frame = Engine->GetOutgoingFrame();
        return frame.mid(2, frame.size() - 4);
    };
    // The 7 in the holder is a decoy: sub-command 43 has to send its index argument, so index 1
    // gives 01.
    Storage->GetDeviceCalibrationData()->SetForcedLoopCurrentPWMStatus(7);
    EXPECT_EQ(dataOf(43, 1), QByteArray::fromHex("01"));
    EXPECT_EQ(dataOf(43, 7), QByteArray::fromHex("07"));

    // The top byte 01 does not fit into the three bytes sent and is dropped.
    Storage->GetDeviceIdentification()->SetIdentificationNumber(0x01ABCDEF);
    EXPECT_EQ(dataOf(9, 0), QByteArray::fromHex("EFCDAB")); // 24 bits, low byte first
    // Serial numbers go out at a fixed width of 16 characters, filled up with blanks.
    Storage->GetDeviceIdentification()->SetVantrelSerialNumber(QStringLiteral("AB12"));
    EXPECT_EQ(dataOf(47, 0), QByteArrayLiteral("AB12            "));
    Storage->GetDeviceIdentification()->SetTag(QStringLiteral("TAG"));
    // Packed ASCII takes 6 bits a character, so a tag of 8 characters, blanks included, needs 48
    // bits or 6 bytes.
    EXPECT_EQ(dataOf(19, 0).size(), 6);
    Storage->GetDeviceIdentification()->SetDate(EncodeDate(2024, 2, 29));
    // Day, month, then year less 1900: 29 is 1D, 2 is 02 and 2024 - 1900 = 124 is 7C.
    EXPECT_EQ(dataOf(23, 0), QByteArray::fromHex("1D027C"));
    Storage->GetDeviceIdentification()->SetDate(-1e9); // not a date: goes out as 0, 0, 0
    EXPECT_EQ(dataOf(23, 0), QByteArray::fromHex("000000"));

    // The single form sends the caller's value for 52, the holder's otherwise.
    EXPECT_TRUE(Engine->SubCommandExecute(52, 0, 4.0f));
    // 4.0 is 0x40800000 in single precision and travels low byte first, as 00 00 80 40.
    EXPECT_EQ(Engine->GetOutgoingFrame().mid(2, 4), QByteArray::fromHex("00008040"));
    EXPECT_TRUE(Engine->SubCommandExecute(51, 2, static_cast<uint16_t>(300)));
    // Index 02, then 300 = 0x012C as 2C 01.
    EXPECT_EQ(Engine->GetOutgoingFrame().mid(2, 3), QByteArray::fromHex("022C01"));
}

// A refused request returns false and must leave the frame of the last good one untouched, so
// callers have to check the result before they send GetOutgoingFrame.
TEST_F(SubCommandEngineTest, RefusedRequestsBuildNothing)
{
    EXPECT_TRUE(Engine->SubCommandExecute(6, 0));
    const QByteArray before = Engine->GetOutgoingFrame();
    EXPECT_FALSE(Engine->SubCommandExecute(59, 0)); // not in the set
    EXPECT_FALSE(Engine->SubCommandExecute(7, 0)); // no calibration point 0 yet
    EXPECT_EQ(Engine->GetOutgoingFrame(), before);

    // An engine that was never given a storage refuses even sub-command 6, which takes no value
    // from the holders.
    auto bare = MakeSubCmdObject<TVtlHZ800SubCommandEngine>(nullptr);
    EXPECT_FALSE(bare->SubCommandExecute(6, 0));
    EXPECT_FALSE(bare->GetOutgoingFrameAssembledComplete());
}

// The fixture's members are destroyed in reverse order, so the engine normally goes before the
// storage. The reset forces the opposite order: the engine has to drop its pointer, or the next
// request would reach into freed memory.
TEST_F(SubCommandEngineTest, AStorageFreedFirstIsForgotten)
{
    Storage.reset();
    EXPECT_EQ(Engine->GetDataHolderStorage(), nullptr);
    EXPECT_FALSE(Engine->SubCommandExecute(6, 0));
}

// One reply with the two verdicts expected for it. Frame set to scfErr_None beside a failing Comm
// means that the bytes were whole but the answer was still refused.
struct ReplyCase {
    const char* Name;
    QByteArray Reply;
    TSubCommandFrameError Frame;
    TSubCommError Comm;
};

TEST_F(SubCommandEngineTest, RepliesAreCheckedInTheDevicesOrder)
{
    QByteArray crcLowFirst = SubReply(6, QByteArray::fromHex("03"));
    // Four bytes of Error and Status, echo, N and one data byte come first, which puts the CRC at
    // bytes 7 and 8.
    std::swap(crcLowFirst[7], crcLowFirst[8]);
    // The CRC sits right after N data bytes; two more bytes follow it.
    const QByteArray surplus = SubReply(6, QByteArray::fromHex("03")) + QByteArray::fromHex("AABB");
    // The shortest whole reply has 8 bytes: Error, Status, echo, N = 0 and CRC. With N = 3 it
    // needs 6 + 3 + 2 = 11, so nine bytes are too short and the CRC is not what gets reported. The
    // last two rows show that a device error counts as a slave error only with N = 0; with data
    // beside it, it becomes a frame error.
    const ReplyCase cases[] = {
        { "good",
            QByteArray::fromHex("000000000601"
                                "03"
                                "90BA"),
            TSubCommandFrameError::scfErr_None, TSubCommError::SCmErr_OK },
        { "empty", {}, TSubCommandFrameError::scfErr_NoFrame, TSubCommError::SCmErr_FRAMEERROR },
        { "seven bytes", QByteArray::fromHex("00000000060190"), TSubCommandFrameError::scfErr_LengthTooShort,
            TSubCommError::SCmErr_FRAMEERROR },
        { "N=3 in nine bytes",
            QByteArray::fromHex("000000000603"
                                "03"
                                "90BA"),
            TSubCommandFrameError::scfErr_LengthTooShort, TSubCommError::SCmErr_FRAMEERROR },
        { "CRC low byte first", crcLowFirst, TSubCommandFrameError::scfErr_CRC, TSubCommError::SCmErr_FRAMEERROR },
        { "two surplus bytes", surplus, TSubCommandFrameError::scfErr_Length, TSubCommError::SCmErr_FRAMEERROR },
        { "other echo", SubReply(7, QByteArray::fromHex("03")), TSubCommandFrameError::scfErr_None,
            TSubCommError::SCmErr_WRONGCMD },
        { "device error without data", SubReply(6, {}, 5), TSubCommandFrameError::scfErr_None,
            TSubCommError::SCmErr_SLAVEERROR },
        { "device error with data", SubReply(6, QByteArray::fromHex("03"), 5), TSubCommandFrameError::scfErr_None,
            TSubCommError::SCmErr_FRAMEERROR },
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Sent anew for every row, so that each reply is judged against sub-command 6.
        ASSERT_TRUE(Engine->SubCommandExecute(6, 0));
        EXPECT_EQ(Engine->ExecuteProcessData(c.Reply), c.Comm == TSubCommError::SCmErr_OK);
        EXPECT_EQ(Engine->GetLastFrameError(), c.Frame);
        EXPECT_EQ(Engine->GetLastCommError(), c.Comm);
    }
}

TEST_F(SubCommandEngineTest, ResultLinesNameTheFault)
{
    ASSERT_TRUE(Engine->SubCommandExecute(6, 0));
    QByteArray reply = SubReply(6, QByteArray::fromHex("03"));
    std::swap(reply[7], reply[8]);
    Engine->ExecuteProcessData(reply);
    // The received bytes are logged before the result, which makes them the last line but one.
    EXPECT_EQ(Log.Lines.at(Log.Lines.size() - 2),
        QStringLiteral("SUB_CMD|Sub command received frame: 00 00 00 00 06 01 03 BA [90] "));
    // The received CRC is read high byte first, so the swapped bytes BA 90 show up as BA90 against
    // the calculated 90BA.
    EXPECT_EQ(Log.Lines.last(),
        QStringLiteral("SUB_CMD|Processing Sub command... -> CommError: Frame error; FrameError: CRC Error "
                       "(Calculated: 90BA; Received: BA90); SendCmd: 6; ReceivedCmd: 6; Response error codes: 0, 0"));

    // Error 5 without data leaves the frame error at None. The log then ends with the Error and
    // Status words, here 5, 0.
    ASSERT_TRUE(Engine->SubCommandExecute(2, 0));
    EXPECT_FALSE(Engine->ExecuteProcessData(SubReply(2, {}, 5)));
    EXPECT_TRUE(Log.Lines.last().contains(QStringLiteral("CommError: Slave engine error; FrameError: None")));
    EXPECT_TRUE(Log.Lines.last().endsWith(QStringLiteral("Response error codes: 5, 0")));
}

TEST_F(SubCommandEngineTest, ALongerRunIsCutNotWrapped)
{
    // 263 bytes taken modulo 256 would leave a seven-byte "reply"; cut at 255 the frame and its CRC stay whole
    // and the surplus is a length error.
    ASSERT_TRUE(Engine->SubCommandExecute(6, 0));
    const QByteArray run = SubReply(6, QByteArray::fromHex("03")) + QByteArray(254, '\x01');
    EXPECT_FALSE(Engine->ExecuteProcessData(run));
    // Seven bytes would have been reported as scfErr_LengthTooShort, so this code tells a cut run
    // from a wrapped one.
    EXPECT_EQ(Engine->GetLastFrameError(), TSubCommandFrameError::scfErr_Length);
    EXPECT_EQ(Engine->GetLastCommError(), TSubCommError::SCmErr_FRAMEERROR);
}

// A reply longer than its N: the CRC bytes after N data bytes are never handed on as data, and the reply is
// a frame error, not a success with a warning.
TEST_F(SubCommandEngineTest, AReplyLongerThanItsNIsAFrameErrorAndHandsOnExactlyN)
{
    ASSERT_TRUE(Engine->SubCommandExecute(6, 0));
    // N is 0 in ten bytes. Data sized from the total length, 10 - 8 = 2, would pass the CRC off as
    // data.
    const QByteArray reply = SubReply(6, {}) + QByteArray::fromHex("0000");
    EXPECT_FALSE(Engine->ExecuteProcessData(reply));
    EXPECT_EQ(Engine->GetLastFrameError(), TSubCommandFrameError::scfErr_Length);
    EXPECT_EQ(Engine->GetInboundIndex(), 0);

    // The check stands alone here, without an engine: the CRC is looked for right after the N = 2
    // data bytes, so it still matches with a surplus byte behind it.
    const TSubCommandReplyCheck check = CheckSubCommandReply(SubReply(6, QByteArray::fromHex("0304")) + "\x01");
    EXPECT_TRUE(check.CRCMatched);
    EXPECT_EQ(check.Data, QByteArray::fromHex("0304"));
    // The frame error outweighs a matching echo and an Error word of 0.
    EXPECT_EQ(DecideSubCommandResult(check.FrameError, 6, 6, 0, 2), TSubCommError::SCmErr_FRAMEERROR);
}

// The event is raised inside SubCommandExecute, so the handler has run by the time the call
// returns. It takes just the first Count bytes as the frame.
TEST_F(SubCommandEngineTest, AFrameEventCarriesTheRequest)
{
    QByteArray seen;
    Engine->SetOnOutgoingFrameAssembledComplete(
        [&](TObject*, const QByteArray& Frame, uint8_t Count) { seen = Frame.left(Count); });
    ASSERT_TRUE(Engine->SubCommandExecute(8, 3));
    EXPECT_EQ(seen, QByteArray::fromHex("080103B193"));
}

TEST(SubCommandModelEngines, AccessCodes)
{
    // The first character lands in the lowest byte: A is 0x41 and B is 0x42, giving 0x4241. Text
    // beyond four characters is ignored, as the next line shows.
    EXPECT_EQ(TVtlHZ800SubCommandEngine::AccessCodeFromText(QStringLiteral("AB")), 0x4241u);
    EXPECT_EQ(TVtlHZ800SubCommandEngine::AccessCodeFromText(QStringLiteral("ABCDEF")), 0x44434241u);

    auto pressure = MakeSubCmdObject<TVtlHZ800SubCommandEngine>(nullptr);
    EXPECT_NE(pressure->GetFactoryEnterPassword(), 0u);
    EXPECT_NE(pressure->GetFactorySavePassword(), 0u);
    // Called directly, this builder works without a storage, whereas SubCommandExecute refuses in
    // that state.
    EXPECT_TRUE(pressure->SubCommand000_EnterFactoryCalibrationMode());
    EXPECT_EQ(pressure->GetOutgoingFrame().mid(2, 4),
        QByteArray::fromRawData("HZEN", 4)); // the first character in the lowest byte

    // This engine is paired with its own storage class, and the storage must be set before
    // SubCommandExecute. Its sub-command 0 also carries four data bytes.
    auto radar = MakeSubCmdObject<TVtlGOB900UserSubCommandEngine>(nullptr);
    auto storage = MakeSubCmdObject<TGOB900USubCommandEngineDataHoldersStorage>(nullptr);
    radar->SetDataHolderStorage(storage.get());
    EXPECT_TRUE(radar->SubCommandExecute(0, 0));
    EXPECT_EQ(radar->GetOutgoingFrame().mid(0, 6), QByteArray::fromHex("000400000000"));
    EXPECT_EQ(radar->GetDataHolderStorage(), storage.get());
}
