#include "EngineBinding.h"
