// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Kept free of Qt so that the build-time packer shares these numbers with
// the reader: a style the packer accepts is one the program can read.

#include <cstddef>

namespace platform {

// The file starts with these bytes (no terminator), the zlib stream follows.
inline constexpr char kStyleFileHeader[] = "VCL_STYLE 2.0";
inline constexpr std::size_t kStyleFileHeaderSize = sizeof(kStyleFileHeader) - 1;

// A style sheet for the dozen widget kinds of one window is a few KiB, so
// 1 MiB is ample room while a hostile or broken resource can never make the
// reader allocate more than that.
inline constexpr std::size_t kMaxStyleDataBytes = 1024 * 1024;

// compress2 never makes a body more than a few hundred bytes larger than its
// input; anything twice the cap is not a style file and is refused unread.
inline constexpr std::size_t kMaxStyleBodyBytes = 2 * kMaxStyleDataBytes;

} // namespace platform
