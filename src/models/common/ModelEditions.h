#pragma once
// The edition firm's classes of a model package (TDev_HartVtlPelkor<MODEL>, THARTVtl<MODEL>PelkorPrgWForm):
// the model's own device object and programming window with the edition texts of its identity and no code
// of their own, so that each edition class only names its model.

#include "models/common/rules/ModelIdentity.h"

#include <QString>

class THART_VtlGeneric;
class TParameterHolder;

// The edition device object: the model's, opening the edition programming window.
template <class Device> class TModelEditionDevice : public Device {
public:
    using Device::Device;

protected:
    bool EditionWindows() const override { return true; }
};

// The edition programming window: the model's window ("Pelkor - " + edition model, ...) under the edition
// window's object name where it has one of its own. Window offers SetEditionTexts(const TModelIdentity&).
template <class Window, const TModelIdentity& Identity> class TModelEditionPrgWForm : public Window {
public:
    TModelEditionPrgWForm(THART_VtlGeneric* AOwner, TParameterHolder* aParameterHolder, const char* Name = nullptr)
        : Window(AOwner, aParameterHolder)
    {
        if (Name)
            this->setObjectName(QString::fromLatin1(Name));
        this->SetEditionTexts(Identity);
    }
};
