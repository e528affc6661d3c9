/*
 * Holds a component's settings as a flat run of typed values without names. Record has Writer
 * append a value for each leaf that Visit reaches; Play has Reader take them back with a cursor,
 * so position alone pairs a value with its field. The two visitors have to stay in step: an entry
 * written by one and not taken by the other would shift whatever follows.
 */
#include "platform/core/FieldTape.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace zd {

class FieldTape::Writer final : public Fields {
  public:
    explicit Writer(std::vector<Value>& out) : out_(out) {}
    bool Reading() const override { return false; }
    void Field(const char*, bool& v) override { out_.emplace_back(v); }
    void Field(const char*, int& v) override { out_.emplace_back(v); }
    void Field(const char*, float& v) override { out_.emplace_back(v); }
    void Field(const char*, std::string& v) override { out_.emplace_back(v); }
    void Field(const char*, glm::vec2& v) override { out_.emplace_back(v); }
    void Field(const char*, glm::vec3& v) override { out_.emplace_back(v); }
    void Field(const char*, glm::vec4& v) override { out_.emplace_back(v); }
    void Field(const char*, glm::quat& v) override { out_.emplace_back(v); }
    void Field(const char*, Color& v) override { out_.emplace_back(v); }
    void Field(const char*, TemplateRef& v) override { out_.emplace_back(v); }
    void Field(const char*, AssetRef& v) override { out_.emplace_back(v); }
    void RefField(const char*, ObjectId& id, RefAccepts) override { out_.emplace_back(id); }
    void EnumField(const char*, int& v, std::span<const EnumName>) override { out_.emplace_back(v); }
    // The count goes in ahead of the elements, so a list of three floats fills four entries.
    bool BeginList(const char*, std::size_t& count) override {
        out_.emplace_back(count);
        return true;
    }
    void EndList() override {}
    // Records add no entry of their own; returning true is what lets their members be visited.
    bool BeginRecord(const char*) override { return true; }
    void EndRecord() override {}

  private:
    std::vector<Value>& out_;
};

class FieldTape::Reader final : public Fields {
  public:
    Reader(const std::vector<Value>& in, const Remap& remap) : in_(in), remap_(remap) {}
    bool Reading() const override { return true; }
    void Field(const char*, bool& v) override { Take(v); }
    void Field(const char*, int& v) override { Take(v); }
    void Field(const char*, float& v) override { Take(v); }
    void Field(const char*, std::string& v) override { Take(v); }
    void Field(const char*, glm::vec2& v) override { Take(v); }
    void Field(const char*, glm::vec3& v) override { Take(v); }
    void Field(const char*, glm::vec4& v) override { Take(v); }
    void Field(const char*, glm::quat& v) override { Take(v); }
    void Field(const char*, Color& v) override { Take(v); }
    void Field(const char*, TemplateRef& v) override { Take(v); }
    void Field(const char*, AssetRef& v) override { Take(v); }
    // The binary search relies on the remap being sorted. With originals 3 and 7 in it, id 7
    // becomes its clone's id, while id 5 lands on the entry for 7, fails the equality test and
    // stays 5.
    void RefField(const char*, ObjectId& id, RefAccepts) override {
        Take(id);
        const auto it = std::lower_bound(remap_.begin(), remap_.end(), id,
                                         [](const auto& p, ObjectId key) { return p.first < key; });
        if (it != remap_.end() && it->first == id) id = it->second;
    }
    void EnumField(const char*, int& v, std::span<const EnumName>) override { Take(v); }
    bool BeginList(const char*, std::size_t& count) override {
        // The target's list is resized to this count before its elements are visited, so surplus
        // ones are dropped.
        Take(count);
        return true;
    }
    void EndList() override {}
    bool BeginRecord(const char*) override { return true; }
    void EndRecord() override {}

  private:
    // An exhausted tape or an entry of another type leaves the field as it was; the cursor
    // advances regardless.
    template <class T>
    void Take(T& v) {
        // Source and target share a type, so their visits match value for value.
        if (next_ < in_.size())
            if (const T* p = std::get_if<T>(&in_[next_])) v = *p;
        ++next_;
    }
    const std::vector<Value>& in_;
    const Remap& remap_;
    std::size_t next_ = 0;
};

void FieldTape::Record(Component& source) {
    values_.clear();
    Writer w(values_);
    source.Visit(w);
}

// Leaves the tape intact, so one recording can fill several targets.
void FieldTape::Play(Component& target, const Remap& remap) {
    Reader r(values_, remap);
    target.Visit(r);
}

}  // namespace zd
