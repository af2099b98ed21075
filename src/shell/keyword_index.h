#pragma once

// The keyword index of the return's pages: a fixed table of page codes ((page form number + 1) x 1000 +
// page number) with keywords ("~" between words and phrases) that the main form adds to its table of
// contents, and the word search of the search dialog over captions, titles and keywords.

#include <cstdint>
#include <string>
#include <vector>

namespace halvorin {

struct TKeyRecord {
    std::uint16_t Code = 0;
    std::string Trefwoorden;
    int SubForm() const { return Code / 1000 - 1; }
    int Pagina() const { return Code % 1000; }
};

class TkeywordList {
public:
    // Appends a record; a code already present is reported to the programmer's hook and appended anyway.
    void Voeg(std::uint16_t code, const std::string& trefwoorden);
    // The first record with the code, or nullptr.
    const TKeyRecord* Zoek(int code) const;
    // Clears the list and adds the fixed entries in their order.
    void Vul();
    // Refills the list and adds every record's keywords to the table-of-contents entry of its code ("~"
    // between an entry's own keywords and these). Rec needs SubFormIndex, Pagina and Sleutel.
    template <class Rec>
    void VulToc(const std::vector<Rec*>& toc);

    int Count() const { return static_cast<int>(lijst_.size()); }
    const TKeyRecord& operator[](int i) const { return lijst_[static_cast<std::size_t>(i)]; }

private:
    std::vector<TKeyRecord> lijst_;
};

// Adds keywords to an entry's keyword text ("~" between).
void VoegTrefwoordenToe(std::string& sleutel, const std::string& trefwoorden);

// The search words of a typed text (split at blanks, lower case); empty when the text is blank.
std::vector<std::string> ZoekWoorden(const std::string& tekst);
// Whether every word occurs in the caption, the title or the keywords (compared in lower case).
bool PastBijZoekWoorden(const std::vector<std::string>& woorden, const std::string& caption, const std::string& titel,
                        const std::string& trefwoorden);

template <class Rec>
void TkeywordList::VulToc(const std::vector<Rec*>& toc)
{
    Vul();
    for (Rec* rec : toc) {
        if (!rec)
            continue;
        if (const TKeyRecord* k = Zoek((rec->SubFormIndex + 1) * 1000 + rec->Pagina))
            VoegTrefwoordenToe(rec->Sleutel, k->Trefwoorden);
    }
}

} // namespace halvorin
