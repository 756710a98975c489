#pragma once
// The pages the engine tests load, served on loopback from inside the test process.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

#include "tools/loopback_server.h"

class PageServer final {
 public:
  // The page with the marker fields; its text says hello in code page 936, which it does not
  // declare.
  static constexpr const char* kFieldsPage =
      "<html><head><title>fields</title></head><body>Hello \xC4\xE3\xBA\xC3"
      "<input id=\"client_new_msg\" value=\"3\"><input id=\"client_exit\" value=\"0\"></body></html>";
  // Raises the count field every 2 ms, kRaises times in all: the field lists the numbers of
  // the raises since it was last reset to "0", and the raises field says how many there
  // have been, so that a reader can tell what the page did.
  static constexpr int kRaises = 400;
  static constexpr int kLargeFields = 25;

  // more_pages adds a test's own pages, which must be in place before the server listens.
  explicit PageServer(const std::function<void(httplib::Server&)>& more_pages = {})
      : server_([this, &more_pages](httplib::Server& server) {
          if (more_pages) more_pages(server);
          AddPages(server);
        }) {}
  ~PageServer() { Release(); }
  PageServer(const PageServer&) = delete;
  PageServer& operator=(const PageServer&) = delete;

  [[nodiscard]] std::string Url(const std::string& path) const { return "http://" + server_.Address() + path; }
  [[nodiscard]] int Port() const { return server_.Port(); }
  // Whether the hanging page has started its endless loop.
  [[nodiscard]] bool Spinning() const { return spinning_; }
  void Release() {
    {
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    released_signal_.notify_all();
  }

 private:
  void AddPages(httplib::Server& server) {
    const auto serve = [&server](const std::string& path, std::string page) {
      server.Get(path, [page = std::move(page)](const httplib::Request&, httplib::Response& response) {
        response.set_content(page, "text/html");
      });
    };
    serve("/fields", kFieldsPage);
    serve("/frames",
          "<html><body>Top<iframe src=\"/frame/a\"></iframe><iframe src=\"/frame/b\"></iframe></body></html>");
    serve("/frame/a", "<html><body>A</body></html>");
    serve("/frame/b", "<html><body>B</body></html>");
    server.Get("/picture", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(std::string("\x89PNG\r\n\x1A\n\0\0\0\0", 12), "image/png");
    });
    serve("/race",
          "<html><body><input id=\"count\" value=\"0\"><input id=\"raises\" value=\"0\"><script>"
          "let raised = 0;"
          "const raise = setInterval(() => {"
          "  const count = document.getElementById('count');"
          "  count.value = (count.value === '0' ? '' : count.value + ',') + String(++raised);"
          "  document.getElementById('raises').value = String(raised);"
          "  if (raised === " + std::to_string(kRaises) + ") clearInterval(raise);"
          "}, 2);"
          "</script></body></html>");
    // Says so, on its way into the endless loop, so that a test can wait for the spin.
    serve("/hang",
          "<html><body>Busy<input id=\"client_exit\" value=\"0\"><script>"
          "addEventListener('load', () => setTimeout(() => { navigator.sendBeacon('/spinning'); for (;;) {} }, 0));"
          "</script></body></html>");
    server.Post("/spinning", [this](const httplib::Request&, httplib::Response&) { spinning_ = true; });
    serve("/many", ManyElements());
    serve("/many-hang", ManyElements() + "<script>addEventListener('load', () => setTimeout(() => { for (;;) {} }, 0));</script>");
    serve("/large", LargeFields());
    // Held until the test lets it go, so that a navigation can overtake it.
    server.Get("/held", [this](const httplib::Request&, httplib::Response& response) {
      std::unique_lock lock(mutex_);
      released_signal_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
      response.set_content("<html><body>late<input id=\"late\" value=\"1\"></body></html>", "text/html");
    });
  }

  // A page of 5,000 elements with the exit marker at rest among them.
  static std::string ManyElements() {
    std::string page = "<html><head><title>many</title></head><body><input id=\"client_new_msg\" value=\"0\">";
    for (int i = 0; i < 4995; ++i) page += "<span id=\"s" + std::to_string(i) + "\">x</span>";
    return page + "<input id=\"client_exit\" value=\"0\"></body></html>";
  }

  // kLargeFields hidden inputs of 1 MB each beside the exit marker, filled by the page's
  // script before its load (hidden, so that the renderer does not lay their text out).
  static std::string LargeFields() {
    std::string page = "<html><body><input id=\"client_exit\" value=\"0\">";
    for (int i = 0; i < kLargeFields; ++i) page += "<input type=\"hidden\" id=\"large" + std::to_string(i) + "\">";
    return page +
           "<script>for (const e of document.querySelectorAll('input[id^=large]')) e.value = 'x'.repeat(1 << 20);"
           "</script></body></html>";
  }

  std::mutex mutex_;
  std::condition_variable released_signal_;
  bool released_ = false;
  std::atomic<bool> spinning_ = false;
  // Last, so that it stops answering before what its pages use goes.
  LoopbackServer server_;
};
