// The generic programming window: construction, pages, page tree, field refresh and the buttons.

#include "devicewindows/THARTGenericPrgWForm.h"
#include "ui_THARTGenericPrgWForm.h"

#include "controls/TPanelLabel.h"
#include "devicewindows/NoValueControls.h"
#include "devicewindows/PackedASCIIEdit.h"
#include "devicewindows/TDeviceHozzaferesForm.h"
#include "devicewindows/rules/DateEditFormat.h"
#include "devicewindows/rules/GenericPrgWindowRules.h"
#include "devicewindows/rules/UnsentEditRules.h"
#include "devicewindows/rules/UserSecurityLevels.h"
#include "foundation/TEventTakeover.h"
#include "hart/TBaseHARTNetwork.h"
#include "hart/THART_Generic.h"
#include "hart/TParameterTransfer.h"
#include "params/TDeviceIdentData.h"
#include "platform/FormatSettings.h"
#include "platform/SysUtils.h"
#include "platform/UserDialogs.h"

#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

// Takes the designed widgets into members and wires them page by page. The page tree, the user
// level and the cleared change marks come only with AfterConstruction, which has to run before the
// window is used.
THARTGenericPrgWForm::THARTGenericPrgWForm(THART_Generic* AOwner, TParameterHolder* aParameterHolder)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , FEngine(AOwner)
    , FParameterHolder(aParameterHolder)
    , FDeviceHozzaferesForm(new TDeviceHozzaferesForm(this))
{
    setObjectName(QStringLiteral("HARTGenericPrgWForm"));
    // Lives only as long as the constructor. The widgets belong to the dialog, so whatever a later
    // method needs must be copied into a member by one of the Build methods.
    Ui::THARTGenericPrgWForm ui;
    ui.setupUi(this);
    DevicePrgTreeView = ui.DevicePrgTreeView;
    DevicePrgPageControl = ui.DevicePrgPageControl;
    PageCaptionPanel = ui.PageCaptionPanel;
    MentesGomb = ui.MentesGomb;
    FBottomBar = ui.BottomBar;
    DeviceStatusBar = ui.DeviceStatusBar;
    DevicePrgPageControl->tabBar()->hide();
    BuildStatusPanels();
    BuildIdentityPage(ui);
    BuildSensorPage(ui);
    BuildOutputPage(ui);
    BuildCalibrationPage(ui);
    setFixedSize(760, 520);

    connect(MentesGomb, &QPushButton::clicked, this, [this] { SendPressed(); });
    // The one path from the tree to the pages. Item is null when the tree loses its current item,
    // for instance when it is emptied, and then the page stays.
    connect(DevicePrgTreeView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* Item) {
        if (Item)
            SelectTreeNode(TreeSelectedIndex());
    });
}

void THARTGenericPrgWForm::BuildStatusPanels()
{
    // A status bar takes its panels only in code. The transport's message, the transfer state (fixed by its
    // painter), the device status, the auto-update progress and the user level; the widths are floors.
    for (size_t i = 0; i < FStatusPanels.size(); ++i) {
        FStatusPanels[i] = new TPanelLabel(DeviceStatusBar);
        FStatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        FStatusPanels[i]->setMinimumWidth(i == 0 || i == 2 ? 160 : 60);
        if (i == 1 || i == 4)
            FStatusPanels[i]->setAlignment(Qt::AlignCenter);
        // Without this the panel would not paint the palette's window colour, by which
        // ShowUserSecurityLevel marks a raised level.
        FStatusPanels[i]->setAutoFillBackground(true);
        // Panels 0 and 2 share the spare width of the bar; the other three get none of it.
        DeviceStatusBar->addWidget(FStatusPanels[i], i == 0 || i == 2 ? 1 : 0);
    }
}

// The part of a derived window is already destroyed when this runs. A handler of
// OnProgWindowClosed therefore meets an object of this class only, and virtual calls on it end
// here and not in the derived overrides. The network is left first, while the panels and fields
// still exist.
THARTGenericPrgWForm::~THARTGenericPrgWForm()
{
    if (FHARTNetworkConnected)
        DisconnectFromNetwork();
    FDeviceHozzaferesForm.reset();
    CallEvent(OnProgWindowClosed, static_cast<TObject*>(this));
    FParameterHolder = nullptr;
}

// Brings the window to its starting state: nothing marked as changed, the send button disabled,
// the normal user level and the root node without a page. The tree comes after these, because
// building it already selects the first node below the root.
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

// The tab widget takes ownership of the page. The tree and FPageTags are made from the tabs
// present at the time, so a page added after BuildPageTree has no node until FillTree runs again.
QWidget* THARTGenericPrgWForm::AddPage(const QString& Name, const QString& Caption)
{
    auto* page = new QWidget;
    page->setObjectName(Name);
    DevicePrgPageControl->addTab(page, Caption);
    return page;
}

