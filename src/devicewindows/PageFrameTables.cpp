/*
 * Turns a selected mode, shape, method or row into plain data that tells a page which controls to
 * enable, which texts or values to show and which picture to use, without touching a widget. The
 * functions keep no state between calls, apart from the one-time picture registration and the
 * constant gas table. Empty optionals mean "leave the control alone", which differs from false.
 * The two sound velocity functions are counterparts: one finds the row of a velocity, the other
 * gives the velocity of a row.
 */
#include "devicewindows/PageFrameTables.h"

#include <QCoreApplication>

#include <cmath>
#include <mutex>

// Q_INIT_RESOURCE declares the registration function at the scope it is used in: outside every namespace.
static void PageFrameTablesInitPictures()
{
    Q_INIT_RESOURCE(FramePictures);
}

void InitPageFramePictures()
{
    // The flag makes repeated or concurrent calls register the pictures a single time.
    static std::once_flag once;
    std::call_once(once, PageFrameTablesInitPictures);
}

namespace {

QString PageFrameTablesTr(const char* Text)
{
    // Translations are looked up under this context, so another context name would leave the texts
    // untranslated.
    return QCoreApplication::translate("TLoggerFrame", Text);
}

} // namespace

std::optional<TCurrentGeneratorEnables> CurrentGeneratorModeEnables(int Mode)
{
    if (Mode == 0)
        return TCurrentGeneratorEnables { true, false };
    if (Mode == 1)
        return TCurrentGeneratorEnables { false, true };
    return std::nullopt;
}

TRelayFunctionState RelayFunctionState(int Index)
{
    // Functions 1 and 2 differ from an unknown index: they disable both groups and clear the pulse
    // rate, while the default leaves the controls as they are and only yields no picture.
    switch (Index) {
    case 0:
        return { true, false, true, QStringLiteral("Dx600ReleFunkcio_00") };
    case 1:
    case 2:
        return { false, false, true, QString() };
    case 3:
        return { false, true, false, QStringLiteral("Dx600ReleFunkcio_03") };
    default:
        return {};
    }
}

TTankShapeState TankShapeState(int Shape)
{
    using P = std::array<bool, 4>;
    switch (Shape) {
    case 0:
        return { P { false, false, false, false }, true };
    case 1:
        return { P { false, true, true, false }, false };
    case 2:
        return { P { true, true, true, true }, false };
    case 3:
        return { P { true, false, false, false }, true };
    case 4:
        return { P { false, false, false, false }, false };
    default:
        // An unknown shape leaves P42 to P45 unchanged, yet still disables the "b:" combo.
        return { std::nullopt, false };
    }
}

std::optional<std::array<bool, 2>> FlowMethodParamsEnabled(int Method)
{
    if (Method >= 0 && Method <= 8)
        return std::array<bool, 2> { false, false };
    // The pair is P41 first, then P42: method 9 gives { false, true }, so only P42 can be edited.
    switch (Method) {
    case 9:
    case 13:
    case 14:
    case 17:
    case 18:
        return std::array<bool, 2> { false, true };
    case 10:
    case 11:
    case 20:
        return std::array<bool, 2> { true, false };
    case 12:
    case 15:
    case 16:
    case 21:
        return std::array<bool, 2> { true, true };
    case 19:
        return std::array<bool, 2> { false, false };
    default:
        return std::nullopt;
    }
}

QString FlowMethodPictureName(int Method)
{
    if (Method >= 0 && Method <= 8)
        return QStringLiteral("PharshallCsatornaKepek_00_08");
    // Methods 0 to 8 share one picture; from 9 on each has its own, with the number padded to two
    // digits, so 9 gives "_09".
    if (Method >= 9 && Method <= 20)
        return QStringLiteral("PharshallCsatornaKepek_%1").arg(Method, 2, 10, QLatin1Char('0'));
    return {};
}

TLoggerModeState LoggerModeState(int Mode)
{
    // The values are positional and must follow the field order of TLoggerModeState. Only mode 4
    // uses both parameters; an unknown mode disables everything and empties the labels.
    switch (Mode) {
    case 1:
        return { 1, true, PageFrameTablesTr("minute"), 0, false, QString(), true };
    case 2:
        return { 1, true, PageFrameTablesTr("abs"), 0, false, QString(), true };
    case 3:
        return { 1, true, PageFrameTablesTr("%"), 0, false, QString(), true };
    case 4:
        return { 1, true, PageFrameTablesTr("Low"), 1, true, PageFrameTablesTr("High"), true };
    default:
        return {};
    }
}

