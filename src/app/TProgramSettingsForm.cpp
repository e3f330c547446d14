#include "app/TProgramSettingsForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPortInfo>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QWidget* progSetFormPage(QWidget* parent, const QString& title, QLayout* content)
{
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    auto* caption = new QLabel(title, page);
    QFont font = caption->font();
    font.setBold(true);
    caption->setFont(font);
    layout->addWidget(caption);
    layout->addLayout(content);
    layout->addStretch(1);
    return page;
}

QHBoxLayout* progSetCycleRow(QWidget* parent)
{
    auto* row = new QHBoxLayout;
    auto* spin = new QSpinBox(parent);
    spin->setRange(0, 5000);
    spin->setValue(800);
    row->addWidget(spin);
    row->addWidget(new QLabel(QObject::tr("msec"), parent));
    row->addStretch(1);
    return row;
}

} // namespace

TProgramSettingsForm::TProgramSettingsForm(QWidget* AOwner)
    : QDialog(AOwner)
{
    setObjectName(QStringLiteral("ProgramSettingsForm"));
    setWindowTitle(tr("Program settings..."));
    FTree = new QTreeWidget(this);
    FTree->setObjectName(QStringLiteral("SettingsTreeView"));
    FTree->setHeaderLabel(tr("Settings"));
    FPages = new QStackedWidget(this);
    FPages->setObjectName(QStringLiteral("SettingsPages"));

    auto addNode = [this](QTreeWidgetItem* parent, const QString& text, QWidget* page) {
        auto* item = parent ? new QTreeWidgetItem(parent, { text }) : new QTreeWidgetItem(FTree, { text });
        item->setData(0, Qt::UserRole, FPages->addWidget(page));
        return item;
    };
    auto* program = addNode(nullptr, tr("Program settings"), MakeProgramPage());
    auto* ports = addNode(nullptr, tr("Communication Port Settings"), MakeSerialPage());
    addNode(ports, tr("Serial Ports Settings"), MakeSerialPage());
    addNode(ports, tr("USB Ports Settings"), MakeUsbPage());
    addNode(nullptr, tr("Network Configuration"), MakeNetworkPage());
    addNode(nullptr, tr("Network list"), MakeNetworkListPage());
    FTree->expandAll();
    FTree->setCurrentItem(program);
    connect(FTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            FPages->setCurrentIndex(item->data(0, Qt::UserRole).toInt());
    });

    auto* ok = new QPushButton(tr("Ok"), this);
    ok->setObjectName(QStringLiteral("OkButton"));
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    auto* apply = new QPushButton(tr("Apply"), this);
    apply->setObjectName(QStringLiteral("ApplyButton"));
    apply->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(apply);
    auto* body = new QHBoxLayout;
    body->addWidget(FTree, 1);
    body->addWidget(FPages, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(buttons);
    resize(640, 380);
}

QWidget* TProgramSettingsForm::MakeProgramPage()
{
    auto* content = new QVBoxLayout;
    FLanguageList = new QComboBox(this);
    FLanguageList->setObjectName(QStringLiteral("LanguageComboBox"));
    auto* language = new QFormLayout;
    language->addRow(tr("Language"), FLanguageList);
    content->addLayout(language);
    auto* startup = new QGroupBox(tr("Program startup settings"), this);
    auto* startupLayout = new QVBoxLayout(startup);
    auto* once = new QCheckBox(tr("Levra may only be started once"), startup);
    once->setChecked(true);
    startupLayout->addWidget(once);
    auto* mode = new QGroupBox(tr("Program startup"), startup);
    auto* modeLayout = new QVBoxLayout(mode);
    auto* empty = new QRadioButton(tr("Open empty project"), mode);
    empty->setChecked(true);
    modeLayout->addWidget(empty);
    modeLayout->addWidget(new QRadioButton(tr("Open last project"), mode));
    modeLayout->addWidget(new QRadioButton(tr("Show wizard"), mode));
    startupLayout->addWidget(mode);
    content->addWidget(startup);
    return progSetFormPage(this, tr("Program Settings"), content);
}

