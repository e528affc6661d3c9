#include "platform/core/Object.h"

namespace zd {

std::vector<ObjectTable::Slot>& ObjectTable::Slots() {
    // Never destroyed: objects held in statics may go after this table would.
    static auto& slots = *new std::vector<Slot>(1);  // slot 0 stays empty so a zero id is never live
    return slots;
}

std::uint32_t& ObjectTable::FreeHead() {
    static std::uint32_t head = 0;
    return head;
}

ObjectId ObjectTable::Add(Object* object) {
    auto& slots = Slots();
    std::uint32_t index = FreeHead();
    if (index != 0) {
        FreeHead() = slots[index].nextFree;
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    Slot& s = slots[index];
    s.object = object;
    s.nextFree = 0;
    return ObjectId{index, s.generation};
}

void ObjectTable::Invalidate(ObjectId id) {
    auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size()) return;
    Slot& s = slots[id.index];
    if (s.generation != id.generation) return;  // already invalidated
    s.object = nullptr;
    if (++s.generation == 0) s.generation = 1;
}

void ObjectTable::Free(ObjectId id) {
    auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size()) return;
    Slot& s = slots[id.index];
    s.object = nullptr;
    s.nextFree = FreeHead();
    FreeHead() = id.index;
}

}  // namespace zd
