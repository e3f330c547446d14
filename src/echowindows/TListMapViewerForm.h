#pragma once
// "Echo Diagram - Diagram Viewer": shows an echo recording file (".dat") without any device. It owns its
// own echo store, unit-code table and value converter, draws the recording in microvolts or, for the
// device types that record A/D increments, in A/D increments, lists its information parameters, exports it
// as CSV and, after a service-level unlock, shows the raw A/D curves beside the converted ones. The curve
// arithmetic lives in rules/EchoViewerRules.

#include "echowindows/TBaseListMapWForm.h"
#include "echowindows/rules/EchoViewerRules.h"

#include <functional>
#include <memory>
#include <optional>

class TEchoInfoParamListView;
class TEchoMapItems;
class THARTUnitCodeTableComp;
class TVtlHARTValueConverter;
class TXmlNode;

class TListMapViewerForm : public TBaseListMapWForm {
    Q_OBJECT
public:
    // Results of LoadDataFromFile and SaveDataToCSVFile.
    enum : int { ResultOk = 1, ResultNoFileName = -1, ResultNoStorage = -1003 };
    enum : int { LoadCrcError = -2, LoadFailed = -3 };
    enum : int { SaveWriterFailed = 0, SaveNoEchoMap = -2, SaveNotOverwritten = -3 };
    // Positions of the A/D-increment series when they exist.
    enum : int { ADEchoMapSeriesPos = 6, ADThresholdSeriesPos = 7, ADEchoListSeriesPos = 8 };

    explicit TListMapViewerForm(QWidget* Parent = nullptr);
    ~TListMapViewerForm() override;

    // 1 loaded, -1 no name (the open dialog, shown for an empty name, was cancelled), -2 checksum error,
    // -3 load failed. The device type of the file's header is taken only when the load succeeds.
    int LoadDataFromFile(const QString& FileName, bool ShowMessages);
    // 1 written, 0 the writer failed, -1 no name, -2 no echo map loaded, -3 the file exists and was not
    // overwritten.
    int SaveDataToCSVFile(const QString& FileName, bool ShowMessages);

    bool GetEnableShowADIncremensSerieses() const { return FEnableShowADIncremensSeries; }
    void SetEnableShowADIncremensSerieses(bool Value);
    int32_t LoadedDevTypeID() const { return FLoadedDevDevTypeID; }
    int32_t LoadedDevID() const { return FLoadedDevDevID; }
    TEchoInfoStorageHolder* Storage() const { return FMyEchoInfoStorageHolder.get(); }
    TEchoInfoParamListView* InfoParamListView() const { return FEchoInfoParamLV; }

    // The service unlock (Ctrl+Shift+F10): the level the user unlocked, none when cancelled. By default the
    // unlock dialog offering the super-user and service levels.
    std::function<std::optional<uint8_t>()> UnlockDialog;
    void ServiceUnlock();

protected:
    void AfterEchoInfoStorageHolderChange() override;
    void UserSecurityLevelChanged(uint8_t Level) override;
    void DrawEchoData() override;
    void EchoInfoParamsChanged() override;
    void CreateExtraAxesAndSeries() override;
    virtual void DeleteDevTypeExtraSeries();
    // The drawing options of the microvolt view; each stores its value and draws everything again.
    virtual void SetDistGainModeOn(bool Value);
    virtual void SetShowAdoJel(bool Value);
    virtual void SetNotShowAdoJelOffszetDist(double Value);
    virtual void SetThresholdLineLogOrLinMode(bool Value);
    bool FormKeyDown(int Key, Qt::KeyboardModifiers Shift) override;

private:
    bool ReadExtendedHeader(TXmlNode Node);
    void SetLoadedDevTypeID(int32_t Value);
    struct TCurveDraw {
        const TEchoMapItems* Map = nullptr;
        // The echo map's distance unit.
        uint8_t UnitCode = 0;
        // The A/D-increment series are there to be filled too.
        bool ADShown = false;
    };
    // Empties the curves and sets the units for a new draw.
    TCurveDraw BeginCurveDraw(const QString& AmplitudeUnit);
    void DrawMicrovoltView();
    void DrawADView();
    void DrawMicrovoltInfoParams();
    void DrawADInfoParams();
    void DrawEchoListTriangles(bool ADView);
    void SetDistanceRange(bool ADView);
    void ClearDistanceMarks();
    void AddDistanceMark(TChartAxis* Axis, double Value, const QString& Text);
    bool ADSeriesShown() const;
    void BuildViewerControls();

