/*
 * Puts an edition model's name into the two captions; only the device tab's text is translated.
 */
#include "models/common/rules/EditionModels.h"

#include <QCoreApplication>

QString EditionWindowCaption(const QString& EditionModel)
{
    return QStringLiteral("Pelkor - ") + EditionModel;
}

QString EditionDeviceTabCaption(const QString& EditionModel)
{
    return QCoreApplication::translate("EditionModels", "Device (%1)").arg(EditionModel);
}
