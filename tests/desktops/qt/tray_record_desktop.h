#pragma once
// The Qt desktop with a record of what the program asks of the notification area. Where
// no tray host runs, a balloon leaves no trace on screen, so a test reads the shell
// records the program sent instead; everything else goes to the Qt desktop unchanged.

#include <vector>

#include "platform/forwarding_desktop.h"
#include "desktops/qt/qt_desktop.h"

class TrayRecordDesktop final : public ForwardingDesktop {
 public:
  struct Notice {
    DWORD operation;
    NOTIFYICONDATAA record;
  };

  explicit TrayRecordDesktop(QtDesktop& desktop) : ForwardingDesktop(desktop) {}

  [[nodiscard]] const std::vector<Notice>& Notices() const { return notices_; }

  bool NotifyIcon(DWORD operation, const NOTIFYICONDATAA& record) override {
    notices_.push_back({operation, record});
    return ForwardingDesktop::NotifyIcon(operation, record);
  }

 private:
  std::vector<Notice> notices_;
};
