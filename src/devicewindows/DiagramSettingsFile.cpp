/*
 * Stores a chart's look in one ini section and its dotted sub-sections, and applies it back.
 * DiagramAxisRefs and DiagramSeriesRefs pick the entries to handle; the caller passes those lists
 * to WriteDiagramSettings or ReadDiagramSettings, which hand each entry to a Dsf helper under a
 * section name built from its id. Key names are literals repeated in writer and reader, so a
 * rename has to be made on both sides. The refs hold bare pointers into the chart and must not
 * outlive its axes and series.
 */
#include "devicewindows/DiagramSettingsFile.h"

#include "platform/SysUtils.h"
#include "platform/TIniFile.h"

#include <cmath>

namespace {

const QString DsfBottomAxis = QStringLiteral(".Bottom_Axis");
const QString DsfSelectedItem = QStringLiteral(".SelectedItemProperties");

TFormatSettings DsfPointFormat()
{
    TFormatSettings settings = TFormatSettings::Invariant();
    settings.DecimalSeparator = u'.';
    // No grouping character takes part in either direction; DsfReadFloat has already turned commas
    // into dots when it uses this format.
    settings.ThousandSeparator = QChar();
    return settings;
}

// A float key written by any locale: "." or "," as the decimal separator.
double DsfReadFloat(const TCustomIniFile& Ini, const QString& Section, const QString& Key, double Fallback)
{
    QString text = Ini.ReadString(Section, Key, QString()).trimmed();
    // "3,5" becomes "3.5" and parses. "1.234,5" becomes "1.234.5", which is no number, so the
    // caller gets Fallback, as it does for a missing key.
    text.replace(u',', u'.');
    double value = 0;
    return TryStrToFloat(text, value, DsfPointFormat()) ? value : Fallback;
}

void DsfWriteFloat(TCustomIniFile& Ini, const QString& Section, const QString& Key, double Value)
{
    Ini.WriteString(Section, Key, FloatToStr(Value, DsfPointFormat()));
}

// Reads a key into Target only when it is there.
void DsfColor(const TCustomIniFile& Ini, const QString& S, const QString& Key, TColor Fallback, TColor& Target)
{
    if (Ini.ValueExists(S, Key))
        Target = Ini.ReadInteger(S, Key, Fallback);
}

// The test for the key comes first because ReadBool alone would put Fallback over the chart's own
// value when the key is missing. DsfColor and DsfInt follow the same rule.
void DsfBool(const TCustomIniFile& Ini, const QString& S, const QString& Key, bool Fallback, bool& Target)
{
    if (Ini.ValueExists(S, Key))
        Target = Ini.ReadBool(S, Key, Fallback);
}

void DsfInt(const TCustomIniFile& Ini, const QString& S, const QString& Key, int Fallback, int& Target)
{
    if (Ini.ValueExists(S, Key))
        Target = Ini.ReadInteger(S, Key, Fallback);
}

void DsfWriteAxis(TCustomIniFile& Ini, const QString& S, const TChartAxis& Axis)
{
    Ini.WriteInteger(S, QStringLiteral("Axis_Color"), Axis.TitleColor);
    Ini.WriteInteger(S, QStringLiteral("Axis_LabelFontColor"), Axis.LabelColor);
    Ini.WriteBool(S, QStringLiteral("Axis_Automatic"), Axis.Automatic);
    Ini.WriteBool(S, QStringLiteral("Axis_AutomaticMinimum"), Axis.AutoMinimum);
    // A number left from an earlier save is removed once the chart picks this limit itself, so
    // after a write the section holds a limit only beside a false automatic flag.
    if (Axis.AutoMinimum)
        Ini.DeleteKey(S, QStringLiteral("Axis_Minimum"));
    else
        DsfWriteFloat(Ini, S, QStringLiteral("Axis_Minimum"), Axis.Minimum);
    Ini.WriteBool(S, QStringLiteral("Axis_AutomaticMaximum"), Axis.AutoMaximum);
    if (Axis.AutoMaximum)
        Ini.DeleteKey(S, QStringLiteral("Axis_Maximum"));
    else
        DsfWriteFloat(Ini, S, QStringLiteral("Axis_Maximum"), Axis.Maximum);
}

void DsfReadAxis(const TCustomIniFile& Ini, const QString& S, TChartAxis& Axis)
{
    // Automatic has to be loaded before the end of this function, where it overrules the flags of
    // the single limits.
    if (Ini.SectionExists(S)) {
        DsfColor(Ini, S, QStringLiteral("Axis_LabelFontColor"), clWindowText, Axis.LabelColor);
        DsfColor(Ini, S, QStringLiteral("Axis_Color"), clBtnText, Axis.TitleColor);
        DsfBool(Ini, S, QStringLiteral("Axis_Automatic"), true, Axis.Automatic);
    }
    const double minimum = DsfReadFloat(Ini, S, QStringLiteral("Axis_Minimum"), 0);
    const double maximum = DsfReadFloat(Ini, S, QStringLiteral("Axis_Maximum"), 0);
    // A missing flag counts as true, so an axis without a stored section keeps its Minimum and
    // Maximum but comes out with both limits automatic.
    const bool autoMinimum = Ini.ReadBool(S, QStringLiteral("Axis_AutomaticMinimum"), true);
    const bool autoMaximum = Ini.ReadBool(S, QStringLiteral("Axis_AutomaticMaximum"), true);
    // A limit is taken only if it keeps the minimum below the maximum, and a refused one leaves
    // the old number. This line tests against the present maximum, the next against the minimum as
    // it then stands. With an axis at 0 to 10 and stored limits 2 and 8, 10 <= 2 is false, so
    // Minimum becomes 2; then 2 < 8 lets Maximum become 8.
    if (!autoMinimum && !(Axis.Maximum <= minimum))
        Axis.Minimum = minimum;
    if (!autoMaximum && Axis.Minimum < maximum)
        Axis.Maximum = maximum;
    // With Automatic true and Axis_AutomaticMinimum stored as false, AutoMinimum still becomes
    // true, although the stored minimum may already have been copied above.
    Axis.AutoMinimum = Axis.Automatic || autoMinimum;
    Axis.AutoMaximum = Axis.Automatic || autoMaximum;
    DsfBool(Ini, S, QStringLiteral("Axis_ScalesInverted"), true, Axis.Inverted);
}

void DsfWriteSeries(TCustomIniFile& Ini, const QString& S, const TChartSeries& Series)
{
    Ini.WriteBool(S, QStringLiteral("Series_Marks_Visible"), Series.MarksVisible);
    Ini.WriteInteger(S, QStringLiteral("Series_Color"), Series.Color);
    Ini.WriteInteger(S, QStringLiteral("Series_Width"), Series.Width);
    // Kind is not stored; it only chooses which keys are written. DsfReadSeries branches on the
    // Kind of the chart's own series, so a section written for a Shape gives a series of another
    // kind just its marks, colour and width.
    if (Series.Kind == TChartSeriesKind::Shape) {
        Ini.WriteInteger(S, QStringLiteral("Series_Pattern_Color"), Series.BrushColor);
        Ini.WriteInteger(S, QStringLiteral("Series_Pattern_Type"), Series.BrushStyle);
        Ini.WriteInteger(S, QStringLiteral("Series_Pattern_Transparency"), Series.Transparency);
    } else {
        Ini.WriteBool(S, QStringLiteral("Series_Point_Visible"), Series.PointerVisible);
        Ini.WriteInteger(S, QStringLiteral("Series_Point_Size"), Series.PointerSize);
    }
}

void DsfReadSeries(const TCustomIniFile& Ini, const QString& S, TChartSeries& Series)
{
    DsfBool(Ini, S, QStringLiteral("Series_Marks_Visible"), true, Series.MarksVisible);
    DsfColor(Ini, S, QStringLiteral("Series_Color"), clRed, Series.Color);
    DsfInt(Ini, S, QStringLiteral("Series_Width"), 1, Series.Width);
    if (Series.Kind == TChartSeriesKind::Shape) {
        DsfColor(Ini, S, QStringLiteral("Series_Pattern_Color"), clBlue, Series.BrushColor);
        DsfInt(Ini, S, QStringLiteral("Series_Pattern_Type"), 0, Series.BrushStyle);
        DsfInt(Ini, S, QStringLiteral("Series_Pattern_Transparency"), 100, Series.Transparency);
    } else {
        DsfBool(Ini, S, QStringLiteral("Series_Point_Visible"), false, Series.PointerVisible);
        DsfInt(Ini, S, QStringLiteral("Series_Point_Size"), 4, Series.PointerSize);
    }
}

} // namespace

