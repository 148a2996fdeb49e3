#pragma once

// The help program lives with the shared functions, so that the menus can reach it too.
#include "functions/help_program.h"
