// The desktop host: the game in a window, or headless for tests and screenshots.
#include "host/host_main.h"

int main(int argc, char** argv) { return host::runHost(argc, argv); }
