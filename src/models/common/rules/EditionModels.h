#pragma once
// The edition firm's texts of an edition programming window: the model's window with these texts in its
// caption, its device tab and its device-information box. The edition model names are each package's
// (TModelIdentity::EditionNames); ModelEditionTexts puts them together.

#include <QString>

inline QString EditionFactoryName()
{
    return QStringLiteral("Pelkor");
}
// "Pelkor - " + the edition model.
QString EditionWindowCaption(const QString& EditionModel);
// "Device (" + the edition model + ")".
QString EditionDeviceTabCaption(const QString& EditionModel);
