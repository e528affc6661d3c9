#pragma once
// Identity for everything that can be destroyed or pooled. Each object owns a
// slot in a process-wide table; a slot's generation changes the moment the
// object is destroyed, so handles taken earlier read as absent from then on
// even while the memory lives on until the end of the frame.

#include <cstdint>
#include <vector>

namespace zd {

class Object;

struct ObjectId {
    std::uint32_t index = 0;       // slot in the table; 0 is never used
    std::uint32_t generation = 0;  // must match the slot's for the id to be live

    friend bool operator==(ObjectId, ObjectId) = default;
    explicit operator bool() const { return index != 0; }
};

class ObjectTable {
  public:
    static ObjectId Add(Object* object);
    // The object no longer answers to its id; the slot stays taken until Free.
    static void Invalidate(ObjectId id);
    static void Free(ObjectId id);
    static Object* Find(ObjectId id) {
        auto& slots = Slots();
        if (id.index == 0 || id.index >= slots.size()) return nullptr;
        const Slot& s = slots[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }

  private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
        std::uint32_t nextFree = 0;
    };
    static std::vector<Slot>& Slots();
    static std::uint32_t& FreeHead();
};

class Object {
  public:
    Object() : id_(ObjectTable::Add(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() {
        ObjectTable::Invalidate(id_);
        ObjectTable::Free(id_);
    }

    ObjectId Id() const { return id_; }
    // False from the moment the object is destroyed.
    bool Alive() const { return ObjectTable::Find(id_) == this; }

  protected:
    void MarkDestroyed() { ObjectTable::Invalidate(id_); }

  private:
    ObjectId id_;
};

}  // namespace zd
