#pragma once

// The three stored documents of an objection or appeal stage (pro forma, filed document, decision): which
// buttons a document offers, adding a new one or putting back the file that showing it wrote, and moving one
// to the trash. Errors are reported to the user and leave the stage as it was.

#include <cstdint>
#include <string>

namespace halvorin {

class TBezwaarStadia;
struct THlvBezwaarRec;

enum TBezwaarDocument { bdProForma = 0, bdBezwaarschrift = 1, bdUitspraak = 2 };

std::int32_t& BezwaarDocumentID(THlvBezwaarRec& rec, TBezwaarDocument soort);
// The stage's date that belongs to the document (pro-forma, filing, decision date).
std::string& BezwaarDocumentDatum(THlvBezwaarRec& rec, TBezwaarDocument soort);

struct TDocumentKnoppen {
    bool Toon = false;
    bool Verwijder = false;
    bool Toevoegen = false;
    std::string ToevoegenTekst;
    std::string ToevoegenHint;
};
// With a document: show and trash, and "Zet terug" only while the file that showing it wrote exists; without
// one only "Voeg toe".
TDocumentKnoppen BepaalDocumentKnoppen(std::int32_t documentID);

// "Voeg toe" / "Zet terug" for the document of stage i; true when the stage changed.
bool VoegBezwaarDocumentToe(TBezwaarStadia& stadia, int i, TBezwaarDocument soort);
// "Verwijder": asks, then flags the document deleted and unlinks it; true when the stage changed.
bool VerwijderBezwaarDocument(TBezwaarStadia& stadia, int i, TBezwaarDocument soort);

} // namespace halvorin
