/*
 * Values flow one way here: when the attached variables holder ends an update, its callback copies
 * the whole set into this block within a single block update. The sensor temperature is the
 * exception, being read from the holder on each call and never stored. The mode and error texts
 * are looked up from the block's own status word through two tables indexed by bit value. The
 * holder is held by weak reference, so each access first checks that it still exists.
 */
#include "models/k700/engine/THART_VtlK700MeasBlock.h"

#include <QCoreApplication>

#include <iterator>

namespace {

// The rows hold untranslated source texts; translation happens on each call, so the tables
// themselves do not depend on the language.
struct TK700MeasModeText {
    const char* Long;
    const char* Short;
};

// By the mode bits 0 to 5 of the status word.
const TK700MeasModeText K700MeasModeTexts[] = {
    { QT_TRANSLATE_NOOP("THART_VtlK700MeasBlock", "Distance"), QT_TRANSLATE_NOOP("THART_VtlK700MeasBlock", "Dist") },
    { QT_TRANSLATE_NOOP("THART_VtlK700MeasBlock", "Level"), QT_TRANSLATE_NOOP("THART_VtlK700MeasBlock", "Lev") },
    { QT_TRANSLATE_NOOP("THART_VtlK700MeasBlock", "Volume"), QT_TRANSLATE_NOOP("THART_VtlK700MeasBlock", "Vol") },
    { QT_TRANSLATE_NOOP("THART_VtlK700MeasBlock", "Mass"), QT_TRANSLATE_NOOP("THART_VtlK700MeasBlock", "Mass") },
    { QT_TRANSLATE_NOOP("THART_VtlK700MeasBlock", "Flow"), QT_TRANSLATE_NOOP("THART_VtlK700MeasBlock", "Flow") },
    { QT_TRANSLATE_NOOP("THART_VtlK700MeasBlock", "Ullage volume"),
        QT_TRANSLATE_NOOP("THART_VtlK700MeasBlock", "UVol") },
};

// The row position is the bit number, so a row moved or inserted would shift the meaning of those
// after it.
struct TK700MeasErrorText {
    const char* Short; // the code the device's display shows: fixed
    const char* Long;
};

// By error bit 0 to 15.
const TK700MeasErrorText K700MeasErrorTexts[] = {
    { "No Echo (Err2)", QT_TRANSLATE_NOOP("THART_VtlK700MeasBlock", "No echo") },
    { "Err3", QT_TRANSLATE_NOOP("THART_VtlK700MeasBlock", "EEProm comm. error, HW error") },
    { "Err16", QT_TRANSLATE_NOOP("THART_VtlK700MeasBlock", "EEProm checksum error, Logical error in any block") },
    { "Err13", QT_TRANSLATE_NOOP("THART_VtlK700MeasBlock", "VM table error: L values monotonicity error") },
    { "Err14", QT_TRANSLATE_NOOP("THART_VtlK700MeasBlock", "VM table error: R values monotonicity error") },
    { "Err12", QT_TRANSLATE_NOOP("THART_VtlK700MeasBlock", "VM table error: Item count < 2") },
    { "Err15", QT_TRANSLATE_NOOP("THART_VtlK700MeasBlock", "VM table error: table overloaded") },
    { "Err18", QT_TRANSLATE_NOOP("THART_VtlK700MeasBlock", "EEPROM was uninitialized, Factory defaulted") },
    { "Err7", QT_TRANSLATE_NOOP("THART_VtlK700MeasBlock", "Long fall, Long finish") },
    { "Err5", QT_TRANSLATE_NOOP("THART_VtlK700MeasBlock", "TANK full") },
    { "Sub0", QT_TRANSLATE_NOOP("THART_VtlK700MeasBlock", "Echo in far blocking range") },
    { "t. Err", QT_TRANSLATE_NOOP("THART_VtlK700MeasBlock", "Temperature sensor error") },
    { "Err4", QT_TRANSLATE_NOOP("THART_VtlK700MeasBlock", "Calculation overflow or display formating error") },
    { "Err19", QT_TRANSLATE_NOOP("THART_VtlK700MeasBlock", "Relay state update error") },
    { "Err17", QT_TRANSLATE_NOOP("THART_VtlK700MeasBlock", "Internal integrity error") },
    { "", QT_TRANSLATE_NOOP("THART_VtlK700MeasBlock", "Sensor power faliure") },
};

// The context must match the one in the QT_TRANSLATE_NOOP marks, otherwise the lookup finds no
// translation and returns the source text.
QString k700MeasTr(const char* Text)
{
    return QCoreApplication::translate("THART_VtlK700MeasBlock", Text);
}

// The text row of the lowest set error bit, or null without an error.
const TK700MeasErrorText* k700MeasErrorRow(uint16_t Error)
{
    // Scanning upward lets the lowest bit win: for 0x0006 bits 1 and 2 are set, and the row of bit
    // 1, "Err3", is returned. The bound of 16 matches the number of rows.
    for (int bit = 0; bit < 16; ++bit)
        if (Error >> bit & 1)
            return &K700MeasErrorTexts[bit];
    return nullptr;
}

const TK700MeasModeText* k700MeasModeRow(uint8_t Mode)
{
    // The table has six rows, so modes 0 to 5 find one, and a larger value gives null instead of
    // reading past the end.
    return Mode < std::size(K700MeasModeTexts) ? &K700MeasModeTexts[Mode] : nullptr;
}

} // namespace

