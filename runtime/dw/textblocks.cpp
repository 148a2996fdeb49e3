#include "runtime/dw/textblocks.h"

#include <QHashFunctions>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rt {

void TextBlocks::startRead() {
    settle();
    next_ = 0;
    header_ = nullptr;
    data_ = nullptr;
    used_ = kBlock;
}

void TextBlocks::finishRead() {
    settle();
    header_ = nullptr;
    data_ = nullptr;
    used_ = kBlock;
    // Blocks still shared that this read did not use live on with their texts alone.
    blocks_.erase(blocks_.begin() + qsizetype(next_), blocks_.end());
}

Value TextBlocks::text(QByteArrayView bytes) {
    const qsizetype n = bytes.size();
    if (n == 0 || n > kLongest)
        return Value(QString::fromUtf8(bytes));
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    // Plain ASCII is told sixteen characters a step where the processor can: one test per
    // character costs more than reading the row.
    qsizetype i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16)
        if (_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i))) != 0)
            return Value(QString::fromUtf8(bytes));
#endif
    for (; i < n; ++i)
        if (in[i] >= 0x80)
            return Value(QString::fromUtf8(bytes));
    if (used_ + n > kBlock)
        nextBlock();
    char* out = data_ + used_;
    std::memcpy(out, bytes.data(), size_t(n));
    used_ += n;
    --ahead_;
    return Value::ascii(header_, out, std::uint32_t(n));
}

void TextBlocks::settle() {
    // The block is still one of blocks_, so this never lets go of its last reference.
    if (header_ && ahead_ > 0)
        header_->ref_.fetchAndSubRelaxed(ahead_);
    ahead_ = 0;
}

void TextBlocks::nextBlock() {
    settle();
    // A kept block that a text of the rows before, or a copy of one, still shares stays
    // as it is.
    while (next_ < blocks_.size() && blocks_[next_].data_ptr().d->isShared())
        blocks_.erase(blocks_.begin() + qsizetype(next_));
    if (next_ == blocks_.size()) {
        auto [header, data] = QTypedArrayData<char>::allocate(kBlock);
        blocks_.emplace_back(QByteArray::DataPointer(header, data, 0));
    }
    QByteArray::DataPointer& block = blocks_[next_++].data_ptr();
    header_ = block.d;
    data_ = block.ptr;
    used_ = 0;
    // Every text read into a block has at least one byte.
    ahead_ = int(kBlock);
    header_->ref_.fetchAndAddRelaxed(ahead_);
}

const Value* RepeatedTexts::find(QByteArrayView bytes) {
    if (!looking_ || bytes.isEmpty() || bytes.size() > kLongest)
        return nullptr;
    if (seen_ == kTried) {
        // Fewer than half of the first texts repeated: the rest of the column will not.
        if (found_ * 2 < seen_) {
            looking_ = false;
            std::vector<Entry>().swap(slots_);
            return nullptr;
        }
    }
    if (seen_ <= kTried)
        ++seen_;
    if (slots_.empty())
        slots_.resize(kSlots);
    for (slot_ = qHash(bytes) & (kSlots - 1);; slot_ = (slot_ + 1) & (kSlots - 1)) {
        const Entry& e = slots_[slot_];
        if (e.bytes.isEmpty())
            return nullptr;
        if (QByteArrayView(e.bytes) == bytes) {
            if (seen_ <= kTried)
                ++found_;
            return &e.value;
        }
    }
}

void RepeatedTexts::add(QByteArrayView bytes, const Value& value) {
    if (!looking_ || bytes.isEmpty() || bytes.size() > kLongest || kept_ >= kSlots / 2)
        return;
    slots_[slot_] = {bytes.toByteArray(), value};
    ++kept_;
}

} // namespace rt
