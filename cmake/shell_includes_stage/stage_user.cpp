// The "shell_layers_refuses" test holds cmake/shell_includes.cmake to this file:
// a shell file that reaches into a stage's folder must be refused.
#include "shell/stage.h"
#include "repair/repair.h"
