#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace KestrelTools::Core {

// Default-made objects in chunks that never move, handed out in address order from a
// fresh chunk and last given back first after that: what a container hands out sits close
// to what it handed out just before, and a pointer to one stays good while the cells live.
template <class T, std::size_t kChunk = 256>
class StableCells {
public:
    StableCells() = default;
    StableCells(const StableCells&) = delete;
    StableCells& operator=(const StableCells&) = delete;

    T* Take() {
        if (free_.empty()) {
            chunks_.push_back(std::make_unique<T[]>(kChunk));
            free_.reserve(chunks_.size() * kChunk);  // room for every cell: Give cannot fail
            T* chunk = chunks_.back().get();
            for (std::size_t i = kChunk; i > 0; --i) free_.push_back(chunk + i - 1);
        }
        T* cell = free_.back();
        free_.pop_back();
        return cell;
    }
    // The cell is emptied (assigned a default T: what it held is destroyed now) and kept for the next.
    void Give(T* cell) noexcept {
        *cell = T();
        free_.push_back(cell);
    }

private:
    std::vector<std::unique_ptr<T[]>> chunks_;
    std::vector<T*> free_;
};

}  // namespace KestrelTools::Core
