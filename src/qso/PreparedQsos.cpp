// Block storage of prepared QSOs.
#include "qso/PreparedQsos.h"

#include <cstring>

namespace vq {
namespace {

// Each block holds 4 MiB; reserve() gives a QSO larger than that a block of exactly its own size
// instead.
constexpr std::size_t kBlockBytes = std::size_t(4) << 20;

} // namespace

// The header is copied out with memcpy because a record may start at any byte of a block; the
// values are not copied, only pointed to, right behind the header.
PreparedQso::PreparedQso(const std::byte* data)
    : mValues(data + sizeof(Header))
{
    std::memcpy(&mHeader, data, sizeof(Header));
}

QByteArrayView PreparedQso::valueOf(int field) const
{
    const std::byte* at = mValues;
    // The values are walked in the order they were added, each skipped by its five-byte head plus
    // its length; the first value with the field wins, and an empty view comes back when none has
    // it.
    for (std::uint32_t i = 0; i < mHeader.valueCount; ++i) {
        const Value value = valueAt(at);
        if (value.field == field)
            return value.text;
        at += PreparedQso::kValueHead + std::size_t(value.text.size());
    }
    return {};
}

PreparedQsos::PreparedQsos() = default;
PreparedQsos::~PreparedQsos() = default;
PreparedQsos::PreparedQsos(PreparedQsos&&) noexcept = default;
PreparedQsos& PreparedQsos::operator=(PreparedQsos&&) noexcept = default;

void PreparedQsos::startQso()
{
    mPending.clear();
    mPendingValues = 0;
}

void PreparedQsos::addValue(int field, QByteArrayView text)
{
    // Empty texts are never stored, so a field given an empty value reads back from valueOf() like
    // an absent one.
    if (text.isEmpty())
        return;
    const std::size_t at = mPending.size();
    const auto length = std::uint32_t(text.size());
    // The layout is byte 0 the field, bytes 1 to 4 the length in native byte order, then the text;
    // for example field 3 with "CW" takes 5 + 2 = 7 bytes.
    mPending.resize(at + PreparedQso::kValueHead + length);
    mPending[at] = std::byte(field);
    std::memcpy(mPending.data() + at + 1, &length, sizeof length);
    std::memcpy(mPending.data() + at + PreparedQso::kValueHead, text.data(), length);
    ++mPendingValues;
}

void PreparedQsos::finishQso(const PreparedQso::Header& header)
{
    PreparedQso::Header stored = header;
    // The caller's valueCount is replaced by the number of values actually added since startQso().
    stored.valueCount = mPendingValues;
    std::byte* at = reserve(sizeof stored + mPending.size());
    std::memcpy(at, &stored, sizeof stored);
    // An empty pending buffer is skipped, so no copy is made from its data pointer.
    if (!mPending.empty())
        std::memcpy(at + sizeof stored, mPending.data(), mPending.size());
    mQsos.push_back(at);
    // Clearing the pending values here lets the next QSO start without a separate startQso() call.
    cancelQso();
}

void PreparedQsos::cancelQso()
{
    mPending.clear();
    mPendingValues = 0;
}

std::byte* PreparedQsos::reserve(std::size_t bytes)
{
    // Headers are read with memcpy, so no alignment is needed.
    if (mBlocks.empty() || mBlockUsed + bytes > mBlockSize) {
        mBlockSize = std::max(kBlockBytes, bytes);
        mBlocks.push_back(std::make_unique_for_overwrite<std::byte[]>(mBlockSize));
        mBlockUsed = 0;
    }
    std::byte* at = mBlocks.back().get() + mBlockUsed;
    mBlockUsed += bytes;
    return at;
}

void PreparedQsos::append(PreparedQsos&& other)
{
    mQsos.insert(mQsos.end(), other.mQsos.begin(), other.mQsos.end());
    for (auto& block : other.mBlocks)
        mBlocks.insert(mBlocks.end() - (mBlocks.empty() ? 0 : 1), std::move(block));
    mLeftOut += other.mLeftOut;
    // The other object is left empty, with a block size of 0, so its next reserve() starts a fresh
    // block.
    other.mLeftOut = 0;
    other.mQsos.clear();
    other.mBlocks.clear();
    other.mBlockUsed = 0;
    other.mBlockSize = 0;
}

} // namespace vq
