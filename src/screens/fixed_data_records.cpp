/*
 * Copies fields between the raw fixed-layout records and the typed structs, with one field list
 * per record type for both directions. Lees and Schrijf of a struct build a TVeldKoppeling on the
 * record and pass it to the matching Velden function, which calls Tekst or Bedrag for each field.
 * The link itself knows the direction, so the field lists contain no branches.
 */
#include "screens/fixed_data_records.h"

#include "foundation/extended_bytes.h"

#include <cstring>

namespace halvorin {

namespace {

// Exactly one pointer is set: lees to fill the struct from the record, schrijf to store the struct
// into it. When lees is null, schrijf must point to a record, as both methods then use it.
template <std::size_t N>
struct TVeldKoppeling {
    std::array<std::uint8_t, N>* schrijf;
    const std::array<std::uint8_t, N>* lees;

    void Tekst(std::size_t offset, std::size_t capaciteit, std::string& veld) const
    {
        if (lees) {
            // The old text is decoded in the same way as on reading, so a field nobody changed
            // compares equal and its bytes stay untouched.
            veld = LeesRecordTekst(*lees, offset, capaciteit);
        } else if (LeesRecordTekst(*schrijf, offset, capaciteit) != veld) {
            ZetRecordTekst(*schrijf, offset, capaciteit, veld);
        }
    }
    void Bedrag(std::size_t offset, long double& veld) const
    {
        TExtendedBytes bytes;
        const auto& bron = lees ? *lees : *schrijf;
        // The amount goes through a byte buffer because its offset in the record need not suit the
        // alignment of a long double.
        std::memcpy(bytes.data(), bron.data() + offset, bytes.size());
        // On writing, the numbers are compared and not their bytes, so another encoding of the
        // same value is left as it stands.
        if (lees) {
            veld = BytesNaarExtended(bytes);
        } else if (BytesNaarExtended(bytes) != veld) {
            bytes = ExtendedNaarBytes(veld);
            std::memcpy(schrijf->data() + offset, bytes.data(), bytes.size());
        }
    }
};

// One list of the fields serves both directions.
template <std::size_t N, class V>
void VeldenOnd(const TVeldKoppeling<N>& k, V& v)
{
    namespace o = ondrecord;
    // The number is the capacity of the text at that offset. Reading and writing share it, so a
    // change here affects both.
    k.Tekst(o::NaamOnd, 70, v.NaamOnd);
    k.Tekst(o::Adresond, 40, v.Adresond);
    k.Tekst(o::Huisnummerond, 10, v.Huisnummerond);
    k.Tekst(o::Toevoegingond, 10, v.Toevoegingond);
    k.Tekst(o::PostcodeOnd, 10, v.PostcodeOnd);
    k.Tekst(o::PlaatsOnd, 40, v.PlaatsOnd);
    k.Tekst(o::ActiviteitenOND, 70, v.ActiviteitenOND);
}

template <std::size_t N, class V>
void VeldenAB(const TVeldKoppeling<N>& k, V& v)
{
    namespace ab = abrecord;
    k.Tekst(ab::NaamVennootschap, 70, v.NaamVennootschap);
    k.Tekst(ab::AdresAB, 40, v.AdresAB);
    k.Tekst(ab::HuisnummerAB, 10, v.HuisnummerAB);
    k.Tekst(ab::ToevoegingAB, 10, v.ToevoegingAB);
    k.Tekst(ab::PostcodeAB, 10, v.PostcodeAB);
    k.Tekst(ab::PlaatsAB, 40, v.PlaatsAB);
    k.Tekst(ab::SoortAB, 70, v.SoortAB);
    // Amounts take no capacity: Bedrag gets the width from TExtendedBytes.
    k.Bedrag(ab::NominaleWaardeAB, v.NominaleWaardeAB);
    k.Bedrag(ab::AantalAB, v.AantalAB);
    k.Bedrag(ab::WinstAB, v.WinstAB);
}

// Leaves out Melding1 to Melding3, because a field named here would also be written back.
template <std::size_t N, class V>
void VeldenBestuurder(const TVeldKoppeling<N>& k, V& v)
{
    namespace b = bestuurder;
    k.Tekst(b::AchterNaam, 40, v.AchterNaam);
    k.Tekst(b::Voorletter, 10, v.Voorletter);
    k.Tekst(b::Tussenvoegsel, 10, v.Tussenvoegsel);
    k.Tekst(b::woonland, 10, v.woonland);
    k.Tekst(b::Adres, 40, v.Adres);
    k.Tekst(b::huisnummer, 10, v.huisnummer);
    k.Tekst(b::Toevoeging, 10, v.Toevoeging);
    // Capacities belong to this record alone: the postcode has 40 here, against 10 in the two
    // lists above.
    k.Tekst(b::postcode, 40, v.postcode);
    k.Tekst(b::woonplaats, 40, v.woonplaats);
    k.Tekst(b::gebdat, 10, v.gebdat);
    k.Tekst(b::Sofi, 10, v.Sofi);
    k.Tekst(b::Datumuitbetaling, 10, v.Datumuitbetaling);
    k.Tekst(b::Bouwjaar, 10, v.Bouwjaar);
    k.Tekst(b::MerkAuto, 40, v.MerkAuto);
    k.Tekst(b::ModelAuto, 40, v.ModelAuto);
    k.Bedrag(b::SalarisMetTantieme, v.SalarisMetTantieme);
    k.Bedrag(b::UItbetaaldTantieme, v.UItbetaaldTantieme);
    k.Bedrag(b::VastgestelTantieme, v.VastgestelTantieme);
    k.Bedrag(b::Catalogusprijs, v.Catalogusprijs);
    k.Bedrag(b::Autokostenvergoeding, v.Autokostenvergoeding);
    k.Bedrag(b::Onkostenvergoeding, v.Onkostenvergoeding);
    k.Bedrag(b::SchuldBestuurder, v.SchuldBestuurder);
    k.Bedrag(b::RentepercentageSchuld, v.RentepercentageSchuld);
    k.Bedrag(b::RenteSchuld, v.RenteSchuld);
    k.Bedrag(b::VorderingBestuurder, v.VorderingBestuurder);
    k.Bedrag(b::RentepercentageVordering, v.RentepercentageVordering);
    k.Bedrag(b::RenteVordering, v.RenteVordering);
}

} // namespace

void TOndVelden::Lees(const TOndRecord& r) { VeldenOnd(TVeldKoppeling<kOndGrootte>{nullptr, &r}, *this); }
void TOndVelden::Schrijf(TOndRecord& r) const
{
    // The shared list takes a struct it may change, hence the cast. With lees null, Tekst and
    // Bedrag only read the fields, so the const object keeps its values.
    VeldenOnd(TVeldKoppeling<kOndGrootte>{&r, nullptr}, const_cast<TOndVelden&>(*this));
}

void TABVelden::Lees(const TABRecord& r) { VeldenAB(TVeldKoppeling<kABGrootte>{nullptr, &r}, *this); }
void TABVelden::Schrijf(TABRecord& r) const
{
    VeldenAB(TVeldKoppeling<kABGrootte>{&r, nullptr}, const_cast<TABVelden&>(*this));
}

void TBestuurderVelden::Lees(const TBestuurderRecord& r)
{
    VeldenBestuurder(TVeldKoppeling<kBestuurderGrootte>{nullptr, &r}, *this);
    // Read outside the shared list, which keeps Schrijf from storing the messages.
    Melding1 = LeesRecordTekst(r, bestuurder::Melding1, 40);
    Melding2 = LeesRecordTekst(r, bestuurder::Melding2, 40);
    Melding3 = LeesRecordTekst(r, bestuurder::Melding3, 40);
}
void TBestuurderVelden::Schrijf(TBestuurderRecord& r) const
{
    VeldenBestuurder(TVeldKoppeling<kBestuurderGrootte>{&r, nullptr}, const_cast<TBestuurderVelden&>(*this));
}

} // namespace halvorin
