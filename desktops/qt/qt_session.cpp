#include "desktops/qt/qt_session.h"

#include <QEvent>
#include <QGuiApplication>
#include <QSessionManager>

#include "platform/application.h"
#include "platform/session_end.h"

QtSession::QtSession() {
  // The program keeps no state to be restored from: started again at the next log-in it
  // would only be a second start the person did not ask for.
  const auto no_restart = [](QSessionManager& manager) { manager.setRestartHint(QSessionManager::RestartNever); };
  connect(qApp, &QGuiApplication::saveStateRequest, this, no_restart, Qt::DirectConnection);
  connect(qApp, &QGuiApplication::commitDataRequest, this,
          [this, no_restart](QSessionManager& manager) {
            no_restart(manager);
            CommitData(manager);
          },
          Qt::DirectConnection);
  qApp->installEventFilter(this);
}

void QtSession::CommitData(QSessionManager& manager) {
  // Qt does not tell a log-off from a checkpoint, which ends nothing; at a checkpoint
  // that lets the client talk to the person the question shows as well, and its answer
  // changes nothing.
  if (!application_) return;
  // The close question may show only once the manager lets this client talk to the
  // person; a manager that does not lets the log-off go on, as nobody could refuse it.
  if (!manager.allowsInteraction()) return;
  if (AllAgreed(QueryEndSession(*application_))) return;  // the end comes with the manager's order
  manager.cancel();
  EndSession(*application_, false);
}

bool QtSession::eventFilter(QObject* watched, QEvent* event) {
  if (watched != qApp || event->type() != QEvent::Quit || !application_) return false;
  // Qt's own handling would close every window, the tray icon's among them, and the
  // program would ask its close question again. The session ends here: the windows hear
  // it, and the program ends as it always does.
  EndSession(*application_, true);
  application_->Terminate();
  return true;
}
