#include "driver/driver.h"

int main(int argc, char** argv) { return mg::runDriver(argc, argv); }
