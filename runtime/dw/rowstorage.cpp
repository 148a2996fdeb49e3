#include "runtime/dw/rowstorage.h"

#include <algorithm>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace rt {

namespace {
constexpr std::size_t kFirstSlab = 16 * 1024;
// The huge page size of x86-64 and most ARM systems; slabs of this size are mapped
// on their own, aligned to it, and offered to the kernel as huge pages.
constexpr std::size_t kHugeSlab = 2 * 1024 * 1024;
constexpr std::size_t kAlign = alignof(std::max_align_t);
} // namespace

RowStorage::~RowStorage() {
    releaseSlabs();
}

void RowStorage::setBlockBytes(std::size_t bytes) {
    if (live_ != 0 || bytes == request_)
        return;
    releaseSlabs();
    // A given-back array holds the address of the next one.
    block_ = bytes == 0 ? 0 : (std::max(bytes, sizeof(void*)) + kAlign - 1) / kAlign * kAlign;
    request_ = bytes;
}

void RowStorage::hold(bool on) {
    held_ = on;
    if (held_)
        return;
    if (live_ == 0) {
        releaseSlabs();
        return;
    }
    // Slabs a shorter list read again did not reach hold nothing: they go back.
    for (std::size_t i = next_; i < slabs_.size(); ++i)
        freeSlab(slabs_[i]);
    slabs_.resize(std::min(next_, slabs_.size()));
}

std::size_t RowStorage::slabBytes() const {
    std::size_t bytes = 0;
    for (const Slab& s : slabs_)
        bytes += s.bytes;
    return bytes;
}

void* RowStorage::do_allocate(std::size_t bytes, std::size_t alignment) {
    if (bytes != request_ || block_ == 0 || alignment > kAlign)
        return std::pmr::new_delete_resource()->allocate(bytes, alignment);
    void* p = free_;
    if (p) {
        free_ = *static_cast<void**>(p);
    } else {
        if (std::size_t(end_ - cursor_) < block_)
            addSlab();
        p = cursor_;
        cursor_ += block_;
    }
    ++live_;
    return p;
}

void RowStorage::do_deallocate(void* p, std::size_t bytes, std::size_t alignment) {
    if (bytes != request_ || block_ == 0 || alignment > kAlign) {
        std::pmr::new_delete_resource()->deallocate(p, bytes, alignment);
        return;
    }
    *static_cast<void**>(p) = free_;
    free_ = p;
    if (--live_ == 0) {
        if (held_)
            rewind();
        else
            releaseSlabs();
    }
}

void RowStorage::rewind() {
    free_ = nullptr;
    cursor_ = end_ = nullptr;
    next_ = 0;
}

void RowStorage::addSlab() {
    if (next_ < slabs_.size()) {
        const Slab& s = slabs_[next_++];
        cursor_ = static_cast<char*>(s.base);
        end_ = cursor_ + s.bytes;
        return;
    }
    // Small stores (drop-down lists, one-row forms) stay small; long lists grow to huge
    // page slabs.
    std::size_t bytes = slabs_.empty() ? kFirstSlab : std::min(slabs_.back().bytes * 2, kHugeSlab);
    bytes = std::max(bytes, block_);
    void* base = nullptr;
    bool mapped = false;
#ifdef __linux__
    if (bytes == kHugeSlab) {
        // Map twice the size and keep the aligned middle, so that the slab is one huge page.
        void* raw =
            mmap(nullptr, 2 * bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw != MAP_FAILED) {
            const auto start = reinterpret_cast<std::uintptr_t>(raw);
            const std::uintptr_t aligned = (start + bytes - 1) & ~std::uintptr_t(bytes - 1);
            if (aligned > start)
                munmap(raw, aligned - start);
            if (aligned + bytes < start + 2 * bytes)
                munmap(reinterpret_cast<void*>(aligned + bytes),
                       start + 2 * bytes - aligned - bytes);
            base = reinterpret_cast<void*>(aligned);
            madvise(base, bytes, MADV_HUGEPAGE);
            mapped = true;
        }
    }
#endif
    if (!base)
        base = ::operator new(bytes, std::align_val_t(kAlign));
    slabs_.push_back({base, bytes, mapped});
    next_ = slabs_.size();
    cursor_ = static_cast<char*>(base);
    end_ = cursor_ + bytes;
}

void RowStorage::freeSlab(const Slab& s) {
#ifdef __linux__
    if (s.mapped) {
        munmap(s.base, s.bytes);
        return;
    }
#endif
    ::operator delete(s.base, std::align_val_t(kAlign));
}

void RowStorage::releaseSlabs() {
    for (const Slab& s : slabs_)
        freeSlab(s);
    slabs_.clear();
    rewind();
}

} // namespace rt
