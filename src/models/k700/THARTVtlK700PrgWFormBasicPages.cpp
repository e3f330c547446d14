// The Basic pages of the K700 programming window: the K700 parameter frames bound to the window's newer
// parameter model, in the order the profile tree lists them.

#include "models/k700/THARTVtlK700PrgWForm.h"

#include "controls/ComposedRowParts.h"
#include "controls/MyPHControlsForDTM.h"
#include "devicewindows/TVMT_Frame.h"
#include "hart/THART_VtlGeneric.h"
#include "models/k700/frames/K700FrameRows.h"
#include "models/k700/frames/TApplication_Frame_K700.h"
#include "models/k700/frames/TDevK700FlowMeasFrame.h"
#include "models/k700/frames/TDevTankSiloFrame.h"
#include "models/k700/frames/TMeasureConfig2FrameK700.h"
#include "models/k700/frames/TMeasureConfigFrameK700.h"
#include "models/k700/frames/TMeasureOptimalizeFrameK700.h"
#include "models/k700/frames/TOutputsFrameK700.h"
#include "models/k700/frames/TVMTOnOffWithRightPanel_V2.h"
#include "params/TParameterHolderV3.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <vector>

namespace {

// The total tank volume of the Tank/Silo page, set up as the frames' rows are (size, format, unit).
constexpr TK700BoundRow K700BasicTotalVolumeRow[] = {
    { "TotalTankVolumeValue", 47, TParamDigitSType::pdst_NotSegmented,
        QT_TRANSLATE_NOOP("K700Frames", "&Volume (P47):") },
};

// A page whose every input the window keeps hidden is not offered: an empty page only puzzles.
bool K700PageHasInputs(QWidget* Content)
{
    // Asks whether an input would show if Content were shown, so the test works before the page is
    // in a window. An input inside a hidden group box counts as hidden too, while labels and group
    // boxes alone never keep a page.
    for (QWidget* input : Content->findChildren<QWidget*>())
        if ((qobject_cast<QAbstractSpinBox*>(input) || qobject_cast<QComboBox*>(input)
                || qobject_cast<QAbstractButton*>(input) || qobject_cast<QLineEdit*>(input))
            && input->isVisibleTo(Content))
            return true;
    return false;
}

// A page that scrolls its content when the window is smaller than the frame.
QWidget* K700BasicPage(const QString& Name, QWidget* Content)
{
    auto* page = new QWidget;
    page->setObjectName(Name);
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(Name + QStringLiteral("ScrollArea"));
    // Lets the content grow with the viewport; scroll bars come only once the viewport is smaller
    // than the content's minimum size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area takes ownership of Content here, so it is freed with the page.
    scroll->setWidget(Content);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    return page;
}

// The row state icons, 18 x 18, in the window's order: empty, valid, changed, not valid, insecure.
std::unique_ptr<TMyImageList> K700BasicStateIcons()
{
    auto list = std::make_unique<TMyImageList>();
    // The pixmaps are copied out first because the same list is emptied and refilled below.
    std::vector<QPixmap> drawn;
    for (int i = 0; i < list->Count(); ++i)
        drawn.push_back(list->GetImage(i));
    const auto padded = [](const QPixmap& Icon) {
        QPixmap icon(18, 18);
        icon.fill(Qt::transparent);
        QPainter painter(&icon);
        // Centres the icon: a 16 pixel wide one gets a margin of 1 on both sides, a 13 pixel one
        // gets 2 on the left and 3 on the right. One larger than 18 gets a negative offset and is
        // cropped around its middle.
        painter.drawPixmap((18 - Icon.width()) / 2, (18 - Icon.height()) / 2, Icon);
        return icon;
    };
    list->Clear();
    // The role indexes still name positions in the old order here, which is what the copies in
    // drawn are sorted by.
    for (const int drawnIndex : { list->GetImageIndexEmpty(), list->GetImageIndexValid(), list->GetImageIndexChanged(),
             list->GetImageIndexNotValid(), list->GetImageIndexInsecure() })
        list->Add(padded(drawn[static_cast<size_t>(drawnIndex)]));
    // These numbers repeat the order of the Add calls above; change the two together.
    list->SetImageIndexEmpty(0);
    list->SetImageIndexValid(1);
    list->SetImageIndexChanged(2);
    list->SetImageIndexNotValid(3);
    list->SetImageIndexInsecure(4);
    return list;
}

} // namespace

