// SPDX-FileCopyrightText: 2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The browser's HTTP transport: each request is one emscripten_fetch (the browser's XMLHttpRequest)
// into memory, with the desktop's limits: the body's size (refused as soon as the answer announces
// more, and cut off when more arrives), the whole transfer's time, http and https only. The browser
// follows redirects itself, and the page's origin rules apply (a server of another origin must allow
// it, CORS). No thread: the browser calls back on the page's own.
#include <memory>
#include <string>
#include <string_view>

#include "platform/net/HttpTransport.hpp"

namespace zentik::web {

std::shared_ptr<HttpTransport> MakeFetchTransport();

// The media type among raw response headers ("Content-Type: Image/PNG; q=1\r\n" -> "image/png"); ""
// when none is named.
std::string ContentTypeOf(std::string_view headers);

}  // namespace zentik::web
