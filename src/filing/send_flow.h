#pragma once

// The send-file flow without its screens: the send settings of the open return with their local-setting
// fallbacks, the run number of a new sending and MaakXbrlVerzending, which checks the return, builds its
// XBRL instance and fills the sending record. The flow with its dialogs (filing/ui/send_flow_dialog.h) calls
// these in order; what they need of the main form comes in through TVerzendBron. GUI thread only.

#include "filing/sendings_database.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace halvorin {

class TAangifteControleur;
class THlvIniFile;
class THlvWinstData;
class TStringList;
struct TBerichtInfo;
struct TXbrlBerichtInfo;

// ---- Send settings of the open return (one character each).

// Applies the office's planning rule for the client's approval ('a' always, 'n' never, else the return's own
// answer) and then the fallbacks from the local settings of the section to every answer that holds none of
// its values.
void PasVerzendInstellingenToe(char wachtOpAkkoord, THlvIniFile& ini, const std::string& sectie);
// Writes the answers back as the local settings MetAkkoord, HoeAkkoord, ViaWebservice and TaalVerslag.
void BewaarVerzendInstellingen(THlvIniFile& ini, const std::string& sectie);

// ---- Run number.

struct TRunnummer {
    int Nummer = 0;
    std::string BerichtID;   // the send file's base name
    std::string Bestand;     // the send file in the send folder (file edition)
};
// The next run number of the fiscal number. Database edition: the highest stored for program 206 + 1. File
// edition: from the number kept in the return up, the first whose send file does not exist in the send
// folder; existing send files are never overwritten, so the search goes on past 99 (three digits).
TRunnummer BepaalRunnummer(const std::string& fiNummer, int bewaard, int aangiftePeriode, bool database);

// ---- The sending.

// What MaakXbrlVerzending needs of the main form.
struct TVerzendBron {
    THlvWinstData* WinstData = nullptr;
    TAangifteControleur* Controleur = nullptr;
    bool ZonderControle = false;      // "Bapi without check" (builds for the developers only)
    int BewaardRunnummer = 0;         // the run number kept in the return
    int AangiftePeriode = 40;         // 41 for a long book year
    std::string Bestandsnaam;         // the open return's file name, without its folder
    std::function<void()> LaadKlantGegevens;
    // Recalculates the return and the active profit package's balances.
    std::function<void()> Herbereken;
    std::function<void()> MarkeerGewijzigd;
    std::function<TBerichtInfo(const std::string& pad, int volgnummer)> BerichtInfo;
};

// The XBRL writer's part of the message information.
TXbrlBerichtInfo XbrlBerichtInfo(const TBerichtInfo& info);

// The fingerprint of the return's figures as a send file of it carries them (VerzendVingerafdruk): the instance
// built from the return alone (its profit data and fiscal number of `info`). What describes the sending and not
// the return (the program's version, the office's BECON number, the adviser) is left out, so that the same
// figures give the same fingerprint in every version of the program and in every office. A return that gives no
// instance has the fingerprint of none. The build makes the master package active; the package active before is
// made active again.
std::string AangifteVingerafdruk(const TBerichtInfo& info);

// The messages of an XBRL build as the one warning line they make.
std::string XbrlMeldingenTekst(const std::vector<struct TXbrlMessage>& meldingen);

// Prepares the sending: checks (unless skipped), run number, message information, the instance (its lines in
// xbrl, also when the build fails) and the sending record. Answers the checker's 0, 2 or 3; 3 also when the
// instance could not be built. The messages of the build join the warnings as one line without a code.
std::uint8_t MaakXbrlVerzending(TVerzendBron& bron, TVerzendInfo& verzending, std::string& melding,
                                TStringList& waarschuwingen, std::vector<std::string>& xbrl,
                                std::string& bestandsnaam);

} // namespace halvorin
