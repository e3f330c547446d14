#pragma once
// What the three password dialogs share: one or two fields that are cleared on show, "Hide password"
// (ticked) masking them, Enter in a filled field moving on to the next field or, in the last one, pressing
// the default button, and
// Escape or Cancel ending with Cancel. The subclasses check the text when the default button is pressed.
// The frame (body, "Hide password", buttons) is a form; the fields and any text above them are the
// subclasses' and are added to the body in code.

#include <QDialog>

#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class TPasswordDialogBase : public QDialog {
    Q_OBJECT
public:
    explicit TPasswordDialogBase(QWidget* AOwner);

    // Masks the fields and ticks the box, or the reverse.
    void SetPasswordHide(bool Value);

protected:
    // A field named Name (at most MaxLength characters; capitals when Upper), added to the body.
    QLineEdit* AddPasswordField(const QString& Caption, const QString& Name, int MaxLength, bool Upper);
    // The buttons: the default one runs OkPressed.
    void FinishLayout(const QString& OkCaption);
    virtual void OkPressed() = 0;
    // A warning through the dialogs service, then the focus to Field.
    void WarnAndFocus(const QString& Message, QLineEdit* Field);

    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

    QVBoxLayout* FBody;
    QCheckBox* HidePass;
    QPushButton* OkGomb;
    QPushButton* CancelGomb;
    std::vector<QLineEdit*> FFields;
};
