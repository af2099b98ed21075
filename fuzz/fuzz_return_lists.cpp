// links: returnmodel foundation
//
// Feeds arbitrary bytes to the readers of the participations, shareholders and investment lists, at a file
// version taken from the first byte, then runs their computations over what was read. Damaged data must be
// refused with the reader's error or a false result: never a crash, a read past the end or a hang.

#include "returnmodel/investment_deductions.h"
#include "returnmodel/return_data.h"

#include <cstddef>
#include <cstdint>
#include <exception>

namespace halvorin {
namespace {

constexpr std::int32_t kVersies[] = {2007000, 2008004, 2009000, 2017000, 2018000, 2020000, 2022001};

} // namespace
} // namespace halvorin

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace halvorin;
    if (size < 1) return 0;
    static TAangifteData* aangifte = [] {
        auto* a = new TAangifteData();
        InitAangifte(*a);
        return a;
    }();
    InitAangifte(*aangifte);
    TMemoryStream stream;
    stream.Write(data + 1, size - 1);
    stream.SetPosition(0);
    TXqReader lezer(stream, 4096);
    lezer.LeesVersie = kVersies[data[0] % (sizeof kVersies / sizeof kVersies[0])];
    TAangifteLijsten& l = aangifte->Lijsten;
    try {
        if (!l.InvList->Lees(lezer) || !l.DesList->Lees(lezer) || !l.IVJList->Lees(lezer) ||
            !l.AandeelList->Lees(lezer) || !l.Deelneming->Lees(lezer)) {
            return 0;
        }
    } catch (const std::exception&) {
        return 0;
    }
    BerekenInvesteringen(*aangifte);
    ControleerInvesteringen(*aangifte);
    l.AandeelList->Bereken();
    l.Deelneming->Bereken();
    l.Deelneming->BouwVerzendlijst();
    return 0;
}
