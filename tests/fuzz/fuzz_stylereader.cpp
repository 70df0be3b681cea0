// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target for the style file functions: any bytes as a whole style
// file, and the same bytes as inflated style data, so that the parser sees
// everything the fuzzer makes and not only what survives inflating. Besides
// crashes and sanitizer reports, it stops on a result the reader promises
// never to give.

#include "style/stylereader.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool promise)
{
    if (!promise)
        std::abort();
}

void checkStyle(const std::optional<platform::Style> &style)
{
    if (style)
        check(!style->name.isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char *>(bytes), qsizetype(size));
    QString whyNot;

    const std::optional<QByteArray> data = platform::unpackStyleFile(input, &whyNot);
    check(data ? data->size() <= qsizetype(platform::kMaxStyleDataBytes) : !whyNot.isEmpty());
    whyNot.clear();
    const std::optional<platform::Style> style = platform::readStyleFile(input, &whyNot);
    check(style || !whyNot.isEmpty());
    checkStyle(style);
    if (data && style)
        check(platform::parseStyleData(*data)->name == style->name);

    whyNot.clear();
    const std::optional<platform::Style> parsed = platform::parseStyleData(input, &whyNot);
    check(parsed || !whyNot.isEmpty());
    checkStyle(parsed);
    return 0;
}
