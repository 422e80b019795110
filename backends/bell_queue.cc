#include "backends/bell_queue.h"

#include <algorithm>

namespace pacemark {

void BellQueue::ask(const Sound& sound, double now) {
  const bool continues = sound.kind == Sound::tone && last_ == sound;
  last_ = sound;
  if (continues) return;
  if (due_.size() >= kMostWaiting) return;
  last_ring_ = std::max(now, last_ring_ + kGap);
  due_.push_back(last_ring_);
}

bool BellQueue::take_due(double now) {
  // A microsecond early is on time: the sums of tenths do not come out exact.
  if (due_.empty() || due_.front() > now + 1e-6) return false;
  due_.pop_front();
  double previous = now;
  for (double& due : due_) {
    due = std::max(due, previous + kGap);
    previous = due;
  }
  last_ring_ = std::max(last_ring_, previous);
  return true;
}

std::optional<double> BellQueue::next_due() const {
  if (due_.empty()) return std::nullopt;
  return due_.front();
}

}  // namespace pacemark
