/*
 * Chooses the language of each section: in Dutch it runs the TkxPrtAang method, otherwise the
 * shared section writer with true.
 */
#include "printouts/return_form_english.h"

namespace halvorin {

void TkxEngAang::TitleBlock(const std::string& title)
{
    // The TkxPrtAang:: qualifier bypasses virtual dispatch; a plain call would land in this
    // override again.
    if (IsDutch())
        return TkxPrtAang::TitleBlock(title);
    SchrijfTitelblok(title, true);
}

void TkxEngAang::GeneralData()
{
    if (IsDutch())
        return TkxPrtAang::GeneralData();
    SchrijfAlgemeneGegevens(true);
}

void TkxEngAang::FiscalProfitItems()
{
    if (IsDutch())
        return TkxPrtAang::FiscalProfitItems();
    SchrijfFiscaleWinst(true);
}

void TkxEngAang::ReservesAndParticipations()
{
    if (IsDutch())
        return TkxPrtAang::ReservesAndParticipations();
    SchrijfReservesEnDeelnemingen(true);
}

void TkxEngAang::TaxComputation()
{
    if (IsDutch())
        return TkxPrtAang::TaxComputation();
    SchrijfBelastingberekening(true);
}

} // namespace halvorin
