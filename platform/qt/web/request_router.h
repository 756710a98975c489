#pragma once
// Sends requests for chosen host names to a loopback address instead. The engine's own
// host-resolver rules do not take hold for pages, so each request is redirected before it
// leaves; the page then sees the loopback address as its location.

#include <QString>
#include <QWebEngineUrlRequestInterceptor>
#include <map>

class RequestRouter final : public QWebEngineUrlRequestInterceptor {
 public:
  // target is "ADDRESS:PORT".
  void Route(const QString& host, const QString& target);
  void interceptRequest(QWebEngineUrlRequestInfo& info) override;

 private:
  struct Target {
    QString address;
    int port = -1;
  };
  // Called on the GUI thread only (Qt 6 intercepts there), so the table needs no lock.
  std::map<QString, Target> routes_;
};
