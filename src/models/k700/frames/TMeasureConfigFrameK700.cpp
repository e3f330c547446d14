/*
 * Lays out twelve parameter rows beside a fixed diagram. One table drives both steps: the
 * constructor sets the rows up from it, and Rows gives it to the base class for binding to the
 * holder. The distances must stay together at the end of the table, because the constructor takes
 * them as its tail.
 */
#include "models/k700/frames/TMeasureConfigFrameK700.h"

#include "controls/MyPHControlsForDTM.h"

#include "ui_TMeasureConfigFrameK700.h"

namespace {

using D = TParamDigitSType;

// Each name must equal a control's objectName in the form: Bindings finds the control by it to
// tell combos from number fields, and a name it cannot find comes out as Checked.
constexpr TK700BoundRow MeasureConfigRows[] = {
    { "MeasurementModeComboBox", 1, D::pdst_DigitA, QT_TRANSLATE_NOOP("K700Frames", "Measurement mode (PV source):") },
    { "TemperatureComboBox", 0, D::pdst_DigitD, QT_TRANSLATE_NOOP("K700Frames", "Temperature:") },
    { "VolumeUnitsComboBox", 2, D::pdst_DigitB, QT_TRANSLATE_NOOP("K700Frames", "Volume units:") },
    { "MassUnitsComboBox", 2, D::pdst_DigitA, QT_TRANSLATE_NOOP("K700Frames", "Mass units:") },
    { "FlowUnitsComboBox", 304, D::pdst_DigitA, QT_TRANSLATE_NOOP("K700Frames", "Flow units:") },
    { "TimeComboBox", 2, D::pdst_DigitC, QT_TRANSLATE_NOOP("K700Frames", "Time:") },
    { "SecondaryValueComboBox", 1, D::pdst_DigitC, QT_TRANSLATE_NOOP("K700Frames", "Secondary value source (SV):") },
    { "TotUnitsComboBox", 2, D::pdst_DigitD, QT_TRANSLATE_NOOP("K700Frames", "TOT units:") },
    { "ZeroLevelDistanceSpinEdit", 4, D::pdst_NotSegmented, QT_TRANSLATE_NOOP("K700Frames", "Zero-level dist.:"),
        QT_TRANSLATE_NOOP("K700Frames", "Zero-level distance (P04)") },
    { "MinimumDistanceSpinEdit", 5, D::pdst_NotSegmented, QT_TRANSLATE_NOOP("K700Frames", "Minimum (P05):") },
    { "SensingDistanceSpinEdit", 3, D::pdst_NotSegmented, QT_TRANSLATE_NOOP("K700Frames", "Sensing distance:"),
        QT_TRANSLATE_NOOP("K700Frames", "Max. sensing distance (P03)") },
    { "FarEndBlockingSpinEdit", 6, D::pdst_NotSegmented, QT_TRANSLATE_NOOP("K700Frames", "Far end (P06):") },
};

// Index of ZeroLevelDistanceSpinEdit, after the eight combo rows 0 to 7. Adding or removing a row
// above it means changing this number, or the narrow width lands on the wrong rows.
constexpr size_t MeasureConfigFirstDistanceRow = 8;

} // namespace

TMeasureConfigFrameK700::TMeasureConfigFrameK700(QWidget* Parent)
    : TK700ParamFrame(Parent)
    , FUi(std::make_unique<Ui::TMeasureConfigFrameK700>())
{
    FUi->setupUi(this);
    // The distances are numbers: narrower than the unit lists, so the diagram keeps its room on the page.
    const int captions = SetUpK700Rows(this, MeasureConfigRows, 0, 180);
    // Rows 8 to 11 are set up a second time so that 130 replaces 180, which is why this follows
    // the full pass; its result is handed on to keep both passes on one caption column.
    SetUpK700Rows(this, std::span(MeasureConfigRows).subspan(MeasureConfigFirstDistanceRow), captions, 130);
    LoadK700Picture(FUi->MeasureConfigDiagramImage, QStringLiteral("MeasureConfigDiagram"));
}

TMeasureConfigFrameK700::~TMeasureConfigFrameK700() = default;

std::span<const TK700BoundRow> TMeasureConfigFrameK700::Rows() const
{
    return MeasureConfigRows;
}

void TMeasureConfigFrameK700::ApplyK700WindowOptions()
{
    KeepK700RowOff(FUi->FlowUnitsComboBox, false);
}
