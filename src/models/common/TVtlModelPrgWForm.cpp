/*
 * Connects the page frames of a model window with the device's parameter list. A read or a file
 * load runs through UpdatePageFramesFromParameters and FillBoundRow into the controls, and a
 * user's edit comes back through FrameChanged. Changes of unit system, unit or measurement mode
 * end in UnitPropagation, which hands the units on to the outputs and linearisation pages. The
 * frames must be handed over before AfterConstruction, because the binding steps skip a null frame
 * and run just once. Requests to the device leave as a batch or as a one-command job on the
 * network.
 */
#include "models/common/TVtlModelPrgWForm.h"

#include "controls/TStringHolder.h"
#include "devicewindows/MissingPartsLabel.h"
#include "devicewindows/TApplication_Frame.h"
#include "devicewindows/TAramlasMeresFrame.h"
#include "devicewindows/TDeviceInfoBox.h"
#include "devicewindows/TLoggerFrame.h"
#include "devicewindows/TMeasureConfigFrame.h"
#include "devicewindows/TMeasureConfigFrame_Dx600.h"
#include "devicewindows/TMeasureOptimalizeFrame.h"
#include "devicewindows/TOutputsFrame.h"
#include "devicewindows/TOutputsFrame_Dx600.h"
#include "devicewindows/TTankSiloAlakFrame.h"
#include "devicewindows/TVMTOnOffList_Frame.h"
#include "devicewindows/rules/RowValues.h"
#include "devicewindows/rules/VtlPrgWindowRules.h"
#include "echowindows/TEchoMapFrame.h"
#include "hart/TBaseHARTNetwork.h"
#include "hart/THART_VtlGenWithEchoMap.h"
#include "hart/THART_VtlGenericTypes.h"
#include "hart/TParameterTransfer.h"
#include "models/common/rules/CodedParameterParts.h"
#include "models/common/rules/ModelWindowRules.h"
#include "params/TParameterHolder.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The parameters the information box shows, and the hardware code.
constexpr int ModelSoftwareVersionParam = 97;
constexpr int ModelHardwareVersionParam = 98;
// The digit of P98 that tells the relay and logger hardware.
constexpr int ModelHwCodeTensDigit = 2;

// Whether the page asks the user for Row's part now: its control is shown in its frame and enabled on its
// page (the window's own disabling while a batch runs aside). A part the device's firmware hides, or the
// chosen mode disables (the control, or its whole page), is none the user can give: no part to wait for.
bool PageAsksForPart(const IFilledFrame& Frame, const TFrameBinding& Row)
{
    // The interface is cast across to its widget side; a frame that is no widget, or has no
    // control of that name, asks for nothing.
    const auto* frame = dynamic_cast<const QWidget*>(&Frame);
    const QWidget* control = frame ? frame->findChild<QWidget*>(QString::fromLatin1(Row.ObjectName)) : nullptr;
    // isVisibleTo looks no further up than the frame, so a part on a tab that is not in front
    // still counts; isVisible would drop it.
    return control && control->isVisibleTo(frame) && control->isEnabledTo(control->window());
}

// The page is returned without a parent and gets one from addTab. The layout makes Frame a child
// of the page, so deleting the page deletes the frame with it.
QWidget* ModelPageHolding(const QString& Name, QWidget* Frame)
{
    auto* page = new QWidget;
    page->setObjectName(Name);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Frame);
    return page;
}

} // namespace

// The holders exist from here on, still empty, so that the constructor of a derived model can
// already fill them through SetUnitTables.
TVtlModelPrgWForm::TVtlModelPrgWForm(THART_VtlGeneric* AOwner, TParameterHolder* aParameterHolder)
    : TVtlServicePrgWForm(AOwner, aParameterHolder)
    , FCalcSystemAndEngUnits(std::make_unique<TMultiStringHolder>(nullptr))
    , FMeasureModeAndUnits(std::make_unique<TMultiStringHolder>(nullptr))
    , FOperatingModes(std::make_unique<TStringHolder>(nullptr))
{
}

