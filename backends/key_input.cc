/*
 * Collects bytes from standard input without waiting and turns them into a queue of keys. Bytes
 * that do not yet make a key stay pending, with the time of the latest one, until more arrive or
 * enough quiet has passed. End of input or a failed terminal is noted as SIGHUP in gone_.
 */
#include "backends/key_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>

#include "console/key_decoder.h"

namespace pacemark {

double monotonic_now() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Reads byte by byte and stops once a key is queued, leaving later input unread in the terminal.
void KeyInput::read_waiting() {
  while (keys_.empty()) {
    // Ask before reading: the terminal is in blocking mode.
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const int ready = ::poll(&input, 1, 0);
    if (ready < 0 && errno == EINTR) continue;
    // A hang-up with input still waiting does not count yet: the remaining bytes are read first.
    if (ready < 0 || (input.revents & (POLLERR | POLLNVAL)) ||
        (input.revents & (POLLIN | POLLHUP)) == POLLHUP) {
      gone_ = SIGHUP;
      break;
    }
    if (ready == 0) break;
    char byte;
    const ssize_t n = ::read(STDIN_FILENO, &byte, 1);
    if (n == 1) {
      pending_bytes_ += byte;
      pending_since_ = monotonic_now();
      decode(std::chrono::nanoseconds::zero());  // more of its key may follow
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) gone_ = SIGHUP;
    break;
  }
  // Leftover bytes are decoded again with their real quiet time, which the zero in the loop
  // withheld.
  decode(std::chrono::duration_cast<std::chrono::nanoseconds>(
      std::chrono::duration<double>(monotonic_now() - pending_since_)));
}

void KeyInput::drop_waiting() {
  keys_.clear();
  pending_bytes_.clear();
  for (;;) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const int ready = ::poll(&input, 1, 0);
    if (ready < 0 && errno == EINTR) continue;
    // Ready without POLLIN means a hang-up or an error, not an empty terminal.
    if (ready <= 0 || !(input.revents & POLLIN)) {
      if (ready > 0) gone_ = SIGHUP;
      return;
    }
    char bytes[256];
    const ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) gone_ = SIGHUP;
      return;
    }
  }
}

void KeyInput::set_gone() {
  gone_ = SIGHUP;
}

// Counts from the latest byte, on monotonic_now()'s clock; it has meaning while bytes are pending.
double KeyInput::half_key_deadline() const {
  return pending_since_ + std::chrono::duration<double>(kEscapeDelay).count();
}

// The queue must not be empty.
KeyString KeyInput::take() {
  KeyString key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void KeyInput::decode(std::chrono::nanoseconds quiet) {
  DecodedKeys decoded = decode_keys(pending_bytes_, quiet);
  // Bytes the decoder did not consume stay for the next call.
  pending_bytes_.erase(0, decoded.consumed);
  for (KeyString& k : decoded.keys) keys_.push_back(std::move(k));
}

}  // namespace pacemark
