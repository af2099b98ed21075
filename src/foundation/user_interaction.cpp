/*
 * Carries messages, choices, progress and result lists from core code to whichever UserInteraction
 * is installed, with a recording one as fallback. The free functions look that implementation up
 * at the moment of use, so a swap takes effect on the next call. A message with OK alone is first
 * offered to the open bundle, which joins what it collected and shows it through MessageDialog
 * when it is destroyed. Modal requests pass the transaction check and let waiting work run before
 * they open. The installed implementation, the active bundle and the debug watcher are shared
 * state behind accessor functions that return references.
 */
#include "foundation/user_interaction.h"
#include "foundation/service_slots.h"

#include "foundation/house_lists.h"
#include "foundation/message_bundle.h"
#include "foundation/open_transactions.h"
#include "foundation/text_encoding.h"
#include "foundation/text_splitter.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace halvorin {

namespace {

// Built on first use, so it can also be reached while other statics are still being initialised.
// Its recorded entries pile up until Wis is called.
RecordingUserInteraction& ProgrammaBredeOpname()
{
    static RecordingUserInteraction opname;
    return opname;
}

// Null means that nothing is installed; CurrentUserInteraction then falls back on the program-wide
// recording one.
HLV_INGANG(UserInteraction*, GeinstalleerdeInteractie, nullptr);

} // namespace

TModalResult ModalResultVanKnop(TMsgDlgBtn knop)
{
    switch (knop) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    case mbAll: return mrAll;
    case mbNoToAll: return mrNoToAll;
    case mbYesToAll: return mrYesToAll;
    case mbHelp: return mrNone;
    }
    // Reached only for a value outside the enumeration; it counts as no answer, like Help.
    return mrNone;
}

// A preset reply is used as it stands, without a check that its button is in the set. Without one
// the lowest bit with a real result wins: set 3 (Yes and No) gives mrYes.
int RecordingUserInteraction::ToonMelding(const std::string& melding, TMsgDlgType soort,
                                          TMsgDlgButtons knoppen, int helpContext)
{
    int antwoord = mrNone;
    if (!antwoorden_.empty()) {
        antwoord = antwoorden_.front();
        antwoorden_.pop_front();
    } else {
        for (int knop = 0; knop < kAantalMsgDlgKnoppen; ++knop) {
            if (knoppen & (1u << knop)) {
                antwoord = ModalResultVanKnop(static_cast<TMsgDlgBtn>(knop));
                // Help yields mrNone, so the search goes on to a higher button; a set with Help
                // alone, or an empty set, ends as mrNone.
                if (antwoord != mrNone)
                    break;
            }
        }
    }
    VastgelegdeInteractie v;
    v.soort = VastgelegdeInteractie::Soort::Melding;
    v.tekst = melding;
    v.dialoogSoort = soort;
    v.knoppen = knoppen;
    v.helpContext = helpContext;
    v.antwoord = antwoord;
    vastgelegd_.push_back(std::move(v));
    return antwoord;
}

void RecordingUserInteraction::ToonBezigMet(const std::string& tekst)
{
    VastgelegdeInteractie v;
    v.soort = VastgelegdeInteractie::Soort::BezigMetGetoond;
    v.tekst = tekst;
    vastgelegd_.push_back(std::move(v));
}

void RecordingUserInteraction::VerbergBezigMet()
{
    VastgelegdeInteractie v;
    v.soort = VastgelegdeInteractie::Soort::BezigMetVerborgen;
    vastgelegd_.push_back(std::move(v));
}

void RecordingUserInteraction::InitVoortgang(const std::string& tekst, int maximum, bool toonStop)
{
    VastgelegdeInteractie v;
    v.soort = VastgelegdeInteractie::Soort::VoortgangGestart;
    v.tekst = tekst;
    v.getal = maximum;
    v.vlag = toonStop;
    vastgelegd_.push_back(std::move(v));
}

void RecordingUserInteraction::ZetVoortgang(int positie)
{
    VastgelegdeInteractie v;
    v.soort = VastgelegdeInteractie::Soort::VoortgangGezet;
    v.getal = positie;
    vastgelegd_.push_back(std::move(v));
}

// Adds no entry to the record. The action stays in place until it is replaced, also after
// EindeVoortgang and Wis.
void RecordingUserInteraction::ZetStopActie(std::function<void()> actie)
{
    stopActie_ = std::move(actie);
}

