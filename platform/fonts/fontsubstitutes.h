// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace platform {

// The window asks for the classic Simplified Chinese serif face "宋体"
// (SimSun). Where no installed font carries that name, point it at an
// installed Simplified Chinese serif face so the captions keep their look.
void installFontSubstitutes();

} // namespace platform