// Each frame is named, bound to the newer parameter holder and given its window options before it
// is passed to add, because add decides by the inputs still visible at that moment. The tabs
// appear in the order of the add calls.
void THARTVtlK700PrgWForm::BuildBasicPages()
{
    TParameterHolderV3* holder = FParameterHolderV3.get();
    // The window owns the list and the frames receive a plain pointer to it. It has to exist
    // before the first Bind, and BuildTankSiloContent reads the member itself.
    PHV3ImageList = K700BasicStateIcons();
    TMyImageList* icons = PHV3ImageList.get();
    QTabWidget* pages = BasicModePageControl();
    const auto add = [pages](const char* Name, const QString& Caption, QWidget* Content) {
        if (!K700PageHasInputs(Content)) {
            // Content has no parent yet, so a page that is not offered must be freed here.
            delete Content;
            return;
        }
        pages->addTab(K700BasicPage(QLatin1String(Name), Content), Caption);
    };

    auto* application = new TApplication_Frame_K700;
    application->setObjectName(QStringLiteral("ApplicationFrm"));
    application->Bind(holder, icons);
    application->ApplyK700WindowLists(FVariant == TK700ProgWindowVariant::KR700);
    add("ApplicationTabSheet", tr("Application"), application);

    auto* measure = new TMeasureConfigFrameK700;
    measure->setObjectName(QStringLiteral("MeasureConfigFrm"));
    measure->Bind(holder, icons);
    measure->ApplyK700WindowOptions();
    add("MeasureConfigTabSheet", tr("Measurement configuration"), measure);

    auto* measure2 = new TMeasureConfig2FrameK700;
    measure2->setObjectName(QStringLiteral("MeasureConfig2Frm"));
    measure2->Bind(holder, icons);
    measure2->ApplyK700WindowOptions();
    add("MeasureConfig2TabSheet", tr("Measurement configuration 2"), measure2);

    OutputsFrm = new TOutputsFrameK700;
    OutputsFrm->setObjectName(QStringLiteral("OutputsFrm"));
    OutputsFrm->Bind(holder, icons);
    OutputsFrm->ApplyK700WindowOptions();
    // Starts from the flag as it stands; UpdateFramesByParameterItem works it out again from the
    // hardware code (P98) and then calls ShowRelayGroup.
    OutputsFrm->SetRelayBoxVisible(FRelayPresent);
    add("OutputsTabSheet", tr("Outputs"), OutputsFrm);

    auto* optimalize = new TMeasureOptimalizeFrameK700;
    optimalize->setObjectName(QStringLiteral("MeasureOptimalizeFrm"));
    optimalize->Bind(holder, icons);
    add("MeasureOptimalizeTabSheet", tr("Measurement optimization"), optimalize);

    add("TankSiloTabSheet", tr("Tank/Silo parameters"), BuildTankSiloContent());

    auto* table = new TVMTOnOffWithRightPanel_V2;
    table->setObjectName(QStringLiteral("OCTableFrm"));
    table->Bind(holder, icons);
    table->ApplyK700WindowOptions();
    table->SetMsgLabelVisible(false);
    // The first two rows may both have the output value 0.
    table->LehetNullaKetOutElem = true;
    // This is the engine's own table, the same one whose rows ConvertVMTColumn rewrites when a
    // unit change calls for it.
    table->SetVMT_Holders(VtlEngine()->VMTTable());
    table->SetVMT_DeviceInfo(VtlEngine()->DeviceIdentData());
    table->OnVMTItemChange = [this](TObject*) { VMTItemChanged(); };
    table->OnVMTGetButton = [this](TObject*) { VMTGetRequested(); };
    table->OnVMTSendButton = [this](TObject*) { VMTSendRequested(); };
    add("OCTableTabSheet", tr("OC-Table"), table);
    BuildOutputConversionTablePage();

    auto* flow = new TDevK700FlowMeasFrame;
    flow->setObjectName(QStringLiteral("FlowMeasFrm"));
    flow->Bind(holder, icons);
    add("FlowMeasTabSheet", tr("Flow measurement"), flow);
}

