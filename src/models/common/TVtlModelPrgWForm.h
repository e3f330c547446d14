#pragma once
// The base of the model programming windows: the maker-family window plus what every model repeats. A model
// window creates the page frames it has in its constructor and hands them over (SetFrames), gives its unit
// tables and its mode tables; the base binds the frames' events, fills them from their binding tables
// (each frame's own, so a control shows the parameter digit it reports) after every read and file load, passes the
// engineering and measurement units between them, runs the echo-map page's get button, the password-gated operations
// and the one-command jobs, and shows P97, P98 and the relay and logger groups of the level models.
//
// Construction of a model window: NewObject<Model>(Engine, ParameterHolder). The model's constructor
// creates its frames (the model's own among them: every control that shows a parameter is a frame's) and
// calls SetFrames, SetUnitTables and the mode settings; AfterConstruction (this class) then binds them in the
// fixed order and calls ModelExtras.

#include "devicewindows/rules/FrameBindings.h"
#include "models/common/TVtlServicePrgWForm.h"
#include "models/common/rules/ModelDescriptor.h"
#include "models/common/rules/ModelFrameRules.h"

#include <QHash>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TApplication_Frame;
class TAramlasMeresFrame;
class TEchoMapFrame;
class TLoggerFrame;
class TMeasureConfigFrame;
class TMeasureOptimalizeFrame;
class TMultiStringHolder;
class TOutputsFrame;
class TOutputsFrame_Dx600;
class TPageFrameBase;
class TStringHolder;
class TTankSiloAlakFrame;
class TVMTOnOffList_Frame;

// The page frames of a model window; a frame the model does not have stays null.
struct TModelFrames {
    TEchoMapFrame* EchoMap = nullptr;
    TApplication_Frame* Application = nullptr;
    TMeasureConfigFrame* MeasureConfig = nullptr;
    TOutputsFrame* Outputs = nullptr;
    TMeasureOptimalizeFrame* Optimalize = nullptr;
    TTankSiloAlakFrame* TankSilo = nullptr;
    TAramlasMeresFrame* Flow = nullptr;
    TVMTOnOffList_Frame* VMTOnOff = nullptr;
    TLoggerFrame* Logger = nullptr;
    // The model's own frames, filled after those above in this order and reporting as they do.
    std::vector<TPageFrameBase*> Own;
};

// How the information box shows P97 and P98.
enum class TModelVersionStyle { Family, DR600, K400, HZ800 };

class TVtlModelPrgWForm : public TVtlServicePrgWForm {
    Q_OBJECT
public:
    TVtlModelPrgWForm(THART_VtlGeneric* AOwner, TParameterHolder* aParameterHolder);
    ~TVtlModelPrgWForm() override;
    // Construction steps in their order: read status and settings at showing; echo-map page; application,
    // measurement configuration, outputs, optimisation, tank/silo, flow, logger and linearisation frames;
    // ModelExtras; the profile presentation in Basic mode (or Advanced where the model says so) with its
    // download button.
    void AfterConstruction() override;

    const TModelFrames& Frames() const { return FFrames; }
    // Every unit label (tag 666) of the window and its frames shows Unit.
    void SetEngineeringUnitLabels(const QString& Unit);
    // Writes the outputs unit and the linearisation units as the measurement mode says.
    void UnitPropagation();
    // The frames with a binding table, in the order they are filled.
    QList<IFilledFrame*> BoundFrames() const;
    // Fills Row of Frame from Items: the parameter's value, or, when the device gave none, no value and why.
    static void FillBoundRow(IFilledFrame& Frame, const TFrameBinding& Row, const TParameterItems& Items);
    // The parameter of each fill row, in the order they run.
    QList<int> FillOrder() const;
    // The digits of the parameter that the rows of the frames show (every digit for a row of the whole value).
    uint8_t PageDigitsOf(int ParameterNumber) const override;
    // The profile page of Frame ("Name" is its objectName), in the order added; Hint shows beside the caption.
    QWidget* ProfilePage(const QString& Name) const;

protected:
    // The echo map page (its Stop and its diagram) stays usable while its Auto Refresh reads.
    QWidget* BackgroundReadKeepsEnabled() const override;

