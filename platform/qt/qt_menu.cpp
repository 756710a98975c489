#include "platform/qt/qt_menu.h"

#include <QMenu>

#include "platform/application.h"
#include "platform/qt/qt_text.h"

namespace {

// Whether target is still one of the components that root owns, however deep.
bool Holds(const TComponent& root, const TComponent* target) {
  for (const TComponent* component : root.Components()) {
    if (component == target || Holds(*component, target)) return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<QMenu> ShowPopupMenu(TPopupMenu& menu, int x, int y) {
  TApplication& application = menu.App();
  auto shown = std::make_unique<QMenu>();
  for (TMenuItem* item : menu.Items) {
    if (!item->Visible) continue;
    QAction* action = shown->addAction(QtText(item->Caption));
    action->setEnabled(item->Enabled);
    QObject::connect(action, &QAction::triggered, [&application, item] {
      application.Loop().PostTask([&application, item] {
        if (!Holds(application, item) || !item->Enabled || !item->Visible) return;
        application.Dispatch([item] { item->Click(); });
      });
    });
  }
  shown->popup(QPoint(x, y));
  return shown;
}
