#include "CGameThread.h"
