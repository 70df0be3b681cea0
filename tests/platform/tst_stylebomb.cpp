// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A style file of the largest body the reader takes, made of a zlib stream
// that would inflate to 2 GiB: the reader must give up after its cap and
// never hold more than a few MiB while it does. The heap is watched by
// counting every block this test program takes from malloc, which is why
// this test has a program of its own.

#include "style/stylereader.h"

#include <QByteArray>
#include <QTest>

#include <zlib.h>

#include <atomic>
#include <cstdlib>
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#define NORVESSA_COUNTS_MALLOC 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NORVESSA_COUNTS_MALLOC 0
#endif
#endif
#if !defined(NORVESSA_COUNTS_MALLOC) && defined(__GLIBC__)
#define NORVESSA_COUNTS_MALLOC 1
#endif
#ifndef NORVESSA_COUNTS_MALLOC
#define NORVESSA_COUNTS_MALLOC 0
#endif

namespace {

std::atomic<long long> g_live{0};
std::atomic<long long> g_peak{0};

#if NORVESSA_COUNTS_MALLOC
void took(void *block)
{
    if (!block)
        return;
    const long long now = g_live.fetch_add(static_cast<long long>(malloc_usable_size(block)))
        + static_cast<long long>(malloc_usable_size(block));
    long long peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
}

void gave(void *block)
{
    if (block)
        g_live.fetch_sub(static_cast<long long>(malloc_usable_size(block)));
}
#endif

} // namespace

#if NORVESSA_COUNTS_MALLOC
// glibc lets a program replace malloc and its relatives and still reach its
// own through the __libc_ names; operator new and zlib come through here.
extern "C" {
void *__libc_malloc(size_t);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
void *__libc_memalign(size_t, size_t);
void __libc_free(void *);

void *malloc(size_t size)
{
    void *block = __libc_malloc(size);
    took(block);
    return block;
}
void *calloc(size_t count, size_t size)
{
    void *block = __libc_calloc(count, size);
    took(block);
    return block;
}
void *realloc(void *old, size_t size)
{
    const long long before = old ? static_cast<long long>(malloc_usable_size(old)) : 0;
    void *block = __libc_realloc(old, size);
    if (block) {
        g_live.fetch_sub(before);
        took(block);
    } else if (size == 0) {
        g_live.fetch_sub(before);
    }
    return block;
}
void *memalign(size_t alignment, size_t size)
{
    void *block = __libc_memalign(alignment, size);
    took(block);
    return block;
}
void *aligned_alloc(size_t alignment, size_t size)
{
    return memalign(alignment, size);
}
int posix_memalign(void **out, size_t alignment, size_t size)
{
    void *block = memalign(alignment, size);
    if (!block)
        return ENOMEM;
    *out = block;
    return 0;
}
void free(void *block)
{
    gave(block);
    __libc_free(block);
}
}
#endif

namespace {

constexpr qint64 kBombBytes = qint64(2) * 1024 * 1024 * 1024;

// The style header and one zlib stream of 2 GiB of zeros, made a MiB at a
// time so the test itself never holds the 2 GiB.
QByteArray bombFile()
{
    z_stream stream{};
    // Runs of one byte are all the stream holds, and Z_RLE finds them fast.
    if (deflateInit2(&stream, 9, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK)
        qFatal("deflateInit2 failed");
    const QByteArray zeros(1024 * 1024, '\0');
    QByteArray out(platform::kStyleFileHeader, qsizetype(platform::kStyleFileHeaderSize));
    QByteArray chunk(256 * 1024, Qt::Uninitialized);
    qint64 fed = 0;
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        if (stream.avail_in == 0 && fed < kBombBytes) {
            stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.constData()));
            stream.avail_in = uInt(zeros.size());
            fed += zeros.size();
        }
        stream.next_out = reinterpret_cast<Bytef *>(chunk.data());
        stream.avail_out = uInt(chunk.size());
        result = deflate(&stream, fed < kBombBytes ? Z_NO_FLUSH : Z_FINISH);
        if (result == Z_STREAM_ERROR)
            qFatal("deflate failed");
        out.append(chunk.constData(), chunk.size() - qsizetype(stream.avail_out));
    }
    if (stream.total_in != uLong(kBombBytes))
        qFatal("the bomb is not 2 GiB inflated");
    deflateEnd(&stream);
    return out;
}

} // namespace

class TestStyleBomb : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refusedWithinAFewMiB()
    {
        if (!NORVESSA_COUNTS_MALLOC)
            QSKIP("counting allocations needs glibc's own malloc, which a sanitizer replaces");

        const QByteArray file = bombFile();
        const qsizetype body = file.size() - qsizetype(platform::kStyleFileHeaderSize);
        // As large as the reader takes: zlib's best ratio leaves no room for more.
        QVERIFY2(body <= qsizetype(platform::kMaxStyleBodyBytes)
                     && body > qsizetype(platform::kMaxStyleBodyBytes) * 9 / 10,
                 qPrintable(QStringLiteral("body of %1 bytes").arg(body)));

        // The counter must see the reader's blocks at all: a buffer of the
        // cap's size shows up in it.
        const long long before = g_live.load();
        g_peak.store(before);
        {
            QByteArray probe(qsizetype(platform::kMaxStyleDataBytes), 'x');
            QVERIFY(g_peak.load() - before >= qsizetype(platform::kMaxStyleDataBytes));
        }

        g_peak.store(g_live.load());
        const long long start = g_live.load();
        QString whyNot;
        const std::optional<QByteArray> data = platform::unpackStyleFile(file, &whyNot);
        const long long peak = g_peak.load() - start;
        QVERIFY(!data);
        QVERIFY2(whyNot.startsWith(QStringLiteral("inflates to more than")), qPrintable(whyNot));
        qInfo("body %lld bytes, peak allocation while reading %.2f MiB",
              static_cast<long long>(body), double(peak) / (1024 * 1024));
        QVERIFY2(peak < 4 * 1024 * 1024, qPrintable(QStringLiteral("peak %1 bytes").arg(peak)));
    }
};

QTEST_APPLESS_MAIN(TestStyleBomb)
#include "tst_stylebomb.moc"
