// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// HTTP over libcurl: one worker thread runs every transfer, results go back to the frame loop
// through the request's shared state. Make it while the program is still one thread (libcurl's
// global set-up is not thread-safe): at the top of main, before the window and the sound.
#include <memory>

#include "platform/net/HttpTransport.hpp"

namespace zentik {

std::shared_ptr<HttpTransport> MakeCurlTransport();

}  // namespace zentik