void RecordingUserInteraction::EindeVoortgang()
{
    VastgelegdeInteractie v;
    v.soort = VastgelegdeInteractie::Soort::VoortgangBeeindigd;
    vastgelegd_.push_back(std::move(v));
}

// A preset index goes before the default, and both pass the same range checks. With three choices,
// index 5 becomes 0 when the choice is mandatory and -1 (cancelled) when it is not.
int RecordingUserInteraction::MaakKeuze(const std::optional<std::string>& melding, const std::string& kop,
                                        const std::vector<std::string>& keuzes, bool verplicht,
                                        int standaardIndex, std::string& gekozen)
{
    int index = standaardIndex;
    if (!keuzes_.empty()) {
        index = keuzes_.front();
        keuzes_.pop_front();
    }
    // With no choices at all even a mandatory choice ends in -1, as there is no text to hand back.
    if (verplicht && (index < 0 || index >= static_cast<int>(keuzes.size())))
        index = keuzes.empty() ? -1 : 0;
    if (index >= static_cast<int>(keuzes.size()))
        index = -1;
    if (index >= 0)
        gekozen = keuzes[static_cast<std::size_t>(index)];

    VastgelegdeInteractie v;
    v.soort = VastgelegdeInteractie::Soort::Keuze;
    v.tekst = kop;
    // The default as the caller gave it is recorded, not the corrected index; that one goes into
    // antwoord.
    v.getal = standaardIndex;
    v.vlag = verplicht;
    // A given message takes the first place in regels, so choice i then stands at i + 1.
    if (melding)
        v.regels.push_back(*melding);
    v.regels.insert(v.regels.end(), keuzes.begin(), keuzes.end());
    v.antwoord = index;
    vastgelegd_.push_back(std::move(v));
    return index;
}

// The header lines get no mark of their own in the record: with both given, the first result line
// stands at index 2 of regels.
void RecordingUserInteraction::ToonResultaten(const std::vector<std::string>& regels, const std::string& kop,
                                              const std::optional<std::string>& kop1,
                                              const std::optional<std::string>& kop2)
{
    VastgelegdeInteractie v;
    v.soort = VastgelegdeInteractie::Soort::Resultaten;
    v.tekst = kop;
    if (kop1)
        v.regels.push_back(*kop1);
    if (kop2)
        v.regels.push_back(*kop2);
    v.regels.insert(v.regels.end(), regels.begin(), regels.end());
    vastgelegd_.push_back(std::move(v));
}

// Returns copies, so the result stays usable after Wis.
std::vector<VastgelegdeInteractie> RecordingUserInteraction::Meldingen() const
{
    std::vector<VastgelegdeInteractie> meldingen;
    for (const auto& v : vastgelegd_)
        if (v.soort == VastgelegdeInteractie::Soort::Melding)
            meldingen.push_back(v);
    return meldingen;
}

UserInteraction& CurrentUserInteraction()
{
    UserInteraction* huidige = GeinstalleerdeInteractie();
    return huidige ? *huidige : ProgrammaBredeOpname();
}

// The result is null when nothing was installed; handing that null back later restores the
// fallback. Nested installations must therefore be undone in reverse order.
UserInteraction* InstallUserInteraction(UserInteraction* interaction)
{
    UserInteraction* vorige = GeinstalleerdeInteractie();
    GeinstalleerdeInteractie() = interaction;
    return vorige;
}

namespace {

// The outermost living bundle, or null. Neem adds to it and the bundle's destructor clears it.
TMeldingenBundel*& ActieveBundel()
{
    static TMeldingenBundel* bundel = nullptr;
    return bundel;
}

// The more serious of two kinds of message.
TMsgDlgType Zwaarste(TMsgDlgType a, TMsgDlgType b)
{
    // Confirmation and custom messages weigh 0. On equal weight the first kind stays.
    const auto gewicht = [](TMsgDlgType t) {
        return t == mtError ? 3 : t == mtWarning ? 2 : t == mtInformation ? 1 : 0;
    };
    return gewicht(b) > gewicht(a) ? b : a;
}

} // namespace

// Only the outermost bundle registers itself. A nested one stays empty, and messages raised during
// its life go to the outer one.
TMeldingenBundel::TMeldingenBundel() : vorige_(ActieveBundel())
{
    if (!vorige_)
        ActieveBundel() = this;
}

