/*
 * Turns a SimDevice into a K700. ConfigureK700Device sets the identity, parameters and hooks, then
 * registers the command handlers. The K700's own values live in one SimK700 object that the
 * handlers and hooks share and the caller gets back, so a value set there shows in the next reply
 * that reads it. Some handlers wrap the one they find in the table, so the family's handlers must
 * be registered before. The motion hook copies the moved level and loop values into the shared
 * object.
 */
#include "SimK700.h"

#include "SimDevice.h"
#include "SimMakerSupport.h"
#include "SimModels.h"
#include "SimUnits.h"

#include <cstring>

namespace hartsim {

namespace {

constexpr uint8_t K700InvalidSelection = 2;
constexpr uint8_t K700AccessRestricted = 16;
constexpr int K700TextSize = 16;
constexpr int K700DescriptorSize = 95;
constexpr uint8_t MilliampereUnit = 39;

// The simulator's own little-endian writer for the descriptor body.
void PutLE16(QByteArray& Out, uint16_t Value)
{
    // The low byte goes first: 1000 (0x03E8) becomes E8 03.
    Out.append(static_cast<char>(Value & 0xFF));
    Out.append(static_cast<char>(Value >> 8));
}

void PutLEFloat(QByteArray& Out, float Value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &Value, sizeof bits);
    // Shifting gives the same order on every host: 1.0 (0x3F800000) becomes 00 00 80 3F.
    for (int i = 0; i < 4; ++i)
        Out.append(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

void PutU64(QByteArray& Out, uint64_t Value)
{
    PutU32(Out, static_cast<uint32_t>(Value >> 32));
    PutU32(Out, static_cast<uint32_t>(Value & 0xFFFFFFFFu));
}

// The field has 16 bytes whatever the text: "SN123456" gets eight zeros, and a longer text is cut
// first, so the fill count cannot go negative.
QByteArray TextField(const QByteArray& Text)
{
    QByteArray field = Text.left(K700TextSize);
    field.append(QByteArray(K700TextSize - field.size(), '\0'));
    return field;
}

// The data carry no field marks, so a value's place follows from the sizes of those before it;
// inserting or widening one moves everything after it. From the warning word to P01 the fields
// take 53 bytes.
QByteArray VariablesBlock(const SimMaker& M, const SimK700& K)
{
    QByteArray out = MakerErrStat(M);
    PutU16(out, K.WarningWord);
    PutUnitFloat(out, K.PVUnit, K.PV);
    PutUnitFloat(out, K.SVUnit, K.SV);
    PutUnitFloat(out, K.LevelUnit, K.Level);
    PutFloat(out, K.Distance);
    out.append(static_cast<char>(K.TotaliserUnit));
    PutU64(out, K.TOT1MilliLitres);
    PutU64(out, K.TOT2MilliLitres);
    PutUnitFloat(out, K.TemperatureUnit, K.Temperature);
    PutFloat(out, K.Current);
    out.append(static_cast<char>(K.SensorPercent));
    out.append(static_cast<char>(K.OutputPercent));
    PutU32(out, K.P01);
    // Older firmware ends the block after P01; it pads the frame to 60 data bytes.
    if (K.ShortVariablesBlock)
        return out + QByteArray(3, '\0');
    // Only the long form gets here; it adds 28 bytes to the 53 before.
    PutFloat(out, K.P72);
    PutFloat(out, K.P76);
    PutUnitFloat(out, K.P75Unit, K.P75);
    out.append(static_cast<char>(K.P02));
    PutU32(out, K.P30);
    PutUnitFloat(out, K.TVUnit, K.TV);
    PutUnitFloat(out, K.QVUnit, K.QV);
    return out;
}

// Each text has its own bit, so mask 4 is index 2. Zero and masks with several bits, such as 3,
// give -1, which the callers take as "not a single text".
int TextIndexOfMask(uint8_t Mask)
{
    switch (Mask) {
    case 1:
        return 0;
    case 2:
        return 1;
    case 4:
        return 2;
    case 8:
        return 3;
    default:
        return -1;
    }
}

SimReply ReadIDTables(SimK700& K, SimMaker& M, const QByteArray& Data)
{
    const uint8_t mask = MakerByte(Data, 0);
    // Noted before the mask is judged, so that refused masks are in the list too.
    K.IDTableRequests.append(mask);
    QByteArray out = MakerErrStat(M);
    out.append(static_cast<char>(mask));
    if (mask == 0) {
        for (uint16_t word : K.BasicWords)
            PutU16(out, word);
        out.append(static_cast<char>(K.P19));
        PutU16(out, K.P18W);
        PutU16(out, K.HWFeatureSubCode);
        PutU16(out, K.FWFeatureSubCode);
    } else if (const int text = TextIndexOfMask(mask); text >= 0) {
        out.append(TextField(K.Texts[static_cast<size_t>(text)]));
    } else if (mask == 15) {
        // Mask 15 is the four text bits together: the texts follow each other in index order, 16
        // bytes each, 64 in all.
        for (const QByteArray& text : K.Texts)
            out.append(TextField(text));
    } else if (mask == 240) {
        out.append(K.ProgramVersionTable);
    } else if (mask == 250) {
        out.append(K.FlashID);
    } else {
        // A mix of text bits other than all four, such as 3, ends here.
        return SimReply::Error(K700InvalidSelection);
    }
    return MakerOk(out);
}

SimReply WriteIDTable(SimK700& K, SimMaker& M, const QByteArray& Data)
{
    const uint8_t mask = MakerByte(Data, 0);
    const int text = TextIndexOfMask(mask);
    // Only one text can be written at a time; mask 15, which reading accepts, is refused here
    // before anything changes.
    if (text < 0)
        return SimReply::Error(K700InvalidSelection);
    QByteArray field = Data.mid(1, K700TextSize);
    // The text ends at its first zero byte, so the padding is not stored. A text that fills all 16
    // bytes has no zero and is kept whole.
    const int end = static_cast<int>(field.indexOf('\0'));
    K.Texts[static_cast<size_t>(text)] = end < 0 ? field : field.left(end);
    QByteArray out = MakerErrStat(M);
    out.append(static_cast<char>(mask));
    // The reply is made from the stored text, padded again, so the master sees what was kept.
    out.append(TextField(K.Texts[static_cast<size_t>(text)]));
    return MakerOk(out);
}

// P84 mode, P85 cycle time, P86 and P87 trip points, P88 overall time.
SimReply Simulation(SimMaker& M, const QByteArray& Data)
{
    // The values lie at offsets 0, 2, 4, 8 and 12: two words, two floats and a word, 14 bytes in
    // all.
    M.Params[84].Value = MakerU16(Data, 0);
    M.Params[85].Value = MakerU16(Data, 2);
    M.Params[86].Value = GetFloat(Data, 4);
    M.Params[87].Value = GetFloat(Data, 8);
    M.Params[88].Value = MakerU16(Data, 12);
    // The status bit follows the mode in P84, other bits untouched. It has to change before
    // MakerErrStat builds the start of the reply from M.
    if (M.Params[84].Value != 0)
        M.StatusWord |= 0x0020;
    else
        M.StatusWord &= static_cast<uint16_t>(~0x0020);
    QByteArray out = MakerErrStat(M);
    PutU16(out, static_cast<uint16_t>(M.Params[84].Value));
    PutU16(out, static_cast<uint16_t>(M.Params[85].Value));
    PutFloat(out, static_cast<float>(M.Params[86].Value));
    PutFloat(out, static_cast<float>(M.Params[87].Value));
    PutU16(out, static_cast<uint16_t>(M.Params[88].Value));
    return MakerOk(out);
}

// Starts the table replies of commands 144 and 145, repeating the table and page so that the
// master can match them to its request.
QByteArray PageHead(const SimMaker& M, uint8_t Table, uint8_t Page)
{
    QByteArray out = MakerErrStat(M);
    out.append(static_cast<char>(Table));
    out.append(static_cast<char>(Page));
    return out;
}

// The handlers that use K capture the shared pointer by value, so the object lives at least as
// long as they stay in the device's table.
void RegisterK700Commands(SimDevice& Device, const std::shared_ptr<SimK700>& K)
{
    SetMakerCommand(Device, 137, 0, MakerAccess::Remote, true, [K](SimDevice&, SimMaker& M, const QByteArray&) {
        // Only the first totaliser is cleared; TOT2MilliLitres keeps its count.
        K->TOT1MilliLitres = 0;
        return MakerOk(MakerErrStat(M) + QByteArray(1, '\0'));
    });
    SetMakerCommand(Device, 141, 0, MakerAccess::Any, false,
        [K](SimDevice&, SimMaker& M, const QByteArray&) { return MakerOk(VariablesBlock(M, *K)); });
    SetMakerCommand(Device, 170, 1, MakerAccess::Any, false,
        [K](SimDevice&, SimMaker& M, const QByteArray& Data) { return ReadIDTables(*K, M, Data); });
    // The 17 bytes are the mask and one text field of 16.
    SetMakerCommand(Device, 171, 17, MakerAccess::Calibration, true,
        [K](SimDevice&, SimMaker& M, const QByteArray& Data) { return WriteIDTable(*K, M, Data); });
    SetMakerCommand(Device, 180, 14, MakerAccess::Remote, true,
        [](SimDevice&, SimMaker& M, const QByteArray& Data) { return Simulation(M, Data); });
    SetMakerCommand(Device, 182, 1, MakerAccess::Any, false, [K](SimDevice&, SimMaker& M, const QByteArray& Data) {
        // The mode is only noted, here and in command 183, for whoever holds the SimK700; no value
        // of the device changes.
        K->HARTTestSignalModes.append(MakerByte(Data, 0));
        return MakerOk(MakerErrStat(M));
    });
    SetMakerCommand(Device, 183, 1, MakerAccess::Any, false, [K](SimDevice&, SimMaker& M, const QByteArray& Data) {
        K->RelayTestModes.append(MakerByte(Data, 0));
        return MakerOk(MakerErrStat(M));
    });
    SetMakerCommand(Device, 202, 0, MakerAccess::Any, false, [K](SimDevice&, SimMaker& M, const QByteArray&) {
        QByteArray out = MakerErrStat(M);
        for (float value : K->Coarse)
            PutFloat(out, value);
        out.append(QByteArray(5, '\0'));
        return MakerOk(out);
    });
    // The K700 closes its echo pair with one byte more than the family's layout, which the engine's
    // calibration form of the pair needs.
    const SimCommandHandler familyPair = Device.Handler(136);
    Device.SetHandler(136, [familyPair](SimDevice& D, const SimRequest& R) {
        SimReply reply = familyPair ? familyPair(D, R) : SimReply::Error(K700InvalidSelection);
        // Only a reply with code 0 gets the closing byte; an error goes on as it came.
        if (reply.ResponseCode == 0)
            reply.Data.append('\0');
        return reply;
    });
    // Fetched before SetHandler replaces the entry, so that the new handler can pass on the tables
    // it does not answer itself.
    const SimCommandHandler familyRead = Device.Handler(144);
    Device.SetHandler(144, [K, familyRead](SimDevice& D, const SimRequest& R) {
        // With fewer than two data bytes both numbers read as 0, which none of the cases below
        // picks out, so the family's handler gets the request unchanged.
        const uint8_t table = R.Data.size() >= 2 ? static_cast<uint8_t>(R.Data[0]) : 0;
        const uint8_t page = R.Data.size() >= 2 ? static_cast<uint8_t>(R.Data[1]) : 0;
        if (table == 10 && page == 0)
            return MakerOk(PageHead(D.Maker, table, page) + K->ThermicHistogram);
        // The K700 closes its descriptor and LF map pages with one byte more than their content.
        if (table == 12 && page <= 1)
            return MakerOk(PageHead(D.Maker, table, page) + (page == 0 ? K->UserDescriptor : K->CalDescriptor)
                + QByteArray(1, '\0'));
        // Must stay behind the two tests above, which answer the K700's own tables 10 and 12. What
        // is left from 8 up is refused, for example table 12 with page 2.
        if (table >= 8)
            return SimReply::Error(K700InvalidSelection);
        SimReply reply = familyRead ? familyRead(D, R) : SimReply::Error(K700InvalidSelection);
        if (table == 4 && reply.ResponseCode == 0)
            reply.Data.append('\0');
        return reply;
    });
    SetMakerCommand(Device, 145, 2, MakerAccess::Remote, true, [K](SimDevice&, SimMaker& M, const QByteArray& Data) {
        const uint8_t table = MakerByte(Data, 0);
        const uint8_t page = MakerByte(Data, 1);
        // A write needs the whole descriptor: table, page and 95 bytes, 97 in all. With fewer the
        // stored one stays as it was; bytes beyond that are ignored.
        if (table != 12 || page > 1 || Data.size() < 2 + K700DescriptorSize)
            return SimReply::Error(K700InvalidSelection);
        (page == 0 ? K->UserDescriptor : K->CalDescriptor) = Data.mid(2, K700DescriptorSize);
        return MakerOk(PageHead(M, table, page));
    });
    const SimCommandHandler familyReset = Device.Handler(191);
    Device.SetHandler(191, [K, familyReset](SimDevice& D, const SimRequest& R) {
        const uint8_t mode = R.Data.isEmpty() ? 0 : static_cast<uint8_t>(R.Data[0]);
        // An empty request counts as mode 0 and so goes to the family's handler too.
        if (mode != 10 && mode != 11 && mode != 85)
            return familyReset ? familyReset(D, R) : SimReply::Error(K700InvalidSelection);
        SimMaker& M = D.Maker;
        // The three bytes are the mode and the two-byte access code. The test comes before the
        // mode is noted, so a refused reset leaves no trace in FactoryResetModes.
        if (R.Data.size() < 3 || M.RemoteMode != 170 || MakerU16(R.Data, 1) != M.FactoryResetAccessCode)
            return SimReply::Error(K700AccessRestricted);
        K->FactoryResetModes.append(mode);
        // Mode 10 takes the user descriptor back to the calibration one, mode 11 takes both back
        // to the default, and mode 85 restores the parameters and leaves the descriptors alone.
        if (mode == 10)
            K->UserDescriptor = K->CalDescriptor;
        if (mode == 11)
            K->UserDescriptor = K->CalDescriptor = K->DefaultDescriptor;
        if (mode == 85)
            M.Params = M.DefaultParams;
        D.ConfigurationChanged();
        return MakerOk(MakerErrStat(M) + QByteArray(1, static_cast<char>(mode)));
    });
}

// The extended variable block's values follow the moving primary value: the level is the primary value,
// the distance (also the second variable) what the level leaves of the zero-level distance (P04), and the
// current, the percentages and a fourth variable in mA follow the loop.
void FollowK700Motion(SimDevice& D, SimK700& K)
{
    // value(0) gives a default variable, level 0, when there are no dynamic variables. With P04 at
    // 10 and a level of 3.2 the distance is 6.8.
    const float level = D.Dynamic.value(0).Value;
    const float distance = static_cast<float>(D.Maker.Params[4].Value) - level;
    K.PV = level;
    K.Level = level;
    K.Distance = distance;
    K.SV = distance;
    // A device may have fewer than four dynamic variables, so each position is checked before it
    // is written.
    if (D.Dynamic.size() > 1)
        D.Dynamic[1].Value = distance;
    K.Current = D.LoopCurrent;
    K.SensorPercent = SimPercentByte(D.Maker.LevelPercent);
    K.OutputPercent = SimPercentByte(D.PercentOfRange);
    // A fourth variable in another unit keeps its value. The block and the dynamic variable have
    // unit codes of their own, so each is tested by itself.
    if (K.QVUnit == MilliampereUnit)
        K.QV = D.LoopCurrent;
    if (D.Dynamic.size() > 3 && D.Dynamic[3].UnitCode == MilliampereUnit)
        D.Dynamic[3].Value = D.LoopCurrent;
}

} // namespace

// Builds exactly 95 bytes, the size command 145 stores: 37 up to the first list, three entries of
// 6 and four of 10. A field added here needs K700DescriptorSize changed with it.
QByteArray SimK700DefaultDescriptor()
{
    QByteArray out;
    out.append(static_cast<char>(45)); // metres
    PutLE16(out, 1); // initialised
    PutLE16(out, 1); // set enabled
    PutLE16(out, 0); // fix
    PutLE16(out, 1000); // transmit peak amplitude
    PutLE16(out, 0); // gain step: multiplier 1
    for (float multiplier : { 1.0f, 2.111f, 4.4f, 8.927f })
        PutLEFloat(out, multiplier);
    PutLE16(out, 5);
    PutLE16(out, 6);
    PutLEFloat(out, 0.5f);
    PutLE16(out, 100);
    const std::pair<float, uint16_t> main[] = { { 1.0f, 800 }, { 5.0f, 400 }, { 12.0f, 200 } };
    for (const auto& [distance, ad] : main) {
        PutLEFloat(out, distance);
        PutLE16(out, ad);
    }
    const struct {
        float Distance;
        uint16_t AD;
        float Width;
    } masks[] = { { 2.0f, 900, 0.5f }, { 4.0f, 700, 0.8f }, { 6.0f, 650, 1.0f }, { 8.0f, 600, 0.6f } };
    for (const auto& m : masks) {
        PutLEFloat(out, m.Distance);
        PutLE16(out, m.AD);
        PutLEFloat(out, m.Width);
    }
    return out;
}

// The three descriptors start out equal, so resets of mode 10 and 11 show an effect only once one
// of them has been changed.
SimK700::SimK700()
    : Texts { QByteArrayLiteral("PN-700-0042"), QByteArrayLiteral("SN123456"), QByteArrayLiteral("E-77"),
        QByteArrayLiteral("SENS-9") }
    , ProgramVersionTable(76, '\x11')
    , FlashID(16, '\x22')
    , UserDescriptor(SimK700DefaultDescriptor())
    , CalDescriptor(SimK700DefaultDescriptor())
    , DefaultDescriptor(SimK700DefaultDescriptor())
    , ThermicHistogram(31, '\x01')
{
}

// Call this once for a device. A second call would wrap the handlers of the first, and command 136
// would then get its closing byte twice.
std::shared_ptr<SimK700> ConfigureK700Device(SimDevice& Device, uint16_t aDeviceType)
{
    auto k700 = std::make_shared<SimK700>();
    SimIdentity& id = Device.Identity;
    id.ManufacturerID = SimMaker::EditionManufacturer;
    id.PrivateLabel = SimMaker::EditionManufacturer;
    id.DeviceType = aDeviceType;
    // From revision 7 on the long address carries both bytes of the device type, less the two top
    // bits, in place of manufacturer and type.
    id.HARTRevision = 7;
    // HART 7 command 48: six device-specific bytes, extended status, operating mode, standardised status.
    Device.AdditionalStatus = QByteArray::fromHex("0100000000000000000000000000");
    SimMaker& M = Device.Maker;
    M.Params[96] = { 7203.0, 2, 0 }; // spec 7, version 2.03
    M.Params[95] = { 1203.0, 2, 0 };
    M.Params[94] = { 105.0, 2, 0 };
    M.Params[34] = { 0.0, 2, 0 };
    // A configured transmitter: level as PV and distance as SV (P1's two-digit sources), a spherical tank,
    // and relay hardware (the hardware code's second digit 3).
    M.Params[1] = { 1011.0, 2, 0 };
    // The maximum detection distance is a distance too.
    M.LengthParams.append(3);
    M.Params[3].UnitCode = M.Params[4].UnitCode;
    M.Params[40] = { 4.0, 2, 0 };
    M.Params[98] = { 2031.0, 2, 0 };
    // The defaults are copied after the values are set, so that a reset of mode 85 brings these
    // four back to this setup.
    for (const size_t number : { 1, 3, 40, 98 })
        M.DefaultParams[number] = M.Params[number];
    M.EchoList = { { 3.2f, -10.0f }, { 6.5f, -20.0f } };
    M.EchoSelectedPeak = 1;
    QList<uint16_t> samples;
    // The pattern is the same in each run and stays within 200 to 1099: sample 24 is 1088, and
    // sample 25 wraps round to 225.
    for (int i = 0; i < 300; ++i)
        samples.append(static_cast<uint16_t>(200 + (i * 37) % 900));
    M.EchoSamples[0] = samples;
    Device.CurrentRangeParams = SimMakerCurrentRange;
    // The second variable is the distance, which the level leaves of the zero-level distance (P04).
    Device.SecondFollowsPrimary = false;
    // The hook holds the shared pointer, so the values stay alive even if the caller drops the
    // returned one.
    Device.OnMotion = [k700](SimDevice& D) { FollowK700Motion(D, *k700); };
    // Command 141 reports the level and the distance in the engineering unit too.
    M.OnParamWritten = [k700](SimDevice& D, uint8_t Number, double OldValue) {
        // Worked out first, because SimFollowLengthUnit gets the same device to change and the
        // comparison needs its state right after the write.
        const SimUnitChange change = SimLengthUnitChangeOfWrite(D.Maker, Number, OldValue);
        SimFollowLengthUnit(D, Number, OldValue);
        // The three unit codes belong to the SimK700 and not to the device, so they are brought
        // along here.
        if (change.Changed())
            for (uint8_t* unit : { &k700->PVUnit, &k700->SVUnit, &k700->LevelUnit })
                *unit = SimFollowLengthCode(*unit, change);
    };
    RegisterK700Commands(Device, k700);
    return k700;
}

} // namespace hartsim
