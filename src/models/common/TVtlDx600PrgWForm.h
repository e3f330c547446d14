#pragma once
// The programming window of the Dx600 level transmitters (DR600, DJ600): the model base with the echo-map
// page, the application, measurement-configuration, outputs, optimisation, tank/silo, flow, linearisation
// and data-logger pages, the Dx600 fill table, the tank/silo and flow pages by measurement mode, and
// "Clear TOT1" on the Special page (question, device password, one-command job). A model window derives
// from it with its options, texts and unit tables (SetUnitTables) and adds its own groups in ModelExtras.
// Construction: NewObject<Model>(Engine, ParameterHolder).

#include "models/common/TVtlModelPrgWForm.h"

#include <memory>

class QPushButton;
class TPageFrameBase;
class TAramlasMeresFrame;
class TLoggerFrame;
class TMeasureConfigFrame_Dx600;
class TMeasureOptimalizeFrame_Dx600;
class TOutputsFrame_Dx600;
class TTankSiloAlakFrame;
class TVMTOnOffWithRightPanel;
class THART_VtlDx600;

namespace Ui {
class TVtlDx600TotalizerGroup;
}

// What differs between the Dx600 models' windows.
struct TDx600WindowOptions {
    // The outputs frame (a Dx600 frame or a model's own); null gives TOutputsFrame_Dx600.
    TOutputsFrame_Dx600* Outputs = nullptr;
    // The bar-graph and rounding settings (P01 digit 2, P03) are shown and filled.
    bool BargraphAndRounding = true;
    // The optimisation frame's "Manual echo selection" stays shown (disabled: no Dx600 has its parameter).
    bool ManualEchoSelection = false;
    // P08 (the fixed output current) is filled, before the 4 mA and 20 mA values.
    bool FixOutputCurrent = false;
    TModelVersionStyle Versions = TModelVersionStyle::DR600;
};

class TVtlDx600PrgWForm : public TVtlModelPrgWForm {
    Q_OBJECT
public:
    TVtlDx600PrgWForm(
        THART_VtlGeneric* AOwner, TParameterHolder* aParameterHolder, const TDx600WindowOptions& Options = {});
    ~TVtlDx600PrgWForm() override;

    TMeasureConfigFrame_Dx600* MeasureConfigFrame() const { return FMeasureConfig; }
    TOutputsFrame_Dx600* OutputsFrame() const { return FOutputs; }
    TMeasureOptimalizeFrame_Dx600* OptimalizeFrame() const { return FOptimalize; }
    TTankSiloAlakFrame* TankSiloFrame() const { return FTankSilo; }
    TAramlasMeresFrame* FlowFrame() const { return FFlow; }
    TLoggerFrame* LoggerFrame() const { return FLogger; }
    QPushButton* ClearTOT1Button() const;
    // "Clear TOT1": asks, then the device password of a locked device, then the totaliser clear as a
    // one-command job. False when nothing was sent.
    bool ClearTOT1();
    // Why the manual echo selection shows no value where it is shown (the DJ600's).
    static QString ManualEchoSelectionNotListedText();

protected:
    // The unit tables of the DR600 and DJ600, which spell the litre of their volume units each its own way.
    static TModelUnitTables Dx600UnitTables(const QString& Litre);
    void EnablePagesForMode(int Mode) override;
    // The Special page's layout: model groups go in before its closing stretch.
    void AddSpecialGroup(QWidget* Group);
    THART_VtlDx600* Dx600Engine() const;

private:
    std::unique_ptr<Ui::TVtlDx600TotalizerGroup> FTotalizerUi;
    QWidget* FTotalizerGroup;
    TMeasureConfigFrame_Dx600* FMeasureConfig;
    TOutputsFrame_Dx600* FOutputs;
    TMeasureOptimalizeFrame_Dx600* FOptimalize;
    TTankSiloAlakFrame* FTankSilo;
    TAramlasMeresFrame* FFlow;
    TVMTOnOffWithRightPanel* FVMTOnOff;
    TLoggerFrame* FLogger;
    QWidget* FTankSiloPage = nullptr;
    QWidget* FFlowPage = nullptr;
};

// Hides a frame's field with the other widgets of its row (its caption label).
void HideFrameFieldRow(QWidget* Field);
// The model has not the field Name of Frame: hidden with its row, neither filled nor reported.
void HideAndUnbind(TPageFrameBase* Frame, const char* Name);
