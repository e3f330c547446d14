#pragma once
// Who calibrated the device and when (sub-commands 45 and 46).

#include "hart/TSubCommandFieldsHolder.h"
#include "platform/TDateTime.h"

#include <QString>

struct TCalibrationUserDataFields {
    QString FCalibrationUserName;
    TDateTime FCalibrationDate = 0;
    uint32_t FCalibrationUserID = 0;
    QString FCalibrationUserOtherIDData;
    QString FCalibrationUserAliasName;
    uint32_t FCalibrationUserBemeroKod = 0;
};

class TCalibrationUserDataHolderToSubCommandEngine
    : public TSubCommandFieldsHolder<TCalibrationUserDataHolderToSubCommandEngine, TCalibrationUserDataFields> {
public:
    static constexpr int UserNameLength = 16;
    static constexpr int DateInStrLength = 14;

    using TSubCommandFieldsHolder::TSubCommandFieldsHolder;

    QString GetUserName() const { return FFields.FCalibrationUserName; }
    // Kept to its first 16 characters.
    void SetUserName(const QString& Value);
    TDateTime GetDate() const { return FFields.FCalibrationDate; }
    void SetDate(TDateTime Value) { Store(&TCalibrationUserDataFields::FCalibrationDate, Value); }
    uint32_t GetUserID() const { return FFields.FCalibrationUserID; }
    void SetUserID(uint32_t Value) { Store(&TCalibrationUserDataFields::FCalibrationUserID, Value); }
    QString GetUserOtherIDData() const { return FFields.FCalibrationUserOtherIDData; }
    void SetUserOtherIDData(const QString& Value)
    {
        Store(&TCalibrationUserDataFields::FCalibrationUserOtherIDData, Value);
    }
    QString GetUserAliasName() const { return FFields.FCalibrationUserAliasName; }
    void SetUserAliasName(const QString& Value)
    {
        Store(&TCalibrationUserDataFields::FCalibrationUserAliasName, Value);
    }
    uint32_t GetUserBemeroKod() const { return FFields.FCalibrationUserBemeroKod; }
    void SetUserBemeroKod(uint32_t Value) { Store(&TCalibrationUserDataFields::FCalibrationUserBemeroKod, Value); }

    // Date as "yyyymmddhhnnss".
    QString GetDateInStr() const;
    // Takes fourteen digits in that form when they make a valid date and time; any other text (another
    // length, a non-digit, month 13) leaves Date as it is.
    void SetDateInStr(const QString& Value);
};
