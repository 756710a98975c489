#include "desktops/qt/qt_menu.h"

#include <QMenu>

#include "platform/application.h"
#include "desktops/qt/qt_text.h"

namespace {

// Whether target is still one of the components that root owns, however deep; target is
// only compared, never followed, so it may be a component that is gone.
bool Holds(const TComponent& root, const TComponent* target) {
  for (const TComponent* component : root.Components()) {
    if (component == target || Holds(*component, target)) return true;
  }
  return false;
}

}  // namespace

MenuItems ItemsOf(const TPopupMenu& menu) {
  MenuItems items;
  for (TMenuItem* item : menu.Items) items.emplace_back(item, item->Caption, item->Enabled, item->Visible);
  return items;
}

void FillMenu(QMenu& target, TPopupMenu& menu) {
  TApplication& application = menu.App();
  for (TMenuItem* item : menu.Items) {
    if (!item->Visible) continue;
    QAction* action = target.addAction(QtText(item->Caption));
    action->setEnabled(item->Enabled);
    QObject::connect(action, &QAction::triggered, [&application, item] {
      application.Loop().PostTask([&application, item] {
        if (!Holds(application, item) || !item->Enabled || !item->Visible) return;
        application.Dispatch([item] { item->Click(); });
      });
    });
  }
}

std::unique_ptr<QMenu> ShowPopupMenu(TPopupMenu& menu, int x, int y) {
  auto shown = std::make_unique<QMenu>();
  FillMenu(*shown, menu);
  shown->popup(QPoint(x, y));
  return shown;
}
