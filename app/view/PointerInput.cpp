#include "PointerInput.h"
