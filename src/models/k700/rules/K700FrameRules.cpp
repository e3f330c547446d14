/*
 * Chooses pictures, button states and list texts for the parameter frames from plain values, with
 * no state between calls. Shape combos are joined into one code, which is then looked up in a
 * table shared by the older and the newer frame. The combo lines pair a caption with the value it
 * stands for, and the flume values made here are the method numbers by which the flume pictures
 * are chosen, so the two must change together.
 */
#include "models/k700/rules/K700FrameRules.h"

#include <QCoreApplication>

#include <cmath>

namespace {

struct TShapePicture {
    int Code;
    const char* Picture;
};

// The shape codes of the newer twin, whose shapes are numbered from 0.
constexpr TShapePicture ShapePictures[] = {
    { 0, "TartalyKep_00" },
    { 1, "TartalyKep_01" },
    { 2, "TartalyKep_02" },
    { 3, "TartalyKep_03" },
    { 10, "TartalyKep_10" },
    { 20, "TartalyKep_20" },
    { 30, "TartalyKep_30" },
    { 31, "TartalyKep_31" },
    { 32, "TartalyKep_32" },
    { 33, "TartalyKep_33" },
    { 40, "TartalyKep_40" },
};

// An older code is brought down by this before the lookup: 42 becomes 32 and finds TartalyKep_32.
// A code below 10 turns negative, matches no row and gives an empty name.
constexpr int OlderFrameCodeOffset = 10;

QString tr(const char* aText)
{
    return QCoreApplication::translate("K700FrameRules", aText);
}

// EN above DEN, or a value that cannot be compared.
bool risingRelay(double aEnergised, double aDeEnergised)
{
    // Comparing with NaN yields false, so without the two tests an unread value would draw the
    // falling form. Equal values do count as falling: 5 and 2 rise, 2 and 2 do not.
    return std::isnan(aEnergised) || std::isnan(aDeEnergised) || aEnergised > aDeEnergised;
}

} // namespace

int K700BindingDigit(TRParamType Type, TParamDigitSType Slot)
{
    // A code is the sum of the places it covers: 11 is 1 + 10 and 1100 is 100 + 1000.
    constexpr int unitsAndTens = 11;
    constexpr int hundredsAndThousands = 1100;
    const bool twoDigitA = Type == TRParamType::ptype_Segmented_DC_BA || Type == TRParamType::ptype_Segmented_D_C_BA;
    if (twoDigitA && Slot == TParamDigitSType::pdst_DigitA)
        return unitsAndTens;
    // Only DC_BA joins its upper two digits. In D_C_BA slot C stands alone and falls through to
    // its own value below.
    if (Type == TRParamType::ptype_Segmented_DC_BA && Slot == TParamDigitSType::pdst_DigitC)
        return hundredsAndThousands;
    return static_cast<int>(Slot);
}

int TankShapeCode(int aShapeValue, int aBottomValue)
{
    // Shape 3 with bottom 2 gives 32. With no bottom chosen (-1) it gives 30, where adding the -1
    // would give 29, under another shape's tens.
    return 10 * aShapeValue + (aBottomValue >= 0 ? aBottomValue : 0);
}

QString Dx900ProTankShapePictureName(int aCode)
{
    // The codes have gaps, so they are searched for and not used as an index: 10 has a row, 11 has
    // none.
    for (const TShapePicture& picture : ShapePictures)
        if (picture.Code == aCode)
            return QString::fromLatin1(picture.Picture);
    return {};
}

QString TankShapePictureName(int aCode)
{
    // The older frame numbers its shapes from 1, so its codes are the newer twin's plus ten.
    return Dx900ProTankShapePictureName(aCode - OlderFrameCodeOffset);
}

QString K700RelayPictureName(int aModeIndex, int aFunctionIndex, double aEnergised, double aDeEnergised)
{
    // This mode has a single diagram, so neither the function nor the two values matter.
    if (aModeIndex == 4)
        return QStringLiteral("K700ReleFunkcio_07");
    if (aModeIndex != 1)
        return {};
    // Only mode index 1 gets here. The values choose between two forms for functions 0 and 1; any
    // other function gets the one neutral picture.
    const bool rising = risingRelay(aEnergised, aDeEnergised);
    switch (aFunctionIndex) {
    case 0:
        return rising ? QStringLiteral("K700ReleFunkcio_01") : QStringLiteral("K700ReleFunkcio_02");
    case 1:
        return rising ? QStringLiteral("K700ReleFunkcio_03") : QStringLiteral("K700ReleFunkcio_04");
    default:
        return QStringLiteral("K700ReleFunkcio_00");
    }
}

QString K700FlumePictureName(int aMethod)
{
    // Methods 0 to 8 share one drawing, the first nine captions of K700FlumeLines.
    if (aMethod >= 0 && aMethod <= 8)
        return QStringLiteral("PharshallCsatornaKepek_00_08");
    // From here each method has its own drawing, named by its number in two digits: 9 gives the
    // ending 09, 12 gives 12. The zero is needed for method 9 alone.
    if (aMethod >= 9 && aMethod <= 20)
        return QStringLiteral("PharshallCsatornaKepek_%1").arg(aMethod, 2, 10, QLatin1Char('0'));
    // The Palmer-Bowlus (D/2) sizes share the drawing of method 10.
    if (aMethod >= 100 && aMethod <= 108)
        return QStringLiteral("PharshallCsatornaKepek_10");
    return {};
}

