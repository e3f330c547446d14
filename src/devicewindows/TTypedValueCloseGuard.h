#pragma once
// Keeps a value dialog from dropping what the user typed without asking: closing it with Esc or its
// window's close box while Typed() answers true asks "Discard it?" first, and No leaves the dialog open
// with the typed value. Cancel stays the user's plain answer and asks nothing; a close the program asks
// for itself (reject(), a non-spontaneous close) is not guarded.

#include <QObject>

#include <functional>

class QDialog;

class TTypedValueCloseGuard : public QObject {
public:
    TTypedValueCloseGuard(QDialog* Dialog, std::function<bool()> Typed);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    bool UserKeepsTheValue() const;

    QDialog* FDialog;
    std::function<bool()> FTyped;
};