// Reworks the table page the window already has instead of adding one: its frame moves into a
// titled group with a label above the list.
void THARTVtlK700PrgWForm::BuildOutputConversionTablePage()
{
    // Both table frames check as the device does: the first two rows may both output 0. The frames
    // share the engine's table, so each Send checks what the other shows.
    VMT_Frm->LehetNullaKetOutElem = true;
    // The tab is looked up by its page widget, so its position may change freely.
    DevicePrgPageControl->setTabText(DevicePrgPageControl->indexOf(VMTTabSheet), tr("Output Conversion Table (OCT)"));
    auto* group = new QGroupBox(tr("OCT"), VMTTabSheet);
    group->setObjectName(QStringLiteral("OCTGroupBox"));
    auto* listLabel = new QLabel(tr("OCT &list"), group);
    listLabel->setObjectName(QStringLiteral("OCTListLabel"));
    // The buddy makes the label's shortcut letter move the focus to the list.
    listLabel->setBuddy(VMT_Frm->List());
    VMT_Frm->List()->setAccessibleName(tr("OCT list"));
    QLayout* page = VMTTabSheet->layout();
    // This only takes the frame out of the page's layout; adding it to the column below makes the
    // group its parent.
    page->removeWidget(VMT_Frm);
    auto* column = new QVBoxLayout(group);
    column->addWidget(listLabel);
    column->addWidget(VMT_Frm, 1);
    page->addWidget(group);
}

// Puts the tank frame and the total volume into one content widget, so add judges them together:
// the page stays if either has a visible input. Both are children of content and are freed with
// it.
QWidget* THARTVtlK700PrgWForm::BuildTankSiloContent()
{
    auto* content = new QWidget;
    auto* tank = new TDx900ProDevTankSiloFrame(content);
    tank->setObjectName(QStringLiteral("TankSiloFrm"));
    tank->Bind(FParameterHolderV3.get(), PHV3ImageList.get());
    tank->ApplyK700WindowOptions();
    tank->SetMsgLabelVisible(false);

    auto* volumeGroup = new QGroupBox(tr("Total tank volume"), content);
    volumeGroup->setObjectName(QStringLiteral("TotalTankVolumeGroupBox"));
    auto* volume = new TMyPHSpinEditForDTM(volumeGroup);
    // The same name stands in K700BasicTotalVolumeRow. Keep the two alike, since the row helpers
    // below are given the group and the table but not this control.
    volume->setObjectName(QStringLiteral("TotalTankVolumeValue"));
    volume->setAccessibleName(volumeGroup->title());
    volume->GetCaptionLabel()->SetUsedParamItemCaption(false);
    SetUpK700Rows(volumeGroup, K700BasicTotalVolumeRow, 0, 180);
    // The ampersand in the row's caption works as a shortcut to the spin edit only through this
    // buddy.
    volume->GetCaptionLabel()->setBuddy(volume->GetValueSpinEdit());
    BindK700Rows(volumeGroup, K700BasicTotalVolumeRow, FParameterHolderV3.get(), PHV3ImageList.get());
    auto* volumeLayout = new QVBoxLayout(volumeGroup);
    volumeLayout->addWidget(volume);

    auto* layout = new QVBoxLayout(content);
    layout->addWidget(tank);
    layout->addWidget(volumeGroup);
    // Takes up the spare height when the scroll area stretches the content, so both parts stay at
    // the top.
    layout->addStretch(1);
    return content;
}