// Ties each field to two separate records. TypedIdentity notes the value for the field's own Write
// button and guards it against refills; MarkDevSetting notes the change for the common send
// button. The device ID takes part only in the first.
void THARTGenericPrgWForm::BuildIdentityPage(const Ui::THARTGenericPrgWForm& Form)
{
    PollingAddressSpinEdit = Form.PollingAddressSpinEdit;
    DeviceIDSpinEdit = Form.DeviceIDSpinEdit;
    WriteDeviceIDGomb = Form.WriteDeviceIDGomb;
    FinalAssemblyNumberSpinEdit = Form.FinalAssemblyNumberSpinEdit;
    // Three bytes on the wire: 16777216 would go out as 0.
    FinalAssemblyNumberSpinEdit->setRange(0, MaxFinalAssemblyNumber);
    TagEdit = Form.TagEdit;
    DescriptorEdit = Form.DescriptorEdit;
    DateEdit = Form.DateEdit;
    // Dates read as the device list writes them.
    DateEdit->setDisplayFormat(
        DateEditDisplayFormat(DefaultFormatSettings().ShortDateFormat, DefaultFormatSettings().DateSeparator));
    MessageEdit = Form.MessageEdit;
    // The long tag is left out on purpose: HART carries it as Latin-1 text, not as packed ASCII.
    for (QLineEdit* packed : { TagEdit, DescriptorEdit, MessageEdit })
        MakePackedASCIIEdit(packed);
    LongTagGroupBox = Form.LongTagGroupBox;
    LongTagEdit = Form.LongTagEdit;
    QPushButton* writeAddress = Form.WritePollingAddressGomb;
    QPushButton* readFinal = Form.ReadFinalAssemblyNumberGomb;
    QPushButton* writeFinal = Form.WriteFinalAssemblyNumberGomb;
    QPushButton* readTag = Form.ReadTagGomb;
    QPushButton* writeTag = Form.WriteTagGomb;
    QPushButton* readMessage = Form.ReadMessageGomb;
    QPushButton* writeMessage = Form.WriteMessageGomb;
    QPushButton* readLongTag = Form.ReadLongTagGomb;
    QPushButton* writeLongTag = Form.WriteLongTagGomb;

    using W = TIdentityWrite;
    // Each Write goes only once the device gave its values or the user typed them: a field the device
    // never filled shows a default, not the device's value.
    AddWriteButton(FIdentityGroups[W::PollingAddress], writeAddress);
    AddWriteButton(FIdentityGroups[W::FinalAssemblyNumber], writeFinal);
    AddWriteButton(FIdentityGroups[W::TagDescriptorDate], writeTag);
    AddWriteButton(FIdentityGroups[W::LongTag], writeLongTag);
    AddWriteButton(FIdentityGroups[W::Message], writeMessage);
    // The extra condition is asked again at each RefreshWriteButtons, so whatever changes its
    // answer must be followed by that call.
    AddWriteButton(FIdentityGroups[W::DeviceID], WriteDeviceIDGomb, [this] { return DeviceIDWriteAllowed(); });

    connect(PollingAddressSpinEdit, &QSpinBox::valueChanged, this, [this] {
        TypedIdentity(W::PollingAddress);
        MarkDevSetting(TDevSetting::PollingAddress);
    });
    connect(DeviceIDSpinEdit, &QSpinBox::valueChanged, this, [this] { TypedIdentity(W::DeviceID); });
    connect(FinalAssemblyNumberSpinEdit, &QSpinBox::valueChanged, this, [this] {
        TypedIdentity(W::FinalAssemblyNumber);
        MarkDevSetting(TDevSetting::FinalAssemblyNumber);
    });
    // Tag, descriptor and date travel in one HART command. They share one write group, each under
    // its own index, so the group can tell which of the three values it knows.
    connect(TagEdit, &QLineEdit::textChanged, this, [this] {
        TypedIdentity(W::TagDescriptorDate, 0);
        MarkDevSetting(TDevSetting::Tag);
    });
    connect(LongTagEdit, &QLineEdit::textChanged, this, [this] {
        TypedIdentity(W::LongTag);
        // Sets the same mark as the short tag; UpdateTagAndDateFields clears it only when neither
        // of the two has a typed value left.
        MarkDevSetting(TDevSetting::Tag);
    });
    connect(DescriptorEdit, &QLineEdit::textChanged, this, [this] {
        TypedIdentity(W::TagDescriptorDate, 1);
        MarkDevSetting(TDevSetting::Descriptor);
    });
    connect(DateEdit, &QDateEdit::dateChanged, this, [this] {
        TypedIdentity(W::TagDescriptorDate, IdentityDateValue);
        MarkDevSetting(TDevSetting::Date);
    });
    connect(MessageEdit, &QLineEdit::textChanged, this, [this] {
        TypedIdentity(W::Message);
        MarkDevSetting(TDevSetting::Message);
    });

    connect(writeAddress, &QPushButton::clicked, this, [this] {
        if (!IdentityWritable(W::PollingAddress))
            return;
        const int address = PollingAddressSpinEdit->value();
        // Asked before the engine's data is touched: when the write is refused, the engine keeps
        // the address it had.
        if (!AddressConflictAllowsWrite(address))
            return;
        FEngine->DeviceIdentData()->SetShortAddress(static_cast<uint8_t>(address));
        SendOneRequest([this] { return FEngine->WrPollAddr(); }, true);
    });
    // A read would replace what the user typed, so each identity read first passes
    // IdentityReadMayReplace, which may ask the user and stop the request.
    connect(readFinal, &QPushButton::clicked, this, [this] {
        if (IdentityReadMayReplace(W::FinalAssemblyNumber))
            SendOneRequest([this] { return FEngine->RdFinallAssNum(); }, false);
    });
    connect(writeFinal, &QPushButton::clicked, this, [this] {
        if (!IdentityWritable(W::FinalAssemblyNumber))
            return;
        // The range set above keeps the value from 0 to MaxFinalAssemblyNumber, so the cast to
        // unsigned changes nothing.
        FEngine->SetFinalAssNumber(static_cast<uint32_t>(FinalAssemblyNumberSpinEdit->value()));
        SendOneRequest([this] { return FEngine->WrFinallAssNum(); }, false);
    });
    connect(readTag, &QPushButton::clicked, this, [this] {
        if (IdentityReadMayReplace(W::TagDescriptorDate))
            SendOneRequest([this] { return FEngine->RdTagDescDate(); }, true);
    });
    connect(writeTag, &QPushButton::clicked, this, [this] {
        if (!IdentityWritable(W::TagDescriptorDate))
            return;
        PutTagDescriptorDate();
        SendOneRequest([this] { return FEngine->WrTagDescDate(); }, true);
    });
    connect(readMessage, &QPushButton::clicked, this, [this] {
        if (IdentityReadMayReplace(W::Message))
            SendOneRequest([this] { return FEngine->RdMessage(); }, true);
    });
    connect(writeMessage, &QPushButton::clicked, this, [this] {
        if (!IdentityWritable(W::Message))
            return;
        FEngine->SetMessage(MessageEdit->text());
        SendOneRequest([this] { return FEngine->WrMessage(); }, true);
    });
    connect(readLongTag, &QPushButton::clicked, this, [this] {
        // The revision comes first: for a device before HART 7, which has no long tag, the user is
        // not asked about typed values for a read that would not take place.
        if (FEngine->DeviceIdentData()->GetDeviceHARTRev() > 6 && IdentityReadMayReplace(W::LongTag))
            SendOneRequest([this] { return FEngine->ReadLongTag(); }, false);
    });
    connect(writeLongTag, &QPushButton::clicked, this, [this] {
        if (FEngine->DeviceIdentData()->GetDeviceHARTRev() <= 6 || !IdentityWritable(W::LongTag))
            return;
        FEngine->DeviceIdentData()->SetLongTag(LongTagEdit->text());
        SendOneRequest([this] { return FEngine->WriteLongTag(); }, false);
    });
}

