// links: returnmodel foundation
//
// Feeds arbitrary bytes to the readers of the participations, shareholders and investment lists, at a file
// version taken from the first byte, then runs their computations over what was read. Damaged data must be
// refused with the reader's error or a false result: never a crash, a read past the end or a hang.

#include "list_fuzz_harness.h"
#include "returnmodel/investment_deductions.h"

#include <cstddef>
#include <cstdint>

namespace halvorin {
namespace {

constexpr std::int32_t kVersies[] = {2007000, 2008004, 2009000, 2017000, 2018000, 2020000, 2022001};

} // namespace
} // namespace halvorin

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace halvorin;
    return fuzzhulp::LeesEnBereken(
        data, size, kVersies,
        [](TAangifteData& aangifte, TXqReader& lezer) {
            TAangifteLijsten& l = aangifte.Lijsten;
            return l.InvList->Lees(lezer) && l.DesList->Lees(lezer) && l.IVJList->Lees(lezer) &&
                   l.AandeelList->Lees(lezer) && l.Deelneming->Lees(lezer);
        },
        [](TAangifteData& aangifte) {
            TAangifteLijsten& l = aangifte.Lijsten;
            BerekenInvesteringen(aangifte);
            ControleerInvesteringen(aangifte);
            l.AandeelList->Bereken();
            l.Deelneming->Bereken();
            l.Deelneming->BouwVerzendlijst();
        });
}