TVMTRightPanelButtons VMTRightPanelButtons(bool aButtonsOn, bool aHasItems, bool aTableEnabled, bool aDelAllAsked)
{
    if (!aButtonsOn)
        return {};
    TVMTRightPanelButtons buttons;
    buttons.Get = true;
    buttons.Load = true;
    // Sending needs both content and an enabled table, while saving needs only content, so a
    // disabled table can still be saved.
    buttons.Send = aHasItems && aTableEnabled;
    buttons.Save = aHasItems;
    buttons.DelAll = aDelAllAsked && aTableEnabled;
    return buttons;
}

QStringList K700OperatingModeLines()
{
    // The value is part of the translatable text, so a translation must keep the endings "=0" and
    // "=1".
    return { tr("Normal=0"), tr("High sensitivity=1") };
}

QStringList K700EngineeringUnitLines()
{
    return { QStringLiteral("m=0"), QStringLiteral("cm=1"), QStringLiteral("mm=2") };
}

QStringList K700CalculationModeLines()
{
    return { tr("Formula (P40-46)=0"), tr("OCT=1") };
}

QStringList K700CalculationSystemLines(bool aKR700)
{
    const QStringList all { tr("Metric (EU)=0"), tr("Imperial (US)=1"), tr("Regio 2 / SI=2"),
        tr("Regio 2 / Imperial=3"), tr("Regio 3 / SI=4"), tr("Regio 4 / SI=5") };
    // Values follow positions, so cutting the list after two leaves exactly the values 0 and 1.
    return aKR700 ? all.mid(0, 2) : all;
}

QStringList K700FlumeLines()
{
    QStringList lines;
    // Marked for the translation tool; translated where the line is made.
    const char* const named[] = { QT_TRANSLATE_NOOP("K700FrameRules", "Vantrel MOL-4J4"),
        QT_TRANSLATE_NOOP("K700FrameRules", "Vantrel MOL-4J5"), QT_TRANSLATE_NOOP("K700FrameRules", "Vantrel MOL-4J6"),
        QT_TRANSLATE_NOOP("K700FrameRules", "Vantrel MOL-4J7"), QT_TRANSLATE_NOOP("K700FrameRules", "Vantrel MOL-4J8"),
        QT_TRANSLATE_NOOP("K700FrameRules", "Vantrel MOL-4J9"), QT_TRANSLATE_NOOP("K700FrameRules", "Vantrel MOL-4J0"),
        QT_TRANSLATE_NOOP("K700FrameRules", "Vantrel MOL-4J1"), QT_TRANSLATE_NOOP("K700FrameRules", "Vantrel MOL-4J2"),
        QT_TRANSLATE_NOOP("K700FrameRules", "General PARSHALL flume"),
        QT_TRANSLATE_NOOP("K700FrameRules", "PALMER-BOWLUS (D/2)"),
        QT_TRANSLATE_NOOP("K700FrameRules", "PALMER-BOWLUS (D/3)"),
        QT_TRANSLATE_NOOP("K700FrameRules", "PALMER-BOWLUS (Rectangular)"),
        QT_TRANSLATE_NOOP("K700FrameRules", "Khafagi Venturi"), QT_TRANSLATE_NOOP("K700FrameRules", "Bottom-step weir"),
        QT_TRANSLATE_NOOP("K700FrameRules", "Suppressed rectangular or BAZIN weir"),
        QT_TRANSLATE_NOOP("K700FrameRules", "Trapezoidal weir"),
        QT_TRANSLATE_NOOP("K700FrameRules", "Special trapezoidal (4:1) weir"),
        QT_TRANSLATE_NOOP("K700FrameRules", "V-notch weir"),
        QT_TRANSLATE_NOOP("K700FrameRules", "THOMSON (90\xC2\xB0-notch) weir"),
        QT_TRANSLATE_NOOP("K700FrameRules", "Circular weir") };
    // The value is the caption's place in the array, 0 to 20, for example 9 for the general
    // Parshall flume. Inserting or moving a caption renumbers those behind it and breaks the match
    // with K700FlumePictureName.
    int value = 0;
    for (const char* caption : named)
        lines << QStringLiteral("%1=%2").arg(tr(caption)).arg(value++);
    // The two general formulas carry their values in the text, since 121 lies outside the running
    // count.
    lines << tr("General flow formula: Q[l/s] equal: 1000*P41*h^P42, h[m] (see programming guide)=21");
    lines << tr("General flow formula: Q[l/s] equal: 1000*P41*h^P42, h[P00:cb] (see programming guide)=121");
    const int inches[] = { 4, 6, 8, 10, 12, 15, 18, 21, 24 };
    // The sizes count on from 100: 4 inches is 100, 24 inches is 108. This is the range
    // K700FlumePictureName maps to the drawing of method 10.
    value = 100;
    for (int size : inches)
        lines << QStringLiteral("%1\" %2=%3").arg(size).arg(tr("Palmer-Bowlus (D/2)")).arg(value++);
    return lines;
}

QString TankSiloVMTMessage()
{
    return tr("VMT mode is activated! These settings are ignored.");
}

QString VMTOnOffMessage()
{
    return tr("Attention!\nThe VMT mode is activated, the device will be ignored the tank shape settings!");
}

QString K700VMTOnOffMessage()
{
    return tr("Attention!\nThe OCT mode is activated, the device will be ignored the tank shape settings!");
}
