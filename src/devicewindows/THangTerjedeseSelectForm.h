#pragma once
// "Sound Velocity...": the sound velocities of 23 gases at 20 °C to choose from, in m/s or in ft/s as the
// page's unit system says. The list preselects the row of the current value. The rows come from the
// velocity table in code; the rest is a form.

#include <QDialog>

class QCheckBox;
class QTreeWidget;

// Hang terjedese: sound propagation. Chooses the medium whose sound velocity the device uses.
class THangTerjedeseSelectForm : public QDialog {
    Q_OBJECT
public:
    explicit THangTerjedeseSelectForm(QWidget* Parent = nullptr);

    bool GetDisplayMeterMode() const;
    void SetDisplayMeterMode(bool Value);
    // Selects the row of Value (in the shown unit); row 0 when none matches.
    void SetSelectedValue(float Value);
    // The chosen row's velocity in the shown unit; -1 without a choice or after Cancel.
    float GetSelectedValue() const;

    QTreeWidget* List() const { return SoundVelocityListView; }

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    void RewriteValueColumn();
    void FitValueColumn();

    QTreeWidget* SoundVelocityListView;
    QCheckBox* MeterFtCheckBox;
    QPushButton* OkGomb;
};
