// SPDX-License-Identifier: MIT
#pragma once

#include <dlfcn.h>

#include <string>

// Where CMake put the real thinking routines of the tests.
inline std::string BasemindPath() {
  return BASEMIND_PATH;
}
inline std::string TestPluginPath(const std::string& name) {
  return std::string(TEST_PLUGIN_DIR) + "/" + name + ".so";
}

// The test's own handle on the contract breaker, to pick its fault. dlopen of
// the same path gives the same loaded library as the binding's.
class BreakerControl {
 public:
  BreakerControl()
      : handle_(dlopen(TestPluginPath("test_plugin_contract_breaker").c_str(), RTLD_NOW)) {}
  ~BreakerControl() {
    if (handle_ != nullptr) dlclose(handle_);
  }
  BreakerControl(const BreakerControl&) = delete;
  BreakerControl& operator=(const BreakerControl&) = delete;

  bool ok() const { return handle_ != nullptr; }
  void SetMisbehaviour(int which) { Call<void (*)(int32_t)>("testSetMisbehaviour")(which); }
  int OverlapCount() { return Call<int32_t (*)()>("testOverlapCount")(); }
  int VersionCallCount() { return Call<int32_t (*)()>("testVersionCallCount")(); }
  int ThinkCallCount() { return Call<int32_t (*)()>("testThinkCallCount")(); }

 private:
  template <typename F>
  F Call(const char* name) {
    return reinterpret_cast<F>(dlsym(handle_, name));
  }
  void* handle_;
};

enum BreakerFault : int {
  kNoFault = 0,
  kBadCellCode = 1,
  kOffBoardMove = 2,
  kRefusedMove = 3,
  kBoardNotRestored = 4,
  kPassWithGarbage = 5,
  kHugeCellCode = 6,
};
