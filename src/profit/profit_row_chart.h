#pragma once

// The chart of profit rows as plain data: every row of the annual accounts (number, import code, ordering,
// Dutch and English label) and the grids of the annual-accounts pages that hold them (page, kind of their
// rows, fiscal-only and detail switches). The annual-accounts pages, the printouts and their tests all
// register the same rows from these tables, so that a row number means the same everywhere. The totals over
// these rows are the main form's (shell/totals_structure.h).
//
// `TSchemaGrid` is a grid link without a screen: it gives a grid definition's orderings and codes to the
// profit component, for code that registers the rows without showing them (printout runs, tests).

#include "profit/profit_rows.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace halvorin {

class THlvWinstData;

struct TWinstRijDefinitie {
    int Nummer;
    const char* Code;          // "xxx": no import reaches the row
    const char* Ordening;
    const char* Omschrijving;  // Windows-1252, starting with the row code ("1b1. ...")
    const char* EngOmschrijving;
};

struct TWinstGridDefinitie {
    const char* Pagina;        // the notebook page of the annual-accounts form
    const char* Naam;
    TRekeningType Soort;
    const std::uint16_t* Rijen;  // row numbers in grid order
    std::size_t AantalRijen;
    bool AlleenFiscaal;
    bool HasDetail;
};

extern const TWinstRijDefinitie kWinstRijen[140];
extern const TWinstGridDefinitie kWinstGrids[39];

// The definition of row `nummer`; nullptr when the chart has no such row.
const TWinstRijDefinitie* WinstRijDefinitie(int nummer);

// The label text that the profit component's registration takes: Dutch label, "~", English label.
std::string WinstRijTekst(const TWinstRijDefinitie& rij);

class TSchemaGrid final : public TWinstGridLink {
public:
    explicit TSchemaGrid(const TWinstGridDefinitie& definitie);
    const std::vector<std::string>& Orderings() const override { return orderings_; }
    const std::vector<std::string>& Codes() const override { return codes_; }
    bool IsColumnReadOnly(int column) const override { return readOnly_[column == 0 ? 0 : 1]; }
    void SetColumnReadOnly(int column, bool readOnly) override { readOnly_[column == 0 ? 0 : 1] = readOnly; }
    bool AlleenFiscaal() const override { return definitie_.AlleenFiscaal; }
    const TWinstGridDefinitie& Definitie() const { return definitie_; }

private:
    const TWinstGridDefinitie& definitie_;
    std::vector<std::string> orderings_;
    std::vector<std::string> codes_;
    bool readOnly_[2] = {false, false};
};

// The grids of the whole chart without screens, each registered with the component: every row of every
// grid with its kind. The grids must outlive the component's use of them.
std::vector<std::unique_ptr<TSchemaGrid>> RegistreerWinstSchema(THlvWinstData& data);

} // namespace halvorin
