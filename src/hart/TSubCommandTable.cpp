/*
 * Holds the sub-command set as rows of function pointers, with helpers that turn reply bytes into
 * text, dates and holder values. For a request, the row is found by number, CanBuild is asked
 * first, and Build then appends fields taken from the storage's holders. For a reply,
 * FindSubCommandReplyEntry leads a write on to its matching read, so both end in one Store.
 * Replies for calibration points and parameter words carry no position that is read here; they
 * rely on the engine's LastRWIndex, which the request must have recorded before.
 */
#include "hart/TSubCommandTable.h"

#include "foundation/TrimRight.h"
#include "hart/HARTTypes.h"
#include "hart/TBaseSubCommandEngine.h"
#include "hart/TBaseSubCommandEngineDataHoldersStorage.h"

#include <QStringList>

namespace {

using TSubCmdEngine = TBaseSubCommandEngine;
using TSubCmdStorage = TBaseSubCommandEngineDataHoldersStorage;

// Plain text: one character per byte, trailing blanks removed.
QString subCmdPlainText(const QByteArray& Data, int From, int Length)
{
    // QByteArray::mid stops at the end of the data, so a short reply gives a shorter text instead
    // of a read past the end. The trim takes off the blanks that fill up a fixed-width field.
    return TrimRightSpaces(QString::fromLatin1(Data.mid(From, Length)));
}

// Length counts packed bytes, not characters. Packed ASCII puts four 6-bit characters into three
// bytes, so 6 bytes hold the 8 characters of the tag, 12 bytes hold 16 characters and 24 bytes
// hold the 32 characters of the message.
QString subCmdPackedText(const QByteArray& Data, int From, int Length)
{
    return TrimRightSpaces(DecodePackedASCII(Data.mid(From, Length), Length));
}

// A position past the end reads as 0, so callers need no length check of their own. The cast
// matters because char may be signed: byte 200 could otherwise come out as -56 and spoil sums such
// as the year in subCmdReplyDate.
uint8_t subCmdByte(const QByteArray& Data, int At)
{
    return At < Data.size() ? static_cast<uint8_t>(Data[At]) : 0;
}

// Day, month and year - 1900; an impossible date is 1 January 1900.
TDateTime subCmdReplyDate(const QByteArray& Data)
{
    TDateTime date = 0;
    // Bytes 5, 3, 120 give 5 March 2020. The year byte can only reach 1900 to 2155, so it is the
    // day or month that makes a date impossible, as in 31, 2, 120; the fallback then replaces the
    // whole date, not just the bad part.
    if (!TryEncodeDate(
            static_cast<uint16_t>(subCmdByte(Data, 2) + 1900), subCmdByte(Data, 1), subCmdByte(Data, 0), date))
        date = EncodeDate(1900, 1, 1);
    return date;
}

// A calibration point: byte 0 unused, the target as a single, the raw source reading as a word. The extra
// column is the target in millimetres of water when the target is in millibar.
void subCmdStoreCalPoint(TSubCmdEngine& Engine, TSubCmdStorage& Storage, const QByteArray& Data)
{
    // Millibar per millimetre of water, so the division below turns a target of 9.806 mbar into an
    // extra value of about 100.
    constexpr double mbarPerMmH2O = 0.098063754138;
    const float target = TBaseBSubCommandEngine::GetSingle(Data, 1);
    const uint16_t source = TBaseBSubCommandEngine::GetWord(Data, 5);
    const auto extra = static_cast<float>(target / mbarPerMmH2O);
    TCalTableItems_V3* table = Storage.GetDeviceCalibrationData()->GetCalibrationPointsTable()->GetCalTable();
    // The row is the index recorded by request 7 or 8, because byte 0 of the reply is not used.
    // Both of those rows therefore need SetsIndex to be true.
    const int32_t index = Engine.GetLastRWIndex();
    // A missing table or a refused update ends the work here, so no row is marked for values that
    // were not stored.
    if (!table || !table->UpdateItem(index, index, source, target, extra, QString()))
        return;
    // The values are stored whatever error code came with the reply; only the downloaded mark
    // waits for a code of 0.
    if (Engine.GetErrorAndStatus().Error == 0)
        if (TCalTableItem_V3* row = table->GetItem(index))
            row->SetItemOkDownloaded();
}

// "Mar 05 2020" and "12:00:00": the month by its English abbreviation (any case), day and year as numbers
// (0 when not); the time is read in the fixed form "hh:nn:ss".
void subCmdStoreSoftwareVersion(TSubCmdEngine&, TSubCmdStorage& Storage, const QByteArray& Data)
{
    // The order matters: the position in this list plus one is the month number.
    static const QStringList months { QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"),
        QStringLiteral("Apr"), QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"),
        QStringLiteral("Aug"), QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"),
        QStringLiteral("Dec") };
    TDeviceIdentificationHolderToSubCommandEngine* ident = Storage.GetDeviceIdentification();
    ident->BeginUpdate();
    ident->SetSWVersionMajor(subCmdByte(Data, 0));
    ident->SetSWVersionMinor(subCmdByte(Data, 1));
    // Fixed layout: two version bytes, 11 characters of date from byte 2 and 8 of time from byte
    // 13. That makes 21 bytes, the minimum reply in row 50, so a change here must go with a change
    // there.
    const QString date = QString::fromLatin1(Data.mid(2, 11));
    const QString time = QString::fromLatin1(Data.mid(13, 8));
    ident->SetBuildDateStr(date);
    ident->SetBuildTimeStr(time);
    // 0 stands for no match. It is not a valid month, so the date check below fails and the build
    // moment becomes 0. "Mar" is found at position 2 and gives 3.
    int month = 0;
    for (int m = 0; m < months.size(); ++m)
        if (date.left(3).compare(months.at(m), Qt::CaseInsensitive) == 0) {
            month = m + 1;
            break;
        }
    bool ok = false;
    // In "Mar 05 2020" the day starts at position 4 and the year at 7. toInt ignores blanks around
    // a number, so a day padded as " 5" also gives 5.
    int day = date.mid(4, 2).toInt(&ok);
    day = ok ? day : 0;
    int year = date.mid(7, 4).toInt(&ok);
    year = ok ? year : 0;
    TFormatSettings timeFormat = TFormatSettings::Invariant();
    timeFormat.TimeSeparator = QLatin1Char(':');
    TDateTime timeOfDay = 0;
    // Only a readable time touches the build moment. Otherwise the earlier BuildDateTime stays,
    // while the two strings set above are already the new ones.
    if (TryStrToTime(time, timeOfDay, timeFormat)) {
        TDateTime day0 = 0;
        const bool valid = year > 0
            && TryEncodeDate(
                static_cast<uint16_t>(year), static_cast<uint16_t>(month), static_cast<uint16_t>(day), day0);
        // TDateTime counts days with the time as a fraction, so a sum joins the two: 12:00:00 adds
        // 0.5 to the day. A bad date drops the time as well and stores 0.
        ident->SetBuildDateTime(valid ? day0 + timeOfDay : 0);
    }
    ident->EndUpdate();
}

// Sixteen characters of name and the date as "yyyymmddhhnnss", in one update of the holder.
void subCmdStoreUserData(TSubCmdEngine&, TSubCmdStorage& Storage, const QByteArray& Data)
{
    TCalibrationUserDataHolderToSubCommandEngine* user = Storage.GetDeviceCalibrationUserInfo();
    user->BeginUpdate();
    user->SetUserName(subCmdPlainText(Data, 0, 16));
    // The date stays text and is neither trimmed nor checked here. It starts right after the name,
    // and 16 + 14 gives the 30 bytes that row 46 asks for.
    user->SetDateInStr(QString::fromLatin1(Data.mid(16, 14)));
    user->EndUpdate();
}

// The sensor type and 15 characters of serial text, in one update of the holder.
void subCmdStoreSensorInfo(TSubCmdEngine&, TSubCmdStorage& Storage, const QByteArray& Data)
{
    TDeviceSensorInfoHolderToSubCommandEngine* sensor = Storage.GetDeviceSensorInfo();
    sensor->BeginUpdate();
    sensor->SetSensorType(subCmdByte(Data, 0));
    // Byte 0 is the type, so the text starts at 1; 1 + 15 gives the minimum of 16 in row 55.
    sensor->SetSerialNumberInfo(subCmdPlainText(Data, 1, 15));
    sensor->EndUpdate();
}

// This accessor and the three after it let the table's lambdas work on a holder by reference. They
// dereference the storage's pointer directly, so the storage must already have its holders.
TDeviceIdentificationHolderToSubCommandEngine& subCmdIdent(TSubCmdStorage& S)
{
    return *S.GetDeviceIdentification();
}
TCalibrationDataHolderToSubCommandEngine& subCmdCal(TSubCmdStorage& S)
{
    return *S.GetDeviceCalibrationData();
}
TFactoryDefaultSettingsHolderToSubCommandEngine& subCmdFactory(TSubCmdStorage& S)
{
    return *S.GetDeviceFactoryDefaultSettings();
}
TTestSettingsHolderToSubCommandEngine& subCmdTest(TSubCmdStorage& S)
{
    return *S.GetDeviceTestSettings();
}

using TSubCmdData = const QByteArray&;
using TSubCmdEng = TSubCmdEngine&;
using TSubCmdSt = TSubCmdStorage&;
using TSubCmdFrame = TBaseBSubCommandEngine;

// Columns follow the member order of TSubCommandEntry: number, minimum reply, index recording,
// build check, request builder, reply store, handler, ReplyAs. The functions are plain pointers,
// so a lambda here cannot capture and must get everything through its arguments. A row with a last
// column has a minimum of 0 and no store or handler, since those come from the row it names: 19
// sends the tag, and its reply is held to the 6 bytes of row 20 and stored by it. A row without
// that column gets ReplyAs 0 and handles its own reply.
const TSubCommandEntry SubCommandEntries[] = {
    // Factory calibration mode: enter with the access code, leave discarding or saving.
    { 0, 0, false, nullptr, [](TSubCmdEng e, TSubCmdSt, uint8_t) { e.PutDWord(e.GetFactoryEnterPassword()); }, nullptr,
        nullptr },
    { 1, 0, false, nullptr, nullptr, nullptr, nullptr },
    { 2, 0, false, nullptr, [](TSubCmdEng e, TSubCmdSt, uint8_t) { e.PutDWord(e.GetFactorySavePassword()); }, nullptr,
        nullptr },
    { 3, 0, false, nullptr, nullptr, nullptr, [](TSubCmdEng e, TSubCmdData) { return e.ProcessSubCmd003Answer(); } },
    { 4, 0, false, nullptr, nullptr, nullptr,
        [](TSubCmdEng e, TSubCmdData) { return e.ProcessErrorCountersAnswer(); } },
    // Calibration points: their number, then one point by index.
    { 5, 0, false, nullptr,
        [](TSubCmdEng e, TSubCmdSt s, uint8_t) { e.PutByte(subCmdCal(s).GetCalibrationPointNumber()); }, nullptr,
        nullptr, 6 },
    { 6, 1, false, nullptr, nullptr,
        [](TSubCmdEng, TSubCmdSt s, TSubCmdData d) { subCmdCal(s).SetCalibrationPointNumber(subCmdByte(d, 0)); },
        nullptr },
    { 7, 0, true,
        [](TSubCmdSt s, uint8_t i) {
            // The builder below dereferences this same row without a check, so CanBuild has to be
            // asked before Build. An index with no row in the table means that no request can be
            // made.
            return subCmdCal(s).GetCalibrationPointsTable()->GetCalTable()->GetItem(i) != nullptr;
        },
        [](TSubCmdEng e, TSubCmdSt s, uint8_t i) {
            // The request is the index byte followed by the target as a single. The index is also
            // recorded, because the reply is stored by row 8, which finds its table row through
            // LastRWIndex.
            e.PutByte(i);
            e.PutSingle(static_cast<float>(
                subCmdCal(s).GetCalibrationPointsTable()->GetCalTable()->GetItem(i)->GetTargetValue()));
        },
        nullptr, nullptr, 8 },
    { 8, 7, true, nullptr, [](TSubCmdEng e, TSubCmdSt, uint8_t i) { e.PutByte(i); }, subCmdStoreCalPoint, nullptr },
    { 9, 0, false, nullptr,
        [](TSubCmdEng e, TSubCmdSt s, uint8_t) { e.Put24Bit(subCmdIdent(s).GetIdentificationNumber()); }, nullptr,
        nullptr, 10 },
    { 10, 3, false, nullptr, nullptr,
        [](TSubCmdEng, TSubCmdSt s, TSubCmdData d) {
            // Replies to write 9 arrive here too, so the holder ends up with the number the device
            // returned, whatever was sent.
            subCmdIdent(s).SetIdentificationNumber(TSubCmdFrame::Get24Bit(d));
        },
        nullptr },
    // Loop-current PWM values at 4 and 20 mA.
    { 11, 0, false, nullptr, nullptr, nullptr, nullptr, 12 },
    { 12, 2, false, nullptr, nullptr,
        [](TSubCmdEng, TSubCmdSt s, TSubCmdData d) {
            // Serves 11 as well as 12. Request 11 carries no data, so the holder's value is not
            // sent and the PWM value stored here is the one in the reply.
            subCmdCal(s).SetCurrentLoopPWMValue4mA(TSubCmdFrame::GetWord(d));
        },
        nullptr },
    { 13, 0, false, nullptr, nullptr, nullptr, nullptr, 14 },
    { 14, 2, false, nullptr, nullptr,
        [](TSubCmdEng, TSubCmdSt s, TSubCmdData d) {
            // Works for 13 and 14 as row 12 does for 11 and 12.
            subCmdCal(s).SetCurrentLoopPWMValue20mA(TSubCmdFrame::GetWord(d));
        },
        nullptr },
    // Identity fields.
    { 15, 0, false, nullptr, [](TSubCmdEng e, TSubCmdSt s, uint8_t) { e.PutByte(subCmdIdent(s).GetPollingAddress()); },
        nullptr, nullptr, 16 },
    { 16, 1, false, nullptr, nullptr,
        [](TSubCmdEng, TSubCmdSt s, TSubCmdData d) { subCmdIdent(s).SetPollingAddress(subCmdByte(d, 0)); }, nullptr },
    { 17, 0, false, nullptr,
        [](TSubCmdEng e, TSubCmdSt s, uint8_t) { e.PutPackedText(subCmdIdent(s).GetMessage(), 32); }, nullptr, nullptr,
        18 },
    { 18, 24, false, nullptr, nullptr,
        [](TSubCmdEng, TSubCmdSt s, TSubCmdData d) { subCmdIdent(s).SetMessage(subCmdPackedText(d, 0, 24)); },
        nullptr },
    { 19, 0, false, nullptr, [](TSubCmdEng e, TSubCmdSt s, uint8_t) { e.PutPackedText(subCmdIdent(s).GetTag(), 8); },
        nullptr, nullptr, 20 },
    { 20, 6, false, nullptr, nullptr,
        [](TSubCmdEng, TSubCmdSt s, TSubCmdData d) { subCmdIdent(s).SetTag(subCmdPackedText(d, 0, 6)); }, nullptr },
    { 21, 0, false, nullptr,
        [](TSubCmdEng e, TSubCmdSt s, uint8_t) { e.PutPackedText(subCmdIdent(s).GetDestcriptor(), 16); }, nullptr,
        nullptr, 22 },
    { 22, 12, false, nullptr, nullptr,
        [](TSubCmdEng, TSubCmdSt s, TSubCmdData d) { subCmdIdent(s).SetDestcriptor(subCmdPackedText(d, 0, 12)); },
        nullptr },
    { 23, 0, false, nullptr, [](TSubCmdEng e, TSubCmdSt s, uint8_t) { e.PutDate(subCmdIdent(s).GetDate()); }, nullptr,
        nullptr, 24 },
    { 24, 3, false, nullptr, nullptr,
        [](TSubCmdEng, TSubCmdSt s, TSubCmdData d) { subCmdIdent(s).SetDate(subCmdReplyDate(d)); }, nullptr },
    { 25, 0, false, nullptr,
        [](TSubCmdEng e, TSubCmdSt s, uint8_t) { e.Put24Bit(subCmdIdent(s).GetFinalAssemblyNumber()); }, nullptr,
        nullptr, 26 },
    { 26, 3, false, nullptr, nullptr,
        [](TSubCmdEng, TSubCmdSt s, TSubCmdData d) {
            // Takes the replies to both 25 and 26; the three bytes of the minimum are exactly the
            // 24-bit number.
            subCmdIdent(s).SetFinalAssemblyNumber(TSubCmdFrame::Get24Bit(d));
        },
        nullptr },
    // Factory defaults of the primary variable and the unit codes.
    { 27, 0, false, nullptr,
        [](TSubCmdEng e, TSubCmdSt s, uint8_t) { e.PutSingle(subCmdFactory(s).GetPVDampingValue()); }, nullptr, nullptr,
        28 },
    { 28, 4, false, nullptr, nullptr,
        [](TSubCmdEng, TSubCmdSt s, TSubCmdData d) { subCmdFactory(s).SetPVDampingValue(TSubCmdFrame::GetSingle(d)); },
        nullptr },
    { 29, 0, false, nullptr,
        [](TSubCmdEng e, TSubCmdSt s, uint8_t) { e.PutSingle(subCmdFactory(s).GetPVUpperRangeValue()); }, nullptr,
        nullptr, 30 },
    { 30, 4, false, nullptr, nullptr,
        [](TSubCmdEng, TSubCmdSt s, TSubCmdData d) {
            // Four bytes of reply make one single. Write 29 ends here too, so the range value
            // returned by the device replaces the one that was sent.
            subCmdFactory(s).SetPVUpperRangeValue(TSubCmdFrame::GetSingle(d));
        },
        nullptr },
    { 31, 0, false, nullptr,
        [](TSubCmdEng e, TSubCmdSt s, uint8_t) { e.PutSingle(subCmdFactory(s).GetPVLowerRangeValue()); }, nullptr,
        nullptr, 32 },
    { 32, 4, false, nullptr, nullptr,
        [](TSubCmdEng, TSubCmdSt s, TSubCmdData d) {
            subCmdFactory(s).SetPVLowerRangeValue(TSubCmdFrame::GetSingle(d));
        },
        nullptr },
    { 33, 0, false, nullptr, [](TSubCmdEng e, TSubCmdSt s, uint8_t) { e.PutByte(subCmdFactory(s).GetPVUnitCode()); },
        nullptr, nullptr, 34 },
    { 34, 1, false, nullptr, nullptr,
        [](TSubCmdEng, TSubCmdSt s, TSubCmdData d) { subCmdFactory(s).SetPVUnitCode(subCmdByte(d, 0)); }, nullptr },
    { 35, 0, false, nullptr, [](TSubCmdEng e, TSubCmdSt s, uint8_t) { e.PutByte(subCmdFactory(s).GetSVUnitCode()); },
        nullptr, nullptr, 36 },
    { 36, 1, false, nullptr, nullptr,
        [](TSubCmdEng, TSubCmdSt s, TSubCmdData d) { subCmdFactory(s).SetSVUnitCode(subCmdByte(d, 0)); }, nullptr },
    { 37, 0, false, nullptr, [](TSubCmdEng e, TSubCmdSt s, uint8_t) { e.PutByte(subCmdFactory(s).GetTVUnitCode()); },
        nullptr, nullptr, 38 },
    { 38, 1, false, nullptr, nullptr,
        [](TSubCmdEng, TSubCmdSt s, TSubCmdData d) { subCmdFactory(s).SetTVUnitCode(subCmdByte(d, 0)); }, nullptr },
    { 39, 0, false, nullptr, [](TSubCmdEng e, TSubCmdSt s, uint8_t) { e.PutByte(subCmdFactory(s).GetQVUnitCode()); },
        nullptr, nullptr, 40 },
    { 40, 1, false, nullptr, nullptr,
        [](TSubCmdEng, TSubCmdSt s, TSubCmdData d) { subCmdFactory(s).SetQVUnitCode(subCmdByte(d, 0)); }, nullptr },
    // Forced loop current: PWM value and status.
    { 41, 0, false, nullptr,
        [](TSubCmdEng e, TSubCmdSt s, uint8_t) { e.PutWord(subCmdCal(s).GetForcedLoopCurrentPWMValue()); }, nullptr,
        nullptr, 42 },
    { 42, 2, false, nullptr, nullptr,
        [](TSubCmdEng, TSubCmdSt s, TSubCmdData d) {
            // Also reached from write 41, whose own row has no store.
            subCmdCal(s).SetForcedLoopCurrentPWMValue(TSubCmdFrame::GetWord(d));
        },
        nullptr },
    { 43, 0, false, nullptr,
        [](TSubCmdEng e, TSubCmdSt s, uint8_t i) {
            // The index argument doubles as the status to send: 0 and 1 go out as they are, while
            // a larger value such as 2 or 255 means that the status kept in the holder is sent.
            e.PutByte(i <= 1 ? i : subCmdCal(s).GetForcedLoopCurrentPWMStatus());
        },
        nullptr, nullptr, 44 },
    { 44, 1, false, nullptr, nullptr,
        [](TSubCmdEng, TSubCmdSt s, TSubCmdData d) { subCmdCal(s).SetForcedLoopCurrentPWMStatus(subCmdByte(d, 0)); },
        nullptr },
    // Calibration user data: 16 characters of name, the date as "yyyymmddhhnnss".
    { 45, 0, false, nullptr,
        [](TSubCmdEng e, TSubCmdSt s, uint8_t) {
            // Name first, then date, with the same widths that subCmdStoreUserData cuts out of the
            // reply. The two must change together.
            e.PutPlainText(s.GetDeviceCalibrationUserInfo()->GetUserName(), 16);
            e.PutPlainText(s.GetDeviceCalibrationUserInfo()->GetDateInStr(), 14);
        },
        nullptr, nullptr, 46 },
    { 46, 30, false, nullptr, nullptr, subCmdStoreUserData, nullptr },
    // The maker's serial number, 16 characters.
    { 47, 0, false, nullptr,
        [](TSubCmdEng e, TSubCmdSt s, uint8_t) { e.PutPlainText(subCmdIdent(s).GetVantrelSerialNumber(), 16); },
        nullptr, nullptr, 48 },
    { 48, 16, false, nullptr, nullptr,
        [](TSubCmdEng, TSubCmdSt s, TSubCmdData d) {
            subCmdIdent(s).SetVantrelSerialNumber(subCmdPlainText(d, 0, 16));
        },
        nullptr },
    // A parameter word by parameter number; the reply belongs to the number asked for.
    { 49, 2, true, nullptr, [](TSubCmdEng e, TSubCmdSt, uint8_t i) { e.PutByte(i); },
        [](TSubCmdEng e, TSubCmdSt s, TSubCmdData d) {
            // The reply is just the word, so the parameter number comes from the index recorded by
            // the request. The index argument was a single byte, and the mask brings the recorded
            // value back to that range before the cast.
            s.GetDeviceParameters()->GetParameterNTable()->UpdateItem(
                0, static_cast<uint8_t>(e.GetLastRWIndex() & 0xFF), TSubCmdFrame::GetWord(d));
        },
        nullptr },
    { 50, 21, false, nullptr, nullptr, subCmdStoreSoftwareVersion, nullptr },
    // Device tests.
    { 51, 3, false, nullptr,
        [](TSubCmdEng e, TSubCmdSt s, uint8_t) {
            // Request and reply share one layout, a byte and then a word, which gives the minimum
            // of 3. The store below therefore reads the word from offset 1.
            e.PutByte(subCmdTest(s).GetFSKFrequencySelect());
            e.PutWord(subCmdTest(s).GetFSKDelayTimeInSec());
        },
        [](TSubCmdEng, TSubCmdSt s, TSubCmdData d) {
            subCmdTest(s).SetFSKFrequencySelect(subCmdByte(d, 0));
            subCmdTest(s).SetFSKDelayTimeInSec(TSubCmdFrame::GetWord(d, 1));
        },
        nullptr },
    { 52, 4, false, nullptr,
        [](TSubCmdEng e, TSubCmdSt s, uint8_t) { e.PutSingle(subCmdTest(s).GetForcedLoopCurrentValue()); },
        [](TSubCmdEng, TSubCmdSt s, TSubCmdData d) {
            // There is no separate read for this test value: the row has no ReplyAs, so the reply
            // to the request overwrites the holder's value directly.
            subCmdTest(s).SetForcedLoopCurrentValue(TSubCmdFrame::GetSingle(d));
        },
        nullptr },
    { 53, 5, false, nullptr,
        [](TSubCmdEng e, TSubCmdSt s, uint8_t) { e.PutSingle(subCmdTest(s).GetReadCurrentValue()); },
        [](TSubCmdEng, TSubCmdSt s, TSubCmdData d) {
            subCmdTest(s).SetReadCurrentValue(TSubCmdFrame::GetSingle(d));
            // The accepted byte follows the four bytes of the single, which is why this row needs
            // 5 bytes where 52 and 56 need 4.
            subCmdTest(s).SetReadCurrentValueAcceptedByte(subCmdByte(d, 4));
        },
        nullptr },
    // Sensor information: type and 15 characters of serial text.
    { 54, 0, false, nullptr,
        [](TSubCmdEng e, TSubCmdSt s, uint8_t) {
            // Type before text, the order in which subCmdStoreSensorInfo takes the reply apart;
            // the reply itself is handled by row 55.
            e.PutByte(s.GetDeviceSensorInfo()->GetSensorType());
            e.PutPlainText(s.GetDeviceSensorInfo()->GetSerialNumberInfo(), 15);
        },
        nullptr, nullptr, 55 },
    { 55, 16, false, nullptr, nullptr, subCmdStoreSensorInfo, nullptr },
    { 56, 4, false, nullptr,
        [](TSubCmdEng e, TSubCmdSt s, uint8_t) { e.PutSingle(subCmdTest(s).GetTestCurrentValue()); },
        [](TSubCmdEng, TSubCmdSt s, TSubCmdData d) { subCmdTest(s).SetTestCurrentValue(TSubCmdFrame::GetSingle(d)); },
        nullptr },
    { 57, 0, false, nullptr, nullptr, nullptr, nullptr },
    { 58, 0, true, nullptr, [](TSubCmdEng e, TSubCmdSt, uint8_t i) { e.PutByte(i); }, nullptr,
        [](TSubCmdEng e, TSubCmdData) { return e.ProcessSubCmd058Answer(); } },
    // Clear calibration: index and mask; the reply stores nothing.
    { 72, 3, false, nullptr,
        [](TSubCmdEng e, TSubCmdSt, uint8_t i) {
            // The index goes out but is not recorded (SetsIndex is false), so LastRWIndex keeps
            // the value of the last request that did record one.
            e.PutByte(i);
            e.PutWord(e.GetClearCalibrationMask());
        },
        nullptr, nullptr },
};

} // namespace

const TSubCommandEntry* FindSubCommandEntry(uint16_t Number)
{
    // The numbers jump from 58 to 72, so a number cannot serve as an array position and the rows
    // are searched in order. Number is compared at its full 16 bits: 264 does not match row 8,
    // although their low bytes are equal. With two rows of one number, the first would win.
    for (const TSubCommandEntry& entry : SubCommandEntries)
        if (entry.Number == Number)
            return &entry;
    return nullptr;
}

const TSubCommandEntry* FindSubCommandReplyEntry(uint16_t Number)
{
    const TSubCommandEntry* entry = FindSubCommandEntry(Number);
    // Follows one step only, so ReplyAs must name a row that handles its own reply. Number 7 gives
    // row 8, and 8 gives itself. An unknown number stays null, because the pointer is tested
    // before ReplyAs is read.
    return entry && entry->ReplyAs != 0 ? FindSubCommandEntry(entry->ReplyAs) : entry;
}
