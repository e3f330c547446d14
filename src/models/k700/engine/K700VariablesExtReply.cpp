/*
 * Turns the reply's data field into typed holder values, read at fixed byte offsets. The public
 * function checks the length, opens the updates and calls two helpers: one for the part that an
 * accepted reply must carry, one for the polled tail of longer replies. A third helper scales the
 * two totaliser counts on the way. The measurement block's update encloses the holder's, so the
 * order of the begin and end calls decides what the block holds when its own update ends.
 */
#include "models/k700/engine/K700VariablesExtReply.h"

#include "hart/HARTTypes.h"
#include "models/k700/engine/TAdditionalDevStatusAndErrorK700.h"
#include "models/k700/engine/THART_VtlK700MeasBlock.h"
#include "models/k700/engine/TVtlK700VariablesExtHolder.h"

namespace {

// Totalisers arrive as millilitre counts.
double k700ReplyTotaliser(uint64_t aMilliLitres, uint8_t aUnitCode, const TK700VariablesExtTargets& aTargets)
{
    // The division is done in floating point, so a count of 1500 gives 1.5 litres instead of
    // losing the fraction.
    const double litres = static_cast<double>(aMilliLitres) / 1000.0;
    return aTargets.LitresToUnit ? aTargets.LitresToUnit(litres, aUnitCode) : litres;
}

// Needs at least 57 bytes, which the caller has checked: the last read starts at byte 53 and takes
// four.
void k700ReplyTakeBase(const QByteArray& d, const TK700VariablesExtTargets& t)
{
    TVtlK700VariablesExtHolder& h = *t.Holder;
    const auto unitText = [&t](uint8_t code) { return t.UnitText ? t.UnitText(code) : GetHARTUnitName(code); };
    h.SetErrorAndStatusBits(SwapES(d, 0));
    h.SetWarningBits(Swap(d, 4));
    h.SetPVValueUnitCode(static_cast<uint8_t>(d[6]));
    h.SetPVValueUnitStr(unitText(static_cast<uint8_t>(d[6])));
    h.SetPVValue(SwapFloat(d, 7));
    h.SetSVValueUnitCode(static_cast<uint8_t>(d[11]));
    h.SetSVValueUnitStr(unitText(static_cast<uint8_t>(d[11])));
    h.SetSVValue(SwapFloat(d, 12));
    h.SetLevDistValueUnitCode(static_cast<uint8_t>(d[16]));
    h.SetLevDistValueUnitStr(unitText(static_cast<uint8_t>(d[16])));
    h.SetLevelValue(SwapFloat(d, 17));
    h.SetDistValue(SwapFloat(d, 21));
    const auto totUnit = static_cast<uint8_t>(d[25]);
    h.SetTOTUnitCode(totUnit);
    h.SetTOTUnitStr(unitText(totUnit));
    h.SetTOT1Int64MiliLiter(SwapUInt64(d, 26));
    h.SetTOT2Int64MiliLiter(SwapUInt64(d, 34));
    h.SetTOT1(k700ReplyTotaliser(h.TOT1Int64MiliLiter(), totUnit, t));
    h.SetTOT2(k700ReplyTotaliser(h.TOT2Int64MiliLiter(), totUnit, t));
    h.SetSensorTempValueUnitCode(static_cast<uint8_t>(d[42]));
    h.SetSensorTempValueUnitStr(unitText(static_cast<uint8_t>(d[42])));
    h.SetSensorTempValue(SwapFloat(d, 43));
    h.SetOutputCurrentValue(SwapFloat(d, 47));
    // The block has no unit byte for the output current, so its unit code is fixed here.
    h.SetOutputCurrentValueUnitCode(39);
    h.SetOutputCurrentValueUnitStr(unitText(39));
    h.SetSensorPercentRange(static_cast<uint8_t>(d[51]));
    h.SetOutputPercentRange(static_cast<uint8_t>(d[52]));
    h.SetP01ValuePVMode(SwapLong(d, 53));
}

// Its last float fills bytes 81 to 84, hence the limit of 85 bytes; a shorter field must not get
// here.
void k700ReplyTakePolled(const QByteArray& d, TVtlK700VariablesExtHolder& h)
{
    h.SetP72Value_SelectedPeakAmplIndB(SwapFloat(d, 57));
    h.SetP76Value(SwapFloat(d, 61));
    h.SetP75UnitCode(static_cast<uint8_t>(d[65]));
    h.SetP75Value_LevelChangeSpeed(SwapFloat(d, 66));
    h.SetP02CValue_TimeDimension(static_cast<uint8_t>(d[70]));
    h.SetP30Value_TVQVMode(SwapLong(d, 71));
    h.SetTVUnitCode(static_cast<uint8_t>(d[75]));
    h.SetTVValue(SwapFloat(d, 76));
    h.SetQVUnitCode(static_cast<uint8_t>(d[80]));
    h.SetQVValue(SwapFloat(d, 81));
}

} // namespace

bool ApplyK700VariablesExtReply(const QByteArray& aData, const TK700VariablesExtTargets& aTargets)
{
    if (!aTargets.Holder || aData.size() < K700VariablesExtMinDataSize)
        return false;
    THART_VtlK700MeasBlock* block = aTargets.MeasBlock;
    if (block) {
        block->BeginUpdate();
        block->SetES(SwapES(aData, 0).AsLongWord());
    }
    TVtlK700VariablesExtHolder& holder = *aTargets.Holder;
    holder.BeginUpdate();
    k700ReplyTakeBase(aData, aTargets);
    if (aData.size() >= K700VariablesExtFullDataSize)
        k700ReplyTakePolled(aData, holder);
    if (aTargets.AdditionalStatus)
        aTargets.AdditionalStatus->SetWarningWord(holder.WarningBits());
    holder.EndUpdate();
    if (block) {
        // The flag comes from the raw float bytes at offset 7 and is set after the holder's end
        // has let the block copy its values.
        block->SetPVValidStateNonNAN(!IsNaNSwapFloat(aData, 7));
        block->EndUpdate();
    }
    return true;
}
