#include "desktops/sim/transcript_events.h"

#include <cstdint>
#include <cstring>

#include "platform/controls.h"

namespace {

std::string FieldText(const char* field, std::size_t size) {
  return AnsiToUtf8(AnsiString(field, strnlen(field, size)));
}

}  // namespace

const char* BoxButtonName(int button) {
  switch (button) {
    case IDYES:
      return "yes";
    case IDNO:
      return "no";
    default:
      return "ok";
  }
}

JsonObject BoxRequestJson(const BoxRequest& request) {
  JsonObject event;
  switch (request.kind) {
    case BoxKind::bkMessageBox:
      event.Add("event", "messagebox")
          .Add("text", AnsiToUtf8(request.text))
          .Add("caption", AnsiToUtf8(request.caption))
          .Add("style", request.style);
      break;
    case BoxKind::bkShowMessage:
      event.Add("event", "showmessage").Add("text", AnsiToUtf8(request.text));
      break;
    case BoxKind::bkError:
      event.Add("event", "error").Add("text", AnsiToUtf8(request.text));
      break;
  }
  return event;
}

JsonObject NotifyRecordJson(const NOTIFYICONDATAA& record) {
  JsonObject json;
  json.Add("cbSize", record.cbSize)
      .Add("uFlags", record.uFlags)
      .Add("uCallbackMessage", record.uCallbackMessage)
      .Add("hIcon", static_cast<std::int64_t>(record.hIcon))
      .Add("dwState", record.dwState)
      .Add("dwStateMask", record.dwStateMask)
      .Add("szTip", FieldText(record.szTip, sizeof record.szTip))
      .Add("szInfo", FieldText(record.szInfo, sizeof record.szInfo))
      .Add("szInfoTitle", FieldText(record.szInfoTitle, sizeof record.szInfoTitle))
      .Add("dwInfoFlags", record.dwInfoFlags)
      .Add("uTimeout", record.uTimeout);
  return json;
}

JsonObject ShellNotifyEvent(DWORD operation, bool ok, const NOTIFYICONDATAA& record) {
  const char* op = operation == NIM_ADD      ? "add"
                   : operation == NIM_MODIFY ? "modify"
                   : operation == NIM_DELETE ? "delete"
                                             : "unknown";
  return JsonObject().Add("event", "shell_notify").Add("op", op).Add("ok", ok).Add("record", NotifyRecordJson(record));
}

JsonObject ShellOpenEvent(const AnsiString& operation, const AnsiString& file, int show) {
  return JsonObject()
      .Add("event", "shell_open")
      .Add("operation", AnsiToUtf8(operation))
      .Add("file", AnsiToUtf8(file))
      .Add("show", show);
}

JsonObject ShowWindowEvent(const std::string& target, int show_command) {
  return JsonObject().Add("event", "show_window").Add("target", target).Add("cmd", show_command);
}

JsonObject ForegroundEvent(const std::string& target) { return JsonObject().Add("event", "foreground").Add("target", target); }

JsonObject PopupEvent(const TPopupMenu& menu, int x, int y) {
  return JsonObject().Add("event", "popup").Add("menu", AnsiToUtf8(menu.Name)).Add("x", x).Add("y", y);
}

JsonObject NavigateEvent(const std::string& browser, const std::string& url, int stage) {
  return JsonObject().Add("event", "navigate").Add("browser", browser).Add("url", url).Add("stage", stage);
}

JsonObject CompleteEvent(const std::string& browser, const std::string& url, bool top) {
  return JsonObject().Add("event", "complete").Add("browser", browser).Add("url", url).Add("top", top);
}

JsonObject AcceleratorEvent(const MSG& message) {
  return JsonObject()
      .Add("event", "accelerator")
      .Add("message", message.message)
      .Add("wParam", static_cast<std::int64_t>(message.wParam));
}

void TranscriptObserver::BrowserNavigating(const std::string& browser, const std::string& url, int tag) {
  Record(NavigateEvent(browser, url, tag));
}

void TranscriptObserver::BrowserCompleted(const std::string& browser, const std::string& url, bool top) {
  Record(CompleteEvent(browser, url, top));
}

void TranscriptObserver::AcceleratorOffered(const MSG& message) { Record(AcceleratorEvent(message)); }