QString DiagramAxisNameOfTitle(const QString& Title)
{
    const int bracket = Title.indexOf(u'[');
    // "Pressure [bar]" has its bracket at 8 + 1 = 9, so the first 8 characters remain: "Pressure".
    // A title that starts with the bracket would give -1, for which QString::left returns the
    // whole string; the max with 0 makes the name empty instead.
    return bracket < 0 ? Title : Title.left(std::max(0, bracket - 1));
}

std::vector<TDiagramAxisRef> DiagramAxisRefs(TChartModel& Chart)
{
    std::vector<TDiagramAxisRef> refs;
    // The title test sits in the shared lambda, so it also drops a left or right axis that bears
    // the reserved title.
    auto add = [&refs](int Id, TChartAxis* Axis) {
        if (Axis->Title != DiagramNoVisibleAxesTitle)
            refs.push_back({ Id, Axis, DiagramAxisNameOfTitle(Axis->Title) });
    };
    if (Chart.LeftAxis.Visible)
        add(DiagramLeftAxisID, &Chart.LeftAxis);
    if (Chart.RightAxis.Visible)
        add(DiagramRightAxisID, &Chart.RightAxis);
    // The id is the position among all custom axes, skipped ones included: if axis 1 of 0, 1 and 2
    // is dropped, the others keep ids 0 and 2 and so their sections. Visible is not asked here.
    for (int i = 0; i < Chart.CustomAxisCount(); ++i)
        add(i, Chart.CustomAxis(i));
    return refs;
}

