// A return with every detail list filled is written list after list in the order of the return
// document, read into a new return (each list cleared or tidied as the document reader does) and written
// again: the bytes must be the same.

#include "foundation/memory_stream.h"
#include "returnmodel/return_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace halvorin {
namespace {

constexpr std::int32_t kVersie = 2022001;

// Every list in document order; `lezen` also does the reader's clearing around it.
void AlleLijsten(TAangifteData& a, const std::function<void(const std::function<bool()>&)>& doe, bool lezen,
                 TLijstSchrijver* s, TLijstLezer* l)
{
    TAangifteLijsten& x = a.Lijsten;
    const auto lijst = [&](auto& object, bool eerstLeeg) {
        doe([&] {
            if (!lezen) return object.Schrijf(*s);
            if constexpr (requires { object.Clear(); }) {
                if (eerstLeeg) object.Clear();
            }
            return object.Lees(*l);
        });
    };
    lijst(*x.InvList, false);
    lijst(*x.DesList, false);
    lijst(*x.IVJList, false);
    lijst(*x.AandeelList, false);
    lijst(*x.Deelneming, false);
    lijst(*x.Innovatiebox, true);
    lijst(*x.ModelB, false);
    lijst(*x.ModelC, false);
    lijst(*x.BuitOvergang, false);
    lijst(*x.BuitenBelast, false);
    lijst(*x.BuitLaag, false);
    lijst(*x.ObjVrij, false);
    doe([&] {
        if (!lezen) return x.WillekList->WriteData(*s);
        x.WillekList->Clear();
        return x.WillekList->ReadData(*l);
    });
    lijst(*x.BoeteLijst, true);
    lijst(*x.NietAfLijst, true);
    lijst(*x.DivTaxList, false);
    lijst(*x.CarryBackList, true);
    lijst(*x.CFDochterList, true);
    lijst(*x.CFMoederList, true);
    lijst(*x.BuitControlled, false);
    lijst(*x.CarryForwardFeRabList, true);
    lijst(*x.Apv, true);
}

std::vector<std::uint8_t> Schrijf(TAangifteData& a)
{
    TMemoryStream stream;
    THlvWriter schrijver(stream);
    schrijver.SchrijfVersie = kVersie;
    AlleLijsten(a, [](const std::function<bool()>& stap) { EXPECT_TRUE(stap()); }, false, &schrijver, nullptr);
    return stream.Memory();
}

TEST(AllLists, AFilledReturnRoundTripsByteForByte)
{
    auto a = std::make_unique<TAangifteData>();
    InitAangifte(*a);
    TAangifteLijsten& l = a->Lijsten;
    l.InvList->VulTestgegevens();
    l.AandeelList->VulTestgegevens();
    l.Deelneming->VulTestgegevens(5);
    l.Innovatiebox->VulTestgegevens();
    l.ModelB->VulTestgegevens();
    l.ModelC->VulTestgegevens();
    l.ModelC->VerwijderLegeRegels();  // the free row that an entry screen and every read leave
    l.BuitOvergang->VulTestgegevens();
    l.BuitenBelast->BuitExInnov.VulTestgegevens();
    l.BuitenBelast->BuitInnov.VulTestgegevens();
    l.BuitenBelast->Bereken();
    l.BuitLaag->VulTestgegevens();
    l.ObjVrij->VulTestgegevens();
    l.ObjVrij->BerekenTotaal();
    l.BoeteLijst->VulTestgegevens();
    l.NietAfLijst->VulTestgegevens();
    l.DivTaxList->VulTestgegevens();
    l.CarryBackList->VulTestgegevens();
    l.CFDochterList->VulTestgegevens();
    l.CFMoederList->VulTestgegevens();
    l.BuitControlled->VulTestgegevens();
    l.BuitControlled->Bereken(0.25L);
    l.Apv->VulTestgegevens();
    l.Apv->VerwijderLegeRegels();
    const auto bytes = Schrijf(*a);

    auto terug = std::make_unique<TAangifteData>();
    InitAangifte(*terug);
    TMemoryStream stream;
    stream.Write(bytes.data(), bytes.size());
    stream.SetPosition(0);
    TXqReader lezer(stream, 4096);
    lezer.LeesVersie = kVersie;
    AlleLijsten(*terug, [](const std::function<bool()>& stap) { EXPECT_TRUE(stap()); }, true, nullptr, &lezer);
    EXPECT_EQ(lezer.Rest(), 0);
    EXPECT_EQ(terug->Lijsten.Apv->Count(), 31);  // 30 rows and the free row that reading leaves
    const auto opnieuw = Schrijf(*terug);
    ASSERT_EQ(opnieuw.size(), bytes.size());
    const auto verschil = std::mismatch(bytes.begin(), bytes.end(), opnieuw.begin());
    EXPECT_EQ(verschil.first - bytes.begin(), static_cast<std::ptrdiff_t>(bytes.size())) << "first difference";
}

} // namespace
} // namespace halvorin
