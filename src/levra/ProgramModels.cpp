/*
 * Registers the model packages, then makes NewModelNetwork the program's network maker.
 */
#include "levra/ProgramModels.h"

#include "app/ProgramNetwork.h"
#include "models/network/THARTNetwork.h"

void InstallProgramModels()
{
    RegisterModelPackages();
    SetProgramNetworkMaker(NewModelNetwork);
}
