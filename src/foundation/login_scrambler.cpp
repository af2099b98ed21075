#include "foundation/login_scrambler.h"

#include <QRandomGenerator>

#include <algorithm>

namespace halvorin {

const std::string VerhaspelAlfabet = "uWnwRE-szN5i2mQKPHSjyre06a3doxLt_fXghAVTblM7q1vOGJBI8U9kZC4DYFpc";
const std::string OntwarMislukt = "\x01";

namespace {

constexpr std::size_t MinimaleSleutelLengte = 16;

TTekstVersleuteling& Versleuteling()
{
    static TTekstVersleuteling versleuteling;
    return versleuteling;
}

// A uniformly drawn number from 0 to below bound, from the system's cryptographic source.
int Willekeurig(int bound)
{
    return static_cast<int>(QRandomGenerator::system()->bounded(static_cast<quint32>(bound)));
}

bool SleutelGeldig(const std::string& key)
{
    if (key.size() < MinimaleSleutelLengte)
        return false;
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (VerhaspelAlfabet.find(key[i]) == std::string::npos)
            return false;
        if (key.find(key[i], i + 1) != std::string::npos)
            return false;
    }
    return true;
}

// The last character moves to the front.
void DraaiRechts(std::string& k)
{
    std::rotate(k.rbegin(), k.rbegin() + 1, k.rend());
}

} // namespace

void ZetTekstVersleuteling(TTekstVersleuteling versleuteling)
{
    Versleuteling() = std::move(versleuteling);
}

std::string KiesWillekeurig(std::string source, int n)
{
    std::string result;
    for (int i = 0; i < n && !source.empty(); ++i) {
        const auto pos = static_cast<std::size_t>(Willekeurig(static_cast<int>(source.size())));
        result += source[pos];
        source.erase(pos, 1);
    }
    return result;
}

std::string MaakSleutel(int n)
{
    return KiesWillekeurig(VerhaspelAlfabet, n);
}

std::string Verhaspel(const std::string& plain, const std::string& key)
{
    if (!SleutelGeldig(key))
        return {};
    std::string k = key;
    std::string core;
    core.reserve(plain.size() * 2);
    for (const char c : plain) {
        const auto v = static_cast<unsigned char>(c);
        core += k[v % 16];
        DraaiRechts(k);
        core += k[v / 16];
        DraaiRechts(k);
    }
    std::string filler;
    for (const char c : VerhaspelAlfabet) {
        if (key.find(c) == std::string::npos)
            filler += c;
    }
    std::string result = KiesWillekeurig(filler, 1 + Willekeurig(5));
    for (const char c : core) {
        result += c;
        result += KiesWillekeurig(filler, Willekeurig(5));
    }
    return result;
}

std::string Ontwar(const std::string& scrambled, const std::string& key)
{
    if (!SleutelGeldig(key))
        return OntwarMislukt;
    std::string pairs;
    for (const char c : scrambled) {
        if (key.find(c) != std::string::npos)
            pairs += c;
    }
    if (pairs.size() % 2 != 0)
        return OntwarMislukt;
    std::string k = key;
    std::string plain;
    for (std::size_t i = 0; i < pairs.size(); i += 2) {
        const std::size_t lo = k.find(pairs[i]);
        DraaiRechts(k);
        const std::size_t hi = k.find(pairs[i + 1]);
        DraaiRechts(k);
        // Only the first 16 places of the key carry a half byte; anything else is not a scrambled text.
        if (lo >= 16 || hi >= 16)
            return OntwarMislukt;
        plain += static_cast<char>(lo + 16 * hi);
    }
    return plain;
}

} // namespace halvorin