int DaysInMonth(int Year, int Month)
{
    static constexpr int days[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    // Also guards the array index below, since a month outside 1 to 12 has no entry.
    if (Month < 1 || Month > 12)
        return 31;
    // Century years are leap only when divisible by 400: 1900 gives 28 days, 2000 gives 29.
    const bool leap = (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
    return Month == 2 && leap ? 29 : days[Month - 1];
}

const std::array<TSoundVelocityRow, SoundVelocityRowCount>& SoundVelocityRows()
{
    static constexpr std::array<TSoundVelocityRow, SoundVelocityRowCount> rows { {
        { "Acetaldehyde", "C2H4O", 252.8 },
        { "Acetylene", "C2H2", 340.8 },
        { "Ammonia", "NH3", 429.9 },
        { "Argon", "Ar", 319.1 },
        { "Bensol", "C6H6", 183.4 },
        { "Carbon dioxide", "CO2", 268.3 },
        { "Carbon monoxide", "CO", 349.2 },
        { "Carbon tetrachloride", "CCl4", 150.2 },
        { "Chlorine", "Cl2", 212.7 },
        { "Dimethyl ether", "CH3OCH3", 213.4 },
        { "Ethane", "C2H6", 327.4 },
        { "Ethanol", "C2H3OH", 267.3 },
        { "Ethylene", "C2H4", 329.4 },
        { "Helium", "He", 994.5 },
        { "Hydrogen sulphide", "H2S", 321.1 },
        { "Methane", "CH4", 445.5 },
        { "Methanol", "CH3OH", 347 },
        { "Neon", "Ne", 449.6 },
        { "Nitrogen", "N2", 349.1 },
        { "Nitrogen monoxide", "NO", 346 },
        { "Oxygen", "O2", 328.6 },
        { "Propane", "C3H8", 246.5 },
        { "Sulphur hexafluoride", "SF6", 137.8 },
    } };
    return rows;
}

int SoundVelocityRowOf(double Value, bool MeterMode)
{
    // The table holds tenths of a metre per second; a value the dialog gave in feet comes back through two
    // conversions and a single-precision parameter, so it is matched at half the table's step.
    const double metres = MeterMode ? Value : Value / FeetPerMetre;
    const std::array<TSoundVelocityRow, SoundVelocityRowCount>& rows = SoundVelocityRows();
    // The tolerance keeps close neighbours apart: 349.1 m/s misses carbon monoxide (349.2, off by
    // 0.1) and goes on to nitrogen, row 18. A result of 0 can therefore mean either the first gas
    // or no match.
    for (int i = 0; i < SoundVelocityRowCount; ++i)
        if (std::abs(rows[static_cast<size_t>(i)].MetresPerSecond - metres) < 0.05)
            return i;
    return 0;
}

double SoundVelocityShown(int Row, bool MeterMode)
{
    // No gas has a negative velocity, so -1 marks a row outside the table.
    if (Row < 0 || Row >= SoundVelocityRowCount)
        return -1;
    const double metres = SoundVelocityRows()[static_cast<size_t>(Row)].MetresPerSecond;
    return MeterMode ? metres : metres * FeetPerMetre;
}

QString VolumeMassUnitText(const QString& Unit, int ModeIndex, const QString& TimeUnit, double SpecificGravity)
{
    // With "m3/h", mode 5 and time unit "min" the result is "m3/min". With "m3\t" and mode 3 it is
    // "t", or "m3" when the specific gravity is 0. A unit without the separator its mode looks for
    // is returned whole.
    const qsizetype slash = Unit.indexOf(u'/');
    if (slash >= 0 && ModeIndex == 5)
        return Unit.left(slash) + u'/' + TimeUnit;
    const qsizetype backslash = Unit.indexOf(u'\\');
    if (backslash >= 0 && ModeIndex == 3)
        return SpecificGravity != 0 ? Unit.mid(backslash + 1) : Unit.left(backslash);
    return Unit;
}
