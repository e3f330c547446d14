#include "models/common/rules/EditionModels.h"

QString EditionWindowCaption(const QString& EditionModel)
{
    return QStringLiteral("Pelkor - ") + EditionModel;
}

QString EditionDeviceTabCaption(const QString& EditionModel)
{
    return QStringLiteral("Device (") + EditionModel + QStringLiteral(")");
}
