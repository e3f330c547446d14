/*
 * The order of use is: set the values, units and pair name, run the dialog, and read the values
 * back if it was accepted. As the instance is shared, whatever a caller does not set still shows
 * what the previous one left.
 */
#pragma once
// The modal dialog for one pair of the level-to-volume table ("Edit VMT values pair"). One instance is
// shared by every table editor (TSharedDeviceDialogs::VMTEditForm).

#include <QDialog>

class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;

class TVMTEditForm : public QDialog {
    Q_OBJECT
public:
    explicit TVMTEditForm(QWidget* Owner = nullptr);

    QString GetSourceName() const;
    void SetSourceName(const QString& Value);
    QString GetOutputName() const;
    void SetOutputName(const QString& Value);
    float GetSourceValue() const;
    void SetSourceValue(float Value);
    float GetOutputValue() const;
    void SetOutputValue(float Value);
    QString GetSourceDim() const;
    void SetSourceDim(const QString& Value);
    QString GetOutputDim() const;
    void SetOutputDim(const QString& Value);
    QString GetValuesPairName() const;
    void SetValuesPairName(const QString& Value);

protected:
    void showEvent(QShowEvent* Event) override;
    // Watches the two value fields for Enter.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // These pointers are filled in the constructor; the widgets belong to the dialog's own widget
    // tree and are not deleted by hand.
    QGroupBox* SourceGroupBox;
    QGroupBox* OutputGroupBox;
    QDoubleSpinBox* SourceValueEdit;
    QDoubleSpinBox* OutputValueEdit;
    QLabel* SourceDimLabel;
    QLabel* OutputDimLabel;
    QLabel* ValuesPairNameLabel;
    QPushButton* OkGomb;
    QPushButton* CancelGomb;
};
