#include "database/text_scrambler.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <random>

namespace halvorin {

namespace {

constexpr int kTableSize = 1123;

// The fixed table of the stored format. Every entry lies in 0..99, so the step and the start position that
// the header selects stay within 0..189. The values come from a fixed linear congruential sequence; changing
// them makes every stored scrambled text unreadable.
constexpr std::array<int, kTableSize> MaakTabel()
{
    std::array<int, kTableSize> t{};
    std::uint32_t x = 20211231u;
    for (int i = 0; i < kTableSize; ++i) {
        x = x * 1103515245u + 12345u;
        t[i] = static_cast<int>((x >> 16) % 100u);
    }
    return t;
}

constexpr std::array<int, kTableSize> kT = MaakTabel();

int Mod(int a, int m)
{
    const int r = a % m;
    return r < 0 ? r + m : r;
}

// Seeded once per program run; the mutex keeps draws from two threads apart.
int Willekeurig100()
{
    static std::mutex mutex;
    static std::mt19937 generator{std::random_device{}()};
    std::lock_guard<std::mutex> lock(mutex);
    return std::uniform_int_distribution<int>(0, 99)(generator);
}

} // namespace

std::string VersleutelTekst(std::string_view text)
{
    const int r1 = Willekeurig100();
    const int r2 = Willekeurig100();
    const int r3 = Willekeurig100();
    std::string out;
    out.reserve(text.size() + 3);
    out += static_cast<char>(r1 + 33);
    out += static_cast<char>(r2 + 33);
    out += static_cast<char>(r3 + 33);
    const int step = (kT[r2] / 10) * 10 + kT[r1];
    int position = (kT[r2] % 10) * 10 + kT[r3];
    for (unsigned char c : text) {
        out += static_cast<char>(Mod(kT[position] + c - 32, 100) + 33);
        position = (position + step) % kTableSize;
    }
    return out;
}

std::string OntsleutelTekst(std::string_view scrambled)
{
    if (scrambled.size() <= 3)
        return {};
    auto header = [&](std::size_t i) { return Mod(static_cast<unsigned char>(scrambled[i]) - 33, 100); };
    const int k1 = header(0);
    const int k2 = header(1);
    const int k3 = header(2);
    const int step = (kT[k2] / 10) * 10 + kT[k1];
    int position = (kT[k2] % 10) * 10 + kT[k3];
    std::string out;
    out.reserve(scrambled.size() - 3);
    for (std::size_t i = 3; i < scrambled.size(); ++i) {
        const int m = static_cast<unsigned char>(scrambled[i]);
        out += static_cast<char>(Mod(m - kT[position] + 67, 100) + 32);
        position = (position + step) % kTableSize;
    }
    return out;
}

} // namespace halvorin
