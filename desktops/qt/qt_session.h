#pragma once
// The X session manager's log-off, through Qt's session management: its query runs the
// system's end-of-session round through the program's windows, where the close question
// may refuse the log-off, and its order to end (Qt's quit) ends the program through its
// own end. Until an application is attached, Qt handles the session alone.

#include <QObject>

class QSessionManager;
class TApplication;

class QtSession final : public QObject {
 public:
  // Made once the QApplication exists.
  QtSession();

  void SetApplication(TApplication* application) { application_ = application; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CommitData(QSessionManager& manager);

  TApplication* application_ = nullptr;
};