THART_VtlK700MeasBlock::THART_VtlK700MeasBlock()
{
    SetRelayPresentState(true);
}

THART_VtlK700MeasBlock::~THART_VtlK700MeasBlock()
{
    // The callback installed in the holder captures this block. The holder is not owned and may
    // live on, so the callback has to be removed before the block is gone.
    SetVariablesExtHolder(nullptr);
}

QString THART_VtlK700MeasBlock::GetModeStateInStr() const
{
    const TK700MeasModeText* row = k700MeasModeRow(GetModeState());
    return row ? k700MeasTr(row->Long) : QString();
}

QString THART_VtlK700MeasBlock::GetShortModeStateInStr() const
{
    const TK700MeasModeText* row = k700MeasModeRow(GetModeState());
    return row ? k700MeasTr(row->Short) : QString();
}

QString THART_VtlK700MeasBlock::GetStatusStateInStr() const
{
    const TK700MeasErrorText* row = k700MeasErrorRow(es().error);
    if (!row)
        return k700MeasTr(QT_TRANSLATE_NOOP("THART_VtlK700MeasBlock", "Ok"));
    // Only the long part is translated. Bit 9, for example, gives "Err5 -> TANK full" when no
    // translation is loaded.
    return QString::fromLatin1(row->Short) + QStringLiteral(" -> ") + k700MeasTr(row->Long);
}

QString THART_VtlK700MeasBlock::GetShortStatusStateInStr() const
{
    const TK700MeasErrorText* row = k700MeasErrorRow(es().error);
    return row ? QString::fromLatin1(row->Short) : QString();
}

void THART_VtlK700MeasBlock::SetVariablesExtHolder(TVtlK700VariablesExtHolder* aHolder)
{
    // The old holder is released before the new one is hooked up. In this order, passing the same
    // holder again also works: its callback is cleared and then set anew.
    if (TVtlK700VariablesExtHolder* previous = FVariablesExtHolder.Get())
        previous->SetOnEndUpdate(nullptr);
    FVariablesExtHolder.Reset(aHolder);
    // Attaching copies nothing by itself; the block keeps its values until the holder's next
    // update ends or the copy is called directly.
    if (aHolder)
        aHolder->SetOnEndUpdate([this](TObject*) { CopyFromVariablesExtHolder(); });
}

void THART_VtlK700MeasBlock::SetLEVDISTUnitANDUnitCode(const QString& aUnit, uint8_t aCode)
{
    // All four fields are compared, so a difference in just one of them is enough to bring level
    // and distance back to the same unit.
    const bool differs = FLEVUnit != aUnit || FLEVUnitCode != aCode || FDISTUnit != aUnit || FDISTUnitCode != aCode;
    if (!differs)
        return;
    FLEVUnit = FDISTUnit = aUnit;
    FLEVUnitCode = FDISTUnitCode = aCode;
    Changed();
}

float THART_VtlK700MeasBlock::GetSensorTemperature() const
{
    const TVtlK700VariablesExtHolder* holder = FVariablesExtHolder.Get();
    // The value is fetched anew on each call, so it can change without a change notice from this
    // block.
    return holder ? static_cast<float>(holder->SensorTempValue()) : 0.0f;
}

uint8_t THART_VtlK700MeasBlock::GetSensorTemperatureUnitCode() const
{
    const TVtlK700VariablesExtHolder* holder = FVariablesExtHolder.Get();
    return holder ? holder->SensorTempValueUnitCode() : 0;
}

QString THART_VtlK700MeasBlock::GetSensorTemperatureUnit() const
{
    switch (GetSensorTemperatureUnitCode()) {
    case 32:
        return QStringLiteral("°C");
    case 33:
        return QStringLiteral("°F");
    default:
        // Without a holder the code is 0, so that case ends here too and gives the QV unit.
        return GetQVUnit();
    }
}

void THART_VtlK700MeasBlock::CopyFromVariablesExtHolder()
{
    const TVtlK700VariablesExtHolder* holder = FVariablesExtHolder.Get();
    if (!holder)
        return;
    const TVtlK700VariablesExtValues& values = holder->Values();
    // The bracket holds the setters' notices together, so that the block is presented as one
    // completed update and not as a mix of old and new values.
    BeginUpdate();
    SetES(values.ErrorAndStatusBits.AsLongWord());
    SetPVUnitANDUnitCode(values.PVValueUnitStr, values.PVValueUnitCode);
    SetPV(static_cast<float>(values.PVValue));
    SetSVUnitANDUnitCode(values.SVValueUnitStr, values.SVValueUnitCode);
    SetSV(static_cast<float>(values.SVValue));
    SetCurrent(static_cast<float>(values.OutputCurrentValue));
    // This goes through the setter because the unit and its code belong to both level and
    // distance; the two values below are stored without one.
    SetLEVDISTUnitANDUnitCode(values.LevDistValueUnitStr, values.LevDistValueUnitCode);
    // Level and distance are stored directly: the level setter would also overwrite SV, which the K700
    // reports on its own.
    FLEV = static_cast<float>(values.LevelValue);
    FDIST = static_cast<float>(values.DistValue);
    SetTOTUnitANDUnitCode(values.TOTUnitStr, values.TOTUnitCode);
    SetTOT1(values.TOT1);
    SetTOT2(values.TOT2);
    // The direct assignments to FLEV and FDIST report nothing themselves, so the change is
    // announced here, still inside the update.
    Changed();
    EndUpdate();
}
