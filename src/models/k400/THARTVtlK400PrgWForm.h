#pragma once
// The K400's programming window: the model window with the echo-map page and the application,
// measurement configuration, outputs, measurement optimisation, tank and linearisation pages; the K400's
// fill table; Save and Clear of the background echo image (device password first when the device is
// locked), offered from firmware 119 on, and the echo-loss delay from 125 on. A background-image job that
// ends with an error, or that the device never confirmed, is reported as failed.
// Construction: NewObject<THARTVtlK400PrgWForm>(Engine, ParameterHolder).

#include "models/common/ModelEditions.h"
#include "models/common/TVtlModelPrgWForm.h"
#include "models/k400/K400Identity.h"

class THART_VtlK400;
class TMeasureConfigFrame_K400;
class TMeasureOptimalizeFrame_K400;
class TOutputsFrame_K400;

class THARTVtlK400PrgWForm : public TVtlModelPrgWForm {
    Q_OBJECT
public:
    THARTVtlK400PrgWForm(THART_VtlGeneric* AOwner, TParameterHolder* aParameterHolder);

    // Every parameter confirmed and unmarked, nothing changed: the window starts clean.
    void AfterConstruction() override;

    TOutputsFrame_K400* OutputsFrame() const { return FOutputs; }
    TMeasureOptimalizeFrame_K400* OptimalizeFrame() const { return FOptimalize; }
    TMeasureConfigFrame_K400* MeasureConfigFrame() const { return FMeasureConfig; }
    // Save or clear the device's background echo image: the device password when it is locked (nothing is
    // sent when cancelled), then the batch. False when nothing was started.
    bool SaveBackgroundImage();
    bool ClearBackgroundImage();

protected:
    void UpdatePageFramesFromParameters() override;
    void UpdateDeviceInfoParamItem(int Index, const THART_VtlGenericParamItem& Item) override;
    void DoOneDeviceCMDEnd(TObject* Sender, bool ProgressEnd_EndError) override;
    void DoOneDeviceCMDEndCancel(
        TObject* Sender, uint8_t Dev_index_send_cmd, uint8_t dev_batch_count_num, uint8_t akt_bacth_index) override;

private:
    enum class TBkgImageJob { None, Save, Clear };

    THART_VtlK400* K400Engine() const;
    bool StartBackgroundImageJob(TBkgImageJob Job);
    void ShowBackgroundPresent();

    TMeasureConfigFrame_K400* FMeasureConfig;
    TOutputsFrame_K400* FOutputs;
    TMeasureOptimalizeFrame_K400* FOptimalize;
    TBkgImageJob FBkgImageJob = TBkgImageJob::None;
};

// The edition window: the K400's window under the edition firm's names ("PHX").
class THARTVtlK400PelkorPrgWForm : public TModelEditionPrgWForm<THARTVtlK400PrgWForm, K400Identity> {
    Q_OBJECT
public:
    THARTVtlK400PelkorPrgWForm(THART_VtlGeneric* AOwner, TParameterHolder* aParameterHolder)
        : TModelEditionPrgWForm(AOwner, aParameterHolder, "THARTVtlK400PelkorPrgWForm")
    {
    }
};
