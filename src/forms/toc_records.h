#pragma once

// The entries of the table of contents: one for every page form (level 1) and every page (level 2). A page
// form builds its own list of entries and hands references to them to the main window, which keeps the list
// of all entries; the entries belong to the page form.

#include <memory>
#include <string>
#include <vector>

namespace halvorin {

struct TTocRec {
    std::string Naam;        // caption: the page form's or the page's name, "_" shown as spaces
    std::string Sleutel;     // key text searched by the main window
    int Niveau = 1;          // 1 page form, 2 page, deeper levels up to 5
    int Pagina = -1;         // page number in the page form; -1 for a heading that opens no page
    int SubFormIndex = -1;   // index of the page form in the main window's list
    int SubItem = 0;         // position within the page; 0 or less = the page as a whole
    int Niveau0 = 0;         // highest warning level of the entry in warning column 0 and 1
    int Niveau1 = 0;
    std::string Tekst1;      // per-page texts of the page form that builds the entry
    std::string Tekst2;
    std::string Pad;         // "\level1\level2..."; empty for a heading without a page
    int Extra = 0;
};

// A list of entries that owns them.
class TTocList {
public:
    // Adds a copy of the record and answers its index.
    int VoegToe(const TTocRec& rec);
    TTocRec* GetTocRec(int index) const;
    int Count() const { return static_cast<int>(items_.size()); }
    void Clear() { items_.clear(); }

private:
    std::vector<std::unique_ptr<TTocRec>> items_;
};

} // namespace halvorin