    std::unique_ptr<THARTUnitCodeTableComp> FUnitCodeTable;
    std::unique_ptr<TVtlHARTValueConverter> FValueUnitConverter;
    std::unique_ptr<TEchoInfoStorageHolder> FMyEchoInfoStorageHolder;
    TEchoInfoParamListView* FEchoInfoParamLV = nullptr;
    int32_t FLoadedDevDevTypeID = 38669;
    int32_t FLoadedDevDevID = -1;
    // Read from the header during a load; applied only when the load succeeds.
    std::optional<int32_t> FPendingDevTypeID;
    std::optional<int32_t> FPendingDevID;
    bool FLoading = false;
    bool FDistGainModeOn = true;
    double FUVoltDiv_Value = 1.0;
    // Kept with the other options; the microvolt view draws from the dead zone on whatever it says.
    bool FShowAdoJel = false;
    double FNotShowAdoJelOffszetDist = 0.0;
    bool FThresholdLineLogOrLinMode = true;
    bool FEnableShowADIncremensSeries = false;

    // The echo map's samples as the last full draw read them from the store. They are read again only when
    // the curve's data generation moved (every change of its points moves it), so a redraw of the same
    // recording does not walk the store.
    struct TSamples {
        uint64_t Generation = 0;
        std::vector<uint16_t> AD;
        std::vector<double> Distances;
        uint16_t Smallest = 0;
    };
    const TSamples& ReadSamples(const TEchoMapItems* Map);
    TSamples FSamples;
    // The distance gains of those samples under parameter 98 (empty for none), shared by the curve and the
    // staircase: each gain is a lookup by the code number.
    struct TGains {
        std::optional<double> P98;
        size_t Count = 0;
        std::vector<uint16_t> Values;
    };
    const std::vector<uint16_t>& DistanceGains(std::optional<double> P98);
    std::optional<TGains> FGains;

    // What the threshold staircase is computed from besides the samples.
    struct TStaircaseInputs {
        TEchoViewerStaircase Stairs;
        double StartDistance = 0;
        int CurvePoints = 0;
        bool LineMode = true;
        double Divider = 1;
        std::optional<double> P98;

        bool operator==(const TStaircaseInputs&) const = default;
    };
    // The threshold staircase over the samples, computed again only when its inputs or the samples (by their
    // generation) differ from those it was computed from: a refresh that brings the same samples, a change
    // of another parameter or of the user level redraws the kept line. Its chart points are shared with the
    // series, so a redraw neither copies them nor has the chart convert them again. The line in A/D
    // increments gets its points only once its series is shown.
    struct TStaircase {
        TStaircaseInputs Inputs;
        uint64_t Generation = 0;
        std::shared_ptr<const TChartPoints> Line;
        std::vector<double> ADLevels;
        std::shared_ptr<const TChartPoints> AD;
    };
    TStaircase& StaircaseLine(const TStaircaseInputs& Inputs);
    std::optional<TStaircase> FStaircase;
    // What the microvolt curve is computed from besides the samples.
    struct TCurveInputs {
        uint8_t UnitCode = 0;
        // The distance the curve starts at; none without a dead zone (no curve).
        std::optional<double> From;
        std::optional<double> P98;
        double Divider = 1;

        bool operator==(const TCurveInputs&) const = default;
    };
    // The microvolt curve's chart points, kept like the staircase's.
    struct TCurve {
        TCurveInputs Inputs;
        uint64_t Generation = 0;
        std::shared_ptr<const TChartPoints> Line;
    };
    std::shared_ptr<const TChartPoints> MicrovoltCurve(const TCurveInputs& Inputs);
    std::optional<TCurve> FCurve;
    // The A/D view's curve (the samples after the one at zero distance) and all samples for the A/D series,
    // kept like the microvolt curve; the second only once its series is shown.
    struct TADCurve {
        uint8_t UnitCode = 0;
        int32_t Zero = 0;
        uint64_t Generation = 0;
        std::shared_ptr<const TChartPoints> Line;
        std::shared_ptr<const TChartPoints> All;
    };
    TADCurve& ADCurve(uint8_t UnitCode, int32_t Zero);
    std::optional<TADCurve> FADCurve;
};
