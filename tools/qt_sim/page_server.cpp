#include "tools/qt_sim/page_server.h"

#include <stdexcept>

#include <httplib.h>

PageServer::PageServer() : server_(std::make_unique<httplib::Server>()) {
  server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
    response.set_content(BodyFor(request.target), "text/html; charset=utf-8");
  });
  const int port = server_->bind_to_any_port("127.0.0.1");
  if (port <= 0) throw std::runtime_error("the page server cannot listen on loopback");
  address_ = "127.0.0.1:" + std::to_string(port);
  // The socket listens from the bind on: requests made before the thread runs wait for it.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
}

PageServer::~PageServer() {
  server_->stop();
  thread_.join();
}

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
