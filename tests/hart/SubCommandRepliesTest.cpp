/*
 * Checks how reply data is spread over the holders, with one exchange for each kind of
 * sub-command. Exchange builds a request and feeds the engine a well-formed reply, so what is
 * tested is the step after the frame checks: length, decoding and storing. Values set beforehand
 * show which fields a reply leaves alone, and change handlers count the notices. The closing tests
 * cover replies that cannot be stored and the flags taken from the Status word.
 */
#include "SubCommandFixture.h"

#include "hart/HARTTypes.h"
#include "hart/TBaseSubCommandEngine.h"

#include <cmath>

TEST_F(SubCommandEngineTest, ErrorCountersShortAndLongReplies)
{
    TErrorCountersHolderToSubCommandEngine* counters = Storage->GetDeviceErrorCounters();
    // Lies beyond the thirteen counters of a short reply, so 77 has to survive it.
    counters->SetErrorCntSaveU_PA(77);
    int notices = 0;
    counters->SetOnChanged([&](TObject*) { ++notices; });

    QByteArray shortReply;
    // Thirteen words, 26 bytes, from 0x100 to 0x10C: the thirteenth is 0x100 + 12.
    for (uint16_t i = 0; i < 13; ++i)
        shortReply += LittleWords({ static_cast<uint16_t>(0x100 + i) });
    EXPECT_TRUE(Exchange(4, 0, shortReply));
    EXPECT_EQ(counters->GetF0ErrorCounter(), 0x100);
    EXPECT_EQ(counters->GetF0toUserCounter(), 0x10C);
    EXPECT_EQ(counters->GetErrorCntPrevCmdPA_6(), 0); // not carried by a short reply
    EXPECT_EQ(counters->GetErrorCntSaveU_PA(), 77);
    EXPECT_EQ(notices, 1);

    QByteArray longReply;
    // Twenty-one words, 42 bytes, fill the whole set and replace the 77 too.
    for (uint16_t i = 0; i < 21; ++i)
        longReply += LittleWords({ static_cast<uint16_t>(0x200 + i) });
    notices = 0;
    EXPECT_TRUE(Exchange(4, 0, longReply));
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(counters->GetCounter(static_cast<TErrorCounterIndex>(i)), 0x200 + i);
    EXPECT_EQ(notices, 1);

    // Too short for even the thirteen: refused, nothing changes.
    EXPECT_FALSE(Exchange(4, 0, shortReply.left(24)));
    EXPECT_EQ(Engine->GetLastCommError(), TSubCommError::SCmErr_UNKOWNCMD);
    EXPECT_EQ(counters->GetF0ErrorCounter(), 0x200);
}

TEST_F(SubCommandEngineTest, CalibrationPointsFillTheTable)
{
    // Sub-command 6 sizes the table, 8 reads a point into its row.
    EXPECT_TRUE(Exchange(6, 0, QByteArray::fromHex("03")));
    ASSERT_EQ(Points()->Count(), 3);
    EXPECT_EQ(Storage->GetDeviceCalibrationData()->GetCalibrationPointNumber(), 3);

    // Point data is the index byte, the target as a four-byte float and the source value as a
    // word. The float is copied in the host's byte order, which matches the wire on a
    // little-endian machine.
    QByteArray point(1, '\x01');
    const float target = 980.63754138f;
    point += QByteArray(reinterpret_cast<const char*>(&target), 4) + LittleWords({ 4096 });
    int changes = 0;
    Engine->SetOnChanged([&](TObject*) { ++changes; });
    EXPECT_TRUE(Exchange(8, 1, point));
    // Target, source and extra value change together, yet the engine reports one change.
    EXPECT_EQ(changes, 1);
    TCalTableItem_V3* row = Points()->GetItem(1);
    EXPECT_FLOAT_EQ(static_cast<float>(row->GetTargetValue()), target);
    EXPECT_EQ(row->GetSourceValue(), 4096);
    // Not part of the reply: it is worked out from the target, 980.63754138 mbar being 10000
    // mmH2O. The units also come from the table's set-up.
    EXPECT_NEAR(row->GetExtraValue(), 10000.0, 1e-3);
    EXPECT_EQ(row->GetTargetUnitStr(), QStringLiteral("mBar"));
    EXPECT_EQ(row->GetExtraUnitCode(), 239);
    EXPECT_TRUE(row->GetItemDownloaded());
    // Just the row that was read is marked as downloaded; its neighbour still holds no device
    // value.
    EXPECT_FALSE(Points()->GetItem(0)->GetItemDownloaded());

    // Writing point 1 sends its target.
    EXPECT_TRUE(Engine->SubCommandExecute(7, 1));
    // The index byte comes first, then the target in the same four bytes in which it arrived.
    EXPECT_EQ(Engine->GetOutgoingFrame().mid(2, 5),
        QByteArray(1, '\x01') + QByteArray(reinterpret_cast<const char*>(&target), 4));
}

