#pragma once

// The warning list: the page marks of the open document and the merged warnings of the table of contents,
// and what the warnings dialog shows.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace halvorin {

struct TWarningListItem {
    std::string Tekst;
    // The program uses the levels 6 to 10; 9 counts as an error.
    std::int32_t Niveau = 0;
    // Index of the table-of-contents entry the warning belongs to; negative for a warning of no entry.
    std::int32_t TocIndex = 0;
    // Which of the entry's two warning columns the warning raises (0 or 1).
    std::int32_t Kolom = 0;
    std::string ExtraTekst;
    std::string LinkTekst;
    std::uint8_t Vlag = 0;
};

// An owning list of warning items.
class TWarningList {
public:
    // Level of a warning that stops the user from going on.
    static constexpr std::int32_t FoutNiveau = 9;

    TWarningList() = default;
    TWarningList(const TWarningList&) = delete;
    TWarningList& operator=(const TWarningList&) = delete;
    ~TWarningList();

    // How the warnings dialog presents the list: 0 with "Doorgaan" and "Annuleren", 1 with "&Sluiten" only.
    std::uint8_t Modus = 0;
    // The dialog enables "Doorgaan" only when this is set.
    bool MagDoorgaan = false;

    int Count() const { return static_cast<int>(items_.size()); }
    // The item at an index; an index outside the list raises std::out_of_range.
    TWarningListItem& GetWaarschuwing(int index);
    const TWarningListItem& GetWaarschuwing(int index) const;

    // Appends a new item; an item of the error level clears MagDoorgaan.
    void VoegToe(std::int32_t niveau, const std::string& tekst, std::int32_t tocIndex,
                 const std::string& extraTekst, std::int32_t kolom, std::uint8_t vlag,
                 const std::string& linkTekst);

    // Releases every item, from the last to the first, and empties the list.
    void VrijAlles();

private:
    std::vector<std::unique_ptr<TWarningListItem>> items_;
};

} // namespace halvorin
