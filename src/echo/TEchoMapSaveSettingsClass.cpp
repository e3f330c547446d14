/*
 * Passes the echo-map title and file extension to the base settings.
 */
#include "echo/TEchoMapSaveSettingsClass.h"

TEchoMapSaveSettingsClass::TEchoMapSaveSettingsClass(TComponent* AOwner)
    : TTableFileSettings(AOwner, QStringLiteral("LEVRA - Echo map"), QStringLiteral(".map"))
{
}
