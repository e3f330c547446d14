#include "app/ProgramEntry.h"

int main(int argc, char** argv)
{
    return LevraMain(argc, argv);
}
