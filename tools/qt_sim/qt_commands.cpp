// The scenario's commands on the real desktop. User actions are real input: key and mouse
// events on the real widgets, the window's own close and minimize, the real popup menu
// and the tray icon's own signals. They reach the program the way a person's do, through
// the peers, which post them to the program's loop.

#include "tools/qt_sim/qt_commands.h"

#include <limits>
#include <map>
#include <string_view>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include "app/Unit1.h"
#include "login/service_address.h"
#include "tools/qt_sim/page_server.h"
#include "tools/qt_sim/qt_driver.h"
#include "tools/sim/script_error.h"
#include "tools/sim/script_reader.h"
#include "tools/sim/script_values.h"
#include "tools/sim/service_admin.h"
#include "tools/sim/settings_file.h"
#include "tools/sim/state_json.h"
#include "tools/sim/store_json.h"

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
// How long a page may take to run the script of a `field` line.
constexpr std::int64_t kScriptPatienceMs = 5'000;

[[noreturn]] void NeedsSimulation(const ScriptLine& line, const char* what) {
  throw ScriptError(line.Word(0) + " needs the simulated desktop: " + what);
}

// The named control of the given kind; a name that the window does not hold as that kind
// is the script's mistake.
template <class Control>
Control& FindControl(QtDriver& driver, const std::string& name, const char* kind) {
  auto* control = dynamic_cast<Control*>(driver.Form().FindComponent(Utf8ToAnsi(name)));
  if (!control) throw ScriptError("the window has no " + std::string(kind) + " named '" + name + "'");
  return *control;
}

// Whether the person can reach the control; when not, the transcript says why, as on the
// simulated desktop, and the input is not given.
bool Reachable(QtDriver& driver, const ScriptLine& line, TControl& control) {
  const TForm1& form = driver.Form();
  const char* reason = !control.Enabled ? "disabled" : !control.Visible || !form.Visible ? "hidden" : nullptr;
  if (!reason) return true;
  driver.Emit(JsonObject()
                  .Add("event", line.Word(0) + "_ignored")
                  .Add("control", AnsiToUtf8(control.Name))
                  .Add("reason", reason));
  return false;
}

void Clock(QtDriver&, const ScriptLine& line) {
  // The real clock is now already.
  if (line.Word(1) != "now") NeedsSimulation(line, "the real desktop's clock cannot be set");
}

void Page(QtDriver& driver, const ScriptLine& line) {
  std::string url = line.Word(1);
  if (!url.starts_with("http")) url = AnsiToUtf8(ServiceBase()) + url;
  PageServer& pages = driver.Pages();
  pages.Serve(url, line.Text(2));
  const std::size_t host_begin = url.find("://") + 3;
  const std::string host = url.substr(host_begin, url.find_first_of(":/", host_begin) - host_begin);
  driver.Route(host, pages.Address());
}

void Route(QtDriver& driver, const ScriptLine& line) {
  driver.Route(line.Word(1), AddressArgument(line, 2));
}

void Service(QtDriver& driver, const ScriptLine& line) {
  RunServiceLine(
      line, [&driver](const std::string& host) { return driver.RouteFor(host); },
      [&driver](const JsonObject& event) { driver.Emit(event); });
}

void Ini(QtDriver& driver, const ScriptLine& line) {
  WriteSettingsFile(driver.ConfigFolder() + kSettingsFile, Utf8ToAnsi(line.Text(1)).bytes());
}

void Answer(QtDriver& driver, const ScriptLine& line) {
  const AnswerLine answer = ReadAnswer(line);
  driver.Desktop().QueueAnswer(ScriptedQtDesktop::BoxAnswer{answer.button, answer.after_ms, line.Line()});
}

void Store(QtDriver& driver, const ScriptLine&) {
  driver.Emit(StoreJson(driver.Real().Registry(), driver.ConfigFolder()));
}

void Start(QtDriver& driver, const ScriptLine&) { driver.StartProgram(); }

void Type(QtDriver& driver, const ScriptLine& line) {
  auto& edit = FindControl<TsEdit>(driver, line.Word(1), "edit box");
  if (!Reachable(driver, line, edit)) return;
  QWidget& widget = driver.Widget(line.Word(1));
  // What the box holds is replaced, as a person selects it all and types over it.
  QTest::keyClick(&widget, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&widget, Qt::Key_Backspace);
  QTest::keyClicks(&widget, QString::fromStdString(line.Text(2)));
}

