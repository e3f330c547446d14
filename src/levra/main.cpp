/*
 * Program entry: the models are installed before LevraMain runs the program.
 */
#include "app/ProgramEntry.h"
#include "levra/ProgramModels.h"

int main(int argc, char** argv)
{
    InstallProgramModels();
    return LevraMain(argc, argv);
}
