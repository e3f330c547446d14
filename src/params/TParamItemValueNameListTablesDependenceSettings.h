#pragma once
// The value-name list dependence: the dependence parameter's value (as an integer) selects the owner's
// value-name list within its group; the owner's value then moves into the limits of the new list.

#include "params/TBaseDependenceSettings.h"

class TParamItemValueNameListTablesDependenceSettings : public TBaseDependenceSettings {
public:
    using TBaseDependenceSettings::TBaseDependenceSettings;

    void RefreshFromDependence() override;
    QString XmlElementName() const override { return QStringLiteral("ValueNameTableDependenceSettings"); }

protected:
    void SetupLinkEvents() override
    {
        GetLink()->SetOnValueChanged([this](TObject* Sender) { OnDependenceValueChanged(Sender); });
    }
    void WriteOwnAttributes(TXmlNode&) const override { }
    void ReadOwnAttributes(const TXmlNode&) override { }
    // Selects the owner's list (or group) by aIndex.
    virtual void SelectOwnerList(TBaseParamItem* aOwner, int32_t aIndex);

private:
    void OnDependenceValueChanged(TObject* Sender);
    bool FRefreshing = false;
};
