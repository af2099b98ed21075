#pragma once

// The calculator's key processor: two decimal registers with a comma, driven by characters, without any
// window. The calculator dialog feeds it the typed characters and the characters of its buttons and shows
// Display(). Errors never raise: the display shows the error's text until the next "C".

#include <functional>
#include <string>

namespace halvorin {

// The conversion rate as text ("2,20371"): guilders per euro.
const std::string& KoersTekst();

class TRekenKern {
public:
    enum class Fout { Geen = 0, Onbekend = 1, TeGroot = 2, DelingDoorNul = 3 };
    enum class Einde { Geen, Ok, Annuleren };

    TRekenKern();

    // One typed character: made upper case; "E" converts guilders to euros, "F" and "G" euros to guilders;
    // backspace (8) or "B" deletes the last character, Esc (27) closes with Cancel, "D" clears the entry,
    // "M" changes the sign, "P" pastes and closes; the rest as on the buttons.
    void Toets(char teken);
    // A text of characters, each through Toets.
    void Toetsen(const std::string& tekst);

    // The memory buttons.
    void GeheugenBewaar();     // MS
    void GeheugenTerug();      // MR
    void GeheugenPlus();       // M+
    void GeheugenWis();        // MC

    // Register 0 := the text, the reader's canonical value (LeesWaarde; "" becomes "0"), shown, then the operation
    // key is pressed ("X" and "x" mean "*", ":" and "\" mean "/"). Nothing happens for the zero character.
    void StartMetWaarde(char bewerking, const std::string& tekst);

    // Switching the method clears everything.
    void ZetWetenschappelijk(bool waarde);
    bool Wetenschappelijk() const { return wetenschappelijk_; }

    const std::string& Display() const { return display_; }
    Fout HuidigeFout() const { return fout_; }
    const std::string& Geheugen() const { return geheugen_; }
    bool GeheugenBeschikbaar() const { return !geheugen_.empty(); }
    // The operation that is pending while its button is down (0 when the buttons are released).
    char IngedruktBewerking() const { return knoppenLos_ ? 0 : bewerking_; }
    Einde Resultaat() const { return einde_; }
    // Set by "P" (and the Plak button): the displayed text when no error stood.
    const std::string& PlakTekst() const { return plakTekst_; }

    std::function<void()> Piep;

    // Registers as text, for tests.
    const std::string& Register(int i) const { return reg_[i]; }

private:
    void WisAlles();
    void Invoer(char teken);
    void Bewerkingstoets(char bewerking);
    void Procent();
    void Methode(char toets);
    void VoerUit();
    void Omrekenen(char bewerking);
    void Plak();
    void Toon(bool naBerekening = false);
    // Both registers as extended numbers; error 1 when one does not read.
    bool LeesRegisters(long double& a, long double& b);
    // Register 0 := the value, or error 2 beyond the magnitude limit.
    void SchrijfUitkomst(long double waarde);
    void SchrijfExtended(long double waarde);
    void Beep();

    std::string reg_[2] = {"0", "0"};
    int actief_ = 0;
    char bewerking_ = '+';
    char laatsteToets_ = 0;
    struct Uitgesteld {
        bool actief = false;
        std::string links, rechts;
        char bewerking = 0;
    } uitgesteld_;
    bool integerModus_ = false;
    bool nieuwGetal_ = true;
    bool knoppenLos_ = true;
    Fout fout_ = Fout::Geen;
    bool wetenschappelijk_ = false;
    std::string geheugen_;
    std::string display_ = "0";
    std::string plakTekst_;
    Einde einde_ = Einde::Geen;
};

} // namespace halvorin
