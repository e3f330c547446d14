#pragma once
// "Edit parameter value" for an item of the older parameter model: one page per value type with the item's
// own limits. Ok refuses a value the item would not take ("The entered parameter value is not correct!");
// a value typed and changed is written into the item, whose status index becomes -1; Ok without typing, or
// on a text that says no number, changes nothing. Esc and the close box cancel.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class TMySpinEdit;
class TParameterItem;

class TEditParameterForm : public QDialog {
    Q_OBJECT
public:
    explicit TEditParameterForm(QWidget* Owner = nullptr);

    TParameterItem* GetParameterItem() const { return FItem; }
    void SetParameterItem(TParameterItem* Value);

protected:
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void OkPressed();
    QWidget* ActiveValueField() const;

    TParameterItem* FItem = nullptr;
    // The value field's text when the dialog was shown.
    QString FTextAtOpening;
    QLabel* ParameterNameLabel;
    QStackedWidget* ValuePages;
    TMySpinEdit* SingleValueEdit;
    QLabel* SingleDimLabel;
    TMySpinEdit* IntegerValueEdit;
    QLabel* IntegerDimLabel;
    QLineEdit* StringValueEdit;
    QPushButton* OkGomb;
    QPushButton* CancelGomb;
};