TEST_F(SubCommandEngineTest, SoftwareVersionAndBuildDate)
{
    // Major and minor as two bytes, then 11 characters of date and 8 of time, with nothing in
    // between.
    auto version = [](const char* date, const char* time) {
        return QByteArray::fromHex("0205") + QByteArray(date) + QByteArray(time);
    };
    TDeviceIdentificationHolderToSubCommandEngine* ident = Storage->GetDeviceIdentification();
    EXPECT_TRUE(Exchange(50, 0, version("mar 05 2020", "12:00:00")));
    EXPECT_EQ(ident->GetSWVersion(), 517);
    EXPECT_EQ(ident->GetBuildDateStr(), QStringLiteral("mar 05 2020"));
    // Date-times count in days, so noon adds 0.5. The month is read without regard to case: "mar"
    // works here and "Mar" below.
    EXPECT_DOUBLE_EQ(ident->GetBuildDateTime(), EncodeDate(2020, 3, 5) + 0.5);

    // An unknown month sets the build date-time to 0, unlike the unreadable time further down.
    EXPECT_TRUE(Exchange(50, 0, version("Xyz 05 2020", "12:00:00")));
    EXPECT_EQ(ident->GetBuildDateTime(), 0);

    // A time that does not read keeps the build date-time.
    EXPECT_TRUE(Exchange(50, 0, version("Mar 05 2020", "12:00:00")));
    EXPECT_TRUE(Exchange(50, 0, version("Apr 06 2021", "xx:yy:zz")));
    EXPECT_DOUBLE_EQ(ident->GetBuildDateTime(), EncodeDate(2020, 3, 5) + 0.5);
}

TEST_F(SubCommandEngineTest, TextAndDateReplies)
{
    TDeviceIdentificationHolderToSubCommandEngine* ident = Storage->GetDeviceIdentification();
    // The blanks that fill the field up to 16 characters are cut off again.
    EXPECT_TRUE(Exchange(48, 0, QByteArrayLiteral("VTL-0001        ")));
    EXPECT_EQ(ident->GetVantrelSerialNumber(), QStringLiteral("VTL-0001"));
    EXPECT_TRUE(Exchange(24, 0, QByteArray::fromHex("1D027C")));
    EXPECT_EQ(ident->GetDate(), EncodeDate(2024, 2, 29));
    EXPECT_TRUE(Exchange(24, 0, QByteArray::fromHex("1E027C"))); // 30 February
    // A date that does not exist falls back to 1 January 1900; the leap day read before it is not
    // kept.
    EXPECT_EQ(ident->GetDate(), EncodeDate(1900, 1, 1));
    EXPECT_TRUE(Exchange(20, 0, EncodePackedASCII(QStringLiteral("TAG1    "))));
    EXPECT_EQ(ident->GetTag(), QStringLiteral("TAG1"));

    TDeviceSensorInfoHolderToSubCommandEngine* sensor = Storage->GetDeviceSensorInfo();
    // The sensor type is the first byte, and the rest is the serial number filled up with blanks.
    EXPECT_TRUE(Exchange(54, 0, QByteArray::fromHex("09") + QByteArrayLiteral("SN-77          ")));
    EXPECT_EQ(sensor->GetSensorType(), 9);
    EXPECT_EQ(sensor->GetSerialNumberInfo(), QStringLiteral("SN-77"));

    TCalibrationUserDataHolderToSubCommandEngine* user = Storage->GetDeviceCalibrationUserInfo();
    // Sixteen characters of name, then the fourteen digits of the date.
    EXPECT_TRUE(Exchange(46, 0, QByteArrayLiteral("Jane Doe        20240229123015")));
    EXPECT_EQ(user->GetUserName(), QStringLiteral("Jane Doe"));
    EXPECT_EQ(user->GetDateInStr(), QStringLiteral("20240229123015"));
}

