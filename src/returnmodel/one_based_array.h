#pragma once

// A fixed array indexed from 1 to N, as the return's arrays are named (V[1] is the first element of VpArray).
// An index outside 1..N is a programming fault and raises std::out_of_range.

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace halvorin {

template <typename T, int N>
class EenBasisArray {
public:
    static constexpr int Aantal = N;

    T& operator[](int index) { return waarden_[Positie(index)]; }
    const T& operator[](int index) const { return waarden_[Positie(index)]; }

    void Vul(const T& waarde) { waarden_.fill(waarde); }

    auto begin() { return waarden_.begin(); }
    auto end() { return waarden_.end(); }
    auto begin() const { return waarden_.begin(); }
    auto end() const { return waarden_.end(); }

    bool operator==(const EenBasisArray&) const = default;

private:
    static std::size_t Positie(int index)
    {
        if (index < 1 || index > N) {
            throw std::out_of_range("Range check error: index " + std::to_string(index) + " not in 1.." +
                                    std::to_string(N));
        }
        return static_cast<std::size_t>(index - 1);
    }
    std::array<T, N> waarden_{};
};

} // namespace halvorin
