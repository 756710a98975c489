#include "platform/qt/web/request_router.h"

#include <QUrl>
#include <QWebEngineUrlRequestInfo>

void RequestRouter::Route(const QString& host, const QString& target) {
  const qsizetype colon = target.lastIndexOf(':');
  Target where;
  where.address = colon < 0 ? target : target.left(colon);
  where.port = colon < 0 ? -1 : target.mid(colon + 1).toInt();
  routes_[host.toLower()] = where;
}

void RequestRouter::interceptRequest(QWebEngineUrlRequestInfo& info) {
  QUrl url = info.requestUrl();
  if (url.scheme() != "http" && url.scheme() != "https") return;
  const auto found = routes_.find(url.host().toLower());
  if (found == routes_.end()) return;
  url.setHost(found->second.address);
  url.setPort(found->second.port);
  info.redirect(url);
}
