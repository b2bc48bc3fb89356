// The desktop host: the game in a window, or headless for tests and screenshots.
#include <malloc.h>

#include "host/host_main.h"

int main(int argc, char** argv) {
    // Pictures are the large allocations, and they come and go with the screens. glibc would raise
    // its mapping threshold past them after the first one freed, so that later ones stay in the heap
    // once freed; a fixed threshold gives each its own mapping, handed back when the picture goes.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    return host::runHost(argc, argv);
}