// Puts all three values into the engine, since the command writes them together. An invalid date
// is not passed on, so the engine's own date goes out with the tag and descriptor.
void THARTGenericPrgWForm::PutTagDescriptorDate()
{
    FEngine->SetTag(TagEdit->text());
    FEngine->SetDescriptor(DescriptorEdit->text());
    const QDate date = DateEdit->date();
    if (date.isValid())
        FEngine->SetDate(EncodeDate(date.year(), date.month(), date.day()));
}

void THARTGenericPrgWForm::BuildSensorPage(const Ui::THARTGenericPrgWForm& Form)
{
    // The order is fixed: UpdateSensorInfoFields writes these texts by index, 0 for the serial
    // number up to 4 for the minimum span.
    FSensorTexts = { Form.SensorSerialNumberText, Form.SensorLimitUnitText, Form.UpperSensorLimitText,
        Form.LowerSensorLimitText, Form.MinimumSpanText };
    QPushButton* read = Form.ReadSensorInfoGomb;
    connect(read, &QPushButton::clicked, this,
        [this] { SendOneRequest([this] { return FEngine->RdPVSensorInfo(); }, true); });
}

void THARTGenericPrgWForm::BuildOutputPage(const Ui::THARTGenericPrgWForm& Form)
{
    // UpdateOutputAndPVFields fills these by index, 0 for the alarm code up to 4 for the private
    // label code, so a reordering here must be repeated there.
    FOutputTexts = { Form.AlarmSelectCodeText, Form.TransferFunctionCodeText, Form.PVRangeUnitText,
        Form.WriteProtectCodeText, Form.PrivateLabelCodeText };
    UpperRangeSpinEdit = Form.UpperRangeSpinEdit;
    LowerRangeSpinEdit = Form.LowerRangeSpinEdit;
    FRangeUnitLabels = { Form.UpperRangeUnitLabel, Form.LowerRangeUnitLabel };
    DampingSpinEdit = Form.DampingSpinEdit;
    QPushButton* readOutput = Form.ReadOutputInfoGomb;
    QPushButton* writeRange = Form.WriteRangeGomb;
    QPushButton* setSpan = Form.SetSpanGomb;
    QPushButton* setZero = Form.SetZeroGomb;
    QPushButton* writeDamping = Form.WriteDampingGomb;

    connect(readOutput, &QPushButton::clicked, this,
        [this] { SendOneRequest([this] { return FEngine->RdPVOutputInfo(); }, true); });
    // The unit goes with the range and is only ever read; the two values may be read or typed.
    BindWriteGroup(FRangeGroup, writeRange, { { UpperRangeSpinEdit, 1 }, { LowerRangeSpinEdit, 2 } });
    BindWriteGroup(FDampingGroup, writeDamping, { { DampingSpinEdit, 0 } });
    connect(writeRange, &QPushButton::clicked, this, [this] {
        THART_RdWrPVRangeValue value;
        // The window has no edit for the unit. It takes the code of the last output info, so that
        // the two numbers go out in the unit in which they are shown.
        value.RangeUnitCode = FEngine->OutputInfo().PVrangeUnitCode;
        value.Upper = static_cast<float>(UpperRangeSpinEdit->value());
        value.Lower = static_cast<float>(LowerRangeSpinEdit->value());
        FEngine->SetPVRangeValue(value);
        SendOneRequest([this] { return FEngine->WrPVRangeValue(); }, true);
    });
    // This request and the next take no value from the fields, so their buttons belong to no write
    // group and do not wait for typed input.
    connect(setSpan, &QPushButton::clicked, this,
        [this] { SendOneRequest([this] { return FEngine->SetupUpperRangeValue(); }, true); });
    connect(setZero, &QPushButton::clicked, this,
        [this] { SendOneRequest([this] { return FEngine->SetupLowerRangeValue(); }, true); });
    connect(writeDamping, &QPushButton::clicked, this, [this] {
        FEngine->SetDamping(static_cast<float>(DampingSpinEdit->value()));
        SendOneRequest([this] { return FEngine->WrDampingvalue(); }, true);
    });
}