void Check(QtDriver& driver, const ScriptLine& line) {
  auto& box = FindControl<TsCheckBox>(driver, line.Word(1), "check box");
  const bool checked = Choice(line, 2, {"on", "off"}) == 0;
  if (!Reachable(driver, line, box)) return;
  auto* widget = qobject_cast<QCheckBox*>(&driver.Widget(line.Word(1)));
  if (!widget) throw ScriptError("'" + line.Word(1) + "' is not shown as a check box");
  if (widget->isChecked() != checked) QTest::mouseClick(widget, Qt::LeftButton);
}

void Click(QtDriver& driver, const ScriptLine& line) {
  auto& button = FindControl<TsBitBtn>(driver, line.Word(1), "button");
  if (!Reachable(driver, line, button)) return;
  QTest::mouseClick(&driver.Widget(line.Word(1)), Qt::LeftButton);
}

// The gestures the real tray reports; the shell's separate presses and releases have no
// counterpart there.
void Tray(QtDriver& driver, const ScriptLine& line) {
  const std::optional<QtTray::IconKey> key = driver.Desktop().FirstIcon();
  if (!key) {
    driver.Emit(JsonObject().Add("event", "tray_ignored").Add("reason", "no icon in the notification area"));
    return;
  }
  const std::string& word = line.Word(1);
  QtTray& tray = driver.Real().Tray();
  QSystemTrayIcon* icon = tray.IconOf(*key);
  if (word == "balloonclick") {
    // Where no tray host shows the icon, the tray's own handler stands in for its signal.
    if (icon) return Q_EMIT icon->messageClicked();
    return tray.BalloonClicked(*key);
  }
  static const std::map<std::string_view, QSystemTrayIcon::ActivationReason> kGestures = {
      {"lup", QSystemTrayIcon::Trigger},
      {"ldbl", QSystemTrayIcon::DoubleClick},
      {"rup", QSystemTrayIcon::Context},
      {"mup", QSystemTrayIcon::MiddleClick}};
  const auto found = kGestures.find(word);
  if (found == kGestures.end()) {
    throw ScriptError("tray " + word + " is no gesture of the real tray; it has lup, ldbl, rup, mup and balloonclick");
  }
  if (icon) return Q_EMIT icon->activated(found->second);
  tray.Activated(*key, found->second);
}

QMenu* MenuOnScreen() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible()) return menu;
  }
  return nullptr;
}

void Menu(QtDriver& driver, const ScriptLine& line) {
  TMenuItem* item = &TrayMenuItem(driver.Form(), line, 1);
  if (!item->Enabled || !item->Visible) {
    driver.Emit(JsonObject().Add("event", "menu_ignored").Add("item", AnsiToUtf8(item->Name)));
    return;
  }
  QMenu* menu = MenuOnScreen();
  if (!menu) throw ScriptError("menu " + line.Text(1) + ": no menu is on screen");
  const QString caption = QString::fromStdString(AnsiToUtf8(item->Caption));
  for (QAction* action : menu->actions()) {
    if (action->text() != caption) continue;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    return;
  }
  throw ScriptError("menu " + line.Text(1) + ": the menu on screen has no such item");
}

void SysCommand(QtDriver& driver, const ScriptLine& line) {
  const bool minimize = Choice(line, 1, {"minimize", "restore"}) == 0;
  QWidget& window = driver.Widget(AnsiToUtf8(driver.Form().Name));
  // What the window manager does to the window, which reports it as it would a click on
  // the caption's buttons.
  window.setWindowState(minimize ? window.windowState() | Qt::WindowMinimized
                                 : window.windowState() & ~Qt::WindowMinimized);
}

void Close(QtDriver& driver, const ScriptLine&) { driver.Widget(AnsiToUtf8(driver.Form().Name)).close(); }

// A key as the scenario names it: a key name or one character.
Qt::Key QtKey(const ScriptLine& line) {
  const std::string& word = line.Word(2);
  static const std::map<std::string_view, Qt::Key> kNames = {{"back", Qt::Key_Backspace}, {"shift", Qt::Key_Shift},
                                                             {"ctrl", Qt::Key_Control},   {"alt", Qt::Key_Alt},
                                                             {"left", Qt::Key_Left},      {"right", Qt::Key_Right}};
  if (const auto found = kNames.find(word); found != kNames.end()) return found->second;
  if (word.size() == 1 && std::isalnum(static_cast<unsigned char>(word[0]))) {
    return static_cast<Qt::Key>(std::toupper(static_cast<unsigned char>(word[0])));
  }
  throw ScriptError("key " + word + ": the real desktop takes key names and letters or digits, not codes");
}

