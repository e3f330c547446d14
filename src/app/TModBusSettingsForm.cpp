/*
 * Shows the Modbus settings in a dialog and writes them back when OK is pressed. The values live
 * in a settings object, FSettings, which belongs either to the dialog or to the caller, depending
 * on the constructor. Showing the dialog copies the object into the controls, and OK copies the
 * controls back; Cancel leaves the object as it was. The list boxes carry enum values as item
 * data, so their texts can be translated freely.
 */
#include "app/TModBusSettingsForm.h"
#include "ui_TModBusSettingsForm.h"

#include "transport/ComPortTypes.h"
#include "transport/TMyPNModbusSettings.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QSpinBox>

namespace {

struct TModBusFormChoice {
    const char* Text;
    int Value;
};

// The serial baud-rate choices the gateway offers (the list stays disabled: the gateway's rate is fixed).
const TModBusFormChoice modBusFormBaudRates[] = {
    { "br110", static_cast<int>(TBaudRate::br110) },
    { "300", static_cast<int>(TBaudRate::br300) },
    { "600", static_cast<int>(TBaudRate::br600) },
    { "1200", static_cast<int>(TBaudRate::br1200) },
    { "2400", static_cast<int>(TBaudRate::br2400) },
    { "4800", static_cast<int>(TBaudRate::br4800) },
    { "9600", static_cast<int>(TBaudRate::br9600) },
    { "14400", static_cast<int>(TBaudRate::br14400) },
    { "19200", static_cast<int>(TBaudRate::br19200) },
    { "38400", static_cast<int>(TBaudRate::br38400) },
    { "57600", static_cast<int>(TBaudRate::br57600) },
    { "115200", static_cast<int>(TBaudRate::br115200) },
};

void modBusFormSelectValue(QComboBox* List, int Value)
{
    // findData returns -1 for a value that is not in the list, which leaves the box without a
    // choice. ApplyTo then skips that setting instead of overwriting it.
    List->setCurrentIndex(List->findData(Value));
}

// The list's value, -1 without a choice.
int modBusFormValue(const QComboBox* List)
{
    return List->currentIndex() < 0 ? -1 : List->currentData().toInt();
}

} // namespace

// Without settings from outside, the dialog edits an object of its own. FSettings is taken from
// FOwnSettings, so that member has to be initialised first, which means declared first.
TModBusSettingsForm::TModBusSettingsForm(QWidget* AOwner)
    : QDialog(AOwner)
    , FOwnSettings(std::make_unique<TMyPNModbusSettings>(nullptr))
    , FSettings(FOwnSettings.get())
{
    CreateControls();
}

// The settings stay the caller's and have to outlive the dialog. With a null pointer, loading and
// applying both return false and change nothing.
TModBusSettingsForm::TModBusSettingsForm(QWidget* AOwner, TMyPNModbusSettings* Settings)
    : QDialog(AOwner)
    , FSettings(Settings)
{
    CreateControls();
}

TModBusSettingsForm::~TModBusSettingsForm() = default;

void TModBusSettingsForm::CreateControls()
{
    setObjectName(QStringLiteral("ModBusSettingsForm"));
    // The ui object is only a local helper. The widgets it creates become children of the dialog,
    // so the pointers kept below stay valid after it is gone.
    Ui::TModBusSettingsForm ui;
    ui.setupUi(this);
    FAddress = ui.AddressSpinEdit;
    FBaudRate = ui.BaudRateComboBox;
    FParity = ui.ParityComboBox;
    FStopBits = ui.StopBitsComboBox;
    FTimeOut = ui.TimeOutSpinEdit;
    FGapTime = ui.GapTimeSpinEdit;
    // The lists carry the settings' own values as item data.
    for (const TModBusFormChoice& choice : modBusFormBaudRates)
        FBaudRate->addItem(QString::fromLatin1(choice.Text), choice.Value);
    modBusFormSelectValue(FBaudRate, static_cast<int>(TBaudRate::br9600));
    FParity->addItem(tr("None"), static_cast<int>(TParityBits::prNone));
    FParity->addItem(tr("Odd"), static_cast<int>(TParityBits::prOdd));
    FParity->addItem(tr("Even"), static_cast<int>(TParityBits::prEven));
    FStopBits->addItem(tr("One Stop Bit"), static_cast<int>(TStopBits::sbOneStopBit));
    FStopBits->addItem(tr("Two Stop Bits"), static_cast<int>(TStopBits::sbTwoStopBits));
    QDialogButtonBox* buttons = ui.ButtonBox;
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OkButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    // OK goes to OkClick rather than straight to accept, so the values are written before the
    // dialog closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &TModBusSettingsForm::OkClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

bool TModBusSettingsForm::UpdateFieldsFromHolder()
{
    if (!FSettings)
        return false;
    FAddress->setValue(FSettings->GetDeviceMBusAddress());
    modBusFormSelectValue(FBaudRate, static_cast<int>(FSettings->GetBaudRate()));
    modBusFormSelectValue(FParity, static_cast<int>(FSettings->GetParity()->GetBits()));
    modBusFormSelectValue(FStopBits, static_cast<int>(FSettings->GetStopBits()));
    FTimeOut->setValue(FSettings->GetTimeOutTimeInMiliSec());
    FGapTime->setValue(FSettings->GetGapTimeInMiliSec());
    return true;
}

bool TModBusSettingsForm::ApplyTo()
{
    if (!FSettings)
        return false;
    // The null test comes before this call, so each BeginUpdate is matched by the EndUpdate below.
    FSettings->BeginUpdate();
    // The cast keeps only the low eight bits, so the spin box must not allow more than 255: 256
    // would turn into 0.
    FSettings->SetDeviceMBusAddress(static_cast<uint8_t>(FAddress->value()));
    if (const int rate = modBusFormValue(FBaudRate); rate != -1)
        FSettings->SetBaudRate(static_cast<TBaudRate>(rate));
    if (const int parity = modBusFormValue(FParity); parity != -1)
        FSettings->GetParity()->SetBits(static_cast<TParityBits>(parity));
    if (const int stop = modBusFormValue(FStopBits); stop != -1)
        FSettings->SetStopBits(static_cast<TStopBits>(stop));
    FSettings->SetTimeOutTimeInMiliSec(FTimeOut->value());
    FSettings->SetGapTimeInMiliSec(FGapTime->value());
    FSettings->EndUpdate();
    return true;
}

void TModBusSettingsForm::OkClick()
{
    ApplyTo();
    accept();
}

void TModBusSettingsForm::showEvent(QShowEvent* event)
{
    // Loading at each showing means that edits dropped with Cancel do not reappear when the same
    // dialog is opened again.
    UpdateFieldsFromHolder();
    QDialog::showEvent(event);
}

void TModBusSettingsForm::keyPressEvent(QKeyEvent* event)
{
    // Esc cancels only without modifier keys.
    if (event->key() == Qt::Key_Escape && event->modifiers() != Qt::NoModifier) {
        // Shift+Esc, for example, ends here with the dialog still open, while a plain Esc reaches
        // QDialog, which rejects.
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}
