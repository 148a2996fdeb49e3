#pragma once

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <vector>

namespace rt {

// Memory for the value arrays of one store's rows. Every row of a store holds the same
// number of values, so the arrays are cut from large slabs and reused through a free list
// instead of being one heap block each; other sizes go to the heap. Large slabs ask the
// system for huge pages where it offers them: a list of 100,000 rows then takes its memory
// in a few dozen page faults instead of tens of thousands, which cost more than reading
// the rows. Everything goes back to the system once the last array is given back.
class RowStorage : public std::pmr::memory_resource {
public:
    RowStorage() = default;
    ~RowStorage() override;
    RowStorage(const RowStorage&) = delete;
    RowStorage& operator=(const RowStorage&) = delete;

    // The size of the arrays cut from slabs. Changes only while no array is out.
    void setBlockBytes(std::size_t bytes);
    std::size_t blockBytes() const { return block_; }
    // Arrays handed out and not yet given back.
    std::size_t liveBlocks() const { return live_; }
    // While held, giving back the last array keeps the slabs, and the arrays asked for next
    // are cut from them in order again: a list read anew reuses its memory instead of
    // returning it to the system and having it faulted in and cleared once more.
    void hold(bool on);
    // The memory its slabs take.
    std::size_t slabBytes() const;

private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void* p, std::size_t bytes, std::size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }
    void addSlab();
    void releaseSlabs();
    void rewind();

    struct Slab {
        void* base;
        std::size_t bytes;
        bool mapped;
    };
    static void freeSlab(const Slab& s);
    std::size_t request_ = 0; // the array size asked for
    std::size_t block_ = 0;   // its room in a slab
    std::size_t live_ = 0;
    bool held_ = false;
    std::size_t next_ = 0; // the slab that the next addSlab() cuts from
    void* free_ = nullptr; // given-back arrays, each holding the next one's address
    char* cursor_ = nullptr;
    char* end_ = nullptr;
    std::vector<Slab> slabs_;
};

} // namespace rt
