#pragma once
// The top-level widget of a form. What the window manager does to it (the close button,
// minimize, restore) it reports through its handlers; changes the program makes are
// pushed while `pushing` is set and report nothing.

#include <functional>

#include <QTimer>
#include <QWidget>

class FormWindow final : public QWidget {
  Q_OBJECT

 public:
  struct Handlers {
    std::function<void()> close_asked;
    std::function<void(bool minimized)> minimized_changed;
  };
  explicit FormWindow(Handlers handlers);

  // Takes new border flags without taking the window off the screen.
  void ChangeFlags(Qt::WindowFlags flags);
  // Holds the window to a size the person cannot change, or lets it take any size.
  void KeepSize(QSize size);
  void FreeSize();
  // Takes a window that the compositor holds minimized out of that state, before it is
  // shown normal or maximized.
  void LeaveMinimized();

  bool pushing = false;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FollowCompositor();
  void CompositorMinimized();
  void ProbeSight();
  void SightProbed(bool drawn);

  Handlers handlers_;
  // On Wayland, whether the compositor holds the window minimized: it never says so itself.
  bool compositor_minimized_ = false;
  bool following_compositor_ = false;
  // A maximize of a window held to its size, to be taken back once the compositor has it.
  bool maximize_to_take_back_ = false;
  // A window that has left its fixed size, until the compositor answers its maximize.
  bool remap_if_refused_ = false;
  QSize kept_size_;
  // Whether the window has been off the screen since it was last minimized, and a report
  // that it is no longer minimized, held until it is back on the screen.
  bool left_screen_ = false;
  bool unminimize_to_confirm_ = false;
  bool watching_exposure_ = false;
  // On Wayland, whether a window that has lost the compositor's activation is still drawn:
  // the compositor answers a frame only for a window on the screen.
  enum class SightProbe { spNone, spAwaitingFrame };
  SightProbe sight_probe_ = SightProbe::spNone;
  QTimer sight_deadline_;
};
