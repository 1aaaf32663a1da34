/*
 * Calls ShareMemoryArenas before RunPictor, whose result becomes the exit code.
 */
#include "app/pictor_main.h"
#include "platform/memory_arenas.h"

int main(int argc, char** argv) {
    platform::ShareMemoryArenas();
    return RunPictor(argc, argv);
}
