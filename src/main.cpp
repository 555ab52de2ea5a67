#include "driver/driver.h"
#ifdef MG_HAVE_WINDOW
#include "platform/sdl/sdl_window.h" // on phones SDL's header also names the entry point
#endif

int main(int argc, char** argv) {
#ifdef MG_HAVE_WINDOW
    return mg::runDriver(argc, argv, &mg::makeSdlWindow);
#else
    return mg::runDriver(argc, argv);
#endif
}
