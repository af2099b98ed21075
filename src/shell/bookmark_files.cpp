/*
 * Stores a bookmark tree as two parallel text files and rebuilds it, line i of both describing the
 * same node. Reading accepts the pair only as a whole: one line that does not fit rejects
 * everything. UniekeNaam stands apart and works on captions alone.
 */
#include "shell/bookmark_files.h"

#include "foundation/atomic_file_write.h"
#include "foundation/text_encoding.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace halvorin {

namespace {

std::vector<std::string> LeesRegels(const std::filesystem::path& pad, bool& gelezen)
{
    std::ifstream in(pad, std::ios::binary);
    gelezen = static_cast<bool>(in);
    std::vector<std::string> regels;
    if (!in)
        return regels;
    const std::string inhoud((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string regel;
    for (char c : inhoud) {
        if (c == '\n') {
            if (!regel.empty() && regel.back() == '\r')
                regel.pop_back();
            regels.push_back(regel);
            regel.clear();
        } else {
            regel += c;
        }
    }
    // A last line without a line feed still counts; after a closing line feed nothing is left, so
    // no empty line is added.
    if (!regel.empty())
        regels.push_back(regel);
    return regels;
}

} // namespace

bool SchrijfBladwijzers(const std::string& map, const std::vector<TBladwijzerRegel>& regels)
{
    std::string een, twee;
    for (const TBladwijzerRegel& r : regels) {
        // Level 2 gives two tabs; a negative level counts as 0.
        een += std::string(static_cast<std::size_t>(std::max(r.Niveau, 0)), '\t') + r.Naam + "\r\n";
        twee += (r.Map ? std::string("F") : "B" + r.Doel) + "\r\n";
    }
    const std::filesystem::path basis = TekstNaarPad(map);
    // Both writes run before their results are combined, so the second file is attempted even when
    // the first fails.
    const bool eerste = SchrijfBestandAtomisch(basis / kBladwijzerBestand1, een);
    const bool tweede = SchrijfBestandAtomisch(basis / kBladwijzerBestand2, twee);
    return eerste && tweede;
}

std::optional<std::vector<TBladwijzerRegel>> LeesBladwijzers(const std::string& map)
{
    const std::filesystem::path basis = TekstNaarPad(map);
    bool een = false, twee = false;
    const std::vector<std::string> namen = LeesRegels(basis / kBladwijzerBestand1, een);
    const std::vector<std::string> soorten = LeesRegels(basis / kBladwijzerBestand2, twee);
    if (!een || !twee || namen.empty() || namen.size() != soorten.size())
        return std::nullopt;
    std::vector<TBladwijzerRegel> uit;
    int vorig = -1;
    for (std::size_t i = 0; i < namen.size(); ++i) {
        TBladwijzerRegel r;
        std::size_t tabs = 0;
        while (tabs < namen[i].size() && namen[i][tabs] == '\t')
            ++tabs;
        r.Niveau = static_cast<int>(tabs);
        r.Naam = namen[i].substr(tabs);
        // Starting vorig at -1 forces the first line to level 0. Levels 0, 1, 2, 1 pass, while 0,
        // 2 skips a level and is refused. The check for an empty kind also protects the [0] below.
        if ((i == 0) != (r.Niveau == 0) || r.Niveau > vorig + 1 || soorten[i].empty())
            return std::nullopt;
        if (soorten[i] == "F") {
            r.Map = true;
        } else if (soorten[i][0] == 'B') {
            r.Doel = soorten[i].substr(1);
        } else {
            return std::nullopt;
        }
        vorig = r.Niveau;
        uit.push_back(std::move(r));
    }
    // Only "Root" lives at level 0, and it is a folder.
    if (!uit.front().Map)
        return std::nullopt;
    return uit;
}

std::string UniekeNaam(const std::string& naam, const std::vector<std::string>& bestaand)
{
    std::vector<std::string> klein;
    klein.reserve(bestaand.size());
    for (const std::string& b : bestaand)
        klein.push_back(KleineLettersTekst(b));
    int k = 0;
    const auto kandidaat = [&] { return k > 0 ? naam + "(" + std::to_string(k) + ")" : naam; };
    for (;;) {
        const std::string gezocht = KleineLettersTekst(kandidaat());
        bool bezet = false;
        // Being part of another caption is enough to be taken: with "Mapje" present, "Map" becomes
        // "Map(1)".
        for (const std::string& b : klein)
            if (b.find(gezocht) != std::string::npos) {
                bezet = true;
                break;
            }
        // The search stops at 99 whether or not that candidate is free.
        if (!bezet || k >= 99)
            break;
        ++k;
    }
    return kandidaat();
}

} // namespace halvorin
