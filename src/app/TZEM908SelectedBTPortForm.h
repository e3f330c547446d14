#pragma once
// The choice of the Bluetooth serial port a modem is switched to: one entry per port ("name (alias)=name"),
// its hint beside it; a single entry is chosen by itself when the dialog shows.

#include <QDialog>
#include <QStringList>

class QListWidget;

class TZEM908SelectedBTPortForm : public QDialog {
    Q_OBJECT

public:
    explicit TZEM908SelectedBTPortForm(QWidget* AOwner);

    void SetComPortItemsList(const QStringList& Items);
    // The hint of each entry, by position (entries beyond the hints have none).
    void SetComPortItemsHintsList(const QStringList& Hints);
    // The chosen entry's port name (what follows its "="); empty when nothing is chosen.
    QString GetSelectedComPort() const;
    void SetSelectedComPort(const QString& Value);
    void OkClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void ApplyHints();

    QListWidget* FList = nullptr;
    QStringList FHints;
    QString FSelected;
};

// The port name an entry of the choice list stands for.
QString SelectedBTPortEntryPortName(const QString& Entry);
