// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

class CGame;
class EngineBinding;
class GameUi;
class Sleeper;
struct GameSettings;

// Turns the stones of the move just played over, one after another, in
// row-major order from the top-left. displayBoard holds the position before
// the move and the engine the position after it; each frame starts at most
// one stone, advances every turning stone by one flip phase (10-16), repaints
// through ui.RepaintNow() and waits 40 ms. Each start plays the flip sound
// when the sound setting is not 0. Touches no widget; runs on the game thread.
void AnimateFlips(CGame& game, GameUi& ui, EngineBinding& engine, const GameSettings& settings,
                  Sleeper& sleeper);

// The frame count of an animation of `turned` stones at flip speed `speed`:
// (turned - 1) * d + 6, never below 0. d is the speed limited to 0-5 (a
// hand-edited settings file may hold anything), which keeps the count small
// and the arithmetic free of overflow. (With nothing turned the formula still
// gives 6 - d frames in which nothing starts.)
int32_t FlipFrameCount(int32_t turned, int32_t speed);

// The flip speed as the animation uses it: below 0 counts as 0, above 5 as 5.
int32_t EffectiveFlipSpeed(int32_t speed);

// Milliseconds between two frames of the animation.
inline constexpr int32_t kFlipFrameMilliseconds = 40;
