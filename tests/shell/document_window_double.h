#pragma once

// The main window as the document operations see it, for the lock tests and their second program: plain
// fields behind every question, a database main window of the "Kelvra2022" kind. A test derives from it to
// count or fail the framework's steps.

#include "foundation/memory_stream.h"
#include "shell/document_access.h"

#include <cstdint>
#include <string>

namespace halvorin::testing {

class VensterVelden : public TDocumentVenster {
public:
    bool AlleenLezen() override { return alleenLezen; }
    void ZetAlleenLezen(bool w) override { alleenLezen = w; }
    bool Batch() override { return batch; }
    bool Vergrendelen() override { return vergrendelen; }
    bool Ontgrendelen() override { return ontgrendelen; }
    bool DatabaseModus() override { return true; }
    std::int64_t GebruikerID() override { return gebruiker; }
    std::string HuidigBestand() override { return bestand; }
    void ZetHuidigBestand(const std::string& n) override { bestand = n; }
    std::string Omschrijving() override { return omschrijving; }
    void ZetOmschrijving(const std::string& t) override { omschrijving = t; }
    int DocumentID() override { return id; }
    void ZetDocumentID(int i) override { id = i; }
    bool DatabaseDocument() override { return inDatabase; }
    void ZetDatabaseDocument(bool w) override { inDatabase = w; }
    std::string Extensie() override { return "V22A"; }
    std::string ProgrammaCode() override { return "Kelvra2022"; }
    TMemoryStream& DocumentStream() override { return stream; }
    void ResetAlles() override { id = 0; }
    void OpenAllesEnRekenDoor() override {}
    void VulCaption() override {}
    void Schrijfgegevens() override {}

    bool alleenLezen = false, batch = false, vergrendelen = false, ontgrendelen = false, inDatabase = false;
    std::int64_t gebruiker = 0;
    std::string bestand, omschrijving;
    int id = 0;
    TMemoryStream stream;
};

}  // namespace halvorin::testing
