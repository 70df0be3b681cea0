// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the fuzz target's seed corpus: the Luna style packed as the
// program carries it, its source as plain style data, and a few broken
// files made from them.
//
//   fuzzseeds LUNA_SOURCE OUTPUT_FOLDER

#include "style/styleformat.h"

#include <zlib.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

std::string readAll(const char *path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool write(const std::string &folder, const char *name, const std::string &bytes)
{
    std::ofstream out(folder + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}

std::string styleFile(const std::string &data)
{
    uLongf size = compressBound(uLong(data.size()));
    std::string body(size, '\0');
    compress2(reinterpret_cast<Bytef *>(body.data()), &size,
              reinterpret_cast<const Bytef *>(data.data()), uLong(data.size()), 9);
    body.resize(size);
    return std::string(platform::kStyleFileHeader, platform::kStyleFileHeaderSize) + body;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::cerr << "usage: fuzzseeds LUNA_SOURCE OUTPUT_FOLDER\n";
        return 2;
    }
    const std::string source = readAll(argv[1]);
    const std::string folder = argv[2];
    // Packed at the strongest level, as the build packs it.
    const std::string luna = styleFile(source);
    if (source.empty()) {
        std::cerr << "fuzzseeds: cannot read the Luna style\n";
        return 1;
    }

    std::string flipped = luna;
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x5a);
    const std::string header(platform::kStyleFileHeader, platform::kStyleFileHeaderSize);

    const bool ok = write(folder, "luna", luna) && write(folder, "luna-source", source)
        && write(folder, "luna-truncated", luna.substr(0, luna.size() / 2))
        && write(folder, "luna-trailing-byte", luna + "x")
        && write(folder, "luna-flipped-byte", flipped) && write(folder, "header-only", header)
        && write(folder, "no-name", styleFile("[Palette]\nWindow = #ffffff\n[StyleSheet]\n"))
        && write(folder, "bad-colour",
                 styleFile("[Style]\nName = Bad\n[Palette]\nDisabled.Text = #12345\n"))
        && write(folder, "unknown-section", styleFile("[Style]\nName = Bad\n[Fonts]\nSize = 9\n"));
    if (!ok) {
        std::cerr << "fuzzseeds: cannot write into " << folder << '\n';
        return 1;
    }
    return 0;
}
