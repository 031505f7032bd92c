#include "CGame.h"
