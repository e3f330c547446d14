#pragma once
// The binding table of a parameter page frame: one row per control that shows a parameter, naming the
// control (its objectName), the parameter, the digit code and what kind of value the control holds. The
// frame reports its controls' changes from the table and the owning window fills the controls from the
// same table, so a control shows and writes one parameter digit, written down once.

#include <QString>
#include <QStringView>

#include <span>

// What a bound control holds.
enum class TBindingKind {
    Choice, // a combo box: its item index is the value of the digit
    Number, // a float edit: the whole value
    Whole, // an integer spin edit: the whole value or a digit field (codes 11 and 1100)
    Checked, // a check box: 1 checked, 0 not, as the value of the digit
    Code, // a selection the frame codes, with the controls beside it, into the digit
};

// One row: the control, the parameter number, the digit code (0 the whole value; 1 to 4 one digit counted
// from the right; 11 digits 1 and 2; 1100 digits 3 and 4) and the kind.
struct TFrameBinding {
    const char* ObjectName;
    int P;
    int Digit;
    TBindingKind Kind;
};

// The row of the control Name; null when the table has none.
const TFrameBinding* FindFrameBinding(std::span<const TFrameBinding> Rows, QStringView Name);

// The window fills the row from the parameter's whole value as a number (a float edit, or an integer edit
// of the whole value), or else from the digit field as an integer.
bool FrameBindingFillsNumber(const TFrameBinding& Row);

// Something that shows parameters through a binding table (a page frame of the models' windows).
class IFrameBindingTable {
public:
    virtual std::span<const TFrameBinding> Bindings() const = 0;

protected:
    ~IFrameBindingTable() = default;
};

// A frame the window fills from its table: each row with FillBound (the value read as
// FrameBindingFillsNumber says), without any report back.
class IFilledFrame : public IFrameBindingTable {
public:
    virtual void FillBound(const TFrameBinding& Row, double Value) = 0;
    // The row's parameter holds no value of the device's (its read was refused or never reached it): with a
    // Reason, every control that shows the row shows no value (a combo box no item, an edit no text, a check
    // box its third state, a picture nothing) and says why; without, that mark is taken away (before a fill).
    // The window fills a row or marks it, never both, so no control keeps a value of its own for a row.
    virtual void MarkBoundNotRead(const TFrameBinding& Row, const QString& Reason)
    {
        (void)Row;
        (void)Reason;
    }

protected:
    ~IFilledFrame() = default;
};
