/*
 * Loads, checks and stores one company client for a dialog. LaadBedrijfGegevens fills a
 * TBedrijfGegevens and takes the client's lock; OpenAnderBedrijf can put another company in it,
 * BewaarBedrijf checks and writes it, and SluitBedrijfGegevens hands the rows on and frees a lock
 * still held. Beside the rows being edited, the state keeps Geladen and Getoond, the baselines
 * from which a save finds what the user changed. ConversieNAW is shared with other code: when
 * filled, it replaces the loaded rows. Loading, switching, saving and releasing catch database
 * exceptions and tell the user.
 */
#include "admin/company_record.h"

#include "admin/address_records.h"
#include "admin/company_handover.h"
#include "database/client_lists.h"
#include "database/client_saving.h"
#include "database/client_year_record.h"
#include "database/connection_messages.h"
#include "database/data_module.h"
#include "database/database_rights.h"
#include "database/document_groups.h"
#include "database/field_operations.h"
#include "database/last_error.h"
#include "database/lookups.h"
#include "database/offices.h"
#include "database/transactions.h"
#include "database/vat_year.h"
#include "foundation/date_routines.h"
#include "foundation/error_routine.h"
#include "foundation/fiscal_numbers.h"
#include "foundation/names_addresses.h"
#include "foundation/user_interaction.h"
#include "returnmodel/eleven_test.h"

#include <stdexcept>

