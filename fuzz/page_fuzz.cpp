// The page engine: the first line is the reply's Content-Type, the rest its body, and every
// frame the page names gets the same reply, so frames load frames as deep as the engine
// lets them. The tree must stay within the nesting limit and the load's budget, and the
// load must finish.

#include <deque>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "html/markup_limits.h"
#include "html/page_text.h"
#include "html/web_view.h"

namespace {

class SameReplyFetcher final : public Fetcher {
 public:
  explicit SameReplyFetcher(Response reply) : reply_(std::move(reply)) {}
  std::uint64_t Fetch(const std::string&, Callback done) override {
    queue_.push_back({next_ticket_, std::move(done)});
    return next_ticket_++;
  }
  void Cancel(std::uint64_t ticket) override {
    std::erase_if(queue_, [ticket](const Queued& queued) { return queued.ticket == ticket; });
  }
  void DeliverAll() {
    while (!queue_.empty()) {
      Callback done = std::move(queue_.front().done);
      queue_.pop_front();
      done(reply_);
    }
  }

 private:
  struct Queued {
    std::uint64_t ticket;
    Callback done;
  };
  Response reply_;
  std::deque<Queued> queue_;
  std::uint64_t next_ticket_ = 1;
};

class Frames final : public WebView::Listener {
 public:
  void FrameComplete(IDispatch* frame, const std::string&) override {
    documents.push_back(static_cast<HtmlDocument*>(frame));
  }
  void DocumentComplete(const std::string&) override { ++completions; }
  std::vector<HtmlDocument*> documents;
  int completions = 0;
};

std::size_t Depth(const HtmlDocument& document) {
  std::size_t deepest = 0;
  std::vector<std::pair<const HtmlElement*, std::size_t>> pending;
  if (!document.All().empty()) pending.push_back({document.All().front(), 1});
  while (!pending.empty()) {
    const auto [element, depth] = pending.back();
    pending.pop_back();
    deepest = std::max(deepest, depth);
    for (const HtmlElement::Child& child : element->Children()) {
      if (const auto* inner = std::get_if<HtmlElement*>(&child)) pending.push_back({*inner, depth + 1});
    }
  }
  return deepest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto [content_type, body] = FirstLine(InputText(data, size));
  SameReplyFetcher fetcher({std::string(body), std::string(content_type), {}});
  Frames frames;
  WebView view(fetcher, frames);
  view.Navigate("http://fuzz.test/page");
  fetcher.DeliverAll();
  FUZZ_CHECK(!view.Busy() && frames.completions == 1);
  frames.documents.push_back(view.Document());
  std::size_t elements = 0;
  for (HtmlDocument* document : frames.documents) {
    FUZZ_CHECK(Depth(*document) <= kMaxNesting);
    elements += document->All().size();
    (void)document->BodyText();
  }
  FUZZ_CHECK(elements <= PageBudget{}.elements + 3 * frames.documents.size());
  return 0;
}
