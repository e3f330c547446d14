#pragma once
// What the K700 parameter frames share: binding their named parameter rows to a V3 holder from a table
// (parameter, digit, caption, hint), the K700 windows' list overrides, rows switched off for good, and the
// frames' pictures.

#include "params/ParamItemTypes.h"

#include <QString>
#include <QStringList>

#include <span>

class QLabel;
class QWidget;
class TMyBaseControlWithPHForDTM;
class TMyImageList;
class TMyPHCheckBox;
class TMyPHComboBoxForDTM;
class TParameterHolderV3;

// One bound row of a frame: the row's objectName, the parameter and digit it shows, its caption and hint.
struct TK700BoundRow {
    const char* Name;
    int Parameter;
    TParamDigitSType Digit;
    const char* Caption;
    const char* Hint = nullptr;
    // Decimals of a spin edit's value (three unless the frame says otherwise).
    int Decimals = 3;
};

// Sets the rows up: caption and its width, hint, item, the value's format (spin edits "%0.3f" and the unit
// shown automatically; combo boxes without a unit, so without room for one) and the value's width. Returns
// the caption width used, at least CaptionWidth: rows set up again with it keep one caption column.
int SetUpK700Rows(QWidget* Frame, std::span<const TK700BoundRow> Rows, int CaptionWidth, int ValueWidth);
// Binds (or, with a null holder, unbinds) the rows to Holder; Icons are the state icons, when given.
void BindK700Rows(QWidget* Frame, std::span<const TK700BoundRow> Rows, TParameterHolderV3* Holder, TMyImageList* Icons);

// The combo box lists Lines ("caption=value") in place of the parameter's value-name list.
void SetK700ComboLines(TMyPHComboBoxForDTM* Row, const QStringList& Lines);
// The row stays disabled (and, with Hide, hidden) whatever its item says.
void KeepK700RowOff(TMyBaseControlWithPHForDTM* Row, bool Hide);
// The hidden box is checked for the values Min to Max of its item.
void SetUpVMTOnStateBox(TMyPHCheckBox* Box, int Parameter, int Min, int Max);

// Loads the frames' picture Name into Image: the K700 drawings first, then the program's shared ones.
// False, with the image left as it was, for an empty name or a picture that cannot be loaded.
bool LoadK700Picture(QLabel* Image, const QString& Name);
