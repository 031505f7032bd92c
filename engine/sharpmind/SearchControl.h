// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace sharpmind {

// The budget of one search: a number of nodes, which makes a result
// reproducible, and a wall-clock cap that only guards against a slow machine.
// A search that runs out stops and reports itself incomplete.
class SearchControl {
 public:
  using Clock = std::chrono::steady_clock;

  SearchControl(uint64_t maxNodes, double maxSeconds)
      : maxNodes_(maxNodes),
        deadline_(Clock::now() +
                  std::chrono::duration_cast<Clock::duration>(
                      std::chrono::duration<double>(maxSeconds > 0 ? maxSeconds : 1e9))) {}

  // Counts a node; true when the search must stop.
  bool Visit() {
    ++nodes_;
    if (nodes_ > maxNodes_) stopped_ = true;
    if ((nodes_ & 4095) == 0 && (Clock::now() >= deadline_ || Called())) stopped_ = true;
    return stopped_;
  }
  // Also stops, within a few thousand nodes, once `*stop` (or `*alsoStop`)
  // is true: one thread of a parallel search ends the others' searches when
  // it has the result, and the caller may end them all.
  void StopWhen(const std::atomic<bool>* stop, const std::atomic<bool>* alsoStop = nullptr) {
    stop_ = stop;
    alsoStop_ = alsoStop;
  }
  bool Stopped() const { return stopped_; }
  uint64_t Nodes() const { return nodes_; }
  uint64_t MaxNodes() const { return maxNodes_; }
  uint64_t NodesLeft() const { return nodes_ >= maxNodes_ ? 0 : maxNodes_ - nodes_; }
  // Lowers the node budget to `nodes` more from here (never raises it).
  void LimitFurther(uint64_t nodes) {
    if (nodes < NodesLeft()) maxNodes_ = nodes_ + nodes;
  }
  void RaiseTo(uint64_t maxNodes) {
    if (maxNodes > maxNodes_) maxNodes_ = maxNodes;
  }

 private:
  uint64_t maxNodes_;
  uint64_t nodes_ = 0;
  Clock::time_point deadline_;
  bool stopped_ = false;
  const std::atomic<bool>* stop_ = nullptr;
  const std::atomic<bool>* alsoStop_ = nullptr;

  bool Called() const {
    return (stop_ != nullptr && stop_->load(std::memory_order_relaxed)) ||
           (alsoStop_ != nullptr && alsoStop_->load(std::memory_order_relaxed));
  }
};

}  // namespace sharpmind
