/*
 * Reads numbers and slices from a block of memory that it neither copies nor owns, so the block
 * must outlive the view. Reads are checked against the size: a number out of range gives 0 and a
 * slice an empty view.
 */
#pragma once

#include <QByteArray>
#include <QtEndian>
#include <cstdint>

namespace qtdesk {

// Little-endian fields of a file held in memory; a field past the end reads as absent, so
// callers check `has` once for a whole structure.
class ByteView {
  public:
    ByteView() = default;
    ByteView(const char* data, qsizetype size) : data_(data), size_(size) {}
    explicit ByteView(const QByteArray& bytes) : data_(bytes.constData()), size_(bytes.size()) {}

    qsizetype size() const { return size_; }
    const char* data() const { return data_; }
    bool has(qsizetype offset, qsizetype length) const {
        // Subtracting instead of adding offset and length keeps huge values from overflowing. With
        // size 10, offset 8 and length 4, the test is 4 <= 2, which fails.
        return offset >= 0 && length >= 0 && offset <= size_ && length <= size_ - offset;
    }
    ByteView mid(qsizetype offset, qsizetype length) const {
        return has(offset, length) ? ByteView(data_ + offset, length) : ByteView();
    }
    ByteView from(qsizetype offset) const {
        return offset >= 0 && offset <= size_ ? ByteView(data_ + offset, size_ - offset)
                                              : ByteView();
    }

    std::uint8_t u8(qsizetype offset) const {
        return has(offset, 1) ? static_cast<std::uint8_t>(data_[offset]) : 0;
    }
    std::uint16_t u16(qsizetype offset) const {
        return has(offset, 2) ? qFromLittleEndian<quint16>(data_ + offset) : 0;
    }
    // The same bits read as signed: 0xffff gives -1.
    std::int16_t s16(qsizetype offset) const { return static_cast<std::int16_t>(u16(offset)); }
    std::uint32_t u32(qsizetype offset) const {
        return has(offset, 4) ? qFromLittleEndian<quint32>(data_ + offset) : 0;
    }
    std::int32_t s32(qsizetype offset) const { return static_cast<std::int32_t>(u32(offset)); }

  private:
    const char* data_ = nullptr;
    qsizetype size_ = 0;
};

}  // namespace qtdesk
