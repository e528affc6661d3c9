/*
 * Gives objects ids that go stale once the object is destroyed or its table is gone. A
 * process-wide directory leads from an id's key to its table, where a slot holds the object and
 * the generation the id must match. An object takes a slot with Add, stops answering to its id
 * with Invalidate and frees the slot with Release. The lock covers taking and retiring keys, not
 * the use of a table.
 */
#include "platform/core/Object.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

#include "platform/core/Ref.h"

namespace zd {

namespace detail {
TableEntry tableDirectory[kTableKeys];
}  // namespace detail

namespace {

using detail::kTableKeys;
using detail::tableDirectory;

// Taken only when a table is made or destroyed, never by a look-up.
std::mutex directoryLock;
std::uint32_t nextEntry = 0;                // where the search for a free entry starts: entries turn round
std::uint32_t entryGeneration[kTableKeys];  // times each entry has been taken
// The largest generation whose key still fits: 4194303 * 1024 + 1023 is exactly UINT32_MAX.
constexpr std::uint32_t kMaxGeneration = UINT32_MAX / kTableKeys;

std::uint32_t TakeKey(const ObjectTable* table) {
    std::lock_guard<std::mutex> lock(directoryLock);
    for (std::uint32_t n = 0; n < kTableKeys; ++n) {
        const std::uint32_t entry = (nextEntry + n) % kTableKeys;
        detail::TableEntry& e = tableDirectory[entry];
        if (e.key.load(std::memory_order_relaxed) != 0) continue;
        nextEntry = (entry + 1) % kTableKeys;
        std::uint32_t& generation = entryGeneration[entry];
        generation = generation >= kMaxGeneration ? 1 : generation + 1;
        // Entry 5 taken a second time gives 2 * 1024 + 5 = 2053, and 2053 % 1024 leads back to 5.
        const std::uint32_t key = generation * kTableKeys + entry;  // never 0: generations start at 1
        e.table.store(table, std::memory_order_relaxed);
        // Stored last and with release, so a look-up that acquires this key also sees the table
        // pointer above.
        e.key.store(key, std::memory_order_release);
        return key;
    }
    throw std::length_error("ObjectTable: more than 1024 engines alive at once");
}

void RetireKey(std::uint32_t key) {
    std::lock_guard<std::mutex> lock(directoryLock);
    detail::TableEntry& e = tableDirectory[key % kTableKeys];
    e.key.store(0, std::memory_order_release);
    e.table.store(nullptr, std::memory_order_relaxed);
}

}  // namespace

ObjectTable::ObjectTable() : key_(TakeKey(this)), slots_(1) {}

ObjectTable::~ObjectTable() {
    RetireKey(key_);
}

ObjectTable* ObjectTable::Of(ObjectId id) {
    const detail::TableEntry& e = tableDirectory[id.table % kTableKeys];
    // A free entry holds key 0, so without the first test an id of no table would match entry 0
    // while that is free.
    if (id.table == 0 || e.key.load(std::memory_order_acquire) != id.table) return nullptr;
    return const_cast<ObjectTable*>(e.table.load(std::memory_order_relaxed));
}

ObjectId ObjectTable::Add(Object* object) {
    std::uint32_t index = freeHead_;
    if (index != 0) {
        freeHead_ = slots_[index].nextFree;
        --freeCount_;
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    // Taken only after emplace_back, which may move the slots. A reused slot keeps the generation
    // it was left with.
    Entry& s = slots_[index];
    s.object = object;
    s.nextFree = 0;
    return ObjectId{index, s.generation, key_};
}

void ObjectTable::Invalidate(ObjectId id) {
    if (id.table != key_ || id.index == 0 || id.index >= slots_.size()) return;
    Entry& s = slots_[id.index];
    if (s.generation != id.generation) return;  // already invalidated
    if (++s.generation == 0) s.generation = 1;
}

void ObjectTable::Release(ObjectId id, const Object* object) {
    if (id.table != key_ || id.index == 0 || id.index >= slots_.size()) return;
    Entry& s = slots_[id.index];
    // Matched by pointer, since an object marked destroyed earlier comes with an old generation.
    // Invalidate then changes nothing; for an object deleted directly it advances the generation.
    if (s.object != object) return;
    Invalidate(id);
    s.object = nullptr;
    s.nextFree = freeHead_;
    freeHead_ = id.index;
    ++freeCount_;
}

namespace {
std::string Readable(const std::type_info& type) {
    int status = 0;
    // The demangled name is allocated with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}
}  // namespace

std::string ObjectTypeName(const Object& object) {
    return Readable(typeid(object));
}

namespace detail {
void WrongRefType(const std::type_info& wanted, const Object& found) {
    std::fprintf(stderr, "Ref<%s>: the slot holds a %s; an id was set from an object of another type\n",
                 Readable(wanted).c_str(), ObjectTypeName(found).c_str());
    std::abort();
}
}  // namespace detail

Object::~Object() {
    // Looked up by id, so an object that outlives its table, or never joined one, does nothing
    // here.
    if (ObjectTable* table = ObjectTable::Of(id_)) table->Release(id_, this);
}

void Object::MarkDestroyed() {
    if (ObjectTable* table = ObjectTable::Of(id_)) table->Invalidate(id_);
}

}  // namespace zd
