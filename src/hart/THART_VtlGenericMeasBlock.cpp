/*
 * Holds the values decoded from a device reply and turns the status word into display texts. The
 * reply parsers open an update, let StorePVAndLevel set the error and status words first, and then
 * store the values, so SetPV judges validity by the words of the same reply. A level can travel on
 * to SV through SetSV, and integer totals can travel on to the double ones. Setters that compare
 * first return early on an unchanged value, so Changed() reports real differences.
 */
#include "hart/THART_VtlGenericMeasBlock.h"

#include <QCoreApplication>

namespace {

// Indexed by the mode code from GetModeState(), so the order of the entries is fixed. Status 17 is
// 0x11; 17 AND 7 gives 1, which selects "Level". ShortModeTexts must keep the same order.
const char* const ModeTexts[] = {
    QT_TRANSLATE_NOOP("THART_VtlGenericMeasBlock", "Distance"),
    QT_TRANSLATE_NOOP("THART_VtlGenericMeasBlock", "Level"),
    QT_TRANSLATE_NOOP("THART_VtlGenericMeasBlock", "Level %"),
    QT_TRANSLATE_NOOP("THART_VtlGenericMeasBlock", "Volume"),
    QT_TRANSLATE_NOOP("THART_VtlGenericMeasBlock", "Volume %"),
    QT_TRANSLATE_NOOP("THART_VtlGenericMeasBlock", "Flow"),
    QT_TRANSLATE_NOOP("THART_VtlGenericMeasBlock", "Mass"),
};

const char* const ShortModeTexts[] = {
    QT_TRANSLATE_NOOP("THART_VtlGenericMeasBlock", "Dist"),
    QT_TRANSLATE_NOOP("THART_VtlGenericMeasBlock", "Lev"),
    QT_TRANSLATE_NOOP("THART_VtlGenericMeasBlock", "Lev%"),
    QT_TRANSLATE_NOOP("THART_VtlGenericMeasBlock", "Vol"),
    QT_TRANSLATE_NOOP("THART_VtlGenericMeasBlock", "Vol%"),
    QT_TRANSLATE_NOOP("THART_VtlGenericMeasBlock", "Flow"),
    QT_TRANSLATE_NOOP("THART_VtlGenericMeasBlock", "Mass"),
};

QString Tr(const char* Text)
{
    // The context must match the one in the QT_TRANSLATE_NOOP marks, or the lookup finds no
    // translation. Translating at call time lets the tables hold plain literals.
    return QCoreApplication::translate("THART_VtlGenericMeasBlock", Text);
}

QString ModeText(const char* const (&Texts)[7], uint8_t Mode)
{
    // Three mode bits give 0 to 7 but there are seven texts, so code 7 yields an empty string
    // instead of reading past the table. The array reference in the signature makes the compiler
    // reject a table of another length.
    return Mode < 7 ? Tr(Texts[Mode]) : QString();
}

} // namespace

THART_VtlGenericMeasBlock::THART_VtlGenericMeasBlock()
{
    // The non-virtual helper resets this class's fields without running the base class's clear
    // again. It also gives the percent unit its "%", which the member's declaration leaves empty.
    ClearOwnValues();
}

void THART_VtlGenericMeasBlock::ClearOwnValues()
{
    Fes = {};
    FLEV = 0;
    FLEVUnit.clear();
    FLEVUnitCode = 0;
    FLEVPercent = 0;
    FLEVPercentUnit = QStringLiteral("%");
    FDIST = 0;
    FDISTUnit.clear();
    FDISTUnitCode = 0;
    FTOT1 = FTOT2 = 0;
    FTOTUnit.clear();
    FTOTUnitCode = 0;
    FTOT1UInt64 = FTOT2UInt64 = 0;
    FTOTUInt64Unit.clear();
    FTOTUInt64UnitCode = 0;
    FPVValid = FSVValid = false;
    // Both NaN flags start as true, yet PV and SV still read as invalid after a clear, because the
    // getters also require FPVValid and FSVValid.
    FPVUserValidNotNAN = FSVUserValidNotNAN = true;
    FRelayPresent = false;
    // A clear switches the copying of level to SV back on; a caller that had turned it off must
    // turn it off again afterwards.
    FEnabledSetLevValueToSVValue = true;
}

