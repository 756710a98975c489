#include "desktops/qt/web/request_router.h"

#include <QUrl>
#include <QWebEngineUrlRequestInfo>

namespace {

QString TargetOf(const QUrl& url) { return url.host() + ':' + QString::number(url.port()); }

}  // namespace

void RequestRouter::Route(const QString& host, const QString& target) {
  const qsizetype colon = target.lastIndexOf(':');
  Target where;
  where.address = colon < 0 ? target : target.left(colon);
  where.port = colon < 0 ? -1 : target.mid(colon + 1).toInt();
  routes_[host.toLower()] = where;
  hosts_[where.address + ':' + QString::number(where.port)] = host.toLower();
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

QString RequestRouter::Unrouted(const QString& url) const {
  QUrl parsed(url);
  const auto routed = hosts_.find(TargetOf(parsed));
  if (routed == hosts_.end()) return url;
  parsed.setHost(routed->second);
  parsed.setPort(-1);
  return parsed.toString();
}