TMeldingenBundel::~TMeldingenBundel()
{
    if (vorige_ || ActieveBundel() != this)
        return;
    // Must come before the MessageDialog call below: that message has OK alone, so Neem would
    // otherwise put it back into this dying bundle and it would never be shown.
    ActieveBundel() = nullptr;
    if (meldingen_.empty())
        return;
    // Messages that differ in their first line only (what failed) share the rest (why, and what to do).
    const auto rest = [](const std::string& m) {
        const auto regel = m.find("\r\n");
        return regel == std::string::npos ? std::string() : m.substr(regel);
    };
    // Starts false when the first message has a single line, as there is then no common part to
    // pull out.
    bool zelfdeRest = !rest(meldingen_.front()).empty();
    for (const std::string& m : meldingen_)
        zelfdeRest = zelfdeRest && rest(m) == rest(meldingen_.front());
    // Two messages "A failed" and "B failed", each followed by a line "Disk full", become three
    // lines: "A failed", "B failed", "Disk full". Messages without a common rest are kept whole,
    // with an empty line between them.
    std::string tekst;
    for (const std::string& m : meldingen_) {
        const std::string deel = zelfdeRest ? m.substr(0, m.size() - rest(m).size()) : m;
        // A part that already occurs in the joined text is left out, so a repeated message appears
        // once.
        if (tekst.find(deel) != std::string::npos)
            continue;
        tekst += (tekst.empty() ? "" : zelfdeRest ? "\r\n" : "\r\n\r\n") + deel;
    }
    if (zelfdeRest)
        tekst += rest(meldingen_.front());
    // An exception that left the destructor would end the program.
    try {
        MessageDialog(tekst, soort_, mbOKAlleen, 0);
    } catch (...) {
        // A message that cannot be shown at the end of a bundle is lost, as it would have been on its own.
    }
}

bool TMeldingenBundel::Neem(const std::string& melding, TMsgDlgType soort)
{
    TMeldingenBundel* bundel = ActieveBundel();
    if (!bundel)
        return false;
    bundel->meldingen_.push_back(melding);
    bundel->soort_ = Zwaarste(bundel->soort_, soort);
    return true;
}

int MessageDialog(const std::string& melding, TMsgDlgType soort, TMsgDlgButtons knoppen, int helpContext)
{
    // Only OK alone can be bundled, because its answer is known beforehand. Every other set goes
    // on to the checks below, even one that contains OK.
    if (knoppen == mbOKAlleen && TMeldingenBundel::Neem(melding, soort))
        return mrOk;
    // On screen inside a transaction the message would keep the transaction's locks (on the embedded database
    // the whole file) from every colleague for as long as the user reads. One that asks nothing answers OK now
    // and is shown once the transactions have ended, after what waited before it; a question there is a fault
    // the transaction watcher is told of.
    if (MeldingWacht(knoppen)) {
        // The texts are captured by value, because the caller's strings may be gone when this
        // runs. The implementation is looked up at that later moment too.
        NaTransacties([melding, soort, knoppen, helpContext] {
            CurrentUserInteraction().ToonMelding(melding, soort, knoppen, helpContext);
        });
        return mrOk;
    }
    ControleerGeenTransactie("de melding \"" + melding + "\"");
    VoerUitNaTransactiesVoorMelding();
    return CurrentUserInteraction().ToonMelding(melding, soort, knoppen, helpContext);
}

namespace {
HLV_INGANG(std::function<void(const std::string&)>, DebugVolger);
} // namespace

void DebugMelding(const std::string& tekst)
{
    if (DebugVolger())
        DebugVolger()(tekst);
}

std::function<void(const std::string&)> ZetDebugMeldingVolger(std::function<void(const std::string&)> volger)
{
    // The moved-from watcher is left in an unspecified state, so the assignment that follows is
    // needed even for an empty one.
    auto vorige = std::move(DebugVolger());
    DebugVolger() = std::move(volger);
    return vorige;
}

