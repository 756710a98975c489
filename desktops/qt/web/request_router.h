#pragma once
// Sends requests for chosen host names to a loopback address instead. The engine's own
// host-resolver rules do not take hold for pages, so each request is redirected before it
// leaves; the page then sees the loopback address as its location, and so does the server
// in the request's Host header (the engine refuses a request whose Host is set by hand).
// The frame addresses that pages report are given back their host, as the program asked
// for that host and knows nothing of routes.

#include <QString>
#include <QWebEngineUrlRequestInterceptor>
#include <map>

class RequestRouter final : public QWebEngineUrlRequestInterceptor {
 public:
  // target is "ADDRESS:PORT".
  void Route(const QString& host, const QString& target);
  void interceptRequest(QWebEngineUrlRequestInfo& info) override;
  // url as it was before a route took it elsewhere.
  [[nodiscard]] QString Unrouted(const QString& url) const;

 private:
  struct Target {
    QString address;
    int port = -1;
  };
  // Called on the GUI thread only (Qt 6 intercepts there), so the tables need no lock.
  std::map<QString, Target> routes_;
  std::map<QString, QString> hosts_;  // "ADDRESS:PORT" to the host last routed there
};
