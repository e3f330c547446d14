/*
 * Fills a settings tree and pairs each entry with a page of a stacked widget, so that moving
 * through the tree switches the page. The language and port lists are refilled on each show, and
 * the chosen port is kept as text because the list entries do not survive a refill.
 */
#include "app/TProgramSettingsForm.h"
#include "ui_TProgramSettingsForm.h"

#include <QComboBox>
#include <QSerialPortInfo>
#include <QStackedWidget>
#include <QTreeWidget>

TProgramSettingsForm::TProgramSettingsForm(QWidget* AOwner)
    : QDialog(AOwner)
{
    setObjectName(QStringLiteral("ProgramSettingsForm"));
    setWindowTitle(tr("Program settings..."));
    // The layout object is a local, but the widgets it creates are children of the dialog, so the
    // pointers kept below stay valid after it goes.
    Ui::TProgramSettingsForm ui;
    ui.setupUi(this);
    FTree = ui.SettingsTreeView;
    FTree->setHeaderLabel(tr("Settings"));
    FPages = ui.SettingsPages;
    FLanguageList = ui.LanguageComboBox;
    FPortList = ui.ComPortComboBox;
    FNetworkPortList = ui.NetworkComPortComboBox;
    auto store = [this](int) { FSelectedComPort = FPortList->currentText(); };
    connect(FPortList, &QComboBox::activated, this, store);
    connect(FNetworkPortList, &QComboBox::activated, this, store);

    auto addNode = [this](QTreeWidgetItem* parent, const QString& text, QWidget* page) {
        auto* item = parent ? new QTreeWidgetItem(parent, { text }) : new QTreeWidgetItem(FTree, { text });
        // The page's index travels with the tree entry; the currentItemChanged handler below reads
        // it back.
        item->setData(0, Qt::UserRole, FPages->indexOf(page));
        return item;
    };
    auto* program = addNode(nullptr, tr("Program settings"), ui.ProgramPage);
    auto* ports = addNode(nullptr, tr("Communication Port Settings"), ui.CommPortsPage);
    addNode(ports, tr("Serial Ports Settings"), ui.SerialPage);
    addNode(ports, tr("USB Ports Settings"), ui.UsbPage);
    addNode(nullptr, tr("Network Configuration"), ui.NetworkPage);
    addNode(nullptr, tr("Network list"), ui.NetworkListPage);
    FTree->expandAll();
    FTree->setCurrentItem(program);
    connect(FTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            FPages->setCurrentIndex(item->data(0, Qt::UserRole).toInt());
    });
    resize(640, 380);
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
    // A list that was set explicitly wins even when it is empty.
    if (!FPortsGiven) {
        ports.clear();
        for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
            ports << info.systemLocation();
    }
    ports.sort();
    for (QComboBox* list : { FPortList, FNetworkPortList }) {
        list->clear();
        list->addItems(ports);
        // The index is searched after the sort, so it matches the list's rows. With COM1 and COM3,
        // a stored COM3 gives 1, an unknown name gives 0, and an empty list gives -1.
        const int index = ports.indexOf(FSelectedComPort);
        list->setCurrentIndex(index >= 0 ? index : (ports.isEmpty() ? -1 : 0));
    }
}