TEST_F(SubCommandEngineTest, ParameterWordsAndCalibrationState)
{
    // The fixture starts parameter word 1 at 0, which counts as not calibrated.
    EXPECT_FALSE(Engine->IsCalibratedOk());
    // The reply carries the word alone, so its parameter number, 1, has to come from the index of
    // the request.
    EXPECT_TRUE(Exchange(49, 1, LittleWords({ 0x8001 })));
    EXPECT_TRUE(Engine->IsCalibratedOk());
    // A word nobody asked a row for is appended.
    EXPECT_TRUE(Exchange(49, 9, LittleWords({ 0x1234 })));
    TParameterNItem* nine = Storage->GetDeviceParameters()->GetParameterNTable()->GetItemByParameterNum(9);
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->GetValue(), 0x1234);
}

TEST_F(SubCommandEngineTest, UnhandledRepliesAreRefused)
{
    // Sub-command 58 can be sent, but its reply is not stored anywhere: a whole frame with a
    // matching echo still ends as SCmErr_UNKOWNCMD.
    EXPECT_FALSE(Exchange(58, 4, QByteArray::fromHex("01")));
    EXPECT_EQ(Engine->GetLastCommError(), TSubCommError::SCmErr_UNKOWNCMD);

    // The holders keep their values when a reply is too short for its sub-command.
    Storage->GetDeviceCalibrationData()->SetCurrentLoopPWMValue4mA(11);
    // The value is a word, and one byte cannot fill it.
    EXPECT_FALSE(Exchange(12, 0, QByteArray::fromHex("01")));
    EXPECT_EQ(Storage->GetDeviceCalibrationData()->GetCurrentLoopPWMValue4mA(), 11);

    // Without a storage a reply is still accepted, but stored nowhere.
    EXPECT_TRUE(Engine->SubCommandExecute(12, 0));
    // Taken away after the request, since a request without a storage is refused. The fixture
    // still owns the storage, so the last line can show that 99 did not reach it.
    Engine->SetDataHolderStorage(nullptr);
    EXPECT_TRUE(Engine->ExecuteProcessData(SubReply(12, LittleWords({ 99 }))));
    EXPECT_EQ(Storage->GetDeviceCalibrationData()->GetCurrentLoopPWMValue4mA(), 11);
}

TEST_F(SubCommandEngineTest, StatusBits)
{
    ASSERT_TRUE(Engine->SubCommandExecute(1, 0));
    // The flags come from the Status word, so a reply without data is enough. 0x0005 sets bits 0
    // and 2 and leaves bit 1 clear.
    EXPECT_TRUE(Engine->ExecuteProcessData(SubReply(1, {}, 0, 0x0005)));
    EXPECT_TRUE(Engine->IsCalibrationModeOn());
    EXPECT_FALSE(Engine->IsLoopCurrentPWMForcedModeOn());
    EXPECT_TRUE(Engine->IsCalibrationCleared());
}
