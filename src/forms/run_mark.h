#pragma once

#include <string>
#include <vector>

namespace halvorin {

// Every running program on the same settings holds a place of its own in a mark file beside them: a byte that
// it locks for as long as it runs and that says "1" until the program closes properly. A place that says "1"
// while nobody holds its lock belongs to a program that ended without closing properly (killed, crashed), also
// when another program on the same settings did close properly afterwards.
//
// Beside its place a program records the return it has open (ZetLoopMerkAangifte), so that the start after it ended
// without closing knows that return, also when another program on the same settings closed properly since and
// left the settings naming none.
struct TLoopMerkAangifte {
    int DocumentID = 0;   // a stored return; 0 when none
    std::string Bestand;  // the return's file, or its name; empty when none
};
struct TLoopMerkStand {
    bool bruikbaar = true;        // false: the mark file cannot be used; `fout` names the file's problem
    bool achtergelaten = false;   // a program that ended without closing properly left its place
    bool andereLoopt = false;     // another running program holds a place
    std::string fout;
    // What the programs that left their places had open, of each left place with a record, in the order of the
    // places (a place left by a program that recorded nothing adds nothing).
    std::vector<TLoopMerkAangifte> aangiften;
    // A program that left its place was making a new return (its wizard open, not finished), and the name of the
    // new client that wizard stored (empty when none).
    bool nieuweAangifte = false;
    std::string nieuweKlant;
};

// Takes a place for this program in the mark file `pad` (opened without following a link at its place) and
// reports what the other places say. Places left by programs that ended without closing are cleared, so that
// they are told once. Taking a place again while one is held only reports.
TLoopMerkStand NeemLoopMerk(const std::string& pad);

// Records beside this program's place the return it has open (an empty one: none). Nothing without a place.
void ZetLoopMerkAangifte(const TLoopMerkAangifte& aangifte);

// Records beside this program's place that a new return is being made (its wizard is open), or no longer is; the
// record of the open return stays. ZetLoopMerkNieuweKlant adds the name of the client that wizard stored as a new
// one; nothing while no new return is being made.
void ZetLoopMerkNieuweAangifte(bool bezig);
void ZetLoopMerkNieuweKlant(const std::string& naam);

// This program closes properly: its place no longer says that it runs, and its record goes.
void MeldLoopMerkAfgesloten();

// Gives the place up (the system does the same when the program ends in any way).
void GeefLoopMerkVrij();

} // namespace halvorin
