#pragma once
// The page engine behind the browser control: loads a page through a Fetcher, parses it,
// loads its frames, and reports frame completions before the page's own completion.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/automation.h"
#include "platform/browser_engine.h"
#include "html/dom.h"

// The transport. Each backend brings its own: scripted pages in the simulated desktop,
// HTTP on a real one.
class Fetcher {
 public:
  struct Response {
    std::string body;          // the bytes as served; empty for a page that could not be had
    std::string content_type;  // the Content-Type header, may carry "; charset=..."
    std::string final_url;     // after redirects; empty means the requested address
  };
  using Callback = std::function<void(Response)>;

  virtual ~Fetcher() = default;
  // Starts loading url. done runs later on the GUI thread, never inside Fetch, unless the
  // ticket is cancelled first.
  virtual std::uint64_t Fetch(const std::string& url, Callback done) = 0;
  virtual void Cancel(std::uint64_t ticket) = 0;
};

// The built-in engine: HTML parsed by the HTML5 rules, no scripts.
class WebView final : public BrowserEngine {
 public:
  WebView(Fetcher& fetcher, Listener& listener);
  ~WebView() override;
  WebView(const WebView&) = delete;
  WebView& operator=(const WebView&) = delete;

  // Starts loading url (UTF-8), cancelling a load under way, whose completions never come.
  void Navigate(const std::string& url) override;
  [[nodiscard]] bool Busy() const override;
  [[nodiscard]] HtmlDocument* Document() const override;

 private:
  struct Load;
  struct LoadPart;
  void CancelLoad();
  void StartPart(const std::string& url, LoadPart* parent, int depth);
  void Deliver(LoadPart& part, Fetcher::Response response);
  void Arrived(LoadPart& part, Fetcher::Response response);
  void Completed(LoadPart& part);

  Fetcher& fetcher_;
  Listener& listener_;
  std::unique_ptr<HtmlDocument> document_;
  std::unique_ptr<Load> load_;
  std::uint64_t generation_ = 0;  // counts navigations, so a late reply can tell it is stale
  bool delivering_ = false;       // a reply is being handled, the listener's calls included
  // Loads cancelled while a reply was being handled; they go when it has been handled.
  std::vector<std::unique_ptr<Load>> retired_;
};