std::vector<TDiagramSeriesRef> DiagramSeriesRefs(TChartModel& Chart)
{
    std::vector<TDiagramSeriesRef> refs;
    for (int i = 0; i < Chart.SeriesCount(); ++i) {
        TChartSeries* series = Chart.Series(i);
        // Skipped series still use up their index, so hiding one from the editor does not move the
        // others to different sections.
        if (series->Tag >= 0 && series->ShowInEditor)
            refs.push_back({ i, series, series->Title });
    }
    return refs;
}

QString DiagramAxisSection(const QString& Section, int AxisIndexID)
{
    // The two fixed ids are tested before the custom form, so custom axis indexes have to stay
    // clear of 101 and 102.
    if (AxisIndexID == DiagramLeftAxisID)
        return Section + QStringLiteral(".Left_Axis");
    if (AxisIndexID == DiagramRightAxisID)
        return Section + QStringLiteral(".Right_Axis");
    // The number is padded to two digits: section "Chart" with index 3 gives "Chart.Axis_03", and
    // index 12 gives "Chart.Axis_12".
    return Section + Format(QStringLiteral(".Axis_%0.2d"), { AxisIndexID });
}

QString DiagramSeriesSection(const QString& Section, int SeriesIndexID)
{
    return Section + Format(QStringLiteral(".Series_%0.2d"), { SeriesIndexID });
}

void WriteDiagramSettings(TCustomIniFile& Ini, const QString& Section, TChartModel& Chart,
    const std::vector<TDiagramAxisRef>& Axes, const std::vector<TDiagramSeriesRef>& Series,
    const TDiagramSelectedItem& Selected)
{
    const QString& S = Section;
    Ini.WriteString(S, QStringLiteral("Title_Name"), Chart.TitleText);
    Ini.WriteBool(S, QStringLiteral("Title_Visible"), Chart.TitleVisible);
    Ini.WriteInteger(S, QStringLiteral("Title_Color"), Chart.TitleColor);
    Ini.WriteInteger(S, QStringLiteral("Background_Color"), Chart.Color);
    Ini.WriteBool(S, QStringLiteral("Background_GradientOn"), Chart.Gradient.Visible);
    Ini.WriteInteger(S, QStringLiteral("Background_Start_Color"), Chart.Gradient.Start);
    Ini.WriteInteger(S, QStringLiteral("Background_End_Color"), Chart.Gradient.End);
    Ini.WriteInteger(S, QStringLiteral("Background_Middle_Color"), Chart.Gradient.Middle);
    // The spelling of this key, like that of Legends_Transparant below, is part of the file
    // format. Correcting it here would make the reader miss the setting in files already saved.
    Ini.WriteBool(S, QStringLiteral("Background_Sub_Visble"), Chart.SubGradientVisible);
    Ini.WriteInteger(S, QStringLiteral("Background_Sub_Color"), Chart.SubGradientStart);
    Ini.WriteBool(S, QStringLiteral("Legends_Visible"), Chart.LegendVisible);
    Ini.WriteBool(S, QStringLiteral("Legends_Transparant"), Chart.LegendTransparent);
    Ini.WriteInteger(S, QStringLiteral("Legends_Start_Color"), Chart.LegendGradient.Start);
    Ini.WriteInteger(S, QStringLiteral("Legends_End_Color"), Chart.LegendGradient.End);
    Ini.WriteInteger(S, QStringLiteral("Legends_Middle_Color"), Chart.LegendGradient.Middle);
    // The bottom axis is not among the refs; its title colour is all that is stored of it, in a
    // section of its own.
    Ini.WriteInteger(S + DsfBottomAxis, QStringLiteral("Axis_Color"), Chart.BottomAxis.TitleColor);
    for (const TDiagramAxisRef& axis : Axes)
        DsfWriteAxis(Ini, DiagramAxisSection(S, axis.AxisIndexID), *axis.Axis);
    for (const TDiagramSeriesRef& series : Series)
        DsfWriteSeries(Ini, DiagramSeriesSection(S, series.SeriesIndexID), *series.Series);
    // With On false the key is left untouched, so a colour saved earlier survives this write.
    if (Selected.On)
        Ini.WriteInteger(S + DsfSelectedItem, QStringLiteral("Selected_Item_Color"), Selected.Color);
}

