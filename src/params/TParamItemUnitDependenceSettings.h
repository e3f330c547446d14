#pragma once
// The unit dependence: the owner takes its unit text and code from the dependence parameter's unit, or
// from a value-name list entry chosen by the dependence parameter's value. The owner's automatic value
// conversion by unit code also runs inside the update this dependence brackets the change in.

#include "params/DependenceTypes.h"
#include "params/TBaseDependenceSettings.h"

class TParamItemUnitDependenceSettings : public TBaseDependenceSettings {
public:
    using TBaseDependenceSettings::TBaseDependenceSettings;
    ~TParamItemUnitDependenceSettings() override;

    bool GetDependenceOn() const override { return FDepedenceMode != TDependenceUnitMode::dpuMode_Off; }
    // The value handler, then the unit handler.
    void RefreshFromDependence() override;
    QString XmlElementName() const override { return QStringLiteral("UnitDependenceSettings"); }

    TDependenceUnitMode GetDependenceMode() const { return FDepedenceMode; }
    void SetDependenceMode(TDependenceUnitMode Value);
    // The item whose list gives the unit in mode dpuMode_OtherParamValueAndSelfVNLTableATParamID, or null.
    TBaseParamItem* GetAnyOtherParamItem() const { return FAnyOtherParamItem.Get(); }

    void AssignTo(TPersistent* Dest) override;

protected:
    void SetupLinkEvents() override;
    void WriteOwnAttributes(TXmlNode& aNode) const override;
    void ReadOwnAttributes(const TXmlNode& aNode) override;

private:
    void OnDependenceValueChanged(TObject* Sender);
    void OnDependenceUnitChanged(TObject* Sender);
    void OnAnyOtherParamDestroy(TObject* Sender);
    void ListenToAnyOtherParam(TBaseParamItem* aItem);
    void TakeUnit(const QString& aUnit, uint8_t aUnitCode);

    TDependenceUnitMode FDepedenceMode = TDependenceUnitMode::dpuMode_Off;
    std::unique_ptr<TParamItemEventLink> FAnyOtherParamLink = std::make_unique<TParamItemEventLink>(this);
    TWeakRef<TBaseParamItem> FAnyOtherParamItem;
};
