// The generic programming window: construction, pages, page tree, field refresh and the buttons.

#include "devicewindows/THARTGenericPrgWForm.h"

#include "devicewindows/PackedASCIIEdit.h"
#include "devicewindows/TDeviceHozzaferesForm.h"
#include "devicewindows/rules/UserSecurityLevels.h"
#include "foundation/TEventTakeover.h"
#include "hart/TBaseHARTNetwork.h"
#include "hart/THART_Generic.h"
#include "params/TDeviceIdentData.h"
#include "platform/SysUtils.h"

#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QPushButton* PrgButton(const QString& Caption, const QString& Name, QWidget* Parent)
{
    auto* button = new QPushButton(Caption, Parent);
    button->setObjectName(Name);
    return button;
}

QLabel* PrgValueText(const QString& Name, QWidget* Parent)
{
    auto* label = new QLabel(QStringLiteral("-"), Parent);
    label->setObjectName(Name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QDoubleSpinBox* PrgFloatEdit(const QString& Name, double Min, double Max, QWidget* Parent)
{
    auto* edit = new QDoubleSpinBox(Parent);
    edit->setObjectName(Name);
    edit->setDecimals(3);
    edit->setRange(Min, Max);
    return edit;
}

QLineEdit* PrgTextEdit(const QString& Name, int MaxLength, QWidget* Parent)
{
    auto* edit = new QLineEdit(Parent);
    edit->setObjectName(Name);
    edit->setMaxLength(MaxLength);
    return edit;
}

} // namespace

THARTGenericPrgWForm::THARTGenericPrgWForm(THART_Generic* AOwner, TParameterHolder* aParameterHolder)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , DevicePrgTreeView(new QTreeWidget(this))
    , DevicePrgPageControl(new QTabWidget(this))
    , PageCaptionPanel(new QLabel(this))
    , MentesGomb(PrgButton(tr("Send"), QStringLiteral("MentesGomb"), this))
    , DeviceStatusBar(new QStatusBar(this))
    , FEngine(AOwner)
    , FParameterHolder(aParameterHolder)
    , FDeviceHozzaferesForm(new TDeviceHozzaferesForm(this))
{
    setObjectName(QStringLiteral("HARTGenericPrgWForm"));
    setWindowTitle(tr("HART Generic Device"));
    DevicePrgTreeView->setObjectName(QStringLiteral("DevicePrgTreeView"));
    DevicePrgPageControl->setObjectName(QStringLiteral("DevicePrgPageControl"));
    DeviceStatusBar->setObjectName(QStringLiteral("DeviceStatusBar"));
    PageCaptionPanel->setObjectName(QStringLiteral("PageCaptionPanel"));
    DevicePrgTreeView->setHeaderHidden(true);
    DevicePrgTreeView->setRootIsDecorated(false);
    DevicePrgTreeView->setFixedWidth(200);
    DevicePrgPageControl->tabBar()->hide();
    DevicePrgPageControl->setDocumentMode(true);
    QFont bold = PageCaptionPanel->font();
    bold.setBold(true);
    PageCaptionPanel->setFont(bold);
    PageCaptionPanel->setFrameShape(QFrame::StyledPanel);
    PageCaptionPanel->setMargin(4);
    for (size_t i = 0; i < FStatusPanels.size(); ++i) {
        FStatusPanels[i] = new QLabel(DeviceStatusBar);
        FStatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        FStatusPanels[i]->setMinimumWidth(i == 0 || i == 2 ? 160 : 60);
        if (i == 1 || i == 4)
            FStatusPanels[i]->setAlignment(Qt::AlignCenter);
        FStatusPanels[i]->setAutoFillBackground(true);
        DeviceStatusBar->addWidget(FStatusPanels[i], i == 0 || i == 2 ? 1 : 0);
    }

    auto* info = new QVBoxLayout(AddPage(QStringLiteral("DeviceInfoTabSheet"), tr("Device (HART Generic)")));
    auto* infoGroup = new QGroupBox(DevicePrgPageControl->widget(0));
    infoGroup->setObjectName(QStringLiteral("DeviceInfoGroupBox"));
    info->addWidget(infoGroup);
    BuildIdentityPage(AddPage(QStringLiteral("AdvancedModeDeviceIdentificationTabSheet"), tr("Device Identification")));
    BuildSensorPage(AddPage(QStringLiteral("SensorInfoTabSheet"), tr("Sensor Info")));
    BuildOutputPage(AddPage(QStringLiteral("OutputPVTabSheet"), tr("Output and PV")));
    BuildCalibrationPage(AddPage(QStringLiteral("CalibrationTabSheet"), tr("Calibration")));

    auto* right = new QVBoxLayout;
    right->addWidget(PageCaptionPanel);
    right->addWidget(DevicePrgPageControl, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(DevicePrgTreeView);
    body->addLayout(right, 1);
    FBottomBar = new QHBoxLayout;
    FBottomBar->addStretch(1);
    FBottomBar->addWidget(MentesGomb);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(FBottomBar);
    layout->addWidget(DeviceStatusBar);
    setFixedSize(760, 520);

    connect(MentesGomb, &QPushButton::clicked, this, [this] { SendPressed(); });
    connect(DevicePrgTreeView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* Item) {
        if (Item)
            SelectTreeNode(TreeSelectedIndex());
    });
}

THARTGenericPrgWForm::~THARTGenericPrgWForm()
{
    if (FHARTNetworkConnected)
        DisconnectFromNetwork();
    FDeviceHozzaferesForm.reset();
    CallEvent(OnProgWindowClosed, static_cast<TObject*>(this));
    FParameterHolder = nullptr;
}

void THARTGenericPrgWForm::AfterConstruction()
{
    FAutoDownloadDeviceSettingsATFormShow = {};
    FDeviceStatusPanelStr.clear();
    FDeviceSAddressIndex = 0;
    ClearDevSettingsChanged();
    SetUserSecurityLevel(UserSecurityLevels::NormalUser);
    FRootElemTabSheetOn = false;
    BuildPageTree();
    MentesGomb->setVisible(true);
}

QWidget* THARTGenericPrgWForm::AddPage(const QString& Name, const QString& Caption)
{
    auto* page = new QWidget;
    page->setObjectName(Name);
    DevicePrgPageControl->addTab(page, Caption);
    return page;
}

void THARTGenericPrgWForm::BuildIdentityPage(QWidget* Page)
{
    auto* layout = new QGridLayout(Page);
    PollingAddressSpinEdit = new QSpinBox(Page);
    PollingAddressSpinEdit->setObjectName(QStringLiteral("PollingAddressSpinEdit"));
    PollingAddressSpinEdit->setRange(0, 15);
    DeviceIDSpinEdit = new QSpinBox(Page);
    DeviceIDSpinEdit->setObjectName(QStringLiteral("DeviceIDSpinEdit"));
    DeviceIDSpinEdit->setRange(0, 16777215);
    DeviceIDSpinEdit->setReadOnly(true);
    WriteDeviceIDGomb = PrgButton(tr("Write"), QStringLiteral("WriteDeviceIDGomb"), Page);
    WriteDeviceIDGomb->setVisible(false);
    WriteDeviceIDGomb->setEnabled(false);
    FinalAssemblyNumberSpinEdit = new QSpinBox(Page);
    FinalAssemblyNumberSpinEdit->setObjectName(QStringLiteral("FinalAssemblyNumberSpinEdit"));
    // Three bytes on the wire: 16777216 would go out as 0.
    FinalAssemblyNumberSpinEdit->setRange(0, MaxFinalAssemblyNumber);
    TagEdit = PrgTextEdit(QStringLiteral("TagEdit"), 8, Page);
    DescriptorEdit = PrgTextEdit(QStringLiteral("DescriptorEdit"), 16, Page);
    DateEdit = new QDateEdit(Page);
    DateEdit->setObjectName(QStringLiteral("DateEdit"));
    DateEdit->setDateRange(QDate(1900, 1, 1), QDate(2099, 12, 31));
    DateEdit->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    MessageEdit = PrgTextEdit(QStringLiteral("MessageEdit"), 32, Page);
    for (QLineEdit* packed : { TagEdit, DescriptorEdit, MessageEdit })
        MakePackedASCIIEdit(packed);
    LongTagGroupBox = new QGroupBox(tr("Long Tag"), Page);
    LongTagGroupBox->setObjectName(QStringLiteral("LongTagGroupBox"));
    LongTagEdit = PrgTextEdit(QStringLiteral("LongTagEdit"), 32, LongTagGroupBox);
    LongTagGroupBox->setVisible(false);

    auto row = [&](int r, const QString& Caption, QWidget* Field, std::initializer_list<QPushButton*> Buttons) {
        layout->addWidget(new QLabel(Caption, Page), r, 0);
        layout->addWidget(Field, r, 1);
        int c = 2;
        for (QPushButton* button : Buttons)
            layout->addWidget(button, r, c++);
    };
    auto* writeAddress = PrgButton(tr("Write"), QStringLiteral("WritePollingAddressGomb"), Page);
    auto* readFinal = PrgButton(tr("Read"), QStringLiteral("ReadFinalAssemblyNumberGomb"), Page);
    auto* writeFinal = PrgButton(tr("Write"), QStringLiteral("WriteFinalAssemblyNumberGomb"), Page);
    auto* readTag = PrgButton(tr("Read"), QStringLiteral("ReadTagGomb"), Page);
    auto* writeTag = PrgButton(tr("Write"), QStringLiteral("WriteTagGomb"), Page);
    auto* readMessage = PrgButton(tr("Read"), QStringLiteral("ReadMessageGomb"), Page);
    auto* writeMessage = PrgButton(tr("Write"), QStringLiteral("WriteMessageGomb"), Page);
    row(0, tr("Polling Address:"), PollingAddressSpinEdit, { writeAddress });
    row(1, tr("Device ID:"), DeviceIDSpinEdit, { WriteDeviceIDGomb });
    row(2, tr("Final Assembly Number:"), FinalAssemblyNumberSpinEdit, { readFinal, writeFinal });
    row(3, tr("Tag:"), TagEdit, { readTag, writeTag });
    row(4, tr("Descriptor:"), DescriptorEdit, {});
    row(5, tr("Date:"), DateEdit, {});
    row(6, tr("Message:"), MessageEdit, { readMessage, writeMessage });
    auto* longTag = new QHBoxLayout(LongTagGroupBox);
    auto* readLongTag = PrgButton(tr("Read"), QStringLiteral("ReadLongTagGomb"), LongTagGroupBox);
    auto* writeLongTag = PrgButton(tr("Write"), QStringLiteral("WriteLongTagGomb"), LongTagGroupBox);
    longTag->addWidget(new QLabel(tr("Long Tag:"), LongTagGroupBox));
    longTag->addWidget(LongTagEdit, 1);
    longTag->addWidget(readLongTag);
    longTag->addWidget(writeLongTag);
    layout->addWidget(LongTagGroupBox, 7, 0, 1, 4);
    layout->setRowStretch(8, 1);
    layout->setColumnStretch(1, 1);

    connect(
        PollingAddressSpinEdit, &QSpinBox::valueChanged, this, [this] { MarkDevSetting(TDevSetting::PollingAddress); });
    connect(FinalAssemblyNumberSpinEdit, &QSpinBox::valueChanged, this,
        [this] { MarkDevSetting(TDevSetting::FinalAssemblyNumber); });
    connect(TagEdit, &QLineEdit::textChanged, this, [this] { MarkDevSetting(TDevSetting::Tag); });
    connect(LongTagEdit, &QLineEdit::textChanged, this, [this] { MarkDevSetting(TDevSetting::Tag); });
    connect(DescriptorEdit, &QLineEdit::textChanged, this, [this] { MarkDevSetting(TDevSetting::Descriptor); });
    connect(DateEdit, &QDateEdit::dateChanged, this, [this] { MarkDevSetting(TDevSetting::Date); });
    connect(MessageEdit, &QLineEdit::textChanged, this, [this] { MarkDevSetting(TDevSetting::Message); });

    connect(writeAddress, &QPushButton::clicked, this, [this] {
        const int address = PollingAddressSpinEdit->value();
        if (!AddressConflictAllowsWrite(address))
            return;
        FEngine->DeviceIdentData()->SetShortAddress(static_cast<uint8_t>(address));
        SendOneRequest([this] { return FEngine->WrPollAddr(); }, true);
    });
    connect(readFinal, &QPushButton::clicked, this,
        [this] { SendOneRequest([this] { return FEngine->RdFinallAssNum(); }, false); });
    connect(writeFinal, &QPushButton::clicked, this, [this] {
        FEngine->SetFinalAssNumber(static_cast<uint32_t>(FinalAssemblyNumberSpinEdit->value()));
        SendOneRequest([this] { return FEngine->WrFinallAssNum(); }, false);
    });
    connect(readTag, &QPushButton::clicked, this,
        [this] { SendOneRequest([this] { return FEngine->RdTagDescDate(); }, true); });
    connect(writeTag, &QPushButton::clicked, this, [this] {
        FEngine->SetTag(TagEdit->text());
        FEngine->SetDescriptor(DescriptorEdit->text());
        if (DateEdit->date().isValid())
            FEngine->SetDate(EncodeDate(DateEdit->date().year(), DateEdit->date().month(), DateEdit->date().day()));
        SendOneRequest([this] { return FEngine->WrTagDescDate(); }, true);
    });
    connect(readMessage, &QPushButton::clicked, this,
        [this] { SendOneRequest([this] { return FEngine->RdMessage(); }, true); });
    connect(writeMessage, &QPushButton::clicked, this, [this] {
        FEngine->SetMessage(MessageEdit->text());
        SendOneRequest([this] { return FEngine->WrMessage(); }, true);
    });
    connect(readLongTag, &QPushButton::clicked, this, [this] {
        if (FEngine->DeviceIdentData()->GetDeviceHARTRev() > 6)
            SendOneRequest([this] { return FEngine->ReadLongTag(); }, false);
    });
    connect(writeLongTag, &QPushButton::clicked, this, [this] {
        if (FEngine->DeviceIdentData()->GetDeviceHARTRev() <= 6)
            return;
        FEngine->DeviceIdentData()->SetLongTag(LongTagEdit->text());
        SendOneRequest([this] { return FEngine->WriteLongTag(); }, false);
    });
}

void THARTGenericPrgWForm::BuildSensorPage(QWidget* Page)
{
    auto* form = new QFormLayout(Page);
    const char* names[] = { "SensorSerialNumberText", "SensorLimitUnitText", "UpperSensorLimitText",
        "LowerSensorLimitText", "MinimumSpanText" };
    const QString captions[] = { tr("Sensor Serial Number:"), tr("Sensor Limits / Min. Span Units:"),
        tr("Upper sensor limit:"), tr("Lower sensor limit:"), tr("Minimum Span:") };
    for (size_t i = 0; i < FSensorTexts.size(); ++i) {
        FSensorTexts[i] = PrgValueText(QString::fromLatin1(names[i]), Page);
        form->addRow(captions[i], FSensorTexts[i]);
    }
    auto* read = PrgButton(tr("Read"), QStringLiteral("ReadSensorInfoGomb"), Page);
    form->addRow(QString(), read);
    connect(read, &QPushButton::clicked, this,
        [this] { SendOneRequest([this] { return FEngine->RdPVSensorInfo(); }, true); });
}

void THARTGenericPrgWForm::BuildOutputPage(QWidget* Page)
{
    auto* layout = new QVBoxLayout(Page);
    auto* output = new QGroupBox(tr("Output info"), Page);
    auto* outputForm = new QFormLayout(output);
    const char* names[] = { "AlarmSelectCodeText", "TransferFunctionCodeText", "PVRangeUnitText",
        "WriteProtectCodeText", "PrivateLabelCodeText" };
    const QString captions[] = { tr("Alarm select code:"), tr("Transfer function code:"), tr("PV range unit:"),
        tr("Write protect code:"), tr("Private label code:") };
    for (size_t i = 0; i < FOutputTexts.size(); ++i) {
        FOutputTexts[i] = PrgValueText(QString::fromLatin1(names[i]), output);
        outputForm->addRow(captions[i], FOutputTexts[i]);
    }
    auto* readOutput = PrgButton(tr("Read"), QStringLiteral("ReadOutputInfoGomb"), output);
    outputForm->addRow(QString(), readOutput);

    auto* range = new QGroupBox(tr("Range"), Page);
    auto* rangeGrid = new QGridLayout(range);
    UpperRangeSpinEdit = PrgFloatEdit(QStringLiteral("UpperRangeSpinEdit"), -1e9, 1e9, range);
    LowerRangeSpinEdit = PrgFloatEdit(QStringLiteral("LowerRangeSpinEdit"), -1e9, 1e9, range);
    FRangeUnitLabels = { PrgValueText(QStringLiteral("UpperRangeUnitLabel"), range),
        PrgValueText(QStringLiteral("LowerRangeUnitLabel"), range) };
    rangeGrid->addWidget(new QLabel(tr("Upper range value:"), range), 0, 0);
    rangeGrid->addWidget(UpperRangeSpinEdit, 0, 1);
    rangeGrid->addWidget(FRangeUnitLabels[0], 0, 2);
    rangeGrid->addWidget(new QLabel(tr("Lower range value:"), range), 1, 0);
    rangeGrid->addWidget(LowerRangeSpinEdit, 1, 1);
    rangeGrid->addWidget(FRangeUnitLabels[1], 1, 2);
    auto* writeRange = PrgButton(tr("Write"), QStringLiteral("WriteRangeGomb"), range);
    auto* setSpan = PrgButton(tr("Set span"), QStringLiteral("SetSpanGomb"), range);
    auto* setZero = PrgButton(tr("Set zero"), QStringLiteral("SetZeroGomb"), range);
    rangeGrid->addWidget(writeRange, 0, 3);
    rangeGrid->addWidget(setSpan, 1, 3);
    rangeGrid->addWidget(setZero, 2, 3);

    auto* damping = new QGroupBox(tr("Damping"), Page);
    auto* dampingRow = new QHBoxLayout(damping);
    DampingSpinEdit = PrgFloatEdit(QStringLiteral("DampingSpinEdit"), 0, 1e6, damping);
    auto* writeDamping = PrgButton(tr("Write"), QStringLiteral("WriteDampingGomb"), damping);
    dampingRow->addWidget(new QLabel(tr("Damping time:"), damping));
    dampingRow->addWidget(DampingSpinEdit);
    dampingRow->addWidget(new QLabel(tr("sec"), damping));
    dampingRow->addStretch(1);
    dampingRow->addWidget(writeDamping);

    layout->addWidget(output);
    layout->addWidget(range);
    layout->addWidget(damping);
    layout->addStretch(1);

    connect(readOutput, &QPushButton::clicked, this,
        [this] { SendOneRequest([this] { return FEngine->RdPVOutputInfo(); }, true); });
    // The unit goes with the range and is only ever read; the two values may be read or typed.
    BindWriteGroup(FRangeGroup, writeRange, { { UpperRangeSpinEdit, 1 }, { LowerRangeSpinEdit, 2 } });
    BindWriteGroup(FDampingGroup, writeDamping, { { DampingSpinEdit, 0 } });
    connect(writeRange, &QPushButton::clicked, this, [this] {
        THART_RdWrPVRangeValue value;
        value.RangeUnitCode = FEngine->OutputInfo().PVrangeUnitCode;
        value.Upper = static_cast<float>(UpperRangeSpinEdit->value());
        value.Lower = static_cast<float>(LowerRangeSpinEdit->value());
        FEngine->SetPVRangeValue(value);
        SendOneRequest([this] { return FEngine->WrPVRangeValue(); }, true);
    });
    connect(setSpan, &QPushButton::clicked, this,
        [this] { SendOneRequest([this] { return FEngine->SetupUpperRangeValue(); }, true); });
    connect(setZero, &QPushButton::clicked, this,
        [this] { SendOneRequest([this] { return FEngine->SetupLowerRangeValue(); }, true); });
    connect(writeDamping, &QPushButton::clicked, this, [this] {
        FEngine->SetDamping(static_cast<float>(DampingSpinEdit->value()));
        SendOneRequest([this] { return FEngine->WrDampingvalue(); }, true);
    });
}

void THARTGenericPrgWForm::BuildCalibrationPage(QWidget* Page)
{
    auto* layout = new QVBoxLayout(Page);
    auto* trim = new QGroupBox(tr("Trim DAC"), Page);
    auto* grid = new QGridLayout(trim);
    FixedCurrentSpinEdit = PrgFloatEdit(QStringLiteral("FixedCurrentSpinEdit"), 0, 22, trim);
    TrimZeroSpinEdit = PrgFloatEdit(QStringLiteral("TrimZeroSpinEdit"), 0, 22, trim);
    TrimSpanSpinEdit = PrgFloatEdit(QStringLiteral("TrimSpanSpinEdit"), 0, 22, trim);
    auto* writeFixed = PrgButton(tr("Write"), QStringLiteral("WriteFixedCurrentGomb"), trim);
    auto* clearFixed = PrgButton(tr("Clear"), QStringLiteral("ClearFixedCurrentGomb"), trim);
    auto* writeZero = PrgButton(tr("Write"), QStringLiteral("WriteTrimZeroGomb"), trim);
    auto* writeSpan = PrgButton(tr("Write"), QStringLiteral("WriteTrimSpanGomb"), trim);
    const std::tuple<QString, QDoubleSpinBox*, QPushButton*> rows[] = {
        { tr("Fixed output current:"), FixedCurrentSpinEdit, writeFixed },
        { tr("Zero:"), TrimZeroSpinEdit, writeZero },
        { tr("Span:"), TrimSpanSpinEdit, writeSpan },
    };
    int r = 0;
    for (const auto& [caption, edit, button] : rows) {
        grid->addWidget(new QLabel(caption, trim), r, 0);
        grid->addWidget(edit, r, 1);
        grid->addWidget(new QLabel(QStringLiteral("mA"), trim), r, 2);
        grid->addWidget(button, r++, 3);
    }
    grid->addWidget(clearFixed, 0, 4);
    // The calibration values are the user's: each Write waits until its value was typed.
    BindWriteGroup(FFixedCurrentGroup, writeFixed, { { FixedCurrentSpinEdit, 0 } });
    BindWriteGroup(FTrimZeroGroup, writeZero, { { TrimZeroSpinEdit, 0 } });
    BindWriteGroup(FTrimSpanGroup, writeSpan, { { TrimSpanSpinEdit, 0 } });
    layout->addWidget(trim);
    layout->addStretch(1);
    connect(writeFixed, &QPushButton::clicked, this, [this] {
        SendOneRequest(
            [this] { return FEngine->EnterExitFixCurrentMode(static_cast<float>(FixedCurrentSpinEdit->value())); },
            false);
    });
    connect(clearFixed, &QPushButton::clicked, this,
        [this] { SendOneRequest([this] { return FEngine->EnterExitFixCurrentMode(0.0f); }, false); });
    connect(writeZero, &QPushButton::clicked, this, [this] {
        SendOneRequest([this] { return FEngine->TrimDACZero(static_cast<float>(TrimZeroSpinEdit->value())); }, false);
    });
    connect(writeSpan, &QPushButton::clicked, this, [this] {
        SendOneRequest([this] { return FEngine->TrimDACGain(static_cast<float>(TrimSpanSpinEdit->value())); }, false);
    });
}

void THARTGenericPrgWForm::BuildPageTree()
{
    FillTree(DevicePrgPageControl, true);
    DevicePrgPageControl->setCurrentIndex(1);
    SelectTreeIndex(FPageTags.value(1, 0));
}

void THARTGenericPrgWForm::FillTree(QTabWidget* Pages, bool FirstPageIsRoot)
{
    FTreePageControl = Pages;
    QList<TPrgPage> pages;
    if (!FirstPageIsRoot)
        pages << TPrgPage { DevicePrgPageControl->tabText(0), 0 };
    for (int i = 0; i < Pages->count(); ++i)
        pages << TPrgPage { Pages->tabText(i), Pages->widget(i)->property("Tag").toInt() };
    FPageTags = PrgPageTreeTags(pages);
    if (!FirstPageIsRoot)
        FPageTags.removeFirst();
    const QSignalBlocker quiet(DevicePrgTreeView);
    DevicePrgTreeView->clear();
    auto* root = new QTreeWidgetItem(DevicePrgTreeView, QStringList(DevicePrgPageControl->tabText(0)));
    for (int i = 0; i < Pages->count(); ++i)
        if (FPageTags[i] > 0)
            new QTreeWidgetItem(root, QStringList(Pages->tabText(i)));
    DevicePrgTreeView->expandAll();
}

int THARTGenericPrgWForm::TreeSelectedIndex() const
{
    QTreeWidgetItem* item = DevicePrgTreeView->currentItem();
    QTreeWidgetItem* root = DevicePrgTreeView->topLevelItem(0);
    if (!item || !root)
        return -1;
    return item == root ? 0 : root->indexOfChild(item) + 1;
}

void THARTGenericPrgWForm::SelectTreeIndex(int NodeIndex)
{
    QTreeWidgetItem* root = DevicePrgTreeView->topLevelItem(0);
    if (!root)
        return;
    QTreeWidgetItem* item = NodeIndex > 0 && NodeIndex <= root->childCount() ? root->child(NodeIndex - 1) : root;
    if (DevicePrgTreeView->currentItem() == item)
        SelectTreeNode(NodeIndex > 0 ? NodeIndex : 0);
    else
        DevicePrgTreeView->setCurrentItem(item);
}

void THARTGenericPrgWForm::SelectTreeNode(int NodeIndex)
{
    if (NodeIndex == 0 && !FRootElemTabSheetOn)
        return;
    const int page = FPageTags.indexOf(NodeIndex);
    if (page < 0 || !FTreePageControl)
        return;
    FTreePageControl->setCurrentIndex(page);
    ShowPageCaption(FTreePageControl->widget(page), FTreePageControl->tabText(page));
    if (TBaseHARTNetwork* network = Network())
        network->StopAutoTimerRepeatMode();
}

void THARTGenericPrgWForm::ShowPageCaption(QWidget* Page, const QString& Caption)
{
    QString caption = Caption;
    const QString hint = Page ? Page->toolTip() : QString();
    if (!hint.isEmpty())
        caption += QStringLiteral(" - ") + hint;
    PageCaptionPanel->setText(caption);
}

void THARTGenericPrgWForm::SetRootElemTabSheetOn(bool Value)
{
    FRootElemTabSheetOn = Value;
    if (!Value && DevicePrgTreeView->currentItem() == DevicePrgTreeView->topLevelItem(0)) {
        QTreeWidgetItem* root = DevicePrgTreeView->topLevelItem(0);
        if (root && root->childCount() > 0)
            DevicePrgTreeView->setCurrentItem(root->child(0));
    }
}

// ---- Changed marks ----

void THARTGenericPrgWForm::MarkDevSetting(TDevSetting Setting)
{
    if (FDevSettingsChangedDisabled || FChangedDevSettingsArray.IsSet(Setting))
        return;
    FChangedDevSettingsArray.Mark(Setting);
    DevSettingsChanged();
}

void THARTGenericPrgWForm::DevSettingsChanged()
{
    if (FDevSettingsChangedDisabled)
        return;
    FIsChangeWhicheverDevSettings = true;
    SetSendButtonEnabled(true);
}

void THARTGenericPrgWForm::ReEvaluateDevSettings()
{
    if (!IsDevSettingsChanged())
        ClearDevSettingsChanged();
}

void THARTGenericPrgWForm::ClearDevSettingsChanged()
{
    FIsChangeWhicheverDevSettings = false;
    FChangedDevSettingsArray.ClearAll();
    SetSendButtonEnabled(false);
}

void THARTGenericPrgWForm::SetSendButtonEnabled(bool Value)
{
    MentesGomb->setEnabled(Value);
}

// ---- Field refresh ----

void THARTGenericPrgWForm::UpdateAddressingFields()
{
    const TDeviceIdentData* id = FEngine->DeviceIdentData();
    WithoutDevSettingsMarks([&] {
        PollingAddressSpinEdit->setMaximum(id->GetMaxPossibleDevShortAddress());
        PollingAddressSpinEdit->setValue(id->GetShortAddress());
        DeviceIDSpinEdit->setValue(static_cast<int>(id->GetDevID()));
        FinalAssemblyNumberSpinEdit->setValue(
            static_cast<int>(std::min<uint32_t>(id->GetFinalAssemblyNumber(), MaxFinalAssemblyNumber)));
    });
}

void THARTGenericPrgWForm::UpdateTagAndDateFields()
{
    const TDeviceIdentData* id = FEngine->DeviceIdentData();
    WithoutDevSettingsMarks([&] {
        TagEdit->setText(id->GetTag());
        DescriptorEdit->setText(id->GetDescriptor());
        uint16_t year = 0, month = 0, day = 0;
        try {
            DecodeDate(id->GetDate(), year, month, day);
            const QDate date(year, month, day);
            // A date the device cannot hold (out of the picker's range) is ignored.
            if (date.isValid() && date >= DateEdit->minimumDate() && date <= DateEdit->maximumDate())
                DateEdit->setDate(date);
        } catch (const Exception&) {
        }
        const bool hart7 = id->GetDeviceHARTRev() >= 7;
        LongTagGroupBox->setVisible(hart7);
        if (hart7)
            LongTagEdit->setText(id->GetLongTag());
    });
    FChangedDevSettingsArray.Clear(TDevSetting::Tag);
    FChangedDevSettingsArray.Clear(TDevSetting::Descriptor);
    FChangedDevSettingsArray.Clear(TDevSetting::Date);
    ReEvaluateDevSettings();
}

void THARTGenericPrgWForm::UpdateMessageFields()
{
    WithoutDevSettingsMarks([&] {
        try {
            MessageEdit->setText(FEngine->GetMessage());
        } catch (const Exception&) {
            // A message the engine cannot give leaves the field as it is.
        }
    });
    FChangedDevSettingsArray.Clear(TDevSetting::Message);
    ReEvaluateDevSettings();
}

void THARTGenericPrgWForm::UpdateSensorInfoFields()
{
    const THART_RdPVSensorInfo& info = FEngine->SensorInfo();
    FSensorTexts[0]->setText(Format(QStringLiteral("%d"), { info.SerNum }));
    FSensorTexts[1]->setText(info.UnitLimitSpan);
    FSensorTexts[2]->setText(Format(QStringLiteral("%f"), { info.UpperSensorLimit }));
    FSensorTexts[3]->setText(Format(QStringLiteral("%f"), { info.LowerSensorLimit }));
    FSensorTexts[4]->setText(Format(QStringLiteral("%f"), { info.Minimumspan }));
}

void THARTGenericPrgWForm::UpdateOutputAndPVFields()
{
    const THART_RdPVOutputInfo& info = FEngine->OutputInfo();
    FOutputTexts[0]->setText(Format(QStringLiteral("%d"), { info.AlarmSelectCode }));
    FOutputTexts[1]->setText(Format(QStringLiteral("%d"), { info.TransferFuntionCode }));
    FOutputTexts[2]->setText(info.PVrangeUnit);
    FOutputTexts[3]->setText(Format(QStringLiteral("%d"), { info.WriteProtectCode }));
    FOutputTexts[4]->setText(Format(QStringLiteral("%d"), { info.PrivateLabelCode }));
    SetReadValue(UpperRangeSpinEdit, info.UpperRangeValue);
    SetReadValue(LowerRangeSpinEdit, info.LowerRangeValue);
    SetReadValue(DampingSpinEdit, info.Damping);
    if (info.Read) {
        FRangeGroup.SetAllRead();
        FDampingGroup.SetAllRead();
    }
    RefreshWriteButtons();
    for (QLabel* label : FRangeUnitLabels)
        label->setText(info.PVrangeUnit);
}

void THARTGenericPrgWForm::UpdateCalibrationFields()
{
    SetReadValue(FixedCurrentSpinEdit, FEngine->GetFixedCurrentValue());
    SetReadValue(TrimZeroSpinEdit, 0);
    SetReadValue(TrimSpanSpinEdit, 0);
}

void THARTGenericPrgWForm::SetReadValue(QDoubleSpinBox* Edit, double Value)
{
    const QSignalBlocker quiet(Edit);
    Edit->setValue(Value);
}

void THARTGenericPrgWForm::BindWriteGroup(
    TWriteGroup& Group, QPushButton* Write, std::initializer_list<std::pair<QDoubleSpinBox*, int>> Edits)
{
    FWriteButtons.push_back({ &Group, Write });
    Write->setEnabled(Group.CanWrite());
    for (const auto& [edit, index] : Edits)
        connect(edit, &QDoubleSpinBox::valueChanged, this, [this, &Group, i = index] {
            Group.SetTyped(i);
            RefreshWriteButtons();
        });
}

void THARTGenericPrgWForm::RefreshWriteButtons()
{
    for (const auto& [group, button] : FWriteButtons)
        button->setEnabled(group->CanWrite());
}

void THARTGenericPrgWForm::UpdateDeviceAllFields()
{
    UpdateDeviceStatusPanelFromHART_ErrANDStat();
    UpdateAddressingFields();
    UpdateTagAndDateFields();
    UpdateMessageFields();
    UpdateSensorInfoFields();
    UpdateOutputAndPVFields();
    UpdateCalibrationFields();
}

void THARTGenericPrgWForm::UpdateDeviceStatusPanelFromHART_ErrANDStat()
{
    FDeviceStatusPanelStr = FEngine->HARTErrorStr();
    UpdateDeviceStatusPanel();
}

void THARTGenericPrgWForm::ShowDeviceStatusPanelText(const QString& Text)
{
    FDeviceStatusPanelStr = Text;
    UpdateDeviceStatusPanel();
}

void THARTGenericPrgWForm::UpdateDeviceStatusPanel()
{
    FStatusPanels[2]->setText(FDeviceStatusPanelStr);
}

QString THARTGenericPrgWForm::StatusPanelText(int Index) const
{
    return Index >= 0 && Index < static_cast<int>(FStatusPanels.size()) ? FStatusPanels[Index]->text() : QString();
}

// ---- User level ----

void THARTGenericPrgWForm::SetUserSecurityLevel(uint8_t Value)
{
    if (Value == FUserSecurityLevel)
        return;
    FUserSecurityLevel = Value;
    ShowUserSecurityLevel(Value);
}

void THARTGenericPrgWForm::ShowUserSecurityLevel(uint8_t Level)
{
    QLabel* panel = FStatusPanels[4];
    panel->setText(UserSecurityLevelPanelText(Level));
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window,
        Level > UserSecurityLevels::NormalUser ? QColor(Qt::yellow)
                                               : DeviceStatusBar->palette().color(QPalette::Window));
    panel->setPalette(palette);
}