void THARTGenericPrgWForm::BuildCalibrationPage(const Ui::THARTGenericPrgWForm& Form)
{
    FixedCurrentSpinEdit = Form.FixedCurrentSpinEdit;
    TrimZeroSpinEdit = Form.TrimZeroSpinEdit;
    TrimSpanSpinEdit = Form.TrimSpanSpinEdit;
    QPushButton* writeFixed = Form.WriteFixedCurrentGomb;
    QPushButton* clearFixed = Form.ClearFixedCurrentGomb;
    QPushButton* writeZero = Form.WriteTrimZeroGomb;
    QPushButton* writeSpan = Form.WriteTrimSpanGomb;
    // The calibration values are the user's: each Write waits until its value was typed.
    BindWriteGroup(FFixedCurrentGroup, writeFixed, { { FixedCurrentSpinEdit, 0 } });
    BindWriteGroup(FTrimZeroGroup, writeZero, { { TrimZeroSpinEdit, 0 } });
    BindWriteGroup(FTrimSpanGroup, writeSpan, { { TrimSpanSpinEdit, 0 } });
    // The current is read from the field when the request function runs, not when it is handed to
    // SendOneRequest.
    connect(writeFixed, &QPushButton::clicked, this, [this] {
        SendOneRequest(
            [this] { return FEngine->EnterExitFixCurrentMode(static_cast<float>(FixedCurrentSpinEdit->value())); },
            false);
    });
    // In the HART command a current of 0 leaves the fixed current mode, so the same engine call
    // serves both buttons. Typing 0 and pressing Write has the same effect.
    connect(clearFixed, &QPushButton::clicked, this,
        [this] { SendOneRequest([this] { return FEngine->EnterExitFixCurrentMode(0.0f); }, false); });
    connect(writeZero, &QPushButton::clicked, this, [this] {
        SendOneRequest([this] { return FEngine->TrimDACZero(static_cast<float>(TrimZeroSpinEdit->value())); }, false);
    });
    connect(writeSpan, &QPushButton::clicked, this, [this] {
        SendOneRequest([this] { return FEngine->TrimDACGain(static_cast<float>(TrimSpanSpinEdit->value())); }, false);
    });
}

// Page 0 becomes the root node and page 1 is opened. With a single page FPageTags has no entry 1,
// the fallback 0 is used, and SelectTreeIndex goes to the root.
void THARTGenericPrgWForm::BuildPageTree()
{
    FillTree(DevicePrgPageControl, true);
    DevicePrgPageControl->setCurrentIndex(1);
    SelectTreeIndex(FPageTags.value(1, 0));
}

