// SPDX-License-Identifier: MIT
#pragma once

// Ends the process at once with `status`, after the standard streams have
// been flushed: no destructor runs, no library is released, no thread is
// waited for. For a program whose other thread is stuck inside a library
// call, where the ordinary end would release what that thread still uses.
[[noreturn]] void LeaveAtOnce(int status);
