// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Small style files made at test time, good and broken, written directly
// with zlib so that the tests do not lean on the packer they check.

#include "style/styleformat.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>

#include <zlib.h>

namespace stylefixtures {

// Makes style files in memory, as a header followed by a zlib stream of style text, and lists the
// damaged variants for data-driven tests. Style text is built first, then packed, then prefixed
// with the header; the broken rows step in between these stages to spoil one of them. A zlib or
// disk failure ends the test program through qFatal, so callers get no error to check.
inline const QByteArray kHeader(platform::kStyleFileHeader,
                                qsizetype(platform::kStyleFileHeaderSize));

inline QByteArray zlibStream(const QByteArray &data, int level = 9)
{
    // In and out value: the room compress2 may use going in, the stream's real length coming out.
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef *>(out.data()), &size,
                  reinterpret_cast<const Bytef *>(data.constData()), uLong(data.size()), level)
        != Z_OK)
        qFatal("compress2 failed");
    // Without this cut, uninitialized bytes would trail the stream.
    out.truncate(qsizetype(size));
    return out;
}

// windowBits as deflateInit2 takes it: 15 zlib, -15 raw deflate, 31 gzip.
inline QByteArray deflateStream(const QByteArray &data, int windowBits,
                                const QByteArray &dictionary = {})
{
    // Zeroed because deflateInit2 reads the allocator fields, and null there selects zlib's own.
    z_stream stream{};
    if (deflateInit2(&stream, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        qFatal("deflateInit2 failed");
    // Must come after the init and before the first deflate call. The zlib header then flags the
    // dictionary, and inflate stops to ask for it.
    if (!dictionary.isEmpty())
        deflateSetDictionary(&stream, reinterpret_cast<const Bytef *>(dictionary.constData()),
                             uInt(dictionary.size()));
    // The single Z_FINISH call below has to fit everything, so the buffer takes the worst case
    // plus some slack.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))) + 64, Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
        qFatal("deflate did not finish");
    out.truncate(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

inline QByteArray styleFile(const QByteArray &data)
{
    return kHeader + zlibStream(data);
}

// The sheet comes last, so bytes appended to the result extend the style sheet; styleDataOfSize()
// relies on this.
inline QByteArray styleData(const QByteArray &name,
                            const QByteArray &sheet = "QWidget { color: #102030; }\n")
{
    return "[Style]\nName = " + name + "\n[Palette]\nWindow = #c0c8d0\n[StyleSheet]\n" + sheet;
}

// A well formed style whose data is exactly `size` bytes long.
inline QByteArray styleDataOfSize(const QByteArray &name, qsizetype size)
{
    // The filler sits inside a style sheet comment. With the name "Bad" the fixed parts take 61
    // bytes and the close 3, so a size of 100 gets 36 fillers; sizes under 64 cannot be met.
    QByteArray data = styleData(name, "/*");
    const QByteArray close = "*/\n";
    data += QByteArray(size - data.size() - close.size(), 'x');
    data += close;
    return data;
}

inline void writeFile(const QDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(dir.filePath(name));
    // A short write counts as a failure too, not only the -1 of an error.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write fixture %s", qPrintable(file.fileName()));
}

} // namespace stylefixtures

namespace stylefixtures {

// Files no reader may accept, as rows of a "file" and a "badStream" column;
// badStream when the fault is in the header or the zlib stream, so that
// unpacking alone must fail. Where a file holds style data at all, the style
// inside is named "Bad".
inline void addBrokenFileRows()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("badStream");

    // Well formed, so that a row built from it fails only for the damage done to its wrapping.
    const QByteArray data = styleData("Bad");
    const QByteArray stream = zlibStream(data);
    const qsizetype cap = qsizetype(platform::kMaxStyleDataBytes);

    QByteArray flipped = stream;
    flipped[flipped.size() / 2] = char(flipped.at(flipped.size() / 2) ^ 0x5a);
    QByteArray badChecksum = stream;
    // A zlib stream ends with its Adler-32, so this leaves the compressed data intact and only the
    // checksum comparison can fail.
    badChecksum[badChecksum.size() - 1] = char(badChecksum.back() ^ 0x01);

    QTest::newRow("empty file") << QByteArray() << true;
    QTest::newRow("header only") << kHeader << true;
    QTest::newRow("part of the header") << kHeader.left(9) << true;
    QTest::newRow("no header") << stream << true;
    QTest::newRow("older header") << QByteArray("VCL_STYLE 1.0") + stream << true;
    QTest::newRow("header in lower case") << QByteArray("vcl_style 2.0") + stream << true;
    QTest::newRow("space after the header") << kHeader + ' ' + stream << true;
    QTest::newRow("truncated stream") << kHeader + stream.left(stream.size() / 2) << true;
    // Those four bytes are the whole Adler-32: all the data inflates, but the stream never reaches
    // its end.
    QTest::newRow("stream without its checksum") << kHeader + stream.chopped(4) << true;
    QTest::newRow("corrupt bytes") << kHeader + flipped << true;
    QTest::newRow("wrong checksum") << kHeader + badChecksum << true;
    // The stream itself is valid here and in the next row, so only a check for leftover input
    // catches them.
    QTest::newRow("trailing bytes after the stream") << kHeader + stream + "x" << true;
    QTest::newRow("two streams back to back") << kHeader + stream + stream << true;
    QTest::newRow("raw deflate without the zlib wrapper")
        << kHeader + deflateStream(data, -15) << true;
    QTest::newRow("gzip instead of zlib") << kHeader + deflateStream(data, 31) << true;
    QTest::newRow("stream needing a preset dictionary")
        << kHeader + deflateStream(data, 15, "Name") << true;
    // Zeros pack to a tiny fraction of their size, so the limit has to act on the inflated output,
    // not on the file's size.
    QTest::newRow("zip bomb of zeros") << kHeader + zlibStream(QByteArray(16 * cap, '\0')) << true;
    // The stream is intact, yet badStream is true: the size limit belongs to unpacking.
    QTest::newRow("one byte past the cap") << styleFile(styleDataOfSize("Bad", cap + 1)) << true;
    // From here on unpacking succeeds and the parser has to refuse the text; this colour has five
    // hex digits.
    QTest::newRow("style data with a bad colour")
        << styleFile("[Style]\nName = Bad\n[Palette]\nWindow = #12345\n") << false;
    QTest::newRow("style data without a name")
        << styleFile("[Palette]\nWindow = #ffffff\n[StyleSheet]\n") << false;
    QTest::newRow("plain text") << styleFile("Name = Bad\n") << false;
    // Holds each byte value once, including NUL and bytes that are not valid UTF-8.
    QByteArray binary(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        binary[i] = char(i);
    QTest::newRow("binary data") << styleFile(binary) << false;
}

} // namespace stylefixtures