namespace halvorin {

namespace {

// The year row, the warning about a requested deferral and the removal from the schemes all use
// this one year.
constexpr std::int32_t kUitstelJaar = 2021;
constexpr std::int32_t kBtwJaar = 2022;
// The data block of a new per-year row: the size of the year's administration record.
constexpr std::size_t kLegeJaarBlok = 43025;

// The address check with its OK/Ignore question; false when the user chose OK (go back and correct).
bool AdresAkkoord(HlvAdressenRec& adres, const char* kop)
{
    // The check gets a copy, which is written back before the question, so whatever it changed in
    // the fields stays even when the user goes back to correct. A check that succeeds but leaves a
    // message still asks, and any answer other than Ignore counts as a refusal.
    HlvAdresRec r = NaarNAWAdres(adres);
    std::string melding;
    const bool goed = ControleerNAWAdres(r, melding);
    VanNAWAdres(r, adres);
    if (goed && melding.empty())
        return true;
    return MessageDialog(std::string(kop) + melding, mtWarning, Knop(mbOK) | Knop(mbIgnore), 0) ==
           ModalResultVanKnop(mbIgnore);
}

void Waarschuw(const std::string& tekst)
{
    MessageDialog(tekst, mtWarning, Knop(mbOK), 0);
}

// The field of a refused address that the user is to correct first: the postcode, the house number, else the
// street line.
TBedrijfVeld AdresVeld(const HlvAdressenRec& adres, bool postAdres)
{
    // The first test that fits decides. A Dutch address with a valid postcode and both number
    // fields empty points at the house number; a foreign address with those fields empty falls
    // through to the street line.
    const bool nederland = IsNederland(adres.Land);
    if (nederland && (adres.Postcode.empty() || !IsGeldigePostcode(adres.Postcode)))
        return postAdres ? TBedrijfVeld::PostPostcode : TBedrijfVeld::BezoekPostcode;
    if ((nederland && adres.Huisnr.empty() && adres.Huisnr2.empty())
        || (!adres.Huisnr.empty() && !HuisnummerAlleenCijfers(adres.Huisnr)))
        return postAdres ? TBedrijfVeld::PostHuisnr : TBedrijfVeld::BezoekHuisnr;
    return postAdres ? TBedrijfVeld::PostStraat : TBedrijfVeld::BezoekStraat;
}

} // namespace

bool FiscaalNummerGeldig(const HlvBedrijvenRec& b)
{
    // A tax that is not ticked passes, so with VpB and LB ticked the number must satisfy RSINOk
    // and LBnummerOk, while OBnummerOk does not count. An empty number gets no exception here;
    // ControleerBedrijf skips this test for it.
    return (b.BetaaltVPB != 1 || RSINOk(b.FiNummer)) && (b.BetaaltBTW != 1 || OBnummerOk(b.FiNummer)) &&
           (b.BetaaltLB != 1 || LBnummerOk(b.FiNummer));
}

std::string FiscaalNummerReden(const HlvBedrijvenRec& b)
{
    if (FiscaalNummerGeldig(b))
        return {};
    // Characters other than digits are skipped, and only the first 40 characters are looked at:
    // "12.34.567" counts as 7 digits and goes on to the check digit, while "123456" is refused on
    // its length.
    std::size_t cijfers = 0;
    for (const char c : b.FiNummer.substr(0, 40))
        cijfers += c >= '0' && c <= '9' ? 1 : 0;
    if (cijfers < 7 || cijfers > 9)
        return "Een fiscaal nummer bestaat uit negen cijfers.";
    if (!FiNummerOk(b.FiNummer))
        return "Het laatste cijfer klopt niet met de elfproef (controlecijfer onjuist).";
    // Reached only when the digit count is in range and FiNummerOk passed, so the refusal came
    // from the check of a ticked tax.
    return "Het nummer valt niet in de reeks van fiscale nummers (RSIN) van bedrijven.";
}

bool FiscaalNummerVanEnigeSoort(const std::string& nummer)
{
    // The tax boxes play no part here, so the exit check can accept a number that a save later
    // refuses for a ticked tax.
    return RSINOk(nummer) || OBnummerOk(nummer) || LBnummerOk(nummer);
}

bool AlleenNAWRaadplegen()
{
    THlvDataModule& m = HuidigeModule();
    // In a database that is not secured the operator tests below are not reached and nobody is
    // limited to viewing. BewaarBedrijf applies the same conditions to a changed record.
    if (!IsBeveiligdeDatabase(m))
        return false;
    return IsNAWOperator(m) || (m.AutoFilterDatabase && !IsLijstOperator(m));
}

bool AdresGedeeld(std::int32_t adresID)
{
    // ID 0 stands for no address row and is not looked up. A count of 1 is taken as this company's
    // own use, so sharing starts at 2.
    return adresID != 0 && TelAdresVerwijzingen(adresID) > 1;
}

bool LaadBedrijfGegevens(TBedrijfGegevens& g, const TNAWBedrijfParameter& parameter)
{
    // Everything from an earlier load is dropped, Gelockt included, so a lock still held must be
    // released before the same state is loaded again.
    g = TBedrijfGegevens{};
    g.JaarTabel = parameter.Periode == kPeriodeExtraJaar ? kUitExtraJaar : kUitSchatVelden;
    try {
        if (parameter.KlantID != 0) {
            if (!BestaatKlant(parameter.KlantID, false)) {
                FoutMelding("Bedrijf met Id = " + std::to_string(parameter.KlantID) + " niet gevonden in de database");
                g.InitFout = true;
                return false;
            }
            // The lock comes before the read, so that the rows shown are those read while this
            // dialog holds the client.
            if (!LockKlant(parameter.KlantID)) {
                g.InitFout = true;
                return false;
            }
            // Set before the rows are read, so that a read that throws still leaves the state
            // saying that the lock is held.
            g.Gelockt = true;
            OpenBedrijf(parameter.KlantID, g.Klant, g.Bedrijf, g.BezoekAdres, g.PostAdres);
            // Geladen is copied before the start date is derived and Getoond after it, so a save
            // can tell a value the dialog filled in from one the user entered.
            g.Geladen = {g.Klant, g.Bedrijf, g.BezoekAdres, g.PostAdres};
            g.BezoekAdresGedeeld = AdresGedeeld(g.Bedrijf.BezoekAdresID);
            g.PostAdresGedeeld = AdresGedeeld(g.Bedrijf.PostAdresID);
            // A missing start date is taken from the entry date as day, month and year: 5 March
            // 2019 gives "05032019". With an entry date of 0 it stays empty.
            if (g.Klant.DatumKlantSinds.empty() && g.Bedrijf.DatumInvoer != 0)
                g.Klant.DatumKlantSinds = DatumTijdOpmaak("ddmmyyyy", g.Bedrijf.DatumInvoer);
            g.Getoond = {g.Klant, g.Bedrijf, g.BezoekAdres, g.PostAdres};
            // BewaarBedrijf writes the number in the same nine-digit form before comparing, so a
            // mere difference in notation does not look like a change by the user.
            g.Getoond.Bedrijf.FiNummer = FiscaalNummerNegenCijfers(g.Getoond.Bedrijf.FiNummer);
        } else {
            g.Klant.NieuweKlant = true;
            g.Bedrijf.Nieuw = true;
            // The user's own office, not the office of the return opened last (which is current while that
            // return is open).
            g.Klant.KantoorID = EigenKantoorVanGebruiker(HuidigeModule().HuidigeGebruiker.ID);
            g.Klant.DatumKlantSinds = VandaagTekst();
            // VpB starts ticked for a new company, which also makes VpBBijLaden true when no
            // exchange record replaces the company below; unticking it then brings the VpB
            // question at the first save.
            g.Bedrijf.BetaaltVPB = 1;
        }
        TXQ_NAW& naw = ConversieNAW();
        if (naw.Gevuld) {
            // Kept aside because GetKlant and the exchange record can both overwrite g.Klant,
            // while its office and start date may still be needed as fallback.
            const HlvKlantenRec standaard = g.Klant;
            // These replace the rows read above, but Geladen and Getoond keep the database values.
            // For the same client, what the exchange record brings therefore counts as a change
            // when the record is saved.
            g.Bedrijf = naw.Bedrijf;
            g.BezoekAdres = naw.BezoekAdres;
            g.PostAdres = naw.PostAdres;
            // A client found under the record's ID is used as stored; only when none is found does
            // the exchange record supply the client, which is then marked as new.
            if (!GetKlant(g.Bedrijf.KlantID, g.Klant)) {
                g.Klant = naw.Klant;
                g.Klant.NieuweKlant = true;
                // What the return taken over does not hold keeps what the dialog gave the client: the office
                // (a return names none) and the day the service started.
                if (g.Klant.KantoorID == 0)
                    g.Klant.KantoorID = standaard.KantoorID != 0
                                            ? standaard.KantoorID
                                            : EigenKantoorVanGebruiker(HuidigeModule().HuidigeGebruiker.ID);
                if (g.Klant.DatumKlantSinds.empty())
                    g.Klant.DatumKlantSinds = standaard.DatumKlantSinds.empty() ? VandaagTekst()
                                                                                : standaard.DatumKlantSinds;
            }
            g.Bedrijf.Nieuw = g.Klant.NieuweKlant;
        }
        if (g.Klant.KlantGUID.empty())
            g.Klant.KlantGUID = NieuweStrGUID();
        // Taken after the exchange record has been applied, so the exit check compares with the
        // number the dialog opens with, not necessarily the one in the database.
        g.GeladenFiNummer = FiscaalNummerNegenCijfers(g.Bedrijf.FiNummer);
        g.GeaccepteerdFiNummer = g.GeladenFiNummer;
        g.VpBBijLaden = g.Bedrijf.BetaaltVPB == 1;
        return true;
    } catch (const std::exception& e) {
        ErrorMessage(std::string("Fout bij initialiseren:\r\n") + e.what(), mtError, Knop(mbOK), 0, false);
        g.InitFout = true;
        return false;
    }
}

std::int32_t ControleerIngevoerdFiscaalNummer(TBedrijfGegevens& g, const std::string& tekst, bool& gewijzigd)
{
    // A number that passes none of the checks also answers 0 and leaves the state as it was. So 0
    // means that there is no other company to offer, not that the number was accepted.
    if (!FiscaalNummerVanEnigeSoort(tekst))
        return 0;
    const std::string nummer = FiscaalNummerNegenCijfers(tekst);
    // Remembered before the search for another company, so entering the same number again does not
    // report a change a second time. gewijzigd is only ever set here, not cleared, so an earlier
    // change by the user is kept.
    if (nummer != g.GeaccepteerdFiNummer) {
        g.GeaccepteerdFiNummer = nummer;
        gewijzigd = true;
    }
    // An existing client that keeps its loaded number is not searched for; a new client is
    // searched for each time. Finding the client itself is no conflict, hence the comparison of
    // IDs.
    if (g.Klant.NieuweKlant || nummer != g.GeladenFiNummer) {
        const std::int32_t ander = ZoekActiefBedrijfOpFiNummer(nummer);
        if (ander != 0 && ander != g.Bedrijf.KlantID)
            return ander;
    }
    g.Bedrijf.FiNummer = nummer;
    // The comparison is with the loaded number, not the last accepted one, so the warning returns
    // at each check for as long as the number differs. It needs a stored client whose year row has
    // a date of sending for the deferral.
    if (nummer != g.GeladenFiNummer && g.Bedrijf.KlantID != 0) {
        UitschatveldenRec jaar;
        if (GetUitSchatVelden(g.Bedrijf.KlantID, kUitstelJaar, jaar) && !jaar.UitstelVerzonden.empty())
            Waarschuw("Voor BSN " + FiscaalNummerOpmaak(g.GeladenFiNummer) + " heeft u uitstel aangevraagd. " +
                      "\n\r\n\r" + "U moet mogelijk voor BSN " + FiscaalNummerOpmaak(nummer) +
                      " opnieuw uitstel aanvragen.");
    }
    return 0;
}

bool OpenAnderBedrijf(TBedrijfGegevens& g, std::int32_t klantID)
{
    try {
        if (!LockKlant(klantID))
            return false;
        // Both are kept before the state changes: OpenBedrijf overwrites g.Klant, and the old ID
        // is needed afterwards to release the previous lock.
        const std::int32_t vorige = g.Klant.ID;
        const bool vorigeGelockt = g.Gelockt;
        try {
            OpenBedrijf(klantID, g.Klant, g.Bedrijf, g.BezoekAdres, g.PostAdres);
        } catch (...) {
            // A failed read gives back the lock just taken and passes the error to the outer
            // handler. Gelockt has not been touched yet and still describes the previous company.
            UnLockKlant(klantID);
            throw;
        }
        g.Gelockt = true;
        g.Geladen = {g.Klant, g.Bedrijf, g.BezoekAdres, g.PostAdres};
        // No start date is derived on this path, so the two baselines differ at most in the
        // notation of the fiscal number.
        g.Getoond = g.Geladen;
        g.Getoond.Bedrijf.FiNummer = FiscaalNummerNegenCijfers(g.Getoond.Bedrijf.FiNummer);
        // The old lock goes only after the new company has been read. When the same client is
        // opened again, the ID test prevents releasing the lock that this dialog still needs.
        if (vorigeGelockt && vorige != 0 && vorige != klantID)
            UnLockKlant(vorige);
        g.BezoekAdresGedeeld = AdresGedeeld(g.Bedrijf.BezoekAdresID);
        g.PostAdresGedeeld = AdresGedeeld(g.Bedrijf.PostAdresID);
        g.GeladenFiNummer = FiscaalNummerNegenCijfers(g.Bedrijf.FiNummer);
        g.GeaccepteerdFiNummer = g.GeladenFiNummer;
        g.VpBBijLaden = g.Bedrijf.BetaaltVPB == 1;
        return true;
    } catch (const std::exception& e) {
        FoutMelding(std::string("Fout bij openen bedrijf:\r\n") + e.what());
        return false;
    }
}

namespace {

// Takes the client out of the 2021 deferral and estimate schemes (VpB no longer ticked).
void HaalUitUitstelregeling(std::int32_t klantID, const std::string& jaarTabel)
{
    UitschatveldenRec jaar;
    // Without a row for that year there is nothing to take out. Otherwise only the scheme fields
    // are cleared and the rest of the row is written back as it was read.
    if (!GetUitSchatVeldenUitTabel(klantID, kUitstelJaar, jaar, jaarTabel))
        return;
    jaar.UitstelRegeling = "n";
    jaar.SchattingsRegeling = "n";
    jaar.UitstelMedium.clear();
    jaar.SchattingMedium.clear();
    jaar.UitstelTot.clear();
    jaar.UitstelVerzonden.clear();
    jaar.SchattingVerzonden.clear();
    jaar.UitstelStatus = 0;
    jaar.SchattingStatus = 0;
    BergUitSchatVelden(jaar);
}

// Whether the stored client still lacks the 2021 row that MaakJaarRij makes.
bool JaarRijNodig(const TBedrijfGegevens& g)
{
    // The lookup comes last and runs only when the first two conditions hold. JaarTabel chooses
    // the table, so a row in the ordinary table does not count for the extra return. BewaarBedrijf
    // asks this again after a failure.
    return g.Klant.Flag == 1 && IsZokOp(HuidigeModule()) &&
           !BestaatUitSchatVelden(g.Klant.ID, kUitstelJaar, g.JaarTabel);
}

void MaakJaarRij(const TBedrijfGegevens& g)
{
    THlvDataModule& m = HuidigeModule();
    if (!JaarRijNodig(g))
        return;
    UitschatveldenRec jaar;
    jaar.KlantID = g.Klant.ID;
    jaar.Jaar = kUitstelJaar;
    // The book year is filled in as the calendar year, in the same day, month, year notation as
    // the other dates.
    jaar.BeginBoekJaar = "01012021";
    jaar.EindeBoekJaar = "31122021";
    jaar.Tabelnaam = g.JaarTabel;
    // With this setting the current user becomes the assistant in the row and is also linked to
    // the client, before the row itself is written.
    if (m.AutoFilterWachtwoord) {
        jaar.AssistentID = static_cast<std::int32_t>(m.HuidigeGebruiker.ID);
        KoppelKlantenGebruikers(g.Klant.ID, jaar.AssistentID, 'a');
    }
    BergUitSchatVeldenMetBlob(jaar, std::string(kLegeJaarBlok, '\0'));
}

// The dialog's checks on the stand about to be stored, with their warnings and questions. `vpbBijLaden`:
// VpB was ticked in the stored row (for a new company: when the dialog opened); `vpbWeg` tells whether the
// user agreed to untick it now.
bool ControleerBedrijf(TBedrijfGegevens& g, TBedrijfStand& s, bool vpbBijLaden, bool& vpbWeg)
{
    // The checks stop at the first refusal and note its field in Geweigerd. They work on the stand
    // itself: the number is rewritten and the addresses may be adjusted, so what gets stored is
    // what was checked.
    HlvBedrijvenRec& b = s.Bedrijf;
    if (b.Bedrijfsnaam.empty()) {
        Waarschuw("De bedrijfsnaam is nog niet ingevuld");
        g.Geweigerd = TBedrijfVeld::Bedrijfsnaam;
        return false;
    }
    if (b.BetaaltVPB != 1 && b.BetaaltBTW != 1 && b.BetaaltLB != 1) {
        Waarschuw("U heeft nog niet aangegeven voor welke belastingsoort(en) \r\nhet bedrijf belastingplichtig is. ");
        g.Geweigerd = TBedrijfVeld::Belastingsoort;
        return false;
    }
    b.FiNummer = FiscaalNummerNegenCijfers(b.FiNummer);
    if (!b.FiNummer.empty() && !FiscaalNummerGeldig(b)) {
        // The reason comes with the refusal: the user sees which rule the number breaks.
        Waarschuw("Fiscaalnummer [" + b.FiNummer + "] nummer niet correct." + "\n" + FiscaalNummerReden(b) +
                  "\n" + "Met een leeg fiscaalnummer kunt u dit scherm evt. verlaten.");
        g.Geweigerd = TBedrijfVeld::FiscaalNummer;
        return false;
    }
    // A number equal to the loaded one is not searched for, so a company that keeps its number is
    // not held up by another with the same one. An empty number skips this as well.
    if (!b.FiNummer.empty() && b.FiNummer != g.GeladenFiNummer) {
        std::string naam;
        int aantal = 0;
        const std::int32_t ander = ZoekBedrijfOpFiNummer(b.FiNummer, naam, false, aantal);
        if (ander != 0 && ander != b.KlantID) {
            Waarschuw("Fiscaalnummer " + b.FiNummer + " is al aanwezig in de database." + "\r\n" + "Bedrijf: " +
                      naam + " (Rec.ID=" + std::to_string(ander) + ")" + "\r\n" +
                      "Kies dit andere bedrijf of verander het fiscale nummer ." + "\r\n" +
                      "Met een leeg fiscaalnummer kunt u dit scherm evt. verlaten.");
            g.Geweigerd = TBedrijfVeld::FiscaalNummer;
            return false;
        }
    }
    if (!AdresAkkoord(s.BezoekAdres, "Bezoekadres:\n\r")) {
        g.Geweigerd = AdresVeld(s.BezoekAdres, false);
        return false;
    }
    // The postal address is checked only when its box is ticked; otherwise its contents pass
    // without a question.
    if (b.PostAdresAanwezig == 1 && !AdresAkkoord(s.PostAdres, "Postadres:\n\r")) {
        g.Geweigerd = AdresVeld(s.PostAdres, true);
        return false;
    }
    // VpB stored as 1 and now 0 gives true and leads to the question; a box that is still ticked,
    // or was not ticked before, gives false and passes at once. A refusal stops the save, so
    // SchrijfBedrijf sees true only after the user agreed.
    vpbWeg = vpbBijLaden && b.BetaaltVPB != 1;
    if (!vpbWeg)
        return true;
    if (MessageDialog("U heeft het 'vinkje': Belastingplichtig voor VPB  verwijderd. Als deze klant\r\nin de "
                      "uitstelregeling was opgenomen, wordt deze daar nu automatisch uitgehaald.\r\n\r\nDe klant "
                      "zal in de keuzelijsten 'Uitstel' en 'VA ... VPB' niet meer terug te vinden zijn.\r\n"
                      "Akkoord?",
                      mtWarning, mbJaNee, 0) == mrYes)
        return true;
    g.Geweigerd = TBedrijfVeld::BelastingplichtVpB;
    return false;
}

// Writes the stand (inside the caller's transaction).
void SchrijfBedrijf(const TBedrijfGegevens& g, TBedrijfStand& s, bool vpbWeg)
{
    // Derived from the stand as it will be written, after any merge, so a VpB value taken over
    // from a colleague sets the kind too: 1 gives "v", anything else "b".
    s.Klant.TypeKlant = s.Bedrijf.BetaaltVPB == 1 ? "v" : "b";
    // A new company still has ID 0 here and so has no year row to clear.
    if (vpbWeg && s.Bedrijf.KlantID != 0)
        HaalUitUitstelregeling(s.Klant.ID, g.JaarTabel);
    SaveBedrijf(s.Klant, s.Bedrijf, s.BezoekAdres, s.PostAdres);
}

bool ZelfdeBedrijfStempels(const TBedrijfStand& a, const TBedrijfStand& b)
{
    // All three stamps must match; a colleague's save that renewed only the stamp of the postal
    // address already makes the two stands differ.
    return a.Bedrijf.DatumMutatie == b.Bedrijf.DatumMutatie &&
           a.BezoekAdres.DatumMutatie == b.BezoekAdres.DatumMutatie &&
           a.PostAdres.DatumMutatie == b.PostAdres.DatumMutatie;
}

} // namespace

bool BewaarBedrijf(TBedrijfGegevens& g, bool vanOk, bool gewijzigd, std::int32_t gekozenKantoorID,
                   TNAWBedrijfParameter* parameter)
{
    THlvDataModule& m = HuidigeModule();
    // Cleared first, so that a save that fails on rights or on the database does not send the
    // cursor to the field of an earlier refusal.
    g.Geweigerd = TBedrijfVeld::Geen;
    // Only a changed record is tested for rights; a call without changes goes on to the checks and
    // the store.
    if (gewijzigd && IsBeveiligdeDatabase(m)) {
        if (IsNAWOperator(m)) {
            Waarschuw("NAW operator: u heeft alleen rechten om NAW gegevens te raadplegen, \r\nniet om te wijzigen.");
            return false;
        }
        if (m.AutoFilterDatabase && !IsLijstOperator(m)) {
            Waarschuw("Klantgegevens kunnen alleen door Lijst operator aangemaakt of gewijzigd worden.");
            return false;
        }
    }
    try {
        HlvBedrijvenRec& b = g.Bedrijf;
        if (b.KlantID != 0) {
            if (!BestaatKlant(b.KlantID, true))
                throw std::runtime_error("KlantenRec met ID =" + std::to_string(b.KlantID) + " niet gevonden");
            g.Klant.NieuweKlant = false;
            b.Nieuw = false;
        } else {
            g.Klant.NieuweKlant = true;
            b.Nieuw = true;
            if (g.Klant.KlantGUID.empty())
                g.Klant.KlantGUID = NieuweStrGUID();
        }
        // The ID and the chosen office go into the client before the copy below, so that they are
        // part of what is compared and written.
        g.Klant.ID = b.KlantID;
        g.Klant.KantoorID = gekozenKantoorID;
        // Checks, merge and store work on this copy, so when one of them refuses or throws, the
        // field values the user entered are still in g.
        TBedrijfStand eigen{g.Klant, g.Bedrijf, g.BezoekAdres, g.PostAdres};
        eigen.Bedrijf.FiNummer = FiscaalNummerNegenCijfers(eigen.Bedrijf.FiNummer);
        bool vpbWeg = false;
        // A merge needs a baseline of the same client. A new company has none, and neither has a
        // client that came in through ConversieNAW without being loaded; such a stand is written
        // as a whole.
        if (b.KlantID != 0 && g.Geladen.Klant.ID == b.KlantID) {
            // A colleague may have stored this client while the dialog was open (past the question that
            // named him): his changes stay, a field both changed is asked about, and the checks see the
            // client as it will be stored.
            TVeldsgewijsBewaren<TBedrijfStand> stappen;
            // The steps capture locals of this call by reference, so they must not be kept beyond
            // BewaarVeldsgewijs.
            stappen.velden = &BedrijfVelden();
            stappen.naam = g.Geladen.Bedrijf.Bedrijfsnaam;
            stappen.lees = [&b](TBedrijfStand& s) {
                OpenBedrijf(b.KlantID, s.Klant, s.Bedrijf, s.BezoekAdres, s.PostAdres);
            };
            stappen.zelfdeStempels = ZelfdeBedrijfStempels;
            // VpB is compared with the row as stored now, not as loaded: if a colleague has
            // already unticked it, the user is not asked about it again.
            stappen.controleer = [&g, &vpbWeg](TBedrijfStand& s, const TBedrijfStand& opgeslagen) {
                return ControleerBedrijf(g, s, opgeslagen.Bedrijf.BetaaltVPB == 1, vpbWeg);
            };
            stappen.houdVast = [&b] { HoudRijVast("HlvKlanten", b.KlantID); };
            stappen.schrijf = [&g, &vpbWeg](TBedrijfStand& s) { SchrijfBedrijf(g, s, vpbWeg); };
            if (!BewaarVeldsgewijs(stappen, g.Geladen, &g.Getoond, eigen))
                return false;
        } else {
            if (!ControleerBedrijf(g, eigen, g.VpBBijLaden, vpbWeg))
                return false;
            // Opened only after the checks have passed, so that it is not left open while a
            // question waits for the user's answer.
            THlvTransactie transactie;
            SchrijfBedrijf(g, eigen, vpbWeg);
        }
        g.Klant = eigen.Klant;
        // b refers to g.Bedrijf, so from here on b.KlantID is the ID of the stored client, for a
        // new company too. The VAT-year steps below depend on that.
        g.Bedrijf = eigen.Bedrijf;
        g.BezoekAdres = eigen.BezoekAdres;
        g.PostAdres = eigen.PostAdres;
        // The stored stand becomes both baselines, so a second save from the same dialog compares
        // with this one and not with the first load.
        g.Geladen = eigen;
        g.Getoond = eigen;
        if (gewijzigd)
            g.WijzigingenOpgeslagen = true;
        // Storing the client released the lock this dialog held.
        g.Gelockt = false;
        if (parameter)
            parameter->KlantID = g.Klant.ID;

        // The client is stored now: a failure of what follows is not told as a failure to store it. The year
        // row waits, for instance, for the first save of a return of this client on another workplace that the
        // server has not finished, and fails when that save lands with its own row. What is still missing is
        // made at the client's next save.
        const auto btwJaarNodig = [&] {
            // The VAT-year row is wanted only when saving through OK, with BTW ticked, no
            // sub-company found and no row yet for sub-number 1. It is a lambda because the same
            // question is asked again after a failure.
            return vanOk && b.BetaaltBTW == 1 && !BestaatSubBedrijf(b.KlantID, 0, false, 0) &&
                   !BestaatBtwJaar(b.KlantID, kBtwJaar, 1);
        };
        try {
            MaakJaarRij(g);

            if (btwJaarNodig()) {
                THlvTransactie transactie;
                THlvBtwJaarRec btw;
                btw.KlantID = b.KlantID;
                btw.Jaar = kBtwJaar;
                btw.SubNummer = 1;
                BergBtwJaar(btw);
            }
        } catch (const std::exception& e) {
            FoutMelding("Fout in BewaarBedrijf:\r\n" + std::string(e.what()), true);
            // The other save made the same rows first: nothing is missing.
            bool ontbreekt = true;
            try {
                // Asks again what is missing after the failure. If another save has made the rows
                // by now, the user gets no message; if this lookup fails too, ontbreekt stays true
                // and the warning is shown.
                ontbreekt = JaarRijNodig(g) || btwJaarNodig();
            } catch (const std::exception&) {
            }
            if (ontbreekt)
                ErrorMessage("De bedrijfsgegevens zijn opgeslagen.\r\n" +
                                 DatabaseFoutTekst("Het aanmaken van de jaargegevens van de klant", e.what()) +
                                 "\r\nHet programma maakt ze bij het volgende opslaan van de klant opnieuw aan.",
                             mtWarning, Knop(mbOK), 0, false);
        }
        return true;
    } catch (const std::exception& e) {
        // A database that takes no changes is told in its own words; the engine's text goes to the log.
        if (IsAlleenLezenFout(e)) {
            FoutMelding("Fout in BewaarBedrijf:\r\n" + std::string(e.what()), true);
            ErrorMessage(DatabaseFoutTekst("Het opslaan van de bedrijfsgegevens", e.what(), ServerCodeVan(e)), mtError,
                         Knop(mbOK), 0, false);
            return false;
        }
        ErrorMessage(std::string("Fout bij opslaan bedrijfsgegevens: \n\r") + e.what(), mtError, Knop(mbOK), 0,
                     false);
        return false;
    }
}

void SluitBedrijfGegevens(TBedrijfGegevens& g)
{
    // The rows go back to the shared record whether or not a lock is held, and also when nothing
    // was saved, so they can hold entries that are not in the database.
    TXQ_NAW& naw = ConversieNAW();
    naw.Bedrijf = g.Bedrijf;
    naw.BezoekAdres = g.BezoekAdres;
    naw.PostAdres = g.PostAdres;
    // After a successful save the flag is already false, so the client is not released a second
    // time.
    if (!g.Gelockt)
        return;
    try {
        if (!UnLockKlant(g.Klant.ID))
            throw std::runtime_error("Klant met id = " + std::to_string(g.Klant.ID) + " niet gevonden in database");
        // Cleared only once the release has succeeded; after a failure the flag stays set, and a
        // later call tries again.
        g.Gelockt = false;
    } catch (const std::exception& e) {
        ErrorMessage(std::string("Kon record persoonsgegevens niet vrijgeven:\r\n") + e.what(), mtError, Knop(mbOK),
                     0, false);
    }
}

} // namespace halvorin