void Key(QtDriver& driver, const ScriptLine& line) {
  const std::size_t kind = Choice(line, 1, {"down", "up", "char"});
  const Qt::Key key = QtKey(line);
  QWidget* target = QApplication::focusWidget();
  if (!target) target = &driver.Widget(AnsiToUtf8(driver.Form().CppWebBrowser1->Name));
  if (kind == 0) return QTest::keyPress(target, key);
  if (kind == 1) return QTest::keyRelease(target, key);
  QTest::keyClick(target, key);
}

// The page's own script world sets every INPUT of that id, as the page's script would.
void Field(QtDriver& driver, const ScriptLine& line) {
  const std::string value = line.Text(2);
  auto* view = qobject_cast<QWebEngineView*>(&driver.Widget(AnsiToUtf8(driver.Form().CppWebBrowser1->Name)));
  if (!view) throw ScriptError("field: the client's browser is no web view");
  const QString script = QStringLiteral(
                             "(function (id, value) { var count = 0;"
                             "  document.querySelectorAll('input').forEach(function (input) {"
                             "    if (input.id === id) { input.value = value; ++count; } });"
                             "  return count; })(%1, %2)")
                             .arg(QString::fromStdString(JsonString(line.Word(1))),
                                  QString::fromStdString(JsonString(value)));
  std::optional<int> count;
  view->page()->runJavaScript(script, QWebEngineScript::MainWorld,
                              [&count](const QVariant& result) { count = result.toInt(); });
  const std::int64_t give_up = driver.Desktop().NowMs() + kScriptPatienceMs;
  while (!count && driver.Desktop().NowMs() < give_up) driver.Real().Idle(driver.Desktop().NowMs() + 50);
  if (!count) throw ScriptError("field " + line.Word(1) + ": the page did not run the script");
  driver.Emit(JsonObject().Add("event", "field").Add("id", line.Word(1)).Add("value", value).Add("count", *count));
}

void Wait(QtDriver& driver, const ScriptLine& line) { driver.Desktop().WaitFor(IntArgument(line, 1, 0, kIntMax)); }

void State(QtDriver& driver, const ScriptLine&) { driver.Emit(StateJson(driver.Form())); }

// The client's window as drawn, and where an X server runs, the whole screen with the tray
// and its balloon.
void Shot(QtDriver& driver, const ScriptLine& line) {
  const std::string& name = line.Word(1);
  if (name.find('/') != std::string::npos) throw ScriptError("shot " + name + ": a name, not a path");
  const std::string file = driver.ShotsFolder() + name + ".png";
  if (!driver.Widget(AnsiToUtf8(driver.Form().Name)).grab().save(QString::fromStdString(file))) {
    throw ScriptError("shot " + name + ": cannot write " + file);
  }
  JsonObject event;
  event.Add("event", "shot").Add("name", name).Add("file", file);
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    const std::string screen = driver.ShotsFolder() + name + "-screen.png";
    if (!QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(screen))) {
      throw ScriptError("shot " + name + ": cannot write " + screen);
    }
    event.Add("screen", screen);
  } else {
    event.AddNull("screen");
  }
  driver.Emit(event);
}

using Run = void (*)(QtDriver&, const ScriptLine&);

const std::map<std::string_view, Run>& Commands() {
  static const std::map<std::string_view, Run> table = {
      {"clock", Clock}, {"page", Page},   {"route", Route}, {"service", Service}, {"ini", Ini},
      {"answer", Answer}, {"store", Store}, {"start", Start}, {"type", Type},     {"check", Check},
      {"click", Click},  {"tray", Tray},   {"menu", Menu},   {"syscommand", SysCommand},
      {"close", Close},  {"key", Key},     {"field", Field}, {"wait", Wait},     {"state", State},
      {"shot", Shot},
  };
  return table;
}

}  // namespace

void RunQtCommand(QtDriver& driver, const ScriptLine& line) {
  const std::string& name = line.Word(0);
  if (const auto found = Commands().find(name); found != Commands().end()) return found->second(driver, line);
  // The rest set up a world that only the simulation has.
  static const std::map<std::string_view, const char*> kWhy = {
      {"screen", "the real screen's size is the display's"},
      {"latency", "real pages take the time they take"},
      {"shell", "the real shell cannot be told to refuse"},
      {"registry", "the real desktop keeps the account in a file of its own"},
      {"exe", "the real desktop's folder is the user's configuration folder"},
      {"endsession", "no session manager takes part in a scripted run"},
  };
  const auto why = kWhy.find(name);
  NeedsSimulation(line, why == kWhy.end() ? "it has no counterpart on the real desktop" : why->second);
}