void THART_VtlGenericMeasBlock::ClearValues()
{
    THART_GenericMeasBlock::ClearValues();
    ClearOwnValues();
}

void THART_VtlGenericMeasBlock::SetPV(float Value)
{
    THART_GenericMeasBlock::SetPV(Value);
    // Judged on each call, even for an unchanged value, from the error word held at that moment.
    // This is what makes PV valid again after a clear.
    FPVValid = IsMeasValueOk();
}

void THART_VtlGenericMeasBlock::SetPVValidStateNonNAN(bool Valid)
{
    FPVUserValidNotNAN = Valid;
    FPVValid = IsMeasValueOk();
}

void THART_VtlGenericMeasBlock::SetSV(float Value)
{
    THART_GenericMeasBlock::SetSV(Value);
    FSVValid = IsMeasValueOk2();
}

void THART_VtlGenericMeasBlock::SetSVValidStateNonNAN(bool Valid)
{
    FSVUserValidNotNAN = Valid;
    FSVValid = IsMeasValueOk2();
}

QString THART_VtlGenericMeasBlock::GetModeStateInStr() const
{
    return ModeText(ModeTexts, GetModeState());
}

QString THART_VtlGenericMeasBlock::GetShortModeStateInStr() const
{
    return ModeText(ShortModeTexts, GetModeState());
}

QString THART_VtlGenericMeasBlock::GetStatusStateInStr() const
{
    // Here arg() works on the literal alone, before the translated label is joined to it, so a
    // percent sign in a translation cannot be taken for a placeholder.
    return Tr(QT_TRANSLATE_NOOP("THART_VtlGenericMeasBlock", "Error:")) + QStringLiteral(" %1, ").arg(Fes.error)
        + Tr(QT_TRANSLATE_NOOP("THART_VtlGenericMeasBlock", "Status:")) + QStringLiteral(" %1").arg(Fes.status);
}

QString THART_VtlGenericMeasBlock::GetShortStatusStateInStr() const
{
    return GetStatusStateInStr();
}

void THART_VtlGenericMeasBlock::SetLEVUnitCode(uint8_t Value)
{
    StoreByte(FLEVUnitCode, Value);
}
void THART_VtlGenericMeasBlock::SetDISTUnitCode(uint8_t Value)
{
    StoreByte(FDISTUnitCode, Value);
}
void THART_VtlGenericMeasBlock::SetTOTUnitCode(uint8_t Value)
{
    StoreByte(FTOTUnitCode, Value);
}
void THART_VtlGenericMeasBlock::SetTOTUInt64UnitCode(uint8_t Value)
{
    StoreByte(FTOTUInt64UnitCode, Value);
}

bool THART_VtlGenericMeasBlock::IsMeasValueOk() const
{
    return (Fes.error & 0x0001) == 0;
}

bool THART_VtlGenericMeasBlock::IsMeasValueOk2() const
{
    return (Fes.error & 0x0001) == 0;
}

bool THART_VtlGenericMeasBlock::GetRelayState() const
{
    // Shares the status word with the mode bits: 0x82 means relay on and mode 2. FRelayPresent is
    // not consulted, so callers check GetRelayPresent() themselves.
    return (Fes.status & 0x80) != 0;
}

QString THART_VtlGenericMeasBlock::GetRelayStateInStr() const
{
    return GetRelayState() ? Tr(QT_TRANSLATE_NOOP("THART_VtlGenericMeasBlock", "Relay energised"))
                           : Tr(QT_TRANSLATE_NOOP("THART_VtlGenericMeasBlock", "Relay de-energised"));
}

void THART_VtlGenericMeasBlock::SetES(uint32_t Value)
{
    const THART_ERRSTAT es = THART_ERRSTAT::FromLongWord(Value);
    if (es == Fes)
        return;
    Fes = es;
    // PV validity follows a changed error word at once, without waiting for the next SetPV.
    FPVValid = IsMeasValueOk();
    Changed();
}

