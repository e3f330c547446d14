#pragma once
// The latest measured values of one device: the four dynamic variables with units and classes, the loop
// current and the percent of range. Reply parsers fill it inside one update, so observers get one begin,
// one end and at most one change per reply.

#include "foundation/EventLinkList.h"
#include "foundation/WeakRef.h"
#include "platform/Events.h"
#include "platform/TDateTime.h"
#include "platform/TObject.h"
#include "platform/TUpdateCount.h"
#include "platform/TXmlNode.h"

#include <QList>
#include <QString>

#include <cstdint>

// Observer of a measurement block. The block calls each set callback with itself as Sender. A link is
// not owned by the block; one freed without being unregistered drops out of the block's list.
class TMeasBlockEventsLink : public TObject, public TWeakReferable {
public:
    TNotifyEvent OnBeginUpdate;
    TNotifyEvent OnEndUpdate;
    TNotifyEvent OnChanged;
};

class THART_GenericMeasBlock : public TObject {
public:
    THART_GenericMeasBlock();
    ~THART_GenericMeasBlock() override = default;
    THART_GenericMeasBlock(const THART_GenericMeasBlock&) = delete;
    THART_GenericMeasBlock& operator=(const THART_GenericMeasBlock&) = delete;

    // Nested brackets: the outermost EndUpdate stamps LastUpdateTime, tells the observers and, when a
    // value changed inside, raises one change.
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdatingProgress() const { return FUpdate.Active(); }

    // A link is held once; unregistering an unknown link does nothing.
    void RegisterLink(TMeasBlockEventsLink* Link);
    void UnRegisterLink(TMeasBlockEventsLink* Link);

    TNotifyEvent OnBeginUpdate;
    TNotifyEvent OnEndUpdate;
    TNotifyEvent OnChanged;

    bool GetValid() const { return FValid; }
    TDateTime LastUpdateTime() const { return FLastUpdateTime; }
    float GetPV() const { return FPV; }
    QString GetPVUnit() const { return FPVUnit; }
    uint8_t GetPVUnitCode() const { return FPVUnitCode; }
    float GetSV() const { return FSV; }
    QString GetSVUnit() const { return FSVUnit; }
    uint8_t GetSVUnitCode() const { return FSVUnitCode; }
    float GetTV() const { return FTV; }
    QString GetTVUnit() const { return FTVUnit; }
    uint8_t GetTVUnitCode() const { return FTVUnitCode; }
    float GetQV() const { return FQV; }
    QString GetQVUnit() const { return FQVUnit; }
    uint8_t GetQPVUnitCode() const { return FQVUnitCode; }
    float GetCurrent() const { return FCurrent; }
    float GetPercent() const { return FPercent; }
    uint8_t GetPVClass() const { return FPVClass; }
    uint8_t GetSVClass() const { return FSVClass; }
    uint8_t GetTVClass() const { return FTVClass; }
    uint8_t GetQVClass() const { return FQVClass; }

    // Texts a model block supplies; empty here.
    virtual QString GetModeStateInStr() const { return {}; }
    virtual QString GetShortModeStateInStr() const { return {}; }
    virtual QString GetStatusStateInStr() const { return {}; }
    virtual QString GetShortStatusStateInStr() const { return {}; }

    // Clears validity, the update state and every value, unit, code and class; the last update time stays.
    virtual void ClearValues();

    // Setters store a value only when it differs (a NaN always differs) and then raise a change.
    virtual void SetPV(float Value);
    virtual void SetPVValidStateNonNAN(bool Valid);
    virtual void SetSV(float Value);
    virtual void SetSVValidStateNonNAN(bool Valid);
    void SetTV(float Value);
    void SetQV(float Value);
    void SetCurrent(float Value);
    void SetPercent(float Value);
    void SetPVClass(uint8_t Value);
    void SetSVClass(uint8_t Value);
    void SetTVClass(uint8_t Value);
    void SetQVClass(uint8_t Value);
    void SetPVUnit(const QString& Value);
    void SetSVUnit(const QString& Value);
    void SetTVUnit(const QString& Value);
    void SetQVUnit(const QString& Value);
    virtual void SetPVUnitCode(uint8_t Value);
    virtual void SetSVUnitCode(uint8_t Value);
    virtual void SetTVUnitCode(uint8_t Value);
    virtual void SetQVUnitCode(uint8_t Value);
    void SetPVUnitANDUnitCode(const QString& Unit, uint8_t Code);
    void SetSVUnitANDUnitCode(const QString& Unit, uint8_t Code);
    void SetTVUnitANDUnitCode(const QString& Unit, uint8_t Code);
    void SetQVUnitANDUnitCode(const QString& Unit, uint8_t Code);
    // Stores the valid flag without a notification.
    void SetValidState(bool Valid) { FValid = Valid; }

    // Writes the elements PV, SV, TV, QV, Current and Percent under Root, each with Value (in the
    // general number form with DecimalSeparator), Unit, UnitCode and, when not 0, ClassCode. False when
    // Root is missing or a write fails.
    virtual bool GetMeasValuesInXmlNode(TXmlNode Root, QChar DecimalSeparator = QLatin1Char('.')) const;
    // Reads the six elements back inside one update. The first missing element or unreadable value stops
    // the reading (what was read stays); Valid is set only when all six were read. The result tells
    // whether the last element read was read whole.
    virtual bool LoadMeasValuesFromXmlNode(TXmlNode Root, QChar DecimalSeparator = QLatin1Char('.'));

protected:
    // Marks a change; outside an update tells every link, then OnChanged.
    void Changed();
    // Stores Value into Field and raises a change when they differ.
    void StoreFloat(float& Field, float Value);
    void StoreByte(uint8_t& Field, uint8_t Value);
    void StoreText(QString& Field, const QString& Value);
    static bool FloatDiffers(double Old, double New);

    TUpdateCount FUpdate;
    bool FValid = false;
    TEventLinkList<TMeasBlockEventsLink> FEventLinks;
    TDateTime FLastUpdateTime = 0;
    float FPV = 0;
    QString FPVUnit;
    uint8_t FPVUnitCode = 0;
    float FSV = 0;
    QString FSVUnit;
    uint8_t FSVUnitCode = 0;
    float FTV = 0;
    QString FTVUnit;
    uint8_t FTVUnitCode = 0;
    float FQV = 0;
    QString FQVUnit;
    uint8_t FQVUnitCode = 0;
    float FCurrent = 0;
    float FPercent = 0;
    uint8_t FPVClass = 0;
    uint8_t FSVClass = 0;
    uint8_t FTVClass = 0;
    uint8_t FQVClass = 0;

private:
    void ClearOwnValues();
};
