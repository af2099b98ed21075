#pragma once

// The holding, licence and financing activities: a fixed table of three rows by five columns with three
// yes/no questions. Row 1 holds the revenues, row 2 the costs, row 3 the balance, which the table computes
// as row 1 minus row 2; the last column is the row total.

#include "returnmodel/specification_list.h"

#include <string>

namespace halvorin {

class TModelBData final : public TSpecRegel {
public:
    long double Houdster = 0;
    long double Licentie = 0;
    long double Financiering = 0;
    long double Overige = 0;
    long double Totaal = 0;

    void MaakLeeg() override;
    bool IsLeeg() const override;
    // The table has no validity test; a row counts when it holds data.
    bool IsGeldig() const override { return !IsLeeg(); }
    bool SchrijfRegel(TLijstSchrijver& schrijver) const override;
    bool LeesRegel(TLijstLezer& lezer) override;
    void BerekenRijTotaal();
};

class TModelB final : public TSpecLijst<TModelBData> {
public:
    static constexpr int kAantalRijen = 3;

    // A new table holds three cleared rows and three empty answers.
    TModelB();

    std::string WerkzaamhedenBinnenConcern;  // 1
    std::string BeroepOpVerdrag;             // 1
    std::string VereistenAanwezigheid;       // 1

    // Row totals of the first two rows, and the last row as the first minus the second, column by column.
    void BerekenTotalen();
    bool HeeftGegevens() const;
    // `jnModelBGeldtmaarIsLeeg` is the return's answer "Jn_modelBGeldtmaarIsLeeg"; only "j" counts.
    bool IsVanToepassing(const std::string& jnModelBGeldtmaarIsLeeg) const;
    void VulTestgegevens();

protected:
    bool SchrijfEigenWaarden(TLijstSchrijver& schrijver) override;
    bool LeesEigenWaarden(TLijstLezer& lezer) override;
    // Brings the table to exactly three rows, whatever count the document held, then computes the totals.
    void NaLezen() override;
};

} // namespace halvorin