// Rebuilds the tree for the pages of Pages, which may be another tab widget than the window's own;
// the root text still comes from the window's first page. FPageTags then holds, for each page
// position, the number of its node, and SelectTreeNode searches it the other way round.
void THARTGenericPrgWForm::FillTree(QTabWidget* Pages, bool FirstPageIsRoot)
{
    FTreePageControl = Pages;
    QList<TPrgPage> pages;
    // Stands in for the root, so that the tags are worked out with a root in first place. It is
    // taken out again below: three pages give four tags, and after removeFirst tag i again belongs
    // to page i.
    if (!FirstPageIsRoot)
        pages << TPrgPage { DevicePrgPageControl->tabText(0), 0 };
    for (int i = 0; i < Pages->count(); ++i)
        pages << TPrgPage { Pages->tabText(i), Pages->widget(i)->property("Tag").toInt() };
    FPageTags = PrgPageTreeTags(pages);
    if (!FirstPageIsRoot)
        FPageTags.removeFirst();
    // Clearing a tree can change its current item, and that would switch pages and stop the
    // network's auto repeat in the middle of the rebuild.
    const QSignalBlocker quiet(DevicePrgTreeView);
    DevicePrgTreeView->clear();
    auto* root = new QTreeWidgetItem(DevicePrgTreeView, QStringList(DevicePrgPageControl->tabText(0)));
    // A page with tag 0 or less gets no node of its own. The other tags must count 1, 2, 3 in page
    // order, because TreeSelectedIndex works the number out from the position of the child.
    for (int i = 0; i < Pages->count(); ++i)
        if (FPageTags[i] > 0)
            new QTreeWidgetItem(root, QStringList(Pages->tabText(i)));
    DevicePrgTreeView->expandAll();
    FitTreeWidth(root);
}

void THARTGenericPrgWForm::FitTreeWidth(QTreeWidgetItem* Root)
{
    // As wide as the longest page name, never narrower than the form's tree: a cut name reads as another.
    constexpr int formWidth = 200;
    const QFontMetrics metrics(DevicePrgTreeView->font());
    int widest = metrics.horizontalAdvance(Root->text(0));
    // A child counts with one indentation more than the root: with an indentation of 20, a child
    // name of 150 pixels needs 170 and outweighs a root name of 160.
    for (int i = 0; i < Root->childCount(); ++i)
        widest
            = std::max(widest, DevicePrgTreeView->indentation() + metrics.horizontalAdvance(Root->child(i)->text(0)));
    QStyle* style = DevicePrgTreeView->style();
    const int itemMargins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, DevicePrgTreeView) + 1);
    const int needed = widest + itemMargins + 2 * DevicePrgTreeView->frameWidth()
        + style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, DevicePrgTreeView) + metrics.averageCharWidth();
    const int width = std::max(formWidth, needed);
    const int grown = width - DevicePrgTreeView->minimumWidth();
    DevicePrgTreeView->setFixedWidth(width);
    // The pages keep their room: the window grows with its tree.
    if (grown > 0)
        resize(this->width() + grown, height());
}

// Numbers the nodes as FPageTags does: 0 for the root, 1 for its first child and so on, and -1
// when there is no current item or no tree.
int THARTGenericPrgWForm::TreeSelectedIndex() const
{
    QTreeWidgetItem* item = DevicePrgTreeView->currentItem();
    QTreeWidgetItem* root = DevicePrgTreeView->topLevelItem(0);
    if (!item || !root)
        return -1;
    return item == root ? 0 : root->indexOfChild(item) + 1;
}

// A number outside the children leads to the root: with four children, 3 picks the third child and
// 9 the root.
void THARTGenericPrgWForm::SelectTreeIndex(int NodeIndex)
{
    QTreeWidgetItem* root = DevicePrgTreeView->topLevelItem(0);
    if (!root)
        return;
    QTreeWidgetItem* item = NodeIndex > 0 && NodeIndex <= root->childCount() ? root->child(NodeIndex - 1) : root;
    // Setting the item that is already current sends no signal, so the page has to be selected
    // directly; otherwise the signal does it.
    if (DevicePrgTreeView->currentItem() == item)
        SelectTreeNode(NodeIndex > 0 ? NodeIndex : 0);
    else
        DevicePrgTreeView->setCurrentItem(item);
}

void THARTGenericPrgWForm::SelectTreeNode(int NodeIndex)
{
    // While the root has no page of its own, a click on it leaves the shown page as it is.
    if (NodeIndex == 0 && !FRootElemTabSheetOn)
        return;
    const int page = FPageTags.indexOf(NodeIndex);
    if (page < 0 || !FTreePageControl)
        return;
    FTreePageControl->setCurrentIndex(page);
    ShowPageCaption(FTreePageControl->widget(page), FTreePageControl->tabText(page));
    // Reached only when a page was really found, so a click without effect does not stop the
    // running repeat.
    if (TBaseHARTNetwork* network = Network())
        network->StopAutoTimerRepeatMode();
}

// The page's tool tip serves as a subtitle: caption "Output" with the tool tip "Range" reads
// "Output - Range".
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
    // The root must not stay selected once it leads to no page, so the selection moves to the
    // first child. In an empty tree both sides are null and equal, which is why root is tested
    // again below.
    if (!Value && DevicePrgTreeView->currentItem() == DevicePrgTreeView->topLevelItem(0)) {
        QTreeWidgetItem* root = DevicePrgTreeView->topLevelItem(0);
        if (root && root->childCount() > 0)
            DevicePrgTreeView->setCurrentItem(root->child(0));
    }
}

// ---- Changed marks ----