QWidget* TProgramSettingsForm::MakeNetworkPage()
{
    auto* content = new QVBoxLayout;
    content->addWidget(new QCheckBox(tr("Quick Detect"), this));
    content->addWidget(new QCheckBox(tr("Use Only Short Address"), this));
    content->addWidget(new QCheckBox(tr("Detect First Only"), this));
    return progSetFormPage(this, tr("Network Configuration"), content);
}

QWidget* TProgramSettingsForm::MakeNetworkListPage()
{
    auto* content = new QVBoxLayout;
    content->addWidget(new QCheckBox(tr("Auto save on Exit"), this));
    return progSetFormPage(this, tr("Network list"), content);
}

QWidget* TProgramSettingsForm::MakeSerialPage()
{
    auto* content = new QVBoxLayout;
    auto* serial = new QGroupBox(tr("Serial port Configurations:"), this);
    auto* serialLayout = new QFormLayout(serial);
    auto* portRow = new QHBoxLayout;
    auto* portList = new QComboBox(serial);
    portList->setEnabled(false);
    portRow->addWidget(portList, 1);
    portRow->addWidget(new QLabel(tr("(Default)"), serial));
    serialLayout->addRow(tr("Port:"), portRow);
    serialLayout->addRow(tr("Cycle time:"), progSetCycleRow(serial));
    content->addWidget(serial);
    auto* network = new QGroupBox(tr("Network Serial Ports Configuration"), this);
    network->setCheckable(true);
    network->setChecked(false);
    auto* networkLayout = new QFormLayout(network);
    auto* channel = new QSpinBox(network);
    channel->setRange(0, 10);
    networkLayout->addRow(tr("Channel:"), channel);
    auto* networkPort = new QComboBox(network);
    networkLayout->addRow(tr("Com Port:"), networkPort);
    networkLayout->addRow(tr("Cycle time:"), progSetCycleRow(network));
    content->addWidget(network);
    if (!FPortList) {
        FPortList = portList;
        FPortList->setObjectName(QStringLiteral("ComPortComboBox"));
        FNetworkPortList = networkPort;
        FNetworkPortList->setObjectName(QStringLiteral("NetworkComPortComboBox"));
        auto store = [this](int) { FSelectedComPort = FPortList->currentText(); };
        connect(FPortList, &QComboBox::activated, this, store);
        connect(FNetworkPortList, &QComboBox::activated, this, store);
    }
    return progSetFormPage(this, tr("Serial Ports Settings"), content);
}

QWidget* TProgramSettingsForm::MakeUsbPage()
{
    auto* content = new QVBoxLayout;
    auto* usb = new QGroupBox(tr("USB ports settings"), this);
    auto* usbLayout = new QVBoxLayout(usb);
    auto* automatic = new QCheckBox(tr("Automatic Conncet On"), usb);
    automatic->setVisible(false);
    usbLayout->addWidget(automatic);
    content->addWidget(usb);
    return progSetFormPage(this, tr("USB Modem -  Ports Settings"), content);
}

void TProgramSettingsForm::showEvent(QShowEvent* event)
{
    FLanguageList->clear();
    FLanguageList->addItems(FLanguageNames);
    FillPortLists();
    QDialog::showEvent(event);
}

void TProgramSettingsForm::FillPortLists()
{
    QStringList ports = FPorts;
    if (!FPortsGiven) {
        ports.clear();
        for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
            ports << info.systemLocation();
    }
    ports.sort();
    for (QComboBox* list : { FPortList, FNetworkPortList }) {
        list->clear();
        list->addItems(ports);
        const int index = ports.indexOf(FSelectedComPort);
        list->setCurrentIndex(index >= 0 ? index : (ports.isEmpty() ? -1 : 0));
    }
}