// The unique_ptr members are destroyed after this body but before the QWidget base deletes its
// children. Pages left to Qt would therefore outlive the tables their frames point to.
TVtlModelPrgWForm::~TVtlModelPrgWForm()
{
    // The frames hold the string holders without owning them: they go first.
    for (QWidget* page : FProfilePages)
        delete page;
    FProfilePages.clear();
}

// Has to run after the model's own constructor: the frames are set by then, and the virtual
// ModelExtras reaches the model's override.
void TVtlModelPrgWForm::AfterConstruction()
{
    THARTVtlGenericPrgWForm::AfterConstruction();
    // The parameter list is the device object's: it keeps what earlier windows read, none of which this
    // window's reads gave. The pages, the layouts and every value derived for a Send take only what they give
    // (RowValue), or what the user gives.
    if (TParameterItems* items = ParameterItems())
        TakeNoReadOver(*items);
    SetDownloadSettingATFormShow({ TDwnlSetATFormShow::t_dwnl_status, TDwnlSetATFormShow::t_dwnl_pr_settings });
    BindEchoMapFrame();
    BindApplicationFrame();
    BindMeasureConfigFrame();
    BindSimpleFrames();
    BindVMTFrame();
    // Comes after the binding steps, so a model's extras find the frames of the base already
    // connected.
    ModelExtras();
    SetRootElemTabSheetOn(true);
    SetProfileModeOn(true);
    // The argument is true for Basic mode, hence the negation.
    SetBasicAdvancedMode(!FOpensInAdvancedMode);
    SelectTreeIndex(0);
    SetDownloadDeviceSettingsButtonOn(true);
    SetDownloadDeviceSettingsButtonEnabled(true);
    // Kept last, so that nothing the steps above may have marked as changed stays marked.
    ClearDevSettingsChanged();
}

// ---- Pages and tables ----

QWidget* TVtlModelPrgWForm::AddProfilePage(
    const QString& Name, const QString& Caption, const QString& Hint, QWidget* Frame)
{
    QWidget* page = ModelPageHolding(Name, Frame);
    page->setToolTip(Hint);
    BasicModePageControl()->addTab(page, Caption);
    // The list serves both the lookup in ProfilePage and the early deletion in the destructor, so
    // a page left out of it would miss both.
    FProfilePages.append(page);
    return page;
}

void TVtlModelPrgWForm::SetModelTexts(const TModelWindowTexts& Texts)
{
    setWindowTitle(Texts.Caption);
    // Index 0 must still be the device page when this runs.
    DevicePrgPageControl->setTabText(0, Texts.DeviceTab);
    DeviceInfoBox()->SetDeviceName(Texts.DeviceName);
    DeviceInfoBox()->SetDeviceFactoryName(Texts.FactoryName);
}

void TVtlModelPrgWForm::SetEditionTexts(const TModelIdentity& Model)
{
    // An empty device name stands for a model without an edition, which keeps the texts it has.
    // Otherwise all four texts are replaced, so a model that also calls SetModelTexts has to do
    // that first for the edition texts to remain.
    const TModelWindowTexts texts = ModelEditionTexts(Model);
    if (texts.DeviceName.isEmpty())
        return;
    SetModelTexts(texts);
}

QWidget* TVtlModelPrgWForm::AddMainPage(const QString& Name, const QString& Caption, QWidget* Frame)
{
    // This page is not entered in FProfilePages: ProfilePage does not find it and the destructor
    // above does not delete it.
    QWidget* page = AddPage(Name, Caption);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Frame);
    return page;
}

// The first page added under Name is returned, and null when there is none.
QWidget* TVtlModelPrgWForm::ProfilePage(const QString& Name) const
{
    for (QWidget* page : FProfilePages)
        if (page->objectName() == Name)
            return page;
    return nullptr;
}