void THARTGenericPrgWForm::MarkDevSetting(TDevSetting Setting)
{
    // A setting already marked returns early, so further typing in the same field does not run
    // DevSettingsChanged again. The flag keeps values filled in by code from counting as changes
    // of the user.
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

// For use after single marks were cleared: once no change is left, the common flag and the send
// button are reset too.
void THARTGenericPrgWForm::ReEvaluateDevSettings()
{
    if (!IsDevSettingsChanged())
        ClearDevSettingsChanged();
}

// Touches the marks only. The write groups and FTypedIdentity keep their state, so the single
// Write buttons stay as they are.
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
    using W = TIdentityWrite;
    const TDeviceIdentData* id = FEngine->DeviceIdentData();
    // A reply about one group leaves the typed, unsent fields of the others as the user typed them.
    const bool address = RefillsIdentityGroup(W::PollingAddress);
    // Each group is asked once and the answer kept, because RefillsIdentityGroup also drops the
    // typed note; a second call could answer differently.
    const bool deviceID = RefillsIdentityGroup(W::DeviceID);
    const bool finalNumber = RefillsIdentityGroup(W::FinalAssemblyNumber);
    WithoutDevSettingsMarks([&] {
        // The maximum goes before the value, since a spin box cuts a value to its limits. Lowering
        // it can itself change the shown value, so it too happens with the marks switched off.
        PollingAddressSpinEdit->setMaximum(id->GetMaxPossibleDevShortAddress());
        if (address)
            PollingAddressSpinEdit->setValue(id->GetShortAddress());
        if (deviceID)
            DeviceIDSpinEdit->setValue(static_cast<int>(id->GetDevID()));
        if (finalNumber)
            FinalAssemblyNumberSpinEdit->setValue(
                static_cast<int>(std::min<uint32_t>(id->GetFinalAssemblyNumber(), MaxFinalAssemblyNumber)));
    });
    if (address)
        TakeIdentityFromEngine({ W::PollingAddress });
    if (deviceID)
        TakeIdentityFromEngine({ W::DeviceID });
    if (finalNumber)
        TakeIdentityFromEngine({ W::FinalAssemblyNumber });
    // An address above the field's limit shows as the limit, which is not the device's.
    if (address && PollingAddressSpinEdit->value() != id->GetShortAddress())
        FIdentityGroups[W::PollingAddress].Forget(0);
    // Comes last, because the buttons have to reflect the final state of the groups, including a
    // forgotten address.
    RefreshWriteButtons();
}

void THARTGenericPrgWForm::UpdateTagAndDateFields()
{
    using W = TIdentityWrite;
    const TDeviceIdentData* id = FEngine->DeviceIdentData();
    const bool tagGroup = RefillsIdentityGroup(W::TagDescriptorDate);
    const bool longTag = RefillsIdentityGroup(W::LongTag);
    bool dateShown = false;
    WithoutDevSettingsMarks([&] {
        if (tagGroup) {
            TagEdit->setText(id->GetTag());
            DescriptorEdit->setText(id->GetDescriptor());
            uint16_t year = 0, month = 0, day = 0;
            // DecodeDate can throw on a number that is no date. The tag and descriptor are already
            // in their fields then, and dateShown stays false, so that the group forgets the date
            // below.
            try {
                DecodeDate(id->GetDate(), year, month, day);
                const QDate date(year, month, day);
                // A date the device cannot hold (out of the picker's range) is ignored.
                if (date.isValid() && date >= DateEdit->minimumDate() && date <= DateEdit->maximumDate()) {
                    DateEdit->setDate(date);
                    dateShown = true;
                }
            } catch (const Exception&) {
            }
        }
        const bool hart7 = id->GetDeviceHARTRev() >= 7;
        // Set on each refresh, even when the long tag itself keeps its typed text, because the box
        // depends only on the device's revision.
        LongTagGroupBox->setVisible(hart7);
        if (hart7 && longTag)
            LongTagEdit->setText(id->GetLongTag());
    });
    if (tagGroup) {
        TakeIdentityFromEngine({ W::TagDescriptorDate });
        // The picker still shows another date than the device's: that date goes only once the user types one.
        if (!dateShown)
            FIdentityGroups[W::TagDescriptorDate].Forget(IdentityDateValue);
        // The typed descriptor and date were just replaced, so their marks have no ground any
        // more; the tag's mark needs the wider check below.
        FChangedDevSettingsArray.Clear(TDevSetting::Descriptor);
        FChangedDevSettingsArray.Clear(TDevSetting::Date);
    }
    if (longTag)
        TakeIdentityFromEngine({ W::LongTag });
    // The tag's mark stands for the long tag too: it goes when neither keeps a typed value.
    if (!FTypedIdentity.Contains(W::TagDescriptorDate) && !FTypedIdentity.Contains(W::LongTag))
        FChangedDevSettingsArray.Clear(TDevSetting::Tag);
    RefreshWriteButtons();
    ReEvaluateDevSettings();
}

void THARTGenericPrgWForm::UpdateMessageFields()
{
    WithoutDevSettingsMarks([&] {
        try {
            MessageEdit->setText(FEngine->GetMessage());
            TakeIdentityFromEngine({ TIdentityWrite::Message });
        } catch (const Exception&) {
            // A message the engine cannot give leaves the field as it is.
        }
    });
    RefreshWriteButtons();
    FChangedDevSettingsArray.Clear(TDevSetting::Message);
    ReEvaluateDevSettings();
}