    // ---- What a model constructor sets ----
    void SetFrames(const TModelFrames& Frames) { FFrames = Frames; }
    // The model form's texts.
    void SetModelTexts(const TModelWindowTexts& Texts);
    // The edition form of the model: "Pelkor - " + edition model, "Device (" + edition model + ")", the
    // edition model as device name and "Pelkor" as factory (nothing for a model without an edition name).
    void SetEditionTexts(const TModelIdentity& Model);
    // A Basic-mode page holding Frame.
    QWidget* AddProfilePage(const QString& Name, const QString& Caption, const QString& Hint, QWidget* Frame);
    // A page of the main page control holding Frame (the echo-map page).
    QWidget* AddMainPage(const QString& Name, const QString& Caption, QWidget* Frame);
    void SetUnitTables(const TModelUnitTables& Tables);
    // The number of measurement modes, for the measurement-configuration frame's unit lists.
    void SetMeasureModeCount(int Count) { FMeasureModeCount = Count; }
    // Where the unit of a measurement mode comes from (Dx600ModeUnitSource, K400ModeUnitSource, ...).
    void SetModeUnitSource(std::function<std::optional<TModeUnitSource>(int)> Source)
    {
        FModeUnitSource = std::move(Source);
    }
    void SetVersionStyle(TModelVersionStyle Style) { FVersionStyle = Style; }
    // Level models with relay and logger hardware show those groups by the tens digit of P98.
    void SetRelayAndLoggerByHardwareCode(bool Value) { FRelayAndLoggerByHwCode = Value; }
    // The window opens in the Advanced tree instead of the Basic one.
    void SetOpensInAdvancedMode(bool Value) { FOpensInAdvancedMode = Value; }
    // The window's fixed size, at least Width x Height: room for the model's pages without clipping.
    void SetSizeAtLeast(int Width, int Height);
    // The echo-map chart without its noise series (DR600, DJ600).
    void SetEchoMapNoiseSeriesShown(bool Value) { FEchoMapNoiseShown = Value; }

    // ---- Hooks ----
    // Construction step 7: the model's own groups and buttons.
    virtual void ModelExtras() { }
    // Enables the pages of a measurement mode (called for indexes other than -1).
    virtual void EnablePagesForMode(int) { }
    // After Frame's rows were filled: the application's units go to the other frames, the measurement
    // mode enables its pages.
    virtual void FrameFilled(IFilledFrame* Frame);

    // ---- Operations for the models ----
    // Runs Operation when the device is not locked or the user gave its password; false when cancelled.
    bool RunWithDevicePassword(const std::function<void()>& Operation);
    // The one-command job: the network's cursors reset, Prepare fills the engine's batch list, the request of
    // its first step is assembled and sent; the network runs the remaining steps. False when nothing went.
    bool SendOneCommandJob(const std::function<void()>& Prepare);

    // ---- Family operations ----
    void UpdatePageFramesFromParameters() override;
    void UpdateDeviceInfoParamItem(int Index, const THART_VtlGenericParamItem& Item) override;
    void UpdateFramesByParameterItem(TParameterItem* Item) override;
    // The network ended the echo map's auto-repeated reading: the page stops asking.
    void DoAutoRepeatEnd() override;

    // The echo-map page's get button (0 stop, 1 once, 2 repeat).
    void EchoMapGetRequested(int Mode);

private:
    void BindApplicationFrame();
    void BindMeasureConfigFrame();
    void BindSimpleFrames();
    void BindVMTFrame();
    void BindEchoMapFrame();
    void FrameChanged(TObject* Sender, int P, int Digit, double Value);
    // What the pages call the controls of P's digits still to give: P holds no value of the device's and
    // waits for every digit the pages show (a digit given alone sends nothing). Empty otherwise. Parts off
    // Page (the frame that says so) are named by their group.
    QStringList PartsStillToGive(int P, const QObject* Page) const;
    void CalcSystemChanged(bool Metric);
    void EngineeringUnitChanged(const QString& Unit);
    void MeasureModeChanged(int Index);
    void ApplicationUnitsToFrames();
    int MeasureModeIndex() const;

    TModelFrames FFrames;
    std::unique_ptr<TMultiStringHolder> FCalcSystemAndEngUnits;
    std::unique_ptr<TMultiStringHolder> FMeasureModeAndUnits;
    std::unique_ptr<TStringHolder> FOperatingModes;
    std::function<std::optional<TModeUnitSource>(int)> FModeUnitSource;
    int FMeasureModeCount = -1;
    TModelVersionStyle FVersionStyle = TModelVersionStyle::Family;
    bool FRelayAndLoggerByHwCode = false;
    bool FEchoMapNoiseShown = true;
    bool FOpensInAdvancedMode = false;
    QList<QWidget*> FProfilePages;
    // The parameter whose missing parts each frame names (PartsStillToGive).
    QHash<const QWidget*, int> FMissingPartsOf;
};
