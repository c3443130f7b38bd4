/*
 * Encodes text into the tagged word and reads it back. Construction ends in fromUtf8, which picks
 * the form by byte length alone; conversion, comparison and hashing then read through utf8() and
 * need not know the form. Copies share a block through retain, and the release that drops its last
 * reference frees it.
 */
#include "compacttext.h"

#include <QAnyStringView>
#include <QHashFunctions>
#include <QStringEncoder>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

struct CompactText::Block
{
    std::atomic<std::uint32_t> refs;
    std::uint32_t size;
    char bytes[1]; // `size` bytes follow
};

CompactText CompactText::fromUtf8(std::string_view utf8)
{
    CompactText text;
    if (utf8.empty())
        return text;
    if (utf8.size() <= kInlineMax) {
        // The length sits above the tag bit: "abc" gives 1 | 3 << 1 = 7 in the low byte, then its
        // three bytes. Unused bytes stay zero.
        std::uintptr_t bits = kInline | (std::uintptr_t(utf8.size()) << 1);
        std::memcpy(reinterpret_cast<char *>(&bits) + 1, utf8.data(), utf8.size());
        text.m_bits = bits;
        return text;
    }
    // Longer than any answer could make a single field sensibly be, and past what
    // the size word holds: refused as an allocation failure would be.
    if (utf8.size() > 0xFFFFFFF0u)
        throw std::bad_alloc();
    void *memory = std::malloc(offsetof(Block, bytes) + utf8.size());
    if (!memory)
        throw std::bad_alloc();
    // The count starts at 1, the reference that the returned text owns.
    auto *block = new (memory) Block{{1}, std::uint32_t(utf8.size()), {}};
    std::memcpy(block->bytes, utf8.data(), utf8.size());
    text.m_bits = reinterpret_cast<std::uintptr_t>(block);
    Q_ASSERT(!text.isInline());
    return text;
}

CompactText::CompactText(QStringView text)
{
    if (text.isEmpty())
        return;
    // Most texts are short: encode on the stack, allocate only for long ones.
    char stack[256];
    // Three bytes per unit is the worst case, so up to 85 units (255 bytes) fit.
    if (text.size() * 3 <= qsizetype(sizeof stack)) {
        QStringEncoder encoder(QStringEncoder::Utf8);
        char *end = encoder.appendToBuffer(stack, text);
        *this = fromUtf8(std::string_view(stack, size_t(end - stack)));
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    *this = fromUtf8(std::string_view(utf8.constData(), size_t(utf8.size())));
}

std::string_view CompactText::utf8() const noexcept
{
    if (m_bits == 0)
        return {};
    // An inline view points into this object, so it must not outlive it or a change to it.
    if (isInline())
        return {reinterpret_cast<const char *>(&m_bits) + 1, size_t((m_bits >> 1) & 7)};
    const Block *b = block();
    return {b->bytes, b->size};
}

QString CompactText::toString() const
{
    const std::string_view bytes = utf8();
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

bool CompactText::equals(QStringView text) const noexcept
{
    const std::string_view bytes = utf8();
    // Every UTF-16 unit takes one to three UTF-8 bytes.
    if (qsizetype(bytes.size()) < text.size() || qsizetype(bytes.size()) > text.size() * 3)
        return false;
    return QAnyStringView::equal(QUtf8StringView(bytes.data(), qsizetype(bytes.size())), text);
}

void CompactText::retain() const noexcept
{
    // Relaxed is enough: the caller already holds a reference, so the block cannot be freed
    // meanwhile.
    if (m_bits != 0 && !isInline())
        block()->refs.fetch_add(1, std::memory_order_relaxed);
}

void CompactText::release() noexcept
{
    if (m_bits == 0 || isInline())
        return;
    Block *b = block();
    // Acquire-release makes other owners' earlier use of the block complete before the last one
    // frees it.
    if (b->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        b->~Block();
        std::free(b);
    }
    m_bits = 0;
}

size_t qHash(const CompactText &text, size_t seed) noexcept
{
    const std::string_view bytes = text.utf8();
    return qHashBits(bytes.data(), bytes.size(), seed);
}