void TVtlModelPrgWForm::SetUnitTables(const TModelUnitTables& Tables)
{
    // Each holder is emptied before it is filled, so a second call replaces the tables instead of
    // extending them.
    FCalcSystemAndEngUnits->Clear();
    for (const QStringList& list : CalcSystemAndEngUnitLists(Tables))
        FCalcSystemAndEngUnits->AddStrings(list);
    FMeasureModeAndUnits->Clear();
    for (const QStringList& list : MeasureModeAndUnitLists(Tables))
        FMeasureModeAndUnits->AddStrings(list);
    FOperatingModes->SetStrings(Tables.OperatingModes);
    // Only an unset count (-1) is taken from the table, so a count given through
    // SetMeasureModeCount holds whichever of the two is called first. Five mode names with no
    // count set give 5, and a later call with other tables leaves that 5 as it is.
    if (FMeasureModeCount < 0)
        FMeasureModeCount = static_cast<int>(Tables.MeasureModes.size());
}

// The order is part of the filling. Application comes first, so its unit and unit system reach the
// measurement-configuration and optimisation frames before their own rows are filled. Null members
// are left out here, but the entries of Own are taken as they are and must not be null.
QList<IFilledFrame*> TVtlModelPrgWForm::BoundFrames() const
{
    QList<IFilledFrame*> frames;
    for (IFilledFrame* frame : std::initializer_list<IFilledFrame*> { FFrames.Application, FFrames.MeasureConfig,
             FFrames.Outputs, FFrames.Optimalize, FFrames.Logger, FFrames.TankSilo, FFrames.Flow, FFrames.VMTOnOff })
        if (frame)
            frames << frame;
    for (TPageFrameBase* frame : FFrames.Own)
        frames << frame;
    return frames;
}

// Walks the same frames and rows as the filling, so a parameter bound by several rows appears once
// for each of them.
QList<int> TVtlModelPrgWForm::FillOrder() const
{
    QList<int> order;
    for (const IFilledFrame* frame : BoundFrames())
        for (const TFrameBinding& row : frame->Bindings())
            order << row.P;
    return order;
}

// The digits of rows on different frames are joined in one mask, and 0 means that no control asks
// for the parameter at present. The result follows what is shown and enabled, so it can change
// with the measurement mode and should not be kept.
uint8_t TVtlModelPrgWForm::PageDigitsOf(int ParameterNumber) const
{
    uint8_t digits = 0;
    for (const IFilledFrame* frame : BoundFrames())
        for (const TFrameBinding& row : frame->Bindings())
            if (row.P == ParameterNumber && PageAsksForPart(*frame, row))
                digits |= TParameterItem::SelectorDigits(row.Digit);
    return digits;
}

// ---- Binding ----

void TVtlModelPrgWForm::BindEchoMapFrame()
{
    TEchoMapFrame* frame = FFrames.EchoMap;
    // With an engine that has no echo map the page stays unbound, and its get button reaches no
    // handler here.
    auto* engine = dynamic_cast<THART_VtlGenWithEchoMap*>(VtlEngine());
    if (!frame || !engine)
        return;
    frame->OnGetButton = [this](QObject*, int Mode) { EchoMapGetRequested(Mode); };
    frame->SetEchoMapHolder(engine->EchoMapHolder());
    frame->SetDeviceInfo(engine->DeviceIdentData());
    frame->SetShowNoiseSeriesInDiagram(FEchoMapNoiseShown);
}

QWidget* TVtlModelPrgWForm::BackgroundReadKeepsEnabled() const
{
    return FFrames.EchoMap;
}

