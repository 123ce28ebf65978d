// Fuzz target: finding and reading an ID3v2 tag on a buffer. Besides not
// crashing, no single allocation may pass what the input could justify: a
// tag that claims gigabytes must not make the reader ask for them.
#include "media/id3v2.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#include <span>

namespace {
std::size_t largestAllocation = 0;

void* allocate(std::size_t size) noexcept {
    if (size > largestAllocation)
        largestAllocation = size;
    return std::malloc(size ? size : 1);
}
} // namespace

// Every form the program or the fuzzing engine uses, so that whatever is
// allocated here is released here (the sanitizers abort on a block taken by
// one allocator and given back to another).
void* operator new(std::size_t size) {
    if (void* p = allocate(size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vardeck::media;
    MemorySource source(std::span<const uint8_t>(data, size));
    BufferedReader in(source, int64_t(size));
    largestAllocation = 0;
    if (const auto place = findId3v2(in)) {
        if (place->start < 0 || place->size < 0 || uint64_t(place->start + place->size) > size)
            std::abort();
        const Id3v2Values values = readId3v2(in, *place);
        if (values.version != 0 && (values.version < 2 || values.version > 4))
            std::abort();
    }
    // The tag bytes once for the frames kept, once in the library's copy; a
    // compressed frame may inflate to 16 times its size.
    if (largestAllocation > 16 * size + 65536)
        std::abort();
    return 0;
}