// Until FSensorInfoGiven is set, the fields say that nothing was read; the engine's numbers are
// not shown, as they could be mistaken for the device's.
void THARTGenericPrgWForm::UpdateSensorInfoFields()
{
    for (QLabel* text : FSensorTexts)
        ShowValueOrNotRead(text, FSensorInfoGiven);
    if (!FSensorInfoGiven)
        return;
    const THART_RdPVSensorInfo& info = FEngine->SensorInfo();
    FSensorTexts[0]->setText(Format(QStringLiteral("%d"), { info.SerNum }));
    FSensorTexts[1]->setText(info.UnitLimitSpan);
    FSensorTexts[2]->setText(Format(QStringLiteral("%f"), { info.UpperSensorLimit }));
    FSensorTexts[3]->setText(Format(QStringLiteral("%f"), { info.LowerSensorLimit }));
    FSensorTexts[4]->setText(Format(QStringLiteral("%f"), { info.Minimumspan }));
}

void THARTGenericPrgWForm::UpdateOutputAndPVFields()
{
    const bool given = FOutputInfoGiven;
    for (QWidget* field : std::initializer_list<QWidget*> { FOutputTexts[0], FOutputTexts[1], FOutputTexts[2],
             FOutputTexts[3], FOutputTexts[4], UpperRangeSpinEdit, LowerRangeSpinEdit, DampingSpinEdit })
        ShowValueOrNotRead(field, given);
    // A typed value is overwritten: the fields show what this window's read gave, or nothing.
    FRangeGroup.SetRead(given);
    FDampingGroup.SetRead(given);
    RefreshWriteButtons();
    // The reference is taken early, but its contents are used only when the output info was given;
    // otherwise the unit labels are emptied and the method ends.
    const THART_RdPVOutputInfo& info = FEngine->OutputInfo();
    for (QLabel* label : FRangeUnitLabels)
        label->setText(given ? info.PVrangeUnit : QString());
    if (!given)
        return;
    FOutputTexts[0]->setText(Format(QStringLiteral("%d"), { info.AlarmSelectCode }));
    FOutputTexts[1]->setText(Format(QStringLiteral("%d"), { info.TransferFuntionCode }));
    FOutputTexts[2]->setText(info.PVrangeUnit);
    FOutputTexts[3]->setText(Format(QStringLiteral("%d"), { info.WriteProtectCode }));
    FOutputTexts[4]->setText(Format(QStringLiteral("%d"), { info.PrivateLabelCode }));
    // The three edits left the not-read state in the loop above and now get their numbers without
    // signals, so the groups set to read there are not turned into typed ones.
    SetReadValue(UpperRangeSpinEdit, info.UpperRangeValue);
    SetReadValue(LowerRangeSpinEdit, info.LowerRangeValue);
    SetReadValue(DampingSpinEdit, info.Damping);
}

// Switching a field into or out of the not-read state can change its value. The blocked signals
// keep that from reaching the write groups as typed input.
void THARTGenericPrgWForm::ShowValueOrNotRead(QWidget* Field, bool Given)
{
    const QSignalBlocker quiet(Field);
    if (Given)
        EndNoValue(Field);
    else
        ShowNoValue(Field, TParameterTransfer::NotReadText());
}

void THARTGenericPrgWForm::UpdateCalibrationFields()
{
    SetReadValue(FixedCurrentSpinEdit, FEngine->GetFixedCurrentValue());
    SetReadValue(TrimZeroSpinEdit, 0);
    SetReadValue(TrimSpanSpinEdit, 0);
    // The fields were reset: a value typed before goes only when typed again; the fixed current the device
    // confirmed may go back as it is.
    FFixedCurrentGroup.SetRead(FEngine->HeldFromDevice().Contains(TReplyChange::FixedCurrent));
    FTrimZeroGroup.SetRead(false);
    FTrimSpanGroup.SetRead(false);
    RefreshWriteButtons();
}

// Code must fill the range, damping and calibration edits through here. Their valueChanged handler
// does not look at FDevSettingsChangedDisabled, so a plain setValue would count as typing and
// could enable a Write button.
void THARTGenericPrgWForm::SetReadValue(QDoubleSpinBox* Edit, double Value)
{
    const QSignalBlocker quiet(Edit);
    Edit->setValue(Value);
}

// Keeps the address of Group, so the group must stay in place as long as the window lives. An
// empty Allowed means that the group's state alone decides.
void THARTGenericPrgWForm::AddWriteButton(TWriteGroup& Group, QPushButton* Write, std::function<bool()> Allowed)
{
    FWriteButtons.push_back({ &Group, Write, std::move(Allowed) });
    RefreshWriteButtons();
}