void TVtlModelPrgWForm::BindApplicationFrame()
{
    TApplication_Frame* frame = FFrames.Application;
    if (!frame)
        return;
    frame->OnChangeParamValue
        = [this](TObject* Sender, int P, int Digit, double Value) { FrameChanged(Sender, P, Digit, Value); };
    frame->OnChangeCalcSystemMode = [this](TObject*, bool Metric) { CalcSystemChanged(Metric); };
    frame->OnChangeEngineeringUnit = [this](TObject*, int, const QString& Unit) { EngineeringUnitChanged(Unit); };
    // The frame gets bare pointers to the holders. SetUnitTables refills these same objects, so
    // the pointers stay valid until the destructor.
    frame->SetCalcSystemAndEngUnitsTable(FCalcSystemAndEngUnits.get());
    frame->SetOperatingModeTable(FOperatingModes.get());
}

void TVtlModelPrgWForm::BindMeasureConfigFrame()
{
    TMeasureConfigFrame* frame = FFrames.MeasureConfig;
    if (!frame)
        return;
    frame->OnChangeParamValue
        = [this](TObject* Sender, int P, int Digit, double Value) { FrameChanged(Sender, P, Digit, Value); };
    frame->OnMeasureModeIndexChange = [this](TObject*, int Index) { MeasureModeChanged(Index); };
    // The count is handed over as it stands at binding; a count set later, for instance in
    // ModelExtras, is not passed on by any step here.
    frame->SetMeresModNum(FMeasureModeCount);
    frame->SetMeresiModAndMeasureUnitItemsTable(FMeasureModeAndUnits.get());
}

void TVtlModelPrgWForm::BindSimpleFrames()
{
    // One handler serves all the frames below; FrameChanged tells them apart by Sender.
    const TChange_Event changed
        = [this](TObject* Sender, int P, int Digit, double Value) { FrameChanged(Sender, P, Digit, Value); };
    if (FFrames.Outputs)
        FFrames.Outputs->OnChangeParamValue = changed;
    if (FFrames.Optimalize) {
        FFrames.Optimalize->OnChangeParamValue = changed;
        // The specific gravity also goes straight to the measurement-configuration frame, beside
        // the parameter report that takes the way through FrameChanged.
        FFrames.Optimalize->OnChangeSpecificGravity = [this](TObject*, float Value) {
            if (FFrames.MeasureConfig)
                FFrames.MeasureConfig->SetSpecificGravity(Value);
        };
    }
    if (FFrames.TankSilo)
        FFrames.TankSilo->OnChangeParamValue = changed;
    if (FFrames.Flow)
        FFrames.Flow->OnChangeParamValue = changed;
    if (FFrames.Logger)
        FFrames.Logger->OnChangeParamValue = changed;
    for (TPageFrameBase* frame : FFrames.Own)
        frame->OnChangeParamValue = changed;
}

void TVtlModelPrgWForm::BindVMTFrame()
{
    TVMTOnOffList_Frame* frame = FFrames.VMTOnOff;
    if (!frame)
        return;
    frame->DisabledSetings = { TDisabledSetting::dset_Enabled };
    // The table and the identity data belong to the engine, so a model with this frame must be
    // constructed with one.
    frame->SetVMT_Holders(VtlEngine()->VMTTable());
    frame->SetVMT_DeviceInfo(VtlEngine()->DeviceIdentData());
    frame->OnChangeParamValue
        = [this](TObject* Sender, int P, int Digit, double Value) { FrameChanged(Sender, P, Digit, Value); };
    frame->OnVMTItemChange = [this](TObject*) { VMTItemChanged(); };
    frame->OnVMTGetButton = [this](TObject*) { VMTGetRequested(); };
    frame->OnVMTSendButton = [this](TObject*) { VMTSendRequested(); };
}

// ---- Filling ----

