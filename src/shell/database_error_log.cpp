#include "shell/database_error_log.h"

#include "database/data_module.h"
#include "database/field_operations.h"
#include "database/queries.h"
#include "database/users.h"
#include "foundation/atomic_file_write.h"
#include "foundation/date_routines.h"
#include "foundation/settings_folders.h"
#include "foundation/system_information.h"
#include "foundation/text_encoding.h"

#include <map>
#include <stdexcept>

namespace halvorin {

namespace {

std::string Kort(const std::string& tekst, std::size_t lengte)
{
    return tekst.size() > lengte ? tekst.substr(0, lengte) : tekst;
}

std::string EenRegel(std::string tekst)
{
    std::string uit;
    uit.reserve(tekst.size());
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        const char c = tekst[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < tekst.size() && tekst[i + 1] == '\n')
                ++i;
            uit.push_back(' ');
        } else {
            uit.push_back(c);
        }
    }
    return uit;
}

} // namespace

TDbFoutmeldingenTabel::TDbFoutmeldingenTabel(THlvDataModule& module, std::function<TFoutContext()> context)
    : module_(module), context_(std::move(context))
{
}

bool TDbFoutmeldingenTabel::IsVerbonden()
{
    try {
        return module_.IsVerbonden();
    } catch (...) {
        return false;
    }
}

bool TDbFoutmeldingenTabel::InsertFoutmelding(const std::string& programmaNaam, const std::string& versieTekst,
                                              double datumTijd, const std::string& melding)
{
    // A failure reported below goes through the error routine again: that second round records nothing.
    static bool bezig = false;
    if (bezig)
        return false;
    bezig = true;
    struct Terug {
        ~Terug() { bezig = false; }
    } terug;
    try {
        const TFoutContext c = context_ ? context_() : TFoutContext{};
        module_.OpenVerbinding().Execute(
            " INSERT INTO HlvFoutMeldingen (Datum, Foutmelding, WelkProgramma, VersieNr, SubForm, ActiveDialog,"
            " DocumentID, Bestandsnaam, ComputerName, GebruikerID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {ado::Value::DatumTijd(datumTijd), ado::Value(melding), ado::Value(Kort(programmaNaam, 15)),
             ado::Value(Kort(versieTekst, 15)), ado::Value(Kort(c.SubForm, 25)), ado::Value(Kort(c.ActiveDialog, 25)),
             ado::Value(c.DocumentID), ado::Value(Kort(c.Bestandsnaam, 150)),
             ado::Value(Kort(GetComputerNaam(), 15)), ado::Value(module_.HuidigeGebruiker.ID)});
        return true;
    } catch (const std::exception& e) {
        FoutMelding(std::string("Fout bij vastleggen foutmelding in de database:\r\n") + e.what(), true);
        return false;
    }
}

std::string FoutmeldingenExportNaam()
{
    return GetInstellingenMap() + "HalvorinFoutmeldingen.csv";
}

void ExporteerFoutmeldingen(THlvDataModule& module, const std::string& bestand)
{
    const ado::QueryResult rijen = module.OpenVerbinding().Query(
        " SELECT ID, Datum, Foutmelding, WelkProgramma, VersieNr, SubForm, ActiveDialog, DocumentID,"
        " Bestandsnaam, ComputerName, GebruikerID FROM HlvFoutMeldingen ORDER BY Datum DESC, ID DESC",
        {});
    std::map<std::int64_t, std::string> namen;
    std::string tekst;
    for (const auto& rij : rijen.rows) {
        const auto veld = [&](std::size_t i) { return rij[i].IsNull() ? std::string() : EenRegel(rij[i].AsText()); };
        const std::int64_t gebruiker = rij[10].IsNull() ? 0 : rij[10].AsInteger();
        auto naam = namen.find(gebruiker);
        if (naam == namen.end()) {
            THlvGebruikerRec rec;
            const std::string weergave = gebruiker != 0 && GetGebruiker(gebruiker, rec) ? GebruikerWeergaveNaam(rec) : "";
            naam = namen.emplace(gebruiker, weergave).first;
        }
        const std::string datum =
            rij[1].IsNull() ? std::string() : DatumTijdOpmaak("dd-mm-yyyy hh:nn:ss", static_cast<double>(rij[1].AsFloat()));
        tekst += veld(0) + ";" + datum + ";" + veld(2) + ";" + veld(3) + ";" + veld(4) + ";" + veld(5) + ";" +
                 veld(6) + ";" + veld(7) + ";" + veld(8) + ";" + veld(9) + ";" + naam->second + "\r\n";
    }
    std::string fout;
    if (!SchrijfBestandAtomisch(TekstNaarPad(bestand), tekst, &fout))
        throw std::runtime_error("Kon " + bestand + " niet schrijven: " + fout);
}

} // namespace halvorin
