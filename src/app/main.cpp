#include "app/pictor_main.h"

int main(int argc, char** argv) {
    return RunPictor(argc, argv);
}
