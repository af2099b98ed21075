/*
 * Prepares a sending from the open return, without dialogs. The settings functions fill and save
 * the answers that MaakXbrlVerzending later reads straight from the return, so they have to be
 * applied before it runs. MaakXbrlVerzending refreshes and checks the return, takes a run number,
 * builds the instance and only then fills the sending record; placing that record in the store is
 * left to the caller. AangifteVingerafdruk builds an instance as well, but keeps only its
 * fingerprint.
 */
#include "filing/send_flow.h"

#include "filing/program_codes.h"
#include "filing/send_file_currency.h"
#include "filing/send_file_store.h"
#include "filing/storage_areas.h"
#include "filing/vpb_declarant.h"
#include "filing/vpb_instance.h"
#include "foundation/error_routine.h"
#include "foundation/fiscal_numbers.h"
#include "foundation/layered_settings.h"
#include "foundation/string_list.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"
#include "profit/winst_data.h"
#include "returnmodel/return_data.h"
#include "returnmodel/value_names.h"
#include "shell/return_lifecycle.h"
#include "shell/return_record.h"
#include "shell/return_checker_slot.h"
#include "shell/send_file_names.h"

#include <exception>
#include <filesystem>

namespace halvorin {

namespace {

// Gives a reference into the open return, so assigning to the result changes the return itself.
std::string& Antwoord(const char* naam)
{
    return Aangifte().JaNee[JaNeeIndex(naam)];
}

std::string& Tekst(const char* naam)
{
    return Aangifte().Strings[WaardePlek(naam).Index];
}

// Exactly one character, and one of the allowed ones: for "jn", "j" passes while "" and "ja" fail.
// The length test must come first, because waarde[0] needs a character.
bool Een(const std::string& waarde, const char* toegestaan)
{
    return waarde.size() == 1 && std::string_view(toegestaan).find(waarde[0]) != std::string_view::npos;
}

std::string EersteTeken(const std::string& tekst)
{
    return tekst.substr(0, 1);
}

// The instance text (lines joined by CR LF) as its lines.
std::vector<std::string> Regels(const std::string& tekst)
{
    // A closing CR LF adds no empty last line, but an empty line in the middle is kept: "a", CR
    // LF, CR LF, "b" gives three lines. Empty text gives none.
    std::vector<std::string> regels;
    std::size_t begin = 0;
    while (begin < tekst.size()) {
        std::size_t eind = tekst.find("\r\n", begin);
        if (eind == std::string::npos)
            eind = tekst.size();
        regels.push_back(tekst.substr(begin, eind - begin));
        begin = eind + 2;
    }
    return regels;
}

bool BestandBestaat(const std::string& pad)
{
    std::error_code fout;
    return std::filesystem::exists(TekstNaarPad(pad), fout);
}

} // namespace

void PasVerzendInstellingenToe(char wachtOpAkkoord, THlvIniFile& ini, const std::string& sectie)
{
    // The office's rule goes first and overwrites the return's answer. After 'a' or 'n' the answer
    // is valid, so the MetAkkoord fallback further down is not consulted.
    std::string& wacht = Antwoord("jn_wachtOpAkkoordKlant");
    if (wachtOpAkkoord == 'a')
        wacht = "j";
    else if (wachtOpAkkoord == 'n')
        wacht = "n";

    std::string& taal = Antwoord("Antw_TAAL");
    if (!Een(taal, "ne")) {
        // The setting is checked as strictly as the answer: "engels" gives "e", while "x" or an
        // empty setting ends as "n".
        taal = EersteTeken(ini.ReadString(sectie, "TaalVerslag", "n"));
        if (!Een(taal, "ne"))
            taal = "n";
    }
    if (!Een(wacht, "jn"))
        wacht = ini.ReadInteger(sectie, "MetAkkoord", 0) == 1 ? "j" : "n";
    std::string& hoe = Antwoord("Antw_HoeAkkoordKlant");
    if (!Een(hoe, "hea")) {
        hoe = EersteTeken(ini.ReadString(sectie, "HoeAkkoord", "a"));
        if (!Een(hoe, "hea"))
            hoe = "a";
    }
    std::string& via = Antwoord("Antw_VerzendenVia");
    if (!Een(via, "dw"))
        via = ini.ReadInteger(sectie, "ViaWebservice", 0) == 1 ? "w" : "d";
}

// The two yes/no settings are read back by PasVerzendInstellingenToe as integers, with 1 for yes,
// so the stored form must stay readable that way.
void BewaarVerzendInstellingen(THlvIniFile& ini, const std::string& sectie)
{
    ini.WriteBool(sectie, "MetAkkoord", Antwoord("jn_wachtOpAkkoordKlant") == "j");
    ini.WriteString(sectie, "HoeAkkoord", Antwoord("Antw_HoeAkkoordKlant"));
    ini.WriteBool(sectie, "ViaWebservice", Antwoord("Antw_VerzendenVia") == "w");
    ini.WriteString(sectie, "TaalVerslag", Antwoord("Antw_TAAL"));
}

TRunnummer BepaalRunnummer(const std::string& fiNummer, int bewaard, int aangiftePeriode, bool database)
{
    TRunnummer r;
    if (database) {
        r.Nummer = GetRunNummer(fiNummer, kEigenProgrammaCode) + 1;
        r.BerichtID = MaakVerzendBestandsnaam(fiNummer, r.Nummer, aangiftePeriode);
        r.Bestand = GetVerzendDir() + r.BerichtID + ".xbrl";
        return r;
    }
    // Never past a send file that is there: a number taken by another sending of this return (or by a copy of
    // it) is skipped, also beyond 99.
    r.Nummer = bewaard < 0 ? 0 : bewaard;
    // The kept number itself is not tried again: with 3 kept and a file present for 4, the result
    // is 5. A negative kept number counts as 0, so the search then starts at 1.
    do {
        ++r.Nummer;
        r.BerichtID = MaakVerzendBestandsnaam(fiNummer, r.Nummer, aangiftePeriode);
        r.Bestand = GetVerzendDir() + r.BerichtID + ".xbrl";
    } while (BestandBestaat(r.Bestand));
    return r;
}

TXbrlBerichtInfo XbrlBerichtInfo(const TBerichtInfo& info)
{
    TXbrlBerichtInfo x;
    x.WinstData = info.WinstData;
    x.SoftwarePackageVersion = ProgrammaVersieTekst();
    x.Finummer = info.FiNummer;
    x.KantoorBecon = info.BECONnr;
    return x;
}

std::string AangifteVingerafdruk(const TBerichtInfo& info)
{
    // No profit data and a failed build both give the fingerprint of empty text, so the two cannot
    // be told apart.
    if (!info.WinstData)
        return VerzendVingerafdruk(std::string());
    THlvWinstData& winst = *info.WinstData;
    // Remembered before the build, which switches packages.
    const int actief = winst.ActivePackageIndex();
    // Only these two fields are filled; a further one would make the fingerprint depend on more
    // than the return's figures.
    TXbrlBerichtInfo alleenAangifte;
    alleenAangifte.WinstData = info.WinstData;
    alleenAangifte.Finummer = info.FiNummer;
    TXbrl_Vpb vpb(winst);
    std::vector<TXbrlMessage> meldingen;
    try {
        // Text left by a failed build is dropped, so a half-finished instance does not get a
        // fingerprint of its own.
        if (!vpb.Build(alleenAangifte, &meldingen))
            vpb.InstanceText.clear();
    } catch (const std::exception&) {
        vpb.InstanceText.clear();
    }
    // Activating is not enough: the balances are recalculated too, so that they belong to the
    // restored package again.
    if (winst.ActivePackageIndex() != actief) {
        winst.ActivateSlave(actief);
        winst.CalcActivePackSaldos();
    }
    return VerzendVingerafdruk(vpb.InstanceText);
}

std::string XbrlMeldingenTekst(const std::vector<TXbrlMessage>& meldingen)
{
    std::string tekst;
    for (const TXbrlMessage& m : meldingen) {
        if (!tekst.empty())
            tekst += "\r\n";
        tekst += m.Text;
    }
    return tekst;
}

std::uint8_t MaakXbrlVerzending(TVerzendBron& bron, TVerzendInfo& verzending, std::string& melding,
                                TStringList& waarschuwingen, std::vector<std::string>& xbrl,
                                std::string& bestandsnaam)
{
    // Starts as failed, so that an early return leaves an error code. It becomes 0 only after the
    // instance has been built.
    verzending.FoutCode = 1;
    if (BelastingJaar(kEigenProgrammaCode) != kAangifteJaar)
        DebugMelding("Update idVpb_2022 to idVpb_2023");
    melding.clear();
    bestandsnaam.clear();
    if (Antwoord("Antw_VerzendenVia").empty())
        Antwoord("Antw_VerzendenVia") = "d";

    // The client details come before the recalculation, and the fiscal number is read after both,
    // so changes they make to the return are included.
    if (bron.LaadKlantGegevens)
        bron.LaadKlantGegevens();
    if (bron.Herbereken)
        bron.Herbereken();
    const std::string fiNummer = FiscaalNummerNegenCijfers(Tekst("Finummer"));

    std::uint8_t r = 0;
    std::uint8_t a = 0;
    if (!bron.ZonderControle && bron.Controleur) {
        r = bron.Controleur->BepaalWinstaangiftemag(true, waarschuwingen, true);
        a = bron.Controleur->VoegNotitiesToe(waarschuwingen);
    }
    // A 3 from the check or from the notes stops here, before the return is marked as changed and
    // a run number is determined. FoutCode is still 1 and the file name empty.
    if (r == 3 || a == 3)
        return r;
    if (bron.MarkeerGewijzigd)
        bron.MarkeerGewijzigd();

    const TRunnummer run = BepaalRunnummer(fiNummer, bron.BewaardRunnummer, bron.AangiftePeriode,
                                           GebruikZvmDatabase());
    // File path and number come from the same run, so the message information agrees with the
    // message ID used below.
    const TBerichtInfo info = bron.BerichtInfo(run.Bestand, run.Nummer);
    std::vector<TXbrlMessage> meldingen;
    bool gebouwd = false;
    std::string instantie;
    // Without profit data nothing is built, and the answer becomes 3 just as after a failed build.
    if (bron.WinstData) {
        TXbrl_Vpb vpb(*bron.WinstData);
        try {
            gebouwd = vpb.Build(XbrlBerichtInfo(info), &meldingen);
        } catch (const std::exception& e) {
            // A writer's fault blocks the sending like a failed build; the user sees its text.
            meldingen.push_back({e.what(), 1});
        }
        instantie = vpb.InstanceText;
    }
    if (gebouwd) {
        verzending.FoutCode = 0;
        bestandsnaam = info.Verzendbestand;
    } else {
        r = 3;
    }
    xbrl = Regels(instantie);
    if (!meldingen.empty())
        waarschuwingen.Add(XbrlMeldingenTekst(meldingen));

    if (r != 3) {
        const bool wacht = Antwoord("jn_wachtOpAkkoordKlant") == "j";
        // The whole record is replaced, FoutCode included, which is why that is set to 0 once more
        // below. When the answer is 3 the caller's record keeps its other fields.
        verzending = NieuweVerzendInfo();
        verzending.BerichtGUID = run.BerichtID;
        verzending.Naam = Tekst("Bedrijfsnaam");
        verzending.Achternaam = verzending.Naam;
        verzending.FiNummer = fiNummer;
        verzending.Bestandsnaam = bron.Bestandsnaam;
        verzending.DatumGemaakt = VerzendNu();
        verzending.Jaar = kAangifteJaar;
        // Only 41 is passed on; other values become 40, the calendar year.
        verzending.Periode = bron.AangiftePeriode == 41 ? 41 : 40;
        verzending.BelastingMiddel = kBelastingMiddelVpb;
        verzending.KlantAkkoordVia = 0;
        if (wacht) {
            // Approval has a route only when the sending waits for it: "h" gives 200, "e" 120 and
            // other answers 50. Without waiting it stays 0.
            const std::string hoe = Antwoord("Antw_HoeAkkoordKlant");
            verzending.KlantAkkoordVia = hoe == "h" ? 200 : hoe == "e" ? 120 : 50;
        }
        // These are the two statuses that PlaatsVerzendbestand accepts without correcting them.
        verzending.VerzendStatus = wacht ? 10 : 100;
        verzending.WelkProgramma = kEigenProgrammaCode;
        verzending.Runnummer = run.Nummer;
        verzending.FoutCode = 0;
        // Not empty, thanks to the default set at the start, so PlaatsInDatabase keeps this medium
        // and does not derive one from program and year.
        verzending.VerzendMedium = Antwoord("Antw_VerzendenVia");
    }
    return r;
}

} // namespace halvorin
