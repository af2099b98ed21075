#pragma once

// The main form's side of the conversion in the database for tests and benches: over the real database, new
// documents, saving, status lines, the two-documents check and the client data go through the shell's own
// document operations; the batch flags are recorded.

#include "admin/database_conversion.h"
#include "database/documents.h"
#include "foundation/memory_stream.h"
#include "foundation/user_interaction.h"
#include "profit/winst_data.h"
#include "returnmodel/return_data.h"
#include "returnmodel/return_document_stream.h"
#include "shell/return_lifecycle.h"
#include "shell/return_record.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace halvorin::testing {

// A return stream that writes documents as last year's program did.
class TVorigJaarStroom : public TXQ_IOStream {
public:
    explicit TVorigJaarStroom(std::int32_t versie = 2021005) : TXQ_IOStream("V21", "A", {}, {})
    {
        SetProgramVersion(versie);
    }
};

class TProefHoofdForm : public TDbConversieHoofdForm {
public:
    explicit TProefHoofdForm(THlvDataModule& module) : module_(module)
    {
        Record.Bestandsnaam = [this] { return Bestandsnaam; };
        Record.BatchConversie = [this] { return BatchModus; };
    }
    TXQ_IOStream Stroom{"V22", "A", {}, {}};
    THlvWinstData Winst;
    TAangifteRecord Record;
    std::int32_t DocumentID = 0;
    std::string Bestandsnaam;
    std::int32_t Periode = 40;
    bool BatchModus = false;
    bool VerwerkingBezig = false;
    std::vector<std::pair<bool, bool>> Vlaggen;
    int Opgeslagen = 0;
    bool OpslaanFaalt = false;

    TXQ_IOStream& AangifteStroom() override { return Stroom; }
    THlvWinstData& WinstData() override { return Winst; }
    THlvDataModule& DataModule() override { return module_; }
    void ResetAlles() override
    {
        InitAangifte();
        Record.VergeetAangifteRec();
        Record.KlantID = 0;
        Record.DocumentID = 0;
        DocumentID = 0;
        Bestandsnaam.clear();
        Periode = 40;
    }
    void ZetDocumentUitDatabase() override {}
    void ZetHuidigDocument(std::int32_t id, std::int32_t klant, const std::string& naam, std::int32_t periode) override
    {
        DocumentID = id;
        Bestandsnaam = naam;
        Periode = periode;
        Record.VergeetAangifteRec();
        Record.DocumentID = id;
        Record.KlantID = klant;
        Record.Periode = periode;
    }
    void WisHuidigDocument() override
    {
        DocumentID = 0;
        Record.DocumentID = 0;
    }
    void ControleerDubbelDocument() override { Record.ControleerDubbelDocument(); }
    void ZetStatus(std::int32_t code) override { Record.ZetStatus(code); }
    bool NieuwDocumentDB(const std::string& naam, std::int32_t klant, std::int32_t status,
                         std::int32_t periode) override
    {
        TNieuwDocumentStappen stappen;
        stappen.Reset = [this] { ResetAlles(); };
        stappen.ZetBestandsnaam = [this](const std::string& n) { Bestandsnaam = n; };
        stappen.ZetKlant = [this](std::int32_t k) { Record.KlantID = k; };
        stappen.ZetPeriode = [this](std::int32_t p) { Periode = p; };
        stappen.SlaOp = [this] { return Bewaar(); };
        try {
            NieuwDocumentDB_(stappen, naam, klant, status, periode);
        } catch (const std::exception& e) {
            MessageDialog(std::string("Fout bij opslag nieuw bestand:\r\n") + e.what(), mtError, mbOKAlleen, 0);
            return false;
        }
        return true;
    }
    bool LaadKlantGegevens() override
    {
        TKlantGegevens uit;
        return ::halvorin::LaadKlantGegevens(Record.KlantID, Periode, Aangifte(), uit);
    }
    bool Opslaan() override
    {
        if (OpslaanFaalt)
            throw std::runtime_error("schijf vol");
        Bewaar();
        return true;
    }
    void WerkStatusBij() override {}
    std::int32_t HuidigDocumentID() override { return DocumentID; }
    void ZetBatch(bool batch, bool bezig) override
    {
        BatchModus = batch;
        VerwerkingBezig = bezig;
        Vlaggen.emplace_back(batch, bezig);
    }

private:
    void NieuwDocumentDB_(TNieuwDocumentStappen& stappen, const std::string& naam, std::int32_t klant,
                          std::int32_t status, std::int32_t periode)
    {
        ::halvorin::NieuwDocumentDB(stappen, Record, naam, klant, status, periode);
        DocumentID = Record.DocumentID;
    }
    // The return as the document's content, with its client link, as the main form stores it.
    std::int32_t Bewaar()
    {
        TMemoryStream inhoud;
        if (!Stroom.SaveToStream(inhoud))
            throw std::runtime_error("niet geschreven");
        DocumentID = BewaarAangifteInDatabase(
            false, DocumentID,
            [&] {
                HlvDocumentenRec rec;
                if (DocumentID != 0)
                    GetDocument(DocumentID, rec, true);
                rec.Flag = 1;
                rec.Bestandsnaam = Bestandsnaam + ".v22a";
                rec.SoortDocument = kSoortDitJaar;
                inhoud.SetPosition(0);
                BergDocument(rec, "", &inhoud);
                return rec.ID;
            },
            Record.KlantID, Periode);
        ++Opgeslagen;
        return DocumentID;
    }

    THlvDataModule& module_;
};

} // namespace halvorin::testing
