#pragma once
// Identity for everything that can be destroyed or pooled. Each engine keeps
// its own table of objects; an id names a slot in one engine's table, so two
// engines never see each other's objects and a new engine starts from slot 1.
// A slot's generation changes the moment its object is destroyed, so handles
// taken earlier read as absent from then on, even while the memory lives on
// until the end of the frame.
//
// Handles may outlive their engine (single-instance slots are statics): each
// table is listed under a key in a small process-wide directory of atomics,
// and an id carries its table's key. A table leaving the directory retires
// its key for good, so every id of a gone engine reads as absent without
// touching freed memory. Engines on different threads share nothing else:
// a look-up reads its own table's directory entry (written only when an
// engine is made or destroyed) and then that table alone, so engines may be
// made, run and destroyed on several threads at once. One engine and its
// objects belong to one thread at a time.

#include <atomic>
#include <compare>
#include <cstdint>
#include <string>
#include <vector>

namespace zd {

class Object;
class ObjectTable;

struct ObjectId {
    std::uint32_t index = 0;       // slot in the table; 0 is never used
    std::uint32_t generation = 0;  // must match the slot's for the id to be live
    std::uint32_t table = 0;       // key of the engine's table; 0 for an object in none

    friend bool operator==(ObjectId, ObjectId) = default;
    friend auto operator<=>(ObjectId, ObjectId) = default;
    explicit operator bool() const { return index != 0; }
};

namespace detail {
inline constexpr std::uint32_t kTableKeys = 1024;  // engines alive at once, at the most
struct TableEntry {
    std::atomic<std::uint32_t> key{0};  // the live table's key; 0 while the entry is free
    std::atomic<const ObjectTable*> table{nullptr};
};
// A table's entry is at its key modulo kTableKeys.
extern TableEntry tableDirectory[kTableKeys];
}  // namespace detail

class ObjectTable {
  public:
    ObjectTable();
    // Ids of this table read as absent from here on, whatever outlives it.
    ~ObjectTable();
    ObjectTable(const ObjectTable&) = delete;
    ObjectTable& operator=(const ObjectTable&) = delete;

    // The live object of that id, in whichever engine's table it is; null
    // once it is destroyed or its engine is gone.
    static Object* Find(ObjectId id) {
        const detail::TableEntry& e = detail::tableDirectory[id.table % detail::kTableKeys];
        if (id.table == 0 || e.key.load(std::memory_order_acquire) != id.table) return nullptr;
        const ObjectTable* t = e.table.load(std::memory_order_relaxed);
        return t ? t->Slot(id) : nullptr;
    }
    // The table an id belongs to, while it lives.
    static ObjectTable* Of(ObjectId id);

    // This table's live object of that id; null for another table's ids.
    Object* FindOwn(ObjectId id) const { return id.table == key_ ? Slot(id) : nullptr; }
    std::uint32_t key() const { return key_; }

    ObjectId Add(Object* object);
    // The object no longer answers to its id; the slot stays taken until Release.
    void Invalidate(ObjectId id);
    // The object is gone: its slot can be used again.
    void Release(ObjectId id, const Object* object);

    // Objects whose slot is still taken (live, or destroyed but not yet freed).
    std::size_t TakenCount() const { return slots_.size() - 1 - freeCount_; }
    template <class F>
    void ForEachTaken(F&& f) const {
        for (const Entry& s : slots_)
            if (s.object) f(*s.object);
    }

  private:
    struct Entry {
        Object* object = nullptr;  // set from Add to Release, also after Invalidate
        std::uint32_t generation = 1;
        std::uint32_t nextFree = 0;
    };
    Object* Slot(ObjectId id) const {
        if (id.index == 0 || id.index >= slots_.size()) return nullptr;
        const Entry& s = slots_[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }

    std::uint32_t key_ = 0;
    std::vector<Entry> slots_;  // slot 0 stays empty so a zero id is never live
    std::uint32_t freeHead_ = 0;
    std::size_t freeCount_ = 0;
};

class Object {
  public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId Id() const { return id_; }
    // False from the moment the object is destroyed (and before it joins a table).
    bool Alive() const { return id_ && ObjectTable::Find(id_) == this; }

  protected:
    Object() = default;  // joins a table later (JoinTable)
    explicit Object(ObjectTable& table) : id_(table.Add(this)) {}
    void JoinTable(ObjectTable& table) {
        if (!id_) id_ = table.Add(this);
    }
    void MarkDestroyed();

  private:
    ObjectId id_;
};

// The object's C++ type, readable ("zd::Node"), for messages.
std::string ObjectTypeName(const Object& object);

}  // namespace zd
