// Reading last year's return document into the previous-year set, and the carry-over that follows.

#include "foundation/house_base.h"
#include "returnmodel/previous_year.h"
#include "returnmodel/return_document_stream.h"

#include <cmath>
#include <limits>

namespace halvorin {

TAangifteData& TXQ_IOStream::BodyDoel()
{
    if (PreviousYearMode() && VorigJaarSet) return *VorigJaarSet;
    return Aangifte();
}

bool TXQ_IOStream::ReadPreviousYearFile()
{
    if (!VorigJaarSet) return false;
    ControleerVorigJaarVersie(FileVersion(), ProgramVersion());
    const std::int32_t werktijd = KopGetal(Header().E9);
    const std::int32_t klant = KopGetal(Header().E8);
    Aangifte().Werktijd = werktijd;
    Aangifte().KlantID = klant;
    // A body that breaks off is reported by the caller in words for the user (LeesReden: damaged or
    // incomplete); the reader's own error is no text for the user.
    try {
        return Romp();
    } catch (const std::exception&) {
        return false;
    }
}

bool TXQ_IOStream::VorigJaarLezen(TStream* bron, const std::string* bestandsNaam, bool langBoekjaar,
                                  long double factor)
{
    Omrekenfactor = factor;
    Clear();
    ZetLeesReden({});
    vorigJaarHeader_ = TDocumentHeader{};
    if (!VorigJaarSet) return false;
    if (bestandsNaam && !BestandAanwezig(*bestandsNaam)) return false;

    // The read and its carry-over run without a factor; the factor, the header and the mode are restored
    // afterwards, also when the read fails.
    struct Herstel {
        TXQ_IOStream& stroom;
        long double factor;
        bool kopWissen;
        ~Herstel()
        {
            stroom.Omrekenfactor = factor;
            if (kopWissen) stroom.Header() = TDocumentHeader{};
            stroom.SetPreviousYearMode(false);
        }
    } herstel{*this, Omrekenfactor, bestandsNaam != nullptr};
    Omrekenfactor = 0;
    SetPreviousYearMode(true);

    InitAangifte();
    InitVorigJaar(*VorigJaarSet);
    InitAangifte();
    if (bestandsNaam) {
        LoadFile(*bestandsNaam);
    } else {
        LoadFromStream(*bron);
    }
    if (!ReadDocument()) return false;
    vorigJaarHeader_ = Header();
    if (CarryOver(Aangifte(), *VorigJaarSet, langBoekjaar, Omrekenfactor)) return true;
    ZetLeesReden(kNietOvergenomen);
    return false;
}

bool TXQ_IOStream::ReadPreviousYearFile(const std::string& bestandsNaam, bool langBoekjaar, long double factor)
{
    return VorigJaarLezen(nullptr, &bestandsNaam, langBoekjaar, factor);
}

bool TXQ_IOStream::ReadPreviousYearStream(TStream& bron, bool langBoekjaar, long double factor)
{
    return VorigJaarLezen(&bron, nullptr, langBoekjaar, factor);
}

bool TXQ_IOStream::ApplyPreviousYear(bool langBoekjaar)
{
    if (!VorigJaarSet) return false;
    const bool gelukt = CarryOver(Aangifte(), *VorigJaarSet, langBoekjaar, Omrekenfactor);
    SetPosition(0);
    return gelukt;
}

} // namespace halvorin
