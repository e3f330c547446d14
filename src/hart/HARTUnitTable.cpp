// The unit texts the device engines show next to measured values. This is the engines' own table; the
// parameter model keeps a separate, fuller one (src/params/HARTUnitCodeTable.cpp). The two are two data
// tables by design and must not be merged: they differ in texts (code 19 is "CuMtr/hour" here, "cum/hour"
// there) and in which codes have a text, and each side's windows and files depend
// on its own texts. A change to a unit text is made in the table whose users need it.

#include "hart/HARTTypes.h"

#include <array>
#include <utility>

namespace {

struct TUnitRow {
    uint8_t Code;
    const char* Text;
};

// Looked up from the top; the first row with the code wins. Rows with an empty text are codes the
// engines know but show no text for.
const TUnitRow UnitRows[] = {
    { 1, "" },
    { 2, "" },
    { 3, "ftH2O" },
    { 4, "mmH2O" },
    { 5, "Hgmm" },
    { 6, "psi" },
    { 7, "Bar" },
    { 8, "mBar" },
    { 9, "" },
    { 10, "" },
    { 11, "Pa" },
    { 12, "kPa" },
    { 13, "" },
    { 14, "" },
    { 15, "cuft/min" },
    { 16, "gal/min" },
    { 17, "liter/min" },
    { 18, "gal/min" },
    { 19, "CuMtr/hour" },
    { 20, "ft/s" },
    { 21, "m/s" },
    { 22, "gal/s" },
    { 23, "" },
    { 24, "liter/s" },
    { 25, "" },
    { 26, "cuft/sec" },
    { 27, "cuft/day" },
    { 28, "CuMtr/sec" },
    { 29, "CuMtr/day" },
    { 30, "gal/hour" },
    { 31, "gal/day" },
    { 32, "degC" },
    { 33, "degF" },
    { 34, "degR" },
    { 35, "gradK" },
    { 36, "mV" },
    { 37, "Ohm" },
    { 38, "Hz" },
    { 39, "mA" },
    { 40, "gal" },
    { 41, "liter" },
    { 42, "gal" },
    { 43, "CuMtr" },
    { 44, "ft" },
    { 45, "m" },
    { 46, "bbl" },
    { 47, "inch" },
    { 48, "cm" },
    { 49, "mm" },
    { 50, "min" },
    { 51, "sec" },
    { 52, "hour" },
    { 53, "day" },
    { 54, "" },
    { 55, "" },
    { 56, "" },
    { 57, "%" },
    { 58, "V" },
    { 59, "pH" },
    { 60, "gram" },
    { 61, "kg" },
    { 62, "t" },
    { 63, "lb" },
    { 64, "t" },
    { 65, "t" },
    { 66, "mSiemen" },
    { 67, "uSiemen" },
    { 70, "" },
    { 71, "" },
    { 72, "" },
    { 73, "" },
    { 74, "" },
    { 75, "" },
    { 76, "" },
    { 77, "t/min" },
    { 78, "t/hour" },
    { 79, "t/day" },
    { 80, "lb/sec" },
    { 81, "lb/min" },
    { 82, "lb/hour" },
    { 83, "lb/day" },
    { 84, "t/min" },
    { 85, "t/hour" },
    { 86, "t/day" },
    { 87, "t/hour" },
    { 88, "t/day" },
    { 89, "" },
    { 90, "" },
    { 91, "g/cm3" },
    { 92, "kg/CuMtr" },
    { 93, "" },
    { 94, "" },
    { 95, "" },
    { 96, "" },
    { 97, "" },
    { 98, "" },
    { 99, "" },
    { 100, "" },
    { 101, "" },
    { 102, "" },
    { 103, "" },
    { 104, "" },
    { 105, "" },
    { 106, "" },
    { 107, "" },
    { 108, "" },
    { 109, "" },
    { 110, "" },
    { 111, "" },
    { 112, "CuFt" },
    { 113, "" },
    { 120, "m/h" },
    { 130, "" },
    { 131, "CuMtr/min" },
    { 132, "" },
    { 133, "" },
    { 134, "" },
    { 135, "" },
    { 136, "" },
    { 137, "" },
    { 138, "liter/hour" },
    { 139, "ppm" },
    { 150, "" },
    { 151, "" },
    { 152, "" },
    { 153, "" },
    { 160, "" },
    { 235, "" },
    { 236, "hL" },
    { 237, "" },
    { 238, "InH2O" },
    { 239, "mmH2O" },
    { 240, "liter/day" },
    { 241, "" },
    { 242, "ms" },
    { 243, "ft/h" },
    { 244, "dB" },
    { 245, "" },
    { 246, "" },
    { 156, "dB" },
};

} // namespace

QString GetHARTUnitName(int Code)
{
    // Every reply of a measurement asks for its units: the texts are made once and shared, indexed by code.
    static const std::array<QString, 256> texts = [] {
        std::array<QString, 256> byCode;
        std::array<bool, 256> taken {};
        for (const TUnitRow& row : UnitRows)
            if (!std::exchange(taken[row.Code], true))
                byCode[row.Code] = QString::fromLatin1(row.Text);
        return byCode;
    }();
    return Code >= 0 && Code < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(Code)] : QString();
}
