// SPDX-License-Identifier: MIT
#pragma once

// The game's two short sounds.
enum class Sound { StonePlaced, StoneTurning };
