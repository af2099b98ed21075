#include "returnmodel/profit_link.h"

namespace halvorin {

namespace {

// Holds no rows: writes an empty list and reads only an empty one, so that rows of a document are never
// dropped without notice.
class TLegeWillekLijst final : public TWillekLijstKoppeling {
public:
    void Clear() override {}
    bool WriteData(TLijstSchrijver& schrijver) override
    {
        schrijver.StartGroepXML("WillekeurigeAfschrijvingen");
        SchrijfAantal(schrijver, 0);
        schrijver.EindGroepXML("WillekeurigeAfschrijvingen");
        return true;
    }
    bool ReadData(TLijstLezer& lezer) override { return LeesAantal(lezer) <= 0; }
    void CalcTotalen() override {}
};

TWillekLijstMaker& Maker()
{
    static TWillekLijstMaker maker;
    return maker;
}

} // namespace

void ZetWillekLijstMaker(TWillekLijstMaker maker)
{
    Maker() = std::move(maker);
}

std::unique_ptr<TWillekLijstKoppeling> MaakWillekLijst()
{
    if (Maker()) return Maker()();
    return std::make_unique<TLegeWillekLijst>();
}

} // namespace halvorin
