#include "admin/person_choice.h"

#include "database/client_lists.h"
#include "database/data_module.h"
#include "database/document_groups.h"
#include "database/sql_builder.h"
#include "foundation/str_types.h"

namespace halvorin {

namespace {

// A text column followed by one space when it is filled, empty otherwise.
std::string MetSpatieSql(const std::string& kolom)
{
    return "(CASE WHEN COALESCE(" + kolom + ", '') = '' THEN '' ELSE " + kolom + " || ' ' END)";
}

// A name part of the person as typed: its twin with accents where that is filled, its plain column otherwise.
std::string AlsGetypt(const std::string& veld)
{
    return "COALESCE(NULLIF(HlvPersonen." + veld + "_A, ''), HlvPersonen." + veld + ")";
}

} // namespace

std::string BouwPersoonSelectie(THlvDataModule& module, const TKiesPersoonRec& rec,
                                std::vector<ado::Value>& parameters)
{
    const std::string bron = GebruikPersoonlijkeKlantenlijst(module)
                                 ? SqlJoinKlantenVanGebruiker(static_cast<std::int32_t>(module.HuidigeGebruiker.ID))
                                 : std::string("HlvKlanten");
    const std::string kolommen =
        "HlvKlanten.ID, HlvKlanten.Klantnummer, HlvKlanten.TypeKlant, HlvKlanten.Flag, HlvPersonen.SoFiNummer, "
        "HlvPersonen.Achternaam, HlvPersonen.Voorvoegsels, HlvPersonen.Tussenvoegsels, HlvPersonen.KlantID, "
        "HlvPersonen.GeboorteDatum, HlvAdressen.StraatPostbus, HlvAdressen.Huisnr, HlvAdressen.Huisnr2, "
        "HlvAdressen.Plaats, HlvAdressen.Postcode, " +
        MetSpatieSql("HlvPersonen.Voorvoegsels") + " || " + MetSpatieSql("HlvPersonen.Tussenvoegsels") +
        " || COALESCE(HlvPersonen.Achternaam, '') AS Naam, " + MetSpatieSql(AlsGetypt("Voorvoegsels")) + " || " +
        MetSpatieSql(AlsGetypt("Tussenvoegsels")) + " || COALESCE(" + AlsGetypt("Achternaam") + ", '') AS Naam_A, " +
        MetSpatieSql("HlvAdressen.StraatPostbus") + " || " +
        MetSpatieSql("HlvAdressen.Huisnr") + " || COALESCE(HlvAdressen.Huisnr2, '') AS Adres, "
        "HlvPersonen.SoFiNummer AS Sofi";
    const std::string personen =
        SqlJoin("HlvPersonen", 1, "HlvAdressen", SqlEqStr("HlvPersonen.AdresID", "HlvAdressen.ID", false));
    const std::string van = SqlJoin(bron, 0, personen, SqlEqStr("HlvPersonen.KlantID", "HlvKlanten.ID", false));
    const std::string conditie =
        SqlAnd({SqlEqInt("HlvKlanten.Flag", 1), rec.Voormalig == "j" ? std::string() : " (DatumKlantTot IS NULL) ",
                SqlZoekParam("HlvPersonen.Achternaam", rec.Achternaam, parameters),
                SqlLikeParam("HlvKlanten.Klantnummer", rec.Klantnummer, parameters),
                SqlLikeParam("HlvPersonen.SoFiNummer", AlleenCijfers(rec.SoFiNummer), parameters)});
    return " SELECT " + kolommen + "\r\n FROM " + van + SqlWhere(conditie);
}

bool PersoonFilterActief(const TKiesPersoonRec& rec)
{
    return !rec.Achternaam.empty() || !AlleenCijfers(rec.SoFiNummer).empty() || !rec.Klantnummer.empty();
}

std::string PersoonFilterTekst(const TKiesPersoonRec& rec)
{
    if (!PersoonFilterActief(rec))
        return {};
    const std::string cijfers = AlleenCijfers(rec.SoFiNummer);
    std::string tekst = "Geselecteerd op:";
    if (!rec.Achternaam.empty())
        tekst += "  achternaam=" + rec.Achternaam;
    if (!cijfers.empty())
        tekst += "  sofinummer=" + cijfers;
    if (!rec.Klantnummer.empty())
        tekst += "  klantnummer=" + rec.Klantnummer;
    return tekst;
}

std::string PersoonSorteerVeld(const std::string& kolom)
{
    if (kolom == "Naam")
        return "Achternaam";
    if (kolom == "Adres")
        return "StraatPostbus";
    if (kolom == "Sofi")
        return "SoFiNummer";
    return kolom;
}

} // namespace halvorin
