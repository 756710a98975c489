#include "tools/qt_sim/page_server.h"

#include "tools/loopback_server.h"

PageServer::PageServer()
    : server_(std::make_unique<LoopbackServer>([this](httplib::Server& server) {
        server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
          response.set_content(BodyFor(request.target), "text/html; charset=utf-8");
        });
      })) {}

PageServer::~PageServer() = default;

std::string PageServer::Address() const { return server_->Address(); }

void PageServer::Serve(const std::string& url, const std::string& body) {
  // The route takes every page's host to this one server, which sees only the path.
  const std::size_t host = url.find("://");
  const std::size_t path = host == std::string::npos ? std::string::npos : url.find('/', host + 3);
  const std::string prefix = path == std::string::npos ? "/" : url.substr(path);
  std::lock_guard lock(mutex_);
  for (Page& page : pages_) {
    if (page.prefix == prefix) {
      page.body = body;
      return;
    }
  }
  pages_.push_back(Page{prefix, body});
}

std::string PageServer::BodyFor(const std::string& target) {
  std::lock_guard lock(mutex_);
  const Page* best = nullptr;
  for (const Page& page : pages_) {
    if (target.starts_with(page.prefix) && (!best || page.prefix.size() > best->prefix.size())) best = &page;
  }
  return best ? best->body : std::string();
}
