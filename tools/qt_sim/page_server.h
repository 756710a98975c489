#pragma once
// The scenario's pages for a real web engine: a small HTTP server on loopback that
// serves each page for every address starting with its prefix (the longest prefix wins,
// as on the simulated desktop), and an empty page for any other address. The pages'
// hosts are routed here, so a prefix is matched by its path alone.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class LoopbackServer;

class PageServer final {
 public:
  PageServer();
  ~PageServer();
  PageServer(const PageServer&) = delete;
  PageServer& operator=(const PageServer&) = delete;

  // "127.0.0.1:PORT", where the hosts of the pages are to be routed.
  [[nodiscard]] std::string Address() const;
  // url is a whole address ("http://HOST/PATH..."), the prefix of those it answers.
  void Serve(const std::string& url, const std::string& body);

 private:
  struct Page {
    std::string prefix;
    std::string body;
  };
  [[nodiscard]] std::string BodyFor(const std::string& target);

  std::mutex mutex_;
  std::vector<Page> pages_;
  // Last, so that it stops answering before the pages go.
  std::unique_ptr<LoopbackServer> server_;
};