void ReadDiagramSettings(const TCustomIniFile& Ini, const QString& Section, TChartModel& Chart,
    const std::vector<TDiagramAxisRef>& Axes, const std::vector<TDiagramSeriesRef>& Series,
    TDiagramSelectedItem& Selected)
{
    const QString& S = Section;
    // Testing for the key, rather than for an empty text, lets a title that was stored empty clear
    // the chart's title.
    if (Ini.ValueExists(S, QStringLiteral("Title_Name")))
        Chart.TitleText = Ini.ReadString(S, QStringLiteral("Title_Name"), QString());
    DsfBool(Ini, S, QStringLiteral("Title_Visible"), true, Chart.TitleVisible);
    DsfColor(Ini, S, QStringLiteral("Title_Color"), clBtnText, Chart.TitleColor);
    DsfColor(Ini, S, QStringLiteral("Background_Color"), clWhite, Chart.Color);
    DsfBool(Ini, S, QStringLiteral("Background_GradientOn"), true, Chart.Gradient.Visible);
    DsfColor(Ini, S, QStringLiteral("Background_Start_Color"), clWindow, Chart.Gradient.Start);
    DsfColor(Ini, S, QStringLiteral("Background_End_Color"), clWindow, Chart.Gradient.End);
    DsfColor(Ini, S, QStringLiteral("Background_Middle_Color"), clWindow, Chart.Gradient.Middle);
    DsfBool(Ini, S, QStringLiteral("Background_Sub_Visble"), true, Chart.SubGradientVisible);
    DsfColor(Ini, S, QStringLiteral("Background_Sub_Color"), clWindow, Chart.SubGradientStart);
    DsfBool(Ini, S, QStringLiteral("Legends_Visible"), true, Chart.LegendVisible);
    DsfBool(Ini, S, QStringLiteral("Legends_Transparant"), true, Chart.LegendTransparent);
    DsfColor(Ini, S, QStringLiteral("Legends_Start_Color"), clWindow, Chart.LegendGradient.Start);
    DsfColor(Ini, S, QStringLiteral("Legends_End_Color"), clWindow, Chart.LegendGradient.End);
    DsfColor(Ini, S, QStringLiteral("Legends_Middle_Color"), clWindow, Chart.LegendGradient.Middle);
    DsfColor(Ini, S + DsfBottomAxis, QStringLiteral("Axis_Color"), clBtnText, Chart.BottomAxis.TitleColor);
    // Sections are looked up by the ids in the lists passed in, so the chart needs its axes and
    // series before reading; stored sections without a matching entry are ignored.
    for (const TDiagramAxisRef& axis : Axes)
        DsfReadAxis(Ini, DiagramAxisSection(S, axis.AxisIndexID), *axis.Axis);
    for (const TDiagramSeriesRef& series : Series)
        DsfReadSeries(Ini, DiagramSeriesSection(S, series.SeriesIndexID), *series.Series);
    // The colour is applied whatever Selected.On says, and On itself is not changed by reading.
    DsfColor(Ini, S + DsfSelectedItem, QStringLiteral("Selected_Item_Color"), clRed, Selected.Color);
    // Called once, after the last field is set and even when no key was found, so listeners do not
    // meet a half-applied chart.
    Chart.Changed();
}