// The busy note and progress calls go straight through, without the transaction check of the modal
// requests: they accompany running work and do not wait for an answer.
void ToonBezigMet(const std::string& tekst) { CurrentUserInteraction().ToonBezigMet(tekst); }
void VerbergBezigMet() { CurrentUserInteraction().VerbergBezigMet(); }
void InitVoortgang(const std::string& tekst, int maximum, bool toonStop)
{
    CurrentUserInteraction().InitVoortgang(tekst, maximum, toonStop);
}
void ZetVoortgang(int positie) { CurrentUserInteraction().ZetVoortgang(positie); }
void ZetStopActie(std::function<void()> actie) { CurrentUserInteraction().ZetStopActie(std::move(actie)); }
void EindeVoortgang() { CurrentUserInteraction().EindeVoortgang(); }

int MaakKeuze(const std::optional<std::string>& melding, const std::string& kop,
              const std::vector<std::string>& keuzes, bool verplicht, int standaardIndex, std::string& gekozen)
{
    // Same order as in MessageDialog: the transaction check, then the waiting work, then the modal
    // window.
    ControleerGeenTransactie("de keuze \"" + kop + "\"");
    VoerUitNaTransactiesVoorMelding();
    return CurrentUserInteraction().MaakKeuze(melding, kop, keuzes, verplicht, standaardIndex, gekozen);
}

void ToonResultaten(const std::vector<std::string>& regels, const std::string& kop,
                    const std::optional<std::string>& kop1, const std::optional<std::string>& kop2)
{
    ControleerGeenTransactie("de lijst \"" + kop + "\"");
    VoerUitNaTransactiesVoorMelding();
    CurrentUserInteraction().ToonResultaten(regels, kop, kop1, kop2);
}

void ToonResultatenLijst(const std::vector<std::string>& regels, const std::string& kop)
{
    ToonResultaten(regels, kop, std::nullopt, std::nullopt);
}

int MaakKeuzeUitTekst(const std::optional<std::string>& melding, const std::string& kop, const std::string& keuzes,
                      bool verplicht, std::string& gekozen)
{
    // Holds the codes 32 to 126. Line feeds fall outside it, so text with CR LF breaks can be
    // split at the CR alone.
    std::bitset<256> afdrukbaar;
    for (int c = ' '; c <= '~'; ++c)
        afdrukbaar.set(static_cast<std::size_t>(c));
    TStringList lijst;
    SplitsNaarLijst(keuzes, '\r', lijst, afdrukbaar);
    std::vector<std::string> regels;
    for (int i = 0; i < lijst.Count(); ++i)
        regels.push_back(lijst.Strings(i));
    // The index answered counts the lines left after splitting, not those of the raw text, as
    // empty ones are dropped.
    return MaakKeuze(melding, kop, regels, verplicht, -1, gekozen);
}

// Each line is copied in order, empty ones included, so the index answered is also the position in
// the id list.
int MaakKeuzeIds(const std::optional<std::string>& melding, const std::string& kop, const TIDstringlist& keuzes,
                 bool verplicht, int standaardIndex)
{
    std::vector<std::string> regels;
    for (int i = 0; i < keuzes.Count(); ++i)
        regels.push_back(keuzes.Strings(i));
    std::string gekozen;
    return MaakKeuze(melding, kop, regels, verplicht, standaardIndex, gekozen);
}

void ToonResultatenBestand(const std::string& bestand, const std::string& kop)
{
    // Binary mode keeps the line breaks as they are in the file, so that the loop below sees each
    // CR and LF itself.
    std::ifstream in(TekstNaarPad(bestand), std::ios::binary);
    if (!in)
        throw std::runtime_error("Kan bestand " + bestand + " niet openen.");
    const std::string inhoud((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // One line per line break: CR LF, LF or a lone CR; no empty line after a closing break.
    std::vector<std::string> regels;
    std::string regel;
    for (std::size_t i = 0; i < inhoud.size(); ++i) {
        const char c = inhoud[i];
        if (c == '\r' || c == '\n') {
            regels.push_back(regel);
            regel.clear();
            // Steps over the LF of a CR LF pair, which would otherwise add an empty line. Two LFs
            // in a row do give one.
            if (c == '\r' && i + 1 < inhoud.size() && inhoud[i + 1] == '\n')
                ++i;
        } else {
            regel += c;
        }
    }
    // Keeps a last line without a closing break. An empty file gives no lines, and the window is
    // still requested.
    if (!regel.empty())
        regels.push_back(regel);
    ToonResultatenLijst(regels, kop);
}

} // namespace halvorin