void TVtlModelPrgWForm::UpdatePageFramesFromParameters()
{
    const TParameterItems* items = ParameterItems();
    if (!items)
        return;
    // A frame is filled completely before FrameFilled acts on it, because the units and the mode
    // are read back from its controls.
    for (IFilledFrame* frame : BoundFrames()) {
        for (const TFrameBinding& row : frame->Bindings())
            FillBoundRow(*frame, row, *items);
        // A read or a load answers for every part again.
        ShowMissingPartsText(dynamic_cast<QWidget*>(frame), QString());
        FMissingPartsOf.remove(dynamic_cast<QWidget*>(frame));
        FrameFilled(frame);
    }
    // Waits until all frames are filled, since it combines the mode and volume unit of one frame
    // with the engineering unit of another.
    UnitPropagation();
    // A refusal of the hardware code reaches no link of its row: the groups it decides are told here.
    UpdateFramesByParameterItem(ParameterItems()->GetItemByPID(ModelHardwareVersionParam));
}

void TVtlModelPrgWForm::FillBoundRow(IFilledFrame& Frame, const TFrameBinding& Row, const TParameterItems& Items)
{
    // The one way from a row to its controls: the value it holds (the device's, or the user's edit waiting
    // to be sent), or, for a parameter the device gave no value for, none and why, on the pages as in the
    // list.
    const TParameterItem* item = Items.GetItemByPID(Row.P);
    // A parameter that the list does not contain has no item and passes this test, so it goes on
    // to the normal fill below.
    if (item && item->GetValueNotRead()) {
        Frame.MarkBoundNotRead(Row, TParameterTransfer::NotReadReason(*item));
        return;
    }
    // The mark goes first, so that the frame shows the value as for any row that holds one.
    Frame.MarkBoundNotRead(Row, QString());
    // A number row takes the whole value of the parameter and its Digit plays no part; any other
    // row takes the integer at its Digit.
    Frame.FillBound(Row,
        FrameBindingFillsNumber(Row) ? Items.GetPValueATDigitSingle(Row.P)
                                     : Items.GetPValueATDigitInteger(Row.P, Row.Digit));
}

// Just two frames have consequences for others: the application frame for the units, the
// measurement configuration for the pages of the mode. With no mode chosen (-1) the pages keep
// their state. A model that overrides this must call it, or both effects are lost.
void TVtlModelPrgWForm::FrameFilled(IFilledFrame* Frame)
{
    if (FFrames.Application && Frame == static_cast<IFilledFrame*>(FFrames.Application))
        ApplicationUnitsToFrames();
    else if (FFrames.MeasureConfig && Frame == static_cast<IFilledFrame*>(FFrames.MeasureConfig)
        && MeasureModeIndex() != -1)
        EnablePagesForMode(MeasureModeIndex());
}

// Does in one go what CalcSystemChanged and EngineeringUnitChanged do for a user's change, but
// without UnitPropagation, which the filling runs once at its end.
void TVtlModelPrgWForm::ApplicationUnitsToFrames()
{
    TApplication_Frame* application = FFrames.Application;
    if (!application)
        return;
    const QString unit = application->GetMertekegyseg();
    const int system = application->GetCalculationSystem_ItemIndex();
    SetEngineeringUnitLabels(unit);
    if (FFrames.MeasureConfig) {
        FFrames.MeasureConfig->SetMertekEgysegRendszerType(system);
        FFrames.MeasureConfig->SetMertekegyseg(unit);
    }
    if (FFrames.Optimalize) {
        FFrames.Optimalize->SetCalcSystemType(system);
        FFrames.Optimalize->SetMertekegyseg(unit);
    }
}

// ---- Frame events ----

