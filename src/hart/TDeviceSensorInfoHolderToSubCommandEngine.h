/*
 * Keeps the type number and serial text of a sensor, each with a getter and a setter that stores
 * through the base template.
 */
#pragma once
// The sensor's type and serial text (sub-commands 54 and 55).

#include "hart/TSubCommandFieldsHolder.h"

#include <QString>

// Type 0 and an empty text are the values before anything is stored.
struct TDeviceSensorInfoFields {
    uint8_t FSensorType = 0;
    QString FSensorSerialNumberInfo;
};

class TDeviceSensorInfoHolderToSubCommandEngine
    : public TSubCommandFieldsHolder<TDeviceSensorInfoHolderToSubCommandEngine, TDeviceSensorInfoFields> {
public:
    using TSubCommandFieldsHolder::TSubCommandFieldsHolder;

    uint8_t GetSensorType() const { return FFields.FSensorType; }
    // The pointer to member tells the shared Store which field of the struct to write.
    void SetSensorType(uint8_t Value) { Store(&TDeviceSensorInfoFields::FSensorType, Value); }
    QString GetSerialNumberInfo() const { return FFields.FSensorSerialNumberInfo; }
    void SetSerialNumberInfo(const QString& Value) { Store(&TDeviceSensorInfoFields::FSensorSerialNumberInfo, Value); }
};
