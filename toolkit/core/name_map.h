#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/core/name.h"

namespace KestrelTools::Core {

// A map from names to values for the bus and the store, where names are only
// ever added (an entry is never removed, only the whole map replaced). Open
// addressing over a power-of-two table, on the hash the Name carries.
template <class V>
class NameMap {
public:
    V* Find(const Name& name) { return const_cast<V*>(std::as_const(*this).Find(name)); }
    const V* Find(const Name& name) const {
        if (slots_.empty()) return nullptr;
        for (std::size_t i = name.hash() & mask_;; i = (i + 1) & mask_) {
            const Slot& s = slots_[i];
            if (!s.used) return nullptr;
            if (s.hash != name.hash()) continue;
            // a constant's text lives for the run: once matched, its address stands for it
            if (name.constant() && s.constantText == name.text().data() && s.name.size() == name.text().size())
                return &s.value;
            if (Name::SameText(s.name, name.text())) {
                if (name.constant()) s.constantText = name.text().data();
                return &s.value;
            }
        }
    }
    // The entry for `name`, made with a default value when there is none.
    // Adding may move every entry: pointers from Find do not survive it.
    V& FindOrAdd(const Name& name) {
        if (V* v = Find(name)) return *v;
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        ++count_;
        return Place(Slot{name.hash(), std::string(name.text()), nullptr, V{}, true}).value;
    }
    std::size_t size() const { return count_; }
    // Calls `f` on every value, in no particular order; `f` must not add names.
    template <class F>
    void ForEachValue(F&& f) {
        for (Slot& s : slots_)
            if (s.used) f(s.value);
    }

private:
    struct Slot {
        std::uint64_t hash = 0;
        std::string name;
        mutable const char* constantText = nullptr;  // the text of a constant Name that found it
        V value{};
        bool used = false;
    };

    Slot& Place(Slot&& slot) {
        std::size_t i = slot.hash & mask_;
        while (slots_[i].used) i = (i + 1) & mask_;
        slots_[i] = std::move(slot);
        return slots_[i];
    }
    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_ = std::vector<Slot>(old.empty() ? 16 : old.size() * 2);
        mask_ = slots_.size() - 1;
        for (Slot& s : old)
            if (s.used) Place(std::move(s));
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t count_ = 0;
};

}  // namespace KestrelTools::Core