// Notes the input twice: the group learns which of its values was typed, and FTypedIdentity that
// the group as a whole holds unsent input, which protects it from refills and makes a read ask
// first.
void THARTGenericPrgWForm::TypedIdentity(TIdentityWrite Write, int Index)
{
    if (FDevSettingsChangedDisabled)
        return;
    FIdentityGroups[Write].SetTyped(Index);
    FTypedIdentity.Include(Write);
    RefreshWriteButtons();
}

// Decides from what the engine's last reply changed and from whether the group holds typed values.
// The answer has a side effect: a yes ends the typed state, so the caller must then really refill
// the fields.
bool THARTGenericPrgWForm::RefillsIdentityGroup(TIdentityWrite Group)
{
    const bool refills = IdentityReplyRefillsGroup(Group, FEngine->ReplyChanges(), FTypedIdentity.Contains(Group));
    if (refills)
        FTypedIdentity.Exclude(Group);
    return refills;
}

// True lets the caller send its read. The group counts as one edit or none; the user is asked only
// if the rules call for it, and a No keeps the typed values and stops the read.
bool THARTGenericPrgWForm::IdentityReadMayReplace(TIdentityWrite Group)
{
    const int typed = FTypedIdentity.Contains(Group) ? 1 : 0;
    if (!UserReadAsksFirst(typed))
        return true;
    const bool discard = UserDialogs().MessageDlg(DiscardChangesQuestion(), TMsgDlgType::mtConfirmation,
                             { TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo })
        == TModalResult::mrYes;
    return !UserReadPlan(typed, discard).LeaveEditsOut;
}

// Filling a field does not yet make its value the device's. The group counts as read only if
// HeldFromDevice covers that write, so a default of the engine does not release the button.
void THARTGenericPrgWForm::TakeIdentityFromEngine(std::initializer_list<TIdentityWrite> Writes)
{
    const TReplyChanges held = FEngine->HeldFromDevice();
    for (TIdentityWrite write : Writes)
        FIdentityGroups[write].SetRead(IdentityWriteHeld(write, held));
}

void THARTGenericPrgWForm::BindWriteGroup(
    TWriteGroup& Group, QPushButton* Write, std::initializer_list<std::pair<QDoubleSpinBox*, int>> Edits)
{
    AddWriteButton(Group, Write);
    // The handler outlives this call and refers to Group itself, so the group has to be a member
    // of the window, not a local. The index is copied for each edit.
    for (const auto& [edit, index] : Edits)
        connect(edit, &QDoubleSpinBox::valueChanged, this, [this, &Group, i = index] {
            Group.SetTyped(i);
            RefreshWriteButtons();
        });
}

// The groups do not report their changes, so each caller of SetTyped, SetRead or Forget has to
// call this afterwards. A button needs both its group's consent and, where one is given, the extra
// condition.
void THARTGenericPrgWForm::RefreshWriteButtons()
{
    for (const TWriteButton& write : FWriteButtons)
        write.Button->setEnabled(write.Group->CanWrite() && (!write.Allowed || write.Allowed()));
}

// The parts treat typed input differently: the addressing and tag groups may keep it, while the
// output and calibration fields are overwritten.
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

// Takes the engine's error text but leaves the panel's width alone, unlike
// ShowDeviceStatusPanelText.
void THARTGenericPrgWForm::UpdateDeviceStatusPanelFromHART_ErrANDStat()
{
    FDeviceStatusPanelStr = FEngine->HARTErrorStr();
    UpdateDeviceStatusPanel();
}

void THARTGenericPrgWForm::ShowDeviceStatusPanelText(const QString& Text)
{
    FDeviceStatusPanelStr = Text;
    // The device's state changes seldom: the panel widens once to a longer text rather than cut it.
    FitPanelWidth(FStatusPanels[2], { Text });
    UpdateDeviceStatusPanel();
}

void THARTGenericPrgWForm::UpdateDeviceStatusPanel()
{
    FStatusPanels[2]->SetPanelText(FDeviceStatusPanelStr);
}

QString THARTGenericPrgWForm::StatusPanelText(int Index) const
{
    // An index outside the panels gives an empty text instead of an access past the array.
    return Index >= 0 && Index < static_cast<int>(FStatusPanels.size()) ? FStatusPanels[Index]->PanelText() : QString();
}

// ---- User level ----

void THARTGenericPrgWForm::SetUserSecurityLevel(uint8_t Value)
{
    // An unchanged level ends here, before the panel is touched.
    if (Value == FUserSecurityLevel)
        return;
    FUserSecurityLevel = Value;
    ShowUserSecurityLevel(Value);
}

void THARTGenericPrgWForm::ShowUserSecurityLevel(uint8_t Level)
{
    TPanelLabel* panel = FStatusPanels[4];
    panel->SetPanelText(UserSecurityLevelPanelText(Level));
    QPalette palette = panel->palette();
    // Above the normal user the panel turns yellow. On the way back it takes the status bar's own
    // colour, since the panel's palette still holds the yellow.
    palette.setColor(QPalette::Window,
        Level > UserSecurityLevels::NormalUser ? QColor(Qt::yellow)
                                               : DeviceStatusBar->palette().color(QPalette::Window));
    panel->setPalette(palette);
}
