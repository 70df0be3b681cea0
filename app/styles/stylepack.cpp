// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Turns the readable source of a style into the style file the program
// carries: the header, then the source as one zlib stream. Runs at build time.

#include "style/styleformat.h"

#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::cerr << "usage: stylepack SOURCE OUTPUT\n";
        return 2;
    }
    const char *sourcePath = argv[1];
    const char *outputPath = argv[2];

    std::ifstream in(sourcePath, std::ios::binary);
    const std::string source{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) {
        std::cerr << "stylepack: cannot read " << sourcePath << '\n';
        return 1;
    }
    // Fail the build rather than ship a style the program would pass over.
    if (source.size() > platform::kMaxStyleDataBytes) {
        std::cerr << "stylepack: " << sourcePath << " is larger than the program reads ("
                  << platform::kMaxStyleDataBytes << " bytes)\n";
        return 1;
    }

    uLongf bodySize = compressBound(uLong(source.size()));
    std::vector<Bytef> body(bodySize);
    if (compress2(body.data(), &bodySize, reinterpret_cast<const Bytef *>(source.data()),
                  uLong(source.size()), 9)
        != Z_OK) {
        std::cerr << "stylepack: compress2 failed\n";
        return 1;
    }

    std::ofstream out(outputPath, std::ios::binary | std::ios::trunc);
    out.write(platform::kStyleFileHeader, std::streamsize(platform::kStyleFileHeaderSize));
    out.write(reinterpret_cast<const char *>(body.data()), std::streamsize(bodySize));
    out.close();
    if (!out) {
        std::remove(outputPath);
        std::cerr << "stylepack: cannot write " << outputPath << '\n';
        return 1;
    }
    return 0;
}
