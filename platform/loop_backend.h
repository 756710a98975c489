#pragma once
// What the message loop needs of the world it runs in: a clock, a way to wait, and a way to
// be woken from that wait. A desktop provides it; a test that runs only the loop provides
// it alone.

#include <cstdint>
#include <optional>

class LoopBackend {
 public:
  virtual ~LoopBackend() = default;

  // The loop's clock: milliseconds, never going back.
  [[nodiscard]] virtual std::int64_t NowMs() = 0;
  // Called by the loop when it has nothing to do. Returns when something may have been
  // posted, or once the clock has reached deadline_ms when one is given.
  virtual void Idle(std::optional<std::int64_t> deadline_ms) = 0;
  // Interrupts Idle; the only member that may be called from any thread.
  virtual void Wake() = 0;
};
