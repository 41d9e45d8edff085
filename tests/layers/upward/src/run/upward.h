// An include that points up the layers, for the check to catch.
#pragma once

#include "app/driver.h"
