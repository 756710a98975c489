#pragma once
// The page that a browser on the simulated desktop shows, as the built-in engine parsed it,
// for those who play the page's part from outside the program.

#include "platform/browser.h"
#include "html/dom.h"

// Null before the first page.
[[nodiscard]] inline HtmlDocument* SimPageDocument(TCppWebBrowser& browser) {
  return dynamic_cast<HtmlDocument*>(browser.Document());
}
