// links: returnmodel foundation
//
// Feeds arbitrary bytes to the readers of the innovation box, holding table, ships, foreign transition,
// withholding relief, low-taxed and controlled entities, object exemption, cost, dividend and separated
// private assets lists, in the order of the return document and at a file version taken from the first byte,
// then runs their computations over what was read. Damaged data must be refused with the reader's error or a
// false result: never a crash, a read past the end or a hang.

#include "list_fuzz_harness.h"
#include "returnmodel/innovation_box.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace halvorin {
namespace {

constexpr std::int32_t kVersies[] = {2007001, 2008005, 2010001, 2018000, 2020000, 2021000, 2022001};

} // namespace
} // namespace halvorin

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace halvorin;
    return fuzzhulp::LeesEnBereken(
        data, size, kVersies,
        [](TAangifteData& aangifte, TXqReader& lezer) {
            TAangifteLijsten& l = aangifte.Lijsten;
            l.Innovatiebox->Clear();
            l.BoeteLijst->Clear();
            l.NietAfLijst->Clear();
            return l.Innovatiebox->Lees(lezer) && l.ModelB->Lees(lezer) && l.ModelC->Lees(lezer) &&
                   l.BuitOvergang->Lees(lezer) && l.BuitenBelast->Lees(lezer) && l.BuitLaag->Lees(lezer) &&
                   l.ObjVrij->Lees(lezer) && l.BoeteLijst->Lees(lezer) && l.NietAfLijst->Lees(lezer) &&
                   l.DivTaxList->Lees(lezer) && l.BuitControlled->Lees(lezer) && l.Apv->Lees(lezer);
        },
        [](TAangifteData& aangifte) {
            TAangifteLijsten& l = aangifte.Lijsten;
            BerekenInnovatiebox(aangifte);
            l.ModelB->BerekenTotalen();
            l.BuitenBelast->Bereken();
            l.BuitLaag->Bereken();
            l.ObjVrij->BerekenTotaal();
            l.BoeteLijst->BerekenTotaal();
            l.DivTaxList->TotaalUitgedeeld();
            l.BuitControlled->Bereken(0.25L);
            std::string sleutel;
            l.ModelC->ZoekDubbel(sleutel);
            l.Innovatiebox->ZoekDubbel(sleutel);
        });
}
