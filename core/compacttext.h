#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>

#include <bit>
#include <cstdint>
#include <string_view>

// A text of a catalogue record, kept as UTF-8 in one machine word: up to 7 bytes
// inside the word itself, longer texts in one shared, reference-counted block.
// A catalogue holds hundreds of thousands of records with a dozen texts each,
// most of them short ids and numbers, and UTF-16 with a separate allocation per
// text took twice the memory of the answers they came from.
//
// It turns into a QString wherever one is needed; rows on screen convert the few
// texts they show.
class CompactText
{
public:
    CompactText() noexcept = default;
    CompactText(const QString &text) : CompactText(QStringView(text)) { }
    CompactText(QStringView text);
    CompactText(const char16_t *text) : CompactText(QStringView(text)) { }
    CompactText(QLatin1StringView text) : CompactText(QString(text)) { }
    CompactText(const char *utf8) : CompactText(fromUtf8(utf8 ? std::string_view(utf8) : std::string_view())) { }
    [[nodiscard]] static CompactText fromUtf8(std::string_view utf8);

    CompactText(const CompactText &other) noexcept : m_bits(other.m_bits) { retain(); }
    CompactText(CompactText &&other) noexcept : m_bits(other.m_bits) { other.m_bits = 0; }
    CompactText &operator=(const CompactText &other) noexcept
    {
        CompactText copy(other);
        swap(copy);
        return *this;
    }
    CompactText &operator=(CompactText &&other) noexcept
    {
        CompactText moved(std::move(other));
        swap(moved);
        return *this;
    }
    ~CompactText() { release(); }

    void swap(CompactText &other) noexcept { std::swap(m_bits, other.m_bits); }

    [[nodiscard]] bool isEmpty() const noexcept { return m_bits == 0; }
    [[nodiscard]] std::string_view utf8() const noexcept;
    [[nodiscard]] QString toString() const;
    operator QString() const { return toString(); }

    // Same bytes. Texts are kept as given, so two spellings of one character
    // differ here; record equality does the canonical comparison.
    friend bool operator==(const CompactText &a, const CompactText &b) noexcept
    {
        return a.m_bits == b.m_bits || a.utf8() == b.utf8();
    }
    friend bool operator==(const CompactText &a, QStringView b) noexcept { return a.equals(b); }
    friend bool operator==(const CompactText &a, const QString &b) noexcept { return a.equals(b); }
    friend bool operator==(const CompactText &a, const char16_t *b) noexcept { return a.equals(QStringView(b)); }
    friend bool operator==(const CompactText &a, QLatin1StringView b) noexcept { return a.equals(QString(b)); }
    friend bool operator==(const CompactText &a, const char *b) noexcept { return a.utf8() == std::string_view(b); }

private:
    static_assert(std::endian::native == std::endian::little, "the inline form keeps its bytes after the tag byte");
    static_assert(sizeof(std::uintptr_t) == 8);

    struct Block;
    static constexpr std::uintptr_t kInline = 1;
    static constexpr std::size_t kInlineMax = 7;

    [[nodiscard]] bool isInline() const noexcept { return (m_bits & kInline) != 0; }
    [[nodiscard]] Block *block() const noexcept { return reinterpret_cast<Block *>(m_bits); }
    [[nodiscard]] bool equals(QStringView text) const noexcept;
    void retain() const noexcept;
    void release() noexcept;

    std::uintptr_t m_bits = 0; // 0: empty; low bit set: inline, length in bits 1-3; else a Block*
};

static_assert(sizeof(CompactText) == 8);

[[nodiscard]] size_t qHash(const CompactText &text, size_t seed = 0) noexcept;

Q_DECLARE_TYPEINFO(CompactText, Q_RELOCATABLE_TYPE);