void TVtlModelPrgWForm::FrameChanged(TObject* Sender, int P, int Digit, double Value)
{
    // The parameter item has to take the value first, because PartsStillToGive reads from it which
    // digits were given.
    FrameParameterChangeEventHandler(Sender, P, Digit, Value);
    // A digit of a parameter the device gave no value for waits for the others the pages show: the page says
    // which.
    auto* page = dynamic_cast<QWidget*>(Sender);
    // Suppose the device gave no value for a parameter whose digits 1 and 2 are on the pages.
    // After the user gives digit 1 the list names the control of digit 2; after digit 2 it is
    // empty and the text goes away.
    const QStringList missing = PartsStillToGive(P, page);
    if (!missing.isEmpty()) {
        ShowMissingPartsText(page, MissingPartsText(P, missing));
        // There is one entry for each page, so a newer parameter replaces the older one, just as
        // its text does on the page.
        FMissingPartsOf.insert(page, P);
    } else {
        // Every page that named parts of P has nothing left to name.
        for (auto it = FMissingPartsOf.begin(); it != FMissingPartsOf.end();)
            if (it.value() == P) {
                // The last part may have been given on another page than the one showing the text,
                // so the pages are found by the parameter and not by Sender.
                ShowMissingPartsText(const_cast<QWidget*>(it.key()), QString());
                it = FMissingPartsOf.erase(it);
            } else {
                ++it;
            }
    }
    // An edit on this page can change the measurement mode or the volume unit, both of which
    // UnitPropagation reads. The unit changes of the application frame arrive through handlers of
    // their own.
    if (FFrames.MeasureConfig && Sender == static_cast<TObject*>(FFrames.MeasureConfig))
        UnitPropagation();
}

QStringList TVtlModelPrgWForm::PartsStillToGive(int P, const QObject* Page) const
{
    const TParameterItems* items = ParameterItems();
    const TParameterItem* item = items ? items->GetItemByPID(P) : nullptr;
    // Nothing is waited for when the parameter has a value, or when the user has not given any
    // digit of it yet.
    if (!item || !item->GetValueNotRead() || item->GetDigitsGiven() == 0)
        return {};
    QStringList missing;
    for (IFilledFrame* frame : BoundFrames())
        for (const TFrameBinding& row : frame->Bindings()) {
            // The mask keeps the digits of the row that are still to be given. With digit 1 given,
            // a row of digit 1 comes to 0 and is passed over, while a row of digit 2 stays; a row
            // covering several digits stays as long as one of them is missing.
            if (row.P != P || (TParameterItem::SelectorDigits(row.Digit) & ~item->GetDigitsGiven()) == 0
                || !PageAsksForPart(*frame, row))
                continue;
            const auto* widget = dynamic_cast<const QWidget*>(frame);
            const QWidget* control
                = widget ? widget->findChild<QWidget*>(QString::fromLatin1(row.ObjectName)) : nullptr;
            // A part on another page is named as that page names its group.
            const QString caption = widget == Page ? PageCaptionOf(control) : GroupCaptionOf(control);
            // Several controls can share one group caption, which is then named once.
            if (!caption.isEmpty() && !missing.contains(caption))
                missing << caption;
        }
    return missing;
}

void TVtlModelPrgWForm::MeasureModeChanged(int Index)
{
    if (Index != -1)
        EnablePagesForMode(Index);
    // Runs for -1 too, so that the units follow when the choice of a mode is taken away.
    UnitPropagation();
}

void TVtlModelPrgWForm::CalcSystemChanged(bool Metric)
{
    SetSystemCalculationMode(Metric);
    TApplication_Frame* application = FFrames.Application;
    if (!application)
        return;
    SetEngineeringUnitLabels(application->GetMertekegyseg());
    // The index is read back from the application frame and not derived from Metric, so the other
    // frames get the same value as during a fill.
    const int system = application->GetCalculationSystem_ItemIndex();
    if (FFrames.MeasureConfig)
        FFrames.MeasureConfig->SetMertekEgysegRendszerType(system);
    if (FFrames.Optimalize)
        FFrames.Optimalize->SetCalcSystemType(system);
    UnitPropagation();
}

void TVtlModelPrgWForm::EngineeringUnitChanged(const QString& Unit)
{
    SetEngineeringUnitLabels(Unit);
    if (FFrames.MeasureConfig)
        FFrames.MeasureConfig->SetMertekegyseg(Unit);
    if (FFrames.Optimalize)
        FFrames.Optimalize->SetMertekegyseg(Unit);
    UnitPropagation();
}

