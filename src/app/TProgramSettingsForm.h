#pragma once
// The preferences browser "Program settings...": a settings tree with one page per node. Its options are
// shown only; nothing applies or stores them, and no menu entry opens it.

#include <QDialog>
#include <QString>

class QComboBox;
class QStackedWidget;
class QTreeWidget;

class TProgramSettingsForm : public QDialog {
    Q_OBJECT

public:
    explicit TProgramSettingsForm(QWidget* AOwner);

    const QString& GetSelectedComPort() const { return FSelectedComPort; }
    void SetSelectedComPort(const QString& Value) { FSelectedComPort = Value; }
    // The entries offered by the port lists; the serial ports of the computer unless a test sets them.
    void SetAvailablePorts(const QStringList& Ports)
    {
        FPorts = Ports;
        FPortsGiven = true;
    }
    // The language names offered.
    void SetLanguageNames(const QStringList& Names) { FLanguageNames = Names; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillPortLists();

    QTreeWidget* FTree = nullptr;
    QStackedWidget* FPages = nullptr;
    QComboBox* FLanguageList = nullptr;
    QComboBox* FPortList = nullptr;
    QComboBox* FNetworkPortList = nullptr;
    QString FSelectedComPort;
    QStringList FPorts;
    bool FPortsGiven = false;
    QStringList FLanguageNames;
};
