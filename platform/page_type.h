#pragma once
// What a reply is, as its server declares it: a page to lay out or not. Both page engines
// decide so, the built-in one and a desktop's own.

#include <string_view>

// Whether a reply of this Content-Type is a page to lay out: HTML, text, or a reply whose
// server does not say. Anything else (an image, JSON, a download) is for a viewer.
[[nodiscard]] bool IsPageType(std::string_view content_type);
