#include "driver/driver.h"
#ifdef MG_HAVE_WINDOW
#include "platform/sdl/sdl_window.h" // on phones SDL's header also names the entry point
#endif
#ifdef MG_WEB_GLUE
#include "platform/web/web_loop.h"
#endif

int main(int argc, char** argv) {
#ifdef MG_HAVE_WINDOW
    int code = mg::runDriver(argc, argv, &mg::makeSdlWindow);
#else
    int code = mg::runDriver(argc, argv);
#endif
#ifdef MG_WEB_GLUE
    mg::web::ended(code); // a page that plays never gets here
#endif
    return code;
}
