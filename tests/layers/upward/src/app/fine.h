// A folder above the one it includes: allowed.
#pragma once

#include "run/upward.h"
