/*
 * Helps keep the line lists of a grid usable: strict parsing of whole numbers, unique row keys,
 * and lists filled up to the line count.
 */
#include "profit/grid_keys.h"

#include "foundation/str_types.h"

#include <QUuid>

#include <cerrno>
#include <cstdint>
#include <cstdlib>

namespace halvorin {

int ParseIntDefault(const std::string& tekst, int standaard)
{
    const std::string t = Trim(tekst);
    if (t.empty() || t.find_first_not_of("0123456789-") != std::string::npos) return standaard;
    // "1-2" or "--" hold only the allowed characters but are no number: they give the default too.
    char* eind = nullptr;
    // strtol sets errno on overflow but never clears it, so an old error would otherwise reject a
    // good number.
    errno = 0;
    const long waarde = std::strtol(t.c_str(), &eind, 10);
    if (eind == nullptr || *eind != '\0' || errno == ERANGE || waarde < INT32_MIN || waarde > INT32_MAX)
        return standaard;
    return static_cast<int>(waarde);
}

std::string NieuweRijSleutel()
{
    return QUuid::createUuid().toString(QUuid::Id128).toUpper().toStdString();
}

void NormaliseerSleutels(std::vector<std::string>& sleutels, int aantalRegels)
{
    for (std::string& sleutel : sleutels) sleutel = TrimSpatiesRechts(sleutel);
    // Walks backwards so that an erase doesn't shift entries still to be visited. A, empty, B with
    // three lines becomes A, B and a fresh key; surplus keys stay.
    for (int i = static_cast<int>(sleutels.size()) - 1; i >= 0; --i)
        if (sleutels[static_cast<std::size_t>(i)].empty()) sleutels.erase(sleutels.begin() + i);
    while (static_cast<int>(sleutels.size()) < aantalRegels) sleutels.push_back(NieuweRijSleutel());
}

void VulRijTeksten(std::vector<std::string>& teksten, int aantalRegels)
{
    if (static_cast<int>(teksten.size()) < aantalRegels) teksten.resize(static_cast<std::size_t>(aantalRegels));
}

} // namespace halvorin