// -1 stands both for a model without the frame and for a frame with no mode chosen, so callers
// need a single test.
int TVtlModelPrgWForm::MeasureModeIndex() const
{
    return FFrames.MeasureConfig ? FFrames.MeasureConfig->GetMeasureModeIndex() : -1;
}

void TVtlModelPrgWForm::UnitPropagation()
{
    // A model that sets no unit source gets no propagation at all. The source itself must accept
    // -1, which is passed to it when no mode is chosen.
    if (!FFrames.MeasureConfig || !FModeUnitSource)
        return;
    // Without an application frame the engineering unit is an empty string, which the rule
    // function has to accept.
    const QString engineering = FFrames.Application ? FFrames.Application->GetMertekegyseg() : QString();
    const TUnitPropagation units = ModelUnitPropagation(
        FModeUnitSource(MeasureModeIndex()), engineering, FFrames.MeasureConfig->GetVolumeMassMertekegyseg());
    // Each target is optional: one that comes back without a value keeps the unit it shows.
    if (units.OutputsUnit && FFrames.Outputs)
        FFrames.Outputs->SetMertekegyseg(*units.OutputsUnit);
    if (units.VMTInputUnit)
        SetVMTInputUnit(*units.VMTInputUnit, 0);
    if (units.VMTOutputUnit)
        SetVMTOutputUnit(*units.VMTOutputUnit, 0);
}

void TVtlModelPrgWForm::SetEngineeringUnitLabels(const QString& Unit)
{
    // findChildren searches all levels, so the labels inside the pages and frames are reached as
    // well. A label without the Tag property reads as 0 and does not match.
    for (QLabel* label : findChildren<QLabel*>())
        if (label->property("Tag").toInt() == TMeasureConfigFrame_Dx600::DistanceUnitLabelTag)
            label->setText(Unit);
}

// ---- Information box and hardware code ----

void TVtlModelPrgWForm::UpdateDeviceInfoParamItem(int Index, const THART_VtlGenericParamItem& Item)
{
    if (Index != ModelSoftwareVersionParam && Index != ModelHardwareVersionParam) {
        THARTVtlGenericPrgWForm::UpdateDeviceInfoParamItem(Index, Item);
        return;
    }
    const bool software = Index == ModelSoftwareVersionParam;
    // A version sent as no number is none.
    const std::optional<double> value = ReplyRowValue(Item);
    // Stays empty when the reply holds no value, so that the box is cleared and does not go on
    // showing an earlier version.
    QString text;
    switch (FVersionStyle) {
    case TModelVersionStyle::Family:
        text = value ? FamilyVersionText(*value) : QString();
        break;
    case TModelVersionStyle::DR600:
        if (value)
            text = software ? DR600SoftwareVersionText(*value) : DR600HardwareVersionText(*value);
        break;
    case TModelVersionStyle::K400:
        if (value)
            text = software ? K400SoftwareVersionText(*value) : FamilyVersionText(*value);
        break;
    // For P98 the variable software is false, so the text is empty whatever the device sent, and
    // the assignment after the switch clears the hardware version.
    case TModelVersionStyle::HZ800:
        // The HZ800 has no hardware code: its software version empties the hardware version too.
        text = software && value ? HZ800SoftwareVersionText(*value) : QString();
        if (software)
            DeviceInfoBox()->SetDeviceHW_Version(QString());
        break;
    }
    if (software)
        DeviceInfoBox()->SetDeviceSW_Version(text);
    else
        DeviceInfoBox()->SetDeviceHW_Version(text);
}

