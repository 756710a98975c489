#include "desktops/qt/peers/control_peers.h"
#include "desktops/qt/web_context.h"

std::unique_ptr<QtPeer> MakeControlPeer(TControl& control, QWidget* form_window) {
  if (auto* label = dynamic_cast<TsLabel*>(&control)) return std::make_unique<LabelPeer>(*label, form_window);
  if (auto* image = dynamic_cast<TImage*>(&control)) return std::make_unique<ImagePeer>(*image, form_window);
  if (auto* edit = dynamic_cast<TsEdit*>(&control)) return std::make_unique<EditPeer>(*edit, form_window);
  if (auto* box = dynamic_cast<TsCheckBox*>(&control)) return std::make_unique<CheckBoxPeer>(*box, form_window);
  if (auto* button = dynamic_cast<TsBitBtn*>(&control)) return std::make_unique<ButtonPeer>(*button, form_window);
  if (auto* browser = dynamic_cast<TCppWebBrowser*>(&control)) {
    // The engine comes from this desktop, so it is the real one with a view to show.
    if (auto* engine = dynamic_cast<QtBrowserEngine*>(&browser->Engine())) {
      return std::make_unique<BrowserPeer>(*browser, engine->View(), form_window);
    }
  }
  return nullptr;
}
