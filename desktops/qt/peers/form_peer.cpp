#include "desktops/qt/peers/form_peer.h"

#include <algorithm>

#include "platform/application.h"
#include "desktops/qt/peers/accessible_form.h"
#include "desktops/qt/peers/control_peers.h"
#include "desktops/qt/qt_text.h"

namespace {

Qt::WindowFlags FlagsOf(const TBorderIcons& icons, bool maximized) {
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (icons.biSystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (icons.biMinimize) flags |= Qt::WindowMinimizeButtonHint;
  // The border's buttons are also the functions the window manager allows (the Motif
  // hints): one that obeys them (xfwm4) refuses to maximize a window without the
  // maximize button, whoever asks. A window the program shows maximized offers it.
  if (icons.biMaximize || maximized) flags |= Qt::WindowMaximizeButtonHint;
  return flags;
}

// Marks the program's pushes, so that the window's own reports stay quiet meanwhile.
class Pushing final {
 public:
  explicit Pushing(FormWindow& window) : window_(window) { window_.pushing = true; }
  ~Pushing() { window_.pushing = false; }
  Pushing(const Pushing&) = delete;
  Pushing& operator=(const Pushing&) = delete;

 private:
  FormWindow& window_;
};

}  // namespace

FormPeer::FormPeer(TForm& form, std::function<bool()> can_hide)
    : QtPeer(form.App().Loop()), form_(form), can_hide_(std::move(can_hide)) {
  static const bool served = (ServeFormAccessibility(), true);
  (void)served;
  window_ = std::make_unique<FormWindow>(FormWindow::Handlers{
      [this] { PostCommand(WM_CLOSE, 0); },
      [this](bool minimized) { MinimizedChanged(minimized); },
  });
  window_->setObjectName(QString::fromStdString(form.Name.bytes()));
}

// The controls' peers went with the controls, before this one: their widgets are gone.
FormPeer::~FormPeer() = default;

void FormPeer::Sync() {
  const Pushing pushing(*window_);
  if (caption_.Changed(form_.Caption)) window_->setWindowTitle(QtText(form_.Caption));
  SyncControls();
  SyncTabOrder();
  // The form keeps its state while it is hidden or minimized: a maximized window on its
  // way to the tray or the task bar keeps its size, and never shows a frame of another
  // size before it leaves the maximized state.
  const bool maximized = form_.WindowState == TWindowState::wsMaximized;
  const TBorderIcons& icons = form_.BorderIcons;
  if (border_icons_.Changed({icons.biSystemMenu, icons.biMinimize, icons.biMaximize || maximized})) {
    window_->ChangeFlags(FlagsOf(icons, maximized));
  }
  const Showing wanted = Wanted();
  if (size_.Changed({form_.ClientWidth, form_.ClientHeight, maximized})) {
    if (maximized) {
      window_->FreeSize();
    } else {
      // The login window is of fixed size, as its border says.
      window_->KeepSize(QSize(form_.ClientWidth, form_.ClientHeight));
    }
  }
  // On Wayland the compositor places windows: Qt keeps the place only as the window's own
  // idea of where it is, and the form keeps the place it computed.
  if (position_.Changed({form_.Left, form_.Top})) window_->move(form_.Left, form_.Top);
  if (showing_.Changed(wanted)) Show(wanted);
}

FormPeer::Showing FormPeer::Wanted() const {
  const TApplication& application = form_.App();
  if (form_.Visible && application.WindowVisible()) {
    switch (form_.WindowState) {
      case TWindowState::wsMaximized:
        return Showing::shMaximized;
      case TWindowState::wsMinimized:
        return Showing::shMinimized;
      case TWindowState::wsNormal:
        return Showing::shNormal;
    }
  }
  // Nothing could bring a hidden window back: the task bar has to.
  if (application.Minimized() && !can_hide_()) return Showing::shMinimized;
  return Showing::shHidden;
}

void FormPeer::Show(Showing showing) {
  switch (showing) {
    case Showing::shHidden:
      window_->hide();
      break;
    case Showing::shMinimized:
      window_->showMinimized();
      break;
    case Showing::shNormal:
      window_->LeaveMinimized();
      window_->showNormal();
      break;
    case Showing::shMaximized:
      window_->LeaveMinimized();
      window_->showMaximized();
      break;
  }
}

void FormPeer::SyncControls() {
  // Every peer is made before any is synced, so that one finds another's widget: a label
  // the widget of the control it names.
  for (TComponent* component : form_.Components()) {
    auto* control = dynamic_cast<TControl*>(component);
    if (control && !control->Peer()) {
      if (std::unique_ptr<QtPeer> peer = MakeControlPeer(*control, window_.get())) control->SetPeer(std::move(peer));
    }
  }
  for (TComponent* component : form_.Components()) {
    const auto* control = dynamic_cast<TControl*>(component);
    if (control && control->Peer()) static_cast<QtPeer*>(control->Peer())->Sync();
  }
}

void FormPeer::SyncTabOrder() {
  std::vector<std::pair<int, QWidget*>> ordered;
  for (TComponent* component : form_.Components()) {
    const auto* control = dynamic_cast<TControl*>(component);
    const auto* peer = control ? dynamic_cast<WidgetPeer*>(control->Peer()) : nullptr;
    if (peer && peer->Widget() && control->TabOrder >= 0) ordered.emplace_back(control->TabOrder, peer->Widget());
  }
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<QWidget*> chain;
  for (const auto& [order, widget] : ordered) chain.push_back(widget);
  if (!tab_order_.Changed(chain)) return;
  for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void FormPeer::Raise() {
  if (!window_->isVisible()) return;
  window_->raise();
  window_->activateWindow();
}

void FormPeer::PostCommand(UINT message, WPARAM command) {
  loop_.PostMessage(form_.Handle(), message, command);
  loop_.backend().Wake();
}

void FormPeer::MinimizedChanged(bool minimized) {
  // Only a change that the program has not made itself goes to it.
  const bool application_minimized = form_.App().Minimized();
  if (minimized && !application_minimized) PostCommand(WM_SYSCOMMAND, SC_MINIMIZE);
  // A window on its way to the tray comes back only through the tray icon. The window
  // manager may still report it as no longer minimized before it is hidden, while it
  // iconifies it: that is no person's doing.
  if (!minimized && application_minimized && Wanted() != Showing::shHidden) PostCommand(WM_SYSCOMMAND, SC_RESTORE);
}

void SyncForms(TApplication& application, const std::function<bool()>& can_hide) {
  for (TComponent* component : application.Components()) {
    auto* form = dynamic_cast<TForm*>(component);
    if (!form) continue;
    if (!form->Peer()) form->SetPeer(std::make_unique<FormPeer>(*form, can_hide));
    static_cast<FormPeer*>(form->Peer())->Sync();
  }
}
