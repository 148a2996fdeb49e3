#pragma once

#include "runtime/value.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

namespace rt {

// Texts of a store's rows in large blocks, each text's value holding a share of its
// block: a list of a million texts then costs a few hundred allocations instead of a
// million, and as many frees when it goes. Plain ASCII, nearly every text a hotel keeps,
// takes a byte a character; a value keeps a block's share only while its characters
// start within 64 KB of the block's header (see Value), which bounds the blocks. Texts
// that are not plain ASCII, and long ones, get a string each.
//
// The store keeps its blocks when its rows go: the next rows read are written into the
// blocks that nothing else shares any more, in the same order, instead of into memory
// given back to the system and taken from it again, which on a long list costs more than
// the copying. A read keeps only the blocks it used.
class TextBlocks {
public:
    TextBlocks() = default;
    ~TextBlocks() { settle(); }
    TextBlocks(const TextBlocks&) = delete;
    TextBlocks& operator=(const TextBlocks&) = delete;
    // A read begins: its texts go into the kept blocks that nothing shares, first to last.
    void startRead();
    // A read has ended: the kept blocks it did not use go.
    void finishRead();
    // The bytes (UTF-8) as a text value.
    Value text(QByteArrayView bytes);
    // The memory of the blocks kept.
    std::size_t bytes() const { return blocks_.size() * kBlock; }

private:
    static constexpr qsizetype kBlock = 64000; // bytes, all within 64 KB of the header
    static constexpr qsizetype kLongest = 1000;

    void nextBlock();
    // Gives back the references the block being written took ahead and no text used.
    void settle();

    // Each holds a share of one block, so that the block outlives its texts' values.
    std::vector<QByteArray> blocks_;
    // The blocks before this one are this read's.
    size_t next_ = 0;
    QTypedArrayData<char>* header_ = nullptr;
    char* data_ = nullptr;
    qsizetype used_ = kBlock;
    // A block being written takes a reference for each text it can hold at once, and each
    // text read into it takes one of them: one atomic add a block instead of one a text,
    // which on a long list costs more than copying the text.
    int ahead_ = 0;
};

// The texts of one column of a read that repeats them (a city, a rate type): a text read
// again is the value read first, sharing its characters, instead of another copy of them.
// A column whose first texts hardly repeat (names, addresses) is read without looking.
class RepeatedTexts {
public:
    // The value the bytes were read as before, or nullptr when they are new or the column
    // is not looked at.
    const Value* find(QByteArrayView bytes);
    // The value the bytes just passed to find() were read as.
    void add(QByteArrayView bytes, const Value& value);

private:
    static constexpr int kTried = 1024;    // texts read before deciding
    static constexpr size_t kSlots = 2048; // twice the texts kept
    static constexpr qsizetype kLongest = 64;

    struct Entry {
        QByteArray bytes;
        Value value;
    };
    bool looking_ = true;
    int seen_ = 0, found_ = 0;
    size_t kept_ = 0;
    size_t slot_ = 0; // of the bytes last asked for
    // Open addressing by the bytes' hash; an empty entry ends a search.
    std::vector<Entry> slots_;
};

} // namespace rt
