/*
 * Chooses the language when a section is printed: for Dutch each override calls the base version
 * by its qualified name, which avoids calling itself again, and otherwise it runs the shared
 * writer with engels true, where SchrijfVerdereVragen also brings the fiscal unity and the
 * carry-back.
 */
#include "printouts/statement_english.h"

namespace halvorin {

void TkxEngOpg::GeneralQuestions()
{
    if (IsDutch())
        return TkxPrtOpg::GeneralQuestions();
    SchrijfAlgemeneVragen(true);
}

void TkxEngOpg::FurtherQuestions()
{
    if (IsDutch())
        return TkxPrtOpg::FurtherQuestions();
    SchrijfVerdereVragen(true);
}

void TkxEngOpg::SpecificationList()
{
    if (IsDutch())
        return TkxPrtOpg::SpecificationList();
    SchrijfSpecificaties(true);
}

void TkxEngOpg::NonDeductibleAmounts()
{
    if (IsDutch())
        return TkxPrtOpg::NonDeductibleAmounts();
    SchrijfNietAftrekbaar(true);
}

} // namespace halvorin
