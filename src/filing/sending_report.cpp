/*
 * Composes the sending report as RTF lines in one list. The user's marks, loaded from the settings
 * over built-in defaults, decide which parts appear, and printouts registered in a shared table
 * write them. MaakVerslag sets the order: document header, title, optional letter, the parts in
 * the order of their enumeration, document end and, if asked for, output. The profit data has one
 * active package at a time, which the printouts share, so MaakVerslag switches it around the
 * annual accounts and puts it back afterwards.
 */
#include "filing/sending_report.h"
#include "foundation/service_slots.h"
#include "filing/sending_report_printout.h"

#include "foundation/ini_file.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"
#include "profit/winst_data.h"
#include "foundation/layered_settings.h"
#include "reports/report_services.h"
#include "reports/rtf_text.h"

#include <filesystem>
#include <fstream>

namespace halvorin {

// Row i belongs to mark i, because the preferences use the same index for both. Keep the rows in
// the order of the marks: a swapped row would load, save and default the wrong mark without a
// compile error. The last field is the default, used when the settings hold no value.
const std::array<TVerslagMarkering, vmAantal>& VerslagMarkeringen()
{
    static const std::array<TVerslagMarkering, vmAantal> markeringen = {{
        {"Brieven1", "Brieven  ", "Brieven", "Brieven", true},
        {"Aangifte1", "Aangiftebiljet  ", "Aangifte/berekening", "Verslag Aangifte", true},
        {"Opgaaf1", "Aangiftebiljet  ", "Opgaaf", "Verslag Opgaaf", true},
        {"FiscVermogen1", "Aangiftebiljet  ", "Fiscale vermogensopstelling", "Verslag Vermogensopstelling", true},
        {"Bijlage1", "Aangiftebiljet  ", "Bijlage bij Aangifte/Opgaaf", "Verslag Bijlage", true},
        {"Jaarstuk1", "Jaarstukken", "Jaarstuk(ken) uitgebr.", "Verslag Jaarstuk", true},
        {"Dochters1", "Jaarstukken", "Ook van dochters", "Verslag Dochters", false},
        {"cbInvestering", "Specificaties", "Investeringsaftrek", "Verslag Invest", false},
        {"cbDesinvest", "Specificaties", "Desinvesteringsbijtelling", "Verslag Desinvest", false},
        {"cbDeelnemingen99", "Specificaties", "Deelnemingen ", "Verslag Deelnemingen99", false},
        {"cbAandeelHouders", "Specificaties", "Aandeelhouders", "Verslag AandeelHouders", false},
        {"cbEldersBelast", "Specificaties", "Elders belast", "Verslag EldersBelast", false},
        {"cbFiscaleEenheid", "Specificaties", "Wijzigingen in fiscale eenheid", "Verslag FiscaleEenheid", false},
        {"cbModelB", "Specificaties", "Houdstermijen (Model B)", "Verslag ModelB", false},
        {"cbModelC", "Specificaties", "Zeescheepvaart (Model C)", "Verslag ModelC", false},
        {"cbInnovatieibox", "Specificaties", "Innovatiebox", "Verslag Innovatiebox", false},
        {"cbWillAfsch", "Specificaties", "Willekeurige afschrijvingen", "Verslag WillAfsch", false},
        {"cbDivTax", "Specificaties", "Aan belasting onderworpen winstuitdeling", "Verslag DivTax", false},
        {"cbBoetes", "Specificaties", "Van aftrek uitgesloten boetes", "Verslag Boetes", false},
        {"cbNietAfKosten", "Specificaties", "Overige kosten die niet of gedeeltelijk aftrekbaar zijn ",
         "Verslag NietAfKosten", false},
        {"CbGenRab", "Specificaties", "Generieke renteaftrekbeperking", "Verslag Generieke renteaftrekbeperking",
         false},
    }};
    return markeringen;
}

// Starts from the table's defaults, so a report made without settings still has a sensible
// selection.
TVerslagVoorkeur::TVerslagVoorkeur()
{
    for (int i = 0; i < vmAantal; ++i)
        Mark[static_cast<std::size_t>(i)] = VerslagMarkeringen()[static_cast<std::size_t>(i)].Standaard;
}

void TVerslagVoorkeur::Laad(TIniFile& ini, const std::string& sectie)
{
    for (int i = 0; i < vmAantal; ++i) {
        const TVerslagMarkering& m = VerslagMarkeringen()[static_cast<std::size_t>(i)];
        Mark[static_cast<std::size_t>(i)] = ini.ReadBool(sectie, m.Sleutel, m.Standaard);
    }
    const int idx = ini.ReadInteger(sectie, "BrievenIdx", 1);
    // Only letters 2 and 3 are accepted besides 1; a stored 7 becomes 1. Bewaar and BriefBestand
    // apply the same limit, since BriefIdx can also be set without Laad.
    BriefIdx = (idx == 2 || idx == 3) ? idx : 1;
}

void TVerslagVoorkeur::Bewaar(TIniFile& ini, const std::string& sectie) const
{
    for (int i = 0; i < vmAantal; ++i)
        ini.WriteBool(sectie, VerslagMarkeringen()[static_cast<std::size_t>(i)].Sleutel,
                      Mark[static_cast<std::size_t>(i)]);
    ini.WriteInteger(sectie, "BrievenIdx", (BriefIdx == 2 || BriefIdx == 3) ? BriefIdx : 1);
}

// Either kind of slash counts as a closing one: "brieven" and "brieven/" with 2 both give
// "brieven/xqBrief2.rtf". An empty folder gives the bare file name.
std::string BriefBestand(const std::string& dirBrieven, int idx)
{
    std::string map = dirBrieven;
    if (!map.empty() && map.back() != '/' && map.back() != '\\')
        map += '/';
    return map + "xqBrief" + std::to_string((idx == 2 || idx == 3) ? idx : 1) + ".rtf";
}

// Starts a new page after the letter and sets the report's fonts, A4 size, margins and 8-point
// text (\fs counts half points) again. The font table opens in the second entry and closes in the
// third, so the entries must stay together and in this order.
const std::array<const char*, 4>& BriefHerstartRegels()
{
    static const std::array<const char*, 4> regels = {
        "\\page",
        "\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\ Arial;}{\\f1\\ Wingdings;}{\\f2\\ MS LineDraw;}",
        "{\\f3\\froman\\fcharset0\\fprq2 Times New Roman;}{\\f4\\fnil\\fcharset0 Courier New;}{\\f6\\ Arial;}"
        "{\\f7\\ Arial;}{\\f8\\ Arial;}}",
        "\\paperw11909\\paperh16834\\margl1152\\margr600\\margt1252\\margb806\\deflang1033\\pard\\plain\\f0\\fs16",
    };
    return regels;
}

// One table for the whole program, handed out by reference so that parts can register in it. A
// part without a Druk function is left out of the report silently.
std::array<TVerslagAfdruk, vdAantal>& VerslagAfdrukken()
{
    static std::array<TVerslagAfdruk, vdAantal> afdrukken;
    return afdrukken;
}

// While this slot is empty, DrukBrief adds only the restart lines and no letter text.
HLV_INGANG(std::function<void(const std::string&, std::vector<std::string>&, bool)>, BriefAfdruk);

TkxPrtVerzVerslag::TkxPrtVerzVerslag(std::vector<std::string>* lijst)
    : TkxRtfReport(lijst, false)
{
}

void TkxPrtVerzVerslag::TitleBlock(const std::string& title)
{
    // The base leaves "\titlepg" out by default; the report's first page carries the header too.
    HeaderOnFirst = false;
    TkxRtfReport::PageHeader(title);
}

namespace {

// Parts and marks are numbered separately, so a cast between them would not do. A part without its
// own case, such as vdWinst or vdWinstAnsl, follows the mark for the annual accounts.
TVerslagMark MarkVan(TVerslagDeel deel)
{
    switch (deel) {
    case vdAangifte: return vmAangifte;
    case vdOpgaaf: return vmOpgaaf;
    case vdFiscVermogen: return vmFiscVermogen;
    case vdBijlage: return vmBijlage;
    case vdInvestering: return vmInvestering;
    case vdDesinvest: return vmDesinvest;
    case vdDeelnemingen: return vmDeelnemingen;
    case vdAandeelhouders: return vmAandeelHouders;
    case vdEldersBelast: return vmEldersBelast;
    case vdFiscaleEenheid: return vmFiscaleEenheid;
    case vdModelB: return vmModelB;
    case vdModelC: return vmModelC;
    case vdInnovatiebox: return vmInnovatiebox;
    case vdWillAfsch: return vmWillAfsch;
    case vdBoetes: return vmBoetes;
    case vdNietAfKosten: return vmNietAfKosten;
    case vdDivTax: return vmDivTax;
    case vdGenRab: return vmGenRab;
    default: return vmJaarstuk;
    }
}

// Puts the package that was active back when it goes, also when a printout raises.
class TActiefPakketHersteller {
public:
    // Accepts null data; the destructor then does nothing and the index -1 is not used.
    explicit TActiefPakketHersteller(THlvWinstData* data)
        : data_(data), index_(data ? data->ActiveSlaveIndex() : -1)
    {
    }
    ~TActiefPakketHersteller()
    {
        if (data_)
            data_->ActivateSlave(index_);
    }
    // Copying is barred, because a copy would activate the remembered package a second time when
    // it goes.
    TActiefPakketHersteller(const TActiefPakketHersteller&) = delete;
    TActiefPakketHersteller& operator=(const TActiefPakketHersteller&) = delete;

private:
    THlvWinstData* data_;
    int index_;
};

// A missing or locked letter is reported to the user but does not stop the report.
void DrukBrief(const std::string& bestand, std::vector<std::string>& lijst, bool engels)
{
    const std::filesystem::path pad(Cp1252ToUtf8(bestand));
    std::error_code fout;
    if (!std::filesystem::exists(pad, fout)) {
        MessageDialog("Bestand niet gevonden:\r\n" + bestand, mtInformation, Knop(mbOK), 0);
    } else if (!std::ifstream(pad, std::ios::binary).is_open()) {
        // The stream opened in the test above is a temporary that closes at once, so the file is
        // free again when BriefAfdruk reads it.
        MessageDialog("Kan bestand : " + bestand + " niet openen\r" + "omdat het nog in gebruik is door een editor.\r" +
                          "Ga naar de editor en sluit dit bestand.",
                      mtInformation, Knop(mbOK), 0);
    } else if (BriefAfdruk()) {
        BriefAfdruk()(bestand, lijst, engels);
    }
    // Added in all cases, also when no letter was printed, so the parts that follow start from the
    // same fonts and page setup.
    for (const char* regel : BriefHerstartRegels())
        lijst.push_back(regel);
}

} // namespace

HLV_INGANG(std::function<TVerslagOmgeving()>, VerslagOmgevingBron);

TVerslagOmgeving HuidigeVerslagOmgeving()
{
    // An installed source takes full precedence. The fallback below fills only the settings and
    // their section; the other fields keep their defaults.
    if (VerslagOmgevingBron())
        return VerslagOmgevingBron()();
    TVerslagOmgeving omgeving;
    if (THlvIniFile* ini = RapportInstellingen()) {
        omgeving.Instellingen = ini;
        omgeving.Sectie = ini->pc_Sectie;
    }
    return omgeving;
}

// Empty parts are left out: "Verzendverslag van Voorbeeld BV (123456789)" with both, plain
// "Verzendverslag" with neither.
std::string VerslagPdfTitel(const std::string& bedrijfsnaam, const std::string& fiNummer)
{
    std::string titel = "Verzendverslag";
    if (!bedrijfsnaam.empty())
        titel += " van " + bedrijfsnaam;
    if (!fiNummer.empty())
        titel += " (" + fiNummer + ")";
    return titel;
}

// Appends to lijst and does not clear it. The result is true whenever the function returns; a
// printout that throws passes its exception on to the caller.
bool MaakVerslag(const TVerslagOmgeving& omgeving, std::vector<std::string>& lijst, bool uitvoer, bool engels,
                 int uitvoerSoort)
{
    TVerslagVoorkeur voorkeur;
    if (omgeving.Instellingen)
        voorkeur.Laad(*omgeving.Instellingen, omgeving.Sectie);
    THlvWinstData* data = omgeving.WinstData;
    // Parts that print once take their figures from the active package, so the main one is made
    // active first.
    if (data)
        data->ActivateMaster();

    const std::string titel = engels ? "Corporate income tax " : "Verzendverslag";
    TkxPrtVerzVerslag eigen(&lijst);
    eigen.SetEnglish(engels);
    eigen.WriteDocumentHeader();
    eigen.TitleBlock(titel);

    if (voorkeur[vmBrieven])
        DrukBrief(BriefBestand(omgeving.DirBrieven, voorkeur.BriefIdx), lijst, engels);

    for (int i = 0; i < vdAantal; ++i) {
        const auto deel = static_cast<TVerslagDeel>(i);
        const TVerslagAfdruk& afdruk = VerslagAfdrukken()[static_cast<std::size_t>(i)];
        // A part needs its mark switched on as well as a registered printout; its own condition is
        // asked further down, only after these cheaper tests.
        if (!voorkeur[MarkVan(deel)] || !afdruk.Druk)
            continue;
        // This part needs profit data of a fiscal unit and is skipped without either.
        if (deel == vdWinstAnsl && !(data && data->IsFiscaleEenheid()))
            continue;
        if (afdruk.Voorwaarde && !afdruk.Voorwaarde())
            continue;
        // Only the annual accounts are repeated per package. Other parts print once, and so do the
        // accounts when there is no profit data.
        if (deel != vdWinst || !data) {
            afdruk.Druk(lijst, engels);
            continue;
        }
        // The annual accounts of the main package, then of each company package when asked for.
        TActiefPakketHersteller hersteller(data);
        data->ActivateMaster();
        afdruk.Druk(lijst, engels);
        // With two company packages and this mark on, the accounts are printed three times: main
        // package, package 0 and package 1. Art181 limits them to the main package.
        if (voorkeur[vmDochters] && !omgeving.Art181) {
            for (int s = 0; s < data->SlaveCount(); ++s) {
                data->ActivateSlave(s);
                // Must stand between activating and printing, so that the printout finds balances
                // of the package just activated.
                data->CalcActivePackSaldos();
                afdruk.Druk(lijst, engels);
            }
        }
    }

    eigen.WriteDocumentEnd();
    // The lines are in lijst with or without output, so a caller can also ask for the text alone.
    if (uitvoer && omgeving.Uitvoer)
        omgeving.Uitvoer(lijst, uitvoerSoort, titel);
    return true;
}

} // namespace halvorin
