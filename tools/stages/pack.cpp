// The build's step that packs the stage sources: the stage tool without the game, so that a change to the game does
// not pack the stages again.

#include "Pack.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: tarrowick-stage-pack SOURCES OUT\n", stderr);
        return 2;
    }
    return tw::stages::compileFolder(argv[1], argv[2]);
}
