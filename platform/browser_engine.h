#pragma once
// What the browser control needs of a page engine: it loads an address, says whether a
// load is under way, hands out the document shown as the page's automation object, and
// reports each frame's completion before the page's own. The desktop chooses the engine.

#include <string>

#include "platform/automation.h"

class BrowserEngine {
 public:
  class Listener {
   public:
    virtual ~Listener() = default;
    // frame is the dispatch object of the frame's document; url its address (UTF-8).
    virtual void FrameComplete(IDispatch* frame, const std::string& url) = 0;
    virtual void DocumentComplete(const std::string& url) = 0;
    // Both may call Navigate. Neither may throw: a load whose frame completion throws
    // never finishes.
  };

  virtual ~BrowserEngine() = default;

  // Starts loading url (UTF-8), cancelling a load under way, whose completions never come.
  virtual void Navigate(const std::string& url) = 0;
  // True from Navigate until the top-level completion has been reported.
  [[nodiscard]] virtual bool Busy() const = 0;
  // The document shown, or null before the first page has completed and while the page
  // cannot be shown (its renderer is gone, or it was given up on). It answers "all" and
  // "body" by late binding and is an IHTMLDocument2; it stays valid until the next page
  // completes.
  [[nodiscard]] virtual IDispatch* Document() const = 0;
};
