#pragma once
// On Wayland a window comes to the front only with a token from whatever the person
// clicked: the notification service and the tray's host hand one over with the click, and
// the compositor honours each token once. The token of the latest click waits here for
// the raise that the click brings about.

#include <functional>

#include <QString>

class ActivationToken final {
 public:
  // The token that came with the person's latest click; it replaces one no raise has used.
  void Keep(const QString& token);
  // Qt's own tray item puts the token its host provides into the environment, where Qt's
  // Wayland shell would take it at the next activation of any window; it is taken from
  // there to wait for the raise that the host's click brings about.
  void KeepFromEnvironment();
  // Runs raise, which makes a window the active one, with the token kept handed over where
  // the desktop asks for one. A token goes with one raise, used or not.
  void Raise(const std::function<void()>& raise);

 private:
  QString token_;
};
