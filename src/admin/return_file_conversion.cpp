#include "admin/return_file_conversion.h"

#include "admin/company_handover.h"

#include "database/clients.h"
#include "database/documents.h"
#include "database/lookups.h"
#include "foundation/fiscal_numbers.h"
#include "foundation/layered_settings.h"
#include "foundation/path_texts.h"
#include "foundation/str_types.h"
#include "foundation/system_information.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"
#include "profit/winst_data.h"
#include "returnmodel/previous_year.h"
#include "returnmodel/return_data.h"
#include "returnmodel/return_document_stream.h"
#include "returnmodel/value_names.h"

#include <QDir>

#include <cctype>
#include <filesystem>
#include <string_view>

namespace halvorin {

namespace {

constexpr const char* kSectie = "Kelvra2022";
constexpr const char* kMapSleutel = "Dir_VorigJaar";


// Reads last year's file into the return. A failed read leaves in `reden` why, in words for the user.
bool LeesVorigJaar(TXQ_IOStream& stroom, const std::string& bron, bool langBoekjaar, long double factor,
                   std::string& reden)
{
    try {
        if (stroom.ReadPreviousYearFile(bron, langBoekjaar, factor))
            return true;
    } catch (const std::exception&) {
        // The stream keeps why; the reader's own error is no text for the user.
    }
    reden = LeesFoutReden(stroom);
    return false;
}

bool Bestaat(const std::string& map)
{
    std::error_code ec;
    return !map.empty() && std::filesystem::is_directory(TekstNaarPad(map), ec);
}

// The steps between clearing and the final step; true when the converted return is open.
bool Converteer(TConversieHoofdForm& hoofd, const TConversieKeuzes& keuzes)
{
    const std::string& bron = keuzes.Bronbestand;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(TekstNaarPad(bron), ec)) {
        MessageDialog("Kan bestand " + bron + " niet vinden", mtInformation, mbOKAlleen, 0);
        return false;
    }
    const std::int32_t periode = keuzes.LangBoekjaar ? 41 : 40;
    TXQ_IOStream& stroom = hoofd.AangifteStroom();

    // A first read without conversion puts last year's fiscal number into the return.
    hoofd.ResetAlles();
    std::string reden;
    if (LeesVorigJaar(stroom, bron, false, 1, reden))
        stroom.ApplyPreviousYear(false);
    if (const std::int32_t bestaand = hoofd.ZoekAangifteVanKlant(periode); bestaand != 0) {
        hoofd.ResetAlles();
        if (!hoofd.LeesBestaandeNAW(bestaand))
            return false;
    }
    hoofd.ResetAlles();

    const std::string naam = ConversieAangifteNaam(bron, keuzes.LangBoekjaar);
    THlvWinstData& winst = hoofd.WinstData();
    TConvInfo info;
    TXQConv::InitConvInfo(info);
    winst.BeginConversion(info, keuzes.LangBoekjaar,
                          [](THlvWinstData& w) { TXQConv::KopieerWinstPakketten(w); },
                          keuzes.Koers != 0 ? keuzes.Koers : 1);
    TWinstConversieEinde einde(winst);
    if (!LeesVorigJaar(stroom, bron, keuzes.LangBoekjaar, keuzes.Koers, reden)) {
        NietConverteren(bron, reden);
        return false;
    }
    hoofd.LokaleInstellingen().WriteDirectory(kSectie, kMapSleutel, keuzes.Map);

    const std::string fiNummer = AangifteFiNummer();
    std::int32_t klantID = ZoekActiefBedrijfOpFiNummer(fiNummer);
    hoofd.VulConversieNAW();
    ConversieNAWGevuld() = true;

    std::int32_t documentID = hoofd.ZoekAangifteVanKlant(periode);
    const bool overschrijven = documentID != 0;
    if (overschrijven) {
        HlvDocumentenRec document;
        LeesDocumentInfo(documentID, document);
        if (MessageDialog("Aangifte Kelvra2022 met fiscaalnummer " + fiNummer + " bestaat al.\nBestandsnaam is " +
                              document.Bestandsnaam + ". Overschrijf dit bestand?",
                          mtConfirmation, mbOKAnnuleren, 0) != mrOk)
            return false;
        hoofd.ZetGewijzigd(false);
        hoofd.ZetActieveDialoogOpzij();
        std::string databaseTekst;
        std::string aangifteTekst;
        if (!hoofd.VergelijkNAW(databaseTekst, aangifteTekst)) {
            const int antwoord = MessageDialog(
                "De NAW-gegevens in de database: \n\r" + databaseTekst +
                    "\n\r\n\rwijken af van de NAW-gegevens in de aangifte: \n\r" + aangifteTekst +
                    "\n\r\n\rWil u de NAW-gegevens in de database overschrijven met de\n\rNAW-gegevens uit de aangifte?",
                mtConfirmation, mbJaNeeAnnuleren, 0);
            if (antwoord == mrYes) {
                hoofd.SchrijfNAWNaarDatabase(klantID);
            } else if (antwoord != mrNo) {
                hoofd.HerstelActieveDialoog();
                return false;
            }
        }
        hoofd.HerstelActieveDialoog();
    }

