#pragma once
// The peer of a form: its window, the peers of its controls made as they are first seen,
// the tab order, and the window's caption, border icons, size, place and showing.

#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/forms.h"
#include "desktops/qt/peers/form_window.h"
#include "desktops/qt/peers/qt_peer.h"

class FormPeer final : public QtPeer {
 public:
  enum class Showing { shHidden, shMinimized, shNormal, shMaximized };

  // can_hide says whether a hidden window can be brought back (by an icon in a tray); where
  // it cannot, a minimized application stays on the task bar.
  FormPeer(TForm& form, std::function<bool()> can_hide);
  ~FormPeer() override;

  void Sync() override;
  [[nodiscard]] FormWindow& Window() { return *window_; }
  // Brings the window to the front if it is shown.
  void Raise();

 private:
  [[nodiscard]] Showing Wanted() const;
  void SyncControls();
  void SyncTabOrder();
  void Show(Showing showing);
  void PostCommand(UINT message, WPARAM command);
  void MinimizedChanged(bool minimized);

  TForm& form_;
  std::function<bool()> can_hide_;
  std::unique_ptr<FormWindow> window_;
  Shadow<AnsiString> caption_;
  Shadow<std::tuple<bool, bool, bool>> border_icons_;
  Shadow<std::tuple<int, int, bool>> size_;  // client width and height, maximized
  Shadow<std::pair<int, int>> position_;
  Shadow<Showing> showing_;
  Shadow<std::vector<QWidget*>> tab_order_;
};

// Keeps every form of the application in step with its window.
void SyncForms(TApplication& application, const std::function<bool()>& can_hide);
