#pragma once
// What the program adds to the shell at start-up: the model packages' device objects and the network
// whose factory makes them.

// Registers every model package and makes THARTNetwork the network of every new link.
void InstallProgramModels();