void THART_VtlGenericMeasBlock::SetLEV(float Value)
{
    if (!FloatDiffers(FLEV, Value))
        return;
    FLEV = Value;
    // Goes through the virtual SetSV rather than writing a field, so SV's validity is judged along
    // with the new value.
    if (FEnabledSetLevValueToSVValue)
        SetSV(Value);
    Changed();
}

void THART_VtlGenericMeasBlock::SetLEVUnitANDUnitCode(const QString& Unit, uint8_t Code)
{
    StoreText(FLEVUnit, Unit);
    SetLEVUnitCode(Code);
    // Unlike SetLEV there is no early return, so the unit and code are handed to SV on each call
    // while the copying is on.
    if (FEnabledSetLevValueToSVValue)
        SetSVUnitANDUnitCode(Unit, Code);
}

void THART_VtlGenericMeasBlock::SetLEVPercent(float Value)
{
    StoreFloat(FLEVPercent, Value);
}
void THART_VtlGenericMeasBlock::SetLEVPercentUnit(const QString& Value)
{
    StoreText(FLEVPercentUnit, Value);
}
void THART_VtlGenericMeasBlock::SetDIST(float Value)
{
    StoreFloat(FDIST, Value);
}

void THART_VtlGenericMeasBlock::SetDISTUnitANDUnitCode(const QString& Unit, uint8_t Code)
{
    StoreText(FDISTUnit, Unit);
    SetDISTUnitCode(Code);
}

void THART_VtlGenericMeasBlock::StoreDouble(double& Field, double Value)
{
    if (!FloatDiffers(Field, Value))
        return;
    Field = Value;
    Changed();
}

void THART_VtlGenericMeasBlock::StoreUInt64(uint64_t& Field, uint64_t Value)
{
    if (Field == Value)
        return;
    Field = Value;
    Changed();
}

void THART_VtlGenericMeasBlock::SetTOT1(double Value)
{
    StoreDouble(FTOT1, Value);
}
void THART_VtlGenericMeasBlock::SetTOT2(double Value)
{
    StoreDouble(FTOT2, Value);
}

void THART_VtlGenericMeasBlock::SetTOTUnitANDUnitCode(const QString& Unit, uint8_t Code)
{
    StoreText(FTOTUnit, Unit);
    SetTOTUnitCode(Code);
}

void THART_VtlGenericMeasBlock::SetTOT1UInt64(bool aCopyValueToNormalTOT, uint64_t Value)
{
    if (FTOT1UInt64 == Value)
        return;
    FTOT1UInt64 = Value;
    // Written straight to the field so that the single Changed() below covers both totals. A
    // double holds integers exactly up to 2^53; 9007199254740993 would be stored as
    // 9007199254740992.
    if (aCopyValueToNormalTOT)
        FTOT1 = static_cast<double>(Value);
    Changed();
}

void THART_VtlGenericMeasBlock::SetTOT2UInt64(bool aCopyValueToNormalTOT, uint64_t Value)
{
    if (FTOT2UInt64 == Value)
        return;
    FTOT2UInt64 = Value;
    if (aCopyValueToNormalTOT)
        FTOT2 = static_cast<double>(Value);
    Changed();
}

void THART_VtlGenericMeasBlock::SetTOTUInt64UnitANDUnitCode(
    const QString& aUnit, uint8_t aUnitCode, bool aCopyToNormalTOT)
{
    StoreText(FTOTUInt64Unit, aUnit);
    SetTOTUInt64UnitCode(aUnitCode);
    // The double totals share one unit, so copying it here relabels TOT1 and TOT2 together.
    if (aCopyToNormalTOT)
        SetTOTUnitANDUnitCode(aUnit, aUnitCode);
}

void THART_VtlGenericMeasBlock::SetRelayPresentState(bool Value)
{
    if (FRelayPresent == Value)
        return;
    FRelayPresent = Value;
    Changed();
}
