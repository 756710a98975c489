#pragma once
// What every widget peer of the Qt desktop shares: pushing the program's changes to the
// widget, and handing what the person does back to the program's loop.

#include <functional>
#include <memory>
#include <optional>

#include "platform/control_peer.h"
#include "platform/message_loop.h"

// The last value the program and the widget agreed on. The program's value is pushed
// only when it differs from this one, so a widget never loses what the person did to it
// for a value that is merely older.
template <class Value>
class Shadow final {
 public:
  // True, with the shadow moved on, when value is news to the widget.
  [[nodiscard]] bool Changed(const Value& value) {
    if (last_ == value) return false;
    last_ = value;
    return true;
  }
  // The widget already shows value: the person put it there.
  void Agree(const Value& value) { last_ = value; }

 private:
  std::optional<Value> last_;
};

class QtPeer : public ControlPeer {
 public:
  // Pushes to the widget what the program changed since the last push.
  virtual void Sync() = 0;

 protected:
  explicit QtPeer(TMessageLoop& loop) : loop_(loop) {}

  // Queues work for the program's loop. A signal handler never calls program code itself,
  // and the work is dropped when this peer, and so its control, is gone by then.
  void Post(std::function<void()> task) {
    loop_.PostTask([alive = std::weak_ptr<char>(life_), task = std::move(task)] {
      if (!alive.expired()) task();
    });
  }

  TMessageLoop& loop_;

 private:
  std::shared_ptr<char> life_ = std::make_shared<char>();
};