void TVtlModelPrgWForm::UpdateFramesByParameterItem(TParameterItem* Item)
{
    // Items of other parameters can arrive here too; only P98 decides the groups, and only for a
    // model that asked for it.
    if (!FRelayAndLoggerByHwCode || !Item || Item->GetParameterNumberID() != ModelHardwareVersionParam)
        return;
    // A code the device gave no value for (refused: what the row holds is an earlier read's, or the list's
    // default) says nothing of the hardware: both groups stay hidden.
    const TParameterItems* items = ParameterItems();
    const std::optional<int> digit
        = items ? RowDigit(*items, ModelHardwareVersionParam, ModelHwCodeTensDigit) : std::nullopt;
    // For a code of 23 the 2 is passed on. Without a value it is -1, which no decimal digit can
    // be.
    const THardwareGroups groups = HardwareGroupsOfP98TensDigit(digit.value_or(-1));
    // Only a Dx600 outputs frame is asked for its relay box; with another frame the cast gives
    // null and just the logger group follows the code.
    if (auto* outputs = dynamic_cast<TOutputsFrame_Dx600*>(FFrames.Outputs))
        outputs->SetRelayBoxVisible(groups.Relay);
    if (FFrames.Logger)
        FFrames.Logger->SetLoggerBoxVisible(groups.Logger);
}

// ---- Operations ----

void TVtlModelPrgWForm::SetSizeAtLeast(int Width, int Height)
{
    // The window can only grow: at 800 x 600, a call with 700 x 650 fixes it at 800 x 650.
    setFixedSize(std::max(width(), Width), std::max(height(), Height));
}

bool TVtlModelPrgWForm::RunWithDevicePassword(const std::function<void()>& Operation)
{
    if (!AskDevicePasswordWhenLocked())
        return false;
    // The result of Operation is not reported: true says that it ran, not that the device accepted
    // anything.
    Operation();
    return true;
}

bool TVtlModelPrgWForm::SendOneCommandJob(const std::function<void()>& Prepare)
{
    TBaseHARTNetwork* network = Network();
    if (!network)
        return false;
    network->ClearDetectAndBacthcmdIndex();
    Prepare();
    const TBatchList& list = VtlEngine()->BatchList();
    // Can be tested only now, because Prepare fills the list. The network's cursors are already
    // reset by then, also when this returns false.
    if (list.empty() || !list.front().QueryFnc)
        return false;
    // Assembles the request that SendOneCmd sends next, so the two calls must keep this order.
    list.front().QueryFnc();
    network->SendOneCmd(DevIndex());
    return true;
}

void TVtlModelPrgWForm::EchoMapGetRequested(int Mode)
{
    // Without an echo-map engine or a network each request is ignored, Stop included.
    auto* engine = dynamic_cast<THART_VtlGenWithEchoMap*>(VtlEngine());
    TBaseHARTNetwork* network = Network();
    if (!engine || !network)
        return;
    switch (EchoMapGetActionOfMode(Mode)) {
    case TEchoMapGetAction::None:
        break;
    case TEchoMapGetAction::Stop:
        network->StopAutoTimerRepeatMode();
        break;
    case TEchoMapGetAction::ReadOnce:
        engine->PrepareEchomapReadBatch();
        network->StartSingleBatchCommandList(DevIndex(), TSystemStatus::sys_stat_ReadingDeviceData);
        break;
    case TEchoMapGetAction::AutoRepeat:
        // The batch is prepared once for the whole series, before the repeating starts.
        engine->PrepareEchomapReadBatch();
        // The interval is raised to at least 1, so a field holding 0 or less does not ask for
        // repeats without a pause, and no negative number reaches the unsigned cast.
        network->StartSingleBatchCommandListAutoTimerRepeatMode(DevIndex(),
            static_cast<uint32_t>(std::max(FFrames.EchoMap->AutoRefreshEchoMapTimeValue(), 1)),
            TSystemStatus::sys_stat_ReadingDeviceData);
        break;
    }
}

// The opposite direction of the Stop request: there the page ends the network's repeating, here
// the page follows the network.
void TVtlModelPrgWForm::DoAutoRepeatEnd()
{
    if (FFrames.EchoMap)
        FFrames.EchoMap->StopLekeres();
}
