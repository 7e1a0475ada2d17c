// The program's entry: the platform runs the game.
#include "platform/luna.h"

int main(int argc, char** argv) { return lunaRunProgram(argc, argv); }