    if (overschrijven) {
        hoofd.ZetGewijzigd(true);
    } else {
        if (!hoofd.NieuweAangifte(naam, klantID, periode))
            return false;
        documentID = hoofd.HuidigDocumentID();
    }
    if (!stroom.ApplyPreviousYear(winst.ConversionKeepFlag())) {
        NietConverteren(bron, kNietOvergenomen);
        return false;
    }
    einde.Beeindig();
    hoofd.LaadKlantGegevens();
    hoofd.WerkStatusBij();
    hoofd.Herbereken();
    hoofd.ZetDocumentGegevens(naam, documentID, klantID);
    return true;
}

} // namespace

TWinstConversieEinde::~TWinstConversieEinde()
{
    Beeindig();
}

void TWinstConversieEinde::Beeindig()
{
    if (actief_) {
        actief_ = false;
        winst_.EndConversion();
    }
}

std::string LeesFoutReden(const TXQ_IOStream& stroom)
{
    return stroom.LeesReden().empty() ? std::string(kNietOvergenomen) : stroom.LeesReden();
}

void NietConverteren(const std::string& bron, const std::string& reden)
{
    MessageDialog("Kan bestand " + bron + " niet converteren.\r\n" + reden, mtError, mbOKAlleen, 0);
}

std::string ConversieStartMap(THalvorinINI& instellingen, const std::string& nieuweBestandenMap)
{
    const char* const plaatsen[][2] = {{kSectie, kMapSleutel},
                                       {"Kelvra2022Solo", kMapSleutel},
                                       {"Kelvra2021Solo", "Dir_DitJaar"}};
    for (const auto& plaats : plaatsen) {
        const std::string map = instellingen.ReadDirectory(plaats[0], plaats[1]);
        if (!map.empty())
            return map;
    }
    if (Bestaat(nieuweBestandenMap))
        return MetBackslashes(nieuweBestandenMap);
    return MetBackslashes(PadNaarTekst(std::filesystem::path(QDir::homePath().toStdString())));
}

std::string ConversieAangifteNaam(const std::string& bronbestand, bool langBoekjaar)
{
    std::string naam = StripPath(bronbestand);
    if (naam.size() >= 5 && naam[naam.size() - 5] == '.')
        naam.resize(naam.size() - 5);
    if (langBoekjaar)
        naam += "_Ext";
    return naam;
}

bool KanConversieStarten(const std::string& bronbestand)
{
    const std::string bron = Trim(bronbestand);
    return !bron.empty() && bron.find('*') == std::string::npos;
}

bool LeesOmrekenfactor(const std::string& tekst, long double& koers, std::string& melding)
{
    melding.clear();
    const std::string t = Trim(tekst);
    if (t.empty()) {
        koers = 0;
        return true;
    }
    const std::size_t komma = t.find(',');
    const std::string heel = t.substr(0, komma);
    const std::string deel = komma == std::string::npos ? std::string() : t.substr(komma + 1);
    const auto alleenCijfers = [](std::string_view s) {
        for (char c : s)
            if (!std::isdigit(static_cast<unsigned char>(c)))
                return false;
        return true;
    };
    if (!alleenCijfers(heel) || !alleenCijfers(deel) || (heel.empty() && deel.empty()) || heel.size() > 3 ||
        deel.size() > 6) {
        melding = "U heeft het getal niet juist ingevoerd.\r\n";
        return false;
    }
    long double waarde = heel.empty() ? 0 : std::stold(heel);
    long double schaal = 1;
    for (char c : deel) {
        schaal /= 10;
        waarde += (c - '0') * schaal;
    }
    // 0 means no conversion; any other factor lies between 0,02 and 20.
    if (waarde != 0 && (waarde < 0.02L || waarde > 20)) {
        melding = "Het getal moet vallen binnen het bereik: \r\n0 of 0,02 .. 20";
        return false;
    }
    koers = waarde;
    return true;
}

bool& ConversieNAWGevuld()
{
    return ConversieNAW().Gevuld;
}

std::string AangifteFiNummer()
{
    for (const TNawVeld& veld : kNawBedrijf)
        if (std::string_view(veld.Naam) == "Finummer")
            return FiscaalNummerNegenCijfers(Aangifte().Strings[veld.Index]);
    return {};
}

bool ConverteerVorigJaarBestand(TConversieHoofdForm& hoofd, const TConversieKeuzes& keuzes)
{
    ConversieNAWGevuld() = false;
    hoofd.WisConversieNAW();
    hoofd.ZetGewijzigd(false);
    bool voltooid = false;
    try {
        voltooid = Converteer(hoofd, keuzes);
    } catch (...) {
        ConversieNAWGevuld() = false;
        hoofd.WisConversieNAW();
        hoofd.ResetAlles();
        hoofd.ZetGewijzigd(false);
        throw;
    }
    ConversieNAWGevuld() = false;
    hoofd.WisConversieNAW();
    if (!voltooid) {
        hoofd.ResetAlles();
        hoofd.ZetGewijzigd(false);
    }
    return voltooid;
}

} // namespace halvorin
