#include "database/error_log.h"

#include "database/connection_messages.h"
#include "database/data_module.h"
#include "database/queries.h"
#include "database/schema_operations.h"
#include "database/sql_builder.h"
#include "database/users.h"
#include "foundation/atomic_file_write.h"
#include "foundation/date_routines.h"
#include "foundation/error_routine.h"
#include "foundation/str_types.h"
#include "foundation/system_information.h"
#include "foundation/text_encoding.h"
#include "platform/ado/replaced_database.h"

#include <map>
#include <stdexcept>

namespace halvorin {

namespace {

// A text value: its first n characters, NULL when empty.
ado::Value Tekst(const std::string& tekst, std::size_t n)
{
    return tekst.empty() ? ado::Value() : ado::Value(tekst.substr(0, n));
}

ado::Value Geheel(std::int64_t n)
{
    return n == 0 ? ado::Value() : ado::Value(n);
}

class TModuleFoutmeldingen final : public FoutmeldingenTabel {
public:
    explicit TModuleFoutmeldingen(THlvDataModule& module) : module_(module) {}
    bool IsVerbonden() override { return module_.IsVerbonden(); }
    bool InsertFoutmelding(const std::string& programmaNaam, const std::string& versieTekst, double datumTijd,
                           const std::string& melding) override
    {
        return halvorin::InsertFoutmelding(module_, programmaNaam, versieTekst, melding, datumTijd);
    }

private:
    THlvDataModule& module_;
};

bool MagFoutmeldingSchrijven(THlvDataModule& module)
{
    ado::Connection& c = module.OpenVerbinding();
    if (c.engine() != ado::Engine::Postgres)
        return true;
    const ado::QueryResult r = c.Query("SELECT has_table_privilege(c.oid, 'INSERT') FROM pg_class c"
                                       " WHERE c.relname = 'hlvfoutmeldingen' AND pg_table_is_visible(c.oid)",
                                       {});
    return !r.rows.empty() && r.rows[0][0].AsBoolean();
}

} // namespace

bool InsertFoutmelding(THlvDataModule& module, const std::string& welkProgramma, const std::string& versieNr,
                       const std::string& foutmelding, double datum)
{
    if (module.FoutmeldingBezig)
        return false;
    module.FoutmeldingBezig = true;
    struct Vrij {
        THlvDataModule& m;
        ~Vrij() { m.FoutmeldingBezig = false; }
    } vrij{module};
    try {
        // Before the schema is made (a first start on an empty database) there is no table to write to yet.
        // A login without the right to write it (one that is no member of er_user) records nothing either.
        if (!module.FoutTabelGezien) {
            if (!TableExists("HlvFoutMeldingen") || !MagFoutmeldingSchrijven(module))
                return false;
            module.FoutTabelGezien = true;
        }
        TDataModuleOmgeving& o = module.Omgeving();
        std::string subForm, dialoog, bestandsnaam;
        std::int64_t documentID = 0;
        if (o.HoofdvensterBestaat()) {
            subForm = o.SubFormNaam();
            dialoog = o.ActieveDialoogNaam();
            documentID = o.OpenDocumentID();
            bestandsnaam = o.OpenBestandsnaam();
        }
        // Every value is bound: a message may carry any outside text.
        const std::vector<ado::Value> waarden = {
            ado::Value::DatumTijd(datum),       Tekst(foutmelding, static_cast<std::size_t>(MaxTekstLengte())),
            Tekst(welkProgramma, 15),           Tekst(versieNr, 15),
            Tekst(subForm, 25),                 Tekst(dialoog, 25),
            Geheel(documentID),                 Tekst(bestandsnaam, 150),
            Tekst(GetComputerNaam(), 15),       Geheel(module.HuidigeGebruiker.ID)};
        const std::string sql = " INSERT INTO HlvFoutMeldingen (Datum,Foutmelding,WelkProgramma,VersieNr,SubForm,"
                                "ActiveDialog,DocumentID,Bestandsnaam,ComputerName,GebruikerID) VALUES "
                                "(?,?,?,?,?,?,?,?,?,?)";
        module.LogSql(sql);
        try {
            module.OpenVerbinding().Execute(sql, waarden);
        } catch (const ado::AdoError& e) {
            // Shown and logged like any failed statement; the call back into here returns at once. Only logged
            // where the user is told of it by what he did: a replaced database (as below), and a database that
            // accepts no changes (a file he may not write, a server set to read-only), which refuses every record
            // of the error table as it refused the change that is being reported.
            module.LaatsteFout = e.what();
            const bool alleenLoggen =
                dynamic_cast<const ado::AdoDatabaseVervangen*>(&e) != nullptr || IsAlleenLezenFout(e);
            ErrorMessage(e.what(), mtError, mbOKAlleen, 0, alleenLoggen);
            return false;
        }
        return true;
    } catch (const ado::AdoDatabaseVervangen& e) {
        // The database was replaced under the program: what the user did says so in its own message, and the
        // error log that cannot be written into it either goes to the log file only.
        module.LaatsteFout = e.what();
        ErrorMessage(e.what(), mtError, mbOKAlleen, 0, true);
        return false;
    } catch (const std::exception& e) {
        MessageDialog(std::string("fout in InsertFoutmelding:\r\n") + e.what(), mtError, mbOKAlleen, 0);
        return false;
    }
}

std::string CsvVeld(const std::string& tekst)
{
    std::string schoon;
    for (char c : tekst)
        if (c >= ' ' && c <= '~')
            schoon.push_back(c);
    std::string uit = "\"";
    for (char c : Trim(schoon)) {
        if (c == '"')
            uit.push_back('"');
        uit.push_back(c);
    }
    return uit + "\"";
}

void ExporteerFoutmeldingen(const std::string& bestand)
{
    THlvDataSet rijen(2, " SELECT *\r\n FROM HlvFoutMeldingen\r\n ORDER BY Datum DESC");
    std::map<std::int64_t, std::string> namen;
    std::string tekst;
    for (; !rijen.Eof(); rijen.Next()) {
        std::string regel;
        for (const char* kolom : {"ID", "Datum", "Foutmelding", "WelkProgramma", "VersieNr", "SubForm", "ActiveDialog",
                                  "DocumentID", "Bestandsnaam", "ComputerName"}) {
            const ado::Value& v = rijen.FieldByName(kolom);
            std::string waarde;
            if (!v.IsNull())
                waarde = std::string(kolom) == "Datum" ? DatumTijdOpmaak("dd-mm-yyyy hh:nn:ss", v.AsDateTime())
                                                       : v.AsText();
            regel += CsvVeld(waarde) + ";";
        }
        const ado::Value& g = rijen.FieldByName("GebruikerID");
        const std::int64_t gebruiker = g.IsNull() ? 0 : g.AsInteger();
        auto naam = namen.find(gebruiker);
        if (naam == namen.end())
            naam = namen.emplace(gebruiker, gebruiker == 0 ? std::string() : GetGebruikerNaam(gebruiker)).first;
        tekst += regel + CsvVeld(naam->second) + "\r\n";
    }
    std::string fout;
    if (!SchrijfBestandAtomisch(TekstNaarPad(bestand), tekst, &fout))
        throw std::runtime_error("Kon " + bestand + " niet schrijven: " + fout);
}

std::unique_ptr<FoutmeldingenTabel> MaakModuleFoutmeldingenTabel(THlvDataModule& module)
{
    return std::make_unique<TModuleFoutmeldingen>(module);
}

} // namespace halvorin
